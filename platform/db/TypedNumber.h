#pragma once
// A number as a Czech user types it into an amount, rate, quantity or filter field, read
// exactly (no rounding). One reading for every field of both programs: the currency text (the
// given one, else the formats'; any case) and every blank (also no-break spaces and the formats'
// grouping character) removed; an optional sign in front; digits with ',' or '.' as the decimal
// mark ("1210,50", "8 000,00", "1210.5"). With both marks the last one is the decimal mark and
// the other groups thousands ("1.210,50" and "1,000.50"); one mark that occurs several times
// groups thousands ("1.000.000"). An empty text is 0. Nothing for anything else ("10-5", "+",
// "1e3", "1,2,3", "12,34.5,6").
#include "Decimal.h"

#include <QString>

#include <optional>

namespace db {

// A typed number taken apart: its sign and the digits before and after the decimal mark
// (leading zeros of the whole part dropped), so a caller can tell "too large" from "no number".
struct TypedNumber {
    bool negative = false;
    QString whole;
    QString fraction;
};
std::optional<TypedNumber> SplitTypedNumber(const QString &text, const QString &currency = {});

// The longest whole part and fraction ReadTypedNumber takes.
inline constexpr int TypedWholeDigits = 15;
inline constexpr int TypedFractionDigits = 9;

// The value of the text; nothing when it is no number or has more than TypedWholeDigits digits
// before or TypedFractionDigits after the mark.
std::optional<Decimal> ReadTypedNumber(const QString &text, const QString &currency = {});

} // namespace db
