// Values and their formats, named values and registered formatters, and the rows of a real query.
#include "platform/os/Formats.h"
#include "platform/report/DataSource.h"
#include "ReportTestSupport.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

Value number(const char *text)
{
    return Value::fromNumber(*db::Decimal::parse(QString::fromLatin1(text)));
}

TEST(ReportFormats, BuiltInFormatsGiveCzechTexts)
{
    struct Case {
        Value value;
        const char *format;
        const char *argument;
        const char *expected;
    };
    const Case cases[] = {
        {number("1234.5"), "money", "", "1 234,50 Kč"},
        {number("-1234567.005"), "money", "", "-1 234 567,01 Kč"}, // halves away from zero
        {number("0.605"), "MONEY", "", "0,61 Kč"},
        {number("999"), "money", "", "999,00 Kč"},
        {Value::fromText(QStringLiteral("1234,5")), "money", "", "1 234,50 Kč"}, // a number held as text
        {Value::fromText(QStringLiteral("neuvedeno")), "money", "", "neuvedeno"},
        {Value(), "money", "", ""},
        {number("1234.5678"), "number", "3", "1 234,568"},
        {number("1234.5678"), "number", "", "1 234,57"},
        {number("12.5"), "int", "", "13"},
        {number("-12.5"), "int", "", "-13"},
        {Value::fromDate(QDate(2024, 3, 5)), "date", "", "05.03.2024"},
        {Value::fromDate(QDate(2024, 3, 5)), "date", "d. M. yyyy", "5. 3. 2024"},
        {Value::fromText(QStringLiteral("05.03.2024 10:00:00")), "date", "", "05.03.2024"},
        {Value::fromText(QStringLiteral("Příjem")), "", "", "Příjem"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        const auto text = formatValue(c.value, QString::fromLatin1(c.format), QString::fromUtf8(c.argument));
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, QString::fromUtf8(c.expected));
    }
    EXPECT_FALSE(formatValue(number("1"), QStringLiteral("neznámý")).has_value());
}

TEST(ReportFormats, MoneyFollowsTheFormatsInForce)
{
    kv::formats().currencyText = QStringLiteral("EUR");
    kv::formats().thousandSeparator = u'.';
    EXPECT_EQ(formatValue(number("1234.5"), QStringLiteral("money")).value_or(QString()), QStringLiteral("1.234,50 EUR"));
    kv::resetFormats();
}

TEST(ReportFormats, RegisteredFormattersTakeTheirNameAndTheArgument)
{
    registerFormatter(QStringLiteral("Slovy"), [](const Value &v, const QString &argument) {
        return QStringLiteral("%1 slovy%2").arg(v.asNumber().value_or(db::Decimal()).toString(), argument);
    });
    EXPECT_EQ(formatValue(number("12.5"), QStringLiteral("slovy"), QStringLiteral("!")).value_or(QString()),
              QStringLiteral("12,5 slovy!"));
    registerFormatter(QStringLiteral("money"), [](const Value &, const QString &) { return QStringLiteral("vlastní"); });
    EXPECT_EQ(formatValue(number("1"), QStringLiteral("money")).value_or(QString()), QStringLiteral("vlastní"));
    unregisterFormatter(QStringLiteral("SLOVY"));
    unregisterFormatter(QStringLiteral("money"));
    EXPECT_FALSE(formatValue(number("1"), QStringLiteral("slovy")).has_value());
    EXPECT_EQ(formatValue(number("1"), QStringLiteral("money")).value_or(QString()), QStringLiteral("1,00 Kč"));
}

TEST(ReportDataSource, ReadsEveryRowOfAQueryWithNumbersDatesAndNulls)
{
    reporttest::Documents docs;
    docs.exec(QStringLiteral("insert into r_dok values (1, 'P1', '2024-03-05', 'Nákup „papíru“', 1234.50, 'Příjem')"));
    docs.exec(QStringLiteral("insert into r_dok values (2, 'P2', null, null, null, null)"));
    docs.exec(QStringLiteral("insert into r_dok values (3, 'P3', '2024-03-07', 'x', -0.25, 'Výdej')"));
    auto query = docs.open(QStringLiteral("select dok_cis, dok_dat, dok_why, dok_sum as \"Částka celkem\" from r_dok order by dok_gid"));
    query->Next(); // where the caller left it does not matter
    DataSource data(*query);
    EXPECT_FALSE(query->Eof());
    EXPECT_EQ(query->RecNo(), 1);

    ASSERT_EQ(data.rowCount(), 3);
    EXPECT_EQ(data.columns().size(), 4);
    EXPECT_EQ(data.value(QStringLiteral("dok_cis"), 0)->text, QStringLiteral("P1"));
    EXPECT_EQ(data.value(QStringLiteral("DOK_WHY"), 0)->text, QStringLiteral("Nákup „papíru“"));
    EXPECT_EQ(data.value(QStringLiteral("dok_dat"), 0)->date, QDate(2024, 3, 5));
    EXPECT_EQ(formatValue(*data.value(QStringLiteral("částka celkem"), 0), QStringLiteral("money")).value_or(QString()),
              QStringLiteral("1 234,50 Kč"));
    EXPECT_TRUE(data.value(QStringLiteral("dok_sum"), 1) == std::nullopt); // the alias names the column
    EXPECT_TRUE(data.value(QStringLiteral("Částka celkem"), 1)->null);
    EXPECT_EQ(formatValue(*data.value(QStringLiteral("dok_dat"), 1), QStringLiteral("date")).value_or(QStringLiteral("?")), QString());
    EXPECT_EQ(data.sum(QStringLiteral("částka celkem"))->text, QStringLiteral("1234,25"));
    EXPECT_FALSE(data.sum(QStringLiteral("nic")).has_value());

    // Outside the rows a known field is empty; an unknown name has no value at all.
    EXPECT_TRUE(data.value(QStringLiteral("dok_cis"), -1)->null);
    EXPECT_TRUE(data.value(QStringLiteral("dok_cis"), 3)->null);
    EXPECT_FALSE(data.value(QStringLiteral("dok_xxx"), 0).has_value());

    // A named value wins over a field of the same name.
    data.setValue(QStringLiteral("Firma"), QStringLiteral("Pekárna Novák s.r.o."));
    data.setValue(QStringLiteral("dok_cis"), QStringLiteral("přepsáno"));
    EXPECT_EQ(data.value(QStringLiteral("FIRMA"), 0)->text, QStringLiteral("Pekárna Novák s.r.o."));
    EXPECT_EQ(data.value(QStringLiteral("dok_cis"), 2)->text, QStringLiteral("přepsáno"));
}

} // namespace
