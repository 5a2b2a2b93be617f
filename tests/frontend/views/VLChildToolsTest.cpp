// The list page's tools on the demo database: moving between the master tab and its dependent
// tabs, the quick filter of each column kind, sorting by a title, the layout save, and the
// search, sort and template dialogs with templates saved, applied under another unit, edited and
// deleted.
#include "frontend/lists/frmTools.h"
#include "ViewWindowFixture.h"
#include "frontend/lists/frmToolsNew.h"
#include "frontend/lists/uListModel.h"
#include "platform/os/ProgramPaths.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/TabStrip.h"
#include "tests/support/DialogScript.h"
#include "platform/ui/ListGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test opens the demo template database, so the eight invoices FV0001 to FV0008 and the
// template rows the tests expect come from that data. The helpers drive the list window the way a
// user does: tab clicks, Ctrl+digit filters and the template grid of the tools dialog.
class VLChildToolsTest : public dntest::ViewWindowTest {
protected:
    void SetUp() override
    {
        startOn(kvtest::demoTemplateDatabase());
        // The program creates the dialogs at start, after the data module.
        tools = std::make_unique<T_frmTools>();
        toolsNew = std::make_unique<T_frmToolsNew>();
    }
    void TearDown() override
    {
        // Both dialogs are destroyed before the base teardown runs, so they are gone before the
        // base class releases what it set up.
        tools.reset();
        toolsNew.reset();
        dntest::ViewWindowTest::TearDown();
    }

    // A left click on a tab, as the user makes it.
    static void clickTab(T_frmVLChild *w, int tab)
    {
        // Only a press is sent, with no release. The tests check the tab right after it, so the
        // switch must already happen on the press.
        const QPoint at = w->tbcChild->tabRect(tab).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, w->tbcChild->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w->tbcChild, &press);
    }
    static void quickFilter(T_frmVLChild *w, int column, const QString &text)
    {
        // Columns count from 1 among the visible ones. Column 4 triggers Action[23], which is
        // Ctrl+4, and Action[29] is Ctrl+0 (see QuickFilterOfEachKind).
        w->Action[19 + column]->trigger(); // Ctrl+column
        w->edtFilter->setText(text);
        // The signal is emitted directly instead of sending a key event, so the filter runs
        // exactly as on Enter.
        emit w->edtFilter->returnPressed();
    }
    static void selectTemplate(T_frmTools &t, const QString &name)
    {
        // Only the first column is compared, and the first row with that name is selected. A
        // missing name is a non-fatal failure, so the test goes on and its later checks show the
        // effect.
        for (int i = 0; i < t.dbgFilters->rowCount(); ++i)
            if (t.dbgFilters->item(i, 0)->text() == name) {
                t.dbgFilters->selectRow(i);
                return;
            }
        ADD_FAILURE() << "no template " << name.toStdString();
    }
    static QStringList templateNames(T_frmTools &t)
    {
        // Names come back in grid order, so callers can also check which template is listed first.
        QStringList names;
        for (int i = 0; i < t.dbgFilters->rowCount(); ++i)
            names << t.dbgFilters->item(i, 0)->text();
        return names;
    }

    // The fixture owns both dialogs for the whole test; the scripted modal runs below work on the
    // dialogs the window opens.
    std::unique_ptr<T_frmTools> tools;
    std::unique_ptr<T_frmToolsNew> toolsNew;
};

TEST_F(VLChildToolsTest, DependentTabsFollowTheMasterRow)
{
    T_frmVLChild *w = open(1);
    // GoToRecord counts from 1 in the default descending order: FV0008, FV0007, FV0006, so record
    // 3 is FV0006.
    w->GoToRecord(3);
    ASSERT_EQ(w->ListFieldValue("Číslo"), "FV0006");

    clickTab(w, 1);
    EXPECT_EQ(w->CurrentTab, 1);
    EXPECT_EQ(w->tbcChild->currentIndex(), 1);
    // MasterValue holds the key of the master row, and the dependent tab shows only rows whose
    // rad_fak_gid equals it.
    EXPECT_EQ(w->MasterValue, "6");
    EXPECT_EQ(column(w, "rad_fak_gid"), QStringList{"6"});
    EXPECT_EQ(w->windowTitle(), "Faktury vydané [Číslo: FV0006]");

    // Back to the master: its third row again; another row feeds the payments tab (Alt+3).
    clickTab(w, 0);
    EXPECT_EQ(w->CurrentTab, 0);
    EXPECT_EQ(w->CurrentRecNo(), 3);
    EXPECT_EQ(w->windowTitle(), "Faktury vydané");
    // Record 4 is FV0005. Alt+n is Action[10 + n], so Action[13] opens tab 2.
    w->GoToRecord(4);
    w->Action[13]->trigger();
    EXPECT_EQ(w->CurrentTab, 2);
    EXPECT_EQ(w->tbcChild->currentIndex(), 2);
    EXPECT_EQ(column(w, "mdf_fak_gid"), QStringList{"5"});
    EXPECT_EQ(w->windowTitle(), "Faktury vydané [Číslo: FV0005]");
    EXPECT_TRUE(w->TabListSql[0].contains("order by", Qt::CaseInsensitive)) << "Alt+n keeps the master's SQL";
    // Action[11] (Alt+1) returns to the master, which restores its own record number, while tab 2
    // stores neither SQL nor a position.
    w->Action[11]->trigger();
    EXPECT_EQ(w->CurrentRecNo(), 4);
    EXPECT_TRUE(w->TabListSql[2].isEmpty()) << "a dependent tab keeps nothing";
    EXPECT_EQ(w->TabRecNo[2], 0);
}

TEST_F(VLChildToolsTest, MasterFilterAndSortSurviveTabSwitchesWithoutPilingUp)
{
    T_frmVLChild *w = open(1);
    // Column 4 is Odběratel, and this filter leaves two invoices; after sorting by number FV0006
    // is the second, which is why record 2 is chosen.
    quickFilter(w, 4, "stav"); // Odběratel starts with "stav"
    w->dbgChildTitleClick(1);  // by number
    ASSERT_EQ(column(w, "Číslo"), (QStringList{"FV0002", "FV0006"}));
    w->GoToRecord(2);
    // Each round leaves the master and comes back three times. If the filter or the unit
    // restriction were appended on every return, the counts checked below would grow past 1.
    for (int round = 0; round < 3; ++round) {
        w->Action[12]->trigger(); // Alt+2
        EXPECT_EQ(w->MasterValue, "6");
        clickTab(w, 0);
        w->Action[12]->trigger();
        w->Action[11]->trigger(); // Alt+1
    }
    EXPECT_EQ(column(w, "Číslo"), (QStringList{"FV0002", "FV0006"}));
    EXPECT_EQ(w->CurrentRecNo(), 2);
    EXPECT_EQ(w->ListSql.count("STAV%", Qt::CaseInsensitive), 1) << w->ListSql.toStdString();
    EXPECT_EQ(w->ListSql.count("fak_uni_gid+0=", Qt::CaseInsensitive), 1) << w->ListSql.toStdString();

    // An empty master list: its dependent tab shows nothing.
    quickFilter(w, 1, "XX");
    ASSERT_EQ(w->Q_Data->RecordCount(), 0);
    w->Action[12]->trigger();
    // With no master row there is no key, so MasterValue becomes "-1" and the dependent query
    // matches nothing.
    EXPECT_EQ(w->MasterValue, "-1");
    EXPECT_EQ(w->Q_Data->RecordCount(), 0);
}

TEST_F(VLChildToolsTest, TabsWithoutKeysKeepTheirOwnFilterAndSearchColumn)
{
    // View 6 has tabs joined by no key. Each tab keeps its own list, and the master's filtered SQL
    // and row count come back unchanged after the visit.
    T_frmVLChild *w = open(6);
    quickFilter(w, 2, "s");
    const QString groups = w->ListSql;
    const int rows = w->Q_Data->RecordCount();
    clickTab(w, 1);
    EXPECT_EQ(w->View.vie_tit, "Banky");
    EXPECT_EQ(QString::number(w->Q_Data->RecordCount()), scalar("select count(*) from t_banky"));
    EXPECT_EQ(w->cbxColumns->text(), "Kód banky") << "each tab starts on its first column";
    EXPECT_TRUE(w->edtFilter->text().isEmpty());
    w->Action[11]->trigger();
    EXPECT_EQ(w->ListSql, groups);
    EXPECT_EQ(w->Q_Data->RecordCount(), rows);
    EXPECT_EQ(w->windowTitle(), "Číselníky");
}

TEST_F(VLChildToolsTest, QuickFilterOfEachKind)
{
    T_frmVLChild *w = open(1);
    // Each case gives the typed text, the invoice numbers expected in the current order, and a
    // fragment the executed SQL must contain.
    struct Case {
        int column; // among the visible columns, from 1
        const char *text;
        QStringList numbers; // the invoices left; empty with a message: refused
        const char *sqlPart;
    } cases[] = {
        {1, "fv000", {"FV0008", "FV0007", "FV0006", "FV0005", "FV0004", "FV0003", "FV0002", "FV0001"}, "Upper(t_faktury.fak_cis) like 'FV000%'"},
        {4, "kavárna", {"FV0005", "FV0001"}, "Upper(t_partneri.par_fir) like 'KAVÁRNA%'"},
        {4, "o'neil", {}, "like 'O''NEIL%'"},
        {2, "3.12.2026", {"FV0007"}, "t_faktury.fak_dvy = '3.12.2026'"},
        {6, "4050", {"FV0007"}, "t_faktury.fak_ccs = 4050"},
        {6, "7904,96", {"FV0005"}, "t_faktury.fak_ccs = 7904.96"},
    };
    for (const Case &c : cases) {
        // The script is created anew for each case, so it records only the dialogs shown during
        // that case's filter.
        kvtest::DialogScript dialogs;
        quickFilter(w, c.column, QString::fromUtf8(c.text));
        EXPECT_EQ(column(w, "Číslo"), c.numbers) << c.text;
        EXPECT_TRUE(w->Q_Data->SQL().contains(QString::fromUtf8(c.sqlPart))) << w->Q_Data->SQL().toStdString();
        EXPECT_TRUE(dialogs.texts().isEmpty()) << c.text;
    }

    // A date or number that is none: a message, and the list stays as it was.
    const QString before = w->Q_Data->SQL();
    // 31.2.2026 is no real date, "zítra" is no date at all, and "12,5x" is no number. Each must
    // give one message and leave the SQL untouched.
    for (const auto &[col, text] : {std::pair{2, "31.2.2026"}, std::pair{2, "zítra"}, std::pair{6, "12,5x"}}) {
        kvtest::DialogScript dialogs;
        quickFilter(w, col, QString::fromUtf8(text));
        EXPECT_EQ(dialogs.texts().size(), 1) << text;
        EXPECT_EQ(w->Q_Data->SQL(), before) << text;
    }

    // Ctrl+0 empties the search edit and leaves the list; the next Enter removes the filter.
    w->Action[29]->trigger();
    EXPECT_TRUE(w->edtFilter->text().isEmpty());
    EXPECT_EQ(w->Q_Data->SQL(), before);
    emit w->edtFilter->returnPressed();
    // Eight is every invoice of the demo database, so the empty filter removes the restriction
    // completely.
    EXPECT_EQ(w->Q_Data->RecordCount(), 8);
}

TEST_F(VLChildToolsTest, TypedKeywordsNeitherMoveNorCutTheList)
{
    // Invoices 3 and 7 move to unit 2 and invoice 6 gets no unit, so unit 1 plus invoices of no
    // unit leave six rows.
    execElsewhere("update t_faktury set fak_uni_gid = 2 where fak_gid in (3, 7)");
    execElsewhere("update t_faktury set fak_uni_gid = null where fak_gid = 6");
    T_frmVLChild *w = open(1);
    // Header sections include the hidden key column 0. Section n therefore sorts by SQL column n +
    // 1: section 1 gives ORDER BY 2, and section 6 gives ORDER BY 7.
    auto click = [w](int section) { emit w->dbgChild->horizontalHeader()->sectionClicked(section); };
    kvtest::DialogScript dialogs; // nothing is refused on the way

    // The customer typed with ORDER BY in it, then a title click: the statement is cut at its own
    // ORDER BY, never inside the typed text.
    quickFilter(w, 4, "sklad order by");
    EXPECT_EQ(w->Q_Data->RecordCount(), 0);
    click(1);
    EXPECT_EQ(w->OrderPart, "2");
    // No invoice of none meets the filter: the unit's own are read alone.
    EXPECT_TRUE(w->ListSql.endsWith("like 'SKLAD ORDER BY%') AND (fak_uni_gid+0=1 or (fak_uni_gid+0 is null)) ORDER BY 2"))
        << w->ListSql.toStdString();
    EXPECT_TRUE(w->Q_Data->SQL().endsWith("like 'SKLAD ORDER BY%') AND (fak_uni_gid=1) ORDER BY 2"))
        << w->Q_Data->SQL().toStdString();

    // Later filters of the tab go on working, within the unit.
    quickFilter(w, 1, "fv");
    // The earlier ORDER BY 2 still applies, so the rows come ascending. FV0003 and FV0007 of unit
    // 2 are missing, while FV0006 of no unit is kept.
    EXPECT_EQ(column(w, "Číslo"), (QStringList{"FV0001", "FV0002", "FV0004", "FV0005", "FV0006", "FV0008"}));
    click(1);
    EXPECT_EQ(column(w, "Číslo"), (QStringList{"FV0008", "FV0006", "FV0005", "FV0004", "FV0002", "FV0001"}));
    // Words such as where and from inside the typed text must stay part of the literal. The query
    // still runs, finds nothing, and shows no message.
    quickFilter(w, 4, "o'neil where x from y");
    EXPECT_EQ(w->Q_Data->RecordCount(), 0);
    EXPECT_TRUE(w->Q_Data->Active());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(VLChildToolsTest, TemplatesAreRefusedWhenTheyDoNotBalanceOrTheServerRefusesThem)
{
    execElsewhere("update t_faktury set fak_uni_gid = 2 where fak_gid in (3, 7)");
    // Each template condition writes its string literals in double quotes, the form in which
    // templates are stored. All three are inserted below for view 101 and user 1, with kind G and
    // sort ORDER BY 2.
    const char *templates[][2] = {
        {"Klíčová slova", "fak_cis <> \" from x where y group by z having w order by 1 \" or fak_gid > 0"},
        {"Nevyvážená", "1=1) or (1=1"},
        {"Chybná", "neni_sloupec = 1"},
    };
    for (const auto &[name, condition] : templates)
        execElsewhere(QStringLiteral("insert into dn_filters (fil_vie_gid, fil_usr_uid, fil_nam, fil_typ, fil_fil, fil_sor, fil_sta) "
                                     "values (101, 1, '%1', 'G', '%2', 'ORDER BY 2', '1')")
                          .arg(QString::fromUtf8(name), QString::fromUtf8(condition)));
    T_frmVLChild *w = open(1);
    // The lambda selects a template by name in the tools dialog, confirms it, and returns the
    // messages shown while the filter action ran.
    auto apply = [&](const char *name) {
        kvtest::DialogScript dialogs;
        dialogs.modal<T_frmTools>([name](T_frmTools &t) {
            selectTemplate(t, QString::fromUtf8(name));
            t.btnOK->click();
        });
        w->actFilter->trigger();
        return dialogs.messages();
    };
    // These are the unit 1 invoices once 3 and 7 belong to unit 2.
    const QStringList unit = {"FV0001", "FV0002", "FV0004", "FV0005", "FV0006", "FV0008"};

    // Keywords inside the template's literals: its OR stays inside the unit.
    EXPECT_TRUE(apply("Klíčová slova").isEmpty());
    EXPECT_EQ(column(w, "Číslo"), unit);

    // Brackets that would close the join before the restriction: refused, nothing sent, the list
    // as it was.
    const QString shown = w->Q_Data->SQL();
    const QString userFilter = w->TabUserFilter[0];
    EXPECT_EQ(apply("Nevyvážená"), QStringList{"Neakceptovatelný výběr."});
    EXPECT_EQ(w->Q_Data->SQL(), shown);
    EXPECT_EQ(w->TabUserFilter[0], userFilter);
    EXPECT_EQ(column(w, "Číslo"), unit);
    EXPECT_TRUE(w->actDetail->isEnabled());

    // A statement the server refuses leaves no record to open or delete, and says why.
    const QStringList refused = apply("Chybná");
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].startsWith("Neakceptovatelný výběr.\n\n")) << refused[0].toStdString();
    EXPECT_GT(refused[0].size(), QString("Neakceptovatelný výběr.\n\n").size()) << "the engine's reason beneath";
    // With the grid hidden and the detail and delete actions disabled, only New stays available.
    EXPECT_FALSE(w->dbgChild->isVisible());
    EXPECT_FALSE(w->actDetail->isEnabled());
    EXPECT_FALSE(w->actDelete->isEnabled());
    EXPECT_TRUE(w->actNew->isEnabled());
    {
        kvtest::DialogScript none; // Enter and Delete in the grid do nothing now
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Delete}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(w->dbgChild, &press);
        }
        EXPECT_FALSE(w->DetailShown());
    }
    // A working quick filter brings the grid back and enables the detail and delete actions again.
    quickFilter(w, 1, "fv");
    EXPECT_EQ(column(w, "Číslo"), unit);
    EXPECT_TRUE(w->actDetail->isEnabled());
    EXPECT_TRUE(w->actDelete->isEnabled());
}

TEST_F(VLChildToolsTest, TemplateLongerThanItsColumnIsSaidInCzechAndStaysInTheEditor)
{
    T_frmVLChild *w = open(1);
    const QString count = scalar("select count(*) from dn_filters");
    kvtest::DialogScript dialogs;
    // The first script presses New, which opens the editor that the second script handles. Only
    // after that does the first script cancel the tools dialog.
    dialogs.modal<T_frmTools>([](T_frmTools &t) {
               t.btnNew->click();
               t.btnCancel->click();
           })
        .modal<T_frmToolsNew>([](T_frmToolsNew &n) {
            EXPECT_EQ(n.edtTemplate->maxLength(), 100);
            // 8001 characters is one over the 8000 limit the message names. Saving is refused, and
            // the editor stays open with its text.
            n.edtWhere->setPlainText(QString(8001, u'x'));
            n.btnSave->click();
            EXPECT_FALSE(n.TemplateSaved);
            EXPECT_EQ(n.result(), 0) << "the editor stays open";
            n.btnCancel->click();
        });
    w->actFilter->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList{"Podmínky šablony mohou mít nejvýše 8000 znaků (zadáno 8001)."});
    // The unchanged count shows that the refused save wrote no row.
    EXPECT_EQ(scalar("select count(*) from dn_filters"), count);
}

TEST_F(VLChildToolsTest, ColumnChooserAndCtrlDigits)
{
    T_frmVLChild *w = open(1);
    EXPECT_EQ(w->cbxColumns->text(), "Číslo");
    // The visible columns, in order, are Číslo, Vystaveno, Splatnost and Odběratel. Row 3 of the
    // chooser (from 0) is therefore Odběratel, and Ctrl+3 is Splatnost.
    w->actChange->trigger(); // Ctrl+W
    ASSERT_TRUE(w->lbxColumns->isVisible());
    w->lbxColumns->setCurrentRow(3);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w->lbxColumns, &enter);
    EXPECT_FALSE(w->lbxColumns->isVisible());
    EXPECT_EQ(w->cbxColumns->text(), "Odběratel");
    EXPECT_EQ(w->SearchColumn, "Odběratel");
    w->Action[22]->trigger(); // Ctrl+3
    EXPECT_EQ(w->cbxColumns->text(), "Splatnost");
    w->Action[28]->trigger(); // Ctrl+9: there are seven visible columns
    EXPECT_EQ(w->cbxColumns->text(), "Splatnost");
}

TEST_F(VLChildToolsTest, TitleClicksSortBothWays)
{
    T_frmVLChild *w = open(1);
    auto click = [w](int section) { emit w->dbgChild->horizontalHeader()->sectionClicked(section); };
    // Repeated clicks on the same title switch between "2" and "2 DESC"; clicking another title
    // starts that column ascending.
    click(1);
    EXPECT_EQ(column(w, "Číslo"), (QStringList{"FV0001", "FV0002", "FV0003", "FV0004", "FV0005", "FV0006", "FV0007", "FV0008"}));
    EXPECT_EQ(w->OrderPart, "2");
    click(1);
    EXPECT_EQ(column(w, "Číslo").first(), "FV0008");
    EXPECT_EQ(w->OrderPart, "2 DESC");
    click(1);
    EXPECT_EQ(w->OrderPart, "2");
    click(6);
    EXPECT_EQ(column(w, "Číslo").first(), "FV0007") << "the smallest total";
    EXPECT_TRUE(w->Q_Data->SQL().endsWith(" ORDER BY 7")) << w->Q_Data->SQL().toStdString();
}

TEST_F(VLChildToolsTest, CountAndAverageOfAnEmptyList)
{
    T_frmVLChild *w = open(1);
    quickFilter(w, 1, "XX");
    kvtest::DialogScript dialogs;
    w->mnuCount->trigger();
    // The popup action is looked up by its object name. Its message gives the average of Celkem,
    // which for no rows is 0,00 with a decimal comma.
    w->findChild<QAction *>("GenPopUp106")->trigger();
    EXPECT_EQ(dialogs.texts(), (QStringList{"Počet záznamů: 0", "Průměr ve sloupci Celkem: 0,00"}));
}

TEST_F(VLChildToolsTest, LayoutSaveWritesWidthsSizeAndParsedLimit)
{
    // A column row past the grid's fields describes nothing and keeps its width.
    execElsewhere("insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_sel, col_wdt) "
                  "values (10199, 101, 0, 20, 'Navíc', 'E', 77)");
    T_frmVLChild *w = open(1);
    // Grid section 1 is stored as col_gid 10102. The hidden key column 10101 keeps its stored 0
    // width.
    w->dbgChild->setColumnWidth(1, 123);
    w->resize(900, 600);
    w->actSaveColumns->trigger();
    EXPECT_EQ(scalar("select col_wdt from dn_columns where col_gid = 10102"), "123");
    EXPECT_EQ(scalar("select col_wdt from dn_columns where col_gid = 10101"), "0") << "hidden: its own width";
    EXPECT_EQ(scalar("select col_wdt from dn_columns where col_gid = 10199"), "77");
    EXPECT_EQ(scalar("select vie_wdt || 'x' || vie_hgt from dn_views where vie_gid = 101"), "900x600");

    // The code list view opens with extra arguments under which its limit panel is shown. The
    // limit is saved to dn_design.
    T_frmVLChild *codes = open(6, false, {}, 3);
    ASSERT_TRUE(codes->pnlLimit->isVisible());
    codes->edtLimit->setValue(20);
    codes->actSaveColumns->trigger();
    EXPECT_EQ(scalar("select des_lim from dn_design where des_gid = 64"), "20");
}

TEST_F(VLChildToolsTest, SearchDialogOffersWhatTheRoleGrantsExactly)
{
    // The customer column is shown to the role (e) but not offered for searching (not E).
    execElsewhere("update dn_columns set col_sel = 'e' where col_gid = 10105");
    T_frmVLChild *w = open(1);
    ASSERT_FALSE(w->dbgChild->isColumnHidden(4));
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmTools>([](T_frmTools &t) {
        EXPECT_EQ(t.windowTitle(), "Výběr položek");
        EXPECT_EQ(t.pgcTools->currentWidget(), t.tshConditions);
        EXPECT_FALSE(t.btnNew->isVisible());
        auto *box = t.scbConditionsContents;
        // No editor is built for the customer column. Condition widgets are named by column index
        // (Label1, Edit1, Combo1, Check1), with Edit4 the customer.
        EXPECT_EQ(box->findChild<QWidget *>("Edit4"), nullptr);
        EXPECT_EQ(box->findChild<QWidget *>("Label0"), nullptr) << "the key column has no role";
        ASSERT_NE(box->findChild<QLabel *>("Label1"), nullptr);
        EXPECT_EQ(box->findChild<QLabel *>("Label1")->text(), "Číslo");
        EXPECT_EQ(box->findChild<QLabel *>("Label2")->pos(), QPoint(10, 36)) << "the second row shown";
        EXPECT_NE(qobject_cast<kv::DateEdit *>(box->findChild<QWidget *>("Edit2")), nullptr);
        EXPECT_NE(qobject_cast<kv::CalcEdit *>(box->findChild<QWidget *>("Edit6")), nullptr);
        // A text field starts on ZAČ and a number on "=".
        EXPECT_EQ(box->findChild<QComboBox *>("Combo1")->currentText(), "ZAČ") << "a text field";
        EXPECT_EQ(box->findChild<QComboBox *>("Combo6")->currentText(), "=");
        // Every operator shows whole ("ZAČÍNÁ("), every editor stays inside the dialog.
        for (QComboBox *combo : box->findChildren<QComboBox *>()) {
            const int chosen = combo->currentIndex();
            QString longest;
            for (int i = 0; i < combo->count(); ++i)
                if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) > combo->fontMetrics().horizontalAdvance(longest))
                    longest = combo->itemText(i);
            combo->setCurrentText(longest);
            EXPECT_GE(combo->width(), combo->sizeHint().width()) << longest.toStdString();
            combo->setCurrentIndex(chosen);
        }
        for (QLineEdit *edit : box->findChildren<QLineEdit *>()) {
            if (edit->objectName().startsWith("Edit")) {
                // The right edge of each editor is mapped to dialog coordinates and must lie
                // within the dialog's width.
                EXPECT_LE(edit->mapTo(&t, QPoint(edit->width(), 0)).x(), t.width()) << edit->objectName().toStdString();
            }
        }
        QStringList offered;
        for (int i = 0; i < t.lsbItems->count(); ++i)
            offered << t.lsbItems->item(i)->text();
        EXPECT_EQ(offered, (QStringList{"Číslo", "Vystaveno", "Splatnost", "Bez daně", "Celkem", "Úhrada"}));

        // Numbers from FV0003 up whose total is not above 10 000, negated: above it.
        box->findChild<QLineEdit *>("Edit1")->setText("fv000");
        box->findChild<QComboBox *>("Combo6")->setCurrentText(">");
        box->findChild<QCheckBox *>("Check6")->setChecked(true);
        box->findChild<QLineEdit *>("Edit6")->setText("10000,5");
        t.btnOK->click();
    });
    w->actFind->trigger();
    EXPECT_EQ(column(w, "Číslo"), (QStringList{"FV0008", "FV0007", "FV0006", "FV0005", "FV0001"}));
    EXPECT_EQ(w->TabUserFilter[0], "UPPER(fak_cis) like 'FV000%' AND  NOT (fak_ccs > 10000.5)");

    // The sort page: Vystaveno, then Celkem descending.
    dialogs.modal<T_frmTools>([](T_frmTools &t) {
        EXPECT_EQ(t.windowTitle(), "Třídění");
        EXPECT_TRUE(t.tshSort->isVisible());
        // Rows of lsbItems follow the offered list: 1 is Vystaveno and 4 is Celkem. Celkem goes in
        // first, and Vystaveno stays at row 1 after Celkem leaves the list.
        t.lsbItems->setCurrentRow(4); // Celkem
        t.btnIn->click();
        t.lsbItems->setCurrentRow(1); // Vystaveno
        t.btnIn->click();
        // Checking the first order entry makes Celkem (SQL column 7) descending, which gives "7
        // DESC ,3".
        t.lbxOrders->item(0)->setCheckState(Qt::Checked);
        t.btnOK->click();
    });
    w->actSort->trigger();
    EXPECT_EQ(w->OrderPart, "7 DESC ,3");
    EXPECT_EQ(column(w, "Číslo"), (QStringList{"FV0008", "FV0005", "FV0006", "FV0001", "FV0007"}));
}

TEST_F(VLChildToolsTest, TemplateSavedAppliedUnderAnotherUnitEditedAndDeleted)
{
    T_frmVLChild *w = open(1);
    quickFilter(w, 4, "kavárna");
    w->dbgChildTitleClick(1);
    ASSERT_EQ(column(w, "Číslo"), (QStringList{"FV0001", "FV0005"}));

    // Saved from the active filter and order, under a name with an apostrophe.
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmTools>([](T_frmTools &t) {
               EXPECT_EQ(t.windowTitle(), "Výběrové a řadící filtry");
               EXPECT_TRUE(t.btnNew->isVisible());
               EXPECT_EQ(templateNames(t), (QStringList{"Faktury nad 10 000 Kč", "Prosincové faktury"}));
               t.btnNew->click();
               // New lists the template saved through the editor at once, giving three names.
               EXPECT_EQ(templateNames(t).size(), 3);
               t.btnCancel->click();
           })
        .modal<T_frmToolsNew>([](T_frmToolsNew &n) {
            EXPECT_EQ(n.edtTemplate->text(), "Nepojmenovaná");
            EXPECT_EQ(n.edtWhere->toPlainText(), "Upper(t_partneri.par_fir) like 'KAVÁRNA%'");
            EXPECT_EQ(n.edtOrder->text(), "ORDER BY 2");
            n.edtTemplate->setText("Kavárna's faktury");
            n.btnSave->click();
        });
    w->actFilter->trigger();
    // The stored record has an empty kind for a private template, user 1 and state 1. Its
    // single-quoted literal is stored in double quotes: 'KAVÁRNA%' becomes "KAVÁRNA%".
    EXPECT_EQ(scalar("select fil_nam || '|' || fil_typ || '|' || fil_usr_uid || '|' || fil_sta || '|' || fil_fil || '|' || fil_sor "
                     "from dn_filters where fil_nam starting with 'Kav'"),
              "Kavárna's faktury||1|1|Upper(t_partneri.par_fir) like \"KAVÁRNA%\"|ORDER BY 2");
    const QString gid = scalar("select fil_gid from dn_filters where fil_nam starting with 'Kav'");

    // Edited into a shared template while another private one is primary: no private
    // template stays primary, the edited one keeps its own state.
    execElsewhere("update dn_filters set fil_sta = '2' where fil_gid = 2");
    dialogs.modal<T_frmTools>([](T_frmTools &t) {
               selectTemplate(t, "Kavárna's faktury");
               t.btnSave->click();
               t.btnCancel->click();
           })
        .modal<T_frmToolsNew>([](T_frmToolsNew &n) {
            EXPECT_TRUE(n.cbxPrivate->isChecked());
            EXPECT_TRUE(n.cbxPrivate->isEnabled());
            EXPECT_EQ(n.edtWhere->toPlainText(), "Upper(t_partneri.par_fir) like 'KAVÁRNA%'");
            n.cbxPrivate->setChecked(false);
            n.edtOrder->setText("ORDER BY 2 DESC");
            n.btnSave->click();
        });
    w->actFilter->trigger();
    EXPECT_EQ(scalar("select fil_typ || fil_sta || fil_sor from dn_filters where fil_gid = " + gid), "G1ORDER BY 2 DESC");
    EXPECT_EQ(scalar("select count(*) from dn_filters where fil_typ = 'P' and fil_sta = '2'"), "0");

    // Applied under another unit: that unit's rows, none of the first unit's.
    execElsewhere("update t_faktury set fak_uni_gid = 2 where fak_gid in (1, 2)");
    UserGid = LoginGid = "2";
    T_frmVLChild *other = open(1);
    EXPECT_EQ(column(other, "Číslo"), (QStringList{"FV0002", "FV0001"}));
    dialogs.modal<T_frmTools>([](T_frmTools &t) {
        EXPECT_FALSE(templateNames(t).contains("Prosincové faktury")) << "the first unit's private template";
        selectTemplate(t, "Kavárna's faktury");
        t.btnOK->click();
    });
    other->actFilter->trigger();
    EXPECT_EQ(column(other, "Číslo"), QStringList{"FV0001"});
    // The stored condition carries no unit, so the list built from it is restricted to the current
    // unit 2.
    EXPECT_TRUE(other->ListSql.contains("fak_uni_gid+0=2")) << other->ListSql.toStdString();
    EXPECT_TRUE(other->Q_Data->SQL().contains("(fak_uni_gid=2)")) << other->Q_Data->SQL().toStdString(); // no invoice of none

    // Its owner only may delete it.
    dialogs.modal<T_frmTools>([](T_frmTools &t) {
        selectTemplate(t, "Kavárna's faktury");
        t.DeleteTemplate();
        t.btnCancel->click();
    });
    other->actFilter->trigger();
    EXPECT_EQ(scalar("select count(*) from dn_filters where fil_gid = " + gid), "1");

    UserGid = LoginGid = "1";
    // Back as the owner, the Delete key in the template grid asks for confirmation. The chained
    // yes() answers it, and the row leaves both the grid and the table.
    dialogs.modal<T_frmTools>([](T_frmTools &t) {
               selectTemplate(t, "Kavárna's faktury");
               QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
               QApplication::sendEvent(t.dbgFilters, &del);
               EXPECT_FALSE(templateNames(t).contains("Kavárna's faktury"));
               t.btnCancel->click();
           })
        .yes();
    w->actFilter->trigger();
    EXPECT_EQ(scalar("select count(*) from dn_filters where fil_gid = " + gid), "0");
}

TEST_F(VLChildToolsTest, TemplatesOfEveryViewStaySoAndPrimaryComesFirst)
{
    // Template 3 moves to kind X of view 104 and must still be offered in view 101.
    execElsewhere("update dn_filters set fil_typ = 'X', fil_vie_gid = 104 where fil_gid = 3");
    T_frmVLChild *w = open(1);
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmTools>([](T_frmTools &t) {
               EXPECT_EQ(templateNames(t).first(), "Faktury nad 10 000 Kč") << "the primary one first";
               EXPECT_TRUE(templateNames(t).contains("Výdaje nad 3 000 Kč")) << "kind X of another view";
               selectTemplate(t, "Výdaje nad 3 000 Kč");
               t.btnSave->click();
               t.btnCancel->click();
           })
        .modal<T_frmToolsNew>([](T_frmToolsNew &n) {
            // The private box of a kind X template is cleared and disabled. Saving keeps kind X,
            // and single quotes are stored as double quotes.
            EXPECT_FALSE(n.cbxPrivate->isChecked());
            EXPECT_FALSE(n.cbxPrivate->isEnabled());
            EXPECT_EQ(n.edtWhere->toPlainText(), "t_doklady.dok_sum > 3000 AND t_typ.typ_typ = 'V'");
            n.edtTemplate->setText("Výdaje nad 3 000");
            n.btnSave->click();
        });
    w->actFilter->trigger();
    EXPECT_EQ(scalar("select fil_typ || '|' || fil_nam || '|' || fil_fil from dn_filters where fil_gid = 3"),
              "X|Výdaje nad 3 000|t_doklady.dok_sum > 3000 AND t_typ.typ_typ = \"V\"");

    // OK without choosing takes the primary template: its condition and order.
    dialogs.modal<T_frmTools>([](T_frmTools &t) { t.btnOK->click(); });
    w->actFilter->trigger();
    EXPECT_EQ(column(w, "Číslo"), (QStringList{"FV0004", "FV0003", "FV0002"}));
    EXPECT_EQ(w->OrderPart, "7 DESC");
}

} // namespace
