// The view window on a real database: a start with master and dependent tabs, a single view,
// views refused by the roles, the unit restriction, the row limit, sums and averages, the
// rights, the refresh that keeps the position, the size and closing.
#include "frontend/lists/uListModel.h"
#include "ViewWindowFixture.h"
#include "platform/db/DbError.h"
#include "platform/os/ProgramPaths.h"
#include "platform/ui/TabStrip.h"
#include "tests/support/DialogScript.h"
#include "platform/ui/ListGrid.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A small application: items of three units (and of none) with their lines, and the views and
// starts over them.
const char *const kFixture[] = {
    "create table t_tst (tst_gid integer not null primary key, tst_nam varchar(40), tst_amt numeric(15,2), tst_uni_gid integer)",
    "create table t_lin (lin_gid integer not null primary key, lin_tst_gid integer, lin_txt varchar(40), lin_qty integer)",
    "insert into t_tst values (1, 'Alfa', 100.50, 1)",
    "insert into t_tst values (2, 'Beta', 20.25, 1)",
    "insert into t_tst values (3, 'Cizí', 999, 2)",
    "insert into t_tst values (4, 'Společná', 5, null)",
    "insert into t_tst values (5, 'Delta', 1, 1)",
    "insert into t_tst values (6, 'Cizí druhá', 7, 2)",
    "insert into t_lin values (11, 1, 'První řádek', 3)",
    "insert into t_lin values (12, 1, 'Druhý řádek', 4)",
    "insert into t_lin values (21, 2, 'Řádek Bety', 1)",
    // Views: items (unit-restricted), lines (with one action), one nobody may see, one whose
    // columns nobody may see.
    "insert into dn_views (vie_gid, vie_tit, vie_sql, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_wdt, vie_hgt, vie_doc) "
    "values (901, 'Položky', 'select tst_gid, tst_nam as \"Název\", tst_amt as \"Částka\", tst_uni_gid from t_tst' || ascii_char(13) || ascii_char(10) || "
    "'where tst_gid >= 0 order by 1', 'tst_gid', 'E', 'e', 'E', 'E', 0, 0, 'Poznámky k položkám')",
    "insert into dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_wdt, vie_hgt) "
    "values (902, 'Řádky', 'select lin_gid, lin_txt as \"Text\", lin_qty as \"Množství\", lin_tst_gid from t_lin order by 1', "
    "'select lin_gid, lin_txt as \"Text\" from t_lin where lin_gid = :lin_gid', "
    "'lin_gid', 'E', 'E', 'E', 'E', 700, 560)",
    "insert into dn_views (vie_gid, vie_tit, vie_sql, vie_sel, vie_wdt, vie_hgt) "
    "values (903, 'Skrytý', 'select tst_gid from t_tst', 'X', 0, 0)",
    "insert into dn_views (vie_gid, vie_tit, vie_sql, vie_sel, vie_wdt, vie_hgt) "
    "values (904, 'Bez sloupců', 'select tst_gid, tst_nam from t_tst', 'E', 0, 0)",
    // Hostile or broken list SQL: an UPDATE (never to run), a SELECT the server refuses.
    "insert into dn_views (vie_gid, vie_tit, vie_sql, vie_sel, vie_wdt, vie_hgt) "
    "values (905, 'Přepis', 'update t_tst set tst_nam = ''přepsáno''', 'E', 0, 0)",
    "insert into dn_views (vie_gid, vie_tit, vie_sql, vie_sel, vie_wdt, vie_hgt) "
    "values (906, 'Chybný', 'select tst_gid, no_such_column from t_tst', 'E', 0, 0)",
    "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_wdt, col_mnu) "
    "values (90101, 901, 0, 0, 'tst_gid', 't_tst', 'tst_gid', '', 0, 0)",
    "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_wdt, col_mnu) "
    "values (90102, 901, 0, 1, 'Název', 't_tst', 'tst_nam', 'E', 150, 0)",
    "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_wdt, col_mnu) "
    "values (90103, 901, 0, 2, 'Částka', 't_tst', 'tst_amt', 'e', 90, 1)",
    "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_wdt, col_mnu) "
    "values (90104, 901, 0, 3, 'tst_uni_gid', 't_tst', 'tst_uni_gid', '', 0, 0)",
    "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_wdt) "
    "values (90201, 902, 0, 0, 'lin_gid', 't_lin', 'lin_gid', '', 0)",
    "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_wdt) "
    "values (90202, 902, 0, 1, 'Text', 't_lin', 'lin_txt', 'E', 200)",
    "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_wdt) "
    "values (90203, 902, 0, 2, 'Množství', 't_lin', 'lin_qty', 'E', 80)",
    "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_sel) values (90401, 904, 0, 0, 'tst_gid', 'X')",
    "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_sel) values (90402, 904, 0, 1, 'tst_nam', '')",
    "insert into dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, exe_par) "
    "values (9201, 902, 0, 0, 2, 'Položky', 'E', 'Položky')",
    // Starts: items with lines (a refused design between them), items limited to two rows, a
    // start whose only design is refused.
    "insert into dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni) values (90, 'Zkouška', 10, 'E', 1)",
    "insert into dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni) values (91, 'Omezená', 20, 'E', 0)",
    "insert into dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni) values (92, 'Zakázaná', 30, 'E', 0)",
    "insert into dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) values (9001, 90, 901, 0, 'Položky', 'tst_gid', 0)",
    "insert into dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) values (9002, 90, 903, 1, 'Skryté', 'tst_gid', 0)",
    "insert into dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) values (9003, 90, 902, 2, 'Řádky', 'lin_tst_gid', 0)",
    "insert into dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) values (9101, 91, 901, 0, 'Položky', null, 2)",
    "insert into dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) values (9201, 92, 903, 0, 'Skryté', null, 0)",
    // A master with a further key column and two dependent tabs that take it into different columns.
    "insert into dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni) values (93, 'Dva klíče', 40, 'E', 0)",
    "insert into dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) values (9301, 93, 901, 0, 'Položky', 'tst_gid;tst_nam', 0)",
    "insert into dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) values (9302, 93, 902, 1, 'Texty', 'lin_tst_gid;lin_txt=tst_nam', 0)",
    "insert into dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) values (9303, 93, 902, 2, 'Množství', 'lin_tst_gid;lin_qty=tst_nam', 0)",
};

// Joins the fixture into the list that startOn runs, in array order, so each table is created
// before the rows inserted into it; fromUtf8 keeps the Czech names and titles intact.
QStringList fixtureStatements()
{
    QStringList setup;
    for (const char *sql : kFixture)
        setup << QString::fromUtf8(sql);
    return setup;
}

// Every test opens windows on the same fixture. open() gives a window on a start, or on a single
// view when passed true, and the checks read the window's own fields and widgets.
class VLChildTest : public dntest::ViewWindowTest {
protected:
    // Each test begins on a database that holds the fixture's tables, rows and metadata.
    void SetUp() override { startOn({}, fixtureStatements()); }

    // The texts of one grid column, every row of the list.
    static QStringList column(T_frmVLChild *w, int c)
    {
        // The model fetches rows in batches, so rowCount alone may count only the first batch;
        // fetching until canFetchMore is false makes the texts cover the whole list, e.g. four
        // names for start 90.
        QStringList texts;
        while (w->DSChild->canFetchMore({}))
            w->DSChild->fetchMore({});
        for (int r = 0; r < w->DSChild->rowCount(); ++r)
            texts << w->DSChild->index(r, c).data().toString();
        return texts;
    }
};

TEST_F(VLChildTest, StartShowsItsTabsAndTheMasterListOfTheUnit)
{
    // Start 90 has three designs. Design 9002 points at view 903, whose vie_sel X is not granted
    // to role E, so only 9001 and 9003 become tabs, numbered by their place among the shown tabs.
    T_frmVLChild *w = open(90);
    EXPECT_EQ(w->windowTitle(), "Zkouška");
    EXPECT_EQ(w->Tag, 90) << "a single-instance start marks its window";
    ASSERT_EQ(w->tbcChild->count(), 2) << "the refused design is no tab";
    EXPECT_EQ(w->tbcChild->tabText(0), "1. Položky");
    EXPECT_EQ(w->tbcChild->tabText(1), "2. => Řádky");
    // MasterColumn is design 9001's key tst_gid, and ListCaption follows the start's title.
    EXPECT_EQ(w->MasterColumn, "tst_gid");
    EXPECT_EQ(w->CurrentTab, 0);
    EXPECT_EQ(w->ListCaption, "Zkouška");

    // The rows of the logged-in unit and of none, never another unit's.
    EXPECT_EQ(column(w, 1), (QStringList{"Alfa", "Beta", "Společná", "Delta"}));
    EXPECT_TRUE(w->dbgChild->isVisible());
    EXPECT_TRUE(w->dbgChild->isColumnHidden(0)) << "col_sel empty hides the key";
    EXPECT_FALSE(w->dbgChild->isColumnHidden(2)) << "a lower-case letter shows the column";
    // Název's col_wdt of 150 sets the grid width of column 1, and the search column and chooser
    // start on it.
    EXPECT_EQ(w->dbgChild->columnWidth(1), 150);
    EXPECT_EQ(w->DSChild->headerData(1, Qt::Horizontal).toString(), "Název");
    EXPECT_EQ(w->SearchColumn, "Název");
    EXPECT_EQ(w->cbxColumns->text(), "Název");
    // ListFieldValue reads the current row, which is the first after opening; an unknown column
    // name gives the string -1 rather than an empty value.
    EXPECT_EQ(w->ListFieldValue("Název"), "Alfa");
    EXPECT_EQ(w->ListFieldValue("nothing"), "-1");
    // The unit in the restriction is the logged-in one, here 1.
    EXPECT_TRUE(w->ListSql.contains("(tst_uni_gid+0=1 or (tst_uni_gid+0 is null))"));
    EXPECT_FALSE(w->ListSql.contains('\n')) << "line breaks of the stored SQL are blanks";
    // OrderPart holds the text after "order by" in the view's SQL, here 1.
    EXPECT_EQ(w->OrderPart, "1");

    // Logged in as unit 2: its own rows and the common one.
    UserGid = LoginGid = "2";
    // Both globals are changed before the second open, and the new window builds its restriction
    // with unit 2, leaving gids 3, 4 and 6.
    T_frmVLChild *other = open(90);
    EXPECT_EQ(column(other, 1), (QStringList{"Cizí", "Společná", "Cizí druhá"}));
}

TEST_F(VLChildTest, OpenedFromTheMainWindow)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(15);
    // The start button's tab argument 2 lands on tab index 1, and PresetTab is back to 0 once the
    // load has used it.
    T_frmVLChild *w = T_frmVLChild::OpenStart(area.get(), area.get(), 90, 2, QPoint(4, 4), 822, font);
    EXPECT_EQ(w->CurrentTab, 1) << "the quick-create tab of the start button";
    EXPECT_EQ(w->tbcChild->currentIndex(), 1);
    EXPECT_EQ(w->PresetTab, 0) << "it serves one loading";
    EXPECT_EQ(w->property("Tag").toInt(), 90) << "a single-instance start is found by its tag";
    EXPECT_EQ(w->font().pixelSize(), 15);
    EXPECT_EQ(w->pos(), QPoint(4, 4));
    EXPECT_TRUE(area->subWindowList().contains(w));

    // Unlike start 90, start 91 leaves the Tag property at 0.
    T_frmVLChild *plain = T_frmVLChild::OpenStart(area.get(), area.get(), 91, 0, QPoint(2, 2), 822, font);
    EXPECT_EQ(plain->property("Tag").toInt(), 0);
    EXPECT_EQ(plain->CurrentTab, 0);
}

TEST_F(VLChildTest, DependentTabShowsTheRowsOfTheMasterRecord)
{
    T_frmVLChild *w = open(90, false, "tst_gid=1;lin_txt=Nový", 1);
    EXPECT_EQ(w->CurrentTab, 1);
    EXPECT_EQ(w->KeyColumn, "lin_tst_gid");
    EXPECT_EQ(w->KeyValue, "1");
    EXPECT_EQ(w->ParamPairs, QStringList{"lin_txt=Nový"});
    EXPECT_EQ(column(w, 1), (QStringList{"První řádek", "Druhý řádek"}));

    // An empty master list gives -1: no rows.
    T_frmVLChild *empty = open(90, false, "tst_gid=-1;", 1);
    EXPECT_EQ(empty->DSChild->rowCount(), 0);
    EXPECT_FALSE(empty->actDetail->isEnabled());

    // A value that is no number and no literal is refused and never sent.
    kvtest::DialogScript dialogs;
    // "1 or 1=1" is neither a number nor a literal, so the window shows the refusal, its query
    // stays inactive and the grid and new action stay off.
    T_frmVLChild *refused = open(90, false, "tst_gid=1 or 1=1", 1);
    EXPECT_TRUE(dialogs.wasShown("Neakceptovatelný výběr."));
    EXPECT_FALSE(refused->Q_Data->Active());
    EXPECT_FALSE(refused->dbgChild->isVisible());
    EXPECT_FALSE(refused->actNew->isEnabled());

    // A tab beyond those shown gives the master tab.
    T_frmVLChild *beyond = open(90, false, {}, 5);
    EXPECT_EQ(beyond->CurrentTab, 0);
    EXPECT_EQ(beyond->tbcChild->currentIndex(), 0);
    EXPECT_EQ(beyond->DSChild->rowCount(), 4);

    // A parameter given to the master tab restricts nothing.
    T_frmVLChild *master = open(90, false, "tst_gid=2", 0);
    EXPECT_EQ(master->DSChild->rowCount(), 4);
}

TEST_F(VLChildTest, PresetsOfADependentTabFollowItsOwnKey)
{
    // Each tab rewrites the master's pairs for its own key columns only, whatever tab comes first.
    T_frmVLChild *texts = open(93, false, "tst_gid=1;tst_nam=Alfa;", 1);
    EXPECT_EQ(texts->ExtraKeyColumns, QStringList{"tst_nam"});
    EXPECT_EQ(texts->ParamPairs, QStringList{"lin_txt=Alfa"});
    // Opened straight on tab 2, without tab 1 loading first. The pair narrows nothing, so item 1's
    // two lines remain.
    T_frmVLChild *amounts = open(93, false, "tst_gid=1;tst_nam=Alfa;", 2);
    EXPECT_EQ(amounts->ParamPairs, QStringList{"lin_qty=Alfa"});
    EXPECT_EQ(amounts->DSChild->rowCount(), 2);
}

TEST_F(VLChildTest, SingleViewWithAndWithoutParameter)
{
    // A single view has one tab titled from the view, and view 902 lists all three lines because
    // no master key is given.
    T_frmVLChild *w = open(902, true);
    ASSERT_EQ(w->tbcChild->count(), 1);
    EXPECT_EQ(w->tbcChild->tabText(0), "Číselník: Řádky");
    EXPECT_EQ(w->DSChild->rowCount(), 3);
    EXPECT_FALSE(w->pnlLimit->isVisible()) << "a single view has no row limit";
    // The side panel lists view 902's one dn_extern row: exe_ord 2 gives the F2 label, and
    // ActionKeys holds exe_ord and exe_gid as 2;9201.
    EXPECT_TRUE(w->SidePanelShown());
    EXPECT_EQ(w->lvw[0]->count(), 1);
    EXPECT_EQ(w->lvw[0]->item(0)->text(), "F2 Položky");
    EXPECT_EQ(w->ActionKeys, QStringList{"2;9201"});

    T_frmVLChild *dependent = open(902, true, "lin_tst_gid=2");
    EXPECT_EQ(dependent->tbcChild->tabText(0), "=>Řádky");
    EXPECT_EQ(column(dependent, 1), QStringList{"Řádek Bety"});

    // A single view shows the unit's rows and those of none from its first showing.
    T_frmVLChild *items = open(901, true);
    EXPECT_EQ(column(items, 1), (QStringList{"Alfa", "Beta", "Společná", "Delta"}));
    // AddWhere sets a condition that OpenList joins to the unit restriction. The names starting
    // with C belong to unit 2, so none pass; an empty AddWhere drops the condition but not the
    // restriction.
    items->AddWhere(" Upper(tst_nam) like 'C%'");
    items->OpenList();
    EXPECT_EQ(items->DSChild->rowCount(), 0) << "only the unit's rows, and none of them begins with C";
    items->AddWhere({});
    items->OpenList();
    EXPECT_EQ(items->DSChild->rowCount(), 4) << "the filter removed, the restriction stays";

    kvtest::DialogScript dialogs;
    // View 999 does not exist, so the window shows the existence message and loads nothing.
    T_frmVLChild *missing = open(999, true);
    EXPECT_TRUE(dialogs.wasShown("Chyba existence (viegid/single): 999"));
    EXPECT_FALSE(missing->ViewLoaded());
}

TEST_F(VLChildTest, ViewsTheRolesRefuse)
{
    // Every design of the start refused: no tab and no list.
    T_frmVLChild *w = open(92);
    EXPECT_EQ(w->tbcChild->count(), 0);
    EXPECT_FALSE(w->ViewLoaded());
    EXPECT_FALSE(w->Q_Data->Active());
    EXPECT_FALSE(w->actNew->isEnabled());
    EXPECT_FALSE(w->actDetail->isEnabled());

    // A view whose columns nobody may see: the message, no grid.
    kvtest::DialogScript dialogs;
    // View 904's columns carry X and an empty col_sel, so role E sees none; the window shows the
    // message instead of a grid.
    T_frmVLChild *noColumns = open(904, true);
    EXPECT_TRUE(dialogs.wasShown("Pro tuto roli nejsou přiděleny sloupce."));
    EXPECT_FALSE(noColumns->dbgChild->isVisible());

    // A start that does not exist.
    T_frmVLChild *missing = open(999);
    EXPECT_TRUE(dialogs.wasShown("Chyba existence (stagid): 999"));
    EXPECT_FALSE(missing->ViewLoaded());
}

TEST_F(VLChildTest, RightsOfTheView)
{
    // View 901 has E in vie_ins and vie_del but only a lower-case e in vie_upd, which leaves
    // detail off for role E.
    T_frmVLChild *w = open(90);
    EXPECT_TRUE(w->actNew->isEnabled());
    EXPECT_FALSE(w->actDetail->isEnabled()) << "vie_upd holds only e";
    EXPECT_TRUE(w->actDelete->isEnabled());

    // Role Z is not in view 902's E grants, so new and delete are off; UserRoles is set back to E
    // at the end, the role every grant in the fixture uses.
    UserRoles = "Z";
    T_frmVLChild *developer = open(902, true);
    EXPECT_FALSE(developer->actNew->isEnabled());
    EXPECT_FALSE(developer->actDelete->isEnabled());
    UserRoles = "E";
}

TEST_F(VLChildTest, RowLimitOfTheTab)
{
    // Design 9101 has des_lim 2, so the limit panel shows and the SQL gains "first 2" after
    // select; two of the four rows load.
    T_frmVLChild *w = open(91);
    EXPECT_TRUE(w->pnlLimit->isVisible());
    EXPECT_EQ(w->lblRadky->text(), "Max:");
    EXPECT_EQ(w->DesignGid, "9101");
    EXPECT_TRUE(w->Q_Data->SQL().startsWith("select first 2  tst_gid")) << w->Q_Data->SQL().toStdString();
    EXPECT_EQ(w->DSChild->rowCount(), 2);

    // A limit of 0 drops the first clause, and OpenList reads all four rows again.
    w->edtLimit->setValue(0);
    w->OpenList();
    EXPECT_TRUE(w->Q_Data->SQL().startsWith("select tst_gid"));
    EXPECT_EQ(column(w, 0).size(), 4);
}

TEST_F(VLChildTest, DatabaseWithoutRowLimitsHasNoLimitPanel)
{
    {
        auto other = kvtest::connect(folder.databasePath());
        kvtest::dropOptionalMetadataColumns(*other);
    }
    T_frmVLChild *w = open(91);
    EXPECT_FALSE(w->pnlLimit->isVisible());
    EXPECT_TRUE(w->Q_Data->SQL().startsWith("select tst_gid"));
    EXPECT_EQ(w->Q_Data->RecordCount(), 4);
}

TEST_F(VLChildTest, SumsAndAveragesOfNumericColumns)
{
    // Only Částka, grid column 2, has col_mnu 1, so it alone gets the two generated menu items.
    T_frmVLChild *w = open(90);
    QStringList items;
    for (QAction *a : w->pmuMenu->actions())
        items << a->objectName();
    EXPECT_TRUE(items.contains("GenPopUp2"));
    EXPECT_TRUE(items.contains("GenPopUp102"));
    EXPECT_EQ(items.filter("GenPopUp").size(), 2) << "only the column with col_mnu 1";

    // Leaves the first row so the check below shows that the totals walk ends on record 1, not
    // where it began.
    w->GoToRecord(3);
    kvtest::DialogScript dialogs;
    // GenPopUp2 gives the sum and GenPopUp102 the average: 100.50 + 20.25 + 5 + 1 = 126.75, and
    // over 4 rows that is 31.6875, shown rounded as 31,69; mnuCount gives 4.
    w->findChild<QAction *>("GenPopUp2")->trigger();
    w->findChild<QAction *>("GenPopUp102")->trigger();
    w->mnuCount->trigger();
    // Money is summed exactly and shown as the grid shows it: two decimals, the average rounded.
    EXPECT_EQ(dialogs.texts(), (QStringList{"Součet ve sloupci Částka: 126,75", "Průměr ve sloupci Částka: 31,69",
                                            "Počet záznamů: 4"}));
    EXPECT_EQ(w->CurrentRecNo(), 1) << "the walk returns to the first row";

    // A reload rebuilds the items without piling them up.
    w->OpenList();
    // After the reload exactly two generated items remain, so the old ones are removed before the
    // new ones are added.
    int generated = 0;
    for (QAction *a : w->pmuMenu->actions())
        generated += a->objectName().startsWith("GenPopUp");
    EXPECT_EQ(generated, 2);
}

TEST_F(VLChildTest, MoneyColumnsShowTheLedgersAmounts)
{
    // The amounts change through another connection before the window opens. Money shows a blank
    // as thousands separator, a decimal comma and two decimals: 16032.5 becomes 16 032,50.
    execElsewhere("update t_tst set tst_amt = 16032.5 where tst_gid = 1");
    execElsewhere("update t_tst set tst_amt = -1234567.05 where tst_gid = 2");
    T_frmVLChild *w = open(90);
    EXPECT_EQ(column(w, 2), (QStringList{"16 032,50", "-1 234 567,05", "5,00", "1,00"}));
    EXPECT_EQ(column(w, 0), (QStringList{"1", "2", "4", "5"})) << "whole numbers stay as they are";
    // Sum: 16032.50 − 1234567.05 + 5 + 1 = −1218528.55, formatted like the grid.
    kvtest::DialogScript dialogs;
    w->findChild<QAction *>("GenPopUp2")->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{"Součet ve sloupci Částka: -1 218 528,55"});
}

TEST_F(VLChildTest, AListStatementThatIsNoQueryIsNeverRun)
{
    // View 905's list statement is an UPDATE, so the window refuses it before running, shows one
    // message and leaves the list inactive.
    kvtest::DialogScript dialogs;
    T_frmVLChild *w = open(905, true);
    EXPECT_EQ(dialogs.texts(), QStringList{"Seznam pohledu „Přepis“ není dotaz (SELECT): pohled čte jen dotazem, příkaz se nespustil."});
    EXPECT_FALSE(w->Q_Data->Active());
    EXPECT_FALSE(w->actDetail->isEnabled());
    w->actRefresh->trigger(); // Ctrl+R commits the list side and opens it again: still nothing runs
    // No row carries the updated name, so neither the opening nor the refresh ran the statement.
    EXPECT_EQ(scalar("select count(*) from t_tst where tst_nam = 'přepsáno'"), "0");

    // The list reads in a read-only transaction: even a query cannot write.
    T_frmVLChild *items = open(90);
    EXPECT_THROW(
        {
            items->Q_Data->SetSQL("update t_tst set tst_nam = 'přepsáno'");
            items->Q_Data->ExecSQL();
        },
        db::DbError);
    EXPECT_EQ(scalar("select count(*) from t_tst where tst_nam = 'přepsáno'"), "0");
}

TEST_F(VLChildTest, ARefusedListSaysWhyAndKeepsTheFilterRowInPlace)
{
    // The filter edit's place in a window with a working list is the reference for the broken one.
    T_frmVLChild *good = open(90);
    const QRect filterRow = good->edtFilter->geometry();
    const QPoint filterAt = good->edtFilter->mapTo(good, QPoint());
    kvtest::DialogScript dialogs;
    // View 906 selects a column that t_tst lacks. One dialog shows the refusal line, a blank line,
    // then the engine's text naming the column.
    T_frmVLChild *w = open(906, true);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("Neakceptovatelný výběr.\n\n")) << dialogs.texts()[0].toStdString();
    EXPECT_TRUE(dialogs.texts()[0].contains("NO_SUCH_COLUMN", Qt::CaseInsensitive)) << "the engine's reason beneath";
    EXPECT_FALSE(w->dbgChild->isVisible());
    // Resizing to the good window's size and processing events lets the layout settle; the hidden
    // grid must still take its space for the filter row to keep its place and height.
    w->resize(good->size());
    QCoreApplication::processEvents();
    EXPECT_EQ(w->edtFilter->mapTo(w, QPoint()), filterAt) << "the hidden grid keeps its place";
    EXPECT_EQ(w->edtFilter->height(), filterRow.height());
}

TEST_F(VLChildTest, RefreshKeepsThePosition)
{
    // Record numbers count from 1, and the rows are gids 1, 2, 4, 5, so record 3 is Společná.
    T_frmVLChild *w = open(90);
    w->GoToRecord(3);
    ASSERT_EQ(w->ListFieldValue("Název"), "Společná");

    // A row another user inserts before it: the refresh sees it and finds the row by its key.
    execElsewhere("insert into t_tst values (0, 'Nula', 1, 1)");
    w->actRefreshExecute();
    EXPECT_EQ(w->DSChild->rowCount(), 5);
    EXPECT_EQ(w->ListFieldValue("Název"), "Společná");
    EXPECT_EQ(w->CurrentRecNo(), 4);
    EXPECT_EQ(w->dbgChild->currentIndex().row(), 3) << "the grid follows";

    // The row is gone: the same row number.
    execElsewhere("delete from t_tst where tst_gid = 4");
    w->actRefreshExecute();
    EXPECT_EQ(w->CurrentRecNo(), 4);
    EXPECT_EQ(w->ListFieldValue("Název"), "Delta");

    // The last row gone while it was current: the new last row.
    w->GoToRecord(4);
    execElsewhere("delete from t_tst where tst_gid = 5");
    w->actRefreshExecute();
    EXPECT_EQ(w->ListFieldValue("Název"), "Beta");
}

TEST_F(VLChildTest, GridChoosesTheCurrentRecord)
{
    // Setting the grid's current index moves the current record, so row 1 gives Beta; the
    // navigation actions move it too.
    T_frmVLChild *w = open(90);
    w->dbgChild->setCurrentIndex(w->DSChild->index(1, 1));
    EXPECT_EQ(w->ListFieldValue("Název"), "Beta");
    w->DataSetLast1->trigger();
    EXPECT_EQ(w->ListFieldValue("Název"), "Delta");
    w->DataSetPrior1->trigger();
    EXPECT_EQ(w->ListFieldValue("Název"), "Společná");
    w->DataSetFirst1->trigger();
    EXPECT_EQ(w->ListFieldValue("Název"), "Alfa");
    // Painting a cell of another row does not move the current record.
    EXPECT_EQ(w->DSChild->index(3, 1).data().toString(), "Delta");
    EXPECT_EQ(w->ListFieldValue("Název"), "Alfa");
}

TEST_F(VLChildTest, SizeFromTheView)
{
    // vie_wdt and vie_hgt of 0 give the default 760 by 540, and start 90 has no side panel.
    T_frmVLChild *plain = open(90);
    EXPECT_FALSE(plain->SidePanelShown());
    EXPECT_EQ(plain->size(), QSize(760, 540)) << "vie_wdt and vie_hgt 0";

    // View 902's 700 by 560 with the action panel gives a width of 842. While the panel shows, a
    // resize to 700 still keeps 842.
    T_frmVLChild *withActions = open(902, true);
    EXPECT_TRUE(withActions->pnlChild->isVisible());
    EXPECT_EQ(withActions->size(), QSize(842, 560)) << "vie_wdt 700 with the side panel";
    withActions->resize(700, 560);
    EXPECT_EQ(withActions->width(), 842) << "never narrower while the panel is shown";

    // With vie_wdt 1000 the window takes that width. Hiding the panel gives 1000 − 206 = 794, and
    // the repeat call finds it already hidden and leaves 794.
    execElsewhere("update dn_views set vie_wdt = 1000 where vie_gid = 902");
    T_frmVLChild *wide = open(902, true);
    EXPECT_EQ(wide->width(), 1000);
    wide->LoadActions(QStringLiteral("1")); // the record's page has no actions: the panel goes,
    EXPECT_FALSE(wide->SidePanelShown());   // the window narrows by its width, once
    EXPECT_EQ(wide->width(), 1000 - 206);
    wide->LoadActions(QStringLiteral("1"));
    EXPECT_EQ(wide->width(), 1000 - 206);
    // With no action rows left, the window opened below has no panel, and vie_wdt 700 is its whole
    // width.
    execElsewhere("delete from dn_extern");

    execElsewhere("update dn_views set vie_wdt = 700 where vie_gid = 902");
    T_frmVLChild *narrow = open(902, true);
    EXPECT_EQ(narrow->size(), QSize(700, 560)) << "without actions the view's own width";
}

// A window reads a view's column rows and actions once: opening its list again (a refresh, a
// filter, a sort) reads only the rows; another window reads the metadata as it stands.
TEST_F(VLChildTest, ViewMetadataIsReadOncePerWindow)
{
    // The chooser lists only the shown columns: the key lin_gid is hidden by its empty col_sel,
    // and the unaliased lin_tst_gid comes back in upper case.
    T_frmVLChild *w = open(902, true);
    ASSERT_TRUE(w->SidePanelShown());
    const QStringList columns = {"Text", "Množství", "LIN_TST_GID"};
    auto chooser = [](T_frmVLChild *window) {
        QStringList items;
        for (int i = 0; i < window->lbxColumns->count(); ++i)
            items << window->lbxColumns->item(i)->text();
        return items;
    };
    EXPECT_EQ(chooser(w), columns);
    // Three changes made after the window read its metadata: actions removed, the key column
    // granted and a line added. Only the new line reaches this window.
    execElsewhere("delete from dn_extern");
    execElsewhere("update dn_columns set col_sel = 'E' where col_gid = 90201");
    execElsewhere("insert into t_lin (lin_gid, lin_tst_gid, lin_txt, lin_qty) values (9, 1, 'nový', 1)");
    for (int i = 0; i < 2; ++i) {
        // Two reopens in a row check that nothing piles up or resets on repeat: the panel stays,
        // the chooser is not refilled, column 0 stays hidden and column 1 stays 200 wide.
        ASSERT_TRUE(w->OpenList());
        EXPECT_TRUE(w->SidePanelShown());
        EXPECT_EQ(chooser(w), columns) << "the chooser is not filled twice";
        EXPECT_TRUE(w->dbgChild->isColumnHidden(0)) << "the hidden key stays hidden in each new result";
        EXPECT_EQ(w->dbgChild->columnWidth(1), 200);
    }
    EXPECT_EQ(w->DSChild->rowCount(), 4) << "the rows are read again";
    // A new window reads the changed metadata: no actions means no panel, and LIN_GID is now
    // listed first.
    T_frmVLChild *other = open(902, true);
    EXPECT_FALSE(other->SidePanelShown());
    EXPECT_EQ(chooser(other), QStringList({"LIN_GID", "Text", "Množství", "LIN_TST_GID"}));
}

TEST_F(VLChildTest, ClosingFreesTheWindowAndItsOwnedWindows)
{
    // Creates a second window owned by w and loads view 902 into it.
    T_frmVLChild *w = open(90);
    auto *owned = T_frmVLChild::Create(area.get(), w);
    owned->LoadView(902, 0, true, 0, {});
    // QPointer turns null when its object is destroyed, which the checks below rely on.
    QPointer<T_frmVLChild> guardW(w), guardOwned(owned);

    // Esc with the grid focused only moves the focus to the search edit.
    w->activateWindow();
    w->dbgChild->setFocus();
    w->actClose->trigger();
    // The window still exists after the Esc action.
    EXPECT_FALSE(guardW.isNull());

    // close() leaves deletion to posted events; sending the DeferredDelete events runs it now, and
    // the owned window is destroyed with its owner.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guardW.isNull());
    EXPECT_TRUE(guardOwned.isNull()) << "a window opened by a view's action goes with it";
}

TEST_F(VLChildTest, TransactionsRefuseALockedRowAtOnce)
{
    T_frmVLChild *w = open(90);
    // Another user holds the row: an update on the window's transaction is refused, not waited for.
    auto other = kvtest::connect(folder.databasePath());
    // The other connection updates gid 1 in a transaction it keeps open, holding the row lock
    // until the Rollback below.
    db::Transaction holder(other.get());
    db::Query hold(other.get(), &holder);
    hold.SetSQL("update t_tst set tst_amt = 1 where tst_gid = 1");
    hold.ExecSQL();
    // mine runs on the window's TR_Detail, and its update of the same row throws DbError at once
    // instead of waiting for the holder.
    db::Query mine(DM->IBDB, w->TR_Detail);
    mine.SetSQL("update t_tst set tst_amt = 2 where tst_gid = 1");
    EXPECT_THROW(mine.ExecSQL(), db::DbError);
    // Releases the lock held by the other connection.
    holder.Rollback();
}

} // namespace

// A metadata table the database refuses to read (a column that fails on every fetch): the
// window shows the database's message and loads no list, whatever it was reading.
class VLChildReadFailureTest : public VLChildTest {
protected:
    // SetUp does nothing, so each test calls startBroken itself and chooses which table to break
    // before any window opens.
    void SetUp() override {}
    void startBroken(const char *table)
    {
        // Adds a computed column 1/0 to the given table after the fixture, so reading any row of
        // that table fails with the engine's division error.
        startOn({}, fixtureStatements() << QStringLiteral("alter table %1 add kv_broken computed by (1/0)").arg(QString::fromLatin1(table)));
    }
    static bool shownWithDatabaseMessage(const kvtest::DialogScript &dialogs, const QString &what)
    {
        // True when a dialog starts with the window's own line, then CR LF, and also holds the
        // engine's text about dividing; the window's line alone would not show that the database's
        // message was passed on.
        for (const QString &text : dialogs.texts())
            if (text.startsWith(what + "\r\n") && text.contains("divide"))
                return true;
        return false;
    }
};

TEST_F(VLChildReadFailureTest, ColumnRowsThatCannotBeReadShowNoColumn)
{
    // With dn_columns unreadable, start 90 shows the columns message and loads no view, so there
    // is no grid, no active query and no new action.
    startBroken("dn_columns");
    kvtest::DialogScript dialogs;
    T_frmVLChild *w = open(90);
    EXPECT_TRUE(shownWithDatabaseMessage(dialogs, "Sloupce pohledu nelze načíst z databáze.")) << dialogs.texts().join(" | ").toStdString();
    EXPECT_FALSE(w->ViewLoaded());
    EXPECT_FALSE(w->dbgChild->isVisible()) << "no column is shown without its rights";
    EXPECT_FALSE(w->Q_Data->Active());
    EXPECT_FALSE(w->actNew->isEnabled());
}

TEST_F(VLChildReadFailureTest, AFailingReadOfTheViewIsNoMissingView)
{
    // A failed read of dn_views must not look like a missing view: the start and the single view
    // each report the read failure with their number, and no existence message appears.
    startBroken("dn_views");
    kvtest::DialogScript dialogs;
    T_frmVLChild *start = open(90);
    EXPECT_TRUE(shownWithDatabaseMessage(dialogs, "Start 90 nelze načíst z databáze.")) << dialogs.texts().join(" | ").toStdString();
    EXPECT_FALSE(start->ViewLoaded());
    T_frmVLChild *single = open(902, true);
    EXPECT_TRUE(shownWithDatabaseMessage(dialogs, "Pohled 902 nelze načíst z databáze.")) << dialogs.texts().join(" | ").toStdString();
    EXPECT_FALSE(single->ViewLoaded());
    EXPECT_FALSE(dialogs.wasShown("Chyba existence (stagid): 90"));
    EXPECT_FALSE(dialogs.wasShown("Chyba existence (viegid/single): 902"));
}

TEST_F(VLChildReadFailureTest, ActionsThatCannotBeReadLeaveTheListWithoutItsPanel)
{
    // With dn_extern unreadable only the actions are lost: view 902 loads, the grid shows its
    // three lines, the panel stays hidden and ActionKeys is empty.
    startBroken("dn_extern");
    kvtest::DialogScript dialogs;
    T_frmVLChild *w = open(902, true);
    EXPECT_TRUE(shownWithDatabaseMessage(dialogs, "Akce pohledu nelze načíst z databáze.")) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(w->ViewLoaded());
    EXPECT_TRUE(w->dbgChild->isVisible()) << "the list is shown";
    EXPECT_EQ(w->DSChild->rowCount(), 3);
    EXPECT_FALSE(w->SidePanelShown());
    EXPECT_TRUE(w->ActionKeys.isEmpty());
}
