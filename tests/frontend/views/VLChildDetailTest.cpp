// The view window's detail page on the demo database: a record of the list opened for editing,
// a new record on the master tab and on a dependent tab, and a dependent tab whose master list
// is empty.
#include "frontend/views/frmVLChildDetailPage.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/DialogScript.h"
#include "ViewWindowFixture.h"

#include <QAction>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

class VLChildDetailTest : public dntest::ViewWindowTest {
protected:
    void SetUp() override { startOn(kvtest::demoTemplateDatabase()); }
};

TEST_F(VLChildDetailTest, RecordOfTheListOpensForEditing)
{
    T_frmVLChild *w = open(1);
    ASSERT_EQ(w->ListFieldValue("fak_gid"), "8");
    const QString caption = w->windowTitle();
    w->actDetail->trigger();
    TDetailPage *page = w->DetailPage();
    EXPECT_TRUE(w->DetailShown());
    EXPECT_EQ(page->DetailMode, "edit");
    EXPECT_EQ(page->DetailKeys, "8;");
    EXPECT_EQ(page->DetailViewGid, "101");
    EXPECT_EQ(w->windowTitle(), "Detail: " + caption);
    auto *number = page->findChild<kv::MaskedEdit *>("GenDetailCompEDITX10117");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->Value(), "FV0008");
    EXPECT_TRUE(page->findChild<kv::StringGrid *>("GenDetailGrid1"));
    EXPECT_EQ(page->findChild<kv::StringGrid *>("GenDetailGrid1")->RowCount(),
              scalar("select count(*) from t_radky where rad_fak_gid = 8").toInt());
    EXPECT_EQ(page->actSaveCopy->isEnabled(), w->actNew->isEnabled());

    // A new invoice on the same window: the page is built again, empty.
    w->pgcVL->setCurrentWidget(w->tbsList);
    w->actNew->trigger();
    EXPECT_EQ(page->DetailMode, "insert");
    EXPECT_EQ(page->findChild<kv::MaskedEdit *>("GenDetailCompEDITX10117")->Value(), "");
    EXPECT_FALSE(page->findChild<kv::StringGrid *>("GenDetailGrid1"));
    EXPECT_EQ(page->findChild<kv::DateEdit *>("GenDetailCompDATEX10118")->Date(), QDate::currentDate());
}

TEST_F(VLChildDetailTest, NewLineOnADependentTabTakesTheMasterKey)
{
    T_frmVLChild *lines = open(1, false, "fak_gid=3;", 1);
    ASSERT_EQ(lines->KeyValue, "3");
    lines->actNew->trigger();
    TDetailPage *page = lines->DetailPage();
    EXPECT_EQ(page->DetailViewGid, "102");
    EXPECT_EQ(page->findChild<kv::MaskedEdit *>("GenDetailCompEDITX10211")->Value(), "3");
    EXPECT_EQ(page->findChild<kv::MaskedEdit *>("GenDetailCompEDITX10212")->Value(), "1"); // rad_sta default
}

TEST_F(VLChildDetailTest, DependentTabOfAnEmptyMasterListRefusesANewRecord)
{
    T_frmVLChild *lines = open(1, false, "fak_gid=3;", 1);
    lines->MasterValue = "-1";
    kvtest::DialogScript dialogs;
    lines->actNew->trigger();
    EXPECT_TRUE(dialogs.wasShown(QString::fromUtf8("Nelze založit závislou položku, hlavní seznam je prázdný.")));
    EXPECT_FALSE(lines->DetailShown());
}

} // namespace
