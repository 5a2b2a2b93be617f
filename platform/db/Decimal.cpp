#include "Decimal.h"

#include "DbError.h"

#include <cmath>
#include <limits>

namespace db {
namespace {

constexpr int kMaxScale = 18;

constexpr std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

std::int64_t checked(__int128 v)
{
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        throw DbError(QStringLiteral("Číslo je příliš velké."));
    return std::int64_t(v);
}

// v / 10^n rounded half away from zero.
__int128 shrink(__int128 v, int n)
{
    if (n <= 0)
        return v;
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    __int128 q = v / p, r = v % p;
    if (r < 0)
        r = -r;
    if (2 * r >= p)
        q += v < 0 ? -1 : 1;
    return q;
}

__int128 grow(__int128 v, int n)
{
    for (int i = 0; i < n; ++i)
        v *= 10;
    return v;
}

} // namespace

std::optional<Decimal> Decimal::parse(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == u'+' || t[0] == u'-') {
        negative = t[0] == u'-';
        ++i;
    }
    __int128 units = 0;
    int scale = 0, digits = 0;
    bool mark = false;
    for (; i < t.size(); ++i) {
        QChar c = t[i];
        if (c == u',' || c == u'.') {
            if (mark)
                return std::nullopt;
            mark = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        ++digits;
        if (mark) {
            if (scale == kMaxScale)
                continue; // further decimals are below what we keep
            ++scale;
        }
        units = units * 10 + (c.unicode() - u'0');
        if (units > std::numeric_limits<std::int64_t>::max())
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    return Decimal(std::int64_t(negative ? -units : units), scale);
}

Decimal Decimal::fromDouble(double value, int scale)
{
    if (!std::isfinite(value))
        throw DbError(QStringLiteral("Číslo není konečné."));
    // Through the double's shortest decimal text (15 significant digits), so 0.605 stays
    // 0.605 and rounds to 0.61 as written, not to the binary neighbour below it.
    auto d = parse(QString::number(value, 'g', 15));
    if (!d)
        d = parse(QString::number(value, 'f', std::max(0, scale)));
    if (!d)
        throw DbError(QStringLiteral("Číslo je příliš velké."));
    return d->rounded(scale);
}

Decimal Decimal::rounded(int scale) const
{
    return withScale(scale);
}

Decimal Decimal::withScale(int scale) const
{
    if (scale == m_scale)
        return *this;
    if (scale > m_scale)
        return Decimal(checked(grow(m_units, scale - m_scale)), scale);
    return Decimal(checked(shrink(m_units, m_scale - scale)), scale);
}

double Decimal::toDouble() const
{
    return double(m_units) / double(pow10(m_scale));
}

std::int64_t Decimal::toInt() const
{
    return withScale(0).m_units;
}

QString Decimal::toString(QChar decimalMark, bool keepScale) const
{
    std::int64_t p = pow10(m_scale);
    unsigned long long a = m_units < 0 ? 0ULL - static_cast<unsigned long long>(m_units) : static_cast<unsigned long long>(m_units);
    QString s = QString::number(a / static_cast<unsigned long long>(p));
    if (m_scale > 0) {
        QString frac = QString::number(a % static_cast<unsigned long long>(p)).rightJustified(m_scale, u'0');
        if (!keepScale) {
            while (frac.endsWith(u'0'))
                frac.chop(1);
        }
        if (!frac.isEmpty())
            s += decimalMark + frac;
    }
    if (m_units < 0)
        s.prepend(u'-');
    return s;
}

Decimal operator+(const Decimal &a, const Decimal &b)
{
    int s = std::max(a.m_scale, b.m_scale);
    return Decimal(checked(grow(a.m_units, s - a.m_scale) + grow(b.m_units, s - b.m_scale)), s);
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    return a + (-b);
}

Decimal operator*(const Decimal &a, const Decimal &b)
{
    __int128 v = __int128(a.m_units) * b.m_units;
    int s = a.m_scale + b.m_scale;
    if (s > kMaxScale) {
        v = shrink(v, s - kMaxScale);
        s = kMaxScale;
    }
    return Decimal(checked(v), s);
}

Decimal Decimal::divide(const Decimal &a, const Decimal &b, int scale)
{
    if (b.m_units == 0)
        throw DbError(QStringLiteral("Dělení nulou."));
    // a/b = (ua / 10^sa) / (ub / 10^sb); scale the numerator so that one more digit than
    // asked for is left, then round that digit half away from zero.
    int shift = scale + 1 + b.m_scale - a.m_scale;
    __int128 num = a.m_units, den = b.m_units;
    if (shift >= 0)
        num = grow(num, shift);
    else
        den = grow(den, -shift);
    __int128 q = num / den;
    return Decimal(checked(shrink(q, 1)), scale);
}

int Decimal::compare(const Decimal &a, const Decimal &b)
{
    int s = std::max(a.m_scale, b.m_scale);
    __int128 x = grow(a.m_units, s - a.m_scale), y = grow(b.m_units, s - b.m_scale);
    return x < y ? -1 : x > y ? 1 : 0;
}

} // namespace db
