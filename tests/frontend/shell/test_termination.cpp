// SIGTERM, SIGINT and SIGHUP end the real halvik as closing its window does: started on a display
// of its own in a demo folder, logged in and on a record page of its start.
#include "platform/os/IniFile.h"
#include "tests/frontend/core/DnProgramFolder.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ProgramRun.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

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
        ASSERT_TRUE(kvtest::waitUntil([&] { return kvtest::databaseOpenIn(halvik.processId(), folder.databasePath()); }, 60000))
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

// A record changed and its "Uložit změny?" box waiting: a SIGTERM closes the box, closes the
// record as with "Ne" (nobody is there to answer, and nothing more is stored) and ends halvik.
TEST(TerminationOfHalvik, ASignalAtAWaitingBoxEndsItWithoutStoringTheChange)
{
    kvtest::VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb could not start (scripts/setup.sh installs xvfb)";
    kvtest::ProgramFolder folder;
    folder.useDemoDatabase();
    dntest::addPasswordFile(folder);
    const QString versions = QStringLiteral("select list(rdb$record_version) from t_faktury");
    QString before;
    {
        auto database = kvtest::connect(folder.databasePath());
        kvtest::exec(*database, QStringLiteral("insert into dn_ini (ini_usr_gid, ini_sec, ini_ite, ini_val) values (1, 'Start', 'GID', '1')"));
        before = kvtest::scalar(*database, versions);
    }
    QProcess halvik;
    halvik.setProcessEnvironment(display.environment(QStringLiteral("dntest-box-%1").arg(QCoreApplication::applicationPid())));
    halvik.setWorkingDirectory(folder.dir());
    halvik.start(QStringLiteral(KV_HALVIK_PROGRAM), {folder.databasePath()});
    ASSERT_TRUE(halvik.waitForStarted(10000));
    ASSERT_TRUE(display.typeKeysInto(QStringLiteral("přihlášení"), {QStringLiteral("Return")}))
        << "no login dialog, or xdotool is missing (scripts/setup.sh installs it)";
    // The first invoice on its page, a letter typed into its first field, then Esc: the record
    // page asks whether to save.
    ASSERT_TRUE(display.typeKeysInto(QStringLiteral("Účetní jednotka DEMO"), {QStringLiteral("ctrl+o")}));
    ASSERT_TRUE(display.typeKeysInto(QStringLiteral("Účetní jednotka DEMO"), {QStringLiteral("End"), QStringLiteral("x"), QStringLiteral("Escape")}));
    ASSERT_TRUE(display.showsWindow(QStringLiteral("Potvrzení"))) << "Uložit změny?";

    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(::kill(pid_t(halvik.processId()), SIGTERM), 0);
    ASSERT_TRUE(halvik.waitForFinished(30000)) << "halvik waits behind Uložit změny?";
    std::printf("[ figure ] SIGTERM at Uložit změny?: halvik ended after %lld ms\n", static_cast<long long>(clock.elapsed()));
    EXPECT_EQ(halvik.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(halvik.exitCode(), 0) << halvik.readAllStandardError().toStdString();

    // Logged off, nothing of the change stored.
    auto database = kvtest::connect(folder.databasePath());
    EXPECT_EQ(kvtest::scalar(*database, versions), before);
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select count(*) from dn_log")), QStringLiteral("1"));
    database.reset();
    EXPECT_EQ(kvtest::databaseProblems(folder.databasePath()), QString());
}

} // namespace
