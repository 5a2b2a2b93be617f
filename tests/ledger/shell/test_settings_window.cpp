// The settings window's work on the database, the colour dialog, the backup caller side and the
// short message window.
#include "test_settings_support.h"

#include "ledger/widgets/frmNoWaitMsg.h"

#include "platform/ui/TColor.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

using settingstest::LedgerProgram;
using settingstest::showAndClose;

namespace {

// Reads one stored VAT rate with the same select the window uses. The tests pass the second
// connection, so the value is what another user would read, not what the window's transaction
// holds.
QString storedRate(db::Database &database, const QString &key)
{
    return kvtest::scalar(database, VatRateSelectSql(key));
}

} // namespace

// The statements are compared as whole texts. The third case shows the quoting: each single quote
// in the value and in the key is doubled, so the value 1'; delete ... stays one literal and the
// key a'b becomes 'a''b'.
TEST(SettingsWindow, VatRateStatementsAreSafeLiterals)
{
    EXPECT_EQ(VatRateSelectSql(VatStandardKey), QStringLiteral("select inf_usr from s_info where inf_txt = 'DPH Zvýšená'"));
    EXPECT_EQ(VatRateUpdateSql(QStringLiteral("21"), VatStandardKey),
              QStringLiteral("update s_info set inf_usr = '21' where inf_txt = 'DPH Zvýšená'"));
    EXPECT_EQ(VatRateUpdateSql(QStringLiteral("1'; delete from s_info; --"), QStringLiteral("a'b")),
              QStringLiteral("update s_info set inf_usr = '1''; delete from s_info; --' where inf_txt = 'a''b'"));
}

// One window and one shared default transaction serve three showings. The first changes two rates.
// The second closes unchanged while another transaction holds a rate row. The third changes a held
// row and must get the save error without leaving the change pending.
TEST(SettingsWindow, VatRatesReadAtShowingWrittenOnlyWhenChangedAndCommittedAtOnce)
{
    LedgerProgram program(true);
    auto database = kvtest::connect(program.folder.databasePath());
    db::Transaction *TR_Def = database->DefaultTransaction();
    auto other = kvtest::connect(program.folder.databasePath()); // another user

    // Built once. Each later kv::ShowModal of this same object reads the rates again from the
    // database.
    T_frmSettings window(database.get(), TR_Def);
    // showAndClose ends with reject, yet the new rates reach the database, so they are written
    // when the window closes and not only on confirmation.
    showAndClose(window, [](T_frmSettings &w) {
        // The delivered rates.
        EXPECT_EQ(kvtest::child<QSpinBox>(&w, "edtDPH0")->value(), 0);
        EXPECT_EQ(kvtest::child<QSpinBox>(&w, "edtDPH5")->value(), 12);
        EXPECT_EQ(kvtest::child<QSpinBox>(&w, "edtDPH22")->value(), 21);
        // Only two spin boxes change. edtDPH0 stays 0, and the check below finds it stored
        // unchanged.
        kvtest::child<QSpinBox>(&w, "edtDPH5")->setValue(15);
        kvtest::child<QSpinBox>(&w, "edtDPH22")->setValue(23);
    });

    // Committed when the window closes: the other user sees the new rates at once.
    EXPECT_EQ(storedRate(*other, VatZeroKey), QStringLiteral("0"));
    EXPECT_EQ(storedRate(*other, VatReducedKey), QStringLiteral("15"));
    EXPECT_EQ(storedRate(*other, VatStandardKey), QStringLiteral("23"));
    // ...and may change a rate himself without waiting for this program.
    kvtest::exec(*other, QStringLiteral("update s_info set inf_usr = '10' where inf_txt = 'DPH nulová'"));

    // The next showing reads them back. Closing without a change writes nothing: a rate another
    // user holds (uncommitted) is no conflict.
    db::Transaction holder(other.get());
    db::Query holding(other.get(), &holder);
    // Updating a row to its own value still locks it in holder's uncommitted transaction until
    // Rollback, so any write to that row from the window's transaction would conflict.
    holding.SetSQL(QStringLiteral("update s_info set inf_usr = inf_usr where inf_txt = 'DPH Zvýšená'"));
    holding.ExecSQL();
    kvtest::DialogScript dialogs; // no error may come
    dialogs.modal<T_frmSettings>([](T_frmSettings &w) {
        EXPECT_EQ(kvtest::child<QSpinBox>(&w, "edtDPH0")->value(), 10);
        EXPECT_EQ(kvtest::child<QSpinBox>(&w, "edtDPH22")->value(), 23);
        w.reject();
    });
    kv::ShowModal(window);
    // A single entry means that closing the unchanged window brought no message.
    EXPECT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join(u'\n').toStdString();
    // Releases the row so the next part can hold a different one.
    holder.Rollback();

    // A change refused by the database leaves nothing pending in the shared transaction.
    holding.SetSQL(QStringLiteral("update s_info set inf_usr = inf_usr where inf_txt = 'DPH Snížená'"));
    holding.ExecSQL();
    // 10 differs from the stored 15, so closing tries a write to the held row, which the database
    // refuses.
    dialogs.modal<T_frmSettings>([](T_frmSettings &w) {
        kvtest::child<QSpinBox>(&w, "edtDPH5")->setValue(10);
        w.reject();
    });
    kv::ShowModal(window);
    EXPECT_TRUE(dialogs.texts().join(u'\n').contains(QStringLiteral("Sazby DPH se nepodařilo uložit do databáze")));
    holder.Rollback();
    // If the refused update were still pending in TR_Def, this commit would store 10 now that the
    // row is free. The check below expects the earlier committed 15.
    TR_Def->Commit();
    EXPECT_EQ(storedRate(*other, VatReducedKey), QStringLiteral("15"));
}

// Button1 is clicked on a window that was never shown. The other connection counts 0 right after,
// so the click itself commits the delete of the s_cache rows.
TEST(SettingsWindow, ReleaseRecordsEmptiesSCacheForEveryoneAtOnce)
{
    LedgerProgram program(true);
    auto database = kvtest::connect(program.folder.databasePath());
    auto other = kvtest::connect(program.folder.databasePath());
    kvtest::exec(*database, QStringLiteral("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', 1)"));
    kvtest::exec(*database, QStringLiteral("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', 2)"));

    T_frmSettings window(database.get(), database->DefaultTransaction());
    kvtest::child<QPushButton>(&window, "Button1")->click();
    // No list reload needed: the other user takes the lock of invoice 1 at once.
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select count(*) from s_cache")), QStringLiteral("0"));
    // The other connection inserts invoice 1's row again and the first connection then counts one
    // row, so both sides see the emptied table without any reload.
    kvtest::exec(*other, QStringLiteral("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', 1)"));
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select count(*) from s_cache")), QStringLiteral("1"));
}

// Script order matters. The window's script runs first and double-clicks twice, and each
// double-click opens a QColorDialog taken by the next queued script. The accepted dialog sets (1,
// 2, 3); the rejected dialog's (9, 9, 9) is dropped.
TEST(SettingsWindow, ColourPanelTakesTheChosenColourOnlyOnOk)
{
    LedgerProgram program;
    T_frmSettings window(nullptr, nullptr);
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmSettings>([](T_frmSettings &w) {
        emit kvtest::child<kv::ColorPanel>(&w, "pnlstgKnihyColor")->DoubleClicked();
        EXPECT_EQ(kvtest::child<kv::ColorPanel>(&w, "pnlstgKnihyColor")->Color(), QColor(1, 2, 3));
        emit kvtest::child<kv::ColorPanel>(&w, "pnlstgKnihyColor")->DoubleClicked();
        EXPECT_EQ(kvtest::child<kv::ColorPanel>(&w, "pnlstgKnihyColor")->Color(), QColor(1, 2, 3));
        w.reject();
    });
    dialogs.modal<QColorDialog>([](QColorDialog &d) {
        EXPECT_EQ(kv::toTColor(d.currentColor()), 8454016); // preset with the panel's colour
        d.setCurrentColor(QColor(1, 2, 3));
        d.accept();
    });
    dialogs.modal<QColorDialog>([](QColorDialog &d) {
        d.setCurrentColor(QColor(9, 9, 9));
        d.reject();
    });
    // The colour is written when the window closes. ReadGridColor gives 0x030201 for red 1, green
    // 2, blue 3, with red in the lowest byte.
    kv::ShowModal(window);

    // Stored at closing; the other panels keep theirs.
    EXPECT_EQ(ReadGridColor(GridColor::StgKnihyColor), 0x030201);
    EXPECT_EQ(ReadGridColor(GridColor::StgKnihyFixed), 32768);
}

TEST(SettingsWindow, TheNoteBesideReleaseRecordsReadsWholeAtTheWindowsSize)
{
    LedgerProgram program;
    T_frmSettings window(nullptr, nullptr);
    showAndClose(window, [](T_frmSettings &w) {
        EXPECT_EQ(w.size(), QSize(620, 500)); // the window keeps its designed size
        // The text holds its own line break after "dojde ", so the label must show two lines.
        EXPECT_EQ(kvtest::child<QLabel>(&w, "lblDeadlock")->text(), QStringLiteral("Určeno pro správce sítě: pokud dojde \nk deadlocku při zásahu do dat zvenčí"));
        // Both lines of the note get all the room they need.
        const QSize needed = kvtest::child<QLabel>(&w, "lblDeadlock")->sizeHint();
        EXPECT_GE(kvtest::child<QLabel>(&w, "lblDeadlock")->height(), needed.height());
        EXPECT_GE(kvtest::child<QLabel>(&w, "lblDeadlock")->width(), needed.width());
        // The size hint must be at least two line spacings tall, so the break in the text is kept
        // and not folded into one line.
        EXPECT_GE(needed.height(), 2 * kvtest::child<QLabel>(&w, "lblDeadlock")->fontMetrics().lineSpacing());
        EXPECT_TRUE(kvtest::child<QLabel>(&w, "lblDeadlock")->isVisibleTo(&w));
    });
}

// The buttons are clicked on a window that was never shown. Each click gives one message, and no
// kvora.ini appears, so neither click writes a setting.
TEST(SettingsWindow, BackupButtonsSayTheWindowIsMissing)
{
    LedgerProgram program;
    T_frmSettings window(nullptr, nullptr);
    kvtest::DialogScript dialogs;
    kvtest::child<QPushButton>(&window, "btnBackUp")->click();
    kvtest::child<QPushButton>(&window, "btnRestore")->click();
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown().at(0).text.contains(QStringLiteral("Zálohování a obnova databáze zatím nejsou k dispozici")));
    EXPECT_FALSE(QFile::exists(program.iniPath()));
}

// RunBackupRestoreWindow gets a plain dialog with two line edits and two callbacks. The first
// callback puts the stored paths into the edits before the dialog runs. The second reads them back
// for storing.
TEST(SettingsWindow, BackupWindowEditsAreStoredAlsoAfterCancel)
{
    LedgerProgram program;
    QDialog window;
    window.setObjectName(QStringLiteral("T_frmBackupRestore"));
    auto *detGDB = new QLineEdit(&window);
    auto *fneGBK = new QLineEdit(&window);

    kvtest::DialogScript dialogs;
    dialogs.modal([&](QDialog &d) {
        // Empty keys stand for the program's DATA folder.
        EXPECT_EQ(detGDB->text(), program.folder.path(QStringLiteral("DATA/")));
        EXPECT_EQ(fneGBK->text(), program.folder.path(QStringLiteral("DATA/KVORA.GBK")));
        detGDB->setText(QStringLiteral("/data/jinde/"));
        fneGBK->setText(QStringLiteral("/zaloha/kvora.gbk"));
        d.reject();
    });
    // The values stored after a rejected dialog are the typed ones. So the read callback runs
    // after the dialog closes, and its result is stored whatever the outcome.
    const int result = RunBackupRestoreWindow(
        window,
        [&](const BackupRestorePaths &paths) {
            detGDB->setText(paths.GdbDir);
            fneGBK->setText(paths.GbkFile);
        },
        [&] { return BackupRestorePaths{detGDB->text(), fneGBK->text()}; });
    EXPECT_EQ(result, QDialog::Rejected);
    // The Raw readers give the keys as stored, with no DATA-folder default filled in.
    EXPECT_EQ(ReadGdbDirRaw(), QStringLiteral("/data/jinde/"));
    EXPECT_EQ(ReadGbkFileRaw(), QStringLiteral("/zaloha/kvora.gbk"));
}

// The global _frmNoWaitMsg points at this window so that ShowNoWaitMessage uses it. It is cleared
// at the end so nothing is left pointing at the destroyed object.
TEST(NoWaitMessage, ClosesByItself)
{
    T_frmNoWaitMsg window;
    _frmNoWaitMsg = &window;
    EXPECT_EQ(window.Timer1->interval(), 1000);
    {
        kvtest::DialogScript dialogs;
        dialogs.modal<T_frmNoWaitMsg>([](T_frmNoWaitMsg &w) {
            EXPECT_EQ(kvtest::child<QLabel>(&w, "pnlMessage")->text(), QStringLiteral("Data byla uložena"));
            EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
            // Nobody touches it: it must go by itself (the bound only keeps a broken timer from
            // hanging the test).
            const QDeadlineTimer bound(30000);
            // Each pass waits at most 50 ms for events, which lets the one-second timer fire and
            // hide the window.
            while (w.isVisible() && !bound.hasExpired())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            EXPECT_FALSE(w.isVisible());
        });
        // Shows the message modally; the script above runs inside this call.
        ShowNoWaitMessage(QStringLiteral("Data byla uložena"));
    }
    // Once the window has closed by itself its timer is stopped, so the timer cannot fire again on
    // a hidden window.
    EXPECT_FALSE(window.Timer1->isActive());
    _frmNoWaitMsg = nullptr;
}
