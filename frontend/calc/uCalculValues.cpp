/*
 * Converts between the formula language's text values and numbers: it trims views, parses decimals
 * strictly into double, formats fixed-point text, reads 32-bit integers and converts between
 * bases. Parsing copies the trimmed text into an ASCII buffer, checks the grammar by hand and only
 * then calls std::from_chars. When that call reports out of range, magnitudeOf decides between
 * overflow and underflow. The integer helpers share readInt, which throws CalcError once the
 * digits pass the 32-bit range; LeadingInt lets that error through, while WholeInt turns it into
 * false.
 */
#include "uCalculValues.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace calcul {

QStringView TrimLeftView(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && IsTrimmed(text[i]))
        ++i;
    return text.mid(i);
}

QStringView TrimRightView(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && IsTrimmed(text[n - 1]))
        --n;
    return text.first(n);
}

QString DepthErrorText()
{
    return QStringLiteral("Vzorec je vnořený příliš hluboko: má v sobě příliš mnoho úrovní závorek, funkcí nebo definic.");
}

QStringView TrimView(QStringView text) { return TrimRightView(TrimLeftView(text)); }

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal exponent of the first significant digit of a checked number text, used only to
// tell an overflow from an underflow when the conversion is out of range.
long long magnitudeOf(const char *s, size_t n)
{
    size_t i = 0;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    long long intDigits = 0;
    long long leadingFractionZeros = 0;
    bool significant = false;
    for (; i < n && isDigit(s[i]); ++i) {
        if (s[i] != '0')
            significant = true;
        if (significant)
            ++intDigits;
    }
    if (i < n && s[i] == '.') {
        for (++i; i < n && isDigit(s[i]); ++i) {
            // Once an integer digit or a nonzero fraction digit has been seen, later fraction
            // digits do not change the magnitude.
            if (significant || intDigits > 0)
                continue;
            if (s[i] != '0')
                significant = true;
            else
                ++leadingFractionZeros;
        }
    }
    long long exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            negative = s[i++] == '-';
        // The exponent stops growing at about a billion, so a very long exponent cannot overflow;
        // only its size relative to zero matters to the caller.
        for (; i < n && isDigit(s[i]); ++i)
            if (exponent < 1000000000LL)
                exponent = exponent * 10 + (s[i] - '0');
        if (negative)
            exponent = -exponent;
    }
    // For "0.00012" there are no integer digits and three leading fraction zeros, giving -3. For
    // "12e400" it is 2 + 400 = 402.
    return (intDigits > 0 ? intDigits : -leadingFractionZeros) + exponent;
}

} // namespace

bool ParseNumber(QStringView text, double &value)
{
    value = 0;
    const QStringView t = TrimView(text);
    const qsizetype n = t.size();
    if (n == 0)
        return false;
    // A text under 64 characters is converted on the stack; a longer one goes into a std::string
    // of exactly n characters.
    char small[64];
    std::string large;
    char *buf = small;
    if (n >= qsizetype(sizeof small)) {
        large.resize(size_t(n));
        buf = large.data();
    }
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t[i].unicode();
        // Any non-ASCII character means the text is no number. A ',' becomes '.', so "2,5" reads
        // as 2.5.
        if (c >= 128)
            return false;
        buf[i] = c == ',' ? '.' : char(c);
    }
    // The syntax is checked here; from_chars alone would accept "inf", "nan" and hex forms.
    qsizetype i = 0;
    if (buf[i] == '+' || buf[i] == '-')
        ++i;
    const qsizetype digitsStart = i;
    while (i < n && isDigit(buf[i]))
        ++i;
    // At least one digit must stand before the point and at least one after it, so ".5" and "5."
    // are both refused.
    if (i == digitsStart)
        return false;
    if (i < n && buf[i] == '.') {
        const qsizetype f = ++i;
        while (i < n && isDigit(buf[i]))
            ++i;
        if (i == f)
            return false;
    }
    if (i < n && (buf[i] == 'e' || buf[i] == 'E')) {
        ++i;
        if (i < n && (buf[i] == '+' || buf[i] == '-'))
            ++i;
        const qsizetype e = i;
        while (i < n && isDigit(buf[i]))
            ++i;
        if (i == e)
            return false;
    }
    if (i != n)
        return false;
    // std::from_chars does not take a leading '+', so it is skipped, while a '-' is passed on.
    const char *first = buf[0] == '+' ? buf + 1 : buf;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(first, buf + n, v);
    // An out-of-range result with a positive magnitude is an overflow and refuses the text. Any
    // other out-of-range result is an underflow, such as "1e-400" (magnitude -399), which becomes
    // 0.
    if (ec == std::errc::result_out_of_range) {
        if (magnitudeOf(buf, size_t(n)) > 0)
            return false; // too large for a number
        v = 0;
    } else if (ec != std::errc() || ptr != buf + n) {
        return false;
    }
    value = v;
    return true;
}

QString FormatNumber(double value)
{
    if (!std::isfinite(value))
        throw CalcError();
    char buf[400];
    // 400 bytes hold the largest finite double: its 309 integer digits plus a sign, a point and
    // twelve decimals.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 12);
    if (ec != std::errc())
        throw CalcError();
    qsizetype len = end - buf;
    // Twelve decimals are always written: drop trailing zeros but keep one digit after the point.
    while (len > 2 && buf[len - 1] == '0' && buf[len - 2] != '.')
        --len;
    // "3.000000000000" is cut to "3.0" by the loop and to "3" here, while "2.500000000000" stops
    // at "2.5".
    if (len >= 2 && buf[len - 1] == '0' && buf[len - 2] == '.')
        len -= 2;
    // -1e-13 is written as "-0.000000000000", which trims to "-0" and is returned as "0".
    if (len == 2 && buf[0] == '-' && buf[1] == '0')
        return QStringLiteral("0");
    return QString::fromLatin1(buf, len);
}

bool IsQuoted(QStringView text)
{
    const QStringView t = TrimView(text);
    return !t.isEmpty() && t.front() == u'"' && t.back() == u'"';
}

namespace {

// Optional sign, then digits from position i; returns the position after them. Throws
// CalcError when the value leaves 32 bits.
qsizetype readInt(QStringView t, qsizetype i, qint64 &value, bool &anyDigit)
{
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        negative = t[i++] == u'-';
    qint64 v = 0;
    anyDigit = false;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
        v = v * 10 + (t[i].unicode() - u'0');
        // The limit is INT_MAX + 1 so that "-2147483648" can be read, and the callers refuse
        // +2147483648 afterwards. Checking after each digit keeps v far inside qint64.
        if (v > qint64(std::numeric_limits<int>::max()) + 1)
            throw CalcError();
        anyDigit = true;
        ++i;
    }
    value = negative ? -v : v;
    return i;
}

} // namespace

int LeadingInt(QStringView text)
{
    qint64 v = 0;
    bool any = false;
    // Text after the digits is ignored: "12abc" gives 12, and "abc" or "-" gives 0.
    readInt(text, 0, v, any);
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        throw CalcError();
    return any ? int(v) : 0;
}

bool WholeInt(QStringView text, int &value)
{
    qint64 v = 0;
    bool any = false;
    qsizetype end = 0;
    try {
        end = readInt(text, 0, v, any);
    } catch (const CalcError &) {
        return false;
    }
    // Refuses a text with no digits, one with anything after the digits (such as "12 ") and one
    // whose value lies outside the int range.
    if (!any || end != text.size() || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return false;
    value = int(v);
    return true;
}

QString IntToBase(qint64 n, int base)
{
    if (base < 2 || base > 16)
        return QString();
    if (n == 0)
        return QStringLiteral("0");
    static const char digits[] = "0123456789ABCDEF";
    // 72 bytes fit the 64 binary digits of the largest magnitude plus a sign.
    char buf[72];
    int pos = sizeof buf;
    const bool negative = n < 0;
    // Negating in unsigned arithmetic keeps the lowest qint64 workable, because its magnitude 2^63
    // fits in quint64.
    quint64 u = negative ? quint64(0) - quint64(n) : quint64(n);
    // Digits are written from the right. For 10 in base 2 the remainders are 0, 1, 0, 1, giving
    // "1010".
    while (u > 0) {
        buf[--pos] = digits[u % quint64(base)];
        u /= quint64(base);
    }
    if (negative)
        buf[--pos] = '-';
    return QString::fromLatin1(buf + pos, qsizetype(sizeof buf) - pos);
}

qint64 BaseToInt(QStringView text, int base)
{
    if (base < 2 || base > 16)
        return -1;
    qsizetype i = 0;
    // Leading zeros are dropped first, so they add no length to the weight and size checks.
    while (i < text.size() && text[i] == u'0')
        ++i;
    const QStringView rest = text.mid(i);
    const qsizetype n = rest.size();
    qint64 sum = 0;
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t c = rest[k].toUpper().unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return -1;
        // The weight of this digit is base to the power of its distance from the last one.
        const qsizetype power = n - 1 - k;
        if (digit == 0)
            continue;
        // A weight above 2^32 is refused before it is built, which keeps the loop below from
        // overflowing: a nonzero digit at power 33 in base 2 returns -1. Zero digits skip this
        // check, because they add nothing.
        if (double(power) * std::log2(double(base)) > 32)
            return -1;
        qint64 weight = 1;
        for (qsizetype p = 0; p < power; ++p)
            weight *= base;
        sum += qint64(digit) * weight;
        if (sum > std::numeric_limits<int>::max())
            return -1;
    }
    return sum;
}

} // namespace calcul
