// SIGTERM, SIGINT and SIGHUP end the ledger as "Konec" does: in the running process with a
// record window open, and in the real program started on a display of its own. The real program
// also runs once per display of a user.
#include "ledger/documents/frmFaktura.h"
#include "ledger/transfers/frmTransfer.h"
#include "ledger/core/uLedgerIni.h"
#include "ledger/shell/uProgram.h"
#include "ledger/widgets/uRecordEdits.h"
#include "platform/db/DbError.h"
#include "platform/os/TerminationSignals.h"
#include "platform/os/Win1250.h"
#include "platform/ui/DirectoryEdit.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ProgramRun.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QLineEdit>
#include <QDate>
#include <QProcess>
#include <QTabWidget>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <pthread.h>

namespace {

using kvtest::VirtualDisplay;
using kvtest::databaseOpenIn;
using kvtest::waitUntil;

using TerminationInProcess = kvtest::LedgerWindowTest;

TEST_F(TerminationInProcess, SignalClosesTheOpenInvoiceAsNoThenTheLedger)
{
    kv::BlockTerminationSignals();
    kv::TerminationSignals termination;
    ASSERT_TRUE(termination.IsActive());
    QObject::connect(&termination, &kv::TerminationSignals::received, main, [] { CloseLedgerFromOutside(); });

    exec(QStringLiteral("insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_pfx, def_rad, def_sta) values (201, 14, 1, 'FV', '1', '1')"));
    exec(QStringLiteral("insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_def_gid, fak_uni_gid, fak_ccs, fak_sta) "
                        "values (501, 'FV1', '01.03.2024', 201, 1, 100, '1')"));
    // The invoice open for editing, its lock held, a change typed but not saved.
    main->SelectModuleTab(1);
    ASSERT_TRUE(main->TakeEditLock(501));
    T_frmFaktura *w = _frmFaktura;
    w->EditMode = u'U';
    kvtest::child<QLineEdit>(w, "edtGID")->setText(QStringLiteral("501"));
    kvtest::child<QLineEdit>(w, "edtTYPGID")->setText(QStringLiteral("201"));
    kvtest::child<QLineEdit>(w, "edtCislo")->setText(QStringLiteral("ZMĚNA"));
    kvtest::child<records::DateEdit>(w, "dteVys")->setText(QStringLiteral("01.03.2024"));
    kvtest::child<QTabWidget>(w, "pgcFaktura")->setCurrentIndex(0);
    w->FillOnActivate = true;
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), w);
    LastEntryDate = QDate(2024, 3, 17);
    CurrentMonth = 3;

    kvtest::DialogScript dialogs; // nothing may be asked
    pthread_kill(pthread_self(), SIGTERM);
    ASSERT_TRUE(waitUntil([&] { return !main->IBDB->Connected(); }));
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    w->setWindowModality(Qt::NonModal);

    // Closed as "Ne": nothing saved, the lock released for everybody, the settings written.
    auto other = kvtest::connect(folder.databasePath());
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select fak_cis from t_faktury where fak_gid = 501")), QStringLiteral("FV1"));
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select count(*) from s_cache")), QStringLiteral("0"));
    EXPECT_EQ(ReadLastDate(), QDate(2024, 3, 17));
    EXPECT_EQ(LedgerIni().ReadString(QStringLiteral("MainSettings"), QStringLiteral("Actual Month")), QStringLiteral("3"));
}

// A month's list reads the event loop between blocks of rows: a signal that comes while it loads
// stops it there, with no rows of it shown, and the ledger closes.
TEST_F(TerminationInProcess, ASignalStopsAMonthsListAtItsNextBlock)
{
    kv::ClearStopRequest();
    kv::BlockTerminationSignals();
    kv::TerminationSignals termination;
    ASSERT_TRUE(termination.IsActive());
    QObject::connect(&termination, &kv::TerminationSignals::received, main, [] { CloseLedgerFromOutside(); });
    exec(QStringLiteral("insert into t_ucty (uct_gid, uct_tit, uct_men, uct_uni_gid) values (901, 'Pokladna', 'Kč', 1)"));
    exec(QStringLiteral("insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) values (901, 1, 1, 901, 'PPD', '1')"));
    exec(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 20000) do begin "
                        "insert into t_doklady (dok_gid, dok_cis, dok_dat, dok_def_gid, dok_uni_gid, dok_uct_gid, dok_why, dok_dph, "
                        "dok_sum, dok_pbd, dok_zdp, dok_sta) values (:i, 'PPD' || :i, dateadd(mod(:i, 28) day to date '2024-03-01'), "
                        "901, 1, 901, 'Tržba', 21, 121, 100, 'A', '1'); i = i + 1; end end"));
    CurrentYear = QStringLiteral("2024");
    CurrentMonth = 3;
    ASSERT_TRUE(main->LoadFromDB());
    ASSERT_EQ(ListRecordCount, 20000);

    // The signal from a timer, which runs only while the load lets the event loop run.
    kvtest::DialogScript dialogs; // nothing may be asked
    bool loading = false, signalled = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (loading && !signalled) {
            signalled = true;
            pthread_kill(pthread_self(), SIGTERM);
        }
    });
    ticker.start(0);
    loading = true;
    const bool loaded = main->LoadFromDB();
    loading = false;
    ticker.stop();
    ASSERT_TRUE(signalled) << "the load never let the event loop run";
    EXPECT_FALSE(loaded);
    EXPECT_EQ(ListRecordCount, 0);
    EXPECT_TRUE(waitUntil([&] { return !main->IBDB->Connected(); }));
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    kv::ClearStopRequest();
}

// The fuel import is all or nothing: a log-out in the middle of it stops it at its next receipt
// and takes it back before the ledger's close commits the shared transaction.
class TerminationDuringImport : public kvtest::LedgerWindowTest {
protected:
    void SetUp() override
    {
        folder.useDemoDatabase();
        LedgerWindowTest::SetUp();
    }
    void TearDown() override
    {
        kv::ClearStopRequest();
        LedgerWindowTest::TearDown();
    }
};

TEST_F(TerminationDuringImport, ASignalMidImportBooksNothingAndEndsTheLedger)
{
    kv::ClearStopRequest();
    kv::BlockTerminationSignals();
    kv::TerminationSignals termination;
    ASSERT_TRUE(termination.IsActive());
    QObject::connect(&termination, &kv::TerminationSignals::received, main, [] { CloseLedgerFromOutside(); });

    // Two thousand receipts of December 2026 in the logbook.
    QStringList lines{QStringLiteral("2001"), QStringLiteral("4"), QStringLiteral("Datum"), QStringLiteral("Text"),
                      QStringLiteral("Litrů"), QStringLiteral("Cena celkem")};
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("%1.12.2026").arg(1 + i % 28, 2, 10, QChar(u'0')) << QStringLiteral("Natural 95, účtenka %1").arg(i)
              << QStringLiteral("40") << QStringLiteral("1 400,00");
    folder.writeFile(QStringLiteral("Velmarok/Doklady.dat"), kv::toWin1250(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    const QString fuel = QStringLiteral("select count(*) || '|' || (select def_rad from t_def where def_gid = 3) from t_doklady where dok_def_gid = 3");
    const QString before = scalar(fuel);
    CurrentYear = QStringLiteral("2026");
    CurrentMonth = 12;

    kvtest::DialogScript dialogs; // nothing may be asked
    bool signalled = false;
    dialogs.modal<T_frmTransfer>([&](T_frmTransfer &w) {
        dialogs.modal<QFileDialog>([&](QFileDialog &d) {
            d.setDirectory(folder.path(QStringLiteral("Velmarok")));
            d.selectFile(folder.path(QStringLiteral("Velmarok")));
            static_cast<QDialog &>(d).accept();
        });
        kvtest::child<kv::DirectoryEdit>(&w, "DirectoryEdit1")->Button()->click();
        kvtest::child<QPushButton>(&w, "btnLoad")->click();
        auto *progress = kvtest::child<QProgressBar>(&w, "pgbBills");
        QObject::connect(progress, &QProgressBar::valueChanged, [&](int booked) {
            if (booked == 5 && !signalled) {
                signalled = true;
                pthread_kill(pthread_self(), SIGTERM);
            }
        });
        kvtest::child<QPushButton>(&w, "btnTransfer")->click();
        EXPECT_EQ(progress->value(), 0) << "the import stopped";
        // The ledger closes once the import has been taken back.
        EXPECT_TRUE(waitUntil([&] { return !main->IBDB->Connected(); }));
        w.reject();
    });
    ShowFuelImport();
    ASSERT_TRUE(signalled);
    ASSERT_FALSE(main->IBDB->Connected());
    for (const kv::ShownDialog &shown : dialogs.shown())
        EXPECT_NE(shown.type, kv::ShownDialog::Type::Message) << shown.text.toStdString();

    // Nothing of the import stored, the series' counter as it was, the database sound.
    {
        auto other = kvtest::connect(folder.databasePath());
        EXPECT_EQ(kvtest::scalar(*other, fuel), before);
    }
    EXPECT_EQ(kvtest::databaseProblems(folder.databasePath()), QString());
}

TEST(TerminationOfTheProgram, EachSignalEndsItCleanlyWithItsSettingsWritten)
{
    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb could not start (scripts/setup.sh installs xvfb)";
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        kvtest::ProgramFolder folder;
        // A month out of range, which the run corrects to today's.
        folder.writeFile(QStringLiteral("kvora.ini"), QByteArrayLiteral("[MainSettings]\r\nActual Year=2024\r\nActual Month=13\r\n"
                                                                         "[Rules]\r\nLastDate=01.02.2020\r\n"));
        QProcess kvora;
        kvora.setProcessEnvironment(display.environment(QStringLiteral("kvtest-%1-%2").arg(QCoreApplication::applicationPid()).arg(signal)));
        kvora.setWorkingDirectory(folder.dir());
        kvtest::startWithoutInput(kvora, QStringLiteral(KV_KVORA_PROGRAM), {folder.dir()});
        ASSERT_TRUE(kvora.waitForStarted(kvtest::GenerousWaitMs));
        ASSERT_TRUE(waitUntil([&] { return databaseOpenIn(kvora.processId(), folder.databasePath()); }))
            << "display " << display.name().toStdString() << ", state " << int(kvora.state()) << ": "
            << kvora.readAllStandardError().toStdString();
        // The login dialog is up and waits.
        ASSERT_TRUE(display.showsWindow(QStringLiteral("^Kvora$"))) << "no login dialog, or xdotool is missing (scripts/setup.sh installs it)";

        ASSERT_EQ(::kill(pid_t(kvora.processId()), signal), 0);
        ASSERT_TRUE(kvora.waitForFinished(kvtest::GenerousWaitMs)) << "the signal did not end the ledger";
        EXPECT_EQ(kvora.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(kvora.exitCode(), 0) << kvora.readAllStandardError().toStdString();

        // Closed as "Konec": what the run changed of its context written (the corrected month),
        // what it left alone not written back, the remembered date of a run that never logged in
        // left alone.
        const kv::IniFile ini(folder.path(QStringLiteral("kvora.ini")));
        EXPECT_EQ(ini.ReadString(QStringLiteral("MainSettings"), QStringLiteral("Actual Month")), QString::number(QDate::currentDate().month()));
        EXPECT_EQ(ini.ReadString(QStringLiteral("MainSettings"), QStringLiteral("Actual Year")), QStringLiteral("2024"));
        EXPECT_FALSE(ini.ValueExists(QStringLiteral("MainSettings"), QStringLiteral("Dialers")));
        EXPECT_EQ(ini.ReadString(QStringLiteral("Rules"), QStringLiteral("LastDate")), QStringLiteral("01.02.2020"));

        // The database is detached and sound.
        EXPECT_EQ(kvtest::databaseProblems(folder.databasePath()), QString());
    }
}

// One copy per desktop: the same user runs a copy on each of two displays; a second start on a
// display with a running copy starts nothing, brings that copy to the front and says so.
TEST(SingleInstanceOfTheProgram, OneCopyPerDisplayOfTheUser)
{
    VirtualDisplay first, second;
    ASSERT_FALSE(first.name().isEmpty() || second.name().isEmpty()) << "Xvfb could not start (scripts/setup.sh installs xvfb)";
    const QString user = QStringLiteral("kvtest-si-%1").arg(QCoreApplication::applicationPid());
    kvtest::ProgramFolder folderA, folderB, folderC;
    auto start = [&](QProcess &kvora, const VirtualDisplay &display, kvtest::ProgramFolder &folder) {
        QProcessEnvironment env = display.environment(user);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        kvora.setProcessEnvironment(env);
        kvora.setWorkingDirectory(folder.dir());
        kvtest::startWithoutInput(kvora, QStringLiteral(KV_KVORA_PROGRAM), {folder.dir()});
        return kvora.waitForStarted(kvtest::GenerousWaitMs);
    };
    QProcess a, b, c;
    ASSERT_TRUE(start(a, first, folderA));
    ASSERT_TRUE(waitUntil([&] { return databaseOpenIn(a.processId(), folderA.databasePath()); })) << a.readAllStandardError().toStdString();
    ASSERT_TRUE(start(b, second, folderB));
    ASSERT_TRUE(waitUntil([&] { return databaseOpenIn(b.processId(), folderB.databasePath()); }))
        << "the copy on the second display runs: " << b.readAllStandardError().toStdString();

    // The same display however it is spelled: the X server's own socket is one desktop.
    for (const QString &spelling : {first.name(), first.name() + QStringLiteral(".0"), QStringLiteral("unix") + first.name(),
                                    QStringLiteral("unix") + first.name() + QStringLiteral(".0")}) {
        SCOPED_TRACE(spelling.toStdString());
        QProcessEnvironment env = first.environment(user);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("DISPLAY"), spelling);
        c.setProcessEnvironment(env);
        c.setWorkingDirectory(folderC.dir());
        kvtest::startWithoutInput(c, QStringLiteral(KV_KVORA_PROGRAM), {folderC.dir()});
        ASSERT_TRUE(c.waitForStarted(kvtest::GenerousWaitMs));
        ASSERT_TRUE(c.waitForFinished(kvtest::GenerousWaitMs)) << "a second copy on the same display ends";
        EXPECT_EQ(c.exitCode(), 0);
        const QString said = QString::fromLocal8Bit(c.readAllStandardError());
        EXPECT_TRUE(said.contains(QStringLiteral("Kvora již běží na obrazovce %1; její okno bylo přeneseno do popředí.").arg(first.name())))
            << said.toStdString();
        EXPECT_EQ(a.state(), QProcess::Running);
    }

    for (QProcess *kvora : {&a, &b}) {
        ::kill(pid_t(kvora->processId()), SIGTERM);
        EXPECT_TRUE(kvora->waitForFinished(kvtest::GenerousWaitMs));
    }
}

TEST(ProgramWithoutDisplay, ConnectionErrorIsRecordedAndTheProgramEndsWithoutAnAbort)
{
    kvtest::ProgramFolder folder(false); // no database: the connection fails
    QProcess kvora;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("USER"), QStringLiteral("kvtest-nodisplay-%1").arg(QCoreApplication::applicationPid()));
    kvora.setProcessEnvironment(env);
    kvora.setWorkingDirectory(folder.dir());
    kvtest::startWithoutInput(kvora, QStringLiteral(KV_KVORA_PROGRAM), {folder.dir()});
    ASSERT_TRUE(kvora.waitForFinished(kvtest::GenerousWaitMs));
    EXPECT_EQ(kvora.exitStatus(), QProcess::NormalExit) << kvora.readAllStandardError().toStdString();
    EXPECT_EQ(kvora.exitCode(), 1);
    const QByteArray error = folder.readFile(QStringLiteral("kvora.txt"));
    EXPECT_TRUE(error.startsWith("ERROR: ")) << error.toStdString();
    EXPECT_EQ(error.count('\n'), 1) << error.toStdString();
}

// The ledger works on a database of the server here, so that the test's own attachment sees the
// update's statements as they commit and sends the signal once the long block is under way.
TEST(TerminationOfTheProgram, ASignalDuringTheUpdateStopsItBetweenStatementsAndEndsTheLedger)
{
    if (kvtest::serverPassword().isEmpty())
        GTEST_SKIP() << "no Firebird server is installed here (scripts/setup.sh installs it)";
    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb could not start (scripts/setup.sh installs xvfb)";
    kvtest::ServerDatabase server;
    kvtest::ProgramFolder folder(false);
    // The update runs at the first activation: a short block, then one of 20000 statements.
    folder.writeFile(QStringLiteral("kvora.ini"), QByteArrayLiteral("[MainSettings]\r\nActual Year=2024\r\n[Aktualizace]\r\nAktivn\xED=1\r\n"));
    kv::IniFile(folder.path(QStringLiteral("kvora.ini"))).WriteString(QStringLiteral("NET"), QStringLiteral("DBPassword"), kvtest::serverPassword());
    QByteArray script = "***** 00000001 Tabulka\r\ncreate table t_sig (x integer)\r\nCOMMIT\r\n%%%%%\r\n"
                        "***** 00000002 Dlouh\xE1\r\n";
    constexpr int Statements = 20000;
    for (int i = 1; i <= Statements; ++i)
        script += "insert into t_sig values (" + QByteArray::number(i) + ")\r\nCOMMIT\r\n";
    script += "%%%%%\r\n";
    folder.writeFile(QStringLiteral("internet/updates.sql"), script);
    folder.writeFile(QStringLiteral("internet/updates.ini"), "[Rules]\r\nDate=2\r\n");

    QProcess kvora;
    kvora.setProcessEnvironment(display.environment(QStringLiteral("kvtest-upd-%1").arg(QCoreApplication::applicationPid())));
    kvora.setWorkingDirectory(folder.dir());
    kvtest::startWithoutInput(kvora, QStringLiteral(KV_KVORA_PROGRAM), {QStringLiteral("localhost:") + server.dir()});
    ASSERT_TRUE(kvora.waitForStarted(kvtest::GenerousWaitMs));
    // The offered password and the greeting, then the update window comes up by itself.
    ASSERT_TRUE(display.typeKeysInto(QStringLiteral("^Kvora$"), {QStringLiteral("Return")}))
        << "no login dialog, or xdotool is missing (scripts/setup.sh installs it)";
    ASSERT_TRUE(display.typeKeysInto(QStringLiteral("^Informace"), {QStringLiteral("Return")}));
    {
        // Well inside the long block: some of its rows committed.
        auto other = kvtest::connectServer(server.name());
        const auto rowsOfTheLongBlock = [&] {
            try {
                return kvtest::scalar(*other, QStringLiteral("select count(*) from t_sig")).toInt();
            } catch (const db::DbError &) {
                return 0; // the short block has not made the table yet
            }
        };
        ASSERT_TRUE(waitUntil([&] { return rowsOfTheLongBlock() > 0 || kvora.state() != QProcess::Running; }));
    }
    ASSERT_EQ(kvora.state(), QProcess::Running) << kvora.readAllStandardError().toStdString();

    ASSERT_EQ(::kill(pid_t(kvora.processId()), SIGTERM), 0);
    ASSERT_TRUE(kvora.waitForFinished(kvtest::GenerousWaitMs)) << "the signal did not end the ledger during the update";
    EXPECT_EQ(kvora.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kvora.exitCode(), 0) << kvora.readAllStandardError().toStdString();

    // Stopped between two statements: each one that ran is there whole, the long block is not
    // recorded, the INI sections are not copied and the update stays due at the next start.
    {
        auto database = kvtest::connectServer(server.name());
        EXPECT_EQ(kvtest::column(*database, QStringLiteral("select upd_cis from s_updates")), QStringList{"00000001"});
        const int rows = kvtest::scalar(*database, QStringLiteral("select count(*) from t_sig")).toInt();
        EXPECT_GT(rows, 0);
        EXPECT_LT(rows, Statements);
        EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select max(x) from t_sig")).toInt(), rows);
    }
    const kv::IniFile ini(folder.path(QStringLiteral("kvora.ini")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Rules"), QStringLiteral("Date")));
    EXPECT_TRUE(ReadAktualizaceAktivni(ini));
    EXPECT_EQ(kvtest::databaseProblems(server.name()), QString());
}

} // namespace

// --- A signal while a box waits, and during a long list --------------------------------------------------

namespace {

// Starts the real ledger in the folder on the display (as a user of its own, with the arguments)
// and logs in: the offered password, then the greeting.
::testing::AssertionResult startLoggedIn(QProcess &kvora, const VirtualDisplay &display, const kvtest::ProgramFolder &folder,
                                         const QString &user, const QStringList &arguments)
{
    kvora.setProcessEnvironment(display.environment(user));
    kvora.setWorkingDirectory(folder.dir());
    kvtest::startWithoutInput(kvora, QStringLiteral(KV_KVORA_PROGRAM), arguments);
    if (!kvora.waitForStarted(kvtest::GenerousWaitMs))
        return ::testing::AssertionFailure() << "kvora did not start";
    if (!display.typeKeysInto(QStringLiteral("^Kvora"), {QStringLiteral("Return")}))
        return ::testing::AssertionFailure() << "no login dialog, or xdotool is missing (scripts/setup.sh installs it): "
                                             << kvora.readAllStandardError().toStdString();
    if (!display.typeKeysInto(QStringLiteral("^Informace"), {QStringLiteral("Return")}))
        return ::testing::AssertionFailure() << "no greeting";
    return ::testing::AssertionSuccess();
}

// The ledger logged in on the server's database from a program folder whose settings open March
// 2024 and hold the server's password.
::testing::AssertionResult startOnServerInMarch(QProcess &kvora, const VirtualDisplay &display, kvtest::ProgramFolder &folder,
                                                const kvtest::ServerDatabase &server, const QString &user)
{
    folder.writeFile(QStringLiteral("kvora.ini"), QStringLiteral("[MainSettings]\r\nActual Year=2024\r\nActual Month=3\r\n[NET]\r\nDBPassword=%1\r\n")
                                                      .arg(kvtest::serverPassword())
                                                      .toLatin1());
    return startLoggedIn(kvora, display, folder, user, {QStringLiteral("localhost:") + server.dir()});
}

// Sends the signal and waits (generously) for the ledger to end; the time it took in ms, or -1.
qint64 signalAndWait(QProcess &kvora, int signal)
{
    QElapsedTimer clock;
    clock.start();
    if (::kill(pid_t(kvora.processId()), signal) != 0 || !kvora.waitForFinished(kvtest::GenerousWaitMs))
        return -1;
    return clock.elapsed();
}

} // namespace

// The update's error box waits for OK while the update holds the program's long-work guard; a
// SIGHUP closes the box and ends the ledger, and the update goes no further.
TEST(TerminationOfTheProgram, ASignalClosesTheUpdatesErrorBoxAndEndsTheLedger)
{
    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb could not start (scripts/setup.sh installs xvfb)";
    kvtest::ProgramFolder folder;
    folder.writeFile(QStringLiteral("kvora.ini"), QByteArrayLiteral("[MainSettings]\r\nActual Year=2024\r\n[Aktualizace]\r\nAktivn\xED=1\r\n"));
    // The second block fails in its second statement; a third block follows.
    folder.writeFile(QStringLiteral("internet/updates.sql"), "***** 00000001 Tabulka\r\ncreate table t_sig (x integer)\r\nCOMMIT\r\n%%%%%\r\n"
                                                             "***** 00000002 Chybn\xE1\r\ninsert into t_sig values (1)\r\nCOMMIT\r\n"
                                                             "insert into t_nic values (1)\r\nCOMMIT\r\ninsert into t_sig values (2)\r\nCOMMIT\r\n%%%%%\r\n"
                                                             "***** 00000003 Dal\xED\r\ninsert into t_sig values (3)\r\nCOMMIT\r\n%%%%%\r\n");
    folder.writeFile(QStringLiteral("internet/updates.ini"), "[Rules]\r\nDate=2\r\n");

    QProcess kvora;
    ASSERT_TRUE(startLoggedIn(kvora, display, folder, QStringLiteral("kvtest-updbox-%1").arg(QCoreApplication::applicationPid()),
                              {folder.dir()}));
    ASSERT_TRUE(display.showsWindow(QStringLiteral("Chyba"))) << "the update's error box";
    ASSERT_EQ(kvora.state(), QProcess::Running);

    const qint64 ms = signalAndWait(kvora, SIGHUP);
    ASSERT_GE(ms, 0) << "the ledger waits behind the box";
    std::printf("[ figure ] SIGHUP at the update's error box: the ledger ended after %lld ms\n", static_cast<long long>(ms));
    EXPECT_EQ(kvora.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kvora.exitCode(), 0) << kvora.readAllStandardError().toStdString();

    // Nothing after the failure ran: the failing block's first statement stays committed, the
    // block is not recorded, the third block never ran, the INI sections are not copied and the
    // update stays due.
    {
        auto database = kvtest::connect(folder.databasePath());
        EXPECT_EQ(kvtest::column(*database, QStringLiteral("select upd_cis from s_updates")), QStringList{"00000001"});
        EXPECT_EQ(kvtest::column(*database, QStringLiteral("select x from t_sig")), QStringList{"1"});
    }
    const kv::IniFile ini(folder.path(QStringLiteral("kvora.ini")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Rules"), QStringLiteral("Date")));
    EXPECT_TRUE(ReadAktualizaceAktivni(ini));
    EXPECT_EQ(kvtest::databaseProblems(folder.databasePath()), QString());
}

// Through the server, an invoice open for editing, then the server drops the ledger's
// connection: a SIGTERM ends the ledger without waiting behind the errors of the lock's release.
TEST(TerminationOfTheProgram, AfterTheServerWentAwayASignalEndsTheLedgerWithoutWaitingForAnAnswer)
{
    if (kvtest::serverPassword().isEmpty())
        GTEST_SKIP() << "no Firebird server is installed here (scripts/setup.sh installs it)";
    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb could not start (scripts/setup.sh installs xvfb)";
    kvtest::ServerDatabase server;
    auto other = kvtest::connectServer(server.name());
    kvtest::exec(*other, QStringLiteral("insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_pfx, def_rad, def_sta) values (201, 14, 1, 'FV', '1', '1')"));
    kvtest::exec(*other, QStringLiteral("insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_def_gid, fak_uni_gid, fak_ccs, fak_sta) "
                                        "values (501, 'FV1', '01.03.2024', 201, 1, 100, '1')"));
    kvtest::ProgramFolder folder(false);
    QProcess kvora;
    ASSERT_TRUE(startOnServerInMarch(kvora, display, folder, server, QStringLiteral("kvtest-gone-%1").arg(QCoreApplication::applicationPid())));
    // The issued invoices, the invoice opened for editing: its lock is seen from outside.
    ASSERT_TRUE(display.typeKeysInto(QStringLiteral(".: Kvora"), {QStringLiteral("ctrl+F2"), QStringLiteral("Return")}));
    ASSERT_TRUE(display.showsWindow(QStringLiteral("Faktura")));
    const QString ledgerAttachment = QStringLiteral("from mon$attachments where mon$remote_pid = %1").arg(kvora.processId());
    ASSERT_TRUE(waitUntil([&] { return kvtest::scalar(*other, QStringLiteral("select count(*) from s_cache")) == QStringLiteral("1"); }))
        << "the invoice's lock";
    // The server ends the ledger's connection.
    kvtest::exec(*other, QStringLiteral("delete ") + ledgerAttachment);
    ASSERT_TRUE(waitUntil([&] { return kvtest::scalar(*other, QStringLiteral("select count(*) ") + ledgerAttachment) == QStringLiteral("0"); }));

    const qint64 ms = signalAndWait(kvora, SIGTERM);
    ASSERT_GE(ms, 0) << "the ledger waits behind the errors of the lock";
    std::printf("[ figure ] SIGTERM with the server gone: the ledger ended after %lld ms\n", static_cast<long long>(ms));
    EXPECT_EQ(kvora.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kvora.exitCode(), 0);
    // What the boxes would have said is on the error output; the invoice is as it was.
    const QString said = QString::fromLocal8Bit(kvora.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("Zámek faktury se nepodařilo uvolnit"))) << said.toStdString();
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select fak_cis from t_faktury where fak_gid = 501")), QStringLiteral("FV1"));
}

// A month of 300,000 documents takes seconds to list: a SIGTERM while it loads ends the ledger,
// the list never finished. The signal comes while the server still sorts the month (its
// statement runs, no row handed over: the statement is cancelled, or its connection closed, and
// no row is loaded) or while the rows are handed over (the load stops at the latest at its next
// block).
TEST(TerminationOfTheProgram, ASignalDuringALargeMonthListStopsTheLoadAndEndsTheLedger)
{
    if (kvtest::serverPassword().isEmpty())
        GTEST_SKIP() << "no Firebird server is installed here (scripts/setup.sh installs it)";
    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb could not start (scripts/setup.sh installs xvfb)";
    kvtest::ServerDatabase server;
    auto other = kvtest::connectServer(server.name());
    constexpr int Documents = 300000;
    for (const QString &sql : {
             QStringLiteral("insert into t_ucty (uct_gid, uct_tit, uct_men, uct_uni_gid) values (901, 'Pokladna', 'Kč', 1)"),
             QStringLiteral("insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) values (901, 1, 1, 901, 'PPD', '1')"),
             QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                            "insert into t_doklady (dok_gid, dok_cis, dok_dat, dok_def_gid, dok_uni_gid, dok_uct_gid, dok_why, dok_dph, "
                            "dok_sum, dok_pbd, dok_zdp, dok_sta) values (:i, 'PPD' || :i, dateadd(mod(:i, 28) day to date '2024-03-01'), "
                            "901, 1, 901, 'Tržba za prodej zboží, doklad číslo ' || :i, 21, 121, 100, 'A', '1'); i = i + 1; end end")
                 .arg(Documents)})
        kvtest::exec(*other, sql);
    const struct {
        const char *when;
        int statementState; // mon$state: 1 runs (the sort), 2 has rows to hand over
        bool noRowLoaded;
    } cases[] = {{"while the server sorts the month", 1, true}, {"while the rows are handed over", 2, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.when);
        kvtest::ProgramFolder folder(false);
        QProcess kvora;
        ASSERT_TRUE(startOnServerInMarch(kvora, display, folder, server, QStringLiteral("kvtest-list-%1").arg(QCoreApplication::applicationPid())));
        // The first activation lists March: its statement is seen from outside.
        const QString listing = QStringLiteral("select count(*) from mon$statements s join mon$attachments a on a.mon$attachment_id = s.mon$attachment_id "
                                               "where a.mon$remote_pid = %1 and s.mon$state = %2 and s.mon$sql_text containing 'from t_doklady'")
                                    .arg(kvora.processId())
                                    .arg(c.statementState);
        ASSERT_TRUE(waitUntil([&] { return kvtest::scalar(*other, listing) != QStringLiteral("0"); }, kvtest::GenerousWaitMs))
            << "the month's list loads";

        const qint64 ms = signalAndWait(kvora, SIGTERM);
        ASSERT_GE(ms, 0);
        std::printf("[ figure ] SIGTERM %s (%d documents): the ledger ended after %lld ms\n", c.when, Documents, static_cast<long long>(ms));
        EXPECT_EQ(kvora.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(kvora.exitCode(), 0);
        // The load stopped short of the month.
        const QString said = QString::fromLocal8Bit(kvora.readAllStandardError());
        EXPECT_TRUE(said.contains(QStringLiteral("Seznam se nenačetl celý: program končí"))) << said.toStdString();
        if (c.noRowLoaded) {
            EXPECT_TRUE(said.contains(QStringLiteral("(načteno 0 řádků)"))) << said.toStdString();
        }
        for (const QString &line : said.split(u'\n'))
            if (line.startsWith(QStringLiteral("Seznam")))
                std::printf("[ figure ] %s\n", qUtf8Printable(line));
        const QString settings = QString::fromLatin1(folder.readFile(QStringLiteral("kvora.ini")));
        EXPECT_TRUE(settings.contains(QStringLiteral("Actual Month=3"))) << "closed as Konec";
    }
}
