// The actions of the view window on the demo database: the side panel by group and role, the
// F-keys and the double click, and each group run as a user of the demo unit runs it.
#include "frontend/designer/frmGenerCol.h"
#include "ViewWindowFixture.h"
#include "frontend/detail/frmVLChildFields.h"
#include "frontend/lists/uGridColours.h"
#include "frontend/views/frmVLChildSave.h"
#include "frontend/views/uViewActions.h"
#include "platform/office/Office.h"
#include "platform/os/Win1250.h"
#include "platform/ui/TabStrip.h"
#include "tests/support/DialogScript.h"
#include "tests/support/OfficeReader.h"
#include "platform/ui/ListGrid.h"

#include <QAction>
#include <QDate>
#include <QFileInfo>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test starts on a fresh copy of the demo template database plus the statements of setup().
// The helpers read the side panel's lists, collect windows opened beside a view, read a column of
// a view's query and insert dn_extern action rows.
class VLChildActionsDemoTest : public dntest::ViewWindowTest {
protected:
    // setup() is called before startOn runs, and by the time SetUp runs the object is complete, so
    // a subclass's override supplies its statements here. Only its seeded rows exist when the
    // first window opens.
    void SetUp() override { startOn(kvtest::demoTemplateDatabase(), setup()); }
    // No extra statements by default. VLChildUnitActionsTest and VLChildOfficeTest override this
    // to seed rows before any window exists.
    virtual QStringList setup() { return {}; }

    // Texts of the side panel list of one group, in list order. group indexes lvw directly, so it
    // has to be a valid group number.
    static QStringList items(T_frmVLChild *w, int group)
    {
        QStringList texts;
        for (int i = 0; i < w->lvw[group]->count(); ++i)
            texts << w->lvw[group]->item(i)->text();
        return texts;
    }
    // The view windows an action opened from w.
    static QList<T_frmVLChild *> opened(T_frmVLChild *w)
    {
        QList<T_frmVLChild *> windows;
        // Walks every subwindow of w's MDI area and keeps each view window other than w itself.
        // The result is every other view window in that area, so a size of 1 means exactly one
        // window besides w.
        for (QMdiSubWindow *s : w->mdiArea()->subWindowList())
            if (auto *v = qobject_cast<T_frmVLChild *>(s); v && v != w)
                windows << v;
        return windows;
    }
    // Reads a field of every record of w's query into a list. If the query is not active it
    // returns an empty list. It leaves the query on its last record, so callers that need a
    // particular row move back to it.
    static QStringList column(T_frmVLChild *w, const QString &field)
    {
        QStringList texts;
        // Record numbers run from 1 to RecordCount, so a query with three rows is visited as
        // SetRecNo(1), (2), (3).
        for (int r = 1; w->Q_Data->Active() && r <= w->Q_Data->RecordCount(); ++r) {
            w->Q_Data->SetRecNo(r);
            texts << w->Q_Data->FieldByName(field).AsString();
        }
        return texts;
    }
    // Inserts one side-panel action. view is exe_vie, typ is exe_typ and grp is the panel group.
    // ord becomes the F-key and the Action[] index: ord 8 shows as "F8 …" and is run by Action[8].
    // roles is exe_rol and sav is exe_sav. exe_wng_gid and exe_mnu are always 0.
    void addAction(int gid, int view, int typ, int grp, int ord, const QString &title, const QString &par,
                   const QString &roles = "E", int sav = 0)
    {
        // Only par has its apostrophes doubled for the SQL literal. title and roles go in as they
        // are, so callers pass them without apostrophes. The three-argument arg() fills %6, %7 and
        // %8 in one pass, and the final arg(sav) then fills %9.
        execElsewhere(QStringLiteral("insert into dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, "
                                     "exe_par, exe_sav, exe_wng_gid, exe_mnu) values (%1, %2, %3, %4, %5, '%6', '%7', '%8', %9, 0, 0)")
                          .arg(gid)
                          .arg(view)
                          .arg(typ)
                          .arg(grp)
                          .arg(ord)
                          .arg(title, roles, QString(par).replace("'", "''"))
                          .arg(sav));
    }
};

TEST_F(VLChildActionsDemoTest, PanelListsTheActionsInTheirGroupsByRole)
{
    // Three of the four rows carry roles that the test user's role E does not match exactly: "Z",
    // a lower-case "e", and "Z" on another view (109). Only 944 with "ZE" contains E. This shows
    // that the role letters are compared with case.
    addAction(941, 101, 0, 2, 6, "Vývojář", "F_GenerCol fak_gid", "Z");
    addAction(942, 101, 0, 2, 7, "Náhled", "F_GenerCol fak_gid", "e");
    addAction(943, 109, 0, 0, 2, "Vývojář", "Banky", "Z");
    addAction(944, 101, 0, 2, 8, "Oba", "F_GenerCol fak_gid", "ZE");
    T_frmVLChild *w = open(1);
    EXPECT_TRUE(w->pnlChild->isVisible());
    // Groups 0, 1, 3 and 4 hold the demo database's own actions of this view, one each.
    EXPECT_EQ(items(w, 0), QStringList{"F2 Partneři"});
    EXPECT_EQ(items(w, 1), QStringList{"F3 Přepočítat součty"});
    EXPECT_EQ(items(w, 3), QStringList{"F5 Úhrady faktury"});
    EXPECT_EQ(items(w, 4), QStringList{"F4 Faktury odběratele"});
    EXPECT_EQ(items(w, 2), QStringList{"F8 Oba"}) << "Z and e grant no action to E";
    // Group 5 has no action of this view, so its box is not shown.
    EXPECT_FALSE(w->grp[5]->isVisible());
    EXPECT_EQ(w->grp[0]->height(), 100);
    // Each entry is the F-key and then the action's exe_gid. Groups are listed from 4 down to 0:
    // "4;3" is group 4's F4, "5;4" group 3's F5, "8;944" group 2's F8, "3;2" group 1's F3 and
    // "2;1" group 0's F2.
    EXPECT_EQ(w->ActionKeys, (QStringList{"4;3", "5;4", "8;944", "3;2", "2;1"})) << "exe_grp descending, then exe_ord";
    EXPECT_EQ(w->grp[0]->title(), "[Číselníky]");
    EXPECT_EQ(w->grp[5]->title(), "[Word, Excel]");

    // Only the developer's action on the banks: the panel is shown, and empty.
    T_frmVLChild *banks = open(109, true);
    // The panel stays visible with no keys registered, because the only action of view 109 (943)
    // is filtered out by role.
    EXPECT_TRUE(banks->SidePanelShown());
    EXPECT_TRUE(banks->ActionKeys.isEmpty());
}

// Each group's items carry the group's own icon, every list the window's accent colour.
TEST_F(VLChildActionsDemoTest, GroupsShowTheirIconsInTheAccentColour)
{
    // Adds a second item to group 0 (F6), so group 0 has an item 1 to compare against item 0
    // below.
    addAction(945, 101, 0, 0, 6, "Banky", "Banky");
    T_frmVLChild *w = open(1);
    // The colour each list's Base palette entry must carry.
    const QColor accent = SchemeLightColour(SchemeIndex);
    QList<QImage> pictures;
    // These are the groups that hold demo actions on this view. Groups 2 and 5 have none here, so
    // their item(0) would not exist.
    for (int group : {0, 1, 3, 4}) {
        SCOPED_TRACE(group);
        ASSERT_GE(w->lvw[group]->count(), 1);
        const QIcon icon = w->lvw[group]->item(0)->icon();
        ASSERT_FALSE(icon.isNull());
        // Icons are compared as 32×32 images, because two QIcon objects cannot be compared for
        // equal pictures directly.
        pictures << icon.pixmap(32, 32).toImage();
        EXPECT_EQ(w->lvw[group]->palette().color(QPalette::Base), accent);
        EXPECT_EQ(w->lvw[group]->viewMode(), QListView::IconMode);
    }
    EXPECT_EQ(w->lvw[0]->item(1)->icon().pixmap(32, 32).toImage(), pictures[0]) << "one icon for the whole group";
    // Each other group's picture is compared only against group 0's, not pairwise against each
    // other.
    for (int i = 1; i < pictures.size(); ++i)
        EXPECT_NE(pictures[i], pictures[0]) << "group " << i;
}

TEST_F(VLChildActionsDemoTest, ProcedureGetsItsParameterByNameAndShowsItsOutput)
{
    // Sets fak_ccs to a value the recalculation replaces. The later check compares it with the sum
    // of rad_cdp over the invoice's rows.
    execElsewhere("update t_faktury set fak_ccs = 1 where fak_gid = 8");
    T_frmVLChild *w = open(1);
    // The procedure's FAKGID comes from the current row, so the window must start on invoice 8.
    ASSERT_EQ(w->ListFieldValue("fak_gid"), "8");
    {
        // The scripted answer is given to the confirmation. texts() records the text of each
        // dialog shown while the script lives.
        kvtest::DialogScript dialogs;
        dialogs.cancel();
        // Action[3] is group 1's F3, "Přepočítat součty". Its confirmation shows the action's
        // description line and then the question naming its title.
        w->Action[3]->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{"Součty a rekapitulace DPH faktury se znovu sečtou z jejích řádků.\r\n"
                                               "Chcete spustit Přepočítat součty?"});
    }
    EXPECT_EQ(scalar("select count(*) from t_faktury where fak_gid = 8 and fak_ccs = 1"), "1") << "Cancel runs nothing";
    {
        kvtest::DialogScript dialogs;
        // ok() answers both dialogs: text 0 is the confirmation, text 1 the result message.
        // value(1) gives an empty string if fewer dialogs appeared, so a missing message fails the
        // comparison instead of crashing.
        dialogs.ok();
        w->Action[3]->trigger();
        EXPECT_EQ(dialogs.texts().value(1), "Přepočítat součty: provedeno.");
    }
    // FAKGID got the row's fak_gid, and the refresh committed the change.
    EXPECT_EQ(scalar("select count(*) from t_faktury where fak_gid = 8 and "
                     "fak_ccs = (select sum(rad_cdp) from t_radky where rad_fak_gid = 8)"),
              "1");
    // A run that went through leaves the action's title in the status bar.
    EXPECT_EQ(w->stbChild->currentMessage(), "Akce: Přepočítat součty");

    // The procedure's ERR is shown after the refresh.
    execElsewhere("delete from t_radky where rad_fak_gid = 8");
    kvtest::DialogScript dialogs;
    dialogs.ok();
    w->Action[3]->trigger();
    EXPECT_EQ(dialogs.texts().value(1), "Faktura nemá žádné řádky, její součty zůstávají beze změny.");
}

TEST_F(VLChildActionsDemoTest, DependentViewOpensRestrictedToTheRowByDoubleClick)
{
    // Double-clicking a dependent view's item opens it restricted to the opener's current row.
    // Closing the opener closes the windows it opened.
    T_frmVLChild *w = open(1);
    w->GoToRecord(2); // FV0007
    const QString fak = w->ListFieldValue("fak_gid");
    // Selects group 3's only item (F5, the invoice's payments) and double-clicks it as the list
    // would.
    w->lvw[3]->setCurrentRow(0);
    w->lvw0DblClick(w->lvw[3]);
    const QList<T_frmVLChild *> windows = opened(w);
    ASSERT_EQ(windows.size(), 1);
    T_frmVLChild *payments = windows.first();
    // A dependent view's tab caption is its title prefixed with "=>".
    EXPECT_EQ(payments->tbcChild->tabText(0), "=>Úhrady faktury");
    EXPECT_EQ(payments->KeyColumn, "mdf_fak_gid");
    // KeyValue is the opener's fak_gid captured before the double click. The count and column
    // checks below confirm that every shown row is restricted by it.
    EXPECT_EQ(payments->KeyValue, fak);
    EXPECT_EQ(payments->windowTitle(), "Úhrady faktury");
    EXPECT_NE(payments->pos(), w->pos()); // cascaded, not on top of its opener
    // Guarded because a window may have no MDI area, in which case there is no active subwindow to
    // check.
    if (payments->mdiArea()) {
        EXPECT_EQ(payments->mdiArea()->activeSubWindow(), payments); // in front
    }
    EXPECT_EQ(QString::number(payments->Q_Data->RecordCount()),
              scalar("select count(*) from m_dokfak where mdf_fak_gid = " + fak));
    for (const QString &v : column(payments, "mdf_fak_gid"))
        EXPECT_EQ(v, fak);

    // Windows opened by an action go with the window that opened them.
    QPointer<T_frmVLChild> child = payments;
    // QPointer clears itself when the child QObject is destroyed, so isNull shows that deleting
    // the opener took the child with it.
    delete w;
    EXPECT_TRUE(child.isNull());
}

TEST_F(VLChildActionsDemoTest, StartOpensOnItsTabWithThePresetValue)
{
    T_frmVLChild *w = open(1);
    // Captured before the action runs, to compare with the started window's preset key.
    const QString partner = w->ListFieldValue("fak_par_gid");
    // Action[4] is group 4's F4, which opens a start on its tab 1 with fak_par_gid preset to the
    // current row's partner.
    w->Action[4]->trigger();
    const QList<T_frmVLChild *> windows = opened(w);
    ASSERT_EQ(windows.size(), 1);
    T_frmVLChild *start = windows.first();
    EXPECT_EQ(start->windowTitle(), "Partneři");
    EXPECT_EQ(start->CurrentTab, 1);
    EXPECT_EQ(start->KeyColumn, "fak_par_gid");
    EXPECT_EQ(start->KeyValue, partner);
    EXPECT_EQ(start->OpenRecordId, -1);
    // The count is limited to fak_uni_gid = 1 and the given partner, so the started window's rows
    // match the test user's unit as well as the preset key.
    EXPECT_EQ(QString::number(start->Q_Data->RecordCount()),
              scalar("select count(*) from t_faktury where fak_uni_gid = 1 and fak_par_gid = " + partner));
}

TEST_F(VLChildActionsDemoTest, ValuesWithApostrophesOrSqlAreQuotedOrRefused)
{
    // Text flag: the partner's name arrives as one literal; without it a name is refused.
    addAction(901, 106, 0, 4, 6, "Text", "Partneři;1;S;Firma=fak_par_gid");
    // Same start and tab as 901 but without the S flag. The text value of Firma is then refused
    // instead of quoted.
    addAction(902, 106, 0, 4, 7, "Číslo", "Partneři;1;;Firma=fak_par_gid");
    // A dependent view with the same Firma=fak_par_gid mapping and no text flag, so it refuses the
    // value too.
    addAction(903, 106, 0, 3, 8, "Závislý", "Faktury partnera Firma=fak_par_gid");
    // The doubled apostrophe stores one apostrophe. The partner with the lowest par_gid is
    // renamed, and GoToRecord(1) below is asserted to land on it.
    execElsewhere("update t_partneri set par_fir = 'AAA'' or 1=1 --' where par_gid = (select min(par_gid) from t_partneri)");
    T_frmVLChild *w = open(106, true);
    w->GoToRecord(1);
    // The value carries an apostrophe and a comment marker, so quoting it wrong would change the
    // statement's meaning.
    ASSERT_EQ(w->ListFieldValue("Firma"), "AAA' or 1=1 --");
    {
        kvtest::DialogScript dialogs; // the integer column refuses the literal: the list shows its refusal
        w->Action[6]->trigger();
        ASSERT_EQ(opened(w).size(), 1);
        // The doubled apostrophe shows the whole name reached ListSql as one string literal.
        EXPECT_TRUE(opened(w).first()->ListSql.contains("fak_par_gid='AAA'' or 1=1 --'"))
            << opened(w).first()->ListSql.toStdString();
        // Closed here, so the empty opened() check in the loop below sees only what F7 and F8
        // open.
        delete opened(w).first();
    }
    // Action[7] is 902 (start without S) and Action[8] is 903 (dependent view). Each is refused
    // with the same message and opens no window.
    for (QAction *action : {w->Action[7], w->Action[8]}) {
        kvtest::DialogScript dialogs;
        action->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{"Neakceptovatelný výběr."});
        EXPECT_TRUE(opened(w).isEmpty()) << "nothing is opened with a refused value";
    }
}

// The demo's invoices over two units and none (3 and 7 belong to unit 2, 6 to none; 2, 3 and 6 are
// delivered "Sklad ORDER BY čas"), payments of invoice 8 of each, a view whose counted and
// "first 1 ... order by" sub-selects stand before its unit column, and a start keyed on a text.
class VLChildUnitActionsTest : public VLChildActionsDemoTest {
protected:
    // The statements run before the first window opens. Invoices 3 and 7 move to unit 2 and 6 to
    // no unit, while the rest keep unit 1. Invoice 8 gets payments in units 1, 2 and none. View
    // 191 lists its sub-selects before fak_uni_gid. Start 95 opens partners on tab 0 and the
    // invoices keyed on fak_dod on tab 1.
    QStringList setup() override
    {
        return {
            "update t_faktury set fak_uni_gid = 2 where fak_gid in (3, 7)",
            "update t_faktury set fak_uni_gid = null where fak_gid = 6",
            "update t_faktury set fak_dod = 'Sklad ORDER BY čas' where fak_gid in (2, 3, 6)",
            "update t_partneri set par_fir = 'Sklad ORDER BY čas' where par_gid = 5",
            "insert into m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) values (8, 8, 1)",
            "insert into m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) values (12, 8, 2)",
            "insert into m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) values (13, 8, null)",
            "insert into dn_views (vie_gid, vie_tit, vie_sql, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_wdt, vie_hgt) values (191, "
            "'Faktury se součty', 'select fak_gid, fak_cis as \"Číslo\", (select count(*) from t_radky where rad_fak_gid = fak_gid "
            "group by rad_fak_gid having count(*) > 0) as \"Řádků\", (select first 1 rad_gid from t_radky where rad_fak_gid = fak_gid "
            "order by rad_gid desc) as \"Poslední řádek\", fak_uni_gid from t_faktury where fak_cis starting with ''FV'' order by 2 desc', "
            "'fak_gid', 'E', 'E', 'E', 'E', 0, 0)",
            "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_wdt) "
            "values (19101, 191, 0, 0, 'fak_gid', 't_faktury', 'fak_gid', '', 0)",
            "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_wdt) "
            "values (19102, 191, 0, 1, 'Číslo', 't_faktury', 'fak_cis', 'E', 100)",
            "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_wdt) "
            "values (19103, 191, 0, 2, 'Řádků', NULL, 'rad_pocet', 'E', 60)",
            "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_wdt) "
            "values (19104, 191, 0, 3, 'Poslední řádek', NULL, 'rad_posledni', 'E', 60)",
            "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_wdt) "
            "values (19105, 191, 0, 4, 'fak_uni_gid', 't_faktury', 'fak_uni_gid', '', 0)",
            "insert into dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni) values (95, 'Dodání', 50, 'E', 0)",
            "insert into dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) "
            "values (9501, 95, 106, 0, 'Partneři', 'par_gid', 0)",
            "insert into dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) "
            "values (9502, 95, 101, 1, 'Faktury dodané takto', 'fak_dod', 0)",
        };
    }
};

TEST_F(VLChildUnitActionsTest, ViewsOpenedByActionsShowTheUnitsRowsAndThoseOfNone)
{
    // 961 is group 0's F6 and opens a view by its title after "Pohled". 962 is the partners view's
    // F6: start "Dodání", tab 1, S flag, Firma passed as fak_dod.
    addAction(961, 101, 0, 0, 6, "Součty", "Pohled Faktury se součty");
    addAction(962, 106, 0, 4, 6, "Dodání", "Dodání;1;S;Firma=fak_dod");
    // View 191 orders by its second column descending. Invoices 3 and 7 belong to unit 2 and drop
    // out, while 6 has no unit and stays. This leaves FV0008, 0006, 0005, 0004, 0002, 0001.
    const QStringList unit = {"FV0008", "FV0006", "FV0005", "FV0004", "FV0002", "FV0001"};
    T_frmVLChild *w = open(1);
    // One script for the whole test. The last assertion checks that no dialog appeared at any
    // step.
    kvtest::DialogScript dialogs; // nothing is refused on the way

    // A single view of group 0, its sub-selects before the unit column: restricted at once, and
    // after its own filter and title click too.
    w->Action[6]->trigger();
    ASSERT_EQ(opened(w).size(), 1);
    T_frmVLChild *sums = opened(w).first();
    EXPECT_EQ(sums->tbcChild->tabText(0), "Číselník: Faktury se součty");
    EXPECT_EQ(column(sums, "Číslo"), unit);
    // Filtering on "fv" and a title click on column 1 rebuild the query. The same six rows come
    // back in ascending order, so the unit restriction survives both rebuilds.
    sums->edtFilter->setText("fv");
    emit sums->edtFilter->returnPressed();
    sums->dbgChildTitleClick(1);
    EXPECT_EQ(column(sums, "Číslo"), (QStringList{"FV0001", "FV0002", "FV0004", "FV0005", "FV0006", "FV0008"}));
    // Closed so that opened() below finds only the payments window.
    delete sums;

    // The payments of invoice 8 (group 3): the unit's and those of none.
    ASSERT_EQ(w->ListFieldValue("fak_gid"), "8");
    // Action[5] is group 3's F5. Invoice 8 has payments 8 (unit 1), 12 (unit 2) and 13 (no unit),
    // and 12 must drop out.
    w->Action[5]->trigger();
    ASSERT_EQ(opened(w).size(), 1);
    QStringList payments = column(opened(w).first(), "dok_gid");
    // String sort puts "13" before "8".
    payments.sort();
    EXPECT_EQ(payments, (QStringList{"13", "8"}));
    // Closing w also closes the payments window it opened, so the partners window starts alone.
    delete w;

    // A text key with ORDER BY in it reaches the start's tab whole (group 4): the unit's invoices
    // delivered so, and those of none.
    T_frmVLChild *partners = open(106, true);
    // indexOf gives -1 when the name is missing, which becomes row 0 and fails the ASSERT_GT.
    // Otherwise the +1 turns the 0-based index into the 1-based record number.
    const int row = int(column(partners, "Firma").indexOf("Sklad ORDER BY čas")) + 1;
    ASSERT_GT(row, 0);
    partners->GoToRecord(row);
    // Action[6] is 962, so the partner's name goes to tab 1 as a text key.
    partners->Action[6]->trigger();
    ASSERT_EQ(opened(partners).size(), 1);
    T_frmVLChild *delivered = opened(partners).first();
    EXPECT_EQ(delivered->CurrentTab, 1);
    // With the S flag the whole name, ORDER BY included, arrives as one quoted literal.
    EXPECT_EQ(delivered->KeyValue, "'Sklad ORDER BY čas'");
    // fak_dod was set on invoices 2, 3 and 6. Invoice 3 is in unit 2 and is left out.
    EXPECT_EQ(column(delivered, "Číslo"), (QStringList{"FV0006", "FV0002"}));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(VLChildActionsDemoTest, FKeysRunTheirActionsAndOthersNeverSwitchTabs)
{
    // exe_ord 12 puts the item in group 0 as F12, after the demo's F2.
    addAction(911, 101, 0, 0, 12, "Banky", "Banky");
    T_frmVLChild *w = open(1);
    EXPECT_EQ(items(w, 0), (QStringList{"F2 Partneři", "F12 Banky"}));

    // Action[2] is group 0's F2, which opens the partners list.
    w->Action[2]->trigger();
    ASSERT_EQ(opened(w).size(), 1);
    EXPECT_EQ(opened(w).first()->tbcChild->tabText(0), "Číselník: Partneři");
    delete opened(w).first();

    // Action[6] exists but has no action of this window behind it, so nothing opens.
    w->Action[6]->trigger(); // no action of F6
    EXPECT_TRUE(opened(w).isEmpty());

    // F12 has no key: its double click runs it, not the window's action of that number.
    w->lvw[0]->setCurrentRow(1);
    w->lvw0DblClick(w->lvw[0]);
    ASSERT_EQ(opened(w).size(), 1);
    EXPECT_EQ(opened(w).first()->tbcChild->tabText(0), "Číselník: Banky");
    // The double click opened the other window without moving this window off its first tab.
    EXPECT_EQ(w->CurrentTab, 0);
}

TEST_F(VLChildActionsDemoTest, FormByNameGetsItsArgumentsInItsHint)
{
    TF_GenerCol generator;
    // The form name is written in mixed case and still runs the form registered as F_GenerCol. Its
    // hint gets the row's fak_gid and Úhrada joined by semicolons.
    addAction(951, 101, 0, 2, 6, "Generátor", "f_gENERcOL fak_gid;Úhrada");
    // exe_sav 1 with Úhrada as the only argument. Invoice 7's Úhrada is nulled below, so the
    // argument is empty and the form is not shown.
    addAction(952, 101, 0, 2, 7, "Prázdný", "F_GenerCol Úhrada", "E", 1);
    // Names a form that does not exist, which produces the last dialog checked below.
    addAction(953, 101, 0, 2, 8, "Žádný", "F_Neni fak_gid");
    // Row 2 is invoice 7 (the FV0007 row of the double-click test). With a null Úhrada, its field
    // contributes an empty value to the hint.
    execElsewhere("update t_faktury set fak_uhr = null where fak_gid = 7");
    T_frmVLChild *w = open(1);
    w->GoToRecord(2);
    const QString fak = w->ListFieldValue("fak_gid");
    QString hint;
    kvtest::DialogScript dialogs;
    // Each modal dialog has its Hint property read and is then rejected, so the form returns
    // without changes.
    dialogs.modal([&](QDialog &d) {
        hint = d.property("Hint").toString();
        d.reject();
    });
    w->Action[6]->trigger();
    EXPECT_EQ(hint, fak + ";;");
    // After the form closes the view is refreshed, and it must come back on the same invoice.
    EXPECT_EQ(w->ListFieldValue("fak_gid"), fak) << "the refresh keeps the row";

    w->Action[7]->trigger(); // exe_sav 1 and its only argument empty: nothing is shown
    w->Action[8]->trigger();
    ASSERT_EQ(dialogs.texts().size(), 2) << "the generator, then the missing form";
    EXPECT_EQ(dialogs.texts().last(), "External form not found.");
}

TEST_F(VLChildActionsDemoTest, DatabaseErrorIsShownAndTheWindowRestored)
{
    // The division by zero makes every call of the procedure fail in the database.
    execElsewhere("create procedure SP_T_FAIL (FAKGID integer) returns (ERR varchar(10)) as begin ERR = 1 / 0; end");
    addAction(921, 101, 0, 1, 9, "Chybná", "SP_T_FAIL fak_gid");
    T_frmVLChild *w = open(1);
    // Focus is placed on the grid so that the check after the failure can see it was put back.
    w->dbgChild->setFocus();
    const QWidget *focused = QApplication::focusWidget();
    ASSERT_EQ(focused, w->dbgChild);
    kvtest::DialogScript dialogs;
    dialogs.ok();
    w->Action[9]->trigger();
    // Text 0 is the confirmation and text 1 the error message.
    ASSERT_EQ(dialogs.texts().size(), 2);
    EXPECT_TRUE(dialogs.texts()[1].startsWith("Akce se nepodařila: ")) << dialogs.texts()[1].toStdString();
    // A wait cursor left behind by the failed run would show up as an override cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), focused);
    // The failed action leaves the query open and on invoice 8, the row it started from.
    EXPECT_TRUE(w->Q_Data->Active());
    EXPECT_EQ(w->ListFieldValue("fak_gid"), "8");
}

// The detail page as the actions see it: a few fields of a record.
struct FakeDetail {
    // Name/value pairs returned by Fields() and searched by EvalFieldExpr. Tests change them
    // between triggers.
    QList<QPair<QString, QString>> fields;
    bool modified = false;
    bool valid = true;
    // Each SetCompValue call is appended as a (field, value) pair, in call order.
    QList<QPair<QString, QString>> written;

    // Switches w to its detail tab and installs the five callbacks. They capture this, so the
    // FakeDetail must outlive every action w runs with them.
    void attach(T_frmVLChild *w)
    {
        w->pgcVL->setCurrentWidget(w->tbsDetail);
        w->DetailActions.Fields = [this] { return fields; };
        w->DetailActions.EvalFieldExpr = [this](const QString &e) {
            // Names match without regard to case. With {{"fak_gid","8"}}, EvalFieldExpr("FAK_GID")
            // gives "8".
            for (const auto &[n, v] : fields)
                if (n.compare(e, Qt::CaseInsensitive) == 0)
                    return v;
            // An expression naming no field comes back unchanged, e.g. "Jana" → "Jana".
            return e;
        };
        w->DetailActions.SetCompValue = [this](const QString &t, const QString &v) { written.append({t, v}); };
        w->DetailActions.DetailModified = [this] { return modified; };
        w->DetailActions.ValidateDetail = [this] { return valid; };
    }
};

TEST_F(VLChildActionsDemoTest, DetailProcedureWritesItsOutputAndLeavesNoLockForTheSave)
{
    // The procedure changes invoice 8's fak_poz and returns the text written into the detail
    // field.
    execElsewhere("create procedure SP_T_TOUCH (TST_GID integer) returns (TST_OUT varchar(20)) as begin "
                  "update t_faktury set fak_poz = 'akce' where fak_gid = :TST_GID; TST_OUT = 'hotovo'; end");
    // typ 1 with a SUB_ prefix, group 1, F2. The first argument feeds TST_GID and the second names
    // the field that receives the output.
    addAction(931, 101, 1, 1, 2, "Dotknout", "SUB_SP_T_TOUCH fak_gid;Text faktury");
    T_frmVLChild *w = open(1);
    w->LoadActions("1");
    FakeDetail detail;
    detail.fields = {{"fak_gid", "8"}, {"Text faktury", ""}};
    detail.attach(w);
    {
        kvtest::DialogScript dialogs;
        dialogs.ok();
        w->Action[2]->trigger();
        // This action has no description line, so the confirmation is the question alone.
        EXPECT_EQ(dialogs.texts(), QStringList{"Chcete spustit Dotknout?"});
    }
    // The procedure's output went into the field named by the second argument, through
    // SetCompValue.
    EXPECT_EQ(detail.written, (QList<QPair<QString, QString>>{{"Text faktury", "hotovo"}}));
    // The save runs on TR_Detail: the procedure's change is committed, nothing holds the row.
    db::Query save(DM->IBDB, w->TR_Detail);
    save.SetSQL("update t_faktury set fak_poz = 'uloženo' where fak_gid = 8");
    EXPECT_NO_THROW(save.ExecSQL());
    w->TR_Detail->Commit();
    EXPECT_EQ(scalar("select fak_poz from t_faktury where fak_gid = 8"), "uloženo");
}

TEST_F(VLChildActionsDemoTest, PartnerDetailFillsTheTownOfItsPostCode)
{
    // Picks the first post code whose town is not empty, so the fill has a value to write.
    const QString psc = scalar("select first 1 psc_psc from t_psc where psc_obc > '' order by psc_gid");
    const QString town = scalar("select first 1 psc_obc from t_psc where psc_obc > '' order by psc_gid");
    T_frmVLChild *w = open(5);
    // Opens the detail page, whose own actions replace the list's in group 1.
    w->actDetail->trigger();
    ASSERT_TRUE(w->DetailShown());
    EXPECT_EQ(items(w, 1), QStringList{"F2 Doplnit obec podle PSČ"}) << "the detail page's actions";
    TDetailFields *fields = w->DetailFields();
    fields->SetCompValue("PSČ", psc);
    // The town is cleared first, so the value read afterwards can only have come from the action.
    fields->SetCompValue("Obec", "");
    kvtest::DialogScript dialogs;
    dialogs.ok();
    w->Action[2]->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{"Chcete spustit Doplnit obec podle PSČ?"});
    EXPECT_EQ(fields->EvalFieldExpr("Obec", false), town);
}

// F7 on a stored user makes the contract and the record keeps its name at once: closing the page
// asks nothing. A record with unsaved changes makes none ("Nejdříve uložte formulář."), and a
// record that names its document opens it and changes nothing.
TEST_F(VLChildActionsDemoTest, UserDetailMakesItsContractOnlyWhenSaved)
{
    // The template name differs in case from the description file. The description is written in
    // Windows-1250 and gives the pattern for new documents.
    folder.writeFile("smlouva_UZIVATEL.doc", "šablona");
    folder.writeFile("Smlouva_uzivatel.txt", kv::toWin1250("NEWFILENAME=sml_<Příjmení>_<Jméno>\r\n"));
    QList<viewact::DocumentJob> jobs;
    // The filler records each job and reports success without writing a file. It is put back to
    // the default at the end of the test.
    viewact::SetDocumentFiller([&](const viewact::DocumentJob &job) {
        jobs.append(job);
        return true;
    });
    T_frmVLChild *w = open(7);
    w->actDetail->trigger();
    ASSERT_TRUE(w->DetailShown());
    EXPECT_EQ(items(w, 5), QStringList{"F7 Pracovní smlouva"});
    const QString gid = w->DetailFields()->EvalFieldExpr("uzi_gid", false);
    const QString surname = w->DetailFields()->EvalFieldExpr("Příjmení", false);
    const QString name = w->DetailFields()->EvalFieldExpr("Jméno", false);
    {
        kvtest::DialogScript dialogs;
        // F7 is sent to whatever has focus. The window's key handling runs the action, and no
        // dialog appears.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    }
    // The old template's document is written in the open format.
    const QString path = folder.path("SML_" + surname + "_" + name + ".DOCX");
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].kind, viewact::DocumentKind::Word);
    EXPECT_EQ(jobs[0].templatePath, folder.path("smlouva_UZIVATEL.doc")) << "found ignoring case";
    EXPECT_EQ(jobs[0].documentPath, path);
    // Tag keys are the pattern's placeholders upper-cased, each paired with its field's value.
    EXPECT_TRUE(jobs[0].tags.contains({"<PŘÍJMENÍ>", surname}));
    EXPECT_EQ(w->DetailFields()->EvalFieldExpr("Smlouva", false), path) << "the new name in the document field";
    EXPECT_EQ(scalar("select uzi_dok from t_uzivatele where uzi_gid = " + gid), path) << "stored with the document";
    // The name is stored straight into the record, so the detail is not marked modified and
    // closing it asks nothing.
    EXPECT_FALSE(w->DetailPage()->DetailModified);
    {
        kvtest::DialogScript dialogs; // no "Uložit změny?"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(w->DetailShown());
    }

    // A record the user changed makes no document until it is saved.
    w->actDetail->trigger();
    ASSERT_TRUE(w->DetailShown());
    // A changed field marks the detail modified, which blocks the document action.
    w->DetailFields()->SetCompValue("Funkce", "vedoucí");
    ASSERT_TRUE(w->DetailPage()->DetailModified);
    {
        kvtest::DialogScript dialogs;
        w->Action[7]->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{"Nejdříve uložte formulář."});
    }
    EXPECT_EQ(jobs.size(), 1);

    // Saved, the record names its document: it is opened as it is, and nothing is left to save.
    {
        kvtest::DialogScript dialogs;
        // The save clears the modification. The dialog texts are printed if it fails.
        ASSERT_TRUE(w->DetailSave()->Flow.Save()) << dialogs.texts().join(" | ").toStdString();
    }
    // With the named file now present, the next F7 opens it instead of making a new one.
    folder.writeFile("SML_" + surname + "_" + name + ".DOCX", "vyplněno");
    w->Action[7]->trigger();
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[1].documentPath, path);
    // A document that is only opened has no template and no tags.
    EXPECT_TRUE(jobs[1].templatePath.isEmpty());
    EXPECT_TRUE(jobs[1].tags.isEmpty());
    EXPECT_FALSE(w->DetailPage()->DetailModified);
    {
        kvtest::DialogScript dialogs;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(w->DetailShown());
    }
    viewact::SetDocumentFiller(viewact::DefaultDocumentFiller());
}

// Each test starts on view 7 with its detail tab shown through FakeDetail. The description file
// has a POPIS line before the pattern. The filler records jobs and returns `filled`, and TearDown
// restores the default filler.
class VLChildDocumentTest : public VLChildActionsDemoTest {
protected:
    void SetUp() override
    {
        VLChildActionsDemoTest::SetUp();
        folder.writeFile("Smlouva_uzivatel.DOC", "šablona");
        folder.writeFile("Smlouva_uzivatel.txt", kv::toWin1250("POPIS\r\nNEWFILENAME=sml_<Příjmení>_<Jméno>\r\n"));
        viewact::SetDocumentFiller([this](const viewact::DocumentJob &job) {
            jobs.append(job);
            return filled;
        });
        w = open(7);
        w->LoadActions("1");
        // The surname holds path separators and a colon, and Smlouva starts empty so that a new
        // document is made.
        detail.fields = {{"Příjmení", "../Nov/ák:"}, {"Jméno", "Jana"}, {"Smlouva", ""}};
        detail.attach(w);
    }
    void TearDown() override
    {
        viewact::SetDocumentFiller(viewact::DefaultDocumentFiller());
        VLChildActionsDemoTest::TearDown();
    }
    QList<viewact::DocumentJob> jobs;
    bool filled = true;
    FakeDetail detail;
    T_frmVLChild *w = nullptr;
};

TEST_F(VLChildDocumentTest, NewDocumentIsNamedSafelyAndNeverOverwrittenWithoutAsking)
{
    EXPECT_EQ(items(w, 5), QStringList{"F7 Pracovní smlouva"});
    w->Action[7]->trigger();
    // "../Nov/ák:" loses its slashes and colon and keeps the dots, giving "SML_..Novák_Jana.DOCX"
    // in the program folder.
    const QString path = folder.path("SML_..Novák_Jana.DOCX");
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].documentPath, path);
    EXPECT_TRUE(jobs[0].tags.contains({"<JMÉNO>", "Jana"}));
    // The new full path is written back to the record's Smlouva field.
    EXPECT_EQ(detail.written, (QList<QPair<QString, QString>>{{"Smlouva", path}}));

    // The same name again: asked, and No keeps the file.
    folder.writeFile("SML_..Novák_Jana.DOCX", "vyplněno");
    {
        kvtest::DialogScript dialogs;
        // The overwrite question is answered No, so the existing file is kept and no job runs.
        dialogs.no();
        w->Action[7]->trigger();
        EXPECT_TRUE(dialogs.texts().value(0).startsWith("Dokument již existuje. Přepsat?"));
    }
    EXPECT_EQ(folder.readFile("SML_..Novák_Jana.DOCX"), "vyplněno");
    EXPECT_EQ(jobs.size(), 1);

    // A document that could not be made leaves the record's field alone.
    filled = false;
    // The new first name gives a file name that does not exist yet, so no overwrite question comes
    // before the failing filler.
    detail.fields[1].second = "Petra";
    w->Action[7]->trigger();
    EXPECT_EQ(jobs.size(), 2);
    // The failed fill added a job but wrote nothing to the record.
    EXPECT_EQ(detail.written.size(), 1);
}

TEST_F(VLChildDocumentTest, RecordWithADocumentOpensItAndAModifiedRecordIsSavedFirst)
{
    // The record names "moje": "moje.DOC" is not there, so it is made as "moje.DOCX".
    detail.fields[2].second = "moje";
    w->Action[7]->trigger();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].documentPath, folder.path("moje.DOCX"));
    // A named document that does not exist is made from the template, and the record's name is
    // used without pattern tags.
    EXPECT_EQ(jobs[0].templatePath, folder.path("Smlouva_uzivatel.DOC"));
    EXPECT_TRUE(jobs[0].tags.isEmpty());
    // An old document of that name is opened as it is.
    folder.writeFile("moje.DOC", "starý");
    w->Action[7]->trigger();
    ASSERT_EQ(jobs.size(), 2);
    // The existing old-format file is opened as it is. No job template means nothing is filled.
    EXPECT_EQ(jobs[1].documentPath, folder.path("moje.DOC"));
    EXPECT_TRUE(jobs[1].templatePath.isEmpty());

    // A modified record is refused before any file lookup, and the job count stays at 2.
    detail.modified = true;
    kvtest::DialogScript dialogs;
    w->Action[7]->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{"Nejdříve uložte formulář."});
    EXPECT_EQ(jobs.size(), 2);

    detail.modified = false;
    // Smlouva is empty again, so a new name is needed from the description file that was just
    // removed.
    detail.fields[2].second.clear();
    QFile::remove(folder.path("Smlouva_uzivatel.txt"));
    w->Action[7]->trigger();
    EXPECT_EQ(dialogs.texts().last(), "Neexistuje popisný soubor");
}

TEST_F(VLChildDocumentTest, RecordNamesOnlyDocumentsOfTheProgramFolder)
{
    // Each record value and where its document lands, relative to the program folder. Any
    // separator, drive or parent step is refused.
    struct Case {
        const char *name;
        const char *lands; // the document made, relative to the program folder; empty: refused
    } cases[] = {
        {"moje", "moje.DOCX"},
        {"druhá.doc", "druhá.docx"},
        {"../moje", ""},
        {"..\\moje", ""},
        {"sub/moje", ""},
        {"sub\\moje", ""},
        {"C:\\moje", ""},
        {"/tmp/kv-i34-moje", ""},
        {"./../moje", ""},
    };
    // The sub folder exists, so "sub/moje" is refused for its separator and not for a missing
    // folder.
    QDir().mkpath(folder.path("sub"));
    for (const Case &c : cases) {
        jobs.clear();
        detail.fields[2].second = QString::fromUtf8(c.name);
        kvtest::DialogScript dialogs;
        w->Action[7]->trigger();
        // An empty lands string marks a refused name. A refused name shows one message and makes
        // no job.
        if (*c.lands) {
            EXPECT_TRUE(dialogs.texts().isEmpty()) << c.name;
            ASSERT_EQ(jobs.size(), 1) << c.name;
            EXPECT_EQ(jobs[0].documentPath, folder.path(QString::fromUtf8(c.lands)));
        } else {
            EXPECT_EQ(dialogs.texts(), QStringList{"Neplatné jméno dokumentu: " + QString::fromUtf8(c.name)});
            EXPECT_TRUE(jobs.isEmpty()) << c.name;
        }
    }

    // The full name the action wrote into the record stays good.
    detail.fields[2].second = folder.path("moje.DOCX");
    // A full path inside the program folder, like the one the action writes back, is accepted.
    jobs.clear();
    w->Action[7]->trigger();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].documentPath, folder.path("moje.DOCX"));
}

TEST_F(VLChildDocumentTest, DocumentsOfAPatternWithAFolderStayThere)
{
    // The description puts new documents into DOK under the program folder (not under the root).
    QDir().mkpath(folder.path("Dok"));
    // The pattern names a dok subfolder. The existing Dok folder under the program folder is used,
    // and the file part is upper-cased as before.
    folder.writeFile("Smlouva_uzivatel.txt", kv::toWin1250("NEWFILENAME=dok\\sml_<Jméno>\r\n"));
    w->Action[7]->trigger();
    const QString made = folder.path("Dok/SML_Jana.DOCX");
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].documentPath, made);
    EXPECT_EQ(detail.written.value(0).second, made);

    // A record holding that name, or one of that folder, opens it; another folder it may not.
    for (const QString &name : {made, QString("dok\\SML_Jana"), QString("moje")}) {
        detail.fields[2].second = name;
        kvtest::DialogScript dialogs;
        w->Action[7]->trigger();
        EXPECT_TRUE(dialogs.texts().isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(jobs.size(), 4);
    // jobs[0] made the file, jobs[1] came from the full path, and jobs[2] from "dok\SML_Jana",
    // which resolves to the same file.
    EXPECT_EQ(jobs[2].documentPath, made);
    kvtest::DialogScript dialogs;
    // A folder other than the pattern's is refused with the invalid-name message.
    detail.fields[2].second = "jiná\\SML_Jana";
    w->Action[7]->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{"Neplatné jméno dokumentu: jiná\\SML_Jana"});
}

// The delivered contract of the demo application filled by the program's own office documents.
class VLChildOfficeTest : public VLChildDocumentTest {
protected:
    // Uses the default filler and the delivered templates instead of the recording filler. The
    // fields carry an apostrophe, an ampersand and angle brackets to test quoting in the output.
    void SetUp() override
    {
        VLChildDocumentTest::SetUp();
        viewact::SetDocumentFiller(viewact::DefaultDocumentFiller());
        // Removing the base fixture's .DOC leaves the delivered template as the one found.
        QFile::remove(folder.path("Smlouva_uzivatel.DOC"));
        ASSERT_TRUE(folder.copyDeliveredFiles());
        detail.fields = {{"Titul", "Ing."},         {"Jméno", "Jiří"},        {"Příjmení", "O'Brien & <Syn>"},
                         {"Funkce", "účetní"},      {"Nástup", "01.03.2026"}, {"Telefon", "+420 603 123 456"},
                         {"E-mail", "jiri@firma.cz"}, {"Smlouva", ""}};
    }
    // Adds group 5's F8 on view 114, a typ 1 action whose parameter starts with EXCEL and names
    // the card template and the Smlouva field.
    QStringList setup() override
    {
        // A spreadsheet action beside the demo's contract.
        return {"insert into dn_extern (exe_gid, exe_vie, exe_typ, exe_grp, exe_ord, exe_tit, exe_rol, exe_par, exe_sav, "
                "exe_wng_gid, exe_mnu) values (951, 114, 1, 5, 8, 'Osobní karta', 'E', 'EXCEL Karta_uzivatel;Smlouva', 0, 0, 0)"};
    }
};

TEST_F(VLChildOfficeTest, DemoContractHasEveryFieldOfTheRecordEvenWhereTheTemplateSplitIt)
{
    w->Action[7]->trigger();
    // The angle brackets of "<Syn>" are dropped from the file name, while the apostrophe and
    // ampersand stay.
    const QString path = folder.path("SML_O'Brien & Syn_Jiří.DOCX");
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(detail.written, (QList<QPair<QString, QString>>{{"Smlouva", path}}));
    const QString text = kvtest::readDocument(path);
    // Inside the document the value keeps its angle brackets and ampersand literally.
    EXPECT_TRUE(text.contains("Zaměstnanec: Ing. Jiří O'Brien & <Syn>\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Druh práce: účetní\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Den nástupu do práce: 01.03.2026\n"));
    EXPECT_TRUE(text.contains("telefon +420 603 123 456, e-mail jiri@firma.cz"));
    EXPECT_TRUE(text.contains("zaměstnavatel\tJiří O'Brien & <Syn>"));
    for (const char *tag : {"<TITUL>", "<JMÉNO>", "<PŘÍJMENÍ>", "<FUNKCE>", "<NÁSTUP>"})
        EXPECT_FALSE(text.contains(tag)) << tag;
    EXPECT_TRUE(QFileInfo::exists(folder.path("Smlouva_uzivatel.docx"))) << "the template stays as it was";
}

TEST_F(VLChildOfficeTest, OldTemplateWithoutLibreOfficeMakesNoDocument)
{
    QFile::remove(folder.path("Smlouva_uzivatel.docx"));
    // Replaces the docx template with a 12-byte old .doc template.
    folder.writeFile("Smlouva_uzivatel.doc", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 old", 12));
    const QByteArray path = qgetenv("PATH");
    // PATH points at a folder that does not exist, so no external program can be found. It is
    // restored right after the trigger, before any assertion can return early.
    qputenv("PATH", folder.path("nic").toLocal8Bit());
    kvtest::DialogScript dialogs;
    w->Action[7]->trigger();
    qputenv("PATH", path);
    EXPECT_EQ(dialogs.texts(), QStringList{"Word not found."});
    EXPECT_FALSE(QFileInfo::exists(folder.path("SML_O'Brien & Syn_Jiří.DOCX")));
    // No job succeeded, so nothing was written to the record.
    EXPECT_TRUE(detail.written.isEmpty());
}

TEST_F(VLChildOfficeTest, SpreadsheetDocumentIsFilledAsASpreadsheet)
{
    // Sheet 1, rows 1 to 4 of column 1 hold text and placeholders in mixed case.
    office::Workbook card;
    card.setCellText(1, 1, 1, "Osobní karta");
    card.setCellText(1, 2, 1, "<Příjmení>, <JMÉNO>");
    card.setCellText(1, 3, 1, "<NÁSTUP>");
    card.setCellText(1, 4, 1, "Telefon: <TELEFON>");
    office::DesktopOffice().saveNew(card, folder.path("Karta_uzivatel.xlsx"));
    // The card's pattern gives "KARTA_" plus the surname with its angle brackets removed, and an
    // upper-cased .XLSX extension.
    folder.writeFile("Karta_uzivatel.txt", kv::toWin1250("NEWFILENAME=karta_<Příjmení>\r\n"));
    w->LoadActions("1");
    EXPECT_EQ(items(w, 5), (QStringList{"F7 Pracovní smlouva", "F8 Osobní karta"}));
    w->Action[8]->trigger();
    const QString path = folder.path("KARTA_O'Brien & Syn.XLSX");
    ASSERT_TRUE(QFileInfo::exists(path));
    const QList<kvtest::ReadSheet> sheets = kvtest::readWorkbook(path);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].text(1, 1), "Osobní karta");
    EXPECT_EQ(sheets[0].text(2, 1), "O'Brien & <Syn>, Jiří");
    // The start date is stored as a number, the days from 1899-12-30 to 2026-03-01, and not as the
    // text "01.03.2026".
    EXPECT_EQ(sheets[0].cell(3, 1).value, QString::number(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 1)))) << "the date is a date";
    EXPECT_EQ(sheets[0].text(4, 1), "Telefon: +420 603 123 456");
}

} // namespace
