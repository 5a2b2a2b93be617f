// The view window's detail page on the demo database: a record of the list opened for editing,
// a new record on the master tab and on a dependent tab, and a dependent tab whose master list
// is empty.
#include "frontend/detail/frmVLChildDetailPage.h"
#include "ViewWindowFixture.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TabStrip.h"
#include "tests/support/DialogScript.h"
#include "platform/ui/ListGrid.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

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

    // Esc in a field closes the page, not the window: one action holds the key at a time.
    QWidget *field = QApplication::focusWidget();
    ASSERT_TRUE(field && page->isAncestorOf(field));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(w->DetailShown());
    EXPECT_EQ(w->pgcVL->currentWidget(), w->tbsList);
    EXPECT_TRUE(w->actClose->isEnabled());
    w->actDetail->trigger();
    ASSERT_TRUE(w->DetailShown());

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
    // Building, rebuilding and taking the page down leave fields (an empty required one among
    // them) without the user leaving them: no field check may speak.
    kvtest::DialogScript dialogs;
    T_frmVLChild *lines = open(1, false, "fak_gid=3;", 1);
    ASSERT_EQ(lines->KeyValue, "3");
    lines->actNew->trigger();
    TDetailPage *page = lines->DetailPage();
    EXPECT_EQ(page->DetailViewGid, "102");
    EXPECT_EQ(page->findChild<kv::MaskedEdit *>("GenDetailCompEDITX10211")->Value(), "3");
    EXPECT_EQ(page->findChild<kv::MaskedEdit *>("GenDetailCompEDITX10212")->Value(), "1"); // rad_sta default
    QWidget *focused = QApplication::focusWidget();
    ASSERT_TRUE(focused && page->isAncestorOf(focused)) << "a field of the new line holds the focus";

    page->OpenDetail(page->Source());
    ASSERT_TRUE(QApplication::focusWidget() && page->isAncestorOf(QApplication::focusWidget()));
    area.reset(); // the program closes with the page open
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(VLChildDetailTest, LeavingAnEmptyRequiredFieldIsStillRefused)
{
    T_frmVLChild *lines = open(1, false, "fak_gid=3;", 1);
    lines->actNew->trigger();
    TDetailPage *page = lines->DetailPage();
    QWidget *focused = QApplication::focusWidget();
    ASSERT_TRUE(focused && page->isAncestorOf(focused));
    ASSERT_TRUE(page->EntryOf(focused));
    static_cast<kv::MaskedEdit *>(focused)->SetValue("");
    QWidget *other = nullptr;
    for (const DetailControl &e : page->Entries())
        if (e.control && e.control != focused && e.control->isVisible() && e.control->isEnabled()
            && e.control->focusPolicy() != Qt::NoFocus && e.control->parentWidget() == focused->parentWidget())
            other = e.control;
    ASSERT_TRUE(other);
    kvtest::DialogScript dialogs;
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dialogs.texts(), QStringList{"Tato položka je povinná."});
    EXPECT_EQ(QApplication::focusWidget(), focused) << "the focus goes back to the field";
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

// A click on a field's label marks the field as carried into the next new record for every user
// of the view: stored at once, whatever becomes of the record and the window, and a mark another
// user is changing meanwhile is refused in Czech.
TEST_F(VLChildDetailTest, CarriedMarkOfALabelIsStoredAtOnce)
{
    kvtest::DialogScript dialogs;
    T_frmVLChild *w = open(1);
    w->actDetail->trigger();
    ASSERT_TRUE(w->DetailShown());
    auto *payment = w->DetailPage()->findChild<QLabel *>("GenDetailLabel10127");
    ASSERT_TRUE(payment);
    ASSERT_TRUE(payment->font().italic());
    QTest::mouseClick(payment, Qt::LeftButton);
    EXPECT_FALSE(payment->font().italic());
    EXPECT_EQ(scalar("select col_cop from dn_columns where col_gid = 10127"), "0") << "committed, seen elsewhere";

    // Another user holds the mark uncommitted: the click changes nothing and says why.
    auto other = kvtest::connect(folder.databasePath());
    auto pending = std::make_unique<db::Transaction>(other.get());
    db::Query held(other.get(), pending.get());
    held.SetSQL("update dn_columns set col_lab = col_lab where col_gid = 10127");
    held.ExecSQL();
    QTest::mouseClick(payment, Qt::LeftButton);
    EXPECT_TRUE(dialogs.wasShown(QString::fromUtf8("Přenášení pole do nového záznamu právě mění jiný uživatel; zkuste to prosím znovu.")))
        << qPrintable(dialogs.texts().join("\n"));
    EXPECT_FALSE(payment->font().italic());
    pending->Rollback();
    QTest::mouseClick(payment, Qt::LeftButton);
    EXPECT_TRUE(payment->font().italic());

    // The record closed unchanged and the window closed: the mark stays.
    w->DetailPage()->actExit->trigger();
    w->close();
    area.reset();
    EXPECT_EQ(scalar("select col_cop from dn_columns where col_gid = 10127"), "1");
}

} // namespace

// Alt+n on a record of several pages shows page n, as it chooses the tab on the list; a page
// the record does not have changes nothing. The keys go to the field that has the focus.
TEST_F(VLChildDetailTest, AltDigitChoosesThePageOfTheRecord)
{
    T_frmVLChild *users = open(7);
    users->activateWindow();
    users->actDetail->trigger();
    ASSERT_TRUE(users->DetailShown());
    TDetailPage *page = users->DetailPage();
    ASSERT_EQ(page->pgcDetail->count(), 2);
    auto keyToFocus = [](int key) {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QTest::keyClick(focused, Qt::Key(key), Qt::AltModifier);
    };
    keyToFocus(Qt::Key_2);
    EXPECT_EQ(page->pgcDetail->currentIndex(), 1);
    keyToFocus(Qt::Key_3);
    EXPECT_EQ(page->pgcDetail->currentIndex(), 1);
    keyToFocus(Qt::Key_1);
    EXPECT_EQ(page->pgcDetail->currentIndex(), 0);
    EXPECT_TRUE(users->DetailShown()) << "the keys stay on the record";
    EXPECT_EQ(users->CurrentTab, 0);

    // On the list the same keys choose the tab.
    T_frmVLChild *invoices = open(1);
    invoices->activateWindow();
    invoices->dbgChild->setFocus();
    keyToFocus(Qt::Key_2);
    EXPECT_EQ(invoices->CurrentTab, 1);
    EXPECT_EQ(invoices->tbcChild->currentIndex(), 1);
}
