// The checks before a save: required fields, the view's conditions through the formula language,
// and the rules compiled in for one view.
#include "frontend/detail/uSaveChecks.h"

#include "frontend/calc/uCalcul.h"
#include "tests/frontend/detail/SaveTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace savecheck;
using savesql::SaveField;
using savetest::Field;
using savetest::Q;
using savetest::TablePage;
using CK = meta::ControlKind;
using FK = db::FieldKind;

namespace {

// Builds a field marked required, titled F plus its gid and bound to column c plus its gid of
// table t, so a case can name the expected answer by gid alone.
SaveField Required(int gid, CK kind, FK dataKind = FK::String)
{
    SaveField f = Field(gid, QStringLiteral("F%1").arg(gid), Q("t"), QStringLiteral("c%1").arg(gid), kind, dataKind);
    f.required = true;
    return f;
}

} // namespace

TEST(SaveChecks, FirstEmptyRequiredByKind)
{
    // Each case fills field 2 with the given control kind; field 1 is always filled, so the answer
    // is either 2 or -1.
    struct Case {
        CK kind;
        std::optional<QString> value; // for saving; nullopt: the control gives none
        QString plain;                // PWD, MEMO
        bool empty;
    };
    // Emptiness depends on the control. A date is empty when blank, a bare mask or 30.12.1899. A
    // drop list is empty when it holds -1. A password and a memo are judged by their plain text,
    // and only spaces count as empty. A picture is never empty, and a combo without a value always
    // is.
    const Case cases[] = {
        {CK::Edit, Q(""), {}, true},
        {CK::Edit, Q("x"), {}, false},
        {CK::Calc, Q("0"), {}, false}, // a zero is refused when the field is left, not here
        {CK::Date, Q(""), {}, true},
        {CK::Date, Q("  .  .    "), {}, true},
        {CK::Date, Q("30.12.1899"), {}, true},
        {CK::Date, Q("01.01.2024"), {}, false},
        {CK::Drop, Q("-1"), {}, true},
        {CK::Drop, Q("0"), {}, false},
        {CK::Pwd, Q("#scrambled"), Q(""), true},
        {CK::Pwd, Q("#scrambled"), Q("tajne"), false},
        {CK::Memo, std::nullopt, Q("  "), true},
        {CK::Memo, std::nullopt, Q("text"), false},
        {CK::Image, std::nullopt, {}, false},
        {CK::Combo, std::nullopt, {}, true},
        {CK::Time, Q("09:30"), {}, false},
    };
    // A fresh page for each case keeps one case's values from reaching the next.
    for (const Case &c : cases) {
        TablePage page;
        if (c.value)
            page.values[2] = *c.value;
        page.plain[2] = c.plain;
        page.values[1] = Q("filled");
        const QList<SaveField> fields{Required(1, CK::Edit), Required(2, c.kind)};
        // The answer is the gid of the first empty required field, or -1 when every required field
        // holds something.
        EXPECT_EQ(FirstEmptyRequired(fields, page), c.empty ? 2 : -1) << int(c.kind) << " " << c.value.value_or(Q("-")).toStdString();
    }
}

TEST(SaveChecks, FirstEmptyRequiredTakesTheFirstInFieldOrderAndSkipsOptionalFields)
{
    TablePage page;
    // Every value is empty, so only the order of the list and the required flag decide the answer.
    page.values = {{1, QString()}, {2, QString()}, {3, QString()}};
    SaveField optional = Field(1, Q("Volitelné"), Q("t"), Q("a"), CK::Edit);
    // Field 3 comes first in the list, so 3 is returned even though 2 is the smaller gid; the
    // empty optional field 1 is passed over.
    EXPECT_EQ(FirstEmptyRequired({optional, Required(3, CK::Edit), Required(2, CK::Edit)}, page), 3);
    // With no required field at all the answer is -1, however empty the page.
    EXPECT_EQ(FirstEmptyRequired({optional}, page), -1);
}

TEST(SaveChecks, ConditionsOverTitlesDatesAndNumbers)
{
    TCalcul calcul;
    // Conditions name fields by title. Numbers may use a decimal comma and grouping spaces, and
    // dates are compared as dates.
    const QList<SaveField> fields{Field(1, Q("Množství"), Q("t_radky"), Q("rad_mno"), CK::Calc, FK::Number),
                                  Field(2, Q("Vystaveno"), Q("t_faktury"), Q("fak_dvy"), CK::Date, FK::Date),
                                  Field(3, Q("Splatnost"), Q("t_faktury"), Q("fak_dsp"), CK::Date, FK::Date)};
    struct Case {
        const char *conditions;
        QMap<int, QString> values;
        const char *failed;
    };
    const Case cases[] = {
        {"Množství>0", {{1, Q("2")}}, ""},
        {"Množství>0", {{1, Q("0,5")}}, ""}, // a decimal comma is a number, not an argument list
        {"Množství>0", {{1, Q("0")}}, "Množství>0\r\n"},
        {"Množství>0", {{1, Q("1 234,5")}}, ""},
        {"Splatnost>=Vystaveno", {{2, Q("01.02.2024")}, {3, Q("15.02.2024")}}, ""},
        {"Splatnost>=Vystaveno", {{2, Q("01.02.2024")}, {3, Q("31.01.2024")}}, "Splatnost>=Vystaveno\r\n"},
        {"Splatnost>=Vystaveno", {{2, Q("01.02.2024")}, {3, Q("  .  .    ")}}, "Splatnost>=Vystaveno\r\n"},
        {"Splatnost>=Vystaveno", {{2, Q("01.02.2024")}, {3, Q("xx")}}, "Splatnost>=Vystaveno\r\n"},
        // Conditions are taken up to the first empty part.
        {"Množství>0;;Množství>5", {{1, Q("1")}}, ""},
        {"Množství>5;Množství>0;Množství>9", {{1, Q("1")}}, "Množství>5\r\nMnožství>9\r\n"},
        // A condition that cannot be computed fails, whatever the one before it gave.
        {"Množství>0;Neznámé>1", {{1, Q("1")}}, "Neznámé>1\r\n"},
        {"Množství>0;Množství>", {{1, Q("1")}}, "Množství>\r\n"},
    };
    // An empty result means every condition held. Otherwise each failed condition's text is listed
    // in order, each followed by CR LF.
    for (const Case &c : cases) {
        TablePage page;
        page.values = c.values;
        EXPECT_EQ(CheckConditions(Q(c.conditions), fields, page, calcul), Q(c.failed)) << c.conditions << " " << c.values.first().toStdString();
    }
}

TEST(SaveChecks, ConditionFormulaShowsWhatIsComputed)
{
    TablePage page;
    // Worked example: 01.01.1900 is day 2 counted from 30.12.1899, 12,5 takes a decimal point, and
    // the plain text A is left as it is.
    page.values = {{1, Q("01.01.1900")}, {2, Q("12,5")}, {3, Q("A")}};
    const QList<SaveField> fields{Field(1, Q("Datum"), Q("t"), Q("d"), CK::Date, FK::Date),
                                  Field(2, Q("Cena"), Q("t"), Q("c"), CK::Calc, FK::Number),
                                  Field(3, Q("Kód"), Q("t"), Q("k"), CK::Edit)};
    // Each title is replaced by its field's value in the form that gets computed.
    EXPECT_EQ(ConditionFormula(Q("Datum+Cena>Kód"), fields, page), std::optional<QString>(Q("2+12.5>A")));
    // DayNumber counts days from 30.12.1899, so that date is day 0; an empty text also gives 0,
    // and a date that cannot exist gives no number.
    EXPECT_EQ(DayNumber(Q("30.12.1899")), std::optional<int>(0));
    EXPECT_EQ(DayNumber(Q("")), std::optional<int>(0));
    EXPECT_EQ(DayNumber(Q("15.02.2024")), std::optional<int>(45337));
    EXPECT_EQ(DayNumber(Q("31.02.2024")), std::nullopt);
}

// --- the rules of the view 3015 ------------------------------------------------------------------------

TEST(SaveChecks, SomeRelationAppliesOnlyToItsViewAndListsTheFailedRules)
{
    QMap<QString, QString> values;
    QList<qint64> asked;
    // Values are looked up by title; the second argument is not used here.
    auto value = [&](const QString &title, bool) { return values.value(title); };
    // Notes every contract asked about and answers 5 as the work's print number.
    auto work = [&](qint64 contract) {
        asked << contract;
        return 5;
    };
    values = {{Q("pls_ctp_gid"), Q("3")}, {Q("Kč"), Q("100")}};
    // Any view but RelationViewGid gets an empty answer, whatever the values.
    EXPECT_EQ(SomeRelation(101, value, work), QString());

    // k = 3: percent kind, paid in crowns, no amounts of prints, no period, no percent.
    EXPECT_EQ(SomeRelation(RelationViewGid, value, work),
              Q("\r\nCHYBA: Druh honoráře je v procentech, ale platba v Kč.\r\nCHYBA: Množství nákladu je nekorektní."
                "\r\nCHYBA: Neurčená perioda.\r\nCHYBA: Druh honoráře je v %, ale hodnota není vyplněna."));
    EXPECT_TRUE(asked.isEmpty()); // no contract: the work's print number is not asked for

    // With contract " 77 " and print number 4, the print number must exceed the work's 5, so that
    // one rule fails.
    values = {{Q("pls_ctp_gid"), Q("13")}, {Q("Kč"), Q("500")}, {Q("Číslo tisku"), Q("4")}, {Q("pls_sml_gid"), Q(" 77 ")}};
    EXPECT_EQ(SomeRelation(RelationViewGid, value, work), Q("\r\nCHYBA: Číslo tisku musí být větší než číslo tisku u díla"));
    // The contract text is asked for trimmed, as the number 77.
    EXPECT_EQ(asked, QList<qint64>{77});

    // Here the contract text 1 or 1=1 is never asked for, and only the rule on the percent kind
    // paid in crowns fails.
    values = {{Q("pls_ctp_gid"), Q("5")}, {Q("%"), Q("2,5")}, {Q("Kč"), Q("1")}, {Q("Náklad od"), Q("1")}, {Q("Náklad do"), Q("10")},
              {Q("STEP"), Q("3")}, {Q("pls_sml_gid"), Q("1 or 1=1")}};
    asked.clear();
    EXPECT_EQ(SomeRelation(RelationViewGid, value, work), Q("CHYBA: Druh honoráře je v korunách, ale platba v %."));
    EXPECT_TRUE(asked.isEmpty());
}
