#pragma once
// The arithmetic of the cash-count window: the value of the pieces counted in the cash desk, and
// the split of an amount into coins and notes ("výčetka"), largest first, within the pieces
// available. Everything is counted in whole hellers, so 0,30 is one 20-heller and one
// 10-heller piece, never a rest of a binary fraction.
//
// The grid's columns 1 to 17 are the denominations, smallest first: 10, 20 and 50 hellers,
// the coins 1 to 50 Kč, the notes 20 to 5000 Kč (20 and 50 Kč exist as coin and as note).
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace cashcount {

inline constexpr int FirstDenomination = 1;
inline constexpr int LastDenomination = 17;
inline constexpr int ColumnCount = 18; // column 0 holds the row titles
// The coins are columns 1 to 9 (drawn silver), the notes 10 to 17.
inline constexpr int LastCoin = 9;

// The value of a column's denomination in hellers (5000 Kč is 500000); 0 outside 1 to 17.
qint64 DenominationValue(int column);
// The column's title: the number followed directly by the translated unit ("10hal", "5Kč").
QString DenominationHeader(int column);

// A text of the grid as a number of pieces (blanks ignored), or nothing when it is none.
std::optional<int> PiecesOf(const QString &text);

// The value in hellers of the pieces typed into the columns (index = column; a text that is no
// whole number counts 0).
qint64 CountedValue(const QStringList &pieces);

// An amount typed as the user writes it ("1 234,50", "150 Kč") in whole hellers: only the
// digits, ',', '.' and '-' are read, halves of a heller rounded away from zero; 0 when that is
// no number.
qint64 AmountHellers(const QString &text);

// The split of an amount: per column the number of pieces, nothing where the denomination is
// larger than what is left at its turn (that cell stays empty), and the hellers no piece takes.
struct Split {
    std::array<std::optional<qint64>, ColumnCount> pieces{};
    qint64 rest = 0;
};

// Splits the hellers from the largest denomination down. available[column] limits the pieces
// of a column: an empty text, or anything that is no whole number of at least 0, means
// unlimited; 0 means none (the rest passes to the smaller ones).
Split SplitAmount(qint64 hellers, const QStringList &available);

} // namespace cashcount
