// The rules and statements of the code-list window and its editor, as text and bound values.
#include "ledger/registers/uCodeList.h"
#include "ledger/registers/uCodeTable.h"

#include <gtest/gtest.h>

using namespace codelist;

namespace {

// Builds the series list of menu item mnuTypy for unit 7, and the dereference assumes the item is
// known. The unit number reappears in the account look-up SELECT and as the first bound value of
// an insert.
CodeListSpec seriesList()
{
    return *MenuCodeList(QStringLiteral("mnuTypy"), 7);
}

// Column names of the series grid in grid order, so field n of the editor is entry n: 1 type, 2
// prefix, 3 series, 4 account. Entry 0 is the row key, and entries 5 and 6 are the key columns
// behind the look-ups of fields 1 and 4.
const QStringList seriesFields = {"DEF_GID", "Typ dokladu", "Prefix", "Řada", "Účet/Pokladna", "DEF_TYP_GID", "DEF_UCT_GID"};

} // namespace

// Key columns are recognised in either letter case and are hidden, and an empty name is not a key.
// A key column such as DEF_TYP_GID is no user field, while a shown column is one.
TEST(CodeListRules, KeyAndUserFields)
{
    EXPECT_TRUE(KeyIsHidden(QStringLiteral("DEF_GID")));
    EXPECT_TRUE(KeyIsHidden(QStringLiteral("ks_gid")));
    EXPECT_FALSE(KeyIsHidden(QStringLiteral("Kód DIČ")));
    EXPECT_FALSE(KeyIsHidden(QString()));
    EXPECT_TRUE(IsUserField(QStringLiteral("Účet/Pokladna")));
    EXPECT_FALSE(IsUserField(QStringLiteral("DEF_TYP_GID")));
}

TEST(CodeListRules, ColumnSpecWidthsAndLookupKeys)
{
    // Entries are column:width split by semicolons, with blanks around the parts allowed. The
    // entry 3:x (no number), the empty entry and 7 (no width) are dropped, which leaves columns 1,
    // 2, 4, 5 and 6. widths[1] is column 2 at 70 and widths[3] is column 5 at -1, so negative
    // widths are kept.
    const auto widths = ParseColumnSpec(QStringLiteral("1:300; 2 : 70;3:x;;4:300;5:-1;6:-4;7"));
    ASSERT_EQ(widths.size(), 5u);
    EXPECT_EQ(widths[1].column, 2);
    EXPECT_EQ(widths[1].width, 70);
    EXPECT_EQ(widths[3].column, 5);
    EXPECT_EQ(widths[3].width, -1);
    EXPECT_TRUE(ParseColumnSpec(QString()).empty());

    struct Case {
        QString spec;
        int m;
        std::optional<int> key;
    };
    // A negative width -m marks its column as the key column of column m. In the first spec, 5:-1
    // makes column 5 the key of 1, 6:-4 makes 6 the key of 4, and column 2 has none. The number is
    // compared whole, so -12 does not match column 1 and 6:-1 is taken.
    const std::vector<Case> cases = {
        {"1:300;2:70;3:70;4:300;5:-1;6:-4", 1, 5},
        {"1:300;2:70;3:70;4:300;5:-1;6:-4", 4, 6},
        {"1:300;2:70;3:70;4:300;5:-1;6:-4", 2, std::nullopt},
        {"1:150;2:250;3:200;4:50;5:-3", 3, 5},
        {"5:-12;6:-1", 1, 6}, // "-12" is no key of column 1
        {"", 1, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KeyColumnOf(c.spec, c.m), c.key) << c.spec.toStdString() << " / " << c.m;
}

TEST(CodeListRules, LookupSelectOfAColumn)
{
    // Look-up SELECTs exist for columns 1 and 4 of the series list, with unit 7 filled into the
    // account filter. The column number must match whole, so 14 gives column 4 nothing.
    const QString spec = seriesList().LookupSpec;
    EXPECT_EQ(LookupSelect(spec, 1), QStringLiteral("select typ_gid, typ_naz as \"Typ\" from t_typ"));
    EXPECT_EQ(LookupSelect(spec, 4), QStringLiteral("select uct_gid, uct_tit as \"Účet/Pokladna\" from t_ucty where uct_uni_gid = 7"));
    EXPECT_TRUE(LookupSelect(spec, 2).isEmpty());
    EXPECT_TRUE(LookupSelect(QStringLiteral("14:select 1 from x"), 4).isEmpty());
    EXPECT_TRUE(LookupSelect(QString(), 1).isEmpty());
}

TEST(CodeListSearch, ConditionsAreBoundAndJoined)
{
    const QString banks = QStringLiteral("select ban_gid, ban_kod as \"Kód\", ban_zkr as \"Zkratka\", ban_tit as \"Název\" from t_banky ");
    const QString accounts = QStringLiteral("select uct_gid, uct_tit as \"Název účtu\" from t_ucty left join t_banky on ban_gid = uct_ban_gid\n"
                                            "where uct_uni_gid = 3 ");
    struct Case {
        QString select, where;
        std::vector<SearchText> boxes;
        QString sql;
        QVariantList params;
    };
    // Each non-empty box adds upper(COLUMN) like cast(? as varchar(n)). The column comes from the
    // alias, upper-cased (Název gives BAN_TIT), and the bound text is upper-cased with % appended.
    // n is one more than the text length: čes gives 4 and 0 gives 2. Empty boxes add nothing and
    // leave the caller's condition as given. Conditions are joined with and, and a WHERE already
    // in the SELECT makes the filter start with and.
    const std::vector<Case> cases = {
        {banks, "", {}, "", {}},
        {banks, " where ban_gid > 0", {{"Název", ""}}, " where ban_gid > 0", {}},
        {banks, "", {{"Název", "čes"}}, " where upper(BAN_TIT) like cast(? as varchar(4))", {"ČES%"}},
        {banks, "", {{"Kód", "0"}, {"Název", "o'b"}}, " where upper(BAN_KOD) like cast(? as varchar(2)) and upper(BAN_TIT) like cast(? as varchar(4))",
         {"0%", "O'B%"}},
        {banks, " where ban_gid > 0", {{"Zkratka", "kb"}}, " where ban_gid > 0 and upper(BAN_ZKR) like cast(? as varchar(3))", {"KB%"}},
        // The caller's condition inside the SELECT (a line break before "where" counts as a blank).
        {accounts, "", {{"Název účtu", "b"}}, " and upper(UCT_TIT) like cast(? as varchar(2))", {"B%"}},
    };
    for (const Case &c : cases) {
        const Statement s = SearchFilter(c.select, c.where, c.boxes);
        EXPECT_EQ(s.sql, c.sql);
        EXPECT_EQ(s.params, c.params) << c.sql.toStdString();
    }
}

TEST(CodeListSort, TitleClicksTurnTheOrder)
{
    struct Case {
        QString current;
        int position;
        QString next;
    };
    // A click on the sorted position turns the direction: none goes to desc, desc to asc and asc
    // to desc. Another position, a column name, or a number that only starts alike (12 against 2)
    // starts again at asc. The current clause is read in any letter case and written lower-case.
    const std::vector<Case> cases = {
        {" order by 2", 2, " order by 2 desc"},
        {" order by 2 desc", 2, " order by 2 asc"},
        {" order by 2 asc", 2, " order by 2 desc"},
        {" order by 2", 3, " order by 3 asc"},
        {" order by 12", 2, " order by 2 asc"}, // position 2 is not 12
        {" order by uck_naz", 3, " order by 3 asc"},
        {" ORDER BY 4", 4, " order by 4 desc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NextOrderBy(c.current, c.position), c.next) << c.current.toStdString();
}

TEST(CodeListStatements, TargetsAreOwnColumnsOrKeyColumns)
{
    const CodeListSpec l = seriesList();
    // A shown column writes through its key column when it has one: column 1 reaches DEF_TYP_GID
    // through 5:-1 and column 4 reaches DEF_UCT_GID through 6:-4. Column 2 gets the table's own
    // name DEF_PFX. Without the column spec, or for a field past the list, there is no target.
    EXPECT_EQ(TargetColumn(l, seriesFields, 1), QStringLiteral("DEF_TYP_GID")); // typ_naz: through its key
    EXPECT_EQ(TargetColumn(l, seriesFields, 2), QStringLiteral("DEF_PFX"));
    EXPECT_EQ(TargetColumn(l, seriesFields, 4), QStringLiteral("DEF_UCT_GID"));
    CodeListSpec noKey = l;
    noKey.ColumnSpec.clear();
    EXPECT_TRUE(TargetColumn(noKey, seriesFields, 1).isEmpty());
    EXPECT_TRUE(TargetColumn(l, seriesFields, 9).isEmpty());
}

TEST(CodeListStatements, InsertOfANewSeries)
{
    // Each edited field is a field number, a text and a key; look-up fields give their key and
    // plain fields their text. The unit column and its value come first, then the fields in field
    // order.
    const std::vector<EditedField> fields = {
        {1, {}, qint64(1)}, {2, "P'X", {}}, {3, "", {}}, {4, {}, qint64(0)}};
    const Statement s = InsertStatement(seriesList(), seriesFields, fields, QStringLiteral("DEF_UNI_GID"), 7);
    EXPECT_EQ(s.sql, QStringLiteral("insert into T_DEF (DEF_UNI_GID, DEF_TYP_GID, DEF_PFX, DEF_RAD, DEF_UCT_GID) values (?, ?, ?, ?, ?)"));
    ASSERT_EQ(s.params.size(), 5);
    EXPECT_EQ(s.params[0].toLongLong(), 7);
    EXPECT_EQ(s.params[1].toLongLong(), 1);
    EXPECT_EQ(s.params[2].toString(), QStringLiteral("P'X")); // as typed: bound, not quoted
    EXPECT_TRUE(s.params[3].isNull());                          // an empty text is NULL
    EXPECT_EQ(s.params[4].toLongLong(), 0);                     // no choice is key 0

    // A table without a unit column.
    const CodeListSpec ks = *MenuCodeList(QStringLiteral("mnuKS"), 7);
    // An empty unit column name leaves the unit out. With no editable field there is no statement.
    const Statement k = InsertStatement(ks, {"KS_GID", "KS", "Popis"}, {{1, "0308", {}}, {2, "Platba", {}}}, QString(), 7);
    EXPECT_EQ(k.sql, QStringLiteral("insert into T_KS (KS_KOD, KS_TXT) values (?, ?)"));
    EXPECT_TRUE(InsertStatement(ks, {"KS_GID"}, {}, QString(), 7).isEmpty());
}

TEST(CodeListStatements, UpdateByTheKeyField)
{
    // Every field is set in field order and the row key is bound last, for the where. With no
    // fields there is no statement.
    const std::vector<EditedField> fields = {{1, {}, qint64(2)}, {2, "VD", {}}, {3, "0009", {}}, {4, {}, qint64(1)}};
    const Statement s = UpdateStatement(seriesList(), seriesFields, fields, QVariant(qint64(5)));
    EXPECT_EQ(s.sql, QStringLiteral("update T_DEF set DEF_TYP_GID = ?, DEF_PFX = ?, DEF_RAD = ?, DEF_UCT_GID = ? where DEF_GID = ?"));
    EXPECT_EQ(s.params.last().toLongLong(), 5);
    EXPECT_TRUE(UpdateStatement(seriesList(), seriesFields, {}, QVariant(qint64(5))).isEmpty());
}

TEST(CodeListStatements, UnitColumnOfATable)
{
    // The unit column is found in any letter case and returned upper-case. The column query reads
    // at most one row of the table.
    EXPECT_EQ(UnitColumn({"DEF_GID", "def_typ_gid", "def_uni_gid"}), QStringLiteral("DEF_UNI_GID"));
    EXPECT_TRUE(UnitColumn({"KS_GID", "KS_KOD"}).isEmpty());
    EXPECT_EQ(TableColumnsSql(QStringLiteral("T_DEF")), QStringLiteral("select first 1 * from T_DEF"));
}

TEST(CodeListMenu, EveryItemHasItsList)
{
    // Every item needs a SELECT and an order clause, and only the DIČ list goes without buttons.
    // An unknown item gives no list. The cash-desk list filters on no bank and the unit, and the
    // groups item shares the caption of the document groups list.
    const QStringList items = {"mnuBanky", "mnuDICFU", "mnuKS", "Pokladny1", "mnuPSC", "mnuTypy", "mnuUctKody", "mnuUcty"};
    for (const QString &item : items) {
        const auto l = MenuCodeList(item, 3);
        ASSERT_TRUE(l.has_value()) << item.toStdString();
        EXPECT_FALSE(l->SelectSql.isEmpty());
        EXPECT_TRUE(l->OrderBySql.startsWith(QStringLiteral(" order by ")));
        EXPECT_EQ(l->Buttons, item != QLatin1String("mnuDICFU"));
    }
    EXPECT_FALSE(MenuCodeList(QStringLiteral("mnuPartneri"), 3).has_value());
    EXPECT_EQ(MenuCodeList(QStringLiteral("Pokladny1"), 3)->WhereSql, QStringLiteral(" where uct_ban_gid is null and uct_uni_gid = 3"));
    EXPECT_EQ(MenuCodeList(QStringLiteral("mnuUctKody"), 3)->Caption, DocumentGroupsCodeList().Caption);
}
