// Exact money of the record windows: VAT from the total and from the base, invoice lines,
// rounding of halves away from zero, and reading amounts as users type them.
#include "common/uRoutines.h"
#include "ledger/core/uMoney.h"

#include "common/uRoutines.h"

#include <gtest/gtest.h>

using db::Decimal;

namespace {

// Builds an exact Decimal from a literal with a dot as the decimal mark. The parse result is
// dereferenced at once, so the literal must parse.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

} // namespace

// The expected figures are the exact results rounded to hellers. For example, 1000 taken as the
// total at 21 % is 1000 / 1.21 = 826.446…, which gives a base of 826.45 and VAT of 173.55; at 0 %
// the base equals the total.
TEST(Money, VatFromTotalAndFromBase)
{
    // amount is the total when fromTotal is set and the base otherwise; rate is in percent.
    struct Case {
        const char *amount, *rate, *base, *vat, *total;
        bool fromTotal;
    };
    const Case cases[] = {
        {"1210", "21", "1000", "210", "1210", true},
        {"1000", "21", "826.45", "173.55", "1000", true},
        {"1000", "0", "1000", "0", "1000", true},
        {"100", "15", "100", "15", "115", false},
        {"826.45", "21", "826.45", "173.55", "1000", false},
        // 0,605 on the exact half: binary doubles round it down, the ledger up.
        {"0.5", "21", "0.5", "0.11", "0.61", false},  // 0.605 -> 0.61
        {"1.5", "21", "1.5", "0.32", "1.82", false},  // 1.815 -> 1.82
        {"-1.5", "21", "-1.5", "-0.32", "-1.82", false},
        {"12.1", "21", "10", "2.1", "12.1", true},
    };
    for (const Case &c : cases) {
        const money::VatAmounts a = c.fromTotal ? money::FromTotal(dec(c.amount), dec(c.rate))
                                                : money::FromBase(dec(c.amount), dec(c.rate));
        SCOPED_TRACE(std::string(c.amount) + " @ " + c.rate);
        EXPECT_EQ(a.base, dec(c.base));
        EXPECT_EQ(a.vat, dec(c.vat));
        EXPECT_EQ(a.total, dec(c.total));
        // Whichever part is derived, the three must add up exactly, e.g. 826.45 + 173.55 = 1000.
        EXPECT_EQ(a.base + a.vat, a.total);
    }
}

// The base is quantity times unit price rounded to hellers, here 32.97, and the VAT is checked as
// total minus base.
TEST(Money, InvoiceLineRoundsTotalAndBaseOnce)
{
    // 3 x 10,99 at 21 %: 39,8937 -> 39,89 with VAT, 32,97 without, VAT the difference.
    const money::VatAmounts a = money::FromUnitPrice(dec("3"), dec("10.99"), dec("21"));
    EXPECT_EQ(a.total, dec("39.89"));
    EXPECT_EQ(a.base, dec("32.97"));
    EXPECT_EQ(a.vat, dec("6.92"));
    // 0,5 x 1,01 = 0,505 -> 0,51 (half away from zero, also where a double gives 0,50499...)
    EXPECT_EQ(money::FromUnitPrice(dec("0.5"), dec("1.01"), dec("0")).base, dec("0.51"));
}

TEST(Money, RatesAndTypedAmounts)
{
    // VatRateFactor gives 100 plus the rate and ignores blanks and the percent sign, so " 1 2 % "
    // gives 112. Text with no rate gives 100, the same as 0 %.
    EXPECT_EQ(money::VatRateFactor(QStringLiteral("21%")), dec("121"));
    EXPECT_EQ(money::VatRateFactor(QStringLiteral(" 1 2 % ")), dec("112"));
    EXPECT_EQ(money::VatRateFactor(QStringLiteral("abc")), dec("100"));
    EXPECT_EQ(money::VatRateFactor(QString()), dec("100"));

    // Thousands blanks, a decimal comma and a trailing currency are all accepted. Unreadable text
    // gives the second argument instead, 7 below.
    EXPECT_EQ(money::AmountOrDefault(QStringLiteral("1 234,50 Kč")), dec("1234.5"));
    EXPECT_EQ(money::AmountOrDefault(QStringLiteral("12.5")), dec("12.5"));
    EXPECT_EQ(money::AmountOrDefault(QStringLiteral("x"), dec("7")), dec("7"));
    // ParseAmount gives no value for empty text, whereas ReadAmount reads empty text as 0.
    EXPECT_FALSE(money::ParseAmount(QString()));
    EXPECT_EQ(money::DigitsOrDefault(QStringLiteral("-1 234,50 Kč")), dec("-1234.5"));

    // AmountToSQL writes a dot and exactly two decimals, rounding halves away from zero; a default
    // Decimal is written as 0.00.
    EXPECT_EQ(money::AmountToSQL(dec("1234.5")), QStringLiteral("1234.50"));
    EXPECT_EQ(money::AmountToSQL(dec("0.605")), QStringLiteral("0.61"));
    EXPECT_EQ(money::AmountToSQL(Decimal()), QStringLiteral("0.00"));
    // Rounds to hellers first and then drops trailing zeros: 1000.004 becomes 1000.00 and then
    // 1000.
    EXPECT_EQ(money::AmountEditText(dec("826.450")), QStringLiteral("826,45"));
    EXPECT_EQ(money::AmountEditText(dec("1000.004")), QStringLiteral("1000"));
    EXPECT_EQ(money::AmountEditText(Decimal()), QString());
    // Shown as the lists show money, without the currency.
    EXPECT_EQ(money::AmountDisplayText(dec("1990.5")), QStringLiteral("1 990,50"));
    // Rounding comes first, so -0.005 becomes -0.01, and 0.004 becomes zero, which shows as empty
    // text.
    EXPECT_EQ(money::AmountDisplayText(dec("-0.005")), QStringLiteral("-0,01"));
    EXPECT_EQ(money::AmountDisplayText(dec("0.004")), QString());
    // 1234567.891 rounds to 123456789 hellers, so both formatters must produce the same text.
    EXPECT_EQ(money::AmountDisplayText(dec("1234567.891")), FormatAmount(123456789));
    EXPECT_EQ(money::RateText(Decimal()), QStringLiteral("0%"));
    EXPECT_EQ(money::RateText(dec("21")), QStringLiteral("21%"));
    EXPECT_EQ(money::RateText(dec("12.50")), QStringLiteral("12,5%"));
    EXPECT_EQ(money::RateOfText(money::RateText(dec("12.5"))), dec("12.5"));

    EXPECT_EQ(money::AmountWords(dec("1210")), QStringLiteral("Jedentisícdvěstědesetkorun"));
    // AmountWords rounds to hellers before spelling, so 2.505 reads the same as 2.51.
    EXPECT_EQ(money::AmountWords(dec("2.505")), money::AmountWords(dec("2.51")));
}

TEST(Money, TypedNumbersAreReadExactlyOrRefused)
{
    struct Case {
        const char *text;
        const char *value; // nullptr: refused
    };
    // Blanks, including the no-break space, and a trailing currency are dropped. A sign may only
    // lead, a repeated mark must split groups of three digits, exponents are refused, and empty
    // text reads as 0.
    const Case cases[] = {
        {"1210,50", "1210.50"},
        {"1 210,50", "1210.50"},
        {"1\u00a0210,50 K\u010d", "1210.50"},
        {"1210.5", "1210.5"},
        {"1.210,50", "1210.50"}, // both marks: the last one is the decimal mark
        {"1,000.50", "1000.50"},
        {"1.000.000", "1000000"}, // one mark several times groups thousands
        {"-1 234,5", "-1234.5"},
        {"+7", "7"},
        {",5", "0.5"},
        {"", "0"},
        {"10-5", nullptr},
        {"+", nullptr},
        {"-", nullptr},
        {"1e3", nullptr},
        {"12,34.5,6", nullptr},
        {"1.21,50", nullptr}, // not thousands
        {"1,2,3", nullptr},
        {"12345678901234567890", nullptr}, // twenty digits
        {"abc", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto value = money::ReadAmount(QString::fromUtf8(c.text));
        if (c.value) {
            // ASSERT rather than EXPECT, so a refused value is never dereferenced on the next
            // line.
            ASSERT_TRUE(value.has_value());
            EXPECT_EQ(*value, dec(c.value));
        } else {
            EXPECT_FALSE(value.has_value());
        }
    }
}

// An accepted entry gives empty text, and a refusal gives a message led by the field name. With
// the default limits, 13 whole digits with 2 decimals pass, while 14 whole digits are too big.
TEST(Money, FieldsRefuseWhatTheyCannotStore)
{
    const QString field = QStringLiteral("Cena včetně DPH");
    EXPECT_TRUE(money::AmountProblem(field, QStringLiteral("1.210,50")).isEmpty());
    EXPECT_EQ(money::AmountProblem(field, QStringLiteral("10-5")), QStringLiteral("Cena včetně DPH: „10-5“ není číslo."));
    EXPECT_TRUE(money::AmountProblem(field, QStringLiteral("12345678901234567890")).contains(QStringLiteral("příliš velké")));
    EXPECT_TRUE(money::AmountProblem(field, QStringLiteral("99999999999999")).contains(QStringLiteral("příliš velké")));
    EXPECT_TRUE(money::AmountProblem(field, QStringLiteral("9999999999999,99")).isEmpty());
    // amount edits round to hellers; a unit price or a quantity refuses what it cannot keep
    EXPECT_EQ(money::StoredAmount(field, QStringLiteral("0,605")), dec("0.61"));
    // PriceLimits refuses a third decimal and QuantityLimits a fourth, while 1,125 keeps its three
    // quantity decimals.
    EXPECT_TRUE(money::AmountProblem(field, QStringLiteral("10,999"), money::PriceLimits).contains(QStringLiteral("desetinných")));
    EXPECT_TRUE(money::AmountProblem(field, QStringLiteral("1,5005"), money::QuantityLimits).contains(QStringLiteral("desetinných")));
    EXPECT_EQ(money::StoredAmount(field, QStringLiteral("1,125"), money::QuantityLimits), dec("1.125"));
    EXPECT_THROW(money::StoredAmount(field, QStringLiteral("+")), ConvertError);

    // Leading zeros and a trailing blank are accepted, empty text reads as 0, and a decimal rate
    // gives no value.
    EXPECT_EQ(money::ReadWholeRate(QStringLiteral("021")), 21);
    EXPECT_EQ(money::ReadWholeRate(QStringLiteral("21 ")), 21);
    EXPECT_EQ(money::ReadWholeRate(QString()), 0);
    EXPECT_FALSE(money::ReadWholeRate(QStringLiteral("10,5")));
    EXPECT_EQ(money::RateProblem(QStringLiteral("Sazba DPH"), QStringLiteral("abc")),
              QStringLiteral("Sazba DPH: „abc“ není sazba DPH v celých procentech."));
}
