// The view window on the demo database: the demo application's starts and views over the demo
// ledger, as a user of the demo unit (role E) opens them.
#include "frontend/lists/uListModel.h"
#include "ViewWindowFixture.h"
#include "platform/os/ProgramPaths.h"
#include "platform/ui/TabStrip.h"
#include "tests/support/DialogScript.h"
#include "platform/ui/ListGrid.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class VLChildDemoTest : public dntest::ViewWindowTest {
protected:
    void SetUp() override { startOn(kvtest::demoTemplateDatabase()); }
};

TEST_F(VLChildDemoTest, IssuedInvoicesWithTheirLinesAndPayments)
{
    T_frmVLChild *w = open(1);
    EXPECT_EQ(w->windowTitle(), "Faktury vydané");
    ASSERT_EQ(w->tbcChild->count(), 3);
    EXPECT_EQ(w->tbcChild->tabText(0), "1. Faktury vydané");
    EXPECT_EQ(w->tbcChild->tabText(1), "2. => Řádky faktury");
    EXPECT_EQ(w->tbcChild->tabText(2), "3. => Úhrady");
    EXPECT_EQ(w->MasterColumn, "fak_gid");
    EXPECT_EQ(column(w, "Číslo"), (QStringList{"FV0008", "FV0007", "FV0006", "FV0005", "FV0004", "FV0003", "FV0002", "FV0001"}));
    EXPECT_EQ(w->ListFieldValue("fak_gid"), "8");
    EXPECT_TRUE(w->dbgChild->isColumnHidden(0));
    EXPECT_EQ(w->dbgChild->columnWidth(4), 220);
    EXPECT_TRUE(w->SidePanelShown());
    // vie_wdt 760, at least 842 with the side panel, and wide enough for the columns.
    EXPECT_EQ(w->height(), 560);
    EXPECT_GE(w->width(), 842);
    int columns = 0;
    for (int i = 0; i < w->dbgChild->model()->columnCount(); ++i)
        if (!w->dbgChild->isColumnHidden(i))
            columns += w->dbgChild->columnWidth(i);
    EXPECT_LE(columns, w->dbgChild->viewport()->width());

    // The dependent tab of the second invoice: its two lines.
    T_frmVLChild *lines = open(1, false, "fak_gid=3;", 1);
    EXPECT_EQ(lines->KeyColumn, "rad_fak_gid");
    EXPECT_EQ(lines->KeyValue, "3");
    EXPECT_EQ(column(lines, "rad_fak_gid"), (QStringList{"3", "3"}));
    EXPECT_EQ(lines->height(), 540) << "a view of 0 x 0 without actions";
    EXPECT_GE(lines->width(), 760);
}

TEST_F(VLChildDemoTest, SingleViewOfACodeList)
{
    T_frmVLChild *w = open(109, true);
    EXPECT_EQ(w->tbcChild->tabText(0), "Číselník: Banky");
    EXPECT_EQ(QString::number(w->Q_Data->RecordCount()), scalar("select count(*) from t_banky"));
    EXPECT_FALSE(w->pnlLimit->isVisible());
    EXPECT_TRUE(w->actNew->isEnabled());
}

TEST_F(VLChildDemoTest, TheApplicationStartIsTheDevelopersOnly)
{
    T_frmVLChild *w = open(8);
    EXPECT_EQ(w->tbcChild->count(), 0);
    EXPECT_FALSE(w->ViewLoaded());
    EXPECT_FALSE(w->Q_Data->Active());

    UserRoles = "Z";
    kvtest::DialogScript dialogs; // whatever the columns of the developer's views offer him
    T_frmVLChild *developer = open(8);
    EXPECT_EQ(developer->tbcChild->count(), 2);
    EXPECT_TRUE(developer->ViewLoaded());
    EXPECT_TRUE(developer->Q_Data->Active());
    UserRoles = "E";
}

TEST_F(VLChildDemoTest, ListOfTheLoggedInUnitAndOfNone)
{
    execElsewhere("update t_faktury set fak_uni_gid = 2 where fak_gid = 7");
    execElsewhere("update t_faktury set fak_uni_gid = null where fak_gid = 6");
    T_frmVLChild *w = open(1);
    EXPECT_EQ(column(w, "Číslo"), (QStringList{"FV0008", "FV0006", "FV0005", "FV0004", "FV0003", "FV0002", "FV0001"}));

    // A quick filter with OR cannot reach the other unit's invoice.
    w->AddWhere("fak_cis = 'FV0007' or fak_cis = 'FV0006'");
    w->OpenList();
    EXPECT_EQ(column(w, "Číslo"), QStringList{"FV0006"});
}

TEST_F(VLChildDemoTest, UnitsOwnRowsAloneWhileNoRowLacksAUnit)
{
    // Unit 2 owns one invoice; every invoice has its unit: each unit's list reads its own alone.
    execElsewhere("update t_faktury set fak_uni_gid = 2 where fak_gid = 7");
    T_frmVLChild *w = open(1);
    EXPECT_TRUE(w->Q_Data->SQL().contains("AND (fak_uni_gid=1) order by")) << w->Q_Data->SQL().toStdString();
    EXPECT_EQ(column(w, "Číslo"), (QStringList{"FV0008", "FV0006", "FV0005", "FV0004", "FV0003", "FV0002", "FV0001"}));
    UserGid = LoginGid = "2";
    T_frmVLChild *small = open(1);
    EXPECT_EQ(column(small, "Číslo"), QStringList{"FV0007"});

    // Another user takes unit 2's invoice out of every unit: the refresh of either unit shows it.
    execElsewhere("update t_faktury set fak_uni_gid = null where fak_gid = 7");
    small->actRefresh->trigger();
    EXPECT_EQ(column(small, "Číslo"), QStringList{"FV0007"});
    EXPECT_TRUE(small->Q_Data->SQL().contains("(fak_uni_gid+0=2 or (fak_uni_gid+0 is null))")) << small->Q_Data->SQL().toStdString();
    UserGid = LoginGid = "1";
    w->actRefresh->trigger();
    EXPECT_EQ(column(w, "Číslo"), (QStringList{"FV0008", "FV0007", "FV0006", "FV0005", "FV0004", "FV0003", "FV0002", "FV0001"}));
    // It gets its unit again: the next opening reads the unit's own alone once more.
    execElsewhere("update t_faktury set fak_uni_gid = 1 where fak_gid = 7");
    w->OpenList();
    EXPECT_TRUE(w->Q_Data->SQL().contains("AND (fak_uni_gid=1) order by")) << w->Q_Data->SQL().toStdString();
    EXPECT_EQ(w->Q_Data->RecordCount(), 8);
}

TEST_F(VLChildDemoTest, RowLimitAndRightsOfThePostCodes)
{
    T_frmVLChild *w = open(6, false, {}, 3);
    EXPECT_EQ(w->CurrentTab, 3);
    EXPECT_TRUE(w->pnlLimit->isVisible());
    EXPECT_TRUE(w->Q_Data->SQL().startsWith("select first 50  psc_gid")) << w->Q_Data->SQL().toStdString();
    EXPECT_EQ(w->Q_Data->RecordCount(), 50);
    // vie_upd holds only "e": the list is shown, the record cannot be edited.
    EXPECT_FALSE(w->actDetail->isEnabled());
    EXPECT_FALSE(w->actNew->isEnabled());
    EXPECT_FALSE(w->actDelete->isEnabled());
}

TEST_F(VLChildDemoTest, SumAndAverageOfTheInvoiceTotals)
{
    T_frmVLChild *w = open(1);
    kvtest::DialogScript dialogs;
    w->findChild<QAction *>("GenPopUp5")->trigger();
    w->findChild<QAction *>("GenPopUp106")->trigger();
    EXPECT_EQ(dialogs.texts(), (QStringList{"Součet ve sloupci Bez daně: 73 518,00", "Průměr ve sloupci Celkem: 10 985,41"}));
    EXPECT_EQ(w->findChild<QAction *>("GenPopUp1"), nullptr) << "a text column offers none";
}

TEST_F(VLChildDemoTest, AmountsAsTheLedgerShowsThemAndNoDateOrTitleCut)
{
    T_frmVLChild *w = open(1);
    const auto at = [w](const QString &title) {
        for (int c = 0; c < w->DSChild->columnCount(); ++c)
            if (w->DSChild->headerData(c, Qt::Horizontal).toString() == title)
                return c;
        return -1;
    };
    QStringList totals;
    for (int r = 0; r < w->DSChild->rowCount(); ++r)
        totals << w->DSChild->index(r, at("Celkem")).data().toString();
    EXPECT_TRUE(totals.contains("16 032,50")) << totals.join(" | ").toStdString();
    EXPECT_TRUE(totals.contains("6 413,80")) << totals.join(" | ").toStdString();
    for (const QString title : {"Vystaveno", "Splatnost", "Celkem"}) {
        const int c = at(title);
        ASSERT_GE(c, 0) << title.toStdString();
        EXPECT_GE(w->dbgChild->columnWidth(c), static_cast<QAbstractItemView *>(w->dbgChild)->sizeHintForColumn(c)) << title.toStdString();
        EXPECT_GE(w->dbgChild->columnWidth(c), w->dbgChild->horizontalHeader()->sectionSizeHint(c)) << title.toStdString();
    }
}

TEST_F(VLChildDemoTest, RefreshKeepsTheInvoice)
{
    T_frmVLChild *w = open(1);
    w->GoToRecord(3);
    ASSERT_EQ(w->ListFieldValue("Číslo"), "FV0006");
    ASSERT_TRUE(w->dbgChild->isColumnHidden(0));
    w->dbgChild->setColumnWidth(1, 133);

    // Another user moves an older invoice to the top: the same invoice stays current.
    execElsewhere("update t_faktury set fak_dvy = '2027-01-15' where fak_gid = 2");
    w->actRefresh->trigger();
    EXPECT_EQ(w->ListFieldValue("Číslo"), "FV0006");
    EXPECT_EQ(w->CurrentRecNo(), 4);
    EXPECT_TRUE(w->dbgChild->isColumnHidden(0)) << "the key the role may not see stays hidden";
    EXPECT_EQ(w->dbgChild->columnWidth(1), 133) << "the width the user set stays";

    // The invoice leaves the unit: the row of the same number.
    execElsewhere("update t_faktury set fak_uni_gid = 2 where fak_gid = 6");
    w->actRefresh->trigger();
    EXPECT_EQ(w->CurrentRecNo(), 4);
    EXPECT_EQ(w->ListFieldValue("Číslo"), "FV0005");
}

} // namespace

namespace {

// A start whose designs carry tab icons: a bitmap on the lines' tab, bytes that are no picture on
// the payments' tab, none on the master tab.
class VLChildTabIconTest : public dntest::ViewWindowTest {
protected:
    void SetUp() override
    {
        QImage bitmap(16, 16, QImage::Format_RGB32);
        bitmap.fill(QColor(0, 128, 255));
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(bitmap.save(&buffer, "BMP"));
        startOn(kvtest::demoTemplateDatabase(),
                {"update dn_design set des_ico = x'" + QString::fromLatin1(bmp.toHex()) + "' where des_gid = 12",
                 "update dn_design set des_ico = x'00010203' where des_gid = 13",
                 "update dn_design set des_ico = null where des_gid = 11"});
    }
};

TEST_F(VLChildTabIconTest, TabsShowTheIconsOfTheirDesigns)
{
    T_frmVLChild *w = open(1);
    ASSERT_EQ(w->tbcChild->count(), 3);
    EXPECT_TRUE(w->tbcChild->tabIcon(0).isNull());
    const QIcon lines = w->tbcChild->tabIcon(1);
    ASSERT_FALSE(lines.isNull());
    EXPECT_EQ(lines.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(0, 128, 255));
    EXPECT_TRUE(w->tbcChild->tabIcon(2).isNull()) << "bytes that are no picture: a tab without an icon";
    EXPECT_EQ(w->tbcChild->tabText(1), "2. => Řádky faktury");

    // The icons stay with their tabs when the tabs are chosen.
    w->tbcChild->setCurrentIndex(1);
    EXPECT_EQ(w->CurrentTab, 1);
    EXPECT_FALSE(w->tbcChild->tabIcon(1).isNull());
    EXPECT_TRUE(w->tbcChild->tabIcon(0).isNull());
}

} // namespace
