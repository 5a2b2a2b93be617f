// The main window's items of the fuel import, the balances, the renumbering, the tax calendar
// and the cash count: each opens its window (created at start with the others), the import and
// the renumbering show the document list afterwards, and the tax calendar sits beside the
// calendar on the web.
#include "ledger/tools/F_DanKal.h"
#include "ledger/tools/frmPrecislovat.h"
#include "ledger/tools/frmQForm.h"
#include "ledger/tools/frmVycetka.h"
#include "ledger/transfers/frmTransfer.h"
#include "platform/ui/DateEdit.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/DialogScript.h"

#include <QAction>
#include <QMenu>

class ToolsMenuTest : public kvtest::LedgerWindowTest {
protected:
    void SetUp() override
    {
        folder.useDemoDatabase();
        LedgerWindowTest::SetUp();
    }

    // Triggers the item; the window it opens must be a Window, and is closed at once.
    template <class Window>
    void opens(const char *item, const char *shortcut = "")
    {
        SCOPED_TRACE(item);
        QAction *a = main->MenuItem(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(shortcut)));
        kvtest::DialogScript dialogs;
        dialogs.modal<Window>([](Window &w) { w.reject(); });
        a->trigger();
    }
};

TEST_F(ToolsMenuTest, EachItemOpensItsWindow)
{
    ASSERT_NE(_frmTransfer, nullptr);
    ASSERT_NE(_frmQForm, nullptr);
    ASSERT_NE(_frmPrecislovat, nullptr);
    ASSERT_NE(frmDanKal, nullptr);
    ASSERT_NE(_frmVycetka, nullptr);
    opens<T_frmQForm>("mnuStatus", "Ctrl+Q");
    opens<TfrmDanKal>("mnuDanPovinnosti");
    opens<T_frmVycetka>("mnuVycetka");
}

TEST_F(ToolsMenuTest, ImportAndRenumberingShowTheDocumentListAfterwards)
{
    CurrentMonth = 2;
    CurrentYear = QStringLiteral("2026");
    for (const char *item : {"mnuSend", "Peslovndoklad1"}) {
        main->SelectModuleTab(2);
        if (QLatin1String(item) == QLatin1String("mnuSend")) {
            kvtest::DialogScript dialogs;
            dialogs.modal<T_frmTransfer>([](T_frmTransfer &w) {
                // The period is the current month.
                EXPECT_EQ(kvtest::child<kv::DateEdit>(&w, "dteOd")->text(), QStringLiteral("01.02.2026"));
                EXPECT_EQ(kvtest::child<kv::DateEdit>(&w, "dteDo")->text(), QStringLiteral("28.02.2026"));
                w.reject();
            });
            EXPECT_EQ(main->MenuItem(QStringLiteral("mnuSend"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
            main->MenuItem(QStringLiteral("mnuSend"))->trigger();
        } else {
            opens<T_frmPrecislovat>(item);
        }
        EXPECT_EQ(mainwin::tbcDoklady(main)->currentIndex(), 0) << item;
        EXPECT_EQ(mainwin::stgData(main)->Header(0), QStringLiteral("Datum:")) << item;
    }
}

TEST_F(ToolsMenuTest, TaxCalendarSitsBesideTheWebCalendar)
{
    QAction *web = main->MenuItem(QStringLiteral("mnuDanKalendar"));
    QAction *list = main->MenuItem(QStringLiteral("mnuDanPovinnosti"));
    ASSERT_NE(web, nullptr);
    ASSERT_NE(list, nullptr);
    auto *menu = qobject_cast<QMenu *>(main->MenuItem(QStringLiteral("mnuSpec"))->menu());
    ASSERT_NE(menu, nullptr);
    const QList<QAction *> items = menu->actions();
    EXPECT_EQ(items.indexOf(list), items.indexOf(web) + 1);
    EXPECT_EQ(list->text(), QStringLiteral("Přehled daňových povinností ..."));
}
