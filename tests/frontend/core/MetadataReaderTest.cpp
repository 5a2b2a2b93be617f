// The metadata readers: every dn_* table read into its struct from "select *", the defaults of
// the optional columns on an older database that lacks them, nulls, joined rows and the
// control kinds of detail fields.
#include "frontend/core/uMetadata.h"
#include "tests/support/Fixtures.h"

#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

using namespace meta;

namespace {

// Every column of every table with its kind: 'I' integer, 'S' text, 'B' blob. A test row
// holds, in each text or blob column, the column's own name and, in each integer column, its
// position in this list (from 1), so a reader that takes a value from the wrong column is seen.
const QMap<QString, QStringList> &tableColumns()
{
    // Built on first use and kept for the run. The order of each list fixes the numbers that
    // insertTestRow stores and numberOf expects; QMap keeps the tables sorted by name.
    static const QMap<QString, QStringList> tables = {
        {"dn_app", {"app_cpt S", "app_sch S", "app_bkg I", "app_img B", "app_fnt S", "app_row I", "app_ver S"}},
        {"dn_start", {"sta_gid I", "sta_tit S", "sta_ord I", "sta_rol S", "sta_uni I", "sta_ins S"}},
        {"dn_design", {"des_gid I", "des_sta_gid I", "des_vie_gid I", "des_ord I", "des_tit S", "des_ico B", "des_key S",
                       "des_lim I"}},
        {"dn_views", {"vie_gid I", "vie_tit S", "vie_sql B", "vie_sqd B", "vie_par S", "vie_ins S", "vie_upd S",
                      "vie_del S", "vie_sel S", "vie_typ S", "vie_lev I", "vie_ord I", "vie_pag S", "vie_cnd S",
                      "vie_wng_gid I", "vie_doc B", "vie_wdt I", "vie_hgt I"}},
        {"dn_columns", {"col_gid I", "col_vie_gid I", "col_typ I", "col_ord I", "col_tit S", "col_tab S", "col_col S",
                        "col_sel S", "col_ins S", "col_upd S", "col_del S", "col_wdt I", "col_lft I", "col_top I",
                        "col_hgt I", "col_lab I", "col_cmp S", "col_msk S", "col_par S", "col_key I", "col_val S",
                        "col_req I", "col_cop I", "col_chg S", "col_mnu I", "col_var S", "col_lck I", "col_reg I"}},
        {"dn_objects", {"obj_vie_gid I", "obj_des_gid I", "obj_pag I", "obj_cmp S", "obj_nam S", "obj_lft I",
                        "obj_top I", "obj_wdt I", "obj_hgt I", "obj_val S", "obj_clr I"}},
        {"dn_grids", {"gri_gid I", "gri_vie_gid I", "gri_pag I", "gri_top I", "gri_lft I", "gri_hgt I", "gri_wdt I",
                      "gri_par S"}},
        {"dn_extern", {"exe_gid I", "exe_vie I", "exe_typ I", "exe_grp I", "exe_ord I", "exe_tit S", "exe_rol S",
                       "exe_par S", "exe_sav I", "exe_wng_gid I", "exe_mnu I"}},
        {"dn_warnings", {"wng_gid I", "wng_txt S"}},
        {"dn_params", {"par_cis S", "par_txt S", "par_val I"}},
        {"dn_history", {"his_par S", "his_val S"}},
        {"dn_filters", {"fil_gid I", "fil_vie_gid I", "fil_usr_uid I", "fil_nam S", "fil_typ S", "fil_fil S", "fil_sor S",
                        "fil_sta S"}},
        {"dn_reports", {"rep_gid I", "rep_tit S", "rep_typ S", "rep_vie_tit S", "rep_rol S", "rep_par S", "rep_ses S",
                        "rep_sql S"}},
        {"dn_phrases", {"phr_gid I", "phr_usr_gid I", "phr_key S", "phr_txt B"}},
        {"dn_ini", {"ini_usr_gid I", "ini_sec S", "ini_ite S", "ini_val S"}},
        {"dn_rss", {"rss_nam S", "rss_url S", "rss_usr_gid I"}},
        {"dn_log", {"log_guid S", "log_sta S", "log_pcn S", "log_dbu S", "log_app S"}},
        {"dn_languages", {"lan_tit S", "lan_cod S"}},
    };
    return tables;
}

// The value a test row holds in a column.
QString textOf(const char *column) { return QString::fromLatin1(column); }
// The 1-based position of the column in its table's list, which is also the value insertTestRow
// stored there. In dn_app, app_row is sixth, so it gives 6.
int numberOf(const QString &table, const char *column)
{
    const QStringList &columns = tableColumns()[table];
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].section(' ', 0, 0) == QLatin1String(column))
            return i + 1;
    // An unknown table or column fails the test, and -1 can never equal a stored value, since
    // those start at 1.
    ADD_FAILURE() << "no column " << column;
    return -1;
}

class MetadataReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own temporary database, so the rows it writes vanish with it.
        database = kvtest::connect(file.path());
        tr = new db::Transaction(database.get(), database.get());
        q = new db::Query(database.get(), tr, database.get());
    }

    void exec(const QString &sql) { kvtest::exec(*database, sql); }

    // Replaces what a table holds by the test row. phr_key holds one letter: its row gets "X".
    void insertTestRow(const QString &table)
    {
        // dn_app is updated in place rather than emptied, so it keeps exactly one row for ReadApp.
        if (table != "dn_app") // its one row stays and is updated below
            exec("delete from " + table);
        QStringList names, values;
        const QStringList &columns = tableColumns()[table];
        for (int i = 0; i < columns.size(); ++i) {
            QString name = columns[i].section(' ', 0, 0);
            bool isInteger = columns[i].endsWith(" I");
            names << name;
            // Integer columns get their position and the others their quoted name. dn_warnings
            // thus becomes "insert into dn_warnings (wng_gid, wng_txt) values (1, 'wng_txt')".
            values << (isInteger ? QString::number(i + 1) : "'" + (name == "phr_key" ? QStringLiteral("X") : name) + "'");
        }
        if (table == "dn_app") {
            QStringList sets;
            for (int i = 0; i < names.size(); ++i)
                sets << names[i] + " = " + values[i];
            exec("update dn_app set " + sets.join(", "));
        } else {
            exec("insert into " + table + " (" + names.join(", ") + ") values (" + values.join(", ") + ")");
        }
    }

    // Opens "select * from <table>" and stands on its first row.
    db::Query &open(const QString &table)
    {
        // The shared query is closed first, so open can be called once per table on the same q.
        q->Close();
        q->SetSQL("select * from " + table);
        q->Open();
        // EXPECT rather than ASSERT, so one empty table does not hide the checks of the other
        // tables.
        EXPECT_FALSE(q->Eof()) << table.toStdString();
        return *q;
    }

    kvtest::TempDatabase file;
    std::unique_ptr<db::Database> database;
    db::Transaction *tr = nullptr;
    db::Query *q = nullptr;
};

// #column turns the field name into text, so each field is compared with its own column name or
// position, and a failure names the field.
#define EXPECT_TEXT(row, column) EXPECT_EQ(row.column, textOf(#column)) << #column
#define EXPECT_NUMBER(table, row, column) EXPECT_EQ(row.column, numberOf(table, #column)) << #column

TEST_F(MetadataReaderTest, EveryTableIsReadIntoItsStructColumnByColumn)
{
    // Every table gets its row before any is read; the loop order follows the QMap, sorted by
    // table name.
    for (const QString &table : tableColumns().keys())
        insertTestRow(table);

    DnApp app = ReadApp(open("dn_app"));
    EXPECT_TEXT(app, app_cpt);
    EXPECT_TEXT(app, app_sch);
    EXPECT_NUMBER("dn_app", app, app_bkg);
    // Blob columns read as raw bytes, and app_fnt is an optional that is present here.
    EXPECT_EQ(app.app_img, QByteArray("app_img"));
    EXPECT_EQ(app.app_fnt, std::optional<QString>("app_fnt"));
    EXPECT_NUMBER("dn_app", app, app_row);
    EXPECT_TEXT(app, app_ver);

    DnStart start = ReadStart(open("dn_start"));
    EXPECT_NUMBER("dn_start", start, sta_gid);
    EXPECT_TEXT(start, sta_tit);
    EXPECT_NUMBER("dn_start", start, sta_ord);
    EXPECT_TEXT(start, sta_rol);
    EXPECT_NUMBER("dn_start", start, sta_uni);
    EXPECT_TEXT(start, sta_ins);

    DnDesign design = ReadDesign(open("dn_design"));
    EXPECT_NUMBER("dn_design", design, des_gid);
    EXPECT_NUMBER("dn_design", design, des_sta_gid);
    EXPECT_NUMBER("dn_design", design, des_vie_gid);
    EXPECT_NUMBER("dn_design", design, des_ord);
    EXPECT_TEXT(design, des_tit);
    EXPECT_EQ(design.des_ico, QByteArray("des_ico"));
    EXPECT_TEXT(design, des_key);
    // des_lim is an optional that carries the stored number when the column exists.
    EXPECT_EQ(design.des_lim, std::optional<int>(numberOf("dn_design", "des_lim")));

    DnView view = ReadView(open("dn_views"));
    EXPECT_NUMBER("dn_views", view, vie_gid);
    EXPECT_TEXT(view, vie_tit);
    EXPECT_TEXT(view, vie_sql);
    EXPECT_TEXT(view, vie_sqd);
    EXPECT_TEXT(view, vie_par);
    EXPECT_TEXT(view, vie_ins);
    EXPECT_TEXT(view, vie_upd);
    EXPECT_TEXT(view, vie_del);
    EXPECT_TEXT(view, vie_sel);
    EXPECT_TEXT(view, vie_typ);
    EXPECT_NUMBER("dn_views", view, vie_lev);
    EXPECT_NUMBER("dn_views", view, vie_ord);
    EXPECT_TEXT(view, vie_pag);
    EXPECT_TEXT(view, vie_cnd);
    EXPECT_NUMBER("dn_views", view, vie_wng_gid);
    EXPECT_TEXT(view, vie_doc);
    EXPECT_NUMBER("dn_views", view, vie_wdt);
    EXPECT_NUMBER("dn_views", view, vie_hgt);

    DnColumn column = ReadColumn(open("dn_columns"));
    EXPECT_NUMBER("dn_columns", column, col_gid);
    EXPECT_NUMBER("dn_columns", column, col_vie_gid);
    EXPECT_NUMBER("dn_columns", column, col_typ);
    EXPECT_NUMBER("dn_columns", column, col_ord);
    EXPECT_TEXT(column, col_tit);
    EXPECT_TEXT(column, col_tab);
    EXPECT_TEXT(column, col_col);
    EXPECT_TEXT(column, col_sel);
    EXPECT_TEXT(column, col_ins);
    EXPECT_TEXT(column, col_upd);
    EXPECT_TEXT(column, col_del);
    EXPECT_NUMBER("dn_columns", column, col_wdt);
    EXPECT_NUMBER("dn_columns", column, col_lft);
    EXPECT_NUMBER("dn_columns", column, col_top);
    EXPECT_NUMBER("dn_columns", column, col_hgt);
    EXPECT_NUMBER("dn_columns", column, col_lab);
    EXPECT_TEXT(column, col_cmp);
    EXPECT_TEXT(column, col_msk);
    EXPECT_TEXT(column, col_par);
    EXPECT_NUMBER("dn_columns", column, col_key);
    EXPECT_TEXT(column, col_val);
    EXPECT_NUMBER("dn_columns", column, col_req);
    EXPECT_NUMBER("dn_columns", column, col_cop);
    EXPECT_TEXT(column, col_chg);
    EXPECT_NUMBER("dn_columns", column, col_mnu);
    EXPECT_TEXT(column, col_var);
    EXPECT_NUMBER("dn_columns", column, col_lck);
    EXPECT_NUMBER("dn_columns", column, col_reg);

    DnObject object = ReadObject(open("dn_objects"));
    EXPECT_NUMBER("dn_objects", object, obj_vie_gid);
    EXPECT_NUMBER("dn_objects", object, obj_des_gid);
    EXPECT_NUMBER("dn_objects", object, obj_pag);
    EXPECT_TEXT(object, obj_cmp);
    EXPECT_TEXT(object, obj_nam);
    EXPECT_NUMBER("dn_objects", object, obj_lft);
    EXPECT_NUMBER("dn_objects", object, obj_top);
    EXPECT_NUMBER("dn_objects", object, obj_wdt);
    EXPECT_NUMBER("dn_objects", object, obj_hgt);
    EXPECT_TEXT(object, obj_val);
    EXPECT_NUMBER("dn_objects", object, obj_clr);

    DnGrid grid = ReadGrid(open("dn_grids"));
    EXPECT_NUMBER("dn_grids", grid, gri_gid);
    EXPECT_NUMBER("dn_grids", grid, gri_vie_gid);
    EXPECT_NUMBER("dn_grids", grid, gri_pag);
    EXPECT_NUMBER("dn_grids", grid, gri_top);
    EXPECT_NUMBER("dn_grids", grid, gri_lft);
    EXPECT_NUMBER("dn_grids", grid, gri_hgt);
    EXPECT_NUMBER("dn_grids", grid, gri_wdt);
    EXPECT_TEXT(grid, gri_par);

    DnExtern action = ReadExtern(open("dn_extern"));
    EXPECT_NUMBER("dn_extern", action, exe_gid);
    EXPECT_NUMBER("dn_extern", action, exe_vie);
    EXPECT_NUMBER("dn_extern", action, exe_typ);
    EXPECT_NUMBER("dn_extern", action, exe_grp);
    EXPECT_NUMBER("dn_extern", action, exe_ord);
    EXPECT_TEXT(action, exe_tit);
    EXPECT_TEXT(action, exe_rol);
    EXPECT_TEXT(action, exe_par);
    EXPECT_NUMBER("dn_extern", action, exe_sav);
    EXPECT_NUMBER("dn_extern", action, exe_wng_gid);
    EXPECT_NUMBER("dn_extern", action, exe_mnu);

    DnWarning warning = ReadWarning(open("dn_warnings"));
    EXPECT_NUMBER("dn_warnings", warning, wng_gid);
    EXPECT_TEXT(warning, wng_txt);

    DnParam param = ReadParam(open("dn_params"));
    EXPECT_TEXT(param, par_cis);
    EXPECT_TEXT(param, par_txt);
    EXPECT_NUMBER("dn_params", param, par_val);

    DnHistory history = ReadHistory(open("dn_history"));
    EXPECT_TEXT(history, his_par);
    EXPECT_TEXT(history, his_val);

    DnFilter filter = ReadFilter(open("dn_filters"));
    EXPECT_NUMBER("dn_filters", filter, fil_gid);
    EXPECT_NUMBER("dn_filters", filter, fil_vie_gid);
    EXPECT_NUMBER("dn_filters", filter, fil_usr_uid);
    EXPECT_TEXT(filter, fil_nam);
    EXPECT_TEXT(filter, fil_typ);
    EXPECT_TEXT(filter, fil_fil);
    EXPECT_TEXT(filter, fil_sor);
    EXPECT_TEXT(filter, fil_sta);

    DnReport report = ReadReport(open("dn_reports"));
    EXPECT_NUMBER("dn_reports", report, rep_gid);
    EXPECT_TEXT(report, rep_tit);
    EXPECT_TEXT(report, rep_typ);
    EXPECT_TEXT(report, rep_vie_tit);
    EXPECT_TEXT(report, rep_rol);
    EXPECT_TEXT(report, rep_par);
    EXPECT_TEXT(report, rep_ses);
    EXPECT_TEXT(report, rep_sql);

    DnPhrase phrase = ReadPhrase(open("dn_phrases"));
    EXPECT_NUMBER("dn_phrases", phrase, phr_gid);
    EXPECT_NUMBER("dn_phrases", phrase, phr_usr_gid);
    EXPECT_EQ(phrase.phr_key, "X");
    EXPECT_EQ(phrase.phr_txt, QByteArray("phr_txt"));

    DnIni ini = ReadIni(open("dn_ini"));
    EXPECT_NUMBER("dn_ini", ini, ini_usr_gid);
    EXPECT_TEXT(ini, ini_sec);
    EXPECT_TEXT(ini, ini_ite);
    EXPECT_TEXT(ini, ini_val);

    DnRss rss = ReadRss(open("dn_rss"));
    EXPECT_TEXT(rss, rss_nam);
    EXPECT_TEXT(rss, rss_url);
    EXPECT_NUMBER("dn_rss", rss, rss_usr_gid);

    DnLog log = ReadLog(open("dn_log"));
    EXPECT_TEXT(log, log_guid);
    EXPECT_TEXT(log, log_sta);
    EXPECT_TEXT(log, log_pcn);
    EXPECT_TEXT(log, log_dbu);
    EXPECT_TEXT(log, log_app);

    DnLanguage language = ReadLanguage(open("dn_languages"));
    EXPECT_TEXT(language, lan_tit);
    EXPECT_TEXT(language, lan_cod);
    tr->Commit();
}

TEST_F(MetadataReaderTest, AnOlderDatabaseWithoutTheOptionalColumnsGivesTheirDefaults)
{
    for (const char *table : {"dn_app", "dn_design", "dn_views", "dn_columns", "dn_extern"})
        insertTestRow(table);
    // The rows are written first and the optional columns dropped afterwards, so the columns that
    // remain still hold their test values.
    kvtest::dropOptionalMetadataColumns(*database);

    DnDesign design = ReadDesign(open("dn_design"));
    // A missing des_lim gives no value; the null case below gives 0. The two are kept apart on
    // purpose.
    EXPECT_EQ(design.des_lim, std::nullopt); // no row-limit panel
    EXPECT_EQ(design.des_key, "des_key");
    DnExtern action = ReadExtern(open("dn_extern"));
    // A missing exe_sav gives -1, while a present null gives 0 in the next test.
    EXPECT_EQ(action.exe_sav, -1);
    EXPECT_EQ(action.exe_wng_gid, 0);
    // exe_mnu survives the drop and reads its position, 11.
    EXPECT_EQ(action.exe_mnu, numberOf("dn_extern", "exe_mnu"));
    DnView view = ReadView(open("dn_views"));
    EXPECT_EQ(view.vie_wng_gid, 0);
    EXPECT_EQ(view.vie_doc, "vie_doc");
    DnColumn column = ReadColumn(open("dn_columns"));
    EXPECT_EQ(column.col_lck, 0);
    // col_reg survives the drop and reads its position, 28, while the dropped col_lck gives 0.
    EXPECT_EQ(column.col_reg, numberOf("dn_columns", "col_reg"));
    DnApp app = ReadApp(open("dn_app"));
    EXPECT_EQ(app.app_fnt, std::nullopt); // the font stays
    EXPECT_EQ(app.app_ver, "app_ver");
    tr->Commit();
}

TEST_F(MetadataReaderTest, NullsReadAsEmptyAndZeroAndAnEmptyFontIsNotAMissingOne)
{
    // Only the named columns are set; every other column of these rows is null.
    exec("insert into dn_extern (exe_gid, exe_sav, exe_wng_gid) values (5, null, null)");
    exec("insert into dn_design (des_gid, des_lim) values (6, null)");
    exec("update dn_app set app_fnt = null, app_img = null");
    DnExtern action = ReadExtern(open("dn_extern"));
    EXPECT_EQ(action.exe_gid, 5);
    // Compare this with -1 for a missing exe_sav column.
    EXPECT_EQ(action.exe_sav, 0); // present but empty: no save needed
    EXPECT_EQ(action.exe_tit, "");
    DnDesign design = ReadDesign(open("dn_design"));
    EXPECT_EQ(design.des_lim, std::optional<int>(0)); // the panel shows, without a limit
    EXPECT_TRUE(design.des_ico.isEmpty());
    DnApp app = ReadApp(open("dn_app"));
    // A null font is an empty string that is present, not the nullopt of a missing column.
    EXPECT_EQ(app.app_fnt, std::optional<QString>(QString()));
    EXPECT_TRUE(app.app_img.isEmpty());
    tr->Commit();
}

TEST_F(MetadataReaderTest, AJoinedRowFillsTheStructsOfItsTablesAndReadRowsTakesEveryRow)
{
    exec("insert into dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni) values (1, 'Faktury', 10, 'E', 1)");
    exec("insert into dn_views (vie_gid, vie_tit, vie_sql, vie_sel) values (101, 'Faktury vydané', 'select 1 from rdb$database', 'E')");
    exec("insert into dn_views (vie_gid, vie_tit, vie_sel) values (102, 'Řádky faktury', 'e')");
    exec("insert into dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) "
         "values (11, 1, 101, 0, 'Faktury', 'fak_gid', 50)");
    exec("insert into dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key) "
         "values (12, 1, 102, 1, 'Řádky', 'rad_fak_gid')");
    // The readers look columns up by name, so one joined row can fill the structs of several
    // tables. Columns not in the SELECT keep their defaults.
    q->SetSQL("select sta_tit, sta_uni, dn_design.*, dn_views.* from dn_views inner join dn_design on des_vie_gid = vie_gid "
              "inner join dn_start on sta_gid = des_sta_gid where des_sta_gid = 1 order by des_ord");
    q->Open();
    // Read on the first row before the loop, so the loop below still starts at that row.
    DnStart start = ReadStart(*q);
    EXPECT_EQ(start.sta_tit, "Faktury");
    EXPECT_EQ(start.sta_uni, 1);
    EXPECT_EQ(start.sta_gid, 0); // not selected
    QList<DnDesign> designs;
    QList<DnView> views;
    for (; !q->Eof(); q->Next()) {
        designs << ReadDesign(*q);
        views << ReadView(*q);
    }
    ASSERT_EQ(designs.size(), 2);
    EXPECT_EQ(designs[0].des_lim, std::optional<int>(50));
    EXPECT_EQ(designs[1].des_key, "rad_fak_gid");
    // The view inserted without vie_sql reads it as empty; only the first view's SQL is checked.
    EXPECT_EQ(views[0].vie_sql, "select 1 from rdb$database");
    EXPECT_EQ(views[1].vie_tit, "Řádky faktury");
    // Text is kept as stored: the lower-case "e" is not upper-cased.
    EXPECT_EQ(views[1].vie_sel, "e");

    q->Close();
    q->SetSQL("select * from dn_design order by des_ord");
    q->Open();
    // ReadRows reads from the current row to Eof, so a freshly opened query gives every row in the
    // SELECT's order.
    QList<DnDesign> all = ReadRows(*q, ReadDesign);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[1].des_gid, 12);
    tr->Commit();
}

TEST(MetadataKindsTest, ControlKindsAndTheirCodes)
{
    // Each name maps to a kind whose code is always five characters, padded where the name is
    // shorter and cut where it is longer.
    const std::pair<const char *, const char *> kinds[] = {
        {"EDIT", "EDITX"},  {"PWD", "PWDXX"},   {"TIMESTAMP", "TIMES"}, {"TIME", "TIMEX"},  {"DATE", "DATEX"},
        {"COLOR", "COLOR"}, {"CALC", "CALCX"},  {"COMBO", "COMBO"},     {"NECMB", "NECMB"}, {"DROP", "DROPX"},
        {"HISTORY", "HISTO"}, {"IMAGE", "IMAGE"}, {"MEMO", "MEMOX"},
    };
    for (const auto &[name, code] : kinds) {
        ControlKind kind = ControlKindOf(name);
        EXPECT_NE(kind, ControlKind::None) << name;
        EXPECT_EQ(ControlCode(kind), code) << name;
        EXPECT_EQ(ControlCode(kind).size(), 5) << name;
    }
    // Compared exactly: anything else gives the label alone.
    for (const char *other : {"edit", " EDIT", "LABEL", ""})
        EXPECT_EQ(ControlKindOf(other), ControlKind::None) << other;
    EXPECT_EQ(ControlCode(ControlKind::None), "");
    DnColumn column;
    // kind() derives the control kind from col_cmp the same way ControlKindOf does.
    column.col_cmp = "NECMB";
    EXPECT_EQ(column.kind(), ControlKind::Necmb);
}

} // namespace
