// The value conventions of the formula language: numbers as text, truth values, quoting and the
// base conversions.
#include "CalculTestSupport.h"
#include "frontend/calc/uCalculValues.h"

#include <cmath>
#include <limits>

using namespace calcul;

// StrToNum accepts whitespace around the number, a sign, a comma as the decimal separator and an
// exponent, and underflow such as 1e-400 becomes 0. A rejected text returns 0, sets ErrorFlag and
// appends the text to the message. Rejected texts include overflow, a missing digit on either side
// of the point and a second separator.
TEST(CalculValues, StrToNumReadsDecimalText)
{
    const struct {
        const char *text;
        double value;
    } good[] = {
        {"2", 2},         {" 2 ", 2},      {"1,5", 1.5},   {"-1e3", -1000}, {"+4", 4},
        {"2.5E-1", 0.25}, {"\t7\n", 7},    {"0", 0},       {"1e-400", 0},   {"-0.125", -0.125},
        {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const auto &c : good) {
        TCalcul calc;
        EXPECT_DOUBLE_EQ(calc.StrToNum(QString::fromUtf8(c.text)), c.value) << c.text;
        EXPECT_FALSE(calc.ErrorFlag) << c.text;
    }
    const char *bad[] = {"", " ", "abc", ".5", "5.", "1e", "1e+", "inf", "nan", "0x10", "1 2", "1e400", "--1", "1,5,0", "١"};
    for (const char *text : bad) {
        TCalcul calc;
        EXPECT_EQ(calc.StrToNum(QString::fromUtf8(text)), 0) << text;
        EXPECT_TRUE(calc.ErrorFlag) << text;
        EXPECT_EQ(calc.ErrorText, QStringLiteral("Error, convert to numeric value:") + QString::fromUtf8(text)) << text;
    }
}

// Values are rounded to twelve decimals and trailing zeros are dropped, so 2/3 becomes
// 0.666666666667. Both 1e-13 and -0.0 become 0 with no minus sign. Infinity and NaN throw
// CalcError instead of producing text.
TEST(CalculValues, NumToStrWritesTwelveDecimalsAtMost)
{
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {3, "3"},
        {2.5, "2.5"},
        {0.125, "0.125"},
        {1.0 / 3, "0.333333333333"},
        {2.0 / 3, "0.666666666667"},
        {0.1 + 0.2, "0.3"},
        {-2.5, "-2.5"},
        {-1e-13, "0"},
        {1e-13, "0"},
        {-0.0, "0"},
        {1e20, "100000000000000000000"},
        {123.0000000000004, "123"},
        {-7, "-7"},
    };
    TCalcul calc;
    for (const auto &c : cases)
        EXPECT_EQ(calc.NumToStr(c.value), QString::fromUtf8(c.text)) << c.value;
    EXPECT_THROW(calc.NumToStr(std::numeric_limits<double>::infinity()), CalcError);
    EXPECT_THROW(calc.NumToStr(std::nan("")), CalcError);
}

// Truncation is toward zero after a small nudge away from zero, so 2.99999995 gives 3 and
// -2.99999995 gives -3, while 2.5 still gives 2.
TEST(CalculValues, NumToIntTruncatesWithASmallNudge)
{
    const struct {
        const char *text;
        int value;
    } cases[] = {
        {"2.99999995", 3}, {"2.5", 2}, {"-2.5", -2}, {"-2.99999995", -3}, {"7", 7}, {"0", 0}, {"2147483647", 2147483647},
    };
    for (const auto &c : cases) {
        TCalcul calc;
        EXPECT_EQ(calc.NumToInt(QString::fromUtf8(c.text)), c.value) << c.text;
    }
    TCalcul calc;
    EXPECT_EQ(calc.NumToInt(QStringLiteral("x")), 0);
    EXPECT_EQ(calc.ErrorText, QStringLiteral("Error, convert to numeric value:x"));
    // Once an error is set, nothing more is read.
    EXPECT_EQ(calc.NumToInt(QStringLiteral("5")), 0);
    // A separate instance is needed because the error left on calc would make NumToInt return 0
    // before reaching the range check that throws.
    TCalcul big;
    EXPECT_THROW(big.NumToInt(QStringLiteral("3e9")), CalcError);
}

// The text is trimmed before its first and last characters are checked, so a lone double quote
// counts as quoted: it is both ends.
TEST(CalculValues, IsQuotedLooksAtTheTrimmedEnds)
{
    EXPECT_TRUE(IsQuoted(u"\"a\""));
    EXPECT_TRUE(IsQuoted(u"  \"a b\" "));
    EXPECT_TRUE(IsQuoted(u"\""));
    EXPECT_TRUE(IsQuoted(u"\"\""));
    EXPECT_FALSE(IsQuoted(u"a"));
    EXPECT_FALSE(IsQuoted(u""));
    EXPECT_FALSE(IsQuoted(u"\"a"));
    EXPECT_FALSE(IsQuoted(u"a\""));
}

// Digits are written in upper case, a negative value gets a leading minus, and a base outside 2 to
// 16 gives an empty string.
TEST(CalculValues, IntToBaseAndBack)
{
    EXPECT_EQ(IntToBase(255, 16), QStringLiteral("FF"));
    EXPECT_EQ(IntToBase(5, 2), QStringLiteral("101"));
    EXPECT_EQ(IntToBase(0, 2), QStringLiteral("0"));
    EXPECT_EQ(IntToBase(-5, 2), QStringLiteral("-101"));
    EXPECT_EQ(IntToBase(2147483647, 2), QString(31, u'1'));
    EXPECT_EQ(IntToBase(5, 1), QString());
    EXPECT_EQ(IntToBase(5, 17), QString());

    // -1 is expected for a character that is no digit, such as g in base 16, for a base outside 2
    // to 16, for a leading space, and for any value above the int maximum. 7FFFFFFF is accepted
    // but 80000000 is not, and empty text gives 0.
    const struct {
        const char *text;
        int base;
        qint64 value;
    } cases[] = {
        {"ff", 16, 255}, {"FF", 16, 255}, {"0", 2, 0},   {"", 2, 0},
        {"000", 2, 0},   {"0101", 2, 5},  {"12", 2, 4},  {"g", 16, -1},
        {"1", 1, -1},    {"1", 17, -1},   {" 1", 10, -1}, {"7FFFFFFF", 16, 2147483647},
        {"80000000", 16, -1}, {"100000000000000000000000000000000000000000", 2, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BaseToInt(QString::fromUtf8(c.text), c.base), c.value) << c.text << " base " << c.base;
}
