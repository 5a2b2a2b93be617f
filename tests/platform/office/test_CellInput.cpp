// What a written text becomes in a cell, cell addresses, and formula references moved.
#include "platform/office/CellInput.h"
#include "platform/office/CellRefs.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using office::TypedInput;

namespace {

// One row of the table below: `number` is checked only when `kind` is not Text, while `format` is
// always compared, so every Text case expects an empty format.
struct InputCase {
    const char *text;
    TypedInput::Kind kind;
    double number;
    const char *format;
};

} // namespace

TEST(CellInput, TextBecomesWhatTypingWouldMakeOfIt)
{
    // Midnight of the day gives a whole serial, so the date cases below reach times as fractions
    // of a day: 12:00 is serial + 0.5 and 06:00 is serial + 0.25.
    const QDate march15(2024, 3, 15);
    const double serial = office::dateSerial(QDateTime(march15, QTime(0, 0)));
    // Pins the base the date rows depend on; 1.3.2024 is then serial - 14, since 1 March lies
    // fourteen days before 15 March.
    EXPECT_EQ(serial, 45366);
    // Groups of three digits may be split by a plain or a no-break space, with a comma for the
    // decimal part, and the resulting format keeps as many decimals as were typed ("1 234,5" gives
    // "#,##0.0"). Digits that a number would change, impossible dates or times, and malformed
    // separators all stay text.
    const InputCase cases[] = {
        {"1 234,50", TypedInput::Kind::Number, 1234.5, "#,##0.00"},
        {"1\u00a0234\u00a0567", TypedInput::Kind::Number, 1234567, "#,##0"},
        {"-12,5", TypedInput::Kind::Number, -12.5, ""},
        {"12.5", TypedInput::Kind::Number, 12.5, ""},    // the callers' decimal point
        {" 42 ", TypedInput::Kind::Number, 42, ""},
        {"0,05", TypedInput::Kind::Number, 0.05, ""},
        {"0", TypedInput::Kind::Number, 0, ""},
        {"-0", TypedInput::Kind::Number, 0, ""},
        {"1,5E-5", TypedInput::Kind::Number, 1.5e-5, ""},
        {"123456789012345", TypedInput::Kind::Number, 123456789012345.0, ""},
        {"15.03.2024", TypedInput::Kind::Date, serial, "dd.mm.yyyy"},
        {"1.3.2024", TypedInput::Kind::Date, serial - 14, "d.m.yyyy"},
        {"15. 3. 2024", TypedInput::Kind::Date, serial, "dd.m.yyyy"},
        {"15.03.2024 12:00", TypedInput::Kind::Date, serial + 0.5, "dd.mm.yyyy hh:mm"},
        {"15.03.2024 06:00:00", TypedInput::Kind::Date, serial + 0.25, "dd.mm.yyyy hh:mm:ss"},
        {"15.3. 2024T6:00", TypedInput::Kind::Date, serial + 0.25, "dd.m.yyyy hh:mm"},
        {"1 234,5", TypedInput::Kind::Number, 1234.5, "#,##0.0"},
        {"1 234,567", TypedInput::Kind::Number, 1234.567, "#,##0.000"},
        // text stays text
        {"007", TypedInput::Kind::Text, 0, ""},            // a code keeps its zeros
        {"1234567890123456", TypedInput::Kind::Text, 0, ""}, // a bank account keeps its digits
        {"12 34", TypedInput::Kind::Text, 0, ""},          // no grouping by three
        {"1 2345", TypedInput::Kind::Text, 0, ""},
        {"1,2,3", TypedInput::Kind::Text, 0, ""},
        {"12,", TypedInput::Kind::Text, 0, ""},
        {"=SUM(A1:A9)", TypedInput::Kind::Text, 0, ""},    // never a formula
        {"31.02.2024", TypedInput::Kind::Text, 0, ""},
        {"15.03.1899", TypedInput::Kind::Text, 0, ""},
        {"15.03.2024 25:00", TypedInput::Kind::Text, 0, ""},
        {"15.03.20245", TypedInput::Kind::Text, 0, ""},
        {"115.03.2024", TypedInput::Kind::Text, 0, ""},
        {"15.03.2024 12:5", TypedInput::Kind::Text, 0, ""},
        {"15.03.2024 12:00:", TypedInput::Kind::Text, 0, ""},
        {"15.03.2024 12:00:00:00", TypedInput::Kind::Text, 0, ""},
        {"15.03.2024-12:00", TypedInput::Kind::Text, 0, ""},
        {"15.  03.2024", TypedInput::Kind::Text, 0, ""},
        {"602 00", TypedInput::Kind::Text, 0, ""},         // a postcode
        {"Kč 12", TypedInput::Kind::Text, 0, ""},
        {"", TypedInput::Kind::Text, 0, ""},
        {"inf", TypedInput::Kind::Text, 0, ""},
        {"1e999", TypedInput::Kind::Text, 0, ""},
    };
    // Every row is parsed on its own, and its text is streamed into the failure message so a
    // failing row can be found.
    for (const InputCase &c : cases) {
        const TypedInput in = office::typedInput(QString::fromUtf8(c.text));
        EXPECT_EQ(in.kind, c.kind) << c.text;
        if (c.kind != TypedInput::Kind::Text) {
            EXPECT_DOUBLE_EQ(in.number, c.number) << c.text;
        }
        EXPECT_EQ(in.format, QString::fromUtf8(c.format)) << c.text;
    }
}

TEST(CellInput, SerialDatesGoBothWays)
{
    const QDateTime when(QDate(2026, 12, 31), QTime(18, 30, 15));
    // A date with seconds must come back equal after a round trip through the fractional serial,
    // so the conversion cannot lose a second to rounding.
    EXPECT_EQ(office::serialDateTime(office::dateSerial(when)), when);
    // Serial 61 must land on 1 March 1900, past the day that the spreadsheet calendar counts as 29
    // February 1900.
    EXPECT_EQ(office::serialDateTime(61).date(), QDate(1900, 3, 1));
    EXPECT_TRUE(office::isDateFormat(QStringLiteral("d.m.yyyy")));
    // A locale prefix in brackets ahead of the date codes still counts as a date format, as does
    // an elapsed-hours code like [h].
    EXPECT_TRUE(office::isDateFormat(QStringLiteral("[$-405]dd.mm.yyyy hh:mm")));
    EXPECT_TRUE(office::isDateFormat(QStringLiteral("[h]:mm")));
    // A currency format with quoted text and an escaped space is not a date format, though it
    // holds letters.
    EXPECT_FALSE(office::isDateFormat(QStringLiteral("#,##0.00\\ \"Kč\"")));
    EXPECT_FALSE(office::isDateFormat(QStringLiteral("General")));
    // Numbers are written with a decimal point and without trailing noise, so 0.1 stays "0.1".
    EXPECT_EQ(office::numberText(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(office::numberText(1234.5), QStringLiteral("1234.5"));
}

TEST(CellRefs, AddressesAndRanges)
{
    EXPECT_EQ(office::columnName(1), QStringLiteral("A"));
    // Columns count from 1 in base 26 with no zero digit, so 27 is AA and 16384, the last sheet
    // column, is XFD.
    EXPECT_EQ(office::columnName(27), QStringLiteral("AA"));
    EXPECT_EQ(office::columnName(16384), QStringLiteral("XFD"));
    EXPECT_EQ(office::columnNumber(u"XFD"), 16384);
    // Names past XFD, or longer than three letters, give 0 rather than a column.
    EXPECT_EQ(office::columnNumber(u"XFE"), 0);
    EXPECT_EQ(office::columnNumber(u"ABCD"), 0);
    // Dollar signs are accepted and dropped from the parsed row and column.
    const auto ref = office::parseCellRef(u"$B$7");
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->row, 7);
    EXPECT_EQ(ref->column, 2);
    // Row 0, rows past 1048576, and a row number placed before the letters are all refused.
    EXPECT_FALSE(office::parseCellRef(u"B0"));
    EXPECT_FALSE(office::parseCellRef(u"B1048577"));
    EXPECT_FALSE(office::parseCellRef(u"7B"));
    // Reversed corners are put in order, so C5:A1 becomes A1:C5, spanning 5 rows and 3 columns.
    const auto range = office::parseRange(u"C5:A1");
    ASSERT_TRUE(range);
    EXPECT_EQ(range->toString(), QStringLiteral("A1:C5"));
    EXPECT_EQ(range->rows(), 5);
    EXPECT_EQ(range->columns(), 3);
    // A single cell parses as a one-cell range and prints without a colon.
    EXPECT_EQ(office::parseRange(u"D4")->toString(), QStringLiteral("D4"));
    EXPECT_FALSE(office::parseRange(u"A1:"));
}

TEST(CellRefs, CopiedFormulasMoveTheirRelativeReferences)
{
    struct Case {
        const char *formula;
        int rows, columns;
        const char *moved;
    };
    // Only relative parts move: in the second case, moving 2 rows and 1 column turns B$5 into C$5
    // and $B5 into $B7. Text in quotes, function names such as LOG10, numbers with an exponent,
    // and plain names stay as they are. A reference moved above row 1 becomes #REF!, and doubled
    // quotes in a sheet name survive.
    const Case cases[] = {
        {"SUM(B5:B7)", 3, 0, "SUM(B8:B10)"},
        {"$B$5+B$5+$B5+B5", 2, 1, "$B$5+C$5+$B7+C7"},
        {"List2!A1+'Můj list'!B2:C3", 1, 1, "List2!B2+'Můj list'!C3:D4"},
        {"IF(A1=\"A1\";LOG10(A1);A1)", 1, 0, "IF(A2=\"A1\";LOG10(A2);A2)"},
        {"A1*1.5E+3+Sazba", 1, 0, "A2*1.5E+3+Sazba"},
        {"A1", -1, 0, "#REF!"},
        {"'It''s'!A1", 1, 0, "'It''s'!A2"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(office::translateFormula(QString::fromUtf8(c.formula), c.rows, c.columns), QString::fromUtf8(c.moved)) << c.formula;
}

TEST(CellRefs, ReferencesKnowTheirSheet)
{
    QStringList seen;
    // The callback runs once for each end of a range, so B2:C3 is seen as B2 and C3. A reference
    // with no sheet has an empty `sheet`, and a quoted sheet name arrives without its quotes.
    office::rewriteReferences(QStringLiteral("A1+Data!B2:C3+'Můj list'!D4"), [&](office::FormulaRef &ref) {
        seen.append(ref.sheet + u'!' + office::cellName(ref.row, ref.column));
        return true;
    });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("!A1"), QStringLiteral("Data!B2"), QStringLiteral("Data!C3"), QStringLiteral("Můj list!D4")}));
}
