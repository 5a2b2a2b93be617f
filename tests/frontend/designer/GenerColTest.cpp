// The column generator: its rules as plain data, and the window on a copy of the demo database
// (generating, keeping existing rows, merging roles, saving all or nothing, importing a form file).
#include "frontend/designer/frmGenerCol.h"

#include "frontend/core/uDNGlobal.h"

#include "platform/db/Win1250.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace genercol;

namespace {

// Turns a UTF-8 literal into a QString, so the Czech titles and SQL below compare as the
// characters they spell.
QString Q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Each select item splits into table prefix, column and title. An item without AS takes its column
// name as its title, so b.y gives "y". The keyword is found in either case. Line breaks between
// items and everything from FROM on are skipped. A double-quoted alias loses its quotes but keeps
// its letters.
TEST(GenerColRules, SelectListGivesTableColumnAndTitle)
{
    EXPECT_EQ(ParseSelectList("select a.x AS Nazev, b.y from t"), (QList<SelectPart>{{"a", "x", "Nazev"}, {"b", "y", "y"}}));
    EXPECT_EQ(ParseSelectList(Q("SELECT ks_gid,\r\n ks_kod as \"Kód\" FROM t_ks where 1 = 1")),
              (QList<SelectPart>{{"", "ks_gid", "ks_gid"}, {"", "ks_kod", Q("Kód")}}));
}

// A title matches a field when the two are equal, or when the title in capitals equals the field.
// "rad_gid" in capitals is RAD_GID and matches. "Cena za MJ" in capitals is "CENA ZA MJ", which
// does not equal "Cena za mj".
TEST(GenerColRules, FieldNamesMatchAsTheDatabaseMatchesThem)
{
    const struct {
        const char *title, *field;
        bool same;
    } cases[] = {
        {"rad_gid", "RAD_GID", true},   // unquoted: the database gives capitals
        {"RAD_GID", "RAD_GID", true},   {"Text", "Text", true},
        {"Text", "TEXT", true},         // "Text" unquoted elsewhere names TEXT
        {"TEXT", "Text", false},        // a quoted alias keeps its letters
        {"Cena za MJ", "Cena za mj", false}, {"rad_gid", "RAD_FAK_GID", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SameFieldName(Q(c.title), Q(c.field)), c.same) << c.title << " / " << c.field;

    // An exact match wins over one in other letters.
    Grid g = EmptyGrid();
    // Copies the first row twice so the grid has three rows to title, and adds one hidden flag for
    // each added row.
    g.rows << g.rows.first() << g.rows.first();
    g.hidden << false << false;
    g.set(0, "col_tit", "Kod");
    g.set(1, "col_tit", "KOD");
    g.set(2, "col_tit", "kod");
    // All three titles equal KOD in capitals, so all three match; the exact one, row 1, is chosen
    // over rows 0 and 2.
    EXPECT_EQ(RowOfField(g, "KOD"), 1);
    g.set(1, "col_reg", "-1"); // taken by an earlier field
    // With row 1 out of the running, rows 0 and 2 both match by capitals, and the first in row
    // order is returned.
    EXPECT_EQ(RowOfField(g, "KOD"), 0);
}

// The merge walks the column's letters, keeping those the view also has in the column's case, then
// appends the view's letters the column lacks; an empty side yields the other side. Tracing "EZ"
// with "Zx": Z is kept, x is dropped because the view has no X, and E is appended, giving "ZE".
TEST(GenerColRules, MergeRolesKeepsReadOnlyLettersOfTheView)
{
    const struct {
        const char *view, *column, *merged;
    } cases[] = {
        {"EZ", "e", "eZ"}, {"EZ", "", "EZ"}, {"", "eX", "eX"}, {"E", "EX", "E"}, {"EZ", "Zx", "ZE"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MergeRoles(c.view, c.column), c.merged) << c.view << " " << c.column;
}

// A form string is a run of quoted pieces and #n character codes joined together, where a doubled
// apostrophe inside quotes stands for one apostrophe and a bare number passes through. A colour is
// a named constant, a $-prefixed hexadecimal or a decimal; anything else gives an empty optional.
TEST(GenerColRules, FormStringsAndColours)
{
    EXPECT_EQ(DecodeFormString("'Cena'#160'K'#269"), Q("Cena\u00a0Kč"));
    EXPECT_EQ(DecodeFormString("#268'esk'#225' pošta'"), Q("Česká pošta"));
    EXPECT_EQ(DecodeFormString("'it''s'"), "it's");
    EXPECT_EQ(DecodeFormString("120"), "120");
    EXPECT_EQ(DecodeFormColor("clRed"), 0x0000FF);
    EXPECT_EQ(DecodeFormColor("clNavy"), 0x800000);
    EXPECT_EQ(DecodeFormColor("$00804020"), 0x804020);
    EXPECT_EQ(DecodeFormColor("8388608"), 8388608);
    EXPECT_FALSE(DecodeFormColor("nic").has_value());
}

// With fields KS_GID and KS_KOD, the star line becomes "select KS_GID, " and KS_KOD gets a line of
// its own before the rest of the statement. A statement without a star comes back unchanged.
TEST(GenerColRules, StarExpandsIntoTheFieldNames)
{
    EXPECT_EQ(ExpandStar({"select *", "from t_ks"}, {"KS_GID", "KS_KOD"}), (QStringList{"select KS_GID, ", "KS_KOD", "from t_ks"}));
    EXPECT_EQ(ExpandStar({"select a from t"}, {"A"}), (QStringList{"select a from t"}));
}

// Each test runs on a copy of the demo database with an extra view 990 over t_ks. Only the view
// row is inserted, so its dn_columns start empty and generation begins from nothing.
class GenerColTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.useDemoDatabase();
        database = kvtest::connect(folder.databasePath());
        exec(Q("insert into dn_views (vie_gid, vie_tit, vie_sql, vie_sqd, vie_par, vie_ins, vie_upd, vie_del, vie_sel) values "
               "(990, 'Symboly', 'select ks_gid, ks_kod as \"Kód\", ks_txt as \"Text\" from t_ks', "
               "'select ks_gid, ks_kod as \"Kód\", ks_txt as \"Text\" from t_ks where ks_gid = :g', 'ks_gid', 'E', 'EZ', 'E', 'EZ')"));
    }
    // The window was handed the raw database pointer, so it is destroyed before the database it
    // uses.
    void TearDown() override
    {
        window.reset();
        database.reset();
    }
    // A new window replaces and destroys any earlier one. The Hint property carries the view's gid
    // followed by ';', which is the form every test passes.
    TF_GenerCol &open(const QString &hint)
    {
        window = std::make_unique<TF_GenerCol>(nullptr, database.get());
        window->setProperty("Hint", hint);
        window->show();
        return *window;
    }
    QString scalar(const QString &sql) { return kvtest::scalar(*database, sql); }
    void exec(const QString &sql) { kvtest::exec(*database, sql); }
    // Counts rows whose hidden flag is false. Generation hides the rows of vanished fields instead
    // of removing them, so rows.size() would overcount.
    int visibleRows(const Grid &g)
    {
        return int(std::count(g.hidden.begin(), g.hidden.end(), false));
    }

    kvtest::ProgramFolder folder;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<TF_GenerCol> window;
};

TEST_F(GenerColTest, GeneratesTheDetailDefaultsAndSavesThem)
{
    kvtest::DialogScript dialogs;
    TF_GenerCol &w = open("990;");
    // The detail tab is chosen before generating; the checks below expect its layout, with col_typ
    // 1 for the first page.
    w.tbcMain->setCurrentIndex(1);
    ASSERT_EQ(w.stgProperties->rowCount(), 1) << "a view without columns shows one empty row";
    w.mnuGenerColsClick(); // nothing tested yet: tests first
    Grid g = w.GridOf();
    ASSERT_EQ(visibleRows(g), 3);
    // Rows follow the select list, so row 1 is ks_kod. Its top of 35 is the first row's 10 plus
    // one step of 25, and 110 is the default left.
    EXPECT_EQ(g.cell(1, "col_tit"), Q("Kód"));
    EXPECT_EQ(g.cell(1, "col_col"), "ks_kod");
    EXPECT_EQ(g.cell(1, "col_top"), "35");
    EXPECT_EQ(g.cell(1, "col_lft"), "110");
    EXPECT_EQ(g.cell(1, "col_cmp"), "EDIT");
    EXPECT_EQ(g.cell(1, "col_typ"), "1");
    EXPECT_EQ(g.cell(1, "col_upd"), "EZ");
    EXPECT_EQ(g.cell(1, "col_reg"), "0");
    // The width comes from the same DefaultColumnWidth the test calls, fed the field name in
    // capitals, its kind and its length.
    EXPECT_EQ(g.cell(2, "col_wdt"), QString::number(DefaultColumnWidth("TEXT", db::FieldKind::String, 200)));

    // A title with an apostrophe saves intact.
    g.set(2, "col_tit", Q("Text 'symbolu'"));
    g.set(2, "col_chg", Q("Kód = 'A'"));
    // Edits go through a Grid copy; ShowGrid writes that copy back into the window's table.
    w.ShowGrid(g);
    // Leaving the detail tab with unsaved changes shows "Nejprve uložit", and the tab stays on the
    // detail, as the next two checks read.
    w.tbcMain->setCurrentIndex(0);
    EXPECT_TRUE(dialogs.wasShown("Nejprve uložit"));
    EXPECT_EQ(w.tbcMain->currentIndex(), 1);
    // mnuSaveClick returns whether the save succeeded; all three generated rows reach dn_columns
    // with col_typ 1.
    ASSERT_TRUE(w.mnuSaveClick());
    EXPECT_TRUE(dialogs.wasShown(Q("Změny uloženy.")));
    EXPECT_EQ(scalar("select count(*) from dn_columns where col_vie_gid = 990 and col_typ = 1"), "3");
    EXPECT_EQ(scalar("select col_tit || '|' || col_chg from dn_columns where col_vie_gid = 990 and col_col = 'ks_txt'"),
              Q("Text 'symbolu'|Kód = 'A'"));
}

TEST_F(GenerColTest, PagesStepAndExistingRowsStay)
{
    // Eighteen fields of width 50, named F0 to F17, are enough to overflow the first page.
    Grid g = EmptyGrid();
    QList<ResultField> fields;
    QList<SelectPart> parts;
    for (int i = 0; i < 18; ++i) {
        fields << ResultField{"F" + QString::number(i), 50};
        parts << SelectPart{"", "f" + QString::number(i), "F" + QString::number(i)};
    }
    GenerateOptions o;
    o.viewGid = "990";
    o.tab = 1;
    Generate(g, parts, fields, o);
    ASSERT_EQ(visibleRows(g), 18);
    // Tops rise by 25 from 10, so row 15 sits at 10 + 15·25 = 385. Row 16 would sit at 410, which
    // is past 400, so it starts page 2 (col_typ 2) at the top again.
    EXPECT_EQ(g.cell(15, "col_top"), "385");
    EXPECT_EQ(g.cell(15, "col_typ"), "1");
    EXPECT_EQ(g.cell(16, "col_top"), "10") << "above 400 the next page begins";
    EXPECT_EQ(g.cell(16, "col_typ"), "2");

    // A second generation keeps the existing rows (only their order) and hides the gone ones.
    g.set(3, "col_gid", "77");
    g.set(3, "col_lft", "300");
    fields.move(3, 0);
    parts.move(3, 0);
    fields.removeLast();
    parts.removeLast();
    Generate(g, parts, fields, o);
    // The kept row moves with its field to index 0 and takes order 0, but keeps its gid and its
    // left. The dropped field's row no longer counts as visible.
    EXPECT_EQ(g.cell(0, "col_gid"), "77");
    EXPECT_EQ(g.cell(0, "col_lft"), "300");
    EXPECT_EQ(g.cell(0, "col_ord"), "0");
    EXPECT_EQ(visibleRows(g), 17);
    // Without keeping, the row is filled anew.
    o.keepExisting = false;
    Generate(g, parts, fields, o);
    // The gid still ties the row to its stored record, while the layout goes back to the default
    // left of 110.
    EXPECT_EQ(g.cell(0, "col_gid"), "77");
    EXPECT_EQ(g.cell(0, "col_lft"), "110");
}

// "Položky faktury" of the demo: unaliased columns (rad_gid, rad_fak_gid) come back in capitals.
// With "Nepřepisovat existující sloupce" ticked, generating and saving keeps every stored row,
// the key columns (col_key -1) the sub-detail deletes by among them.
TEST_F(GenerColTest, KeptRowsOfTheDemoStayAsTheyWereWhateverTheLetterCase)
{
    kvtest::DialogScript dialogs;
    // Serialises every column of view 121 into one string in gid order, so the before and after
    // states compare whole. coalesce stops a NULL field from turning the whole concatenation NULL.
    const QString rows = QStringLiteral(
        "select list(col_gid || '|' || col_typ || '|' || col_tit || '|' || coalesce(col_tab, '') || '|' || coalesce(col_col, '') || '|' "
        "|| col_key || '|' || coalesce(col_val, '') || '|' || coalesce(col_cmp, '') || '|' || col_wdt || '|' || coalesce(col_sel, '') "
        "|| '|' || coalesce(col_upd, ''), ';') from (select * from dn_columns where col_vie_gid = 121 order by col_gid)");
    const QString before = scalar(rows);
    ASSERT_TRUE(before.contains("12101|0|rad_gid|t_radky|rad_gid|-1|")) << qPrintable(before);
    // Both tabs are tried, each on a freshly opened window, and the stored rows must come out
    // unchanged after each save.
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        TF_GenerCol &w = open("121;");
        w.tbcMain->setCurrentIndex(tab);
        ASSERT_TRUE(w.cbxRewrite->isChecked()) << "ticked by default";
        const Grid shown = w.GridOf();
        w.mnuGenerColsClick();
        const Grid generated = w.GridOf();
        ASSERT_EQ(visibleRows(generated), visibleRows(shown)) << "no row added, none hidden";
        for (int r = 0; r < shown.rows.size(); ++r) {
            // Rows are matched by title, since regeneration may reorder them; the gid and key must
            // survive on every one.
            const int at = generated.rowOfTitle(shown.cell(r, "col_tit"));
            ASSERT_GE(at, 0) << qPrintable(shown.cell(r, "col_tit"));
            EXPECT_EQ(generated.cell(at, "col_gid"), shown.cell(r, "col_gid"));
            EXPECT_EQ(generated.cell(at, "col_key"), shown.cell(r, "col_key"));
        }
        ASSERT_TRUE(w.mnuSaveClick());
        EXPECT_EQ(scalar(rows), before);
    }
}

TEST_F(GenerColTest, FailedSaveLeavesViewsAndColumnsAsTheyWere)
{
    kvtest::DialogScript dialogs;
    TF_GenerCol &w = open("990;");
    // A first successful save gives the view stored columns, whose state is snapshotted below.
    w.mnuGenerColsClick();
    ASSERT_TRUE(w.mnuSaveClick());
    const QString views = scalar("select vie_tit || vie_sql from dn_views where vie_gid = 990");
    const QString columns = scalar("select list(col_gid || col_tit, ',') from dn_columns where col_vie_gid = 990");

    open("990;");
    // Every change below is one the save must write: the view row, the statement, a renamed
    // column, an update with a non-number gid and width, and finally an insert.
    window->SetViewValue("vie_tit", Q("Symboly 'nové'"));
    window->memSQL->setPlainText("select ks_gid from t_ks");
    Grid g = window->GridOf();
    g.set(1, "col_tit", "Jiný");
    g.set(2, "col_gid", "abc"); // no such row: the update of a non-number key
    g.set(2, "col_wdt", "x");
    // A copy of row 0 with an empty gid becomes a new row to insert.
    g.rows << g.rows.at(0);
    g.hidden << false;
    g.set(3, "col_gid", QString());
    g.set(3, "col_tit", QString(300, 'x')); // too long for col_tit: the insert fails at the end
    window->ShowGrid(g);
    // The failing save reports false and keeps the window open and modified. Neither table differs
    // from the snapshot, so no earlier statement of the save persisted.
    EXPECT_FALSE(window->mnuSaveClick());
    EXPECT_TRUE(window->Modified);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(scalar("select vie_tit || vie_sql from dn_views where vie_gid = 990"), views);
    EXPECT_EQ(scalar("select list(col_gid || col_tit, ',') from dn_columns where col_vie_gid = 990"), columns);
}

TEST_F(GenerColTest, FormFileGivesLayoutAndDecorations)
{
    kvtest::DialogScript dialogs;
    TF_GenerCol &w = open("990;");
    w.tbcMain->setCurrentIndex(1);
    w.mnuGenerColsClick();
    ASSERT_TRUE(w.mnuSaveClick());
    open("990;");
    // On the list tab the import is refused with a message; the detail tab is chosen before the
    // real import.
    window->tbcMain->setCurrentIndex(0);
    window->mnuLoadDFMClick();
    EXPECT_TRUE(dialogs.wasShown(Q("Je třeba přepnout na detail.")));
    window->tbcMain->setCurrentIndex(1);

    QDir(folder.dir()).mkpath("DETAILY");
    // Edit1's hint decodes to "Kód;UPPER": the part before ';' names the column and the rest
    // becomes col_par. Edit1 follows the TabSheet2 page, hence col_typ 2. Edit2's hint names no
    // column and yields the message checked below.
    const QString form = Q("object Form1: TForm1\n"
                           "  Caption = '12'\n  Width = 640\n  Height = 480\n"
                           "  object TabSheet2: TTabSheet\n    Caption = 'TabSheet2'\n  end\n"
                           "  object Edit1: TMaskEdit\n    Left = 120\n    Top = 40\n    Width = 90\n    Height = 21\n"
                           "    Hint = 'K'#243'd;UPPER'\n    TabOrder = 1\n    EditMask = '>aaa;1;_'\n  end\n"
                           "  object Edit2: TEdit\n    Hint = 'Nic'\n  end\n"
                           "  object LabelCena: TLabel\n    Left = 10\n    Top = 8\n    Caption = 'Cena v K'#269\n    Color = clNavy\n  end\n"
                           "  object Bevel1: TBevel\n    Left = 5\n    Style = bsRaised\n    Shape = bsFrame\n  end\n"
                           "end\n");
    QFile file(folder.path("DETAILY/symboly.DFM"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kv::toWin1250(form));
    file.close();
    // FormFolder points the import at the program folder, where it finds DETAILY/symboly.DFM.
    window->FormFolder = folder.dir();
    for (int round = 0; round < 2; ++round)
        window->mnuLoadDFMClick();
    EXPECT_TRUE(dialogs.wasShown(Q("Nelze napojit sloupec: Nic (Pokud není žádný název, chybí napojení v hintu)")));
    EXPECT_TRUE(dialogs.wasShown("Hotovo."));
    Grid g = window->GridOf();
    const int r = g.rowOfTitle(Q("Kód"));
    ASSERT_GE(r, 0);
    EXPECT_EQ(g.cell(r, "col_lft"), "120");
    EXPECT_EQ(g.cell(r, "col_typ"), "2");
    EXPECT_EQ(g.cell(r, "col_par"), "UPPER");
    EXPECT_EQ(g.cell(r, "col_msk"), ">aaa;1;_");
    EXPECT_EQ(g.cell(r, "col_ord"), "1") << "TabOrder plus the edits before the page (none)";
    EXPECT_EQ(window->ViewValue("vie_wdt"), "640");
    // Each decoration once, after two imports; missing geometry is 0.
    EXPECT_EQ(scalar("select count(*) from dn_objects where obj_des_gid = 12"), "2");
    // LabelCena had no Width, so obj_wdt is 0. clNavy is stored as 8388608, which is 0x800000, the
    // value DecodeFormColor gives for it.
    EXPECT_EQ(scalar("select obj_cmp || '|' || obj_val || '|' || obj_clr || '|' || obj_wdt || '|' || obj_pag || '|' || obj_vie_gid "
                     "from dn_objects where obj_des_gid = 12 and obj_nam = 'LabelCena'"),
              Q("LABEL|Cena v Kč|8388608|0|2|990"));
    // Bevel properties are kept as NAME=value pairs, each ended by ';', in the form's order.
    EXPECT_EQ(scalar("select obj_val from dn_objects where obj_des_gid = 12 and obj_nam = 'Bevel1'"), "STYLE=bsRaised;SHAPE=bsFrame;");
    ASSERT_TRUE(window->mnuSaveClick());
    // After the save, the imported left and mask are in dn_columns.
    EXPECT_EQ(scalar(Q("select col_lft || col_msk from dn_columns where col_vie_gid = 990 and col_tit = 'Kód'")), "120>aaa;1;_");
}

} // namespace
