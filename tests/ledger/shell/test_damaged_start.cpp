// Starts on damaged or missing settings and on databases that are not the ledger's current one:
// the unit and its VAT status taken from the database, what the user is told, and nothing of a
// foreign or older database changed by the start.
#include "test_startup_support.h"

#include "ledger/core/uContext.h"
#include "ledger/core/uLedgerIni.h"
#include "ledger/core/uLedgerSchema.h"
#include "ledger/documents/frmDoklad.h"
#include "ledger/documents/frmFaktura.h"
#include "ledger/registers/frmUJ.h"
#include "ledger/reports/frmSQL.h"
#include "ledger/shell/frmMain.h"
#include "ledger/shell/uStartupUnit.h"
#include "ledger/widgets/frmNoWaitMsg.h"
#include "tests/common/service/UpdateTestSupport.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/Processes.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>

#include <optional>

namespace {

using startuptest::StartupTest;

// The full unit name the start should settle on when it takes the demo unit by number from the
// database: expected for a stale name in the settings, for the unit renumbered to 7, and for the
// unit picked in the register.
const QString DemoUnitFull = QStringLiteral("Účetní jednotka DEMO/27165400");

// Adds to StartupTest a start that stops at the first activation, a way to put any settings file
// (or none) in place, and a schema read that bypasses the program's own connection.
class DamagedStart : public StartupTest {
protected:
    // The login accepted, then the first activation; the main window, or null when the start failed.
    T_frmMain *start(kv::ScriptedDialogs &dialogs)
    {
        // Login is scripted on the caller's dialogs before the windows are built, so the login
        // prompts are answered.
        login(dialogs, QStringLiteral("vrtek"));
        // CreateLedgerWindows yields null on a failed start (the empty-database test relies on
        // that), so FormActivate runs only on a real window and callers assert non-null.
        T_frmMain *main = CreateLedgerWindows();
        if (main)
            main->FormActivate();
        return main;
    }

    void replaceIni(const std::optional<QByteArray> &bytes)
    {
        // Removing first means a nullopt case starts with no file at all, and a given value
        // replaces the whole file rather than merging with the old one; removing a missing file
        // just returns false.
        QFile::remove(folder.path(QStringLiteral("kvora.ini")));
        if (bytes)
            folder.writeFile(QStringLiteral("kvora.ini"), *bytes);
    }

    // The user tables of the database file and their columns, read by a connection of its own.
    SchemaColumns schemaOnDisk()
    {
        // The connection is owned by database and closes when the function returns; the schema is
        // copied out before that.
        auto database = kvtest::connect(folder.databasePath());
        // The query runs in that connection's default transaction, not the main window's TR_Def.
        db::Query q(database.get(), database->DefaultTransaction());
        return ReadDatabaseSchema(q);
    }
};

// The messages the start showed, without the welcome.
QStringList warnings(const kv::ScriptedDialogs &dialogs)
{
    QStringList texts = dialogs.messages();
    // The welcome appears on every good start, so it is dropped by prefix; without this no start
    // could ever yield an empty warning list.
    texts.removeIf([](const QString &t) { return t.startsWith(QStringLiteral("Dobrý den, vítejte v Kvora.")); });
    return texts;
}

TEST_F(DamagedStart, TheUnitsNameAndVatStatusComeFromTheDatabase)
{
    struct Case {
        const char *what;
        std::optional<QByteArray> ini;
        // Null leaves the demo database as it is.
        const char *databaseChange; // run on the demo database before the start
        int unit;
        QString name;
        int vatPayer;
    };
    // Example: in "a non-payer remembered as a payer" the settings say DPH=1 but uni_dph is set to
    // '0', so 0 is expected and the database wins; in the last case the only unit is renumbered to
    // 7, so 7 is expected with no settings to point at it.
    const Case cases[] = {
        {"no kvora.ini", std::nullopt, nullptr, 1, QStringLiteral("Účetní jednotka DEMO"), 1},
        {"a wrong name, no VAT",
         QByteArray("[MainSettings]\r\nActual Unit Number=1\r\nActual Unit Name=Jin\xC3\xA1 firma s.r.o.\r\nActual DPH=0\r\n"), nullptr, 1,
         DemoUnitFull, 1},
        {"damaged bytes", QByteArray("\x00\xFF\xFE[MainSett\x01ings\r\nActual DPH==\r\n\x00", 29), nullptr, 1,
         QStringLiteral("Účetní jednotka DEMO"), 1},
        {"a non-payer remembered as a payer", QByteArray("[MainSettings]\r\nActual Unit Number=1\r\nActual DPH=1\r\n"),
         "update t_unity set uni_dph = '0'", 1, QStringLiteral("Účetní jednotka DEMO"), 0},
        {"no kvora.ini, the only unit is 7", std::nullopt, "update t_unity set uni_gid = 7", 7, DemoUnitFull, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh demo database per case, so an earlier case's update does not carry over.
        folder.useDemoDatabase();
        if (c.databaseChange) {
            // Scoped to the if, so this connection is closed before the program opens the file.
            auto database = kvtest::connect(folder.databasePath());
            kvtest::exec(*database, QString::fromLatin1(c.databaseChange));
        }
        replaceIni(c.ini);
        // Run before each start, so the globals checked below come from this start and not the
        // previous case.
        InitLedgerGlobals();
        CommandLine = {QStringLiteral("kvora"), folder.dir()};
        {
            // The script lives only in this block and is gone before the settings are read and the
            // windows destroyed.
            kvtest::DialogScript dialogs;
            T_frmMain *main = start(dialogs);
            ASSERT_NE(main, nullptr);
            EXPECT_EQ(CurrentUnitId, c.unit);
            EXPECT_EQ(CurrentUnitName, c.name);
            EXPECT_EQ(UnitIsVatPayer, c.vatPayer);
            EXPECT_TRUE(main->windowTitle().contains(c.name)) << main->windowTitle().toStdString();
            // Even the damaged and wrong settings must go unremarked: each is silently replaced by
            // what the database holds.
            EXPECT_EQ(warnings(dialogs), QStringList());
            // Closing here comes before ReadMainSettings, so the file then read is the one this
            // run left.
            main->close();
        }
        // What the run worked with is what the next one remembers.
        const MainSettingsValues kept = ReadMainSettings();
        EXPECT_EQ(kept.ActualUnitNumber, c.unit);
        EXPECT_EQ(kept.ActualUnitName, c.name);
        EXPECT_EQ(kept.ActualDPH, c.vatPayer);
        // Without this the next case's CreateLedgerWindows would not start from scratch.
        DestroyLedgerWindows();
    }
}

TEST_F(DamagedStart, ARememberedUnitThatIsGoneIsSaidAndTheUnitsAreOffered)
{
    folder.useDemoDatabase();
    // Unit 42 is not in the demo database, so the remembered number cannot be used.
    replaceIni(QByteArray("[MainSettings]\r\nActual Unit Number=42\r\nActual Unit Name=Zru\xC5\xA1\x65n\xC3\xA1 jednotka\r\n"
                          "Actual DPH=0\r\nActual Year=2026\r\nActual Month=12\r\n"));
    kvtest::DialogScript dialogs;
    login(dialogs, QStringLiteral("vrtek"));
    // The register opened for choosing a unit is answered by accepting its current selection,
    // whose surname field must read DEMO.
    dialogs.modal<TfrmUJ>([](TfrmUJ &w) {
        // The register offers the units; the user takes the one selected.
        EXPECT_EQ(kvtest::child<QLineEdit>(&w, "edtPrijmeni")->text(), QStringLiteral("DEMO"));
        w.accept();
    });
    // The message's timer handler is called directly so the test does not wait for it.
    dialogs.modal<T_frmNoWaitMsg>([](T_frmNoWaitMsg &w) { w.Timer1Timer(); });
    T_frmMain *main = CreateLedgerWindows();
    ASSERT_NE(main, nullptr);
    main->FormActivate();
    // On failure all shown texts are printed, joined by '|'.
    EXPECT_TRUE(dialogs.wasShown(MissingUnitText(42))) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(MissingUnitText(42),
              QStringLiteral("Účetní jednotka číslo 42, se kterou se naposledy pracovalo (soubor kvora.ini), v databázi není. "
                             "Vyberte prosím účetní jednotku."));
    EXPECT_EQ(CurrentUnitId, 1);
    EXPECT_EQ(CurrentUnitName, DemoUnitFull);
    // 1 although the settings said 0: the status is read from the chosen unit.
    EXPECT_EQ(UnitIsVatPayer, 1);
    EXPECT_TRUE(main->windowTitle().contains(DemoUnitFull));
    // The chosen unit's books, not empty ones.
    EXPECT_GT(ListRecordCount, 0);
}

TEST_F(DamagedStart, AnEmptyFirebirdDatabaseIsNoLedgerDatabaseAndStaysUntouched)
{
    // With the demo file gone, isql-fb creates a database with no tables in its place.
    QFile::remove(folder.databasePath());
    QProcess isql;
    // The statement is written to stdin and the write channel closed, so isql reads to end of
    // input and exits; -q suppresses its banner.
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    ASSERT_TRUE(isql.waitForStarted(kvtest::GenerousWaitMs)) << "isql-fb (firebird3.0-utils) is needed";
    isql.write(QStringLiteral("CREATE DATABASE '%1' DEFAULT CHARACTER SET WIN1250;\n").arg(folder.databasePath()).toUtf8());
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(kvtest::GenerousWaitMs));
    // The file's existence is the proof of creation; otherwise isql's stderr is shown.
    ASSERT_TRUE(QFile::exists(folder.databasePath())) << isql.readAllStandardError().toStdString();

    kvtest::DialogScript dialogs;
    EXPECT_EQ(CreateLedgerWindows(), nullptr);
    // Only one message, and it names the database path.
    EXPECT_FALSE(StartupOk);
    EXPECT_EQ(dialogs.messages(), QStringList{NotLedgerDatabaseText(folder.databasePath())});
    EXPECT_EQ(NotLedgerDatabaseText(QStringLiteral("/x/DATA/KVORA.FDB")),
              QStringLiteral("Databáze není databází Kvora: nejsou v ní tabulky účetnictví. Nic v ní nebylo změněno.\n"
                             "Database: /x/DATA/KVORA.FDB"));
    // The same error is also written to kvora.txt.
    EXPECT_TRUE(folder.readFile(QStringLiteral("kvora.txt")).startsWith("ERROR: Databáze není databází Kvora"));
    // A failed start saves no settings.
    EXPECT_FALSE(folder.exists(QStringLiteral("kvora.ini")));
    EXPECT_TRUE(schemaOnDisk().isEmpty()) << "nothing was created in the database";
}

TEST_F(DamagedStart, AnOlderDatabaseIsSentToTheUpdateAndItsListsComeAfterIt)
{
    {
        auto database = kvtest::connect(folder.databasePath());
        // Dropping one column the program knows turns the demo file into an older database.
        kvtest::exec(*database, QStringLiteral("alter table t_doklady drop dok_pda"));
    }
    kvtest::DialogScript dialogs;
    T_frmMain *main = start(dialogs);
    ASSERT_NE(main, nullptr);
    const QStringList shown = warnings(dialogs);
    // Exactly one warning, naming the missing column as table.column.
    ASSERT_EQ(shown.size(), 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(shown[0], QStringLiteral("Databáze je starší verze, než jakou tento program potřebuje. Spusťte z nabídky Správa Kvora "
                                       "volbu Aktualizace verze prosím.\nV databázi chybí: t_doklady.dok_pda."));
    // No list read half: the list is not shown, the balances are not offered nor advised.
    EXPECT_TRUE(mainwin::stgData(main)->isHidden());
    EXPECT_FALSE(main->MenuItem(QStringLiteral("mnuStatus"))->isEnabled());
    EXPECT_FALSE(mainwin::lblSettings(main)->text().contains(QStringLiteral("Ctrl+Q")));
    EXPECT_FALSE(schemaOnDisk().value(QStringLiteral("t_doklady")).contains(QStringLiteral("dok_pda")))
        << "the start adds nothing to the database";

    // The update brings the column: the list and the balances are there at once.
    folder.writeFile(QStringLiteral("internet/updates.sql"),
                     "***** 00000001 DPH dokladu\r\nalter table t_doklady add dok_pda numeric(15,2)\r\nCOMMIT\r\n%%%%%\r\n");
    updatetest::Showing seen;
    // Scripts the update window's dialogs; clearShown then drops the start's texts so the loop
    // below sees only those of the update.
    updatetest::expectUpdateWindow(dialogs, seen);
    dialogs.clearShown();
    main->MenuItem(QStringLiteral("mnuAktualizace"))->trigger();
    EXPECT_FALSE(mainwin::stgData(main)->isHidden());
    EXPECT_TRUE(main->MenuItem(QStringLiteral("mnuStatus"))->isEnabled());
    EXPECT_TRUE(mainwin::lblSettings(main)->text().contains(QStringLiteral("Ctrl+Q")));
    // No message containing this phrase may appear after the update has run.
    for (const QString &text : dialogs.texts())
        EXPECT_FALSE(text.contains(QStringLiteral("nebylo nalezeno"))) << text.toStdString();
}

TEST(LedgerSchema, GapsOfADatabaseAgainstTheTablesTheProgramKnows)
{
    const SchemaColumns ledger = LedgerTables();
    // The program's own table list must hold the ledger tables, and the word constraint is never
    // taken as a column.
    ASSERT_TRUE(ledger.contains(QStringLiteral("t_unity")));
    EXPECT_TRUE(ledger.value(QStringLiteral("t_doklady")).contains(QStringLiteral("dok_pda")));
    EXPECT_FALSE(ledger.value(QStringLiteral("t_doklady")).contains(QStringLiteral("constraint")));

    const SchemaColumns expected = {{QStringLiteral("t_a"), {QStringLiteral("a_1"), QStringLiteral("a_2")}},
                                    {QStringLiteral("t_b"), {QStringLiteral("b_1")}}};
    struct Case {
        const char *what;
        SchemaColumns present;
        bool noLedgerTables;
        QStringList missing;
    };
    // Names are compared without regard to case; a database sharing no table with the expected set
    // gets NoLedgerTables with every table missing; a missing column is given as table.column, a
    // missing table by its name alone.
    const Case cases[] = {
        {"current, names in upper case", {{QStringLiteral("T_A"), {QStringLiteral("A_1"), QStringLiteral("A_2")}}, {QStringLiteral("T_B"), {QStringLiteral("B_1")}}}, false, {}},
        {"another application's tables", {{QStringLiteral("orders"), {QStringLiteral("id")}}}, true, {QStringLiteral("t_a"), QStringLiteral("t_b")}},
        {"a column and a table missing", {{QStringLiteral("t_a"), {QStringLiteral("a_1")}}}, false, {QStringLiteral("t_a.a_2"), QStringLiteral("t_b")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SchemaGap gap = CompareSchema(expected, c.present);
        EXPECT_EQ(gap.NoLedgerTables, c.noLedgerTables);
        EXPECT_EQ(gap.Missing, c.missing);
    }
    SchemaGap many;
    for (int i = 0; i < 10; ++i)
        many.Missing << QStringLiteral("t_x.c%1").arg(i);
    // With ten gaps the text lists eight, c0 to c7, and counts the other two: 10 - 8 = 2.
    EXPECT_TRUE(OlderDatabaseText(many).endsWith(QStringLiteral("t_x.c6, t_x.c7 a dalších 2.")));
}

// A kvora.ini that cannot be written (here a folder of that name).
class UnwritableIni : public DamagedStart {
protected:
    void SetUp() override
    {
        DamagedStart::SetUp();
        QFile::remove(folder.path(QStringLiteral("kvora.ini")));
        // A folder of that name makes every write of the file fail.
        ASSERT_TRUE(QDir(folder.dir()).mkdir(QStringLiteral("kvora.ini")));
    }
    static int iniMessages(const kv::ScriptedDialogs &dialogs)
    {
        // Every message about the file counts, whatever window showed it.
        return int(dialogs.texts().filter(QStringLiteral("kvora.ini")).size());
    }
};

TEST_F(UnwritableIni, IsReportedOnceInARunWhateverWindowSaves)
{
    kvtest::DialogScript dialogs;
    T_frmMain *main = start(dialogs);
    ASSERT_NE(main, nullptr);
    // The first failed save comes at login, and it is reported there.
    ASSERT_EQ(iniMessages(dialogs), 1) << "the login's time";
    // The saves of a run: the list's look, the report window's and the record windows' print
    // mode after a preview, the closing's context.
    main->mnuSaveGridClick();
    // Closes the report window through QDialog so its closing save runs.
    static_cast<QDialog *>(_frmSQL)->done(QDialog::Rejected);
    _frmDoklad->FormClose();
    _frmFaktura->FormClose();
    main->close();
    // The database being disconnected shows the close went all the way through.
    EXPECT_FALSE(main->IBDB->Connected());
    EXPECT_EQ(iniMessages(dialogs), 1) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(UnwritableIni, AProgramEndedFromOutsideAsksNothing)
{
    T_frmMain *main = nullptr;
    {
        kvtest::DialogScript started;
        main = start(started);
        ASSERT_NE(main, nullptr);
    }
    // A window up whose closing saves a setting, and the report not shown yet in this run.
    ResetIniWriteFailure();
    _frmSQL->setWindowModality(Qt::ApplicationModal);
    _frmSQL->show();
    // Events are processed so the window becomes the active modal widget before the close from
    // outside.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), _frmSQL);
    kvtest::DialogScript dialogs; // nothing may be asked

    CloseLedgerFromOutside();
    // The close is waited for, since it is not finished when the call returns.
    EXPECT_TRUE(kvtest::waitUntil([&] { return !main->IBDB->Connected(); }));
    EXPECT_FALSE(_frmSQL->isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    // _frmSQL is a global window, so its modality is put back.
    _frmSQL->setWindowModality(Qt::NonModal);
}

} // namespace
