#pragma once
// An exact decimal number for money and rates: a 64-bit count of units of 10^-scale.
// Rounding is always "halves away from zero", so 0,605 rounds to 0,61 as on paper.
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace db {

class Decimal {
public:
    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t units, int scale) : m_units(units), m_scale(scale) {}
    static Decimal fromInt(std::int64_t value) { return Decimal(value, 0); }

    // Reads "-1234,5", "1234.50", "+3", " 12 " (blanks around are ignored; one ',' or '.'
    // as decimal mark; no grouping). Empty optional when the text is no number.
    static std::optional<Decimal> parse(const QString &text);
    // The nearest decimal with the given decimals (halves away from zero).
    static Decimal fromDouble(double value, int scale);

    std::int64_t units() const { return m_units; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    Decimal rounded(int scale) const;  // halves away from zero
    Decimal withScale(int scale) const; // exact when growing, rounded when shrinking
    double toDouble() const;
    std::int64_t toInt() const;        // rounded to whole units, halves away from zero

    // "-1234,5": decimal mark from the argument, trailing zeros of the fraction dropped
    // unless keepScale is set ("1234,50").
    QString toString(QChar decimalMark = u',', bool keepScale = false) const;

    Decimal operator-() const { return Decimal(-m_units, m_scale); }
    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b); // exact scale a+b (at most 18)
    // Quotient rounded to the given decimals; a DbError for division by zero.
    static Decimal divide(const Decimal &a, const Decimal &b, int scale);

    friend bool operator==(const Decimal &a, const Decimal &b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
    {
        int c = compare(a, b);
        return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }

private:
    static int compare(const Decimal &a, const Decimal &b);
    std::int64_t m_units = 0;
    int m_scale = 0;
};

} // namespace db
