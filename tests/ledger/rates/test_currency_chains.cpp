/*
 * Tests the search for currency exchange chains over the six-currency matrix of RateMatrix.h. The
 * tests cover number formatting, rates derived from the per-1 or per-100 units, and AnalyzeChains
 * compared with a brute-force enumeration built here. They also check the ascending order by
 * efficiency, the one-time report of unreadable rates, and progress reporting with cancellation.
 * sample() parses a fresh grid for each test, so cells changed with SetCell never leak between
 * tests.
 */
#include "ledger/rates/uCurrencyChains.h"

#include "tests/ledger/rates/RateMatrix.h"

#include <QtMath>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace chains;

namespace {

RateGrid sample()
{
    // The matrix ends its lines with CR LF; the CRs are removed before parsing.
    return ParseRateFile(QString::fromLatin1(kvtest::RateMatrixFile).remove(u'\r'));
}

// Every code of every pair, as the chains are defined: the intermediates in order, none equal
// to the source or the target, no two equal titles next to each other, every rate readable.
QStringList bruteForce(const RateGrid &grid, int source, int target, int steps)
{
    QStringList lines;
    // length is the number of intermediate currencies, and each code is a base-6 number with one
    // digit per intermediate. For length 2 there are 36 codes; code 7 has the digits 1 and 1 and
    // picks currencies 2 and 2, which the title check then rejects.
    const int length = steps - 1;
    const qint64 codes = qint64(qPow(6, length));
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) {
            // A source of 0 means every ordered pair of different currencies; otherwise only the
            // given pair is tried.
            if (i == j || (source && (i != source || j != target)))
                continue;
            for (qint64 code = 0; code < codes; ++code) {
                ChainResult r;
                r.source = i;
                r.target = j;
                r.length = quint8(length);
                double p = 1;
                int g = i;
                bool accepted = true;
                for (int k = 0; k < length && accepted; ++k) {
                    // Takes digit k from the most significant end: code / 6^(length-1-k) % 6, plus
                    // 1 to give a currency index from 1 to 6.
                    const int d = int(code / qint64(qPow(6, length - 1 - k)) % 6) + 1;
                    const std::optional<double> rate = RateBetween(grid, g, d);
                    // Column 0 holds each row's code. A chain is dropped when an intermediate
                    // repeats the code of the one before it, equals the source or target, or lacks
                    // a readable rate.
                    if ((k > 0 && grid.Cell(0, d) == grid.Cell(0, g)) || d == i || d == j || !rate) {
                        accepted = false;
                        break;
                    }
                    p *= *rate;
                    r.via[size_t(k)] = quint8(d);
                    g = d;
                }
                const std::optional<double> last = RateBetween(grid, g, j), direct = RateBetween(grid, i, j);
                if (!accepted || !last || !direct)
                    continue;
                r.product = p * *last;
                // The efficiency is the chain's product over the direct rate, so a value above 1
                // beats the direct exchange.
                r.efficiency = r.product / *direct;
                lines << ResultLine(grid, r);
            }
        }
    return lines;
}

QStringList lines(const RateGrid &grid, const SearchOutcome &outcome)
{
    QStringList out;
    for (const ChainResult &r : outcome.results)
        out << ResultLine(grid, r);
    return out;
}

// Results of equal efficiency may come in any order, so the lists are compared sorted.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

TEST(CurrencyChains, NumbersInTheGeneralFormat)
{
    // Formatting uses a decimal comma and at most ten significant digits, so 0.99999999999 rounds
    // to "1". Very small or large values take the E form: 0.0000015 becomes "1,5E-6", while
    // 0.00001 stays plain.
    const std::pair<double, const char *> cases[] = {
        {1, "1"},           {0.5, "0,5"},         {1.0234567891234, "1,023456789"}, {149.5, "149,5"},
        {0.00001, "0,00001"}, {0.0000015, "1,5E-6"}, {1234567890, "1234567890"},     {12345678901.0, "1,23456789E10"},
        {-2.25, "-2,25"},   {0.9999999999, "0,9999999999"}, {0.99999999999, "1"},   {0, "0"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(FormatGeneral(value), QString::fromUtf8(text)) << value;
}

TEST(CurrencyChains, RatesByTheirUnits)
{
    const RateGrid grid = sample();
    struct Case {
        int from, to;
        std::optional<double> rate;
    };
    const Case cases[] = {
        {1, 3, 0.92},        // per 1 to per 1
        {1, 2, 149.5},       // per 1 to per 100
        {2, 1, 0.00669},     // per 100 to per 1: divided by 100
        {2, 3, 0.00615},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RateBetween(grid, c.from, c.to), c.rate) << c.from << "->" << c.to;

    struct Broken {
        int col, row;
        const char *text;
    };
    // The rate is refused for a non-number, an empty cell, zero or a negative value. It is also
    // refused when USD's unit cell becomes 10 or EUR's becomes 1000.
    const Broken broken[] = {{3, 1, "x"}, {3, 1, ""}, {3, 1, "0"}, {3, 1, "-1"}, {1, 1, "10"}, {3, 3, "1000"}};
    for (const Broken &b : broken) {
        RateGrid g = sample();
        g.SetCell(b.col, b.row, QString::fromUtf8(b.text));
        EXPECT_FALSE(RateBetween(g, 1, 3).has_value()) << b.text;
    }
    RateGrid dotted = sample();
    // A dot separator with spaces around it is read as well.
    dotted.SetCell(3, 1, QStringLiteral(" 0.93 "));
    EXPECT_EQ(RateBetween(dotted, 1, 3), 0.93);
}

TEST(CurrencyChains, EqualsTheBruteForceForEveryStepCount)
{
    const RateGrid grid = sample();
    for (int steps = 2; steps <= 5; ++steps) {
        const SearchOutcome all = AnalyzeChains(grid, 0, 0, steps);
        EXPECT_EQ(sorted(lines(grid, all)), sorted(bruteForce(grid, 0, 0, steps))) << steps;
        // The results come in ascending order of efficiency, so the best chain is last.
        EXPECT_TRUE(std::is_sorted(all.results.begin(), all.results.end(),
                                   [](const ChainResult &a, const ChainResult &b) { return a.efficiency < b.efficiency; }));
        EXPECT_TRUE(all.unreadable.isEmpty());
        const SearchOutcome pair = AnalyzeChains(grid, 3, 5, steps);
        EXPECT_EQ(sorted(lines(grid, pair)), sorted(bruteForce(grid, 3, 5, steps))) << steps;
    }
}

TEST(CurrencyChains, TwoStepsTryTheFourOtherCurrencies)
{
    const RateGrid grid = sample();
    const SearchOutcome outcome = AnalyzeChains(grid, 1, 4, 2);
    QStringList chainsFound;
    for (const ChainResult &r : outcome.results)
        chainsFound << ChainText(grid, r);
    // Two steps between USD and GBP leave four of the six currencies as the intermediate.
    EXPECT_EQ(sorted(chainsFound), (QStringList{QStringLiteral("USD -> CAD -> GBP"), QStringLiteral("USD -> CHF -> GBP"),
                                                QStringLiteral("USD -> EUR -> GBP"), QStringLiteral("USD -> JPY -> GBP")}));
    // USD -> EUR -> GBP: 0,92 x 0,858 against 0,79.
    const auto viaEur = std::find_if(outcome.results.begin(), outcome.results.end(), [](const ChainResult &r) { return r.via[0] == 3; });
    ASSERT_NE(viaEur, outcome.results.end());
    EXPECT_EQ(ResultLine(grid, *viaEur), FormatGeneral(0.92 * 0.858 / 0.79) + QStringLiteral(" ") + FormatGeneral(0.92 * 0.858)
                                             + QStringLiteral(" USD -> EUR -> GBP"));
}

TEST(CurrencyChains, TheSameCurrencyMayComeBackWithAnotherBetween)
{
    const RateGrid grid = sample();
    QStringList found;
    for (const ChainResult &r : AnalyzeChains(grid, 1, 4, 4).results)
        found << ChainText(grid, r);
    // A currency may come back when another lies between, but not twice in a row and not as the
    // source again.
    EXPECT_TRUE(found.contains(QStringLiteral("USD -> EUR -> JPY -> EUR -> GBP")));
    EXPECT_FALSE(found.contains(QStringLiteral("USD -> EUR -> EUR -> JPY -> GBP")));
    EXPECT_FALSE(found.contains(QStringLiteral("USD -> EUR -> USD -> JPY -> GBP")));
}

TEST(CurrencyChains, TheBestChainIsTheNumericMaximumNotTheLastText)
{
    // A rate that makes efficiencies of 10 and more: as texts "10,..." would sort before "9,...".
    RateGrid grid = sample();
    // USD -> EUR -> GBP becomes 0,92 × 9,5 = 8,74, and 8,74 / 0,79 ≈ 11,06.
    grid.SetCell(4, 3, QStringLiteral("9,5")); // EUR -> GBP
    const SearchOutcome outcome = AnalyzeChains(grid, 1, 4, 2);
    double best = 0;
    for (const ChainResult &r : outcome.results)
        best = std::max(best, r.efficiency);
    ASSERT_GT(best, 10);
    EXPECT_EQ(outcome.results.back().efficiency, best);
    EXPECT_EQ(ChainText(grid, outcome.results.back()), QStringLiteral("USD -> EUR -> GBP"));
}

TEST(CurrencyChains, AnUnreadableRateRejectsItsChainsAndIsReportedOnce)
{
    RateGrid grid = sample();
    grid.SetCell(4, 3, QStringLiteral("n/a")); // EUR -> GBP
    const SearchOutcome outcome = AnalyzeChains(grid, 0, 0, 3);
    // The broken EUR -> GBP cell is reported once, although many chains use it. No result has it
    // as a step or as its source and target pair.
    EXPECT_EQ(outcome.unreadable, QStringList{QStringLiteral("EUR -> GBP")});
    EXPECT_EQ(sorted(lines(grid, outcome)), sorted(bruteForce(grid, 0, 0, 3)));
    for (const ChainResult &r : outcome.results) {
        const QString text = ChainText(grid, r);
        EXPECT_FALSE(text.contains(QStringLiteral("EUR -> GBP")) || (r.source == 3 && r.target == 4)) << text.toStdString();
    }

    // A unit that is neither 1 nor 100 breaks every rate from and to its currency.
    RateGrid badUnit = sample();
    // With CAD's unit at 10, USD -> CAD is unreadable, and three intermediates remain.
    badUnit.SetCell(6, 6, QStringLiteral("10"));
    const SearchOutcome withoutCad = AnalyzeChains(badUnit, 1, 4, 2);
    EXPECT_EQ(withoutCad.results.size(), 3u);
    EXPECT_EQ(withoutCad.unreadable, QStringList{QStringLiteral("USD -> CAD")});
}

TEST(CurrencyChains, ProgressCountsEveryCodeAndCanStop)
{
    const RateGrid grid = sample();
    qint64 lastDone = -1, lastTotal = 0;
    const SearchOutcome whole = AnalyzeChains(grid, 0, 0, 4, [&](qint64 done, qint64 total) {
        EXPECT_GE(done, lastDone);
        lastDone = done;
        lastTotal = total;
        return true;
    });
    EXPECT_FALSE(whole.cancelled);
    // Four steps mean three intermediates: 30 ordered pairs × 6³ codes = 6480. done never
    // decreases and ends at that total.
    EXPECT_EQ(lastTotal, 30 * 216);
    EXPECT_EQ(lastDone, lastTotal);

    int calls = 0;
    // The third call returns false, which stops the search, marks it cancelled and leaves fewer
    // results.
    const SearchOutcome stopped = AnalyzeChains(grid, 0, 0, 4, [&](qint64, qint64) { return ++calls < 3; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(calls, 3);
    EXPECT_LT(stopped.results.size(), whole.results.size());
}
