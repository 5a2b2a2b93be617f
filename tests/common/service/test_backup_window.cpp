// The backup and restore window of both programs over the real services: the embedded engine
// for a plain path, the Firebird server on 127.0.0.1 for "localhost:"; what it wrote is read
// back with gbak and gfix.
#include "common/service/frmBackupRestore.h"
#include "common/uGlot.h"
#include "common/uPass.h"

#include "platform/os/IniFile.h"
#include "platform/ui/DirectoryEdit.h"
#include "platform/ui/FileNameEdit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FirebirdTools.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Processes.h"
#include "tests/support/SignalledClose.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <pthread.h>

namespace {

// The query rowsOf runs by default: the number of documents. Tests compare it between a database
// and what was restored from it, to tell that no rows were lost or changed.
const QString DocumentCount = QStringLiteral("select count(*) from t_doklady");

// Opens a connection of its own to the named database and returns the one value that sql gives, as
// text. A name that begins with "localhost:" goes through the server connection and any other
// through the plain one, so rowsOf(server->name()) and rowsOf(folder.databasePath()) both work.
QString rowsOf(const QString &databaseName, const QString &sql = DocumentCount)
{
    auto database = databaseName.startsWith(QStringLiteral("localhost:")) ? kvtest::connectServer(databaseName)
                                                                           : kvtest::connect(databaseName);
    return kvtest::scalar(*database, sql);
}

// A program folder with the demo database; the password the window logs in with is the
// program's default one ([NET] DBPassword), the server's for the server cases.
class BackupWindowTest : public ::testing::Test {
protected:
    // The demo database is put in place first. The password file is turned off and the program's
    // ini is pointed into this folder, so the password the window logs in with is the [NET]
    // DBPassword written just below.
    void SetUp() override
    {
        folder.useDemoDatabase();
        GlotContext().LocalisationOn = false;
        PassContext().UsePasswordFile = false;
        PassContext().ProgramIniPath = folder.path(QStringLiteral("kvora.ini"));
        // The server's password is written here for every test. The wrong-password case rewrites
        // this same key before each window it opens.
        kv::IniFile(PassContext().ProgramIniPath).WriteString(QStringLiteral("NET"), QStringLiteral("DBPassword"),
                                                              kvtest::serverPassword());
    }

    // The ledger's window: the database by directory and file name, the upload step recorded.
    BackupRestoreSettings ledgerSettings()
    {
        // Default settings: the ledger's way, with the database given by directory and file name.
        BackupRestoreSettings settings;
        // Each file the window hands to the upload step is recorded. A run that fails or is
        // refused leaves uploaded empty, which the tests check.
        settings.AfterBackup = [this](const QString &file) { uploaded << file; };
        return settings;
    }

    // Shows the window as its caller does and presses "SPUSTIT" inside; `fill` sets it up and
    // `answers` are the message boxes it meets on the way.
    void run(T_frmBackupRestore &window, const QString &caption, const std::function<void(T_frmBackupRestore &)> &fill,
             const std::function<void()> &answers = {})
    {
        // The caption is set before the window shows because the start button is expected to read
        // "SPUSTIT " followed by the caption.
        window.setWindowTitle(caption);
        // The script runs once kv::ShowModal has the window up. It checks the button, fills the
        // boxes and presses start inside the window. It then expects the run itself to have closed
        // the window, so ShowModal returns without the script closing it.
        dialogs.modal<T_frmBackupRestore>([&](T_frmBackupRestore &w) {
            EXPECT_EQ(w.btnStart->text(), QStringLiteral("SPUSTIT ") + caption);
            fill(w);
            w.btnStartClick();
            EXPECT_FALSE(w.isVisible()) << "the window closes after the run";
        });
        // The replies are scripted before the window is shown, so message boxes that fill or the
        // run meets (such as the warning before the options open) find their answers queued.
        if (answers)
            answers();
        // Blocks until the window closes. By then every message box of the run has been recorded
        // in dialogs.
        kv::ShowModal(window);
    }

    // The message boxes shown, without the modal windows.
    QStringList messages() const
    {
        // Modal windows are recorded as well, so only Message entries are kept, in the order they
        // were shown.
        QStringList texts;
        for (const kv::ShownDialog &shown : dialogs.shown())
            if (shown.type == kv::ShownDialog::Type::Message)
                texts << shown.text;
        return texts;
    }

    // Prepared by useDemoDatabase in SetUp. Every path a test builds comes from folder.path.
    kvtest::ProgramFolder folder;
    // Scripts the answers and records what was shown. Tests that run the window more than once
    // call clearShown between runs so that messages() holds one run only.
    kvtest::DialogScript dialogs;
    // The files AfterBackup received, in the order they came.
    QStringList uploaded;
};

TEST_F(BackupWindowTest, LedgerBackupOfTheOpenDatabaseRestoresCleanWithTheDemoRowsThenOpensTheUpload)
{
    // This connection stays open through the backup, so the backup is taken of a database in use.
    // Its document count is the figure the restored copy must match.
    auto program = kvtest::connect(folder.databasePath()); // the ledger works in its database meanwhile
    const QString expected = kvtest::scalar(*program, DocumentCount);
    // The space in the file name checks that the path reaches the service whole.
    const QString backup = folder.path(QStringLiteral("DATA/zaloha 1.gbk"));

    T_frmBackupRestore window(ledgerSettings());
    // In the ledger's way DatabaseFile is a bare file name. The directory comes from detGDB.
    window.DatabaseFile = QStringLiteral("KVORA.FDB");
    run(window, BackupCaption, [&](T_frmBackupRestore &w) {
        // Given without its final separator. The check after the run expects the text to have
        // gained it.
        w.detGDB->SetText(folder.path(QStringLiteral("DATA"))); // without its final separator
        w.fneGBK->SetText(backup);
        // Ticked so that a successful backup must reach AfterBackup with this file.
        w.cbxFTP->setChecked(true);
    });
    // The window is read after it has closed, as its caller reads it.
    EXPECT_EQ(window.detGDB->Text(), folder.path(QStringLiteral("DATA/"))) << "the caller stores the corrected text";
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Lokální záloha provedena")});
    EXPECT_EQ(uploaded, QStringList{backup}) << "the upload gets the file this backup wrote";
    // The service's progress lines reached the log; "closing file" is one of them.
    EXPECT_TRUE(window.memLog->toPlainText().contains(QStringLiteral("closing file"))) << "the progress lines were shown";

    // The backup is checked outside the window. gbak restores it, gfix validates it, and the
    // document count is compared. An empty string from either tool means it reported nothing.
    const QString restored = folder.path(QStringLiteral("gbak.fdb"));
    ASSERT_EQ(kvtest::gbakRestore(backup, restored), QString());
    EXPECT_EQ(kvtest::gfixValidate(restored), QString());
    EXPECT_EQ(rowsOf(restored), expected);
}

TEST_F(BackupWindowTest, RestoreMakesTheNewFileFromAGbakBackupAndLeavesTheDatabaseAlone)
{
    const QString backup = folder.path(QStringLiteral("DATA/KVORA.GBK"));
    // The backup is made with gbak directly, not through the window.
    ASSERT_EQ(kvtest::gbakBackup(folder.databasePath(), backup), QString());
    // The payment links are deleted after the backup. The restored file still has them and the
    // database does not, so the two can be told apart below.
    kvtest::exec(*kvtest::connect(folder.databasePath()), QStringLiteral("delete from m_dokfak"));

    T_frmBackupRestore window(ledgerSettings());
    window.DatabaseFile = QStringLiteral("KVORA.FDB");
    run(window, RestoreCaption, [&](T_frmBackupRestore &w) {
        w.detGDB->SetText(folder.path(QStringLiteral("DATA/")));
        w.fneGBK->SetText(backup);
    });
    // The ledger's restore writes beside the database, under its name with "New" appended.
    const QString made = folder.databasePath() + QStringLiteral("New");
    // What was made, where, and what the user does next.
    ASSERT_EQ(messages().size(), 1);
    // Only one box was shown, and it is informational rather than an error.
    EXPECT_EQ(dialogs.shown().last().kind, kv::MsgKind::Information);
    const QString told = messages().at(0);
    EXPECT_TRUE(told.startsWith(QStringLiteral("Lokální obnova provedena.\n"))) << told.toStdString();
    EXPECT_TRUE(told.contains(made)) << told.toStdString();
    // The message tells the user which name to rename the new file to.
    EXPECT_TRUE(told.contains(QStringLiteral("přejmenujte na KVORA.FDB"))) << told.toStdString();
    EXPECT_NE(rowsOf(made, QStringLiteral("select count(*) from m_dokfak")), QStringLiteral("0"));
    EXPECT_EQ(rowsOf(folder.databasePath(), QStringLiteral("select count(*) from m_dokfak")), QStringLiteral("0"));
    // No staging file named with ".tmp" is left beside the new file.
    EXPECT_FALSE(QFile::exists(made + QStringLiteral(".tmp")));
    EXPECT_TRUE(uploaded.isEmpty());

    // Again without "Replace" (the ledger's boxes): the new file is there already and stays.
    dialogs.clearShown();
    // detGDB is not set again: the reused window keeps the directory from the first run, and the
    // expected message names the same new file.
    run(window, RestoreCaption, [&](T_frmBackupRestore &w) {
        EXPECT_FALSE(w.cbxFTP->isVisible()) << "no upload after a restore";
        w.fneGBK->SetText(backup);
    });
    // The refusal is the failure prefix, then the text ReplaceNeededText gives for the existing
    // file, then the note that the files are unchanged.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Obnovení databáze se nezdařilo:\n") + ReplaceNeededText(made)
                                      + QStringLiteral("\nDosavadní soubory zůstaly beze změny.")});
    EXPECT_TRUE(messages().at(0).contains(QStringLiteral("„Replace“")));
    // The new file from the first run still holds its payment links, so nothing overwrote it.
    EXPECT_NE(rowsOf(made, QStringLiteral("select count(*) from m_dokfak")), QStringLiteral("0"));
}

// The front-end's build ticks "Replace": a backup cut short must not replace a good restore
// with a database of empty tables. Restored into a staging name, it fails its check and the
// earlier result stays.
TEST_F(BackupWindowTest, ABackupCutShortLeavesTheEarlierRestoreAndSaysWhy)
{
    const QString backup = folder.path(QStringLiteral("DATA/ARCHIVE.GBK"));
    ASSERT_EQ(kvtest::gbakBackup(folder.databasePath(), backup), QString());
    // CUT.GBK is made from the first two thirds of the whole backup's bytes; a 3000-byte backup
    // gives a 2000-byte cut. The inner scope closes both files, so the cut is complete on disk
    // before any restore reads it.
    const QString cut = folder.path(QStringLiteral("DATA/CUT.GBK"));
    {
        QFile whole(backup), part(cut);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && part.open(QIODevice::WriteOnly));
        part.write(whole.read(whole.size() * 2 / 3));
    }
    // The front-end's way: the database is given by its full path, and "Replace" is ticked from
    // the start.
    BackupRestoreSettings settings;
    settings.DatabaseInDirectory = false;
    settings.ReplaceAtStart = true;
    T_frmBackupRestore window(settings);
    window.DatabaseFile = folder.databasePath();
    const QString made = folder.databasePath() + QStringLiteral("New");
    // The figure that every restore here, and the first restore's file after the failures, must
    // keep.
    const QString expected = rowsOf(folder.databasePath());

    // The first restore succeeds and makes the new file, which the later failures must leave
    // alone.
    run(window, RestoreCaption, [&](T_frmBackupRestore &w) { w.fneGBK->SetText(backup); });
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().at(0).startsWith(QStringLiteral("Lokální obnova provedena."))) << messages().at(0).toStdString();
    ASSERT_EQ(rowsOf(made), expected);

    dialogs.clearShown();
    // The cut backup replaces nothing. It is refused with an error that says the backup is
    // incomplete or damaged.
    run(window, RestoreCaption, [&](T_frmBackupRestore &w) { w.fneGBK->SetText(cut); });
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(dialogs.shown().last().kind, kv::MsgKind::Error);
    EXPECT_TRUE(messages().at(0).startsWith(QStringLiteral("Obnovení databáze se nezdařilo:\nSoubor zálohy je neúplný nebo poškozený")))
        << messages().at(0).toStdString();
    EXPECT_TRUE(messages().at(0).endsWith(QStringLiteral("Dosavadní soubory zůstaly beze změny.")));
    EXPECT_EQ(rowsOf(made), expected) << "the earlier restore is intact";
    // The earlier restore's file still passes gfix after the refused run.
    EXPECT_EQ(kvtest::gfixValidate(made), QString());
    EXPECT_FALSE(QFile::exists(made + QStringLiteral(".tmp")));

    // A backup of some other database restores whole but is no ledger: refused the same way.
    const QString other = folder.path(QStringLiteral("other.fdb"));
    {
        // isql builds a database with a single table and none of the ledger's. Its backup restores
        // without error but must still be refused.
        QProcess isql;
        isql.start(QStandardPaths::findExecutable(QStringLiteral("isql-fb")), {QStringLiteral("-q")});
        ASSERT_TRUE(isql.waitForStarted());
        isql.write(QStringLiteral("create database '%1' user 'SYSDBA'; create table x (a integer); commit; quit;\n").arg(other).toUtf8());
        isql.closeWriteChannel();
        // Up to sixty seconds for isql to create the database and quit.
        ASSERT_TRUE(isql.waitForFinished(60000));
        ASSERT_TRUE(QFile::exists(other)) << isql.readAllStandardError().toStdString();
    }
    const QString otherBackup = folder.path(QStringLiteral("DATA/OTHER.GBK"));
    ASSERT_EQ(kvtest::gbakBackup(other, otherBackup), QString());
    dialogs.clearShown();
    run(window, RestoreCaption, [&](T_frmBackupRestore &w) { w.fneGBK->SetText(otherBackup); });
    ASSERT_EQ(messages().size(), 1);
    // The refusal says the restored file lacks the ledger's tables, and the earlier file keeps its
    // rows.
    EXPECT_TRUE(messages().at(0).contains(QStringLiteral("nemá tabulky účetnictví"))) << messages().at(0).toStdString();
    EXPECT_EQ(rowsOf(made), expected);
}

// A backup or restore whose file is a database the program works in, under any of its names, is
// refused before anything runs: the message names the file, and the database is whole.
TEST_F(BackupWindowTest, TheDatabaseUnderAnyNameIsNeverTheBackupOrTheRestoreTarget)
{
    const QString data = folder.path(QStringLiteral("DATA"));
    // A copy of the database. It is held open below as a second database the program works in.
    const QString second = folder.path(QStringLiteral("DATA/DRUHA.FDB")); // another database the program has open
    ASSERT_TRUE(QFile::copy(folder.databasePath(), second));
    // A symbolic link with a backup-like name that points at the database.
    ASSERT_TRUE(QFile::link(folder.databasePath(), folder.path(QStringLiteral("odkaz.gbk"))));
    const QString made = folder.databasePath() + QStringLiteral("New");
    ASSERT_EQ(kvtest::gbakBackup(folder.databasePath(), folder.path(QStringLiteral("DATA/ARCHIVE.GBK"))), QString());
    // A real restore gives the new file that the program works in for one of the cases.
    ASSERT_EQ(kvtest::gbakRestore(folder.path(QStringLiteral("DATA/ARCHIVE.GBK")), made), QString());
    // A backup stored under the name a restore would make for a database in "jinde". Restoring it
    // for that database would write over its own source.
    const QString namedLikeTheNew = folder.path(QStringLiteral("jinde/KVORA.FDBNew")); // a backup
    QDir().mkpath(folder.path(QStringLiteral("jinde")));
    ASSERT_EQ(kvtest::gbakBackup(folder.databasePath(), namedLikeTheNew), QString());
    // The backup's bytes are kept to prove afterwards that no case touched it.
    const QByteArray backupBytes = folder.readFile(QStringLiteral("jinde/KVORA.FDBNew"));

    // what traces the case. ledger chooses the directory way, and the front-end way with
    // "Replace". backup chooses backup or restore. database is DatabaseFile in the front-end way.
    // file goes into fneGBK. named must appear in the refusal.
    const struct {
        const char *what;
        bool ledger, backup;
        QString database, file, named;
    } cases[] = {
        {"the database itself", true, true, {}, folder.databasePath(), folder.databasePath()},
        {"through ..", true, true, {}, data + QStringLiteral("/../DATA/KVORA.FDB"), QStringLiteral("KVORA.FDB")},
        {"through a link", true, true, {}, folder.path(QStringLiteral("odkaz.gbk")), folder.path(QStringLiteral("odkaz.gbk"))},
        {"another open database", true, true, {}, second, second},
        {"localhost: before it", false, true, folder.databasePath(), QStringLiteral("localhost:") + folder.databasePath(),
         folder.databasePath()},
        {"a restore over the open new file", false, false, folder.databasePath(), folder.path(QStringLiteral("DATA/ARCHIVE.GBK")), made},
        {"a restore from its own target", false, false, folder.path(QStringLiteral("jinde/KVORA.FDB")), namedLikeTheNew,
         namedLikeTheNew},
    };
    // The program works in its database, in a second one, and in the new file of an earlier
    // restore, where it deleted the payment links.
    QString expected, links;
    {
        // All three connections stay open through every case, so each target is a database in use.
        // The new file loses its payment links here, so a restore written over it would show them
        // again.
        auto program = kvtest::connect(folder.databasePath());
        auto other = kvtest::connect(second);
        auto restored = kvtest::connect(made);
        kvtest::exec(*restored, QStringLiteral("delete from m_dokfak"));
        expected = kvtest::scalar(*program, DocumentCount);
        links = kvtest::scalar(*program, QStringLiteral("select count(*) from m_dokfak"));
        // The links must exist, or the final comparison of link counts could not tell anything
        // apart.
        ASSERT_NE(links, QStringLiteral("0"));
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            BackupRestoreSettings settings = ledgerSettings();
            settings.DatabaseInDirectory = c.ledger;
            // Only the front-end way ticks "Replace" at the start, matching the two programs.
            settings.ReplaceAtStart = !c.ledger;
            T_frmBackupRestore window(settings);
            // The ledger names the file and takes the directory from detGDB. The front-end names
            // the full path.
            window.DatabaseFile = c.ledger ? QStringLiteral("KVORA.FDB") : c.database;
            dialogs.clearShown();
            run(window, c.backup ? BackupCaption : RestoreCaption, [&](T_frmBackupRestore &w) {
                if (c.ledger)
                    w.detGDB->SetText(data);
                w.fneGBK->SetText(c.file);
                // The upload is ticked for backups so that any backup that did run would show up
                // in uploaded.
                w.cbxFTP->setChecked(c.backup);
            });
            ASSERT_EQ(messages().size(), 1);
            EXPECT_EQ(dialogs.shown().last().kind, kv::MsgKind::Error);
            const QString told = messages().at(0);
            EXPECT_TRUE(told.startsWith(c.backup ? QStringLiteral("Zálohování databáze se nezdařilo:\nSoubor ")
                                                 : QStringLiteral("Obnovení databáze se nezdařilo:\nSoubor ")))
                << told.toStdString();
            EXPECT_TRUE(told.contains(c.named)) << told.toStdString();
            // An empty log shows the service was never started, not that it was started and
            // failed.
            EXPECT_TRUE(window.memLog->toPlainText().isEmpty()) << "nothing ran";
            EXPECT_EQ(kvtest::scalar(*program, DocumentCount), expected);
            // The new file still has no links, so no restore reached it.
            EXPECT_EQ(kvtest::scalar(*restored, QStringLiteral("select count(*) from m_dokfak")), QStringLiteral("0"));
        }
    }
    EXPECT_TRUE(uploaded.isEmpty());
    // After all cases, every database the program had open passes gfix and keeps its document
    // count.
    for (const QString &database : {folder.databasePath(), second, made}) {
        SCOPED_TRACE(database.toStdString());
        EXPECT_EQ(kvtest::gfixValidate(database), QString());
        EXPECT_EQ(rowsOf(database), expected);
    }
    EXPECT_EQ(rowsOf(folder.databasePath(), QStringLiteral("select count(*) from m_dokfak")), links);
    EXPECT_EQ(rowsOf(made, QStringLiteral("select count(*) from m_dokfak")), QStringLiteral("0"));
    // The backup named like a new file keeps its bytes, and the link is still a link.
    EXPECT_EQ(folder.readFile(QStringLiteral("jinde/KVORA.FDBNew")), backupBytes);
    EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("odkaz.gbk"))).isSymLink());
    // QDir lists by name. Exactly the four files made above remain in DATA, so no case left a
    // staging file.
    EXPECT_EQ(QDir(data).entryList(QDir::Files),
              (QStringList{QStringLiteral("ARCHIVE.GBK"), QStringLiteral("DRUHA.FDB"), QStringLiteral("KVORA.FDB"), QStringLiteral("KVORA.FDBNew")}))
        << "no staging file was made";
}

TEST_F(BackupWindowTest, MetadataOnlyReachesTheService)
{
    const QString backup = folder.path(QStringLiteral("DATA/META.GBK"));
    T_frmBackupRestore window(ledgerSettings());
    window.DatabaseFile = QStringLiteral("KVORA.FDB");
    run(
        window, BackupCaption,
        [&](T_frmBackupRestore &w) {
            w.detGDB->SetText(folder.path(QStringLiteral("DATA/")));
            w.fneGBK->SetText(backup);
            // Opening the options shows a warning first. The ok queued in answers lets them open.
            w.cbxOptions->click();
            ASSERT_TRUE(w.GroupBox5->isVisible());
            // The check box is found by its object name, as the other option boxes are.
            w.findChild<QCheckBox *>(QStringLiteral("ckMetaOnly"))->setChecked(true);
        },
        [&] { dialogs.ok(); }); // the warning before the options open
    const QString restored = folder.path(QStringLiteral("meta.fdb"));
    ASSERT_EQ(kvtest::gbakRestore(backup, restored), QString());
    // The restored metadata-only backup has no documents, yet the documents table exists.
    EXPECT_EQ(rowsOf(restored), QStringLiteral("0"));
    EXPECT_EQ(rowsOf(restored, QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'T_DOKLADY'")),
              QStringLiteral("1"));
    window.findChild<QCheckBox *>(QStringLiteral("ckMetaOnly"))->setChecked(false);
}

TEST_F(BackupWindowTest, TheOptionsOpenOnlyAfterTheWarningAndCloseAgainAtTheNextShowing)
{
    T_frmBackupRestore window(ledgerSettings());
    window.setWindowTitle(BackupCaption);
    // Shown without a modal loop, so the test can click the boxes and read heights directly.
    window.show();
    // The height with the options closed, which every later closing must return to.
    const int collapsed = window.height();
    // Answers for the next two warnings: the first is cancelled, the second accepted.
    dialogs.cancel().ok();
    // The cancelled warning leaves the box unticked, the group hidden and the height unchanged.
    window.cbxOptions->click();
    EXPECT_FALSE(window.cbxOptions->isChecked());
    EXPECT_FALSE(window.GroupBox5->isVisible());
    EXPECT_EQ(window.height(), collapsed);
    window.cbxOptions->click();
    EXPECT_TRUE(window.cbxOptions->isChecked());
    EXPECT_TRUE(window.GroupBox5->isVisible());
    // Opened, the window grows by more than 200 pixels, enough to show every option box.
    EXPECT_GT(window.height(), collapsed + 200);
    EXPECT_GE(window.height(), window.sizeHint().height()) << "every box can be seen";
    // Each of the two clicks brought its own warning.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown().at(0).text.startsWith(QStringLiteral("Možnost měnit nastavení zálohování je pouze pro VELMI")));
    EXPECT_EQ(dialogs.shown().at(0).kind, kv::MsgKind::Warning);

    // GroupBox3 stays hidden while the other options show.
    EXPECT_FALSE(window.findChild<QGroupBox *>(QStringLiteral("GroupBox3"))->isVisible()) << "no validation is offered";

    // An option ticked applies while the options are open; closed, and at the next showing, the
    // boxes are as the window came: the ledger's restore creates a new file and replaces none.
    window.findChild<QCheckBox *>(QStringLiteral("ckNoValidity"))->setChecked(true);
    window.findChild<QCheckBox *>(QStringLiteral("ckIgnoreLimbo"))->setChecked(true);
    // The ticked validity box adds NoValidityCheck to the CreateNewDB that the ledger's restore
    // starts with.
    EXPECT_EQ(window.RestoreOptions(), unsigned(db::RestoreOption::CreateNewDB | db::RestoreOption::NoValidityCheck));
    window.cbxOptions->click(); // closes them
    // Closing the options drops what was ticked in them. The backup options fall back to none,
    // although a box was ticked.
    EXPECT_EQ(window.RestoreOptions(), unsigned(db::RestoreOption::CreateNewDB));
    EXPECT_EQ(window.BackupOptions(), 0u);
    // Reopening needs the warning accepted again.
    dialogs.ok();
    window.cbxOptions->click();
    // Reopened, the boxes are as the window came.
    EXPECT_FALSE(window.findChild<QCheckBox *>(QStringLiteral("ckNoValidity"))->isChecked());
    // Ticked again, so the hide and show below have something to undo.
    window.findChild<QCheckBox *>(QStringLiteral("ckNoValidity"))->setChecked(true);

    window.hide();
    window.show();
    EXPECT_FALSE(window.cbxOptions->isChecked());
    EXPECT_FALSE(window.GroupBox5->isVisible());
    EXPECT_EQ(window.height(), collapsed);
    EXPECT_EQ(window.RestoreOptions(), unsigned(db::RestoreOption::CreateNewDB));
    EXPECT_EQ(window.BackupOptions(), 0u);
}

TEST_F(BackupWindowTest, AMissingNameKeepsTheWindowOpenAndRunsNothing)
{
    T_frmBackupRestore window(ledgerSettings());
    window.DatabaseFile = QStringLiteral("KVORA.FDB");
    window.setWindowTitle(BackupCaption);
    // Shown without a modal loop so that btnStartClick can be called directly and the window's
    // visibility read afterwards.
    window.show();
    // The directory is left empty, while the backup file has a name.
    window.detGDB->SetText(QString());
    window.fneGBK->SetText(folder.path(QStringLiteral("DATA/KVORA.GBK")));
    window.btnStartClick();
    // The only box asks for the database path. The window stays open, and no backup file is
    // written.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Zadejte cestu k databázi.")});
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("DATA/KVORA.GBK"))));
}

TEST_F(BackupWindowTest, AMissingDirectoryIsNamedAndGivesNoSuccessOrUpload)
{
    T_frmBackupRestore window(ledgerSettings());
    window.DatabaseFile = QStringLiteral("KVORA.FDB");
    run(window, BackupCaption, [&](T_frmBackupRestore &w) {
        w.detGDB->SetText(folder.path(QStringLiteral("DATA/")));
        // The folder "chybí" does not exist, so the service cannot create the file.
        w.fneGBK->SetText(folder.path(QStringLiteral("chybí/KVORA.GBK")));
        w.cbxFTP->setChecked(true);
    });
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(dialogs.shown().last().kind, kv::MsgKind::Error);
    EXPECT_TRUE(messages().at(0).startsWith(QStringLiteral("Zálohování databáze se nezdařilo:\n")));
    // The error names the full path followed by " nelze vytvořit". The upload does not run.
    EXPECT_TRUE(messages().at(0).contains(folder.path(QStringLiteral("chybí/KVORA.GBK")) + QStringLiteral(" nelze vytvořit")))
        << messages().at(0).toStdString();
    EXPECT_TRUE(uploaded.isEmpty());
}

// A log-out while the backup runs: the service stops at its next line, the window closes without
// a word, the earlier backup stays, and the program's close runs only after the work has ended.
TEST_F(BackupWindowTest, ASignalStopsTheBackupAndLeavesTheEarlierOne)
{
    kvtest::SignalledClose signal;
    // The test needs the signal handling in place. Without it the SIGTERM below would not be
    // caught by it.
    ASSERT_TRUE(signal.active());
    const QString backup = folder.path(QStringLiteral("DATA/KVORA.GBK"));
    ASSERT_EQ(kvtest::gbakBackup(folder.databasePath(), backup), QString());
    // The bytes of the earlier backup, kept to compare with after the stopped run. They are empty
    // if the file cannot be read.
    const QByteArray earlier = [&] {
        QFile f(backup);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    T_frmBackupRestore window(ledgerSettings());
    window.DatabaseFile = QStringLiteral("KVORA.FDB");
    bool signalled = false;
    // The first text in the log shows the service has begun. The flag makes sure the signal is
    // sent once only.
    QObject::connect(window.memLog, &QPlainTextEdit::textChanged, [&] {
        if (!signalled && !window.memLog->toPlainText().isEmpty()) {
            signalled = true; // the service has begun
            // Sent to this thread, where the window and the service run, just as the service's
            // first line arrives.
            pthread_kill(pthread_self(), SIGTERM);
        }
    });
    run(window, BackupCaption, [&](T_frmBackupRestore &w) {
        w.detGDB->SetText(folder.path(QStringLiteral("DATA/")));
        w.fneGBK->SetText(backup);
        w.cbxFTP->setChecked(true);
    });
    ASSERT_TRUE(signalled);
    // The stop shows no message at all, neither success nor failure, and nothing is uploaded.
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
    EXPECT_TRUE(uploaded.isEmpty());
    // Stopped at its next line the earlier backup is as it was; a service quicker than the
    // signal's way to the window has left a whole new one.
    QFile kept(backup);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Two outcomes are accepted. Either the earlier backup is byte for byte the same, or the
    // service finished first and the new one is whole, with its closing line logged and a gbak
    // restore that succeeds.
    if (kept.readAll() != earlier) {
        EXPECT_TRUE(window.memLog->toPlainText().contains(QStringLiteral("closing file")));
        EXPECT_EQ(kvtest::gbakRestore(backup, folder.path(QStringLiteral("check.fdb"))), QString());
    }
    EXPECT_FALSE(QFile::exists(backup + QStringLiteral(".tmp")));
    // The program's close comes only after the work has ended, and it must come within the wait.
    EXPECT_TRUE(kvtest::waitUntil([&] { return signal.closed(); }));
    EXPECT_TRUE(signal.closedAfterLongWork());
    // The database is sound once the service's work is gone with its session.
    QString problems;
    // Retried until gfix reports nothing. The service's session may still hold the database for a
    // moment after the window closes.
    EXPECT_TRUE(kvtest::waitUntil([&] { return (problems = kvtest::gfixValidate(folder.databasePath())).isEmpty(); }));
    EXPECT_EQ(problems, QString());
}

// --- through the server ---------------------------------------------------------------------------------

class ServerBackupWindowTest : public BackupWindowTest {
protected:
    void SetUp() override
    {
        // The server password is empty when no server is set up, and then every server case is
        // skipped.
        if (kvtest::serverPassword().isEmpty())
            GTEST_SKIP() << "no Firebird server is installed here (scripts/setup.sh installs it)";
        BackupWindowTest::SetUp();
        // Made after the base SetUp, so the ini and folder are in place. Its dir, path and name
        // locate the server's copy of the database.
        server = std::make_unique<kvtest::ServerDatabase>();
    }

    std::unique_ptr<kvtest::ServerDatabase> server;
};

TEST_F(ServerBackupWindowTest, WrongPasswordAndAFolderTheServerCannotWriteGiveTheServersMessage)
{
    // The owner may read, write and enter; others may only read and enter. A backup written into
    // it by another user fails.
    QTemporaryDir closed; // root's, readable by others only
    QFile::setPermissions(closed.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                             | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const struct {
        const char *what;
        QString password, backup, message;
    } cases[] = {
        {"wrong password", kvtest::serverPassword() + QStringLiteral("x"), server->dir() + QStringLiteral("/DATA/KVORA.GBK"),
         QStringLiteral("password")},
        {"closed folder", kvtest::serverPassword(), closed.path() + QStringLiteral("/KVORA.GBK"),
         QStringLiteral("cannot open backup file")},
    };
    for (const auto &c : cases) {
        // Each case writes its own password before its window opens: a wrong one, then the right
        // one.
        kv::IniFile(PassContext().ProgramIniPath).WriteString(QStringLiteral("NET"), QStringLiteral("DBPassword"), c.password);
        dialogs.clearShown();
        T_frmBackupRestore window(ledgerSettings());
        window.DatabaseFile = QStringLiteral("KVORA.FDB");
        // With a server named, the backup goes through the server for the directory in detGDB.
        window.DatabaseServer = QStringLiteral("localhost");
        run(window, BackupCaption, [&](T_frmBackupRestore &w) {
            w.detGDB->SetText(server->dir() + QStringLiteral("/DATA/"));
            w.fneGBK->SetText(c.backup);
            w.cbxFTP->setChecked(true);
        });
        ASSERT_EQ(messages().size(), 1) << c.what;
        // The message carries the server's own text, "password" or "cannot open backup file".
        EXPECT_TRUE(messages().at(0).contains(c.message)) << c.what << ": " << messages().at(0).toStdString();
        EXPECT_FALSE(dialogs.wasShown(QStringLiteral("Lokální záloha provedena")));
        // Neither case leaves a backup file behind, and no success box was shown.
        EXPECT_FALSE(QFile::exists(c.backup)) << c.what;
    }
    EXPECT_TRUE(uploaded.isEmpty());
}

TEST_F(ServerBackupWindowTest, RestoreIsRefusedWhileAnotherProgramWorksInTheDatabase)
{
    const QString backup = server->dir() + QStringLiteral("/DATA/KVORA.GBK");
    // The backup is made through the service directly with SYSDBA and no options. The window's
    // restores use it.
    db::BackupDatabase(server->name(), backup, 0, {QStringLiteral("SYSDBA"), kvtest::serverPassword()});
    // The program's own connection is held open. The restore below must not count it as another
    // user.
    auto program = kvtest::connectServer(server->name()); // the program's own connection does not count

    QProcess isql; // another program
    // isql connects as a second, separate program. The test waits for its query's output to be
    // sure the connection is up.
    isql.start(QStandardPaths::findExecutable(QStringLiteral("isql-fb")),
               {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-password"), kvtest::serverPassword(), server->name()});
    ASSERT_TRUE(isql.waitForStarted());
    isql.write("select 'pripojen' from rdb$database;\n");
    ASSERT_TRUE(kvtest::waitForOutput(isql, "pripojen")) << "isql did not connect";

    T_frmBackupRestore window(ledgerSettings());
    window.DatabaseFile = QStringLiteral("KVORA.FDB");
    window.DatabaseServer = QStringLiteral("localhost");
    auto restore = [&] {
        run(window, RestoreCaption, [&](T_frmBackupRestore &w) {
            w.detGDB->SetText(server->dir() + QStringLiteral("/DATA/"));
            w.fneGBK->SetText(backup);
            // The box that makes the restore refuse while other connections exist.
            w.findChild<QCheckBox *>(QStringLiteral("ckNoConnection"))->setChecked(true);
        });
    };
    restore();
    // The server's refusal is passed on between the failure prefix and the note, and no new file
    // appears.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Obnovení databáze se nezdařilo:\nExisting connection. Service stopped.\n"
                                                     "Dosavadní soubory zůstaly beze změny.")});
    EXPECT_FALSE(QFile::exists(server->path() + QStringLiteral("New")));

    // Once isql quits, only the program's own connection remains, and the same restore succeeds.
    isql.write("quit;\n");
    isql.closeWriteChannel();
    isql.waitForFinished();
    dialogs.clearShown();
    restore();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().at(0).startsWith(QStringLiteral("Lokální obnova provedena.\n"))) << messages().at(0).toStdString();
    // The new file opens through the server, and its t_typ table answers with the count expected.
    EXPECT_EQ(rowsOf(server->name() + QStringLiteral("New"), QStringLiteral("select count(*) from t_typ")), QStringLiteral("9"));
}

TEST_F(ServerBackupWindowTest, TheDatabaseUnderAnyNameIsNeverTheBackupTargetThroughTheServer)
{
    // The document count that must survive both refused backups.
    const QString expected = rowsOf(server->name());
    const struct {
        const char *what;
        bool ledger;
        QString file;
    } cases[] = {
        {"the ledger, the database's path", true, server->path()},
        {"the front-end, localhost: and ..", false, QStringLiteral("localhost:") + server->dir() + QStringLiteral("/DATA/../DATA/KVORA.FDB")},
    };
    {
        auto program = kvtest::connectServer(server->name());
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            BackupRestoreSettings settings = ledgerSettings();
            settings.DatabaseInDirectory = c.ledger;
            T_frmBackupRestore window(settings);
            // The ledger names the file and server. The front-end gets the server name as its
            // database file and no server.
            window.DatabaseFile = c.ledger ? QStringLiteral("KVORA.FDB") : server->name();
            window.DatabaseServer = c.ledger ? QStringLiteral("localhost") : QString();
            dialogs.clearShown();
            run(window, BackupCaption, [&](T_frmBackupRestore &w) {
                w.detGDB->SetText(server->dir() + QStringLiteral("/DATA/"));
                w.fneGBK->SetText(c.file);
                w.cbxFTP->setChecked(true);
            });
            ASSERT_EQ(messages().size(), 1);
            EXPECT_TRUE(messages().at(0).startsWith(QStringLiteral("Zálohování databáze se nezdařilo:\nSoubor ")))
                << messages().at(0).toStdString();
            EXPECT_TRUE(messages().at(0).contains(QStringLiteral("KVORA.FDB"))) << messages().at(0).toStdString();
            EXPECT_EQ(kvtest::scalar(*program, DocumentCount), expected);
        }
    }
    EXPECT_TRUE(uploaded.isEmpty());
    EXPECT_EQ(kvtest::gfixValidate(server->name()), QString());
    EXPECT_EQ(rowsOf(server->name()), expected);
    // DATA still holds only the database, so neither refusal wrote a file.
    EXPECT_EQ(QDir(server->dir() + QStringLiteral("/DATA")).entryList(QDir::Files), QStringList{QStringLiteral("KVORA.FDB")});
}

// Two users run the same backup, or the same restore, at once: the second starts while the
// first is under way. Each writes a file of its own, each is told it is done, and the file in
// place is whole.
TEST_F(ServerBackupWindowTest, TwoRunsAtOnceEachWriteTheirOwnFileAndSayTheTruth)
{
    const QString data = server->dir() + QStringLiteral("/DATA");
    const QString backup = data + QStringLiteral("/KVORA.GBK");
    const QString expected = rowsOf(server->name());
    // The same check runs first for two backups and then for two restores of the backup they
    // wrote.
    for (const bool backingUp : {true, false}) {
        SCOPED_TRACE(backingUp ? "backup" : "restore");
        dialogs.clearShown();
        uploaded.clear();
        BackupRestoreSettings settings = ledgerSettings();
        // Backups run the ledger's way. Restores run the front-end's way, with "Replace" ticked at
        // the start.
        settings.DatabaseInDirectory = backingUp; // the ledger backs up, the front-end restores
        settings.ReplaceAtStart = !backingUp;
        T_frmBackupRestore first(settings), second(settings);
        // Both windows are filled alike, so both runs name the same database and the same backup
        // file.
        auto fill = [&](T_frmBackupRestore &w) {
            w.DatabaseFile = backingUp ? QStringLiteral("KVORA.FDB") : server->name();
            w.DatabaseServer = backingUp ? QStringLiteral("localhost") : QString();
            w.detGDB->SetText(data);
            w.fneGBK->SetText(backup);
            w.cbxFTP->setChecked(backingUp);
        };
        bool secondRan = false;
        // The second window's whole run happens inside the first one's log signal. It therefore
        // starts and finishes while the first service is under way.
        QObject::connect(first.memLog, &QPlainTextEdit::textChanged, [&] {
            if (!secondRan && !first.memLog->toPlainText().isEmpty()) {
                secondRan = true; // the first service is under way
                run(second, backingUp ? BackupCaption : RestoreCaption, fill);
            }
        });
        run(first, backingUp ? BackupCaption : RestoreCaption, fill);
        ASSERT_TRUE(secondRan);
        const QStringList told = messages();
        // Exactly two boxes, one for each run, and both report success.
        ASSERT_EQ(told.size(), 2) << told.join(u'|').toStdString();
        for (const QString &text : told)
            EXPECT_TRUE(text.startsWith(backingUp ? QStringLiteral("Lokální záloha provedena") : QStringLiteral("Lokální obnova provedena.")))
                << text.toStdString();
        if (backingUp) {
            // Both backups reached the upload with the same path. The file left there restores,
            // validates and keeps the document count.
            EXPECT_EQ(uploaded, (QStringList{backup, backup}));
            const QString check = server->dir() + QStringLiteral("/check.fdb");
            ASSERT_EQ(kvtest::gbakRestore(backup, check), QString());
            EXPECT_EQ(kvtest::gfixValidate(check), QString());
            EXPECT_EQ(rowsOf(check), expected);
            QFile::remove(check);
        } else {
            EXPECT_EQ(kvtest::gfixValidate(server->name() + QStringLiteral("New")), QString());
            EXPECT_EQ(rowsOf(server->name() + QStringLiteral("New")), expected);
        }
        // QDir lists by name. Apart from these files nothing is left, so both runs cleaned up
        // their staging files.
        const QStringList files = backingUp ? QStringList{QStringLiteral("KVORA.FDB"), QStringLiteral("KVORA.GBK")}
                                            : QStringList{QStringLiteral("KVORA.FDB"), QStringLiteral("KVORA.FDBNew"), QStringLiteral("KVORA.GBK")};
        EXPECT_EQ(QDir(data).entryList(QDir::Files), files) << "no staging file is left";
    }
    // The database itself stays whole after all four runs.
    EXPECT_EQ(kvtest::gfixValidate(server->name()), QString());
    EXPECT_EQ(rowsOf(server->name()), expected);
}

// --- the front-end's build ------------------------------------------------------------------------------

TEST_F(ServerBackupWindowTest, FrontendBacksUpAndRestoresTheDatabaseItIsConnectedTo)
{
    BackupRestoreSettings settings;
    settings.DatabaseInDirectory = false;
    settings.ReplaceAtStart = true;
    T_frmBackupRestore window(settings);
    // Hidden in the front-end's way. isVisibleTo is used because the window has not been shown
    // yet.
    EXPECT_FALSE(window.detGDB->isVisibleTo(&window));
    EXPECT_FALSE(window.cbxFTP->isVisibleTo(&window));
    // The front-end's restore starts with both Replace and CreateNewDB.
    EXPECT_EQ(window.RestoreOptions(), unsigned(db::RestoreOption::Replace | db::RestoreOption::CreateNewDB));

    auto program = kvtest::connectServer(server->name());
    // The window takes the database name from the program's own connection, as the front-end gives
    // it.
    window.DatabaseFile = program->DatabaseName();
    const QString backup = server->dir() + QStringLiteral("/DATA/ARCHIVE.GBK");
    run(window, BackupCaption, [&](T_frmBackupRestore &w) { w.fneGBK->SetText(backup); });
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Lokální záloha provedena")});

    // Twice: the second restore replaces the file the first one made.
    for (int i = 0; i < 2; ++i) {
        dialogs.clearShown();
        run(window, RestoreCaption, [&](T_frmBackupRestore &w) { w.fneGBK->SetText(backup); });
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().at(0).startsWith(QStringLiteral("Lokální obnova provedena.\n"))) << messages().at(0).toStdString();
    }
    // The replaced new file answers through the server.
    EXPECT_EQ(rowsOf(server->name() + QStringLiteral("New"), QStringLiteral("select count(*) from t_typ")), QStringLiteral("9"));
}

} // namespace
