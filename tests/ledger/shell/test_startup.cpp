// Start-up, connection, administrator login and closing of the ledger, on real program folders
// and databases.
#include "ledger/shell/frmChangePass.h"
#include "ledger/shell/frmMain.h"
#include "ledger/shell/frmPassDlg.h"
#include "ledger/shell/uAdminPassword.h"
#include "ledger/core/uGlobal.h"
#include "ledger/core/uLedgerIni.h"
#include "ledger/shell/uProgram.h"
#include "platform/os/SingleInstance.h"
#include "platform/os/Win1250.h"
#include "tests/common/service/UpdateTestSupport.h"
#include "tests/ledger/LedgerFixture.h"
#include "test_startup_support.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Processes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QPushButton>
#include <QTabBar>
#include <QAction>

#include <gtest/gtest.h>

namespace {

using startuptest::StartupTest;

class StartupWithoutDatabase : public StartupTest {
protected:
    // Passing false gives a program folder without a database file, so every start here fails to
    // connect.
    StartupWithoutDatabase() : StartupTest(false) {}
};

TEST_F(StartupWithoutDatabase, ConnectionFailureWritesTheErrorFileAndCreatesNoWindow)
{
    kvtest::DialogScript dialogs;
    // When the connection fails, CreateLedgerWindows returns null and leaves both window globals
    // null.
    EXPECT_EQ(CreateLedgerWindows(), nullptr);
    EXPECT_FALSE(StartupOk);
    EXPECT_EQ(_frmMain, nullptr);
    EXPECT_EQ(_frmPassDlg, nullptr);
    // The error goes into kvora.txt in the program folder and starts with "ERROR: ".
    const QByteArray error = folder.readFile(QStringLiteral("kvora.txt"));
    EXPECT_TRUE(error.startsWith("ERROR: ")) << error.toStdString();
    // One line: the engine's message joined into it.
    EXPECT_TRUE(error.endsWith('\n'));
    EXPECT_EQ(error.count('\n'), 1) << error.toStdString();
    ASSERT_EQ(dialogs.shown().size(), 1);
    const QString text = dialogs.texts().value(0);
    // No support number is set in a new program folder: the message names nobody to call. The
    // file named is the one missing, not the older name tried after it.
    EXPECT_EQ(text, QStringLiteral("Nekorektní instalace produktu (x1).\nDatabase: ") + folder.dir()
                        + QStringLiteral("/DATA/KVORA.FDB\nSoubor databáze neexistuje."));
    // Nothing of the INI file is written by a start that never connected.
    EXPECT_FALSE(folder.exists(QStringLiteral("kvora.ini")));
}

// A dialog backend where nobody can answer (no display): every message is refused.
class NobodyAnswers : public kv::DialogBackend {
public:
    // Installs itself as the dialog backend and keeps the backend it replaced. The destructor puts
    // that one back, so instances must end in reverse order of creation.
    NobodyAnswers() { m_previous = kv::setDialogBackend(this); }
    ~NobodyAnswers() override { kv::setDialogBackend(m_previous); }
    // Each message is counted, and the error file's content at that moment is kept before the
    // exception is thrown. A test can then see what was written before any message was tried.
    kv::Button message(kv::MsgKind, const QString &, const QString &, kv::Buttons) override
    {
        ++messages;
        // The path is relative, so it is looked up in the current directory and not through the
        // program directory.
        errorFileWhenShown = QFile(QStringLiteral("kvora.txt")).exists() ? readErrorFile() : QByteArray();
        throw kv::DialogScriptError("nobody can answer");
    }
    bool query(const QString &, const QString &, QString &, bool) override { throw kv::DialogScriptError("nobody can answer"); }
    int modal(QDialog &) override { throw kv::DialogScriptError("nobody can answer"); }

    // Gives an empty array when the file cannot be opened.
    static QByteArray readErrorFile()
    {
        QFile file(QStringLiteral("kvora.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    int messages = 0;
    QByteArray errorFileWhenShown;

private:
    kv::DialogBackend *m_previous = nullptr;
};

TEST_F(StartupWithoutDatabase, NobodyToAnswerTheConnectionErrorStillEndsCleanly)
{
    NobodyAnswers nobody;
    T_frmMain *main = nullptr;
    // The DialogScriptError thrown by the backend must be caught inside start-up; the call returns
    // null instead.
    EXPECT_NO_THROW(main = CreateLedgerWindows());
    EXPECT_EQ(main, nullptr);
    EXPECT_FALSE(StartupOk);
    EXPECT_EQ(nobody.messages, 1);
    // The error file was complete before the message was tried.
    EXPECT_TRUE(nobody.errorFileWhenShown.startsWith("ERROR: ")) << nobody.errorFileWhenShown.toStdString();
    // The file after the run equals the copy taken at the message, so nothing is written to it
    // after the message fails.
    EXPECT_EQ(nobody.errorFileWhenShown, NobodyAnswers::readErrorFile());
}

TEST_F(StartupWithoutDatabase, TheHotlineSentenceNamesTheSupportNumberOnlyWhenOneIsSet)
{
    const QString database = QStringLiteral("localhost:/x/DATA/KVORA.FDB");
    // A new program folder has no support number, so both texts are the plain sentences.
    EXPECT_EQ(SupportPhone(), QString());
    EXPECT_EQ(InstallationErrorText(database), QStringLiteral("Nekorektní instalace produktu (x1).\nDatabase: ") + database);
    EXPECT_EQ(DataErrorText(), QStringLiteral("Závažná chyba dat."));

    // A key written without a number counts as none.
    folder.writeFile(QStringLiteral("kvora.ini"), "[Support]\r\nHotline=  \r\n");
    EXPECT_EQ(DataErrorText(), QStringLiteral("Závažná chyba dat."));

    folder.writeFile(QStringLiteral("kvora.ini"), "[Support]\r\nHotline=+420 567 123 456\r\n");
    // With a number set, the two texts differ. The installation text puts "Volejte hotline: " and
    // the number before the database line. The data text adds "Volejte hot line: ", the number and
    // a closing full stop.
    EXPECT_EQ(InstallationErrorText(database),
              QStringLiteral("Nekorektní instalace produktu (x1). Volejte hotline: +420 567 123 456\nDatabase: ") + database);
    EXPECT_EQ(DataErrorText(), QStringLiteral("Závažná chyba dat. Volejte hot line: +420 567 123 456."));
    // The setting stays as it was.
    EXPECT_EQ(folder.readFile(QStringLiteral("kvora.ini")), QByteArray("[Support]\r\nHotline=+420 567 123 456\r\n"));
}

// A directory argument is used as given, with no localhost: prefix, and the program directory is
// ignored. No argument, or d or D, means the program directory behind localhost:. KVORA.FDB is
// chosen when present, KVORA.GDB when only that exists, and KVORA.FDB when neither does. A folder
// spelled Data is found, and the server: argument here ends in KVORA.GDB.
TEST(LedgerDatabaseName, ArgumentLocalhostAndFileChoice)
{
    kvtest::ProgramFolder both;
    // The copy leaves both files in DATA, so the FDB is chosen in the first two cases.
    QFile::copy(both.databasePath(), both.path(QStringLiteral("DATA/KVORA.GDB")));
    kvtest::ProgramFolder gdbOnly(false);
    gdbOnly.writeFile(QStringLiteral("DATA/KVORA.GDB"), "x");
    kvtest::ProgramFolder neither(false);
    kvtest::ProgramFolder lowerCase(false);
    // Removing DATA and writing Data/ checks how the folder name's spelling is handled.
    QDir(lowerCase.path(QStringLiteral("DATA"))).removeRecursively();
    lowerCase.writeFile(QStringLiteral("Data/KVORA.FDB"), "x");

    struct Case {
        QStringList commandLine;
        QString programDir, name, file;
    };
    const Case cases[] = {
        {{QStringLiteral("kvora")}, both.dir(), QStringLiteral("localhost:") + both.dir() + QStringLiteral("/DATA/KVORA.FDB"), QStringLiteral("KVORA.FDB")},
        {{QStringLiteral("kvora"), QStringLiteral("d")}, both.dir(), QStringLiteral("localhost:") + both.dir() + QStringLiteral("/DATA/KVORA.FDB"), QStringLiteral("KVORA.FDB")},
        {{QStringLiteral("kvora"), QStringLiteral("D")}, gdbOnly.dir(), QStringLiteral("localhost:") + gdbOnly.dir() + QStringLiteral("/DATA/KVORA.GDB"), QStringLiteral("KVORA.GDB")},
        {{QStringLiteral("kvora"), gdbOnly.dir()}, QStringLiteral("/elsewhere"), gdbOnly.dir() + QStringLiteral("/DATA/KVORA.GDB"), QStringLiteral("KVORA.GDB")},
        {{QStringLiteral("kvora"), lowerCase.dir()}, QStringLiteral("/elsewhere"), lowerCase.dir() + QStringLiteral("/Data/KVORA.FDB"), QStringLiteral("KVORA.FDB")},
        {{QStringLiteral("kvora")}, neither.dir(), QStringLiteral("localhost:") + neither.dir() + QStringLiteral("/DATA/KVORA.FDB"), QStringLiteral("KVORA.FDB")},
        {{QStringLiteral("kvora"), QStringLiteral("server:/srv/kvora")}, both.dir(), QStringLiteral("server:/srv/kvora/DATA/KVORA.GDB"), QStringLiteral("KVORA.GDB")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(LedgerDatabaseName(c.commandLine, c.programDir), c.name) << c.commandLine.join(u' ').toStdString();
        // LedgerDatabaseName also sets the global DatabaseFileName to the file part it chose.
        EXPECT_EQ(DatabaseFileName, c.file);
    }
}

TEST_F(StartupTest, RightPasswordWelcomesRewritesTheStoredFormAsAHashAndLogsTheTime)
{
    // The folder starts with a stored password that is not yet a hash; the first successful login
    // rewrites it.
    ASSERT_FALSE(IsAdminPasswordHash(storedPassword()));
    {
        kvtest::DialogScript dialogs;
        // login queues the answer for the password dialog. FormActivate is what shows the dialog
        // and decides the login.
        login(dialogs, QStringLiteral("vrtek"));
        T_frmMain *main = CreateLedgerWindows();
        ASSERT_NE(main, nullptr);
        main->FormActivate();
        EXPECT_EQ(LoginMarker, QStringLiteral("Kvora"));
        // On the first run both times are none.
        ASSERT_TRUE(dialogs.wasShown(QStringLiteral("Dobrý den, vítejte v Kvora.\nPoslední pokus o nelegální přihlášení: žádný\n"
                                                     "Poslední legální přihlášení: žádné")))
            << dialogs.texts().join(u'|').toStdString();
        EXPECT_FALSE(ReadAccessWin().isEmpty());
        main->close();
    }
    // Read after the window closed, so the rewrite has been committed.
    const QString stored = storedPassword();
    EXPECT_TRUE(IsAdminPasswordHash(stored)) << stored.toStdString();
    EXPECT_TRUE(CheckAdminPassword(stored, QStringLiteral("vrtek")));
    DestroyLedgerWindows();

    // The next run logs in against the hash and shows the time of the last login.
    const QString lastWin = ReadAccessWin();
    kvtest::DialogScript dialogs;
    login(dialogs, QStringLiteral("vrtek"));
    T_frmMain *main = CreateLedgerWindows();
    main->FormActivate();
    EXPECT_EQ(LoginMarker, QStringLiteral("Kvora"));
    EXPECT_TRUE(dialogs.texts().join(u'|').contains(QStringLiteral("Poslední legální přihlášení: ") + lastWin));
}

TEST_F(StartupTest, WrongPasswordOrCancelEndsTheProgramAndKeepsTheNotesFile)
{
    // The Text value uses #13 for a line break, and it is read as \r\n, as the check on
    // Stickers[0] shows.
    const QByteArray notes = kv::toWin1250(QStringLiteral(
        "[Stickers]\r\nCount=2\r\n[Sticker1]\r\nTop=10\r\nLeft=20\r\nText=první#13druhý řádek\r\n"
        "Caption=Pozor\r\n[Sticker2]\r\nTop=30\r\nLeft=40\r\nText=x\r\nCaption=y\r\n"));
    folder.writeFile(QStringLiteral("stickers.ini"), notes);
    // "Vrtek" differs from the right password only in letter case. The empty string makes login
    // cancel instead of typing.
    for (const char *typed : {"Vrtek", ""}) {
        kvtest::DialogScript dialogs;
        const bool cancel = QByteArray(typed).isEmpty();
        login(dialogs, QString::fromUtf8(typed), !cancel);
        T_frmMain *main = CreateLedgerWindows();
        ASSERT_NE(main, nullptr);
        main->FormActivate();
        EXPECT_TRUE(LoginMarker.isEmpty());
        // On a refused or cancelled login the main window closes itself, and that ends its
        // connection.
        EXPECT_FALSE(main->IBDB->Connected()) << "the main window was closed";
        // The notes are loaded even though nobody got in.
        ASSERT_EQ(main->Stickers.size(), 2u);
        EXPECT_EQ(main->Stickers[0].Text, QStringLiteral("první\r\ndruhý řádek"));
        if (cancel) {
            EXPECT_TRUE(dialogs.shown().size() == 1) << "only the login dialog";
        } else {
            // Letter case counts: "Vrtek" is refused and the attempt is recorded.
            EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Vaše heslo není v pořádku. Pokus o přístup byl zaznamenán.")));
            EXPECT_FALSE(ReadAccessDoor().isEmpty());
        }
        // The file is byte for byte as written, so closing after a failed login does not rewrite
        // it.
        EXPECT_EQ(folder.readFile(QStringLiteral("stickers.ini")), notes);
        DestroyLedgerWindows();
    }
}

TEST_F(StartupTest, PendingUpdateRequestRunsTheUpdateOnceAtTheFirstActivation)
{
    // One update block: a header with its number and description, the statement, a COMMIT and a
    // closing line.
    folder.writeFile(QStringLiteral("internet/updates.sql"),
                     "***** 00000001 Nov\xE1 tabulka\r\ncreate table t_nova (x integer)\r\nCOMMIT\r\n%%%%%\r\n");
    // Marks an update request as pending in the settings; the first activation runs it.
    WriteAktualizaceAktivni(true);
    kvtest::DialogScript dialogs;
    login(dialogs, QStringLiteral("vrtek"));
    updatetest::Showing seen;
    // The update window's text is captured into seen.log for the check below.
    updatetest::expectUpdateWindow(dialogs, seen);
    T_frmMain *main = CreateLedgerWindows();
    main->FormActivate();
    ASSERT_EQ(LoginMarker, QStringLiteral("Kvora"));
    EXPECT_EQ(seen.log, QStringLiteral("Přehled provedených aktualizací:\n***** 00000001 Nová tabulka\nSoubor INI nemá žádné aktualizace."));
    EXPECT_TRUE(dialogs.wasShown(updatetest::LedgerRestart));
    // The request is cleared after it ran, so the next start does not run it again.
    EXPECT_FALSE(ReadAktualizaceAktivni()) << "the request is done";
    DestroyLedgerWindows();
    auto database = kvtest::connect(folder.databasePath());
    // The update is recorded in s_updates under its number, and its table exists, empty.
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select upd_pop from s_updates where upd_cis = '00000001'")), QStringLiteral("Nová tabulka"));
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select count(*) from t_nova")), QStringLiteral("0"));
}

TEST_F(StartupTest, MissingAdministratorRowRefusesEveryLogin)
{
    {
        auto database = kvtest::connect(folder.databasePath());
        // Without the USR row there is no stored password to check against. Even the right
        // password is refused, and the attempt is recorded.
        kvtest::exec(*database, QStringLiteral("delete from s_info where inf_txt = 'USR'"));
    }
    kvtest::DialogScript dialogs;
    login(dialogs, QStringLiteral("vrtek"));
    T_frmMain *main = CreateLedgerWindows();
    main->FormActivate();
    EXPECT_TRUE(LoginMarker.isEmpty());
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Vaše heslo není v pořádku. Pokus o přístup byl zaznamenán.")));
}

TEST_F(StartupTest, AnUnwritableIniFileIsReportedOnceAndTheLoginDecidesAlone)
{
    // An INI file that cannot be written (here a folder of that name).
    QFile::remove(folder.path(QStringLiteral("kvora.ini")));
    // A folder named kvora.ini sits where the file should be, so every write to it fails.
    ASSERT_TRUE(QDir(folder.dir()).mkdir(QStringLiteral("kvora.ini")));
    // Counts the messages that say the program goes on with its settings in memory.
    auto iniErrors = [](const kvtest::DialogScript &dialogs) {
        int n = 0;
        for (const QString &text : dialogs.texts())
            n += text.contains(QStringLiteral("Program pokračuje s nastavením v paměti")) ? 1 : 0;
        return n;
    };
    {
        // A refused password: nobody gets in, the failure to record it is shown once.
        kvtest::DialogScript dialogs;
        login(dialogs, QStringLiteral("nevím"));
        T_frmMain *main = CreateLedgerWindows();
        ASSERT_NE(main, nullptr);
        EXPECT_NO_THROW(main->FormActivate());
        EXPECT_TRUE(LoginMarker.isEmpty());
        EXPECT_FALSE(main->IBDB->Connected()) << "the main window was closed";
        // Only one such message appears, although the refused login also tries to record the
        // attempt.
        EXPECT_EQ(iniErrors(dialogs), 1) << dialogs.texts().join(u'|').toStdString();
        DestroyLedgerWindows();
    }
    // The right password: the program goes on with its settings in memory, and closing it
    // shows the failure no second time.
    kvtest::DialogScript dialogs;
    login(dialogs, QStringLiteral("vrtek"));
    T_frmMain *main = CreateLedgerWindows();
    ASSERT_NE(main, nullptr);
    EXPECT_NO_THROW(main->FormActivate());
    EXPECT_EQ(LoginMarker, QStringLiteral("Kvora"));
    EXPECT_TRUE(main->IBDB->Connected()) << "the program goes on";
    EXPECT_TRUE(dialogs.texts().join(u'|').contains(QStringLiteral("Dobrý den, vítejte v Kvora.")));
    main->close();
    EXPECT_FALSE(main->IBDB->Connected());
    // The count covers both the login and the closing of the same run, so closing does not show
    // the failure a second time.
    EXPECT_EQ(iniErrors(dialogs), 1) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(StartupTest, ARunThatNeverLoggedInKeepsTheRememberedDate)
{
    // The date must survive runs where no login succeeds: the wrong letter case and the cancel
    // below.
    LedgerIni().WriteString(QStringLiteral("Rules"), QStringLiteral("LastDate"), QStringLiteral("01.02.2020"));
    for (const char *typed : {"Vrtek", ""}) {
        kvtest::DialogScript dialogs;
        login(dialogs, QString::fromUtf8(typed), QByteArray(typed).size() > 0);
        T_frmMain *main = CreateLedgerWindows();
        ASSERT_NE(main, nullptr);
        main->FormActivate();
        EXPECT_TRUE(LoginMarker.isEmpty());
        EXPECT_EQ(LedgerIni().ReadString(QStringLiteral("Rules"), QStringLiteral("LastDate")), QStringLiteral("01.02.2020")) << typed;
        DestroyLedgerWindows();
    }
}

TEST_F(StartupTest, AHugeNoteCountReadsOnlyTheNotesPresent)
{
    folder.writeFile(QStringLiteral("stickers.ini"),
                     kv::toWin1250(QStringLiteral("[Stickers]\r\nCount=2147483647\r\n[Sticker1]\r\nText=první\r\nCaption=A\r\n"
                                                  "[Sticker3]\r\nText=třetí\r\nCaption=C\r\n[Sticker0]\r\nText=nic\r\n")));
    // PresentStickerSections takes section names and a count. It keeps only names of the form
    // Sticker<n> with n from 1 to the count, matched without regard to letter case and keyed by n
    // with the name as written. Stickers, Sticker9, Sticker-1 and Sticker1x are dropped.
    EXPECT_EQ(PresentStickerSections({QStringLiteral("Stickers"), QStringLiteral("Sticker2"), QStringLiteral("sticker1"),
                                      QStringLiteral("Sticker9"), QStringLiteral("Sticker-1"), QStringLiteral("Sticker1x")},
                                     3),
              (std::map<int, QString>{{1, QStringLiteral("sticker1")}, {2, QStringLiteral("Sticker2")}}));
    kvtest::DialogScript dialogs;
    login(dialogs, QStringLiteral("vrtek"));
    T_frmMain *main = CreateLedgerWindows();
    main->FormActivate(); // returns at once: the count is not walked
    ASSERT_EQ(LoginMarker, QStringLiteral("Kvora"));
    // Sections 1 and 3 are read in order of number. Sticker0 lies outside 1..Count and is skipped.
    ASSERT_EQ(main->Stickers.size(), 2u);
    EXPECT_EQ(main->Stickers[0].Text, QStringLiteral("první"));
    EXPECT_EQ(main->Stickers[1].Text, QStringLiteral("třetí"));
    // The notes made on the list go on from the file's last number: 4 and 5.
    EXPECT_EQ(StickerCount, 5);
    EXPECT_NE(main->findChild<QWidget *>(QStringLiteral("OTAPan5")), nullptr);
}

TEST_F(StartupTest, NotesMadeMovedEditedAndDeletedAreThereAfterARestart)
{
    {
        kvtest::DialogScript dialogs;
        login(dialogs, QStringLiteral("vrtek"));
        T_frmMain *main = CreateLedgerWindows();
        main->FormActivate();
        ASSERT_EQ(LoginMarker, QStringLiteral("Kvora"));
        // With no notes file, StickerCount is 0.
        EXPECT_EQ(StickerCount, 0) << "no notes file";
        // Each trigger adds one note, numbered 1 and 2.
        main->MenuItem(QStringLiteral("mnuStickers"))->trigger();
        main->MenuItem(QStringLiteral("mnuStickers"))->trigger();
        auto *first = main->findChild<QWidget *>(QStringLiteral("OTAPan1"));
        ASSERT_NE(first, nullptr);
        // New notes are placed on the stgData page.
        EXPECT_EQ(first->parentWidget(), mainwin::stgData(main));
        EXPECT_EQ(main->findChild<QPlainTextEdit *>(QStringLiteral("OTAtxt1"))->toPlainText(), QStringLiteral("Vaše poznámka ..."));
        // The OTATop label holds the creation time in dd.MM.yyyy hh:mm:ss.
        EXPECT_TRUE(QDateTime::fromString(main->findChild<QLabel *>(QStringLiteral("OTATop1"))->text(), QStringLiteral("dd.MM.yyyy hh:mm:ss")).isValid());
        // A negative position is kept and restored as it is.
        first->move(-20, 240);
        main->findChild<QPlainTextEdit *>(QStringLiteral("OTAtxt1"))->setPlainText(QStringLiteral("Zavolat účetní\n\tDPH za říjen"));
        // Queues an OK answer, which the delete of note 2 then takes.
        dialogs.ok();
        main->findChild<QToolButton *>(QStringLiteral("OTADel2"))->click();
        main->close();
    }
    DestroyLedgerWindows();

    kvtest::DialogScript dialogs;
    login(dialogs, QStringLiteral("vrtek"));
    T_frmMain *main = CreateLedgerWindows();
    main->FormActivate();
    ASSERT_EQ(main->Stickers.size(), 1u);
    // The \n typed in the editor is kept as \r\n in the loaded note, and the tab survives.
    EXPECT_EQ(main->Stickers[0].Text, QStringLiteral("Zavolat účetní\r\n\tDPH za říjen"));
    // The counter starts at the file's count: the note read is number 2.
    auto *note = main->findChild<QWidget *>(QStringLiteral("OTAPan2"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->pos(), QPoint(-20, 240));
    EXPECT_EQ(main->findChild<QPlainTextEdit *>(QStringLiteral("OTAtxt2"))->toPlainText(), QStringLiteral("Zavolat účetní\n\tDPH za říjen"));
}

TEST_F(StartupTest, ANoteTheFileCannotHoldNeverWipesTheStoredNotes)
{
    const QByteArray stored = kv::toWin1250(QStringLiteral(
        "[Stickers]\r\nCount=2\r\n[Sticker1]\r\nTop=10\r\nLeft=20\r\nText=Zavolat#13paní Novákové\r\n"
        "Caption=Pozor\r\n[Sticker2]\r\nTop=30\r\nLeft=40\r\nText=DPH za říjen\r\nCaption=y\r\n"));
    folder.writeFile(QStringLiteral("stickers.ini"), stored);
    // Destroys whatever windows exist before starting again, so it also serves for the first
    // start. The welcome is cleared so that only later messages are counted.
    const auto restart = [&](kvtest::DialogScript &dialogs) {
        DestroyLedgerWindows();
        login(dialogs, QStringLiteral("vrtek"));
        T_frmMain *main = CreateLedgerWindows();
        main->FormActivate();
        dialogs.clearShown(); // the welcome
        return main;
    };
    {
        kvtest::DialogScript dialogs;
        T_frmMain *main = restart(dialogs);
        ASSERT_EQ(main->Stickers.size(), 2u);
        // Typed or pasted, the arrow is refused as the file cannot hold it, and the rest stays.
        auto *memo = main->findChild<QPlainTextEdit *>(QStringLiteral("OTAtxt3"));
        ASSERT_NE(memo, nullptr);
        memo->moveCursor(QTextCursor::End);
        memo->insertPlainText(QStringLiteral(" → zítra\x01"));
        // The arrow and the \x01 control character are dropped, leaving two spaces where the arrow
        // stood. The stored #13 shows as a line break in the editor.
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Zavolat\npaní Novákové  zítra"));
        // Should such a character reach a note all the same, the file is kept whole and the
        // message says so.
        main->findChild<QPlainTextEdit *>(QStringLiteral("OTAtxt4"))->setPlainText(QStringLiteral("šipka →"));
        main->close();
        ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
        const QString message = dialogs.messages().first();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Poznámky nelze uložit do souboru ") + QDir::toNativeSeparators(folder.path(QStringLiteral("stickers.ini")))))
            << message.toStdString();
        // The message names the character that could not be stored.
        EXPECT_TRUE(message.contains(QStringLiteral("→")));
        EXPECT_TRUE(message.endsWith(QStringLiteral("Soubor poznámek zůstal, jak byl; změny poznámek se neuložily."))) << message.toStdString();
        EXPECT_EQ(folder.readFile(QStringLiteral("stickers.ini")), stored);
        EXPECT_EQ(QDir(folder.path(QString())).entryList({QStringLiteral(".stickers-*")}, QDir::Hidden | QDir::Files), QStringList())
            << "no half-written file is left";
    }
    {
        kvtest::DialogScript dialogs;
        T_frmMain *main = restart(dialogs);
        ASSERT_EQ(main->Stickers.size(), 2u) << "both notes read back after the restart";
        // The text added to note 3 in the first run is gone too. A refused save drops every note
        // change of that run, not just the faulty note.
        EXPECT_EQ(main->Stickers[0].Text, QStringLiteral("Zavolat\r\npaní Novákové"));
        EXPECT_EQ(main->Stickers[1].Text, QStringLiteral("DPH za říjen"));
        // A note the file can hold is stored and read back at the next start.
        auto *memo = main->findChild<QPlainTextEdit *>(QStringLiteral("OTAtxt4"));
        memo->moveCursor(QTextCursor::End);
        // Typed text goes through the filter, so only the arrow is lost and the note is saved
        // normally.
        memo->insertPlainText(QStringLiteral(" → podat"));
        main->close();
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    }
    kvtest::DialogScript dialogs;
    T_frmMain *main = restart(dialogs);
    ASSERT_EQ(main->Stickers.size(), 2u);
    // The two spaces are the one before the arrow and the one after it.
    EXPECT_EQ(main->Stickers[1].Text, QStringLiteral("DPH za říjen  podat"));
}

// The end of a run writes the current context and the last entry date, but only what this run
// changed, into kvora.ini as it is then: a key another program wrote while this one ran (another
// user's ledger on the same folder, the front-end) is not put back as this run read it.
TEST_F(StartupTest, ClosingWritesWhatTheRunChangedAndKeepsWhatOthersWroteMeanwhile)
{
    // The run starts from unit 1, year 2026, month 12.
    folder.writeFile(QStringLiteral("kvora.ini"), "[MainSettings]\r\nActual Unit Number=1\r\nActual Year=2026\r\n"
                                                  "Actual Month=12\r\n[Rules]\r\nLastDate=01.12.2026\r\n");
    kvtest::DialogScript dialogs;
    login(dialogs, QStringLiteral("vrtek"));
    T_frmMain *main = CreateLedgerWindows();
    main->FormActivate();
    ASSERT_EQ(CurrentUnitId, 1);
    // Another program writes while this run goes on.
    LedgerIni().WriteString(QStringLiteral("MainSettings"), QStringLiteral("Actual Unit Number"), QStringLiteral("2"));
    LedgerIni().WriteString(QStringLiteral("MainSettings"), QStringLiteral("Actual Month"), QStringLiteral("3"));
    LedgerIni().WriteString(QStringLiteral("NET"), QStringLiteral("Directory"), folder.path(QStringLiteral("síť")));
    // What this run changes.
    CurrentYear = QStringLiteral("2025");
    CurrentMonth = 7;
    LastEntryDate = QDate(2025, 7, 14);
    // Unchecking the monitor item is stored as Dialers=0.
    main->MenuItem(QStringLiteral("mnuMonitor"))->setChecked(false);
    main->close();

    const kv::IniFile ini = LedgerIni();
    EXPECT_EQ(ini.ReadString(QStringLiteral("MainSettings"), QStringLiteral("Actual Year")), QStringLiteral("2025"));
    // The other program set the month to 3, but this run changed it, so this run's 7 wins.
    EXPECT_EQ(ini.ReadString(QStringLiteral("MainSettings"), QStringLiteral("Actual Month")), QStringLiteral("7"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("MainSettings"), QStringLiteral("Dialers")), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Rules"), QStringLiteral("LastDate")), QStringLiteral("14.07.2025"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("MainSettings"), QStringLiteral("Actual Unit Number")), QStringLiteral("2"))
        << "the unit this run did not change stays as the other program wrote it";
    EXPECT_EQ(ini.ReadString(QStringLiteral("NET"), QStringLiteral("Directory")), folder.path(QStringLiteral("síť")));
    EXPECT_FALSE(main->IBDB->Connected());
}

TEST_F(StartupTest, OutOfRangeYearAndMonthFallBackToToday)
{
    // A year that is not a number and a month above 12 are both rejected.
    LedgerIni().WriteString(QStringLiteral("MainSettings"), QStringLiteral("Actual Year"), QStringLiteral("dvacet"));
    LedgerIni().WriteString(QStringLiteral("MainSettings"), QStringLiteral("Actual Month"), QStringLiteral("13"));
    T_frmMain *main = CreateLedgerWindows();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(CurrentYear, QString::number(QDate::currentDate().year()));
    EXPECT_EQ(CurrentMonth, QDate::currentDate().month());
    // The tab bar's current index equals the month number.
    EXPECT_EQ(mainwin::tbcMain(main)->currentIndex(), CurrentMonth);
}

TEST_F(StartupTest, PasswordChangeIsStoredBeforeItIsReported)
{
    kvtest::DialogScript dialogs;
    login(dialogs, QStringLiteral("vrtek"));
    T_frmMain *main = CreateLedgerWindows();
    main->FormActivate();

    // Queues a script for the next password dialog that fills the three edits and presses OK, then
    // opens the dialog from the menu.
    auto change = [&](const char *current, const char *fresh, const char *again) {
        dialogs.modal<T_frmChangePass>([=](T_frmChangePass &dlg) {
            auto edit = [&dlg](const char *name) { return dlg.findChild<QLineEdit *>(QString::fromLatin1(name)); };
            edit("edtSoucasne")->setText(QString::fromUtf8(current));
            edit("edtNewPass")->setText(QString::fromUtf8(fresh));
            edit("edtAgainPass")->setText(QString::fromUtf8(again));
            dlg.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
        main->mnuPasswordClick();
    };
    // The apostrophe in the new password checks the quoting of the update.
    change("vrtek", "Nové'heslo", "Nové'heslo");
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Heslo bylo změněno.")));
    // Another connection sees the new password at once.
    EXPECT_TRUE(CheckAdminPassword(storedPassword(), QStringLiteral("Nové'heslo")));

    dialogs.clearShown();
    // This call has the wrong current password, and the next one has a confirmation that does not
    // match. Both give the same failure text and leave the stored hash as it was.
    change("vrtek", "x", "x");
    change("Nové'heslo", "a", "b");
    const QString failure = QStringLiteral("Heslo nebylo změněno. Možné příčiny:\r\n Neznalost původního hesla, Nesoulad mezi novým heslem a jeho potvrzením.");
    EXPECT_EQ(dialogs.texts().count(failure), 2) << dialogs.texts().join(u'|').toStdString();
    EXPECT_FALSE(dialogs.wasShown(QStringLiteral("Heslo bylo změněno.")));
    EXPECT_TRUE(CheckAdminPassword(storedPassword(), QStringLiteral("Nové'heslo")));

    // The database refuses the commit of a new password: the user is told it was not changed,
    // and the ledger's next commit does not store it after all.
    {
        QString stored = storedPassword();
        db::Query q(main->IBDB, main->TR_Def);
        // Creates an exception and a commit trigger that raises it whenever the USR row differs
        // from the value stored now. The quotes in the stored value are doubled for the string
        // literal.
        for (const QString &sql : {QStringLiteral("create exception e_heslo 'Potvrzení odmítnuto.'"),
                                   QStringLiteral("create trigger t_heslo on transaction commit as begin if (exists (select * from "
                                                  "s_info where inf_txt = 'USR' and inf_usr <> '%1')) then exception e_heslo; end")
                                       .arg(stored.replace(u'\'', QStringLiteral("''")))}) {
            q.SetSQL(sql);
            q.ExecSQL();
            // Each statement is committed on its own, so the trigger is in force before the next
            // password change.
            main->TR_Def->Commit();
        }
    }
    dialogs.clearShown();
    // The update goes through, but the trigger refuses its commit, so the message carries the
    // exception text.
    change("Nové'heslo", "c", "c");
    EXPECT_TRUE(dialogs.texts().join(u'|').contains(QStringLiteral("Potvrzení odmítnuto."))) << dialogs.texts().join(u'|').toStdString();
    EXPECT_FALSE(dialogs.wasShown(QStringLiteral("Heslo bylo změněno.")));
    // This commit would fail on the trigger if the refused update were still pending in TR_Def.
    EXPECT_NO_THROW(main->TR_Def->Commit());
    EXPECT_TRUE(CheckAdminPassword(storedPassword(), QStringLiteral("Nové'heslo")));
}

TEST_F(StartupTest, ThroughTheServerWithTheDatabasePasswordOfTheSettings)
{
    // Skipped where no database server password is configured.
    if (kvtest::serverPassword().isEmpty())
        GTEST_SKIP() << "no Firebird server is installed here (scripts/setup.sh installs it)";
    kvtest::ServerDatabase server;
    // The localhost: argument sends the connection through the server instead of opening the file
    // directly.
    CommandLine = {QStringLiteral("kvora"), QStringLiteral("localhost:") + server.dir()};
    // The database password is read from NET/DBPassword in kvora.ini.
    LedgerIni().WriteString(QStringLiteral("NET"), QStringLiteral("DBPassword"), kvtest::serverPassword());
    kvtest::DialogScript dialogs;
    login(dialogs, QStringLiteral("vrtek"));
    T_frmMain *main = CreateLedgerWindows();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->IBDB->DatabaseName(), server.name());
    main->FormActivate();
    EXPECT_EQ(LoginMarker, QStringLiteral("Kvora"));
    // Another program on the same database sees what the ledger committed: the password hash.
    auto other = kvtest::connectServer(server.name());
    EXPECT_TRUE(IsAdminPasswordHash(kvtest::scalar(*other, QStringLiteral("select inf_usr from s_info where inf_txt = 'USR'"))));
    main->close();
}

TEST_F(StartupTest, SecondCopyHandsOverToTheRunningOneAndEnds)
{
    // The key includes the process id, so parallel test runs do not meet each other's listener.
    const QString key = QStringLiteral("kvora-test-%1").arg(QCoreApplication::applicationPid());
    kv::SingleInstance first(key);
    // This listener is the running copy that the second start finds.
    ASSERT_TRUE(first.Listen());
    bool asked = false;
    QObject::connect(&first, &kv::SingleInstance::activationRequested, [&] { asked = true; });

    // RunLedger finds the listener, asks it to activate and returns 0 without creating windows.
    EXPECT_EQ(RunLedger(key), 0);
    EXPECT_EQ(_frmMain, nullptr) << "the second copy created no window";
    // The request arrives through the event loop, so the test waits for it.
    EXPECT_TRUE(kvtest::waitUntil([&] { return asked; }));
}

} // namespace
