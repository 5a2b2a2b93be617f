#include "CellInput.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace office {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

// A number as the user types it. Returns false for anything else.
bool parseNumber(QStringView text, TypedInput &out)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    std::string plain;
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
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return false;
    out.kind = TypedInput::Kind::Number;
    out.number = value == 0 ? 0 : value; // no "-0"
    if (grouped && !exponent)
        out.format = QStringLiteral("#,##0") + (decimals ? u'.' + QString(decimals, u'0') : QString());
    return true;
}

bool parseDate(const QString &text, TypedInput &out)
{
    // Most cells are no date: a date starts with one or two digits and a dot.
    if (text.size() < 8 || !text[0].isDigit() || (text[1] != u'.' && (!text[1].isDigit() || text[2] != u'.')))
        return false;
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{1,2})\\. ?(\\d{1,2})\\. ?(\\d{4})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid() || date < QDate(1900, 3, 1))
        return false; // the serial numbers before March 1900 count a day that never was
    QTime time(0, 0);
    const bool hasTime = m.capturedLength(4) > 0;
    if (hasTime) {
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!time.isValid())
            return false;
    }
    out.kind = TypedInput::Kind::Date;
    out.number = dateSerial(QDateTime(date, time, Qt::UTC)); // UTC: no time zone to look up
    out.format = QString(m.capturedLength(1) == 2 ? QStringLiteral("dd") : QStringLiteral("d")) + u'.'
                 + (m.capturedLength(2) == 2 ? QStringLiteral("mm") : QStringLiteral("m")) + QStringLiteral(".yyyy");
    if (hasTime)
        out.format += m.capturedLength(6) ? QStringLiteral(" hh:mm:ss") : QStringLiteral(" hh:mm");
    return true;
}

} // namespace

TypedInput typedInput(const QString &text)
{
    TypedInput in;
    const QString trimmed = text.trimmed();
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
