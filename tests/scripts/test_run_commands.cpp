// The README's two run commands are the product's front door: each, started as a new user starts
// it, prepares a program folder of its own, builds and starts its program, whose main window
// comes up on a display of the test's own. The program ended by its PID leaves its settings
// written and its database detached and sound. A renamed target or a moved binary fails here.
#include "platform/os/IniFile.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ProgramRun.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

struct RunCommand {
    const char *script;
    QStringList answered;   // the windows answered with Enter on the way in (xdotool patterns)
    const char *iniSection; // a key the program writes to kvora.ini on the way (the login's)
    const char *iniKey;
};

TEST(RunCommands, EachStartsItsProgramOnAFreshFolderAndEndsItCleanly)
{
    kvtest::VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb could not start (scripts/setup.sh installs xvfb)";
    // One after the other: both build in the same build folder.
    const RunCommand commands[] = {
        // The administrator's login (its password offered), then the welcome.
        {"run-ledger.sh", {QStringLiteral("^Kvora$"), QStringLiteral("^Informace")}, "Access", "Win"},
        // The unit's login.
        {"run-frontend.sh", {QStringLiteral("přihlášení")}, "Logs", "LastRow"},
    };
    for (const RunCommand &command : commands) {
        SCOPED_TRACE(command.script);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString folder = home.filePath(QStringLiteral("program folder"));
        QProcessEnvironment env = display.environment(QStringLiteral("kvrun-%1-%2").arg(QCoreApplication::applicationPid()).arg(command.script));
        env.insert(QStringLiteral("KV_BUILD_DIR"), QStringLiteral(KV_BINARY_DIR));
        QProcess run;
        run.setProcessEnvironment(env);
        run.setWorkingDirectory(home.path());
        run.setProcessChannelMode(QProcess::MergedChannels);
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        kvtest::startWithoutInput(run, QStringLiteral("bash"),
                                  {QStringLiteral(KV_SOURCE_DIR "/scripts/") + QString::fromLatin1(command.script), folder});
        ASSERT_TRUE(run.waitForStarted(kvtest::GenerousWaitMs));
        // The script execs the program, so its PID is the program's once the login shows. A new
        // folder's database is made first, so the first window may take a while; a script that
        // ends (a program it cannot find) fails at once with what it said.
        const auto shown = [&](const QString &window) {
            QDeadlineTimer deadline(300000);
            while (!deadline.hasExpired()) {
                if (display.showsWindow(window, 2000))
                    return true;
                run.waitForFinished(100); // notes the end of the script
                if (run.state() == QProcess::NotRunning)
                    return false;
            }
            return false;
        };
        for (const QString &window : command.answered) {
            ASSERT_TRUE(shown(window) && display.typeKeysInto(window, {QStringLiteral("Return")}))
                << "no window " << window.toStdString() << ": " << run.readAll().toStdString();
        }
        ASSERT_TRUE(shown(QStringLiteral("Účetní jednotka DEMO"))) << "no main window after the login: " << run.readAll().toStdString();
        ASSERT_EQ(run.state(), QProcess::Running) << run.readAll().toStdString();

        ASSERT_EQ(::kill(pid_t(run.processId()), SIGTERM), 0);
        ASSERT_TRUE(run.waitForFinished(kvtest::GenerousWaitMs)) << "SIGTERM did not end the program";
        const QString output = QString::fromUtf8(run.readAll());
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();

        // The folder the command prepared, with what the program wrote when it ended.
        const QString ini = folder + QStringLiteral("/kvora.ini");
        EXPECT_GE(QFileInfo(ini).lastModified(), started);
        EXPECT_TRUE(kv::IniFile(ini).ValueExists(QString::fromLatin1(command.iniSection), QString::fromLatin1(command.iniKey)));
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Formuláře")));
        EXPECT_EQ(kvtest::databaseProblems(folder + QStringLiteral("/DATA/KVORA.FDB")), QString());
    }
}

} // namespace
