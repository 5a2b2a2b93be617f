// SIGTERM, SIGINT and SIGHUP end the real halvik as closing its window does: started on a display
// of its own in a demo folder, logged in and on a record page of its start.
#include "platform/os/IniFile.h"
#include "tests/frontend/core/DnProgramFolder.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ProgramRun.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(TerminationOfHalvik, EachSignalLogsOffAndEndsItWithItsSettingsWritten)
{
    kvtest::VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb could not start (scripts/setup.sh installs xvfb)";
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        kvtest::ProgramFolder folder;
        folder.useDemoDatabase();
        dntest::addPasswordFile(folder);
        {
            // The issued invoices open after the login, as the unit's start design.
            auto database = kvtest::connect(folder.databasePath());
            kvtest::exec(*database, QStringLiteral("insert into dn_ini (ini_usr_gid, ini_sec, ini_ite, ini_val) values (1, 'Start', 'GID', '1')"));
        }
        QProcess halvik;
        halvik.setProcessEnvironment(display.environment(QStringLiteral("dntest-%1-%2").arg(QCoreApplication::applicationPid()).arg(signal)));
        halvik.setWorkingDirectory(folder.dir());
        halvik.start(QStringLiteral(KV_HALVIK_PROGRAM), {folder.databasePath()});
        ASSERT_TRUE(halvik.waitForStarted(10000));
        ASSERT_TRUE(kvtest::waitUntil([&] { return kvtest::databaseOpenIn(halvik.processId(), folder.databasePath()); }))
            << halvik.readAllStandardError().toStdString();
        // OK in the login dialog, then, once the unit's caption shows that the menus are built
        // and the start design is open, Ctrl+O on its list: the first invoice on its page.
        ASSERT_TRUE(display.typeKeysInto(QStringLiteral("přihlášení"), {QStringLiteral("Return")}))
            << "no login dialog, or xdotool is missing (scripts/setup.sh installs it)";
        ASSERT_TRUE(display.typeKeysInto(QStringLiteral("Účetní jednotka DEMO"), {QStringLiteral("ctrl+o")}));
        QThread::msleep(1500); // the record page is built
        ASSERT_EQ(halvik.state(), QProcess::Running);

        ASSERT_EQ(::kill(pid_t(halvik.processId()), signal), 0);
        ASSERT_TRUE(halvik.waitForFinished(30000)) << "the signal did not end halvik";
        EXPECT_EQ(halvik.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(halvik.exitCode(), 0) << halvik.readAllStandardError().toStdString();

        // Logged in, then logged off: the unit's settings written, the chosen row remembered.
        auto database = kvtest::connect(folder.databasePath());
        EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select count(*) from dn_log")), QStringLiteral("1"));
        EXPECT_EQ(kvtest::column(*database, QStringLiteral("select ini_sec || '/' || ini_ite || '=' || ini_val from dn_ini "
                                                           "where ini_usr_gid = 1 order by 1")),
                  (QStringList{"Languages/ActLang=CZ", "Screen/BackGround=-2147483633", "Start/GID=1"}));
        database.reset();
        EXPECT_EQ(kv::IniFile(folder.path(QStringLiteral("kvora.ini"))).ReadString(QStringLiteral("Logs"), QStringLiteral("LastRow")),
                  QStringLiteral("0"));
        EXPECT_EQ(kvtest::databaseProblems(folder.databasePath()), QString());
    }
}

} // namespace
