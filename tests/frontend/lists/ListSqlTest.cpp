// The list-SQL rules of the view window, its tools dialog and the look-up window: tables of SQL
// texts, and one run of the built texts on the real engine to show they select the right rows.
#include "frontend/lists/uListSql.h"

#include "platform/db/Database.h"
#include "tests/support/Fixtures.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace listsql;

namespace {

QString Q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const QString PartnerList = Q("select a.par_nam, a.par_UNI_GID from t_partneri a where a.par_typ = 1 order by a.par_nam");
const QString Restriction7 = Q("(par_UNI_GID+0=7 or (par_UNI_GID+0 is null))");

} // namespace

// --- macros and the row limit ---------------------------------------------------------------------

TEST(ListSqlMacros, GidsListReportAndLanguage)
{
    EXPECT_EQ(GidText(Q(" 12 ")), Q("12"));
    EXPECT_EQ(GidText(Q("-1")), Q("-1"));
    // Nobody logged in, or a text that is no gid: a null that matches no row, never the text.
    EXPECT_EQ(GidText(QString()), Q("null"));
    EXPECT_EQ(GidText(Q("1 or 1=1")), Q("null"));

    EXPECT_EQ(ReplaceListMacros(Q("select * from t where a = _ZARGID_ and b = _USRGID_ or c = _ZARGID_"), Q("7"), Q("9")),
              Q("select * from t where a = 7 and b = 9 or c = 7"));
    // Reports know "_ZARGID" too, replaced after the full macro so that one does not leave "_".
    EXPECT_EQ(ReplaceReportMacros(Q("x = _ZARGID_ and y = _ZARGID"), Q("7")), Q("x = 7 and y = 7"));
    EXPECT_EQ(ReplaceLanguageMacro(Q("select p._XLANGX_nazev from t p"), Q("CZ")), Q("select p.CZ_nazev from t p"));
    EXPECT_EQ(NormaliseSql(Q("select a\r\nfrom t\nwhere b = 2\rorder by 1")), Q("select a from t where b = 2 order by 1"));
    // On one line a "--" comment would swallow the rest: it goes, its line break stays a blank;
    // a "--" in a literal or a quoted name is text.
    EXPECT_EQ(NormaliseSql(Q("select a, '--x' as \"--y\" -- from u where\r\nfrom t -- order by 9\norder by 1 -- end")),
              Q("select a, '--x' as \"--y\"  from t  order by 1 "));
}

TEST(ListSqlMacros, LanguageMacroTakesOnlyAPlainLanguageCode)
{
    // The code comes from the user's settings and becomes part of a column name: anything but a
    // plain word leaves the macro in place, so the SQL fails to open instead of running it.
    const QString sql = Q("select p._XLANGX_nazev from t p where p._XLANGX_x = 1");
    const struct {
        const char *code;
        const char *expected;
    } cases[] = {
        {"CZ", "select p.CZ_nazev from t p where p.CZ_x = 1"},
        {"en_GB2", "select p.en_GB2_nazev from t p where p.en_GB2_x = 1"},
        {"", "select p._XLANGX_nazev from t p where p._XLANGX_x = 1"},
        {"CZ nazev from t p union select password", "select p._XLANGX_nazev from t p where p._XLANGX_x = 1"},
        {"EN'--", "select p._XLANGX_nazev from t p where p._XLANGX_x = 1"},
        {"DE\n", "select p._XLANGX_nazev from t p where p._XLANGX_x = 1"},
        {"ČJ", "select p._XLANGX_nazev from t p where p._XLANGX_x = 1"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ReplaceLanguageMacro(sql, QString::fromUtf8(c.code)), QString::fromUtf8(c.expected)) << c.code;
        EXPECT_EQ(LookupSqlFromView(sql, QString::fromUtf8(c.code)), QString::fromUtf8(c.expected)) << c.code;
    }
}

TEST(ListSqlMacros, UziMacroNamesColumnsAndQuotesValues)
{
    const QString sql = Q("select * from t where jm = %UZIjmeprj% or x = %UZIjmeprj%");
    const UziMacro macro = FindUziMacro(sql);
    EXPECT_EQ(macro.text, Q("%UZIjmeprj%"));
    EXPECT_EQ(macro.columns, QStringList({Q("uzi_jme"), Q("uzi_prj")}));

    // Reports of a view quote with apostrophes, menu reports with double quotes; the quote
    // inside a value is doubled either way.
    EXPECT_EQ(ReplaceUziMacro(sql, macro, {Q("Jan"), Q("O'Neil")}, u'\''),
              Q("select * from t where jm = 'Jan O''Neil ' or x = 'Jan O''Neil '"));
    EXPECT_EQ(ReplaceUziMacro(Q("%UZIjme%"), FindUziMacro(Q("%UZIjme%")), {Q("a\"b")}, u'"'), Q("\"a\"\"b \""));

    EXPECT_TRUE(FindUziMacro(Q("select 5 from t")).text.isEmpty());
    EXPECT_TRUE(FindUziMacro(Q("select %UZIjme from t")).text.isEmpty());
    EXPECT_EQ(ReplaceUziMacro(Q("select 1"), UziMacro(), {Q("x")}, u'\''), Q("select 1"));
}

TEST(ListSqlRowLimit, ParsedLimitOnlyAboveZeroAndOnlyOnSelect)
{
    struct Case {
        const char *sql;
        const char *limit;
        const char *sent;
    } cases[] = {
        // des_lim 50: "select first " 50 " " and the stored SQL without its first six characters.
        {"select * from t", "50", "select first 50  * from t"},
        {"select * from t", "0", "select * from t"},
        {"select * from t", "-5", "select * from t"},
        {"select * from t", "abc", "select * from t"},
        {"select * from t", "", "select * from t"},
        {"select * from t", " 5 0 ", "select first 50  * from t"},
        {"select * from t", "7 rows", "select * from t"},
        {"SELECT a FROM t", "10", "select first 10  a FROM t"},
        {"  select a from t", "10", "select first 10  a from t"},
        {"with x as (select 1 a from rdb$database) select a from x", "10",
         "with x as (select 1 a from rdb$database) select a from x"},
        {"selection", "10", "selection"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListSqlToSend(Q(c.sql), ListContext{}, true, Q(c.limit)), Q(c.sent)) << c.sql << " / " << c.limit;

    EXPECT_EQ(ParseRowLimit(Q(" 2 5")), 25);
    EXPECT_EQ(ParseRowLimit(Q("-3")), 0);
    // The panel hidden (a single view, a database without des_lim): no limit.
    EXPECT_EQ(ListSqlToSend(Q("select * from t"), ListContext{}, false, Q("50")), Q("select * from t"));
    EXPECT_EQ(ListSqlToSend(Q("select * from t where u = _ZARGID_ and v = _USRGID_"), ListContext{Q("7"), Q("9")}, true, Q("5")),
              Q("select first 5  * from t where u = 7 and v = 9"));
}

// --- conditions ----------------------------------------------------------------------------------------

TEST(ListSqlConditions, PlacedInTheWhereClauseAndJoined)
{
    struct Case {
        const char *sql;
        const char *condition;
        const char *result;
        const char *inserted;
    } cases[] = {
        {"select a from t", "a = 1", "select a from t WHERE a = 1", " WHERE a = 1"},
        {"select a from t where b = 2 order by 1", "a = 1", "select a from t where b = 2 AND a = 1 order by 1", " AND a = 1"},
        {"select a from t ORDER BY 1", " a = 1 ", "select a from t WHERE a = 1 ORDER BY 1", " WHERE a = 1"},
        // Before HAVING (an aggregate without grouping), and before GROUP BY when there is one:
        // a condition after GROUP BY would be refused by the server.
        {"select sum(x) from t having sum(x) > 0", "a = 1", "select sum(x) from t WHERE a = 1 having sum(x) > 0", " WHERE a = 1"},
        {"select a, count(*) from t group by a having count(*) > 1 order by 1", "a = 1",
         "select a, count(*) from t WHERE a = 1 group by a having count(*) > 1 order by 1", " WHERE a = 1"},
        {"select a, count(*) from t where b = 2 group by a order by 1", "a = 1",
         "select a, count(*) from t where b = 2 AND a = 1 group by a order by 1", " AND a = 1"},
        // A condition that brings its own joining word gets the right one.
        {"select a from t where b = 2", "WHERE a = 1", "select a from t where b = 2 AND a = 1", " AND a = 1"},
        {"select a from t", " and a = 1", "select a from t WHERE a = 1", " WHERE a = 1"},
        {"select a from t", "AND(a = 1)", "select a from t WHERE (a = 1)", " WHERE (a = 1)"},
        {"select a from t", "ANDEL = 1", "select a from t WHERE ANDEL = 1", " WHERE ANDEL = 1"},
        {"select a from t order by 1", "", "select a from t order by 1", ""},
    };
    for (const Case &c : cases) {
        const FilterResult f = AddWhere(Q(c.sql), QString(), Q(c.condition), Q("7"));
        EXPECT_EQ(f.sql, Q(c.result)) << c.sql << " / " << c.condition;
        EXPECT_EQ(f.inserted, Q(c.inserted)) << c.sql << " / " << c.condition;
    }
}

TEST(ListSqlConditions, NextFilterReplacesThePreviousOne)
{
    const QString sql = Q("select a from t where b = 2 order by 1");
    const FilterResult first = AddWhere(sql, QString(), Q("a = 1"), Q("7"));
    const FilterResult second = AddWhere(first.sql, first.inserted, Q("c like 'X%'"), Q("7"));
    EXPECT_EQ(second.sql, Q("select a from t where b = 2 AND c like 'X%' order by 1"));
    const FilterResult cleared = AddWhere(second.sql, second.inserted, QString(), Q("7"));
    EXPECT_EQ(cleared.sql, sql);
    EXPECT_TRUE(cleared.inserted.isEmpty());

    // The stored SQL holds the filter's text in a subquery: the filter's own copy goes.
    const QString nested = Q("select a, (select max(x) from u where u.k = 1 AND a = 1) from t where b = 2 order by 1");
    const FilterResult once = AddWhere(nested, QString(), Q("a = 1"), Q("7"));
    EXPECT_EQ(AddWhere(once.sql, once.inserted, Q("c = 3"), Q("7")).sql,
              Q("select a, (select max(x) from u where u.k = 1 AND a = 1) from t where b = 2 AND c = 3 order by 1"));
}

TEST(ListSqlUnit, RestrictionOfTheLoggedInUnit)
{
    // The usual partner list: a.par_UNI_GID in the select list, a WHERE and an ORDER BY, gid 7, no filter.
    const FilterResult f = AddWhere(PartnerList, QString(), QString(), Q("7"));
    EXPECT_EQ(f.inserted, Q(" AND ") + Restriction7);
    EXPECT_EQ(f.sql, Q("select a.par_nam, a.par_UNI_GID from t_partneri a where a.par_typ = 1 AND ") + Restriction7
                         + Q(" order by a.par_nam"));
    EXPECT_TRUE(f.userCondition.isEmpty());

    // The marker is found in any case, and the column keeps the case it is written in.
    EXPECT_EQ(UnitColumn(Q("select p.par_uni_gid from t p")), Q("par_uni_gid"));
    EXPECT_EQ(AddWhere(Q("select p.par_uni_gid from t p"), QString(), QString(), Q("7")).sql,
              Q("select p.par_uni_gid from t p WHERE (par_uni_gid+0=7 or (par_uni_gid+0 is null))"));
    // Only a column of the select list counts, not a condition after FROM.
    EXPECT_TRUE(UnitColumn(Q("select a from t where t.par_uni_gid = 5")).isEmpty());
}

TEST(ListSqlUnit, ConditionWithOrCannotShowAnotherUnit)
{
    const FilterResult f = AddWhere(PartnerList, QString(), Q("a.par_nam = 'A' or a.par_nam = 'B'"), Q("7"));
    EXPECT_EQ(f.inserted, Q(" AND (a.par_nam = 'A' or a.par_nam = 'B') AND ") + Restriction7);
    EXPECT_EQ(f.userCondition, Q("a.par_nam = 'A' or a.par_nam = 'B'"));
}

TEST(ListSqlUnit, ReloadAndSavedTemplatesNeverPileUpOrCarryAUnit)
{
    const FilterResult filtered = AddWhere(PartnerList, QString(), Q("a.par_nam like 'N%'"), Q("7"));
    // A tab loaded again passes its remembered inserted text as the condition: the same text
    // comes back, restriction once.
    const FilterResult reloaded = AddWhere(filtered.sql, filtered.inserted, filtered.inserted, Q("7"));
    EXPECT_EQ(reloaded.sql, filtered.sql);
    EXPECT_EQ(reloaded.inserted, filtered.inserted);
    EXPECT_EQ(reloaded.userCondition, Q("a.par_nam like 'N%'"));
    const FilterResult again = AddWhere(reloaded.sql, reloaded.inserted, reloaded.inserted, Q("7"));
    EXPECT_EQ(again.sql, filtered.sql);

    const QString bare = Q("select a.par_UNI_GID from t_partneri a order by 1");
    const FilterResult onlyUnit = AddWhere(bare, QString(), QString(), Q("7"));
    EXPECT_EQ(AddWhere(onlyUnit.sql, onlyUnit.inserted, onlyUnit.inserted, Q("7")).sql, onlyUnit.sql);
    EXPECT_TRUE(AddWhere(onlyUnit.sql, onlyUnit.inserted, onlyUnit.inserted, Q("7")).userCondition.isEmpty());

    // A template saved by unit 7 holds the user's condition only; applied under unit 9 it shows
    // unit 9's rows.
    const QString stored = TemplateTextToStored(filtered.userCondition);
    const FilterResult applied = AddWhere(PartnerList, QString(), TemplateTextFromStored(stored), Q("9"));
    EXPECT_EQ(applied.inserted, Q(" AND (a.par_nam like 'N%') AND (par_UNI_GID+0=9 or (par_UNI_GID+0 is null))"));
}

TEST(ListSqlUnit, UnitRowsAloneAndRowsOfNoneReplaceOnlyTheRestrictionPutLast)
{
    // The user's condition holds the restriction's own text: only the one AddWhere put last is
    // replaced, and the order is left out of the look for rows of none.
    const FilterResult f = AddWhere(PartnerList, QString(), Restriction7 + Q(" or a.par_nam like 'N%'"), Q("7"));
    const QString head = Q("select a.par_nam, a.par_UNI_GID from t_partneri a where a.par_typ = 1 AND (") + Restriction7
        + Q(" or a.par_nam like 'N%') AND ");
    ASSERT_EQ(f.sql, head + Restriction7 + Q(" order by a.par_nam"));
    const UnitForms forms = UnitRestrictionForms(f.sql, f.inserted, Q("7"));
    EXPECT_EQ(forms.unitRows, head + Q("(par_UNI_GID=7) order by a.par_nam"));
    EXPECT_EQ(forms.noneRows, head + Q("(par_UNI_GID is null)"));

    const FilterResult onlyUnit = AddWhere(Q("select p.par_uni_gid from t p"), QString(), QString(), Q("7"));
    EXPECT_EQ(UnitRestrictionForms(onlyUnit.sql, onlyUnit.inserted, Q("7")).unitRows, Q("select p.par_uni_gid from t p WHERE (par_uni_gid=7)"));
    EXPECT_EQ(UnitRestrictionForms(onlyUnit.sql, onlyUnit.inserted, Q("7")).noneRows,
              Q("select p.par_uni_gid from t p WHERE (par_uni_gid is null)"));

    // Nothing to choose: another unit's gid, a list SQL without the inserted text (a single view
    // before its first filter), a list without unit column.
    for (const auto &[sql, inserted, gid] : {std::tuple{f.sql, f.inserted, Q("9")}, std::tuple{PartnerList, QString(), Q("7")},
                                             std::tuple{PartnerList, f.inserted, Q("7")},
                                             std::tuple{Q("select a from t WHERE (par_UNI_GID+0=7 or (par_UNI_GID+0 is null))"),
                                                        Q(" WHERE ") + Restriction7, Q("7")}}) {
        const UnitForms none = UnitRestrictionForms(sql, inserted, gid);
        EXPECT_TRUE(none.unitRows.isEmpty() && none.noneRows.isEmpty()) << sql.toStdString();
    }
}

// --- the statement's top level ----------------------------------------------------------------------

TEST(ListSqlTopLevel, KeywordsOfLiteralsNamesCommentsAndBracketsDoNotCount)
{
    struct Case {
        const char *sql;
        bool where;         // a top-level WHERE
        const char *tail;   // the text from where a condition goes; empty: appended
        const char *order;  // OrderPartOf
        const char *unit;   // UnitColumn
    } cases[] = {
        {"select a, ' from t where x group by y having z order by 1 ' as s, par_uni_gid from t order by 2", false,
         " order by 2", "2", "par_uni_gid"},
        {"select a as \"x FROM y WHERE z\", b as \"GROUP BY h HAVING\", c as \"ORDER BY 9\", d.par_uni_gid from t where b = 1 order by 3",
         true, " order by 3", "3", "par_uni_gid"},
        {"select a /* from t where x group by y having z order by 1 */, par_uni_gid from t /* where */ order by 1", false,
         " order by 1", "1", "par_uni_gid"},
        // Sub-selects, counted and "first 1 ... order by", and a function's FROM before the column.
        {"select (select count(*) from r where r.k = a.k group by r.k having count(*) > 0), (select first 1 r.x from r order by r.x desc), "
         "extract(year from a.d), a.par_uni_gid from t a where a.k > 0 order by 1",
         true, " order by 1", "1", "par_uni_gid"},
        // A sub-select's own unit column is not the list's.
        {"select (select first 1 b.fak_uni_gid from f b order by 1), a.par_uni_gid from t a", false, "", "", "par_uni_gid"},
        {"select q'{ from t where x order by 1 }', q'!it's!', par_uni_gid from t order by 1", false, " order by 1", "1", "par_uni_gid"},
        {"select a, par_uni_gid from (select * from t where x = 1 group by a having count(*) > 1 order by 1) d order by 1", false,
         " order by 1", "1", "par_uni_gid"},
        {"select a, count(*) from t where ' group by ' = '' group by a having count(*) > 0 order by 1", true,
         " group by a having count(*) > 0 order by 1", "1", ""},
        {"SELECT a, par_UNI_GID\tFROM t\tWHERE x = 1\tORDER  BY 1", true, "\tORDER  BY 1", "1", "par_UNI_GID"},
        {"select 'par_uni_gid', a /* x_uni_gid */, (select par_uni_gid from p) from t where a.x_uni_gid = 1", true, "", "", ""},
    };
    for (const Case &c : cases) {
        const QString sql = Q(c.sql);
        const int at = ConditionPosition(sql);
        EXPECT_EQ(HasWhere(sql), c.where) << c.sql;
        EXPECT_EQ(at < 0 ? QString() : sql.mid(at), Q(c.tail)) << c.sql;
        EXPECT_EQ(OrderPartOf(sql), Q(c.order)) << c.sql;
        EXPECT_EQ(UnitColumn(sql), Q(c.unit)) << c.sql;

        // The restriction goes where a condition goes, joined by the top-level WHERE.
        if (*c.unit) {
            const FilterResult f = AddWhere(sql, QString(), QString(), Q("7"));
            const QString restriction = u'(' + Q(c.unit) + Q("+0=7 or (") + Q(c.unit) + Q("+0 is null))");
            EXPECT_EQ(f.inserted, (c.where ? Q(" AND ") : Q(" WHERE ")) + restriction) << c.sql;
            EXPECT_EQ(f.sql, at < 0 ? sql + f.inserted : sql.left(at) + f.inserted + sql.mid(at)) << c.sql;
        }
        // A title click replaces the top-level order only (in these texts the last ORDER).
        const QString head = *c.order ? sql.left(sql.lastIndexOf(Q("ORDER"), -1, Qt::CaseInsensitive)).trimmed() : sql;
        EXPECT_EQ(SetOrderBy(sql, TitleClickOrder(sql, 1)).sql, head + (Q(c.order) == Q("1") ? Q(" ORDER BY 1 DESC") : Q(" ORDER BY 1")))
            << c.sql;
    }
}

TEST(ListSqlTopLevel, TypedKeywordsStayInTheirLiteral)
{
    // The quick filter "sklad order by", then a title click, then the next filter.
    const ListColumn name{Q("Název"), Q("a"), Q("par_nam"), QString(), 0};
    const FilterResult typed = AddWhere(PartnerList, QString(), QuickFilterCondition(&name, Q("sklad order by")).condition, Q("7"));
    ASSERT_TRUE(typed.accepted);
    EXPECT_EQ(typed.sql, Q("select a.par_nam, a.par_UNI_GID from t_partneri a where a.par_typ = 1 AND (Upper(a.par_nam) like 'SKLAD ORDER BY%') AND ")
                             + Restriction7 + Q(" order by a.par_nam"));
    const OrderResult clicked = SetOrderBy(typed.sql, TitleClickOrder(typed.sql, 1));
    EXPECT_EQ(clicked.orderPart, Q("1"));
    EXPECT_EQ(clicked.sql, typed.sql.left(typed.sql.lastIndexOf(Q(" order by"))) + Q(" ORDER BY 1"));
    const FilterResult next = AddWhere(clicked.sql, typed.inserted, QuickFilterCondition(&name, Q("x")).condition, Q("7"));
    EXPECT_EQ(next.sql, Q("select a.par_nam, a.par_UNI_GID from t_partneri a where a.par_typ = 1 AND (Upper(a.par_nam) like 'X%') AND ")
                            + Restriction7 + Q(" ORDER BY 1"));

    // A text key handed to another view keeps its literal whole; the restriction goes after it.
    const KeyResult key = AddKeyCondition(PartnerList, Q("a.par_nam"), Q("'Sklad ORDER BY čas'"));
    ASSERT_TRUE(key.accepted);
    EXPECT_EQ(AddWhere(key.sql, QString(), QString(), Q("7")).sql,
              Q("select a.par_nam, a.par_UNI_GID from t_partneri a where a.par_typ = 1 AND a.par_nam='Sklad ORDER BY čas'  AND ")
                  + Restriction7 + Q(" order by a.par_nam"));
}

TEST(ListSqlTopLevel, ConditionsThatDoNotBalanceAreRefused)
{
    const char *balanced[] = {
        "a = 1", "(a = 1) or (b = 2)", "a = ')' or b = '('", "a = 'it''s'", "\"A)\" = 1", "a = 1 /* ) */",
        "a = 1 -- )\n or b = 2", "a = q'{)}'", "a = q'!it's!'", "",
    };
    for (const char *c : balanced) {
        EXPECT_TRUE(BalancedCondition(Q(c))) << c;
        EXPECT_TRUE(AddWhere(PartnerList, QString(), Q(c), Q("7")).accepted) << c;
    }
    const char *unbalanced[] = {
        "1=1) or (1=1", "(a = 1", "a = 1)", ") or (", "a = 'x", "a = 'it''s", "\"a = 1", "a = 1 /* x",
        "a = 1 --", "a = 1 -- x", "a = q'{x'", "a = q'{x)'", "a = '' or 1=1) or (1=1",
    };
    // Refused: nothing changes, the previous filter stays in the list.
    const FilterResult before = AddWhere(PartnerList, QString(), Q("a.par_nam like 'N%'"), Q("7"));
    for (const char *c : unbalanced) {
        EXPECT_FALSE(BalancedCondition(Q(c))) << c;
        const FilterResult f = AddWhere(before.sql, before.inserted, Q(c), Q("7"));
        EXPECT_FALSE(f.accepted) << c;
        EXPECT_EQ(f.sql, before.sql) << c;
        EXPECT_EQ(f.inserted, before.inserted) << c;
        EXPECT_FALSE(AddLookupFilter(PartnerList, QString(), Q(c), {}, Q("7")).accepted) << c;
    }
}

// --- key condition and parameters -------------------------------------------------------------------

TEST(ListSqlKey, NumberOrOneDoubledLiteralElseRefused)
{
    struct Case {
        const char *value;
        const char *literal; // empty: refused
    } cases[] = {
        {"17", "17"},      {" -1 ", "-1"},   {"12,5", "12.5"},   {"+3", "3"},
        {"'ABC'", "'ABC'"}, {"'it''s'", "'it''s'"}, {"''", "''"},
        {"", ""},          {"ABC", ""},      {"'it's'", ""},     {"'a' or 'b'='b'", ""},
        {"5 or 1=1", ""},  {"1; delete from t", ""}, {"'abc", ""}, {"1,2,3", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KeyLiteral(Q(c.value)), Q(c.literal)) << c.value;

    EXPECT_EQ(AddKeyCondition(Q("select * from r where r.x > 0 order by 2"), Q("rad_fak_gid"), Q("17")).sql,
              Q("select * from r where r.x > 0 AND rad_fak_gid=17  order by 2"));
    const KeyResult bare = AddKeyCondition(Q("select * from r"), Q("rad_nam"), Q("'O''Neil'"));
    EXPECT_TRUE(bare.accepted);
    EXPECT_EQ(bare.sql, Q("select * from r WHERE rad_nam='O''Neil' "));

    const KeyResult refusedKey = AddKeyCondition(Q("select * from r"), Q("rad_nam"), Q("x' or '1'='1"));
    EXPECT_FALSE(refusedKey.accepted);
    EXPECT_EQ(refusedKey.sql, Q("select * from r"));
    EXPECT_FALSE(AddKeyCondition(Q("select * from r"), Q(" "), Q("5")).accepted);
    EXPECT_EQ(RefusedSelectionText(), Q("Neakceptovatelný výběr."));

    // The key condition stays when the tab's filter comes and goes.
    const QString keyed = AddKeyCondition(Q("select * from r order by 1"), Q("rad_fak_gid"), Q("17")).sql;
    const FilterResult f = AddWhere(keyed, QString(), Q("rad_x = 1"), Q("7"));
    EXPECT_EQ(f.sql, Q("select * from r WHERE rad_fak_gid=17  AND rad_x = 1 order by 1"));
    EXPECT_EQ(AddWhere(f.sql, f.inserted, QString(), Q("7")).sql, keyed);
}

TEST(ListSqlParams, ViewParameterAndDependentPresets)
{
    const ViewParam p = ParseViewParam(Q(" fak_gid = 17 ;fak_par_gid=5;fak_uni=2;;x=1"));
    EXPECT_EQ(p.column, Q("fak_gid"));
    EXPECT_EQ(p.value, Q("17"));
    EXPECT_TRUE(p.hasValue);
    EXPECT_EQ(p.presetPairs, QStringList({Q("fak_par_gid=5"), Q("fak_uni=2")}));
    EXPECT_FALSE(ParseViewParam(Q("fak_gid=")).hasValue);
    EXPECT_FALSE(ParseViewParam(Q("fak_gid")).hasValue);
    EXPECT_FALSE(ParseViewParam(QString()).hasValue);

    // An empty master list gives -1, and further key columns without a value are left out.
    EXPECT_EQ(MasterParameter(Q("fak_gid"), Q("-1"), {{Q("fak_par_gid"), Q("5")}, {Q("fak_uni"), Q("-1")}}),
              Q("fak_gid=-1;fak_par_gid=5;"));

    // Each dependent tab maps the pairs the parameter gave, by its own des_key only.
    const QStringList pairs = {Q("fak_par_gid=5"), Q("fak_uni=2")};
    EXPECT_EQ(DependentPresetPairs(pairs, Q("rad_fak_gid;rad_par=fak_par_gid")), QStringList({Q("rad_par=5"), Q("fak_uni=2")}));
    EXPECT_EQ(DependentPresetPairs(pairs, Q("pla_fak_gid;pla_uni=fak_uni;pla_par=FAK_PAR_GID")),
              QStringList({Q("pla_par=5"), Q("pla_uni=2")}));
    // A master column that is only the beginning of another is no match.
    EXPECT_EQ(DependentPresetPairs(pairs, Q("x;rad_p=fak_par")), pairs);
}

// --- ORDER BY ------------------------------------------------------------------------------------------

TEST(ListSqlOrder, SetOrderByAndTitleClicks)
{
    EXPECT_EQ(OrderPartOf(Q("select a from t order by 2 desc")), Q("2 DESC"));
    EXPECT_TRUE(OrderPartOf(Q("select a from t")).isEmpty());

    const OrderResult sorted = SetOrderBy(Q("select a from t WHERE x = 1 order by a.nam"), Q("ORDER BY 2,4 DESC "));
    EXPECT_EQ(sorted.sql, Q("select a from t WHERE x = 1 ORDER BY 2,4 DESC"));
    EXPECT_EQ(sorted.orderPart, Q("2,4 DESC"));
    const OrderResult none = SetOrderBy(Q("select a from t order by 1"), QString());
    EXPECT_EQ(none.sql, Q("select a from t order by 1"));
    EXPECT_TRUE(none.orderPart.isEmpty());

    // Three clicks on the third title: 3, 3 DESC, 3.
    QString sql = Q("select a, b, c from t order by a");
    QStringList orders;
    for (int i = 0; i < 3; ++i) {
        const OrderResult r = SetOrderBy(sql, TitleClickOrder(sql, 3));
        orders << r.orderPart;
        sql = r.sql;
    }
    EXPECT_EQ(orders, QStringList({Q("3"), Q("3 DESC"), Q("3")}));
    EXPECT_EQ(sql, Q("select a, b, c from t ORDER BY 3"));
    EXPECT_EQ(TitleClickOrder(sql, 1), Q("1"));

    // A filter set after the order stays before it.
    const FilterResult f = AddWhere(sql, QString(), Q("a = 1"), Q("7"));
    EXPECT_EQ(f.sql, Q("select a, b, c from t WHERE a = 1 ORDER BY 3"));
}

// --- quick filter ------------------------------------------------------------------------------------------

TEST(ListSqlQuickFilter, KindsOfColumns)
{
    const QList<ListColumn> columns = {
        {Q("Název"), Q("t"), Q("c"), QString(), 0},
        {Q("Datum"), QString(), Q("c"), Q(" DAT "), 1},
        {Q("Částka"), QString(), Q("c"), Q("INT"), 2},
        {Q("Obrázek"), QString(), Q("c"), Q("IMG"), 3},
    };
    struct Case {
        const char *caption;
        const char *text;
        const char *condition; // with ok
        const char *message;   // empty: accepted
    } cases[] = {
        {"název", "nov", " Upper(t.c) like 'NOV%'", ""},
        {"Název", "O'Neil", " Upper(t.c) like 'O''NEIL%'", ""},
        {"Název", "žluť", " Upper(t.c) like 'ŽLUŤ%'", ""},
        {"Datum", "1.2.2007", "c = '1.2.2007'", ""},
        {"Datum", " 01.02.2007 ", "c = '01.02.2007'", ""},
        {"Částka", "12,5", "c = 12.5", ""},
        {"Částka", "-3", "c = -3", ""},
        {"Částka", "8 000,00", "c = 8000", ""}, // read as the detail page reads it
        {"Částka", "1.210,50", "c = 1210.5", ""},
        {"Obrázek", "x", "", ""},
        {"Název", "", "", ""},
        {"Datum", "31.2.2007", "", "'31.2.2007' není platné datum."},
        {"Datum", "1.2.07", "", "'1.2.07' není platné datum."},
        {"Datum", "1.2.2007' or '1'='1", "", "'1.2.2007' or '1'='1' není platné datum."},
        {"Částka", "12a", "", "'12a' není platné číslo."},
        {"Částka", "1 or 1=1", "", "'1 or 1=1' není platné číslo."},
        {"Částka", "1,2,3", "", "'1,2,3' není platné číslo."},
        {"Neznámý", "x", "", "Neakceptovatelný výběr."},
    };
    for (const Case &c : cases) {
        const ConditionResult r = QuickFilterCondition(FindColumn(columns, Q(c.caption)), Q(c.text));
        EXPECT_EQ(r.ok, !*c.message) << c.caption << " / " << c.text;
        EXPECT_EQ(r.condition, Q(c.condition)) << c.caption << " / " << c.text;
        EXPECT_EQ(r.message, Q(c.message)) << c.caption << " / " << c.text;
    }
    // A starts-with quick filter inserted into a list: Upper(t.c) like 'NOV%'.
    const ConditionResult nov = QuickFilterCondition(&columns[0], Q("nov"));
    EXPECT_EQ(AddWhere(Q("select * from t"), QString(), nov.condition, Q("7")).inserted, Q(" WHERE Upper(t.c) like 'NOV%'"));
}

// --- search and sort dialog -----------------------------------------------------------------------------

TEST(ListSqlSearchDialog, ConditionsOfTheGeneratedEditors)
{
    using K = EditorKind;
    struct Case {
        ConditionRow row;
        bool caseSensitive;
        const char *where;
    } cases[] = {
        {{Q("nazev"), K::Plain, Q("ZAČ"), false, Q("nov")}, false, "UPPER(nazev) like 'NOV%'"},
        {{Q("nazev"), K::Plain, Q("OBS"), false, Q("nov")}, false, "UPPER(nazev) like '%NOV%'"},
        {{Q("nazev"), K::Plain, Q("KON"), false, Q("nov")}, false, "UPPER(nazev) like '%NOV'"},
        {{Q("nazev"), K::Plain, Q("="), false, Q("O'Neil")}, false, "UPPER(nazev) = 'O''NEIL'"},
        {{Q("nazev"), K::Plain, Q("="), false, Q("O'Neil")}, true, "nazev = 'O''Neil'"},
        {{Q("nazev"), K::Plain, Q("ZAČ"), true, Q("it's")}, true, " NOT (nazev like 'it''s%')"},
        {{Q("datum"), K::Date, Q("="), false, Q("1.2.2007")}, false, "datum = '1.2.2007'"},
        {{Q("datum"), K::Date, Q(">="), false, Q(" 1. 2.2007")}, false, "datum >= '1.2.2007'"},
        {{Q("datum"), K::Date, Q("ZAČ"), false, Q("1.2.")}, false, "datum like '1.2.%'"},
        {{Q("datum"), K::Date, Q("="), false, Q("  .  .    ")}, false, ""},
        {{Q("castka"), K::Calculator, Q("<>"), true, Q("5")}, false, " NOT (castka <> 5)"},
        // The decimal comma becomes a point whatever the case box says.
        {{Q("castka"), K::Calculator, Q(">"), false, Q("12,5")}, true, "castka > 12.5"},
        {{Q("castka"), K::Calculator, Q(">"), false, Q("1 234,5")}, false, "castka > 1234.5"},
        {{Q("castka"), K::Calculator, Q("ZAČ"), false, Q("12,5")}, false, "castka like '12.5%'"},
        {{Q("castka"), K::Calculator, Q("="), false, QString()}, false, ""},
    };
    for (const Case &c : cases) {
        const ConditionResult r = SearchConditions({c.row}, c.caseSensitive);
        EXPECT_TRUE(r.ok) << c.where;
        EXPECT_EQ(r.condition, Q(c.where));
    }

    // Rows join with " AND "; the rows left empty are skipped.
    const ConditionResult joined = SearchConditions({{Q("nazev"), K::Plain, Q("ZAČ"), false, Q("nov")},
                                                     {Q("datum"), K::Date, Q("="), false, Q("  .  .    ")},
                                                     {Q("castka"), K::Calculator, Q("<>"), true, Q("5")}},
                                                    false);
    EXPECT_EQ(joined.condition, Q("UPPER(nazev) like 'NOV%' AND  NOT (castka <> 5)"));

    struct Refusal {
        ConditionRow row;
        const char *message;
    } refusals[] = {
        {{Q("castka"), K::Calculator, Q("="), false, Q("5 or 1=1")}, "'5 or 1=1' není platné číslo."},
        {{Q("datum"), K::Date, Q("="), false, Q("31.02.2007")}, "'31.02.2007' není platné datum."},
        {{Q("nazev"), K::Plain, Q("like"), false, Q("x")}, "Neznámý operátor podmínky: like"},
    };
    for (const Refusal &c : refusals) {
        const ConditionResult r = SearchConditions({{Q("nazev"), K::Plain, Q("="), false, Q("a")}, c.row}, false);
        EXPECT_FALSE(r.ok) << c.message;
        EXPECT_TRUE(r.condition.isEmpty());
        EXPECT_EQ(r.message, Q(c.message));
    }
}

TEST(ListSqlSortDialog, OrderOfChosenColumns)
{
    const QList<ListColumn> columns = {
        {Q("Číslo"), QString(), Q("cis"), QString(), 0},
        {Q("Název"), QString(), Q("nam"), QString(), 1},
        {Q("Datum"), QString(), Q("dat"), Q("DAT"), 3},
    };
    EXPECT_EQ(SortOrder({{Q("Název"), false}, {Q("Datum"), true}}, columns), Q("ORDER BY 2,4 DESC "));
    EXPECT_EQ(SortOrder({{Q("Datum"), true}, {Q("Číslo"), false}}, columns), Q("ORDER BY 4 DESC ,1"));
    EXPECT_EQ(SortOrder({{Q("Jiný"), false}, {Q("Název"), false}}, columns), Q("ORDER BY 2"));
    EXPECT_TRUE(SortOrder({}, columns).isEmpty());
    EXPECT_EQ(SetOrderBy(Q("select * from t"), SortOrder({{Q("Datum"), true}, {Q("Číslo"), false}}, columns)).sql,
              Q("select * from t ORDER BY 4 DESC ,1"));
}

TEST(ListSqlTemplates, TextsLongerThanTheirColumnsAreSaidInCzech)
{
    EXPECT_TRUE(TemplateLengthProblem(QString(100, u'n'), QString(8000, u'c'), QString(1000, u'o')).isEmpty());
    EXPECT_EQ(TemplateLengthProblem(QString(101, u'n'), QString(), QString()), Q("Název šablony může mít nejvýše 100 znaků (zadáno 101)."));
    EXPECT_EQ(TemplateLengthProblem(QString(), QString(8001, u'c'), QString()),
              Q("Podmínky šablony mohou mít nejvýše 8000 znaků (zadáno 8001)."));
    EXPECT_EQ(TemplateLengthProblem(QString(), QString(), QString(1001, u'o')), Q("Třídění šablony může mít nejvýše 1000 znaků (zadáno 1001)."));
}

TEST(ListSqlTemplates, StoredFormAndKinds)
{
    EXPECT_EQ(TemplateTextToStored(Q("nazev = 'A' and x = 'it''s'")), Q("nazev = \"A\" and x = \"it\"\"s\""));
    EXPECT_EQ(TemplateTextFromStored(TemplateTextToStored(Q("nazev = 'it''s'"))), Q("nazev = 'it''s'"));
    // The stored form cannot tell a double quote from an apostrophe.
    EXPECT_EQ(TemplateTextFromStored(TemplateTextToStored(Q("x = \"A\""))), Q("x = 'A'"));

    EXPECT_EQ(EditedTemplateKind(Q("X"), true), Q("X"));
    EXPECT_EQ(EditedTemplateKind(Q("X"), false), Q("X"));
    EXPECT_EQ(EditedTemplateKind(QString(), true), Q("P"));
    EXPECT_EQ(EditedTemplateKind(Q("P"), false), Q("G"));
    EXPECT_EQ(EditedTemplateKind(Q("G"), false), Q("G"));
}

// --- look-up window -----------------------------------------------------------------------------------

TEST(ListSqlLookup, SpecFilterAndSql)
{
    const LookupSpec spec = ParseLookupSpec(Q("Partneři;Odběratel=Název;IČO=IČ"));
    EXPECT_EQ(spec.viewTitle, Q("Partneři"));
    ASSERT_EQ(spec.pairs.size(), 2);
    EXPECT_EQ(spec.pairs[1], (QPair<QString, QString>(Q("IČO"), Q("IČ"))));
    EXPECT_EQ(spec.filterSource(), Q("Název"));
    EXPECT_TRUE(ParseLookupSpec(Q("Partneři")).filterSource().isEmpty());

    EXPECT_EQ(LookupSqlFromView(Q("select p._XLANGX_nazev\r\nfrom t p"), Q("CZ")), Q("select p.CZ_nazev from t p"));

    // A NECMB or COMBO field with the text abc: Upper(<source column>) like 'ABC%'.
    EXPECT_EQ(LookupFilterCondition(LookupTypedFilter(Q("abc")), Q("p.par_nam")), Q("Upper(p.par_nam) like 'ABC%'"));
    EXPECT_EQ(LookupTypedFilter(Q("o'n")), Q("XXX like 'O''N%'"));
    // XXX typed by the user is a value, not the placeholder.
    EXPECT_EQ(LookupFilterCondition(LookupTypedFilter(Q("xxxl")), Q("c")), Q("Upper(c) like 'XXXL%'"));
    EXPECT_EQ(LookupFilterCondition(LookupTypedFilter(Q("a'xxx")), Q("c")), Q("Upper(c) like 'A''XXX%'"));
    EXPECT_EQ(LookupFilterCondition(Q("XXX like 'A%' or XXX like 'B%'"), Q("c")), Q("Upper(c) like 'A%' or Upper(c) like 'B%'"));
    EXPECT_TRUE(LookupFilterCondition(Q("XXX like 'A%'"), QString()).isEmpty());
    EXPECT_EQ(LookupEditCondition(Q("p.par_nam"), Q("nov")), Q(" Upper(p.par_nam) like 'NOV%'"));

    // Title clicks: 2, 2 DESC, 2; a grouped list keeps its GROUP BY.
    QString sql = Q("select a, b from t order by 1");
    sql = LookupTitleClickSql(sql, 2);
    EXPECT_EQ(sql, Q("select a, b from t ORDER BY 2"));
    sql = LookupTitleClickSql(sql, 2);
    EXPECT_EQ(sql, Q("select a, b from t ORDER BY 2 DESC"));
    EXPECT_EQ(LookupTitleClickSql(sql, 2), Q("select a, b from t ORDER BY 2"));
    EXPECT_EQ(LookupTitleClickSql(Q("select a, count(*) from t group by a order by 1"), 1),
              Q("select a, count(*) from t group by a ORDER BY 1 DESC"));
}

TEST(ListSqlLookup, UnitRestrictionOnlyWithAFilter)
{
    const QString sql = Q("select p.par_nam, p.par_uni_gid from t_partneri p order by 1");
    const QList<ListColumn> columns = {
        {Q("Název"), Q("p"), Q("par_nam"), QString(), 0},
        {Q("par_UNI_GID"), Q("p"), Q("par_uni_gid"), QString(), 1},
    };
    const QString condition = LookupFilterCondition(LookupTypedFilter(Q("abc")), ColumnReference(columns[0]));
    const FilterResult f = AddLookupFilter(sql, QString(), condition, columns, Q("7"));
    EXPECT_EQ(f.inserted, Q(" WHERE (Upper(p.par_nam) like 'ABC%') AND PAR_UNI_GID=7"));
    EXPECT_EQ(f.sql, Q("select p.par_nam, p.par_uni_gid from t_partneri p WHERE (Upper(p.par_nam) like 'ABC%') AND PAR_UNI_GID=7 order by 1"));

    // The filter edit replaces the condition, restriction once.
    const FilterResult next = AddLookupFilter(f.sql, f.inserted, LookupEditCondition(Q("p.par_nam"), Q("x")), columns, Q("7"));
    EXPECT_EQ(next.sql, AddLookupFilter(sql, QString(), LookupEditCondition(Q("p.par_nam"), Q("x")), columns, Q("7")).sql);

    // A plain preview (no filter) is not restricted; a view without a column titled so neither.
    const FilterResult preview = AddLookupFilter(sql, QString(), QString(), columns, Q("7"));
    EXPECT_EQ(preview.sql, sql);
    EXPECT_TRUE(preview.inserted.isEmpty());
    EXPECT_EQ(AddLookupFilter(sql, QString(), condition, {columns[0]}, Q("7")).inserted, Q(" WHERE Upper(p.par_nam) like 'ABC%'"));

    // An OR in a filter template stays inside the unit.
    EXPECT_EQ(AddLookupFilter(sql, QString(), Q("p.a = 1 or p.b = 2"), columns, Q("7")).inserted,
              Q(" WHERE (p.a = 1 or p.b = 2) AND PAR_UNI_GID=7"));
}

// --- on the real engine ----------------------------------------------------------------------------

namespace {

class ListSqlOnEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = kvtest::connect(temp.path());
        kvtest::exec(*database, Q("create table lst (lst_gid integer, lst_nam varchar(30), lst_uni_gid integer, "
                                  "lst_dat date, lst_cst numeric(15,2))"));
        const char *rows[] = {
            "1, 'Alfa', 7, '2007-02-01', 12.5", "2, 'Beta', 8, '2007-02-01', 5", "3, 'Čaj', null, '2007-03-01', 5",
            "4, 'O''Neil', 7, null, 1",          "5, 'Alfa', 8, null, 2",
        };
        for (const char *row : rows)
            kvtest::exec(*database, Q("insert into lst values (") + Q(row) + u')');
    }

    // The first column of every row, joined by ",".
    QString column(const QString &sql)
    {
        return kvtest::column(*database, sql).join(u',');
    }

    kvtest::TempDatabase temp;
    std::unique_ptr<db::Database> database;
};

} // namespace

TEST_F(ListSqlOnEngine, BuiltTextsSelectTheRightRows)
{
    const QString list = Q("select lst_gid, lst_UNI_GID from lst where lst_gid > 0 order by 1");
    // Unit 7 sees its rows and the rows of none; an OR in the filter does not open unit 8.
    EXPECT_EQ(column(AddWhere(list, QString(), QString(), Q("7")).sql), Q("1,3,4"));
    EXPECT_EQ(column(AddWhere(list, QString(), Q("lst_nam = 'Alfa' or lst_nam = 'Beta'"), Q("7")).sql), Q("1"));

    // A filter on a grouped list goes before GROUP BY.
    EXPECT_EQ(column(AddWhere(Q("select count(*) from lst group by lst_uni_gid having count(*) > 0 order by 1"), QString(),
                              Q("lst_gid < 3"), Q("7"))
                         .sql),
              Q("1,1"));

    const KeyResult key = AddKeyCondition(Q("select lst_gid from lst"), Q("lst_nam"), Q("'O''Neil'"));
    ASSERT_TRUE(key.accepted);
    EXPECT_EQ(column(key.sql), Q("4"));

    const ListColumn name{Q("Název"), Q("lst"), Q("lst_nam"), QString(), 1};
    const ListColumn date{Q("Datum"), QString(), Q("lst_dat"), Q("DAT"), 3};
    const ListColumn amount{Q("Částka"), QString(), Q("lst_cst"), Q("INT"), 4};
    const QString ids = Q("select lst_gid from lst order by 1");
    EXPECT_EQ(column(AddWhere(ids, QString(), QuickFilterCondition(&name, Q("čaj")).condition, QString()).sql), Q("3"));
    EXPECT_EQ(column(AddWhere(ids, QString(), QuickFilterCondition(&name, Q("o'n")).condition, QString()).sql), Q("4"));
    EXPECT_EQ(column(AddWhere(ids, QString(), QuickFilterCondition(&date, Q("1.2.2007")).condition, QString()).sql), Q("1,2"));
    EXPECT_EQ(column(AddWhere(ids, QString(), QuickFilterCondition(&amount, Q("12,5")).condition, QString()).sql), Q("1"));

    const ConditionResult search = SearchConditions(
        {{Q("lst_nam"), EditorKind::Plain, Q("ZAČ"), false, Q("a")}, {Q("lst_cst"), EditorKind::Calculator, Q("<>"), true, Q("2,0")}},
        false);
    EXPECT_EQ(column(AddWhere(ids, QString(), search.condition, QString()).sql), Q("5"));

    EXPECT_EQ(column(ListSqlToSend(SetOrderBy(ids, TitleClickOrder(ids, 1)).sql, ListContext{}, true, Q("2"))), Q("5,4"));
}

// --- every keyword where it does not count, on the demo ledger -----------------------------------

namespace {

// The demo's invoices spread over units: 3 and 7 belong to unit 2, 6 to none; 2, 3 and 6 are
// delivered "Sklad ORDER BY čas".
class ListSqlOnDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = kvtest::connect(temp.path());
        kvtest::exec(*database, Q("update t_faktury set fak_uni_gid = 2 where fak_gid in (3, 7)"));
        kvtest::exec(*database, Q("update t_faktury set fak_uni_gid = null where fak_gid = 6"));
        kvtest::exec(*database, Q("update t_faktury set fak_dod = 'Sklad ORDER BY čas' where fak_gid in (2, 3, 6)"));
    }

    // The gids the built statement selects (its first column), in its order.
    QStringList gids(const QString &sql) { return kvtest::column(*database, sql); }
    // The invoices of the unit alone, by gid.
    QStringList ownRows(const QString &unit) { return gids(Q("select fak_gid from t_faktury where fak_uni_gid = ") + unit + Q(" order by 1")); }
    // The invoices of the unit and of none, also meeting the condition, by gid.
    QStringList unitRows(const QString &unit, const QString &condition = Q("1 = 1"), const QString &order = Q("1"))
    {
        return gids(Q("select fak_gid from t_faktury where (fak_uni_gid = ") + unit + Q(" or fak_uni_gid is null) and ") + condition
                    + Q(" order by ") + order);
    }

    kvtest::TempDatabase temp{kvtest::demoTemplateDatabase()};
    std::unique_ptr<db::Database> database;
};

} // namespace

TEST_F(ListSqlOnDemo, EveryStatementShowsTheUnitsRowsAndThoseOfNone)
{
    // Each list holds FROM, WHERE, GROUP BY, HAVING and ORDER BY where they do not count.
    const char *statements[] = {
        // counted and "first 1 ... order by" sub-selects before the unit column
        "select fak_gid, (select count(*) from t_radky where rad_fak_gid = fak_gid group by rad_fak_gid having count(*) > 0) as \"Řádků\", "
        "(select first 1 rad_gid from t_radky where rad_fak_gid = fak_gid order by rad_gid desc) as \"Poslední\", fak_uni_gid "
        "from t_faktury where fak_gid > 0 order by 1",
        // literals, also a q-string
        "select fak_gid, ' from t_radky where 1 = 0 group by 1 having 1 = 0 order by 1 ' as \"Text\", "
        "q'{ from t_radky where 1 = 0 group by 1 having 1 = 0 order by 1 }' as \"Q\", fak_uni_gid from t_faktury order by 1",
        // quoted names
        "select fak_gid, fak_cis as \"a FROM b WHERE c\", fak_dvy as \"d GROUP BY e HAVING f\", fak_ccs as \"g ORDER BY h\", fak_uni_gid "
        "from t_faktury order by 1",
        // comments, a "--" one as stored (on its own line)
        "select fak_gid /* from t_radky where 1 = 0 group by 1 having 1 = 0 order by 1 */, fak_uni_gid -- from t_radky where 1 = 0 order by 2\r\n"
        "from t_faktury /* where 1 = 0 */ order by 1",
        // brackets: a function's FROM, a sub-select in the WHERE
        "select fak_gid, extract(year from fak_dvy) as \"Rok\", fak_uni_gid from t_faktury where (fak_gid in (select rad_fak_gid from t_radky "
        "where rad_gid > 0 group by rad_fak_gid having count(*) > 0) or fak_gid > 0) order by 1",
        // a derived table with every clause of its own
        "select f.fak_gid, f.fak_uni_gid, f.fak_dod from (select fak_gid, fak_uni_gid, fak_dod from t_faktury where fak_gid > 0 "
        "order by fak_gid desc) f order by 1",
        // grouped at the top level: the condition goes before GROUP BY
        "select fak_gid, count(*), fak_uni_gid, fak_dod from t_faktury left join t_radky on rad_fak_gid = fak_gid where ' where ' <> '' "
        "group by fak_gid, fak_uni_gid, fak_dod having count(*) > 0 order by 1",
    };
    // A condition holding every keyword in a literal and a quoted name, true for every row: its OR
    // reaches no other unit.
    const QString typed = Q("fak_gid <> (select count(*) from rdb$database where ' from x where y group by z having w order by 1 ' <> '') "
                            "or fak_gid > 0");
    for (const char *stored : statements) {
        const QString sql = NormaliseSql(Q(stored));
        for (const char *u : {"1", "2"}) {
            const QString unit = Q(u);
            const FilterResult plain = AddWhere(sql, QString(), QString(), unit);
            EXPECT_EQ(gids(plain.sql), unitRows(unit)) << stored << " / unit " << u;

            const FilterResult filtered = AddWhere(plain.sql, plain.inserted, typed, unit);
            ASSERT_TRUE(filtered.accepted);
            EXPECT_EQ(gids(filtered.sql), unitRows(unit)) << filtered.sql.toStdString();
            EXPECT_EQ(AddWhere(filtered.sql, filtered.inserted, filtered.inserted, unit).sql, filtered.sql) << "a reload";

            // The two statements the window chooses between: the unit's own rows, in the list's
            // order, and the one row of none (6).
            const UnitForms forms = UnitRestrictionForms(filtered.sql, filtered.inserted, unit);
            EXPECT_EQ(gids(forms.unitRows), ownRows(unit)) << forms.unitRows.toStdString();
            EXPECT_EQ(gids(forms.noneRows), QStringList{Q("6")}) << forms.noneRows.toStdString();

            // Title clicks on the first column (ordered by it): descending, ascending again; the
            // restriction stays.
            QString sorted = filtered.sql;
            for (const char *order : {"1 desc", "1"}) {
                sorted = SetOrderBy(sorted, TitleClickOrder(sorted, 1)).sql;
                EXPECT_EQ(gids(sorted), unitRows(unit, Q("1 = 1"), Q(order))) << sorted.toStdString();
            }

            // A text key holding ORDER BY, as another view's action hands it over.
            const KeyResult key = AddKeyCondition(sql, Q("fak_dod"), Q("'Sklad ORDER BY čas'"));
            ASSERT_TRUE(key.accepted);
            const FilterResult keyed = AddWhere(key.sql, QString(), QString(), unit);
            EXPECT_EQ(gids(keyed.sql), unitRows(unit, Q("fak_dod = 'Sklad ORDER BY čas'"))) << keyed.sql.toStdString();
        }
    }
}

TEST_F(ListSqlOnDemo, TemplateColumnsHoldWhatTheEditorAllows)
{
    // The editor's limits are the columns' own: the longest texts it lets through are stored.
    const auto insert = [&](int name, int condition, int order) {
        kvtest::exec(*database, Q("insert into dn_filters (fil_vie_gid, fil_usr_uid, fil_nam, fil_typ, fil_fil, fil_sor, fil_sta) values "
                                  "(101, 1, '%1', '', '%2', '%3', '1')")
                                    .arg(QString(name, u'n'), QString(condition, u'c'), QString(order, u'o')));
    };
    ASSERT_TRUE(TemplateLengthProblem(QString(100, u'n'), QString(8000, u'c'), QString(1000, u'o')).isEmpty());
    EXPECT_NO_THROW(insert(100, 8000, 1000));
    EXPECT_THROW(insert(100, 8001, 1), db::DbError);
}
