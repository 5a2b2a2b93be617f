/*
 * Drives the main window's special tools menu through its actions. Each item is triggered, and a
 * DialogScript answers or closes whatever window or message it opens. The URL handler is swapped
 * so that pages are recorded instead of opened. The fixture supplies the main window and its
 * program folder, and item looks actions up by object name. The monitor test switches the check
 * and calls the timer slot directly, setting the dial-up count against CountRasConnections.
 */
#include "ledger/rates/frmOptim.h"
#include "ledger/tools/frmManual.h"
#include "ledger/tools/frmTester.h"
#include "ledger/tools/uSmallTools.h"
#include "ledger/transfers/frmExportXML.h"

#include "common/uPass.h"
#include "platform/os/OpenUrl.h"
#include "platform/ui/NotAvailable.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/DialogScript.h"

#include <QAction>
#include <QTimer>

namespace {

class SpecialToolsMenuTest : public kvtest::LedgerWindowTest {
protected:
    // Looks an action up by object name through the main window.
    QAction *item(const char *name) { return main->MenuItem(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(SpecialToolsMenuTest, TheItemsOpenTheirWindows)
{
    kvtest::DialogScript dialogs;
    QStringList captions;
    auto closeIt = [&captions](QDialog &w) {
        captions << w.windowTitle();
        w.reject();
    };
    // Scripts are taken in the order the windows open: the two XML exports, the manual, then the
    // window behind btnReg and the one behind mnuOptim. Each window is closed with reject after
    // its caption is recorded.
    dialogs.modal<T_frmExportXML>(closeIt).modal<T_frmExportXML>(closeIt).modal<T_frmManual>(closeIt).modal<T_frmTester>(closeIt)
        .modal<T_frmOptim>(closeIt);
    for (const char *name : {"mnuDokXML", "mnuFakXML", "mnuManual"}) {
        ASSERT_TRUE(item(name)->isEnabled()) << name;
        item(name)->trigger();
    }
    mainwin::button(main, "btnReg")->click();
    item("mnuOptim")->trigger();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Doklady -> XML"), QStringLiteral("Faktury -> XML"), QStringLiteral("Manuál Kvora"),
                                     QStringLiteral("Kontaktní formulář"), QStringLiteral(" $$$ Money Generator $$$")}));
    EXPECT_EQ(item("mnuOptim")->parent()->objectName(), QStringLiteral("mnuSpec")) << "the analysis is offered in the tools menu";
}

TEST_F(SpecialToolsMenuTest, ChecksPagesAndTheHandheldExport)
{
    QList<QUrl> opened;
    // Pages are recorded instead of opened. The earlier handler is put back before the checks.
    const kv::UrlHandler previous = kv::setUrlHandler([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    kvtest::DialogScript dialogs;
    // The two answers go, in order, to the input asked by mnuRC and to the one asked by mnuIBAN.
    dialogs.type(QStringLiteral("531231001")).type(QStringLiteral("CZ6508000000192000145399"));
    item("mnuRC")->trigger();
    item("mnuIBAN")->trigger();
    item("mnuCheckDIC")->trigger();
    item("mnuDanKalendar")->trigger();
    item("mnuPDAExport")->trigger();
    kv::setUrlHandler(previous);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("531231001 ... rodné číslo je v pořádku.")));
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("CZ6508000000192000145399 ... IBAN je v pořádku.")));
    EXPECT_EQ(opened.size(), 2);
    EXPECT_TRUE(folder.exists(QStringLiteral("KVORA_PDA/exportpda.kvora")));
    EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Export pro PDA hotov."))) << dialogs.texts().last().toStdString();
    // The import from a handheld has no action: it is not offered, and its status tip says so.
    EXPECT_FALSE(item("mnuPDAImport")->isEnabled());
    EXPECT_EQ(item("mnuPDAImport")->statusTip(), kv::NotAvailableText);
}

TEST_F(SpecialToolsMenuTest, TheMonitorItemSwitchesTheTimerAndItsTickWarns)
{
    QAction *monitor = item("mnuMonitor");
    monitor->setChecked(false);
    EXPECT_FALSE(main->Timer->isActive());
    monitor->setChecked(true);
    EXPECT_TRUE(main->Timer->isActive());
    EXPECT_EQ(main->Timer->interval(), 60000);

    kvtest::DialogScript dialogs;
    // One above the current count makes the tick see one connection fewer, so it warns and then
    // stores the current count. The second tick finds no change and shows nothing more.
    DialUpCount = CountRasConnections() + 1; // a connection went away since the last look
    main->TimerTimer();
    EXPECT_TRUE(dialogs.wasShown(DialUpWarningText()));
    EXPECT_EQ(DialUpCount, CountRasConnections());
    EXPECT_TRUE(main->Timer->isActive());
    main->TimerTimer();
    EXPECT_EQ(dialogs.shown().size(), 1);
}
