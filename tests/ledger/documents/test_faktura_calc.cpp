// The invoice arithmetic and statements as plain functions: lines, recapitulation, text invoice,
// dates, the literal forms of the stored values.
#include "ledger/documents/uInvoice.h"

#include "common/uRoutines.h"

#include <gtest/gtest.h>

using namespace invoice;

namespace {

const InvoiceRates Rates{0, 12, 21};
const QString Kc = QStringLiteral("Kč");

// Reads a UTF-8 literal, so expected texts with Czech letters compare exactly as written here.
QString money(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Each case traces the same path: 3 x 10,99 = 32,97 without VAT; 32,97 x 1,21 = 39,8937 rounds
// once to 39,89; the VAT is then 39,89 - 32,97 = 6,92 rather than a separately rounded 6,9237.
// Negative quantities round away from zero the same way: -0,605 becomes -0,61.
TEST(FakturaCalc, LineRoundsTotalOnceAndVatIsTheDifference)
{
    // The three inputs as a user types them, then the three formatted results expected for them.
    struct Case {
        const char *qty, *rate, *price, *without, *vat, *with;
    };
    // The point in "1,000.50" reads as the decimal mark, so 1,5 x 1000,50 = 1500,75; an empty
    // quantity yields zeros; at 10 %, 199,98 x 1,10 = 219,978 gives 219,98 and a VAT of 20,00.
    const Case cases[] = {
        {"3", "21", "10,99", "32,97 Kč", "6,92 Kč", "39,89 Kč"},
        // halves away from zero on hellers: 0,605 -> 0,61 (base), 1,21 x 0,5 = 0,605 -> 0,61 (total)
        {"1", "0", "0,605", "0,61 Kč", "0,00 Kč", "0,61 Kč"},
        {"1", "21", "0,5", "0,50 Kč", "0,11 Kč", "0,61 Kč"},
        {"-2", "21", "0,25", "-0,50 Kč", "-0,11 Kč", "-0,61 Kč"},
        // amounts typed with their currency, grouping and either decimal mark; a rate with leading zeros
        {"1 000", "021", "1.234,50 Kč", "1 234 500,00 Kč", "259 245,00 Kč", "1 493 745,00 Kč"},
        {"1,5", "0", "1,000.50", "1 500,75 Kč", "0,00 Kč", "1 500,75 Kč"},
        {"", "21", "100", "0,00 Kč", "0,00 Kč", "0,00 Kč"},
        // an unusual rate still computes the line
        {"2", "10", "99,99", "199,98 Kč", "20,00 Kč", "219,98 Kč"},
    };
    for (const Case &c : cases) {
        const LineTexts t = ComputeLine(money(c.qty), money(c.rate), money(c.price), Kc);
        // The failure message names the inputs of the case that broke.
        EXPECT_EQ(t.withoutVat, money(c.without)) << c.qty << " x " << c.price << " @ " << c.rate;
        EXPECT_EQ(t.vat, money(c.vat)) << c.qty << " x " << c.price << " @ " << c.rate;
        EXPECT_EQ(t.withVat, money(c.with)) << c.qty << " x " << c.price << " @ " << c.rate;
    }
    // A cell that is no number is refused by name, never counted as 0.
    try {
        // The fifth argument is the row number, which the error message quotes together with the
        // column and the text.
        ComputeLine(QStringLiteral("10-5"), QStringLiteral("21"), QStringLiteral("100"), Kc, 2);
        ADD_FAILURE() << "no error";
    } catch (const ConvertError &e) {
        EXPECT_EQ(e.Message(), money("Řádek 2, Množství: „10-5“ není číslo."));
    }
    // A rate with letters and a price in exponent notation are refused just like the quantity.
    EXPECT_THROW(ComputeLine(QStringLiteral("1"), QStringLiteral("abc"), QStringLiteral("100"), Kc), ConvertError);
    EXPECT_THROW(ComputeLine(QStringLiteral("1"), QStringLiteral("21"), QStringLiteral("1e3"), Kc), ConvertError);
}

// With the three rates from the top, cells 0 to 2 hold VAT, without VAT and with VAT for 12 %,
// cells 3 to 5 the same for 21 %, and cell 6 the with-VAT amount for 0 %.
TEST(FakturaCalc, RecapitulationSortsLinesByRate)
{
    std::vector<RecapLine> lines;
    // Builds each recap line the way a caller would: the rate text as typed plus the three
    // formatted amounts of the computed line.
    auto add = [&](const char *qty, const char *rate, const char *price) {
        const LineTexts t = ComputeLine(money(qty), money(rate), money(price), Kc);
        lines.push_back({money(rate), t.withoutVat, t.vat, t.withVat});
    };
    add("2", "12", "100");   // 200 + 24 = 224
    add("1", "12", "50,50"); // 50,50 + 6,06 = 56,56
    add("3", "21", "10,99"); // 32,97 + 6,92 = 39,89
    add("1", "0", "420");    // zero rate
    add("1", "", "80");      // an empty rate counts as the zero rate
    add("1", "10", "1000");  // another rate: totals only
    // 12 %: 24 + 6,06 = 30,06 VAT, 200 + 50,50 = 250,50 base; the zero and empty rates add up to
    // 420 + 80 = 500 in cell 6; the 10 % line reaches only the totals.
    const Recap r = LineRecap(lines, Rates, Kc);

    EXPECT_EQ(r.cells[0], money("30,06 Kč"));
    EXPECT_EQ(r.cells[1], money("250,50 Kč"));
    EXPECT_EQ(r.cells[2], money("280,56 Kč"));
    EXPECT_EQ(r.cells[3], money("6,92 Kč"));
    EXPECT_EQ(r.cells[4], money("32,97 Kč"));
    EXPECT_EQ(r.cells[5], money("39,89 Kč"));
    EXPECT_EQ(r.cells[6], money("500,00 Kč"));
    EXPECT_EQ(r.sum, money("1 783,47 Kč"));     // 250,50 + 32,97 + 420 + 80 + 1000
    EXPECT_EQ(r.withVat, money("1 920,45 Kč")); // 280,56 + 39,89 + 420 + 80 + 1100
    EXPECT_EQ(r.vat, money("36,98 Kč"));        // the reduced and standard VAT only

    // The header list follows the same cell order; a rate outside the three configured ones gets
    // no header.
    EXPECT_EQ(RecapHeaders(Rates), (QStringList{money("DPH 12 %:"), money("Bez DPH 12 %:"), money("S DPH 12 %:"),
                                                money("DPH 21 %:"), money("Bez DPH 21 %:"), money("S DPH 21 %:"),
                                                money("S DPH 0 %:")}));
}

// A rate with no lines leaves its cells as empty strings rather than "0,00 Kč".
TEST(FakturaCalc, RecapitulationLeavesUntouchedColumnsEmpty)
{
    const LineTexts t = ComputeLine(QStringLiteral("1"), QStringLiteral("21"), QStringLiteral("100"), Kc);
    const Recap r = LineRecap({{QStringLiteral("21"), t.withoutVat, t.vat, t.withVat}}, Rates, Kc);
    for (int i : {0, 1, 2, 6})
        EXPECT_TRUE(r.cells[size_t(i)].isEmpty()) << i;
    EXPECT_EQ(r.cells[5], money("121,00 Kč"));
    // rates are compared as numbers: "21 " and "021" are the standard rate
    for (const char *rate : {"21 ", "021", " 2 1"}) {
        const Recap same = LineRecap({{QString::fromUtf8(rate), t.withoutVat, t.vat, t.withVat}}, Rates, Kc);
        EXPECT_EQ(same.cells[5], money("121,00 Kč")) << rate;
        EXPECT_EQ(same.vat, money("21,00 Kč")) << rate;
    }
}

// TextInvoiceTotal yields no value when the base or the rate is not a number, and when the rate is
// empty it returns the base unchanged.
TEST(FakturaCalc, TextInvoiceTotalsAndColumns)
{
    const QString base = MoneyText(Kc, db::Decimal::fromInt(1000));
    EXPECT_EQ(TextInvoiceTotal(base, QStringLiteral("21"), Kc), money("1 210,00 Kč"));
    EXPECT_FALSE(TextInvoiceTotal(base, QStringLiteral("x"), Kc));
    EXPECT_FALSE(TextInvoiceTotal(QStringLiteral("10-5"), QStringLiteral("21"), Kc));
    EXPECT_EQ(TextInvoiceTotal(base, QString(), Kc), base);
    EXPECT_EQ(TextInvoiceTotal(QStringLiteral("1.000,00"), QStringLiteral("021"), Kc), money("1 210,00 Kč"));
    // The same once-only rounding as for lines: 0,50 x 1,21 = 0,605 gives 0,61.
    EXPECT_EQ(TextInvoiceTotal(money("0,50 Kč"), QStringLiteral("21"), Kc), money("0,61 Kč"));

    // The VAT is the difference between the total and the base: 1 210,00 - 1 000,00 = 210,00; the
    // zero-rate cell stays empty.
    Recap r = TextRecap(base, QStringLiteral("21"), money("1 210,00 Kč"), Rates, Kc);
    EXPECT_EQ(r.vat, money("210,00 Kč"));
    EXPECT_EQ(r.cells[3], money("210,00 Kč"));
    EXPECT_EQ(r.cells[4], base);
    EXPECT_EQ(r.cells[5], money("1 210,00 Kč"));
    EXPECT_TRUE(r.cells[6].isEmpty());

    // a typed-over total is taken as it stands
    r = TextRecap(base, QStringLiteral("12"), money("1 119,99 Kč"), Rates, Kc);
    // At 12 %, the typed 1 119,99 gives a VAT of 119,99 and not the computed 120,00.
    EXPECT_EQ(r.cells[0], money("119,99 Kč"));
    EXPECT_EQ(r.cells[2], money("1 119,99 Kč"));

    // At the zero rate the base goes into cell 6 and the VAT is 0,00.
    r = TextRecap(base, QStringLiteral("0"), base, Rates, Kc);
    EXPECT_EQ(r.cells[6], base);
    EXPECT_EQ(r.vat, money("0,00 Kč"));

    // the rate compared as a number: "021" typed after the "0" the base left is the standard rate
    r = TextRecap(base, QStringLiteral("021"), money("1 210,00 Kč"), Rates, Kc);
    EXPECT_EQ(r.cells[3], money("210,00 Kč"));
    EXPECT_EQ(r.cells[5], money("1 210,00 Kč"));
    // a total typed with a point as grouping mark is read, not taken as 0
    r = TextRecap(base, QStringLiteral("21"), QStringLiteral("1.210,00"), Rates, Kc);
    EXPECT_EQ(r.vat, money("210,00 Kč"));
}

// Here only non-negative amounts are right-aligned; a negative amount, an empty cell and a plain
// word are not.
TEST(FakturaCalc, RecapCellAlignment)
{
    EXPECT_TRUE(RecapCellRightAligned(money("1 234,50 Kč")));
    EXPECT_TRUE(RecapCellRightAligned(QStringLiteral("0,00 Kč")));
    EXPECT_FALSE(RecapCellRightAligned(money("-1,00 Kč")));
    EXPECT_FALSE(RecapCellRightAligned(QString()));
    EXPECT_FALSE(RecapCellRightAligned(QStringLiteral("DPH")));
}

TEST(FakturaCalc, DatesAndWarnings)
{
    // The due date is the issue date plus the second argument; the taxable date is the due date
    // plus the third: 1 March + 7 = 8 March, + 3 = 11 March.
    const InvoiceDates d = DatesFromIssue(QDate(2026, 3, 1), 14, 0);
    EXPECT_EQ(d.due, QDate(2026, 3, 15));
    EXPECT_EQ(d.taxable, QDate(2026, 3, 15));
    const InvoiceDates e = DatesFromIssue(QDate(2026, 3, 1), 7, 3);
    EXPECT_EQ(e.due, QDate(2026, 3, 8));
    EXPECT_EQ(e.taxable, QDate(2026, 3, 11));

    // The limits are sharp: 31 days ahead warns but 30 does not, and 3651 days back warns but 3650
    // does not.
    const QDate today(2026, 6, 1);
    EXPECT_EQ(DateWarning(today.addDays(31), today), money("Datum je více než o měsíc před dneškem"));
    EXPECT_EQ(DateWarning(today.addDays(30), today), QString());
    EXPECT_EQ(DateWarning(today.addDays(-3651), today), money("Datum je starší jak deset let"));
    EXPECT_EQ(DateWarning(today.addDays(-3650), today), QString());
}

TEST(FakturaCalc, StatementsQuoteTextsAndCheckKeys)
{
    InvoiceHeader h;
    h.gid = QStringLiteral("17");
    h.number = QStringLiteral("FV'01");
    h.issued = QStringLiteral("01.03.2026");
    // An empty date mask stands for no date and is written as null.
    h.due = QStringLiteral("  .  .    ");
    h.seriesId = QStringLiteral("8");
    h.withVat = money("1 210,00 Kč");
    h.recap[5] = money("1 210,00 Kč");
    h.street = QStringLiteral("U Lípy 'Na rohu'");
    h.memo = QStringLiteral("Text\r\n");
    h.rates = Rates;
    h.unitId = 1;
    const QString insert = InvoiceInsertSql(h);
    EXPECT_TRUE(insert.startsWith(QStringLiteral("insert into t_faktury (fak_gid, fak_cis,")));
    // Text values are quoted with inner apostrophes doubled; amounts drop the currency and
    // grouping and use a point, as in 1210.00.
    EXPECT_TRUE(insert.contains(QStringLiteral("values (17, 'FV''01', '01.03.2026', null, null, 8, null, 1210.00, 0.00,")))
        << insert.toStdString();
    EXPECT_TRUE(insert.contains(QStringLiteral("'U Lípy ''Na rohu'''"))) << insert.toStdString();
    // The list ends with the rates, a :fak_poz placeholder that is bound later, and the unit id.
    EXPECT_TRUE(insert.endsWith(QStringLiteral("0, 21, 12, :fak_poz, null, 1)"))) << insert.toStdString();

    const QString update = InvoiceUpdateSql(h);
    EXPECT_TRUE(update.startsWith(QStringLiteral("update t_faktury set  fak_cis = 'FV''01',  fak_dvy = '01.03.2026',")));
    EXPECT_TRUE(update.endsWith(QStringLiteral(" where fak_gid = 17")));
    // The update does not set fak_dp0.
    EXPECT_FALSE(update.contains(QStringLiteral("fak_dp0")));
    EXPECT_TRUE(update.contains(QStringLiteral(" fak_poz = :fak_poz,")));

    // dates are written in full; a text that is no date, an amount that is none, never reach SQL
    h.issued = QStringLiteral("1.3.2026");
    // A short date is written padded to two-digit day and month, while an impossible date such as
    // 31 February throws.
    EXPECT_TRUE(InvoiceInsertSql(h).contains(QStringLiteral("'01.03.2026'")));
    h.issued = QStringLiteral("31.02.2024");
    EXPECT_THROW(InvoiceInsertSql(h), ConvertError);
    h.issued = QStringLiteral("01.03.2026");
    h.withVat = QStringLiteral("10-5");
    EXPECT_THROW(InvoiceInsertSql(h), ConvertError);
    h.withVat = money("1 210,00 Kč");

    // A key that is not a plain number throws instead of being pasted into the statement.
    h.partnerId = QStringLiteral("1 or 1=1");
    EXPECT_THROW(InvoiceInsertSql(h), ConvertError);
    EXPECT_THROW(LinesDeleteSql(QStringLiteral("1; delete from t_faktury")), ConvertError);

    InvoiceLine line{QStringLiteral("Kniha 'Dřevo'"), QStringLiteral("3"), QStringLiteral("21"), QStringLiteral("10,99"),
                     money("32,97 Kč"), money("6,92 Kč"), money("39,89 Kč"), Kc};
    // The amounts follow the column list: price 10.99, then with VAT 39.89, without 32.97 and VAT
    // 6.92; the currency text is not stored.
    EXPECT_EQ(LineInsertSql(QStringLiteral("17"), line),
              QStringLiteral("insert into t_radky (rad_fak_gid, rad_txt, rad_mno, rad_dan, rad_cks, rad_cdp, rad_cbd, "
                             "rad_cda, rad_sta) values (17, 'Kniha ''Dřevo''', 3, 21, 10.99, 39.89, 32.97, 6.92, '1')"));
    // A line with a zero or empty quantity is skipped, but an unreadable quantity is kept so that
    // the insert can reject it.
    EXPECT_TRUE(LineIsStored(line));
    line.quantity = QStringLiteral("0");
    EXPECT_FALSE(LineIsStored(line));
    line.quantity = QString();
    EXPECT_FALSE(LineIsStored(line));
    line.quantity = QStringLiteral("1e3"); // kept for the checks to refuse, never dropped
    EXPECT_TRUE(LineIsStored(line));
    EXPECT_THROW(LineInsertSql(QStringLiteral("17"), line), ConvertError);

    // Exactly one trailing CRLF or LF is removed, yet a text that is nothing but a line break
    // stays as it is.
    EXPECT_EQ(WithoutFinalLineBreak(QStringLiteral("a\r\nb\r\n")), QStringLiteral("a\r\nb"));
    EXPECT_EQ(WithoutFinalLineBreak(QStringLiteral("a\n")), QStringLiteral("a"));
    EXPECT_EQ(WithoutFinalLineBreak(QStringLiteral("\n")), QStringLiteral("\n"));
    // A text invoice's item is only the first line of its text.
    EXPECT_EQ(TextInvoiceItem(QStringLiteral("První řádek\r\nDruhý")), money("První řádek"));
}

TEST(FakturaCalc, OwnAccountsListFiltersInItsWherePart)
{
    // The select carries no where clause; the filter by unit id sits in WhereSql, so the caller
    // must join the two parts.
    const OwnAccountsList l = OwnAccountsCodeList(3, true);
    EXPECT_FALSE(l.SelectSql.contains(QStringLiteral("where"), Qt::CaseInsensitive));
    EXPECT_EQ(l.WhereSql, QStringLiteral(" where uct_uni_gid = 3"));
    EXPECT_TRUE(l.SelectSql.contains(money("uct_men as \"Měna\"")));
    EXPECT_EQ(l.ColumnSpec, QStringLiteral("1:150;2:250;3:200;4:50;5:-3"));
    const OwnAccountsList b = OwnAccountsCodeList(3, false);
    EXPECT_FALSE(b.SelectSql.contains(QStringLiteral("uct_men")));
    // Without the currency column the spec has one entry fewer, and the second column widens from
    // 250 to 300.
    EXPECT_EQ(b.ColumnSpec, QStringLiteral("1:150;2:300;3:200;4:-3"));
}

TEST(FakturaCalc, PrintedRecapitulationHasARowForEveryRate)
{
    using db::Decimal;
    // Parses a point-decimal literal and dereferences the result, so each text here must parse.
    auto d = [](const char *t) { return *Decimal::parse(QString::fromLatin1(t)); };
    const std::vector<PrintedLine> lines = {
        {21, d("100"), d("21"), d("121")}, {10, d("1000"), d("100"), d("1100")}, {21, d("50"), d("10.50"), d("60.50")},
        {0, d("80"), d("0"), d("80")},     {5, d("10"), d("0.50"), d("10.50")}};
    // Row order: 12 and 21 come first even when 12 has no lines, then the other non-zero rates in
    // ascending order (5 before 10 although 10 appears earlier), and 0 comes last.
    const std::vector<PrintRecapRow> rows = PrintRecap(lines, Rates);
    ASSERT_EQ(rows.size(), 5u);
    const int order[] = {12, 21, 5, 10, 0};
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].rate, order[i]);
    // Both 21 % lines add up: 121 + 60,50 = 181,50.
    EXPECT_EQ(rows[1].total, d("181.50"));
    EXPECT_TRUE(rows[0].total.isZero());
    const auto values = PrintRecapValues(rows);
    // Looks up a printed value by its name and returns an empty string when the name is missing.
    auto value = [&](const char *name) {
        for (const auto &[n, v] : values)
            if (n == QString::fromLatin1(name))
                return v;
        return QString();
    };
    EXPECT_EQ(value("rekap_sazby"), QStringLiteral("12 %\n21 %\n5 %\n10 %\n0 %"));
    // Each printed column joins one value per row with newlines, using a comma and no currency: 21
    // % VAT 21 + 10,50 = 31,50; the VAT total 31,50 + 0,50 + 100 = 132,00; the with-VAT total
    // 181,50 + 10,50 + 1100 + 80 = 1 372,00.
    EXPECT_EQ(value("rekap_dph"), QStringLiteral("0,00\n31,50\n0,50\n100,00\n0,00"));
    EXPECT_EQ(value("rekap_dph_celkem"), QStringLiteral("132,00"));
    EXPECT_EQ(value("rekap_s_dph_celkem"), money("1 372,00"));
}
