#pragma once
// The currency-chain analysis: from a matrix of cross rates between six currencies it evaluates
// every chain of exchanges with a given number of steps from a source currency to a target
// currency and rates each chain against the direct exchange (its efficiency: the chain's
// product divided by the direct rate).
//
// The matrix is the grid of the window, 7 x 7 texts addressed (column, row): row 0 and column
// 0 are titles, cell (r, r) is the unit currency r is quoted in (1 or 100), and cell (c, r) the
// amount of currency c for one unit of currency r. The file "internet/kursy.txt" holds the
// grid one row a line, cells separated by ';'.
//
// A chain of n steps passes n - 1 intermediate currencies (1 to 6 each, in order, the code of
// the chain): none of them is the source or the target, and no two next to each other have the
// same title (the same currency may come again with another one between). A rate that cannot be
// read (a cell that is no number or not above zero, a unit other than 1 or 100) rejects every
// chain that needs it and is reported once; a pair whose direct rate cannot be read gives no
// chains at all.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace chains {

inline constexpr int CurrencyCount = 6;
inline constexpr int MinSteps = 2;
inline constexpr int MaxSteps = 10;

// USD, JPY, EUR, GBP, CHF, CAD: the currencies 1 to 6 and the items of the source and target
// boxes.
const QStringList &CurrencyCodes();

// The 7 x 7 texts of the rate grid.
struct RateGrid {
    std::array<std::array<QString, 7>, 7> cells{}; // [row][column]
    const QString &Cell(int col, int row) const { return cells[size_t(row)][size_t(col)]; }
    void SetCell(int col, int row, const QString &text) { cells[size_t(row)][size_t(col)] = text; }
};

// The grid from the file's text: line i is row i, split at ';' (a piece after the last ';' is
// a cell too). Lines and cells beyond the seventh are left out; cells the text lacks are empty.
RateGrid ParseRateFile(const QString &text);

// A number in Delphi's general format with the given significant digits and the decimal
// separator of the formats: fixed notation from 0,00001 up to `precision` integer digits
// ("1,023456789", "0,00001", "12345"), else scientific ("1,5E-6", "1,2E15").
QString FormatGeneral(double value, int precision = 10);

// The rate from one currency to another (1 to 6): cell (to, from) divided by 100 when `from`
// is quoted per 100 and `to` per 1, rounded to 10 significant digits. Nothing when a cell
// cannot be read.
std::optional<double> RateBetween(const RateGrid &grid, int from, int to);

// One chain the search accepted.
struct ChainResult {
    double efficiency = 0;
    double product = 0;
    int source = 0; // 1 to 6
    int target = 0;
    std::array<quint8, MaxSteps - 1> via{}; // the intermediate currencies, `length` of them
    quint8 length = 0;
};

// The result line: efficiency, product and the chain text ("USD -> EUR -> GBP"; the ends by
// their codes, the intermediates by their titles in the grid), the numbers in general format.
QString ChainText(const RateGrid &grid, const ChainResult &result);
QString ResultLine(const RateGrid &grid, const ChainResult &result);

struct SearchOutcome {
    // Ascending by efficiency (then product, pair and chain), so the best chain is the last.
    std::vector<ChainResult> results;
    // The rates that could not be read, "USD -> JPY" (titles of the grid), each once.
    QStringList unreadable;
    bool cancelled = false;
};

// Told the codes done so far and the codes in all; returns false to stop the search.
using SearchProgress = std::function<bool(qint64 done, qint64 total)>;

// Every chain of `steps` steps (2 to 10) from source to target; source and target 0 take every
// pair of different currencies. The codes in all are 6^(steps - 1) for each pair.
SearchOutcome AnalyzeChains(const RateGrid &grid, int source, int target, int steps, const SearchProgress &progress = {});

} // namespace chains
