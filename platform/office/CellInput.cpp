#include "CellInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace office {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

// The characters of a number as from_chars reads them; a typed number has at most 40.
struct PlainNumber {
    char chars[48];
    int size = 0;
    void operator+=(char c) { chars[size++] = c; }
    const char *begin() const { return chars; }
    const char *end() const { return chars + size; }
};

// A number as the user types it (at most 40 characters). Returns false for anything else.
bool parseNumber(QStringView text, TypedInput &out)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    PlainNumber plain;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            plain += '-';
        ++i;
    }
    // The whole part: digits, optionally grouped by three with blanks.
    int digits = 0, groupDigits = 0;
    bool grouped = false;
    const qsizetype wholeStart = i;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.unicode() >= u'0' && c.unicode() <= u'9') {
            plain += char(c.unicode());
            ++digits;
            ++groupDigits;
        } else if (isBlank(c) && i + 1 < n && text[i + 1].isDigit()) {
            if ((grouped && groupDigits != 3) || (!grouped && (groupDigits < 1 || groupDigits > 3)))
                return false;
            grouped = true;
            groupDigits = 0;
        } else {
            break;
        }
    }
    if (digits == 0 || (grouped && groupDigits != 3))
        return false;
    const int wholeDigits = digits;
    if (wholeDigits > 1 && text[wholeStart] == u'0')
        return false; // "007": a code, not a number
    int decimals = 0;
    if (i < n && (text[i] == u',' || text[i] == u'.')) {
        plain += '.';
        for (++i; i < n && text[i].unicode() >= u'0' && text[i].unicode() <= u'9'; ++i) {
            plain += char(text[i].unicode());
            ++decimals;
        }
        if (decimals == 0)
            return false;
    }
    bool exponent = false;
    if (i < n && !grouped && (text[i] == u'e' || text[i] == u'E')) {
        plain += 'e';
        ++i;
        if (i < n && (text[i] == u'-' || text[i] == u'+'))
            plain += char(text[i++].unicode());
        int expDigits = 0;
        for (; i < n && text[i].unicode() >= u'0' && text[i].unicode() <= u'9'; ++i, ++expDigits)
            plain += char(text[i].unicode());
        if (expDigits == 0)
            return false;
        exponent = true;
    }
    if (i != n)
        return false;
    // Significant digits: leading zeros of "0,005" do not count.
    int significant = 0;
    bool leading = true;
    for (const char c : plain) {
        if (c == 'e')
            break;
        if (c >= '1' && c <= '9')
            leading = false;
        if (c >= '0' && c <= '9' && !leading)
            ++significant;
    }
    if (significant > 15)
        return false;
    double value = 0;
    const auto [end, error] = std::from_chars(plain.begin(), plain.end(), value);
    if (error != std::errc() || end != plain.end() || !std::isfinite(value))
        return false;
    out.kind = TypedInput::Kind::Number;
    out.number = value == 0 ? 0 : value; // no "-0"
    if (grouped && !exponent) {
        // Made once for the decimals a column of amounts has, not for each of its cells.
        static const QString common[] = {QStringLiteral("#,##0"), QStringLiteral("#,##0.0"), QStringLiteral("#,##0.00")};
        out.format = decimals < 3 ? common[decimals] : QStringLiteral("#,##0.") + QString(decimals, u'0');
    }
    return true;
}

// Reads one to `most` digits (0-9) at i; false when there is none or more follow.
bool digitsAt(QStringView text, qsizetype &i, int fewest, int most, int &value)
{
    value = 0;
    int n = 0;
    for (; i < text.size() && n < most && text[i].unicode() >= u'0' && text[i].unicode() <= u'9'; ++i, ++n)
        value = value * 10 + (text[i].unicode() - u'0');
    return n >= fewest && !(i < text.size() && text[i].unicode() >= u'0' && text[i].unicode() <= u'9');
}

// "d.m.yyyy" with one or two digits for the day and the month, a blank allowed after each dot, and
// an optional time "h:mm" or "h:mm:ss" after a blank or a "T". Read by hand: a column of dates is
// a million of them.
bool parseDate(QStringView text, TypedInput &out)
{
    // Most cells are no date: a date starts with one or two digits and a dot.
    if (text.size() < 8 || !text[0].isDigit() || (text[1] != u'.' && (!text[1].isDigit() || text[2] != u'.')))
        return false;
    qsizetype i = 0;
    int day = 0, month = 0, year = 0;
    const auto dot = [&] {
        if (i >= text.size() || text[i] != u'.')
            return false;
        ++i;
        if (i < text.size() && text[i] == u' ')
            ++i;
        return true;
    };
    const qsizetype dayStart = i;
    if (!digitsAt(text, i, 1, 2, day))
        return false;
    const qsizetype dayDigits = i - dayStart;
    if (!dot())
        return false;
    const qsizetype monthStart = i;
    if (!digitsAt(text, i, 1, 2, month))
        return false;
    const qsizetype monthDigits = i - monthStart;
    if (!dot() || !digitsAt(text, i, 4, 4, year))
        return false;
    const QDate date(year, month, day);
    if (!date.isValid() || date < QDate(1900, 3, 1))
        return false; // the serial numbers before March 1900 count a day that never was
    QTime time(0, 0);
    const bool hasTime = i < text.size();
    bool seconds = false;
    if (hasTime) {
        int hour = 0, minute = 0, second = 0;
        if (text[i] != u' ' && text[i] != u'T')
            return false;
        ++i;
        if (!digitsAt(text, i, 1, 2, hour) || i >= text.size() || text[i] != u':')
            return false;
        ++i;
        if (!digitsAt(text, i, 2, 2, minute))
            return false;
        if (i < text.size()) {
            if (text[i] != u':')
                return false;
            ++i;
            if (!digitsAt(text, i, 2, 2, second) || i != text.size())
                return false;
            seconds = true;
        }
        time = QTime(hour, minute, second);
        if (!time.isValid())
            return false;
    }
    out.kind = TypedInput::Kind::Date;
    out.number = dateSerial(QDateTime(date, time, Qt::UTC)); // UTC: no time zone to look up
    static const QString formats[2][2] = {{QStringLiteral("d.m.yyyy"), QStringLiteral("d.mm.yyyy")},
                                          {QStringLiteral("dd.m.yyyy"), QStringLiteral("dd.mm.yyyy")}};
    out.format = formats[dayDigits == 2][monthDigits == 2];
    if (hasTime)
        out.format += seconds ? QStringLiteral(" hh:mm:ss") : QStringLiteral(" hh:mm");
    return true;
}

} // namespace

TypedInput typedInput(const QString &text)
{
    TypedInput in;
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 40)
        return in;
    if (parseDate(trimmed, in) || parseNumber(trimmed, in))
        return in;
    return TypedInput();
}

double fittingColumnWidth(qsizetype characters)
{
    constexpr double Room = 2, Widest = 60;
    return std::min(Widest, double(characters) + Room);
}

double dateSerial(const QDateTime &dateTime, bool date1904)
{
    static const QDate epoch(1899, 12, 30);
    return double(epoch.daysTo(dateTime.date()) - (date1904 ? Date1904Offset : 0)) + dateTime.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime serialDateTime(double serial, bool date1904)
{
    static const QDate epoch(1899, 12, 30);
    const double days = std::floor(serial);
    const qint64 msecs = std::llround((serial - days) * 86400000.0);
    return QDateTime(epoch.addDays(qint64(days) + (date1904 ? Date1904Offset : 0)), QTime(0, 0), Qt::UTC).addMSecs(msecs);
}

bool isDateFormat(const QString &code)
{
    // Quoted text, escaped characters and [colour] sections do not count.
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i);
            const QString inside = code.mid(i + 1, close - i - 1).toLower();
            if (!inside.isEmpty() && (inside[0] == u'h' || inside[0] == u'm' || inside[0] == u's'))
                return true; // [h]:mm elapsed time
            i = close < 0 ? code.size() : close;
        } else {
            const char16_t l = c.toLower().unicode();
            if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u's')
                return true;
        }
    }
    return false;
}

QString numberText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace office
