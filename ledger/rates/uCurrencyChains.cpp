#include "uCurrencyChains.h"

#include "common/uRoutines.h"
#include "platform/os/Formats.h"

#include <algorithm>
#include <cmath>

namespace chains {

const QStringList &CurrencyCodes()
{
    static const QStringList codes = {QStringLiteral("USD"), QStringLiteral("JPY"), QStringLiteral("EUR"),
                                      QStringLiteral("GBP"), QStringLiteral("CHF"), QStringLiteral("CAD")};
    return codes;
}

RateGrid ParseRateFile(const QString &text)
{
    RateGrid grid;
    const QStringList lines = text.split(u'\n');
    for (int row = 0; row < 7 && row < lines.size(); ++row) {
        QString line = lines[row];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringList cells = line.split(u';');
        for (int col = 0; col < 7 && col < cells.size(); ++col)
            grid.SetCell(col, row, cells[col]);
    }
    return grid;
}

QString FormatGeneral(double value, int precision)
{
    if (!std::isfinite(value))
        return QString::number(value);
    const QChar sep = kv::formats().decimalSeparator;
    auto trimFraction = [](QString s) {
        if (s.contains(u'.')) {
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
        }
        return s;
    };
    if (value == 0)
        return QStringLiteral("0");
    // The digits rounded to the precision first: the exponent is the rounded number's.
    const QString scientific = QString::number(value, 'e', precision - 1);
    const qsizetype e = scientific.indexOf(u'e');
    const int exponent = scientific.mid(e + 1).toInt();
    QString text;
    if (std::fabs(value) >= 0.00001 && exponent < precision) {
        text = trimFraction(QString::number(value, 'f', std::max(0, precision - 1 - exponent)));
    } else {
        text = trimFraction(scientific.left(e)) + u'E' + QString::number(exponent);
    }
    return text.replace(u'.', sep);
}

namespace {

std::optional<double> readNumber(const QString &cell)
{
    QString text = cell.trimmed();
    double value = 0;
    if (TextToFloat(text, value))
        return value;
    // A rate written with a decimal point reads as well.
    if (TextToFloat(text.replace(u'.', kv::formats().decimalSeparator), value))
        return value;
    return std::nullopt;
}

std::optional<int> readUnit(const RateGrid &grid, int currency)
{
    const std::optional<double> unit = readNumber(grid.Cell(currency, currency));
    if (unit && (*unit == 1 || *unit == 100))
        return int(*unit);
    return std::nullopt;
}

QString titleOf(const RateGrid &grid, int currency)
{
    const QString title = grid.Cell(0, currency).trimmed();
    return title.isEmpty() ? CurrencyCodes()[currency - 1] : grid.Cell(0, currency);
}

qint64 power6(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= CurrencyCount;
    return p;
}

// The search over one grid: the rates read once, each rate that failed remembered as it was
// needed, and the chains of one pair walked depth first, a prefix that breaks a rule cutting
// off every code that begins with it.
class Search {
public:
    Search(const RateGrid &grid, int steps, const SearchProgress &progress) : m_grid(grid), m_length(steps - 1), m_progress(progress)
    {
        for (int from = 1; from <= CurrencyCount; ++from)
            for (int to = 1; to <= CurrencyCount; ++to)
            {
                if (from != to)
                    m_rates[from][to] = RateBetween(grid, from, to);
                m_sameTitle[from][to] = grid.Cell(0, from) == grid.Cell(0, to);
            }
    }

    // False when the search was stopped.
    bool Pair(int source, int target)
    {
        m_source = source;
        m_target = target;
        const std::optional<double> direct = rate(source, target);
        if (!direct) {
            m_done += power6(m_length);
            return report();
        }
        m_direct = *direct;
        for (int d = 1; d <= CurrencyCount; ++d) {
            walk(0, source, 1.0, d);
            m_done += power6(m_length - 1);
            if (!report())
                return false;
        }
        return true;
    }

    void SetTotal(qint64 total) { m_total = total; }
    std::vector<ChainResult> TakeResults() { return std::move(m_results); }

    QStringList Unreadable() const
    {
        QStringList pairs;
        for (int from = 1; from <= CurrencyCount; ++from)
            for (int to = 1; to <= CurrencyCount; ++to)
                if (m_failed[from][to])
                    pairs << titleOf(m_grid, from) + QStringLiteral(" -> ") + titleOf(m_grid, to);
        return pairs;
    }

private:
    std::optional<double> rate(int from, int to)
    {
        const std::optional<double> r = m_rates[from][to];
        if (!r)
            m_failed[from][to] = true;
        return r;
    }

    bool report() { return !m_progress || m_progress(m_done, m_total); }

    // Tries digit d at position `depth` of the code after currency g with the product p so far.
    void walk(int depth, int g, double p, int d)
    {
        if (depth > 0 && m_sameTitle[d][m_via[size_t(depth - 1)]])
            return;
        if (d == m_source || d == m_target)
            return;
        const std::optional<double> step = rate(g, d);
        if (!step)
            return;
        p *= *step;
        m_via[size_t(depth)] = quint8(d);
        if (depth + 1 < m_length) {
            for (int next = 1; next <= CurrencyCount; ++next)
                walk(depth + 1, d, p, next);
            return;
        }
        const std::optional<double> last = rate(d, m_target);
        if (!last)
            return;
        ChainResult result;
        result.product = p * *last;
        result.efficiency = result.product / m_direct;
        result.source = m_source;
        result.target = m_target;
        result.via = m_via;
        result.length = quint8(m_length);
        m_results.push_back(result);
    }

    const RateGrid &m_grid;
    const int m_length;
    const SearchProgress &m_progress;
    std::optional<double> m_rates[7][7];
    bool m_failed[7][7] = {};
    bool m_sameTitle[7][7] = {};
    std::array<quint8, MaxSteps - 1> m_via{};
    int m_source = 0, m_target = 0;
    double m_direct = 1;
    qint64 m_done = 0, m_total = 0;
    std::vector<ChainResult> m_results;
};

} // namespace

std::optional<double> RateBetween(const RateGrid &grid, int from, int to)
{
    const std::optional<int> fromUnit = readUnit(grid, from), toUnit = readUnit(grid, to);
    const std::optional<double> amount = readNumber(grid.Cell(to, from));
    if (!fromUnit || !toUnit || !amount || !(*amount > 0))
        return std::nullopt;
    const double divisor = *fromUnit == 100 && *toUnit == 1 ? 100 : 1;
    // Rounded to ten significant digits, as the rate's text in the general format holds it.
    return QString::number(*amount / divisor, 'g', 10).toDouble();
}

QString ChainText(const RateGrid &grid, const ChainResult &result)
{
    QString text = CurrencyCodes()[result.source - 1] + QStringLiteral(" -> ");
    for (int k = 0; k < result.length; ++k)
        text += grid.Cell(0, result.via[size_t(k)]) + QStringLiteral(" -> ");
    return text + CurrencyCodes()[result.target - 1];
}

QString ResultLine(const RateGrid &grid, const ChainResult &result)
{
    return FormatGeneral(result.efficiency) + u' ' + FormatGeneral(result.product) + u' ' + ChainText(grid, result);
}

SearchOutcome AnalyzeChains(const RateGrid &grid, int source, int target, int steps, const SearchProgress &progress)
{
    SearchOutcome outcome;
    steps = std::clamp(steps, MinSteps, MaxSteps);
    const bool all = source == 0 && target == 0;
    const int fromFirst = all ? 1 : source, fromLast = all ? CurrencyCount : source;
    const int toFirst = all ? 1 : target, toLast = all ? CurrencyCount : target;
    const qint64 pairs = all ? qint64(CurrencyCount) * (CurrencyCount - 1) : (source != target ? 1 : 0);

    Search search(grid, steps, progress);
    search.SetTotal(pairs * power6(steps - 1));
    for (int i = fromFirst; i <= fromLast && !outcome.cancelled; ++i)
        for (int j = toFirst; j <= toLast && !outcome.cancelled; ++j)
            if (i != j && i >= 1 && j >= 1 && i <= CurrencyCount && j <= CurrencyCount)
                outcome.cancelled = !search.Pair(i, j);

    outcome.results = search.TakeResults();
    outcome.unreadable = search.Unreadable();
    std::sort(outcome.results.begin(), outcome.results.end(), [](const ChainResult &a, const ChainResult &b) {
        if (a.efficiency != b.efficiency)
            return a.efficiency < b.efficiency;
        if (a.product != b.product)
            return a.product < b.product;
        if (a.source != b.source)
            return a.source < b.source;
        if (a.target != b.target)
            return a.target < b.target;
        return a.via < b.via;
    });
    return outcome;
}

} // namespace chains
