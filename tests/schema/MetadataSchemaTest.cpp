// The front-end's metadata tables in the delivered database: their columns, the keys the
// database hands out, the view of an imported decoration and the one appearance row.
#include "platform/db/Database.h"
#include "tests/support/Fixtures.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

using namespace db;

namespace {

// A new fixture is built for each test, so each test connects to its own kvtest::TempDatabase and
// never sees another test's changes.
class MetadataSchemaTest : public ::testing::Test {
protected:
    void SetUp() override { database = kvtest::connect(file.path()); }

    QString scalar(const QString &sql) { return kvtest::scalar(*database, sql); }
    void exec(const QString &sql) { kvtest::exec(*database, sql); }

    // Declared before database, so it is destroyed after it: the connection closes before the
    // temporary file goes.
    kvtest::TempDatabase file;
    std::unique_ptr<Database> database;
};

// Every column of every metadata table, with the kind the program assumes: I integer,
// S string, M text blob, B binary blob.
const QMap<QString, QMap<QString, char>> &metadataTables()
{
    // Built once, on the first call. QMap keeps tables and columns sorted by name, so equality
    // with a map read from the system tables ignores column order. It still catches a missing
    // column, an extra one or a changed kind. Table and column names are uppercase because the
    // system tables store them that way.
    static const QMap<QString, QMap<QString, char>> tables = {
        {"DN_APP", {{"APP_CPT", 'S'}, {"APP_SCH", 'S'}, {"APP_BKG", 'I'}, {"APP_IMG", 'B'}, {"APP_FNT", 'S'},
                    {"APP_ROW", 'I'}, {"APP_VER", 'S'}}},
        {"DN_START", {{"STA_GID", 'I'}, {"STA_TIT", 'S'}, {"STA_ORD", 'I'}, {"STA_ROL", 'S'}, {"STA_UNI", 'I'},
                      {"STA_INS", 'S'}}},
        {"DN_DESIGN", {{"DES_GID", 'I'}, {"DES_STA_GID", 'I'}, {"DES_VIE_GID", 'I'}, {"DES_ORD", 'I'},
                       {"DES_TIT", 'S'}, {"DES_ICO", 'B'}, {"DES_KEY", 'S'}, {"DES_LIM", 'I'}}},
        {"DN_VIEWS", {{"VIE_GID", 'I'}, {"VIE_TIT", 'S'}, {"VIE_SQL", 'M'}, {"VIE_SQD", 'M'}, {"VIE_PAR", 'S'},
                      {"VIE_INS", 'S'}, {"VIE_UPD", 'S'}, {"VIE_DEL", 'S'}, {"VIE_SEL", 'S'}, {"VIE_TYP", 'S'},
                      {"VIE_LEV", 'I'}, {"VIE_ORD", 'I'}, {"VIE_PAG", 'S'}, {"VIE_CND", 'S'}, {"VIE_WNG_GID", 'I'},
                      {"VIE_DOC", 'M'}, {"VIE_WDT", 'I'}, {"VIE_HGT", 'I'}}},
        {"DN_COLUMNS", {{"COL_GID", 'I'}, {"COL_VIE_GID", 'I'}, {"COL_TYP", 'I'}, {"COL_ORD", 'I'}, {"COL_TIT", 'S'},
                        {"COL_TAB", 'S'}, {"COL_COL", 'S'}, {"COL_SEL", 'S'}, {"COL_INS", 'S'}, {"COL_UPD", 'S'},
                        {"COL_DEL", 'S'}, {"COL_WDT", 'I'}, {"COL_LFT", 'I'}, {"COL_TOP", 'I'}, {"COL_HGT", 'I'},
                        {"COL_LAB", 'I'}, {"COL_CMP", 'S'}, {"COL_MSK", 'S'}, {"COL_PAR", 'S'}, {"COL_KEY", 'I'},
                        {"COL_VAL", 'S'}, {"COL_REQ", 'I'}, {"COL_COP", 'I'}, {"COL_CHG", 'S'}, {"COL_MNU", 'I'},
                        {"COL_VAR", 'S'}, {"COL_LCK", 'I'}, {"COL_REG", 'I'}}},
        {"DN_OBJECTS", {{"OBJ_VIE_GID", 'I'}, {"OBJ_DES_GID", 'I'}, {"OBJ_PAG", 'I'}, {"OBJ_CMP", 'S'},
                        {"OBJ_NAM", 'S'}, {"OBJ_LFT", 'I'}, {"OBJ_TOP", 'I'}, {"OBJ_WDT", 'I'}, {"OBJ_HGT", 'I'},
                        {"OBJ_VAL", 'S'}, {"OBJ_CLR", 'I'}}},
        {"DN_GRIDS", {{"GRI_GID", 'I'}, {"GRI_VIE_GID", 'I'}, {"GRI_PAG", 'I'}, {"GRI_TOP", 'I'}, {"GRI_LFT", 'I'},
                      {"GRI_HGT", 'I'}, {"GRI_WDT", 'I'}, {"GRI_PAR", 'S'}}},
        {"DN_EXTERN", {{"EXE_GID", 'I'}, {"EXE_VIE", 'I'}, {"EXE_TYP", 'I'}, {"EXE_GRP", 'I'}, {"EXE_ORD", 'I'},
                       {"EXE_TIT", 'S'}, {"EXE_ROL", 'S'}, {"EXE_PAR", 'S'}, {"EXE_SAV", 'I'}, {"EXE_WNG_GID", 'I'},
                       {"EXE_MNU", 'I'}}},
        {"DN_WARNINGS", {{"WNG_GID", 'I'}, {"WNG_TXT", 'S'}}},
        {"DN_PARAMS", {{"PAR_CIS", 'S'}, {"PAR_TXT", 'S'}, {"PAR_VAL", 'I'}}},
        {"DN_HISTORY", {{"HIS_PAR", 'S'}, {"HIS_VAL", 'S'}}},
        {"DN_FILTERS", {{"FIL_GID", 'I'}, {"FIL_VIE_GID", 'I'}, {"FIL_USR_UID", 'I'}, {"FIL_NAM", 'S'},
                        {"FIL_TYP", 'S'}, {"FIL_FIL", 'S'}, {"FIL_SOR", 'S'}, {"FIL_STA", 'S'}}},
        {"DN_REPORTS", {{"REP_GID", 'I'}, {"REP_TIT", 'S'}, {"REP_TYP", 'S'}, {"REP_VIE_TIT", 'S'}, {"REP_ROL", 'S'},
                        {"REP_PAR", 'S'}, {"REP_SES", 'S'}, {"REP_SQL", 'S'}}},
        {"DN_PHRASES", {{"PHR_GID", 'I'}, {"PHR_USR_GID", 'I'}, {"PHR_KEY", 'S'}, {"PHR_TXT", 'M'}}},
        {"DN_INI", {{"INI_USR_GID", 'I'}, {"INI_SEC", 'S'}, {"INI_ITE", 'S'}, {"INI_VAL", 'S'}}},
        {"DN_RSS", {{"RSS_NAM", 'S'}, {"RSS_URL", 'S'}, {"RSS_USR_GID", 'I'}}},
        {"DN_LOG", {{"LOG_GUID", 'S'}, {"LOG_STA", 'S'}, {"LOG_PCN", 'S'}, {"LOG_DBU", 'S'}, {"LOG_APP", 'S'}}},
        {"DN_LANGUAGES", {{"LAN_TIT", 'S'}, {"LAN_COD", 'S'}}},
    };
    return tables;
}

// The kind of a column from the system tables: 8 INTEGER, 37 VARCHAR, 14 CHAR, 261 BLOB
// (sub-type 1 text).
char kindOf(int type, int subType)
{
    // Any other type maps to '?', which matches no expected kind, so the comparison for that
    // column fails.
    switch (type) {
    case 8: return 'I';
    case 14:
    case 37: return 'S';
    // Blob sub-type 1 is text ('M'). Every other sub-type, including the 0 that coalesce gives
    // when there is none, counts as binary.
    case 261: return subType == 1 ? 'M' : 'B';
    default: return '?';
    }
}

TEST_F(MetadataSchemaTest, EveryMetadataTableHasItsColumnsOfTheirKinds)
{
    // One transaction and one query serve all tables. The query is closed before SetSQL gives it
    // the next table's text.
    Transaction tr(database.get());
    Query q(database.get(), &tr);
    for (auto table = metadataTables().begin(); table != metadataTables().end(); ++table) {
        // trim strips the padding of the fixed-width system name, so the result matches the map's
        // plain names.
        q.SetSQL("select trim(rf.rdb$field_name), f.rdb$field_type, coalesce(f.rdb$field_sub_type, 0) "
                 "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                 "where rf.rdb$relation_name = '" + table.key() + "'");
        q.Open();
        QMap<QString, char> actual;
        for (; !q.Eof(); q.Next())
            actual[q.Fields(0).AsString()] = kindOf(int(q.Fields(1).AsInteger()), int(q.Fields(2).AsInteger()));
        q.Close();
        // The table name in the message identifies which table differed.
        EXPECT_EQ(actual, table.value()) << table.key().toStdString();
    }
    tr.Commit();
}

TEST_F(MetadataSchemaTest, TheProgramsInsertsWithoutAKeyGetDistinctKeys)
{
    // The column generator, the search dialog and the phrase window never name these keys.
    for (int i = 0; i < 2; ++i) {
        // Two rounds of each insert, none naming its key column. col_ord takes 0, then 1.
        exec("insert into dn_columns (col_vie_gid, col_typ, col_ord, col_tit) values (1, 0, " + QString::number(i)
             + ", 'Název')");
        exec("insert into dn_filters (fil_vie_gid, fil_usr_uid, fil_nam, fil_typ, fil_fil, fil_sor, fil_sta) "
             "values (1, 1, 'Nepojmenovaná', '', '', '', '1')");
        exec("insert into dn_phrases (phr_usr_gid, phr_key, phr_txt) values (1, 'A', 'text')");
    }
    for (const auto &[table, key] : {std::pair{"dn_columns", "col_gid"}, {"dn_filters", "fil_gid"},
                                     {"dn_phrases", "phr_gid"}}) {
        // The count gives "2" only if both rows got a key and both keys are positive and
        // different; a null key drops out of count(distinct). For dn_columns the query reads
        // "select count(distinct col_gid) from dn_columns where col_gid > 0".
        EXPECT_EQ(scalar(QStringLiteral("select count(distinct %2) from %1 where %2 > 0").arg(table, key)), "2") << table;
    }
}

TEST_F(MetadataSchemaTest, ADecorationImportedByDesignShowsOnThatDesignsView)
{
    // Design 901 belongs to view 77.
    exec("insert into dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit) values (901, 90, 77, 0, 'Seznam')");
    // As the form import writes it: by design, without the view.
    exec("insert into dn_objects (obj_des_gid, obj_nam, obj_cmp, obj_val, obj_lft, obj_top, obj_wdt, obj_hgt, obj_clr, "
         "obj_pag) values (901, 'Label1', 'LABEL', 'Adresa', 10, 10, 80, 13, 0, 1)");
    // The import leaves obj_vie_gid out, and the database fills it from design 901's des_vie_gid.
    EXPECT_EQ(scalar("select obj_vie_gid from dn_objects where obj_nam = 'Label1'"), "77");
    // A view given by the writer stays; a design that does not exist leaves the view empty.
    exec("insert into dn_objects (obj_vie_gid, obj_des_gid, obj_nam, obj_cmp) values (5, 901, 'Bevel1', 'BEVEL')");
    // Design 999 does not exist.
    exec("insert into dn_objects (obj_des_gid, obj_nam, obj_cmp) values (999, 'Shape1', 'SHAPE')");
    EXPECT_EQ(scalar("select obj_vie_gid from dn_objects where obj_nam = 'Bevel1'"), "5");
    // coalesce turns the null into -1, so scalar returns a text that can be compared.
    EXPECT_EQ(scalar("select coalesce(obj_vie_gid, -1) from dn_objects where obj_nam = 'Shape1'"), "-1");
}

TEST_F(MetadataSchemaTest, TheAppearanceHasExactlyOneRow)
{
    // The delivered table holds one row, and its scheme is NeoSky.
    EXPECT_EQ(scalar("select count(*) from dn_app"), "1");
    EXPECT_EQ(scalar("select app_sch from dn_app"), "NeoSky");
    // A second row and removing the row are both refused with a DbError.
    EXPECT_THROW(exec("insert into dn_app (app_cpt) values ('Druhý')"), DbError);
    EXPECT_THROW(exec("delete from dn_app"), DbError);
    // The appearance dialog's keyless update stays possible.
    exec("update dn_app set app_sch = 'NeoGrass', app_bkg = 1, app_row = 0, app_fnt = 'Tahoma;8;0;'");
    // count(*) concatenated with app_sch in a group gives "1NeoGrass" only when a single row
    // remains and the update reached it.
    EXPECT_EQ(scalar("select count(*) || app_sch from dn_app group by app_sch"), "1NeoGrass");
}

} // namespace
