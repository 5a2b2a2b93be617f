// The field behaviour inside the view window on the demo database: the window's detail page
// reports to it, its change rules run with the window's formula evaluator, and its look-ups go
// through the program's look-up window.
#include "frontend/lists/frmLookUp.h"
#include "ViewWindowFixture.h"
#include "frontend/detail/frmVLChildDetailPage.h"
#include "frontend/detail/frmVLChildFields.h"
#include "platform/ui/ComboEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MaskedEdit.h"
#include "tests/support/DialogScript.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

class VLChildFieldsTest : public dntest::ViewWindowTest {
protected:
    void SetUp() override { startOn(kvtest::demoTemplateDatabase()); }
};

TEST_F(VLChildFieldsTest, NewInvoiceRunsItsRulesAndLookups)
{
    T_frmLookUp lookUp; // the program's look-up window
    T_frmVLChild *w = open(1);
    w->actNew->trigger();
    TDetailPage *page = w->DetailPage();
    TDetailFields *fields = w->DetailFields();
    ASSERT_TRUE(fields);
    EXPECT_EQ(page->Events, fields);

    // "Splatnost = DATE(Vystaveno)+14;DUZP = Vystaveno", run when the date is set from code.
    page->findChild<kv::DateEdit *>("GenDetailCompDATEX10118")->SetDate(QDate(2024, 3, 1));
    EXPECT_EQ(page->findChild<kv::DateEdit *>("GenDetailCompDATEX10119")->DateText(), "15.03.2024");
    EXPECT_EQ(page->findChild<kv::DateEdit *>("GenDetailCompDATEX10120")->DateText(), "01.03.2024");
    EXPECT_EQ(fields->EvalFieldExpr("DATE(Splatnost)+1", true), "16.03.2024");

    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmLookUp>([](T_frmLookUp &l) {
        ASSERT_GT(l.RowCount(), 0);
        l.dbgChildEnter();
    });
    auto *series = page->findChild<kv::ComboEdit *>("GenDetailCompNECMB10116");
    series->ClickButton();
    EXPECT_FALSE(series->text().isEmpty());
    EXPECT_EQ(page->findChild<kv::MaskedEdit *>("GenDetailCompEDITX10113")->Value(),
              scalar("select def_gid from t_def where def_uni_gid = 1 and def_pfx = '" + series->text() + "'"));
    EXPECT_TRUE(page->DetailModified);
}

// The invoice's date rules written with a blank after ";", as users write them.
class VLChildRulesWithBlanksTest : public dntest::ViewWindowTest {
protected:
    void SetUp() override
    {
        startOn(kvtest::demoTemplateDatabase(),
                {"update dn_columns set col_chg = 'Splatnost = DATE(Vystaveno)+14; DUZP = Vystaveno' where col_gid = 10118"});
    }
};

TEST_F(VLChildRulesWithBlanksTest, EveryRuleAfterABlankRunsToo)
{
    T_frmVLChild *w = open(1);
    w->actNew->trigger();
    TDetailPage *page = w->DetailPage();
    page->findChild<kv::DateEdit *>("GenDetailCompDATEX10118")->SetDate(QDate(2024, 3, 1));
    EXPECT_EQ(page->findChild<kv::DateEdit *>("GenDetailCompDATEX10119")->DateText(), "15.03.2024");
    EXPECT_EQ(page->findChild<kv::DateEdit *>("GenDetailCompDATEX10120")->DateText(), "01.03.2024");
}

} // namespace
