// The update window: its showing runs the update once, with a growing log and moving bars.
#include "common/service/frmAkt.h"

#include "platform/db/Database.h"
#include "platform/os/IniFile.h"
#include "platform/os/TerminationSignals.h"
#include "platform/os/Win1250.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/SignalledClose.h"
#include "UpdateTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <pthread.h>

namespace {

// A long script: 30 blocks of four statements each.
QByteArray longScript()
{
    QString script = QStringLiteral("create table t_nikdy (x integer)\r\n");
    for (int block = 1; block <= 30; ++block) {
        script += QStringLiteral("***** %1 Blok %2\r\n").arg(block, 8, 10, QLatin1Char('0')).arg(block);
        for (int row = 0; row < 4; ++row)
            script += QStringLiteral("insert into t_akt_pokus values (%1)\r\nCOMMIT\r\n").arg(block * 10 + row);
        script += QStringLiteral("%%%%%\r\n");
    }
    return kv::toWin1250(script);
}

class UpdateWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = kvtest::connect(folder.databasePath());
        kvtest::exec(*database, QStringLiteral("create table t_akt_pokus (x integer)"));
        settings = updatetest::ledgerSettings(folder.dir(), *database);
        // The ledger translates its texts; here a marker shows which texts went through it.
        settings.Translate = [](const QString &text) { return text.startsWith(u'.') ? text : QStringLiteral("»") + text; };
        window.SetSettings(settings);
    }

    // Shows the window as its program does; `after` looks at it once the run has ended.
    void show(const std::function<void(T_frmAkt &)> &after)
    {
        kvtest::DialogScript dialogs;
        updatetest::Showing seen;
        updatetest::expectUpdateWindow(dialogs, seen, after);
        EXPECT_EQ(kv::ShowModal(window), int(QDialog::Rejected));
        messages = dialogs.texts().mid(1);
    }

    kvtest::ProgramFolder folder;
    std::unique_ptr<db::Database> database;
    UpdateSettings settings;
    T_frmAkt window;
    QStringList messages;
};

TEST_F(UpdateWindowTest, EachShowingRunsOnceWithItsOwnLogAndBarsThatMove)
{
    folder.writeFile(QStringLiteral("internet/updates.sql"), longScript());
    QList<int> scriptValues, blockValues;
    QObject::connect(window.pgbMain, &QProgressBar::valueChanged, [&](int v) { scriptValues.append(v); });
    QObject::connect(window.pgbParts, &QProgressBar::valueChanged, [&](int v) { blockValues.append(v); });
    // The event loop keeps turning while the run goes on, so the window repaints.
    // Esc and the title bar's close do nothing while the run goes on.
    int ticksWhileRunning = 0, closedWhileRunning = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const int lines = window.memLog->document()->blockCount();
        if (lines > 2 && lines < 31) {
            ++ticksWhileRunning;
            window.reject();
            window.close();
            closedWhileRunning += window.isVisible() ? 0 : 1;
        }
    });
    ticker.start(0);

    show([&](T_frmAkt &w) {
        EXPECT_EQ(w.windowTitle(), settings.Caption);
        const QStringList log = w.memLog->toPlainText().split(u'\n');
        ASSERT_EQ(log.size(), 32);
        EXPECT_EQ(log.first(), QStringLiteral("»Přehled provedených aktualizací:"));
        EXPECT_EQ(log[1], QStringLiteral("***** 00000001 Blok 1"));
        EXPECT_EQ(log.last(), QStringLiteral("»Soubor INI nemá žádné aktualizace."));
        EXPECT_EQ(w.pgbMain->value(), 100);
        EXPECT_EQ(w.pgbParts->value(), 100);
    });
    ticker.stop();
    EXPECT_EQ(messages, QStringList{QStringLiteral("»") + settings.RestartMessage});
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select count(*) from t_akt_pokus")), "120");
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select count(*) from s_updates")), "30");
    EXPECT_GT(ticksWhileRunning, 0);
    EXPECT_EQ(closedWhileRunning, 0);
    EXPECT_GE(scriptValues.size(), 30);
    EXPECT_TRUE(std::is_sorted(scriptValues.begin(), scriptValues.end() - 1)) << "the script bar only moves forward";
    EXPECT_TRUE(std::any_of(blockValues.begin(), blockValues.end(), [](int v) { return v > 0 && v < 100; }));

    // A second showing starts a fresh log and applies nothing again.
    show([&](T_frmAkt &w) {
        const QStringList log = w.memLog->toPlainText().split(u'\n');
        ASSERT_EQ(log.size(), 62);
        EXPECT_EQ(log[2], QStringLiteral("» --- již byla provedena."));
    });
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select count(*) from t_akt_pokus")), "120");
}

TEST_F(UpdateWindowTest, ASignalStopsTheRunAtItsNextStatementWithoutAWord)
{
    folder.writeFile(QStringLiteral("internet/updates.sql"), longScript());
    folder.writeFile(QStringLiteral("internet/updates.ini"), "[Rules]\r\nDate=2\r\n");
    // As the programs do: the signals blocked, read in the event loop, and the windows closed.
    kvtest::SignalledClose signal;
    ASSERT_TRUE(signal.active());
    // SIGTERM once the third block has begun.
    bool sent = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!sent && window.memLog->document()->blockCount() > 3) {
            sent = true;
            pthread_kill(pthread_self(), SIGTERM);
        }
    });
    ticker.start(0);
    QStringList log;
    show([&](T_frmAkt &w) {
        EXPECT_TRUE(kvtest::waitUntil([&] { return signal.closed(); }));
        log = w.memLog->toPlainText().split(u'\n');
    });
    ticker.stop();
    kv::ClearStopRequest();
    ASSERT_TRUE(sent);

    // Nothing more said or copied; the blocks done are recorded, the one stopped in is not, and
    // every statement that ran is there whole.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("*****"))) << log.join(u'\n').toStdString();
    const int recorded = kvtest::scalar(*database, QStringLiteral("select count(*) from s_updates")).toInt();
    const int rows = kvtest::scalar(*database, QStringLiteral("select count(*) from t_akt_pokus")).toInt();
    EXPECT_GE(recorded, 2);
    EXPECT_LT(recorded, 30);
    // The log: the title, a header for each block recorded and perhaps one for the block stopped in.
    EXPECT_GE(recorded, log.size() - 2);
    EXPECT_LE(recorded, log.size() - 1);
    const int partial = rows - recorded * 4; // rows of the block stopped in
    EXPECT_GE(partial, 0);
    EXPECT_LT(partial, 4);
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select max(x) from t_akt_pokus")).toInt(),
              partial > 0 ? (recorded + 1) * 10 + partial - 1 : recorded * 10 + 3)
        << "the statements ran in order up to the stop";
    EXPECT_FALSE(kv::IniFile(folder.path(QStringLiteral("kvora.ini"))).ValueExists(QStringLiteral("Rules"), QStringLiteral("Date")));
}

TEST_F(UpdateWindowTest, IniFileThatCannotBeWrittenIsShown)
{
    // The program's INI file is a folder: the copy is refused with its message.
    folder.writeFile(QStringLiteral("internet/updates.ini"), "[Rules]\r\nDate=2\r\n");
    QDir(folder.dir()).mkpath(QStringLiteral("kvora.ini"));
    show([&](T_frmAkt &w) {
        EXPECT_EQ(w.memLog->toPlainText(), QStringLiteral("»Přehled provedených aktualizací:\n»Databáze nemá žádné aktualizace."));
    });
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("kvora.ini"))) << messages[0].toStdString();
}

TEST(UpdateWindow, WithoutADatabaseItOnlySaysSo)
{
    T_frmAkt window; // shown by its name before its program gave it settings
    kvtest::DialogScript dialogs;
    updatetest::Showing seen;
    updatetest::expectUpdateWindow(dialogs, seen);
    kv::ShowModal(window);
    EXPECT_EQ(seen.log, T_frmAkt::LogTitle());
    EXPECT_EQ(dialogs.texts().mid(1), QStringList{QStringLiteral("Aktualizace nemá nastavenou databázi.")});
}

} // namespace
