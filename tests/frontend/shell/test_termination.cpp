// SIGTERM, SIGINT and SIGHUP end the real halvik as closing its window does: started on a display
// of its own in a demo folder, logged in and on a record page of its start. Its database is one
// of the server's, so that the test's own attachment sees when the record page has been built.
// A signal that comes while "Uložit změny?" waits closes the question and the record as with "Ne".
#include "platform/os/IniFile.h"
#include "platform/ui/Dialogs.h"
#include "tests/frontend/core/DnProgramFolder.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ProgramRun.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// How many statements of the given text the process has prepared on its attachments.
int statementsOf(db::Database &database, qint64 pid, const QString &text)
{
    return kvtest::scalar(database, QStringLiteral("select count(*) from mon$statements s join mon$attachments a "
                                                   "on a.mon$attachment_id = s.mon$attachment_id "
                                                   "where a.mon$remote_pid = %1 and s.mon$sql_text containing '%2'")
                                        .arg(pid)
                                        .arg(text))
        .toInt();
}

// The real halvik on the display, started on the server's database in the folder, logged in and
// on the page of the first record of the given start's list (its start design).
void startOnRecordPage(QProcess &halvik, const kvtest::VirtualDisplay &display, db::Database &other, const kvtest::ServerDatabase &server,
                       const kvtest::ProgramFolder &folder, int start, const QString &user)
{
    kvtest::exec(other, QStringLiteral("insert into dn_ini (ini_usr_gid, ini_sec, ini_ite, ini_val) values (1, 'Start', 'GID', '%1')").arg(start));
    halvik.setProcessEnvironment(display.environment(user));
    halvik.setWorkingDirectory(folder.dir());
    kvtest::startWithoutInput(halvik, QStringLiteral(KV_HALVIK_PROGRAM), {server.name()});
    ASSERT_TRUE(halvik.waitForStarted(kvtest::GenerousWaitMs));
    // OK in the login dialog, then, once the unit's caption shows that the menus are built
    // and the start design is open, Ctrl+O on its list: the first record on its page.
    ASSERT_TRUE(display.typeKeysInto(QStringLiteral("přihlášení"), {QStringLiteral("Return")}))
        << "no login dialog, or xdotool is missing (scripts/setup.sh installs it): " << halvik.readAllStandardError().toStdString();
    ASSERT_TRUE(display.typeKeysInto(QStringLiteral("Účetní jednotka DEMO"), {QStringLiteral("ctrl+o")}));
    // The record page has read the layout of its fields: it builds them and focuses the first
    // one before it reads any key typed after.
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return statementsOf(other, halvik.processId(), QStringLiteral("col_typ<>0")) > 0 || halvik.state() != QProcess::Running;
    }));
    ASSERT_EQ(halvik.state(), QProcess::Running) << halvik.readAllStandardError().toStdString();
}

TEST(TerminationOfHalvik, EachSignalLogsOffAndEndsItWithItsSettingsWritten)
{
    if (kvtest::serverPassword().isEmpty())
        GTEST_SKIP() << "no Firebird server is installed here (scripts/setup.sh installs it)";
    kvtest::VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb could not start (scripts/setup.sh installs xvfb)";
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        kvtest::ServerDatabase server(kvtest::demoTemplateDatabase());
        kvtest::ProgramFolder folder(false);
        dntest::addPasswordFile(folder, kvtest::serverPassword().toUtf8());
        auto other = kvtest::connectServer(server.name());
        QProcess halvik;
        // The issued invoices open after the login, as the unit's start design.
        ASSERT_NO_FATAL_FAILURE(startOnRecordPage(halvik, display, *other, server, folder, 1,
                                                  QStringLiteral("dntest-%1-%2").arg(QCoreApplication::applicationPid()).arg(signal)));

        ASSERT_EQ(::kill(pid_t(halvik.processId()), signal), 0);
        ASSERT_TRUE(halvik.waitForFinished(kvtest::GenerousWaitMs)) << "the signal did not end halvik";
        EXPECT_EQ(halvik.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(halvik.exitCode(), 0) << halvik.readAllStandardError().toStdString();

        // Logged in, then logged off: the unit's settings written, the chosen row remembered.
        EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select count(*) from dn_log")), QStringLiteral("1"));
        EXPECT_EQ(kvtest::column(*other, QStringLiteral("select ini_sec || '/' || ini_ite || '=' || ini_val from dn_ini "
                                                        "where ini_usr_gid = 1 order by 1")),
                  (QStringList{"Languages/ActLang=CZ", "Screen/BackGround=-2147483633", "Start/GID=1"}));
        other.reset();
        EXPECT_EQ(kv::IniFile(folder.path(QStringLiteral("kvora.ini"))).ReadString(QStringLiteral("Logs"), QStringLiteral("LastRow")),
                  QStringLiteral("0"));
        EXPECT_EQ(kvtest::databaseProblems(server.name()), QString());
    }
}

TEST(TerminationOfHalvik, ASignalClosesTheSaveQuestionAndStoresNothing)
{
    if (kvtest::serverPassword().isEmpty())
        GTEST_SKIP() << "no Firebird server is installed here (scripts/setup.sh installs it)";
    kvtest::VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb could not start (scripts/setup.sh installs xvfb)";
    kvtest::ServerDatabase server(kvtest::demoTemplateDatabase());
    kvtest::ProgramFolder folder(false);
    dntest::addPasswordFile(folder, kvtest::serverPassword().toUtf8());
    auto other = kvtest::connectServer(server.name());
    const QString partners = QStringLiteral("select par_fir from t_partneri order by par_gid");
    const QStringList before = kvtest::column(*other, partners);
    QProcess halvik;
    // The partners open after the login; a partner's page focuses its name, a text field.
    ASSERT_NO_FATAL_FAILURE(
        startOnRecordPage(halvik, display, *other, server, folder, 5, QStringLiteral("dntest-%1-save").arg(QCoreApplication::applicationPid())));
    // The name changed, then Esc closes the page: the changed record asks whether to store it.
    ASSERT_TRUE(display.typeKeysInto(QStringLiteral("Účetní jednotka DEMO"), {QStringLiteral("End"), QStringLiteral("x"), QStringLiteral("Escape")}));
    ASSERT_TRUE(display.showsWindow(kv::defaultCaption(kv::MsgKind::Confirmation))) << "the question was not asked";

    ASSERT_EQ(::kill(pid_t(halvik.processId()), SIGTERM), 0);
    ASSERT_TRUE(halvik.waitForFinished(kvtest::GenerousWaitMs)) << "the signal did not end halvik while its question waited";
    EXPECT_EQ(halvik.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(halvik.exitCode(), 0) << halvik.readAllStandardError().toStdString();
    // Closed as with "Ne": the changed name was not stored.
    EXPECT_EQ(kvtest::column(*other, partners), before);
    other.reset();
    EXPECT_EQ(kvtest::databaseProblems(server.name()), QString());
}

} // namespace
