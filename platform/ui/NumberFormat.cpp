/*
 * Formats a decimal by a pattern in three stages. sections splits the format at semicolons outside
 * quotes; parseSection reads one section into a Section with its literal text before and after the
 * digits, its forced and optional digit counts and its grouping; formatSection rounds the absolute
 * value and builds the text. FormatNumber picks the section from the value's sign and zeroness and
 * passes the minus separately, so that only the first section adds one.
 */
#include "NumberFormat.h"

#include "platform/os/Formats.h"

#include <QStringList>

#include <algorithm>

namespace kv {

namespace {

struct Section {
    QString prefix, suffix;
    // Example: "#,##0.00" gives intForced 1, fracDigits 2, fracForced 2 and thousands.
    int intForced = 0;     // '0' placeholders from the first '0' of the integer part on
    int fracDigits = 0;    // placeholders after the decimal mark
    // Example: "0.0#" gives fracDigits 2 and fracForced 1, so a zero in the second decimal is
    // dropped.
    int fracForced = 0;    // up to the last '0' after the decimal mark
    bool thousands = false;
    bool hasDigits = false;
};

// Splits at ';' outside quotes.
QStringList sections(const QString &format)
{
    // Starting with one empty section means a format without ';' gives one section, and a trailing
    // ';' gives an empty last one.
    QStringList out{QString()};
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            // The quote characters stay in the section text so that parseSection can read the
            // literal again.
            quote = c;
        } else if (c == u';') {
            out.append(QString());
            continue;
        }
        out.last() += c;
    }
    return out;
}

Section parseSection(const QString &text)
{
    Section s;
    bool afterPoint = false, seenZero = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\'') {
            // A quote that is never closed makes the rest of the section literal.
            const qsizetype end = text.indexOf(c, i + 1);
            const QString literal = text.mid(i + 1, end < 0 ? -1 : end - i - 1);
            (s.hasDigits ? s.suffix : s.prefix) += literal;
            i = end < 0 ? text.size() : end;
        } else if (c == u'0' || c == u'#') {
            if (!s.suffix.isEmpty()) // digits after a literal: the literal stood between digits
                s.suffix.clear();
            s.hasDigits = true;
            if (afterPoint) {
                ++s.fracDigits;
                if (c == u'0')
                    s.fracForced = s.fracDigits;
            } else if (c == u'0' || seenZero) {
                seenZero = true;
                ++s.intForced;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            // The decimal mark counts as digits, so text after it goes to the suffix.
            s.hasDigits = true;
        } else if (c == u',' && !afterPoint) {
            s.thousands = true;
        } else {
            (s.hasDigits ? s.suffix : s.prefix) += c;
        }
    }
    return s;
}

// More decimals than this are not shown (the decimal type holds at most 18).
constexpr int MaxDecimals = 10;

QString formatSection(const db::Decimal &absValue, const Section &s, bool minus)
{
    const int decimals = std::min(s.fracDigits, MaxDecimals);
    db::Decimal rounded;
    QString digits;
    try {
        rounded = absValue.rounded(decimals);
        digits = rounded.withScale(decimals).toString(u'.', true);
    } catch (const std::exception &) { // too many digits for the decimal type: shown as it is
        rounded = absValue;
        digits = absValue.toString(u'.');
    }
    QString intPart = digits.section(u'.', 0, 0);
    QString fracPart = digits.section(u'.', 1);
    // A lone zero integer part is dropped, so "#.00" shows 0.5 as the mark and "50", while "0.00"
    // puts the zero back through intForced.
    if (intPart == u'0')
        intPart.clear();
    while (intPart.size() < s.intForced)
        intPart.prepend(u'0');
    // Trailing zeros are trimmed down to fracForced: 1.50 with "0.0#" becomes 1 and 5, and with
    // "0.00" it keeps both decimals.
    while (fracPart.size() > std::min(s.fracForced, decimals) && fracPart.endsWith(u'0'))
        fracPart.chop(1);
    if (s.thousands) {
        // Example: "1234567" gets separators before positions 4 and then 1, grouping it as 1, 234,
        // 567.
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, formats().thousandSeparator);
    }
    QString number = intPart;
    if (!fracPart.isEmpty())
        number += formats().decimalSeparator + fracPart;
    // The minus goes only when the rounded value is not zero, so -0.004 with "0.00" shows zero
    // with two decimals and no sign.
    return (minus && !rounded.isZero() ? QStringLiteral("-") : QString()) + s.prefix + number + s.suffix;
}

} // namespace

QString FormatNumber(const db::Decimal &value, const QString &format)
{
    if (format.isEmpty())
        return value.toString(formats().decimalSeparator);
    const QStringList parts = sections(format);
    // Zero takes the third section only when it exists and is not empty; with "0;-0;" zero is
    // formatted by the first.
    if (value.isZero() && parts.size() > 2 && !parts.at(2).isEmpty())
        return formatSection(value, parseSection(parts.at(2)), false);
    // The negative section gets the absolute value and no minus, so any sign must be written in it
    // as a literal.
    if (value.isNegative() && parts.size() > 1 && !parts.at(1).isEmpty())
        return formatSection(-value, parseSection(parts.at(1)), false);
    return formatSection(value.isNegative() ? -value : value, parseSection(parts.at(0)), value.isNegative());
}

} // namespace kv
