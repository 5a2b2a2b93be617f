// The ledger's update items: "Aktualizace verze" runs the cumulative update of the program folder,
// "Poslední aktualizace ..." shows its history.
#include "common/service/frmAktStat.h"
#include "ledger/core/uGlobal.h"
#include "platform/os/Formats.h"
#include "platform/os/Win1250.h"
#include "tests/ledger/LedgerFixture.h"
#include "ledger/shell/uProgram.h"
#include "tests/common/service/DownloadNames.h"
#include "tests/common/service/UpdateTestSupport.h"
#include "tests/support/DialogScript.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Fixture for the main window's update items: each test triggers an action found by its object
// name, and history() reads what the history window showed.
class UpdateMenuTest : public kvtest::LedgerWindowTest {
protected:
    void trigger(const char *item) { main->MenuItem(QString::fromLatin1(item))->trigger(); }

    // The history window as the menu item shows it: its caption and memo.
    std::pair<QString, QString> history()
    {
        // The script has to be registered before the item is triggered so the modal history window
        // is caught, read into shown by reference and closed with accept, letting trigger return.
        kvtest::DialogScript dialogs;
        std::pair<QString, QString> shown;
        dialogs.modal<T_frmAktStat>([&](T_frmAktStat &w) {
            shown = {w.windowTitle(), w.memAkt->toPlainText()};
            w.accept();
        });
        trigger("mnuAkt");
        return shown;
    }
};

// Two numbered updates go into the program folder: 00000007 adds a column and commits, while
// 00000008 updates a table that does not exist and fails.
TEST_F(UpdateMenuTest, UpdateRunsOnTheSharedTransactionAndTheHistoryListsIt)
{
    EXPECT_TRUE(main->MenuItem(QStringLiteral("mnuAktualizace"))->isEnabled());
    EXPECT_EQ(_frmAktStat->Label1->text(), QStringLiteral("Přehled provedených aktualizací:"));
    // Before any update has run, the caption says none has been made yet and the memo is empty.
    EXPECT_EQ(history(), std::make_pair(QStringLiteral("Ještě nebyla provedena žádná aktualizace."), QString()));

    // The update file is Win1250 text with CRLF line ends; each update opens with "*****", its
    // number and title, and closes with "%%%%%".
    folder.writeFile(QStringLiteral("internet/updates.sql"),
                     kv::toWin1250(QStringLiteral("***** 00000007 Sloupec poznámky\r\n"
                                                  "alter table t_partneri add par_akt varchar(20)\r\nCOMMIT\r\n%%%%%\r\n"
                                                  "***** 00000008 Chybný\r\nupdate t_nic set x = 1\r\n%%%%%\r\n")));
    // The [Rules] section of updates.ini is expected to end up in kvora.ini, as checked below.
    folder.writeFile(QStringLiteral("internet/updates.ini"), "[Rules]\r\nDate=2\r\n");
    kvtest::DialogScript dialogs;
    updatetest::Showing seen;
    updatetest::expectUpdateWindow(dialogs, seen);
    trigger("mnuAktualizace");
    EXPECT_EQ(seen.caption, QStringLiteral("..:: Kumulativní aktualizace produktu Kvora ::.."));
    EXPECT_EQ(seen.log, QStringLiteral("Přehled provedených aktualizací:\n***** 00000007 Sloupec poznámky\n***** 00000008 Chybný\n"
                                       "Aktualizace č. 00000008 se nezdařila v příkazu 1 z 1:\nAktualizace Rules"));
    // Three dialogs appear in order: the update window, the failure message for 00000008 and the
    // restart notice.
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_TRUE(dialogs.shown()[1].text.startsWith(QStringLiteral("Aktualizace č. 00000008 se nezdařila v příkazu 1 z 1:\n"
                                                                  "update t_nic set x = 1\n")))
        << dialogs.shown()[1].text.toStdString();
    EXPECT_TRUE(dialogs.shown()[1].text.contains(QStringLiteral("T_NIC"))) << dialogs.shown()[1].text.toStdString();
    EXPECT_EQ(dialogs.shown()[2].text, updatetest::LedgerRestart);
    // The column from update 7 is still there, so the failure of update 8 did not undo it.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rdb$relation_fields where rdb$field_name = 'PAR_AKT'")), "1");
    kv::IniFile ini(folder.path(QStringLiteral("kvora.ini")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Rules"), QStringLiteral("Date")), QStringLiteral("2"));

    const QString today = QDate::currentDate().toString(kv::formats().shortDateFormat);
    // The history lists only update 7, the failed 8 is absent, and the caption carries today's
    // date in the short format.
    EXPECT_EQ(history(), std::make_pair(QStringLiteral("Datum poslední aktualizace: ") + today,
                                        today + QStringLiteral("/00000007: Sloupec poznámky")));
}

TEST_F(UpdateMenuTest, WithoutTheAdministratorTheUpdateIsRefused)
{
    // With the login marker cleared, only the "not logged in" message appears and no update window
    // opens.
    LoginMarker.clear();
    kvtest::DialogScript dialogs;
    trigger("mnuAktualizace");
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Nejste přihlášen(a).")});
}

} // namespace

// Checks the shared no-download case with the ledger's update settings built from two null
// arguments.
TEST(UpdatePackage, NoDownloadOfTheLedgerWritesAFileTheUpdateRuns)
{
    updatetest::expectNoDownloadWritesTheUpdate(LedgerUpdateSettings(nullptr, nullptr));
}
