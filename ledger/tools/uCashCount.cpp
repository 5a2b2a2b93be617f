/*
 * Holds the denominations in an array indexed by grid column. DenominationValue and
 * DenominationHeader read that array. CountedValue and SplitAmount work only through
 * DenominationValue, so their results are in whole hellers. Grid texts become numbers of pieces
 * through PiecesOf, and typed amounts become hellers through AmountHellers. SplitAmount walks the
 * columns from 17 down to 1 and takes as many pieces of each as fit in what is left.
 */
#include "uCashCount.h"

#include "ledger/core/uMoney.h"

#include "common/uGlot.h"

#include <algorithm>

namespace cashcount {

namespace {

struct Denomination {
    int number;
    bool hellers; // "hal" rather than "Kč"
};

// Entry 0 stands for the title column so that the array index equals the grid column. 20 and 50 Kč
// appear twice: columns 8 and 9 are the coins, 10 and 11 the notes.
constexpr std::array<Denomination, ColumnCount> Denominations{{{0, false},
                                                               {10, true},
                                                               {20, true},
                                                               {50, true},
                                                               {1, false},
                                                               {2, false},
                                                               {5, false},
                                                               {10, false},
                                                               {20, false},
                                                               {50, false},
                                                               {20, false},
                                                               {50, false},
                                                               {100, false},
                                                               {200, false},
                                                               {500, false},
                                                               {1000, false},
                                                               {2000, false},
                                                               {5000, false}}};

bool isDenomination(int column)
{
    return column >= FirstDenomination && column <= LastDenomination;
}

} // namespace

qint64 DenominationValue(int column)
{
    // Column 0 and anything outside 1 to 17 are rejected before the array is indexed.
    if (!isDenomination(column))
        return 0;
    const Denomination &d = Denominations[size_t(column)];
    // For example, column 3 gives 50, and column 17 gives 5000 × 100 = 500000.
    return d.hellers ? d.number : qint64(d.number) * 100;
}

QString DenominationHeader(int column)
{
    if (!isDenomination(column))
        return {};
    const Denomination &d = Denominations[size_t(column)];
    return QString::number(d.number) + Translate(d.hellers ? QStringLiteral("hal") : QStringLiteral("Kč"));
}

std::optional<int> PiecesOf(const QString &text)
{
    QString digits = text;
    // Only plain spaces are removed, so "1 000" reads as 1000. toInt keeps a sign, so "-3" reads
    // as -3, while "" and "abc" give nothing.
    digits.remove(u' ');
    bool ok = false;
    const int n = digits.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

qint64 CountedValue(const QStringList &pieces)
{
    qint64 value = 0;
    for (int c = FirstDenomination; c <= LastDenomination; ++c)
        value += qint64(PiecesOf(pieces.value(c)).value_or(0)) * DenominationValue(c);
    return value;
}

qint64 AmountHellers(const QString &text)
{
    // The rounded amount's units are hellers, so "1 234,50" gives 123450.
    return money::RoundCents(money::DigitsOrDefault(text)).units();
}

Split SplitAmount(qint64 hellers, const QStringList &available)
{
    Split split;
    qint64 rest = hellers;
    // For example, 80 hellers with no limits: columns 17 to 4 are too large, column 3 takes 1
    // (rest 30), column 2 takes 1 (rest 10), column 1 takes 1 (rest 0).
    for (int c = LastDenomination; c >= FirstDenomination; --c) {
        const qint64 value = DenominationValue(c);
        if (value > rest)
            continue;
        // Each of columns 1 to 17 has a positive value, so the division is defined.
        qint64 count = rest / value;
        const std::optional<int> limit = PiecesOf(available.value(c));
        // A negative limit is ignored, the same as no limit. With "0" in column 3, 70 hellers give
        // 0 × 50, then 3 × 20 and 1 × 10.
        if (limit && *limit >= 0)
            count = std::min<qint64>(count, *limit);
        // A count held to 0 is still stored, so its cell shows "0" rather than staying empty.
        split.pieces[size_t(c)] = count;
        rest -= count * value;
    }
    // What limits leave over: for example, 30 hellers with "0" in columns 1 to 3 leave a rest of
    // 30. A negative amount fits no column and comes back whole as the rest.
    split.rest = rest;
    return split;
}

} // namespace cashcount
