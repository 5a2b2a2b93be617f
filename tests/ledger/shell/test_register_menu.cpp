// The main window's items of the registers on the demo database: "Účetní jednotky" switches the
// current unit (caption, month tab, document list), "Partneři" and "Převod DIČ na EuroDIČ" open
// their windows; the register windows are placed against the main window's right edge.
#include "ledger/widgets/frmNoWaitMsg.h"
#include "ledger/registers/frmPartneri.h"
#include "ledger/registers/frmTransDIC.h"
#include "ledger/registers/frmUJ.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TabStrip.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/DialogScript.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Drives the register items of the main window's menu on the demo database, and answers each modal
// window through a DialogScript that is queued before the item fires. SetUp picks the demo
// database before the base fixture is set up. trigger looks an item up by name and fires it only
// if it exists and is enabled. saved queues the T_frmNoWaitMsg that follows a register window and
// closes it by calling Timer1Timer directly. The tests then check the unit, caption, tabs and list
// that the main window shows afterwards.
class RegisterMenuTest : public kvtest::LedgerWindowTest {
protected:
    void SetUp() override
    {
        // Chosen before LedgerWindowTest::SetUp runs, so the fixture is set up on the demo folder.
        folder.useDemoDatabase();
        LedgerWindowTest::SetUp();
    }

    void trigger(const char *item)
    {
        QAction *a = main->MenuItem(QString::fromLatin1(item));
        // An ASSERT in a void helper returns only from trigger: a missing or disabled item fails
        // the test and fires nothing, but the test body keeps running.
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
    }

    static void saved(kvtest::DialogScript &dialogs)
    {
        dialogs.modal<T_frmNoWaitMsg>([](T_frmNoWaitMsg &w) { w.Timer1Timer(); });
    }
};

TEST_F(RegisterMenuTest, UnitSwitchSetsTheCaptionMonthAndDocumentList)
{
    exec(QStringLiteral("insert into t_unity (uni_gid, uni_jme, uni_pri, uni_ic, uni_dph, uni_sta) "
                        "values (50, 'Jana', 'Adamová', '12345678', '0', '1')"));
    main->setGeometry(40, 30, 1100, 700);
    main->SelectModuleTab(2);
    CurrentMonth = 3;
    kvtest::DialogScript dialogs;
    dialogs.modal<TfrmUJ>([&](TfrmUJ &w) {
        // Right-edge placement: with the main window at x 40 and 1100 wide, a register window 400
        // wide lands at x 740.
        EXPECT_EQ(w.x(), main->x() + main->width() - w.width());
        EXPECT_EQ(w.y(), main->y());
        // Row 0 must hold the inserted unit. The window is then rejected, yet CurrentUnitId
        // becomes 50, so selecting the row is what switches the unit.
        kvtest::child<kv::StringGrid>(&w, "stgData")->SetRow(0);
        ASSERT_EQ(kvtest::child<QLineEdit>(&w, "edtPrijmeni")->text(), QStringLiteral("Adamová"));
        w.reject();
    });
    saved(dialogs);
    trigger("mnuUnity");

    EXPECT_EQ(CurrentUnitId, 50);
    EXPECT_EQ(main->windowTitle(), QStringLiteral(".: Kvora: Jana Adamová/12345678 za rok: ") + CurrentYear + QStringLiteral(" :."));
    EXPECT_EQ(mainwin::tbcMain(main)->currentIndex(), 3);
    EXPECT_EQ(mainwin::tbcDoklady(main)->currentIndex(), 0);
    EXPECT_EQ(mainwin::stgData(main)->Header(0), QStringLiteral("Datum:"));
    EXPECT_EQ(ListRecordCount, 0) << "the new unit has no documents";
}

TEST_F(RegisterMenuTest, PartnersAndConversionItemsOpenTheirWindows)
{
    main->setGeometry(40, 30, 1100, 700);
    main->SelectModuleTab(1);
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmPartneri>([&](T_frmPartneri &w) {
        EXPECT_EQ(w.x(), main->x() + main->width() - w.width());
        EXPECT_EQ(w.y(), main->y());
        w.reject();
    });
    saved(dialogs);
    trigger("mnuPartneri");
    EXPECT_EQ(mainwin::tbcDoklady(main)->currentIndex(), 0);
    EXPECT_EQ(mainwin::stgData(main)->Header(0), QStringLiteral("Datum:"));

    dialogs.modal<T_frmTransDIC>([](T_frmTransDIC &w) { kvtest::child<QPushButton>(&w, "btnZpet")->click(); });
    trigger("mnuDIC");
    // The no-wait message comes after the partners window has closed, and closing the conversion
    // window shows none.
    EXPECT_EQ(dialogs.texts(), (QStringList{"_frmPartneri", "_frmNoWaitMsg", "_frmTransDIC"}));
}
