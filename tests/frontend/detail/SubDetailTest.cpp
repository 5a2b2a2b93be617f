// The sub-detail window on the demo database: the lines of a received invoice listed, inserted,
// edited and deleted (read back with SQL), a refused statement leaving everything as it was, and
// small views of its own for the page's layout, presets, change rules and the date rule.
#include "frontend/detail/frmSubDetail.h"

#include "frontend/core/uDNGlobal.h"

#include "platform/os/ProgramPaths.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GradientButton.h"
#include "platform/ui/MaskedEdit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"

#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>

#include <QHeaderView>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString Q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Each test copies the demo database into its own program folder and connects to it, so inserts,
// triggers and exceptions made here reach no other test.
class SubDetailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.useDemoDatabase();
        database = kvtest::connect(folder.databasePath());
        kv::setProgramDir(folder.dir());
        // These globals stand for a logged-in user. The role E matches the 'E' that addView writes
        // into a view's rights and into its fields' roles.
        LoginGid = "1";
        UserGid = "1";
        UserRoles = "E";
        ActiveLanguage = "CZ";
        UserDisplay = "DEMO";
    }
    void TearDown() override
    {
        // The window is destroyed before the database because it was given the raw connection
        // pointer in open and must not outlive it.
        window.reset();
        database.reset();
        // Clearing the login globals means a later test that forgets SetUp's values starts with no
        // user.
        LoginGid.clear();
        UserGid.clear();
        UserDisplay.clear();
    }

    T_frmSubDetail &open(const QString &hint)
    {
        // Assigning a new window destroys any window an earlier open in the same test created, so
        // tests that reopen first call reset only when they need the old one gone at a given
        // point.
        window = std::make_unique<T_frmSubDetail>(nullptr, database.get());
        // The hint "view title;id;id;" names the view to list and the key values for its
        // parameters, as HintGivesTheViewAndItsIds shows.
        window->setProperty("Hint", hint);
        window->show();
        return *window;
    }
    QString scalar(const QString &sql) { return kvtest::scalar(*database, sql); }
    void exec(const QString &sql) { kvtest::exec(*database, sql); }
    template <typename T>
    T *comp(int gid)
    {
        // Page controls are named by field gid; addView numbers them view gid * 100 + order, so
        // view 990's second field is "GenDetailComp99001".
        return window->findChild<T *>("GenDetailComp" + QString::number(gid));
    }
    // -1 marks a list with no model yet, so it is never confused with an empty list's 0 rows.
    int rows() { return window->dbgChild->model() ? window->dbgChild->model()->rowCount() : -1; }
    // A small view of the window's own: its key a_gid listed, and the page's fields
    // "title:kind:key:val:roles[:chg]", one a definition.
    void addView(int gid, const QString &title, const QString &sql, const QString &sqd, const QStringList &fields)
    {
        // The title and both SQL texts are pasted in by arg. A view whose parameter is a_gid and
        // whose insert, update, delete and select rights are all 'E' needs its texts free of
        // apostrophes.
        exec(QString("insert into dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel) "
                     "values (%1, '%2', '%3', '%4', 'a_gid', 'E', 'E', 'E', 'E')")
                 .arg(gid)
                 .arg(title, sql, sqd));
        // The key column gets gid * 100 + 99 and col_key -1, so it stays clear of the field gids
        // as long as a view has fewer than 99 fields; view 990 gives 99099.
        exec(QString("insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_wdt, col_key) "
                     "values (%1, %2, 0, 0, 'a_gid', 't_a', 'a_gid', '', 0, -1)")
                 .arg(gid * 100 + 99)
                 .arg(gid));
        int ord = 0;
        for (const QString &f : fields) {
            // Parts: [0] title, [1] control kind, [2] col_key, [3] col_val, [4] roles, optional
            // [5] change rule. The first five parts must be present, since p[4] is read directly.
            const QStringList p = f.split(':');
            // The multi-argument arg fills %4..%10 in order. The column is the title lowercased,
            // the roles go into both col_ins and col_upd, and an empty value or change rule
            // becomes NULL, not an empty string.
            exec(QString("insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_ins, col_upd, "
                         "col_cmp, col_wdt, col_hgt, col_key, col_val, col_chg) values (%1, %2, 1, %3, '%4', 't_a', '%5', '%6', '%6', "
                         "'%7', 80, 21, %8, %9, %10)")
                     .arg(gid * 100 + ord)
                     .arg(gid)
                     .arg(ord)
                     .arg(p[0], p[0].toLower(), p[4], p[1], p[2], p[3].isEmpty() ? "NULL" : "'" + p[3] + "'",
                          p.value(5).isEmpty() ? "NULL" : "'" + p.value(5) + "'"));
            // ord serves both as col_ord, which orders the page, and as the offset in the field's
            // gid.
            ++ord;
        }
    }

    kvtest::ProgramFolder folder;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<T_frmSubDetail> window;
};

TEST_F(SubDetailTest, HintGivesTheViewAndItsIds)
{
    // No database is given: SetHint only splits the hint, so no query runs.
    T_frmSubDetail w(nullptr, nullptr);
    const struct {
        const char *hint;
        const char *title;
        const char *ids;
    } cases[] = {
        {"Položky faktury;3;", "Položky faktury", "3"},
        {"Položky faktury;5;;9;", "Položky faktury", "5;9"},
        {"Položky faktury", "Položky faktury", ""},
        {"", "", ""},
    };
    // Empty parts are dropped: "Položky faktury;5;;9;" gives the title and ids "5;9", and a hint
    // with no ';' gives no ids.
    for (const auto &c : cases) {
        w.SetHint(Q(c.hint));
        EXPECT_EQ(w.SubViewTitle, Q(c.title)) << c.hint;
        EXPECT_EQ(w.SubKeyList, Q(c.ids)) << c.hint;
    }
}

TEST_F(SubDetailTest, ListsTheLinesOfTheInvoiceTheActionGives)
{
    // The demo's action on the received invoices opens this window with the view and the gid.
    EXPECT_EQ(scalar("select exe_par from dn_extern where exe_gid = 13"), Q("_frmSubDetail Položky faktury;fak_gid"));
    T_frmSubDetail &w = open(Q("Položky faktury;3;"));
    EXPECT_EQ(w.SubViewTitle, Q("Položky faktury"));
    EXPECT_EQ(w.SubKeyValues, QStringList{"3"});
    // Invoice 3 has two lines in the demo data, as the count queries in
    // InsertEditAndDeleteReadBack also show.
    ASSERT_EQ(rows(), 2);
    EXPECT_TRUE(w.dbgChild->isColumnHidden(0)); // rad_gid: no role
    EXPECT_FALSE(w.dbgChild->isColumnHidden(2));
    EXPECT_EQ(w.dbgChild->columnWidth(2), 260);
    EXPECT_EQ(w.dbgChild->model()->headerData(2, Qt::Horizontal).toString(), "Text");
    EXPECT_EQ(w.btnXI->text(), Q("Uložit (Ctrl+S)"));
}

TEST_F(SubDetailTest, TwoLineGridsGiveTheListTwoLinesPerRow)
{
    // The one-line row height is measured first and serves as the reference for the two-line
    // window.
    const int one = open(Q("Položky faktury;3;")).dbgChild->verticalHeader()->defaultSectionSize();
    window.reset();
    // MultilineGrids is set only around open, since the window takes it while being built.
    // Resetting it at once keeps it from affecting other tests.
    MultilineGrids = true;
    T_frmSubDetail &w = open(Q("Položky faktury;3;"));
    MultilineGrids = false;
    EXPECT_EQ(w.dbgChild->verticalHeader()->defaultSectionSize(), 2 * one);
    EXPECT_TRUE(w.dbgChild->wordWrap());
}

TEST_F(SubDetailTest, InsertEditAndDeleteReadBack)
{
    kvtest::DialogScript dialogs;
    T_frmSubDetail &w = open(Q("Položky faktury;3;"));
    ASSERT_EQ(rows(), 2);

    // A new line: the invoice's gid and the stored presets come in, an apostrophe saves intact.
    w.actInsertExecute();
    // Page 1 is the record page and page 0 the list.
    ASSERT_EQ(w.pgcMain->currentIndex(), 1);
    // 12112 receives the invoice gid 3 from the hint, while 12113 and 12117 show the stored
    // presets 1 and 21.
    EXPECT_EQ(comp<kv::MaskedEdit>(12112)->Value(), "3");
    EXPECT_EQ(comp<kv::MaskedEdit>(12113)->Value(), "1");
    EXPECT_EQ(comp<kv::CalcEdit>(12117)->ValueText(), "21");
    comp<kv::MaskedEdit>(12114)->SetValue(Q("Montáž 'na klíč'"));
    comp<kv::CalcEdit>(12115)->SetValueText("2");
    // The value is typed with a decimal comma and stored as 150.50, as the read-back below shows.
    comp<kv::CalcEdit>(12116)->SetValueText("150,5");
    ASSERT_TRUE(w.actSaveExecute());
    // A saved new line returns to the list, which is read again and now has three rows.
    EXPECT_EQ(w.pgcMain->currentIndex(), 0);
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(scalar("select count(*) from t_radky where rad_fak_gid = 3"), "3");
    // The apostrophes are doubled in the SQL literal so the search matches the text as typed.
    const QString gid = scalar(Q("select rad_gid from t_radky where rad_txt = 'Montáž ''na klíč'''"));
    ASSERT_FALSE(gid.isEmpty());
    // Expected fields are fak_gid 3, quantity 2, price 150.5, tax 21 and the preset 1, in the
    // column formats the query returns.
    EXPECT_EQ(scalar("select rad_fak_gid || '/' || rad_mno || '/' || rad_cks || '/' || rad_dan || '/' || rad_sta from t_radky where rad_gid = " + gid),
              "3/2.000/150.50/21/1");

    // Editing the first line: only that row changes.
    w.dbgChild->selectRow(0);
    w.actEditExecute();
    ASSERT_EQ(w.pgcMain->currentIndex(), 1);
    EXPECT_EQ(comp<kv::MaskedEdit>(12114)->Value(), Q("Dřevěné regály na míru"));
    comp<kv::MaskedEdit>(12114)->SetValue(Q("Regály z dubu"));
    ASSERT_TRUE(w.actSaveExecute());
    EXPECT_EQ(w.pgcMain->currentIndex(), 1) << "an edited record stays open";
    EXPECT_EQ(scalar("select rad_txt from t_radky where rad_gid = 4"), Q("Regály z dubu"));
    EXPECT_EQ(scalar("select rad_txt from t_radky where rad_gid = 5"), Q("Doprava"));

    // Deleting the new line after the question.
    w.actEscapeExecute();
    ASSERT_EQ(w.pgcMain->currentIndex(), 0);
    ASSERT_EQ(rows(), 3);
    // The new line is the third row after the list was reread.
    w.dbgChild->selectRow(2);
    // The answer is scripted before the action because the question is asked during
    // actDeleteExecute.
    dialogs.yes();
    w.actDeleteExecute();
    EXPECT_TRUE(dialogs.wasShown(Q("Chcete položku opravdu vymazat?")));
    EXPECT_EQ(scalar("select count(*) from t_radky where rad_gid = " + gid), "0");
    EXPECT_EQ(scalar("select count(*) from t_radky where rad_fak_gid = 3"), "2");
    EXPECT_EQ(rows(), 2);
}

TEST_F(SubDetailTest, RefusedStatementLeavesEverythingAsBefore)
{
    exec("create exception e_zakaz 'Zakázaný text'");
    // The trigger fires on both insert and update, so the new line and the edit are each refused
    // by the database itself.
    exec("create trigger t_radky_zakaz for t_radky before insert or update as begin "
         "if (new.rad_txt = 'ZAKAZ') then exception e_zakaz; end");
    kvtest::DialogScript dialogs;
    T_frmSubDetail &w = open(Q("Položky faktury;3;"));
    // This snapshot of every line is compared after the refusal, so a partial write would show.
    const QString before = scalar("select list(rad_gid || ':' || rad_txt, ',') from t_radky");

    w.actInsertExecute();
    comp<kv::MaskedEdit>(12114)->SetValue("ZAKAZ");
    comp<kv::CalcEdit>(12116)->SetValueText("10");
    EXPECT_FALSE(w.actSaveExecute());
    EXPECT_TRUE(dialogs.texts().join("\n").contains(Q("Zakázaný text")));
    EXPECT_EQ(w.pgcMain->currentIndex(), 1) << "the page stays open";
    EXPECT_TRUE(w.SubModified);
    EXPECT_EQ(comp<kv::MaskedEdit>(12114)->Value(), "ZAKAZ") << "what the user typed stays";
    EXPECT_EQ(scalar("select list(rad_gid || ':' || rad_txt, ',') from t_radky"), before);

    // The same for an edit; a corrected value then saves.
    w.actEscapeExecute();
    w.dbgChild->selectRow(1);
    w.actEditExecute();
    comp<kv::MaskedEdit>(12114)->SetValue("ZAKAZ");
    EXPECT_FALSE(w.actSaveExecute());
    // The stored text is unchanged after the refused update, and the page still holds the typed
    // value, which is then corrected and saved.
    EXPECT_EQ(scalar("select rad_txt from t_radky where rad_gid = 5"), "Doprava");
    comp<kv::MaskedEdit>(12114)->SetValue(Q("Doprava a montáž"));
    EXPECT_TRUE(w.actSaveExecute()) << dialogs.texts().join("\n").toStdString();
    EXPECT_EQ(scalar("select rad_txt from t_radky where rad_gid = 5"), Q("Doprava a montáž"));
}

// The database refuses the commit of a delete (a commit trigger): the refusal is shown, the list
// shows the line still stored, and closing the window says and changes nothing more.
TEST_F(SubDetailTest, RefusedCommitOfADeleteIsShownAndTheLineStays)
{
    exec("create exception e_uzaverka 'Obdobi je uzavreno'");
    // The delete trigger only marks the transaction, so the delete statement itself succeeds.
    exec("create trigger t_radky_smazano for t_radky before delete as begin "
         "rdb$set_context('USER_TRANSACTION', 'RADKY_SMAZANY', '1'); end");
    // The commit trigger raises the exception when the mark is set, so the refusal comes at
    // commit.
    exec("create trigger t_uzaverka on transaction commit as begin "
         "if (rdb$get_context('USER_TRANSACTION', 'RADKY_SMAZANY') = '1') then exception e_uzaverka; end");
    kvtest::DialogScript dialogs;
    T_frmSubDetail &w = open(Q("Položky faktury;3;"));
    EXPECT_EQ(w.windowTitle(), Q("Položky faktury")) << "the view's title, not the form's name";
    ASSERT_EQ(rows(), 2);
    w.dbgChild->selectRow(0);
    dialogs.yes();
    w.actDeleteExecute();
    const QString shown = dialogs.texts().join("\n");
    EXPECT_TRUE(shown.contains(Q("Záznam nelze smazat.")) && shown.contains("Obdobi je uzavreno")) << qPrintable(shown);
    EXPECT_EQ(rows(), 2) << "the list shows what is stored";

    // Only the dialogs shown while closing are checked next.
    dialogs.clearShown();
    w.close();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join("\n"));
    // A separate connection sees only committed data, so its count shows the line is still stored.
    auto other = kvtest::connect(folder.databasePath());
    EXPECT_EQ(kvtest::scalar(*other, "select count(*) from t_radky where rad_fak_gid = 3"), "2");
}

TEST_F(SubDetailTest, PageStacksVisibleFieldsAndPresetsIds)
{
    exec("create table t_a (a_gid integer not null primary key, a_x integer, a_y integer, a_prvni varchar(20), a_druhy varchar(20))");
    // The list has two parameters :x and :y, filled in order from the hint's ids by the two fields
    // with col_key -2. "Druhy" has no roles and is therefore hidden.
    addView(990, "Pokus", "select a_gid, a_prvni from t_a where a_x = :x and a_y = :y", "select * from t_a where a_gid = :g",
            {"Prvni:EDIT:0::E", "Druhy:EDIT:0::", "a_x:EDIT:-2::E", "a_y:EDIT:-2::E"});
    kvtest::DialogScript dialogs;
    T_frmSubDetail &w = open("Pokus;5;9;");
    // Table t_a is empty, so the list has no rows. The joined dialog texts are printed if anything
    // else went wrong.
    ASSERT_EQ(rows(), 0) << dialogs.texts().join("\n").toStdString();
    w.actEditExecute();
    EXPECT_TRUE(dialogs.wasShown(Q("Nelze prohlížet prázdný seznam")));
    EXPECT_EQ(w.pgcMain->currentIndex(), 0);

    w.actInsertExecute();
    // The layout is label at (10, 10), edit at x 100, and rows 25 pixels apart: the first visible
    // field is at y 10 and the next at 35.
    EXPECT_EQ(comp<kv::MaskedEdit>(99000)->y(), 10);
    EXPECT_TRUE(comp<kv::MaskedEdit>(99001)->isHidden());
    EXPECT_EQ(comp<kv::MaskedEdit>(99002)->y(), 35) << "a hidden field takes no row";
    EXPECT_EQ(comp<kv::MaskedEdit>(99000)->x(), 100);
    EXPECT_EQ(window->findChild<QLabel *>("GenDetailLabel99000")->pos(), QPoint(10, 10));
    // The ids 5 and 9 from the hint preset a_x and a_y in order.
    EXPECT_EQ(comp<kv::MaskedEdit>(99002)->Value(), "5");
    EXPECT_EQ(comp<kv::MaskedEdit>(99003)->Value(), "9");
    w.close();

    // One id for two fields: the page is not built.
    dialogs.clearShown();
    // One id for two key -2 fields: the message names the count, and no field or scroll area is
    // built.
    open("Pokus;5;");
    window->actInsertExecute();
    EXPECT_TRUE(dialogs.wasShown("Chybny pocet -2 a parametru"));
    EXPECT_TRUE(window->scbSubDetail->isHidden());
    EXPECT_TRUE(window->Fields().empty());
}

TEST_F(SubDetailTest, ChangeRuleCopiesTheFirstAssignmentUncomputed)
{
    exec("create table t_a (a_gid integer not null primary key, a_cena varchar(40), a_celkem varchar(40))");
    // The change rule sits on Cena and copies into Celkem when Cena changes.
    addView(991, "Pravidla", "select a_gid from t_a", "select * from t_a where a_gid = :g",
            {"Cena:EDIT:0::E:Celkem = Cena", "Celkem:EDIT:0::E"});
    T_frmSubDetail &w = open("Pravidla");
    w.actInsertExecute();
    const struct {
        const char *rule;
        const char *price;
        const char *total;
    } cases[] = {
        {"Celkem = Cena", "12,5", "12.5"},
        {"Celkem = Cena*2", "7", "7*2"},            // not computed
        {"Celkem = Cena; Cena = 1", "8", "Cena;Cena=1"}, // the rest is copied text
    };
    for (const auto &c : cases) {
        // The rule is swapped in the field's definition between cases, so all three run on the
        // same page. The rule is read when the value changes.
        const_cast<meta::DnColumn &>(w.Fields()[0].def).col_chg = Q(c.rule);
        comp<kv::MaskedEdit>(99100)->clearFocus();
        // The cases show the copy is text, not a result: "12,5" arrives as "12.5", price 7 under
        // "Cena*2" gives "7*2", and under "Celkem = Cena; Cena = 1" Celkem receives "Cena;Cena=1".
        comp<kv::MaskedEdit>(99100)->SetValue(Q(c.price));
        EXPECT_EQ(comp<kv::MaskedEdit>(99101)->Value(), Q(c.total)) << c.rule;
    }
    EXPECT_TRUE(w.SubModified);
}

TEST_F(SubDetailTest, EscapeReturnsToTheListThenCloses)
{
    T_frmSubDetail &w = open(Q("Položky faktury;3;"));
    w.actEditExecute();
    ASSERT_EQ(w.pgcMain->currentIndex(), 1);
    w.actEscapeExecute();
    EXPECT_EQ(w.pgcMain->currentIndex(), 0);
    EXPECT_TRUE(w.isVisible());
    // Leaving the page drops its fields; a second Escape on the list hides the window.
    EXPECT_TRUE(w.Fields().empty());
    w.actEscapeExecute();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SubDetailTest, DateRuleOfTheDocumentLinesBindsItsKey)
{
    exec("create table t_jshlavni (jsh_gid integer, jsh_d54d date)");
    exec("create table t_jspolozky (jsp_gid integer, jsp_jsh_gid integer)");
    exec("create table t_jsd (jsd_gid integer not null primary key, jsd_dat date, jsd_jsp_gid varchar(40))");
    exec("insert into t_jshlavni values (1, '2026-03-31')");
    exec("insert into t_jspolozky values (7, 1)");
    // The rule is found by this view title; its date field is 106700 and its line field 106701.
    addView(1067, Q("Řádky dokladu"), "select jsd_gid from t_jsd", "select * from t_jsd where jsd_gid = :g",
            {"Datum:DATE:0::E", "JSD_JSP_GID:EDIT:0::E"});
    kvtest::DialogScript dialogs;
    T_frmSubDetail &w = open(Q("Řádky dokladu"));
    w.actInsertExecute();
    auto *date = comp<kv::DateEdit>(106700);
    auto *line = comp<kv::MaskedEdit>(106701);
    const struct {
        const char *date;
        const char *line;
        bool ok;
        const char *message;
    } cases[] = {
        {"", "7", false, "Neplatné datum."},
        {"15.03.2026", "7", true, ""},
        {"15.04.2026", "7", false, "Datum dokumentu musí být menší nebo roven: 31.03.2026"},
        {"15.04.2026", "7 or 1=1", true, ""}, // no whole number: no query
        {"15.04.2026", "8", true, ""},        // no such line
    };
    for (const auto &c : cases) {
        dialogs.clearShown();
        date->SetDateText(Q(c.date));
        line->SetValue(Q(c.line));
        EXPECT_EQ(w.ValidateSubDetail(), c.ok) << c.date << " " << c.line;
        // SubValidationOk is checked to hold the same result that ValidateSubDetail returns.
        EXPECT_EQ(w.SubValidationOk, c.ok);
        EXPECT_EQ(dialogs.texts().join(""), Q(c.message)) << c.date << " " << c.line;
    }
}

} // namespace
