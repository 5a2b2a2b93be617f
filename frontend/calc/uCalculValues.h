#pragma once
// Values of the formula language: every value is text. Numbers are decimal text with '.',
// truth values "1" and "0". These helpers carry no state; TCalcul wraps the ones that report
// errors.
#include <QString>
#include <QStringView>
#include <exception>

namespace calcul {

// An arithmetic failure with no message of its own (logarithm of 0, mod by 0, overflow, a date
// outside the calendar ...). The formula then fails with "invalid formule".
struct CalcError : std::exception {
    const char *what() const noexcept override { return "invalid formule"; }
};

// A formula nested deeper than the recursion limit (parentheses, calls, definitions and eval in
// one another). Chains of one operator do not count: only real nesting does.
struct DepthError : CalcError {
    const char *what() const noexcept override { return "formula nested too deep"; }
};
// The message of DepthError.
QString DepthErrorText();

// Guards the recursion of parsing and evaluation, counted across the nested instances of
// definitions and eval on one thread, so that no formula can overflow the stack.
inline constexpr int MaxRecursion = 4000;
class DepthGuard {
public:
    DepthGuard()
    {
        if (++depth() > MaxRecursion) {
            --depth();
            throw DepthError();
        }
    }
    ~DepthGuard() { --depth(); }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    static int &depth()
    {
        thread_local int d = 0;
        return d;
    }
};

// Texts longer than this are refused (the formula error), so a formula cannot eat the memory.
inline constexpr qsizetype MaxTextLength = 16 * 1024 * 1024;

// True for the characters that trimming removes: blanks and control characters.
inline bool IsTrimmed(QChar c) { return c.unicode() <= 32; }
QStringView TrimView(QStringView text);
QStringView TrimLeftView(QStringView text);
QStringView TrimRightView(QStringView text);

// Reads a number: the text trimmed, ',' read as '.', then an optional sign, digits, an optional
// '.' with digits and an optional exponent. False for anything else (also for a value too large
// for a double; a value too small becomes 0).
bool ParseNumber(QStringView text, double &value);

// Fixed notation with 12 decimals, trailing zeros and a final ".0" removed ("3", "2.5",
// "0.333333333333"). A value that is not finite throws CalcError; a negative value that rounds
// to zero is "0".
QString FormatNumber(double value);

// Trimmed, not empty, first and last character a double quote (a lone quote counts).
bool IsQuoted(QStringView text);

// An integer from the leading characters of a text: optional sign, then digits; no digits is 0.
// Throws CalcError when the value does not fit 32 bits.
int LeadingInt(QStringView text);
// True when the whole text is an integer (optional sign and digits) that fits 32 bits.
bool WholeInt(QStringView text, int &value);

// The digits of n in a base from 2 to 16 (0-9, A-F), most significant first; "0" for 0, a '-'
// before the digits of a negative number, empty for a base outside 2 to 16.
QString IntToBase(qint64 n, int base);
// The value of a text of digits 0-9/A-F (any case, leading zeros ignored) in a base: -1 for a base
// outside 2 to 16, for a character that is no digit and for a value beyond 32 bits. A digit is not
// compared with the base ("12" in base 2 is 4).
qint64 BaseToInt(QStringView text, int base);

} // namespace calcul
