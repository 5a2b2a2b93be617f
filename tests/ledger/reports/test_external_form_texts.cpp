// The definition of an external form: its parameters, the safe literals of typed values, the
// macros and the plan of cells built by the second pass.
#include "ledger/reports/uExternalForms.h"

#include <gtest/gtest.h>

using namespace xlsforms;

namespace {

std::vector<FormParam> params(const QStringList &lines, const QStringList &values)
{
    // ParseParams builds the parameters from the definition lines, and the loop then fills in
    // values by position. It stops at whichever list is shorter, so a test may give fewer values
    // than there are parameter lines.
    std::vector<FormParam> p = ParseParams(lines);
    for (size_t i = 0; i < p.size() && i < size_t(values.size()); ++i)
        p[i].value = values.at(int(i));
    return p;
}

} // namespace

// The lowercase "param:" line is skipped, so only four parameters remain and the indices shift by
// one: p[1] is the quarter and p[3] is "Nic".
TEST(ExternalFormTexts, ParametersOfTheDefinition)
{
    const std::vector<FormParam> p = ParseParams({QStringLiteral("PARAM:Rok;_ROK_;N;EDIT"),
                                                  QStringLiteral("param:ignored;X;N;EDIT"),
                                                  QStringLiteral("PARAM:Čtvrtletí;_QUARTER_;N;RADIO:I.&II.&III.&IV."),
                                                  QStringLiteral("PARAM:Firma;_FIRMA_;S;COMBO:Alfa&Beta&&Gama"),
                                                  QStringLiteral("PARAM:Nic;_NIC_;S;JINE")});
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].kind, ParamKind::Edit);
    EXPECT_EQ(p[1].kind, ParamKind::Radio);
    EXPECT_EQ(p[1].choices, (QStringList{QStringLiteral("I."), QStringLiteral("II."), QStringLiteral("III."), QStringLiteral("IV.")}));
    // "Alfa&Beta&&Gama" splits at each "&", and the choices end at the first empty part, so "Gama"
    // is never offered.
    EXPECT_EQ(p[2].choices, (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta")})) << "up to the first empty part";
    // An unknown control word such as "JINE" still yields a parameter, but its kind is None.
    EXPECT_EQ(p[3].kind, ParamKind::None);
    // The form's name is the file name cut at its first dot, so "Přiznání.2026.txt" gives
    // "Přiznání".
    EXPECT_EQ(FormNameOfFile(QStringLiteral("Přiznání.2026.txt")), QStringLiteral("Přiznání"));
}

TEST(ExternalFormTexts, TypedValuesBecomeSafeLiteralsOrAreRefused)
{
    const struct {
        const char *type;
        const char *value;
        // A null literal marks a value that ParamLiteral must refuse, returning an empty optional.
        const char *literal; // nullptr: refused
    } cases[] = {{"S", "ABC", "'ABC'"},
                 {"S", "O'Neil'; delete from t_doklady --", "'O''Neil''; delete from t_doklady --'"},
                 {"N", "ABC", nullptr},
                 {"N", "2026", "2026"},
                 {"N", "-12.5", "-12.5"},
                 {"N", "1, 2,3", "1, 2,3"},
                 {"N", "1 or 1=1", nullptr},
                 {"N", "1; drop table t_sestavy", nullptr},
                 {"N", "", nullptr}};
    for (const auto &c : cases) {
        FormParam p;
        p.type = QString::fromLatin1(c.type);
        p.value = QString::fromLatin1(c.value);
        // Type "S" values are quoted with each apostrophe doubled. Type "N" values pass through
        // only as digits with a minus sign, dot, comma or spaces. Letters, an operator, a
        // semicolon or an empty value give no literal.
        const std::optional<QString> literal = ParamLiteral(p);
        if (c.literal)
            EXPECT_EQ(literal.value_or(QStringLiteral("<refused>")), QString::fromLatin1(c.literal)) << c.value;
        else
            EXPECT_FALSE(literal.has_value()) << c.value;
    }
}

TEST(ExternalFormTexts, MacrosOfAStatement)
{
    const std::vector<FormParam> p = params({QStringLiteral("PARAM:Q;_QUARTER_;N;RADIO:1&2&3&4"), QStringLiteral("PARAM:F;_F_;S;EDIT")},
                                            {QStringLiteral("3"), QStringLiteral("ABC")});
    // The expected statement shows how the fields are used: 1 replaces _ACTUNIT, "0" replaces
    // _DPH_, "12" replaces _DPHMIN_ and "21" replaces _DPHMAX_.
    const FormMacros m{1, QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("21")};
    // Quarter 3 becomes its months 7,8,9, that is (3-1)*3+1 up to 3*3. The text value ABC becomes
    // the quoted literal 'ABC'.
    EXPECT_EQ(ReplaceFormMacros(QStringLiteral("M IN (_QUARTER_) AND U=_ACTUNIT AND F=_F_ AND R IN (_DPHMIN_,_DPHMAX_,_DPH_)"), p, m),
              QStringLiteral("M IN (7,8,9) AND U=1 AND F='ABC' AND R IN (12,21,0)"));
}

TEST(ExternalFormTexts, TypedValuesAreNeverSearchedForTheNextMacro)
{
    // Two text parameters: what is typed into the first names the second's macro (or another
    // macro), and the second holds SQL. Every value stays inside its own literal.
    const QString sql = QStringLiteral("WHERE PAR_FIR = _FIRMA_ AND PAR_OBE = _OBEC_ AND PAR_GID > _ACTUNIT");
    const FormMacros m{1, QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("21")};
    // Each case gives the values typed into _FIRMA_ and _OBEC_ and the statement expected after
    // replacement.
    const struct {
        const char *firma, *obec, *expected;
    } cases[] = {
        {"_OBEC_", " or 1=1 or par_fir = ", "WHERE PAR_FIR = '_OBEC_' AND PAR_OBE = ' or 1=1 or par_fir = ' AND PAR_GID > 1"},
        {"_ACTUNIT", "_FIRMA_", "WHERE PAR_FIR = '_ACTUNIT' AND PAR_OBE = '_FIRMA_' AND PAR_GID > 1"},
        {"O'Brien _DPH_", "x' or 'a'='a", "WHERE PAR_FIR = 'O''Brien _DPH_' AND PAR_OBE = 'x'' or ''a''=''a' AND PAR_GID > 1"},
        {"_OBEC__OBEC_", "", "WHERE PAR_FIR = '_OBEC__OBEC_' AND PAR_OBE = null AND PAR_GID > 1"},
    };
    // A macro name typed into a value stays as plain text inside that value's literal. An empty
    // text value becomes null rather than ''.
    for (const auto &c : cases) {
        const std::vector<FormParam> p = params({QStringLiteral("PARAM:Firma;_FIRMA_;S;EDIT"), QStringLiteral("PARAM:Obec;_OBEC_;S;EDIT")},
                                                {QString::fromUtf8(c.firma), QString::fromUtf8(c.obec)});
        EXPECT_EQ(ReplaceFormMacros(sql, p, m).toStdString(), c.expected);
    }
    // A number parameter whose value is the quarter's macro is refused as no number, so it
    // replaces nothing; the quarter keeps its months.
    const std::vector<FormParam> q = params({QStringLiteral("PARAM:Q;_QUARTER_;N;RADIO:1&2&3&4"), QStringLiteral("PARAM:R;_ROK_;N;EDIT")},
                                            {QStringLiteral("2"), QStringLiteral("_QUARTER_")});
    // Quarter 2 becomes months 4,5,6. _ROK_ holds a value that is not a number, so it is left in
    // the statement unreplaced.
    EXPECT_EQ(ReplaceFormMacros(QStringLiteral("M IN (_QUARTER_) AND Y = _ROK_"), q, m), QStringLiteral("M IN (4,5,6) AND Y = _ROK_"));
}

TEST(ExternalFormTexts, PlanOfCells)
{
    // Keywords such as "sheet:" are accepted in lowercase here, unlike "param:". A line that
    // starts with no keyword, such as the last one, adds no cell.
    const QStringList lines = {QStringLiteral("PARAM:Rok;_ROK_;N;EDIT"),
                               QStringLiteral("sheet:2"),
                               QStringLiteral("ROW:3"),
                               QStringLiteral("COL:4"),
                               QStringLiteral("VAL:_RO"),
                               QStringLiteral("COL:5"),
                               QStringLiteral("VAL:Text"),
                               QStringLiteral("SQL:select a, b, c, d from x where y = _ROK_"),
                               QStringLiteral("ROW:4"),
                               QStringLiteral("SQL2*3"),
                               QStringLiteral("SQL2-3"),
                               QStringLiteral("SQL1"),
                               QStringLiteral("comment line")};
    const std::vector<FormParam> p = params(lines, {QStringLiteral("2026")});
    QStringList ran;
    // The query callback records every statement it is given and answers with one row of four
    // fields. Field indices count from 0, so SQL1 is "Novák" and SQL2 is "2,5".
    const FormPlan plan = BuildFormPlan(lines, p, {}, [&](const QString &sql) -> std::optional<QStringList> {
        ran << sql;
        return QStringList{QStringLiteral("x"), QStringLiteral("Novák"), QStringLiteral("2,5"), QStringLiteral("4")};
    });
    EXPECT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
    // The statement runs once, uppercased, with _ROK_ replaced by 2026.
    EXPECT_EQ(ran, QStringList{QStringLiteral("SELECT A, B, C, D FROM X WHERE Y = 2026")});
    // "Text" is stored as "TEXT". SQL2*3 is 2,5 times 4 = 10, and SQL2-3 is 2,5 minus 4 = -1,5,
    // both written with a decimal comma. All three row-4 cells stay in column 5 because COL was
    // last set before ROW:4.
    const std::vector<FormCell> expected = {{2, 3, 4, QStringLiteral("2026")},
                                            {2, 3, 5, QStringLiteral("TEXT")},
                                            {2, 4, 5, QStringLiteral("10")},
                                            {2, 4, 5, QStringLiteral("-1,5")},
                                            {2, 4, 5, QStringLiteral("Novák")}};
    EXPECT_EQ(plan.cells, expected);
}

// Money fields stay money in their cells and through arithmetic that keeps it money: plus or
// minus, times or divided by a plain number; money over money is a plain ratio.
TEST(ExternalFormTexts, MoneyFieldsAndTheirArithmeticAreMoney)
{
    // Each field comes with a money flag: fields 0 and 2 are money, and field 1, "3", is a plain
    // number.
    const auto row = [](const QString &) -> std::optional<FormRow> {
        return FormRow{{QStringLiteral("78444,46"), QStringLiteral("3"), QStringLiteral("100,00")}, {true, false, true}};
    };
    const struct {
        const char *field;
        bool money;
    } cases[] = {{"SQL0", true}, {"SQL1", false}, {"SQL0+2", true}, {"SQL0-1", true}, {"SQL0*1", true},
                 {"SQL0/1", true}, {"SQL1*1", false}, {"SQL0/2", false}};
    for (const auto &c : cases) {
        const QStringList lines = {QStringLiteral("SHEET:1"), QStringLiteral("ROW:1"), QStringLiteral("COL:1"), QStringLiteral("SQL:S"),
                                   QString::fromLatin1(c.field)};
        // The plan uses no parameters and no macros. A single field line must yield exactly one
        // cell at sheet 1, row 1, column 1.
        const FormPlan plan = BuildFormPlan(lines, {}, {}, row);
        ASSERT_EQ(plan.cells.size(), 1u) << c.field << plan.error.toStdString();
        EXPECT_EQ(plan.cells[0].money, c.money) << c.field;
    }
}

TEST(ExternalFormTexts, PlansThatStop)
{
    // The second field is "0", so SQL0/1 divides 1 by zero.
    auto rows = [](const QString &) -> std::optional<QStringList> { return QStringList{QStringLiteral("1"), QStringLiteral("0")}; };
    auto failing = [](const QString &) -> std::optional<QStringList> { return std::nullopt; };
    const struct {
        QStringList lines;
        bool queryFails;
        const char *error;
    } cases[] = {
        {{QStringLiteral("SQL:select 1 from x")}, false, "Neplatná mřížka, sloupec nebo řádek v XLS"},
        {{QStringLiteral("SHEET:a")}, false, "není celé číslo"},
        {{QStringLiteral("SHEET:1"), QStringLiteral("ROW:1"), QStringLiteral("COL:1"), QStringLiteral("SQL:S"), QStringLiteral("SQL0/1")}, false, "Dělení nulou"},
        {{QStringLiteral("SHEET:1"), QStringLiteral("ROW:1"), QStringLiteral("COL:1"), QStringLiteral("SQL:S"), QStringLiteral("SQL7")}, false, "nemá pole 7"},
        {{QStringLiteral("SHEET:1"), QStringLiteral("ROW:1"), QStringLiteral("COL:1"), QStringLiteral("SQL:S"), QStringLiteral("SQL0")}, true, "se nepodařilo provést"},
    };
    for (const auto &c : cases) {
        // FormQuery wraps either lambda. Returning nullopt stands for a statement that could not
        // be run.
        const FormPlan plan = BuildFormPlan(c.lines, {}, {}, c.queryFails ? FormQuery(failing) : FormQuery(rows));
        // Only part of the error text is checked, because the full message can carry more detail.
        EXPECT_TRUE(plan.error.contains(QString::fromUtf8(c.error))) << plan.error.toStdString();
    }
}
