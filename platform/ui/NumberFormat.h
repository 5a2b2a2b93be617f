#pragma once
// Display formats of numbers ("0.00", ",0.00", "#,##0.00 Kč", "0;-0;nula"): up to three
// sections separated by ';' for positive, negative and zero values. In a section '0' is a digit
// always shown, '#' a digit shown when it counts, the first '.' places the decimal mark, a ','
// before it groups thousands, text in quotes or apostrophes and other characters before the
// first or after the last digit stand as they are. The marks written are the program's fixed
// Czech ones (kv::formats(): decimal comma, blank between thousands), never the machine's.
// An empty format gives the plain number ("1234,5"). Rounding is halves away from zero.
#include "platform/db/Decimal.h"

#include <QString>

namespace kv {

QString FormatNumber(const db::Decimal &value, const QString &format);

} // namespace kv
