// The built-in functions of the formula language.
#include "uCalcul.h"

#include "uCalculDates.h"
#include "uCalculFunctions.h"
#include "uCalculValues.h"
#include "platform/os/Win1250.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace calcul;

namespace {

// Whole numbers are written plainly, without grouping or a decimal point.
QString integerText(qint64 n) { return QString::number(n); }

// The truth results are shared "1" and "0" texts.
const QString &truth(bool value)
{
    static const QString one = QStringLiteral("1");
    static const QString zero = QStringLiteral("0");
    return value ? one : zero;
}

// The square root of 1 - x*x, for the inverse sine and cosine; |x| > 1 has none.
double cosineOf(double x)
{
    // 1 - x² is the cosine of arcsin x: x = 0.6 gives r = 0.64 and root 0.8. A negative r means
    // |x| > 1 and fails the formula.
    const double r = 1 - x * x;
    if (r < 0)
        throw CalcError();
    return std::sqrt(r);
}

} // namespace

// Dispatches on the node's function code with the single argument's text. Numeric functions read
// it with StrToNum (a non-number records an error and reads as 0) and answer through NumToStr.
// Domain errors throw CalcError, which Evaluate turns into the generic message.
QString TCalcul::EvalOneArgument(TCalcNode &node, const QString &arg)
{
    switch (node.Kind) {
    case FCos:
        return NumToStr(std::cos(StrToNum(arg)));
    case FSin:
        return NumToStr(std::sin(StrToNum(arg)));
    case FTg:
        return NumToStr(std::tan(StrToNum(arg)));
    case FCtg: {
        const double x = StrToNum(arg);
        const double sine = std::sin(x);
        // Only a sine of exactly zero is refused.
        if (sine == 0)
            throw CalcError();
        return NumToStr(std::cos(x) / sine);
    }
    case FAbs:
        return NumToStr(std::fabs(StrToNum(arg)));
    case FSign: {
        const double x = StrToNum(arg);
        // Below -1e-7 gives -1 and above 1e-8 gives 1; a value between them, such as 5e-9, gives
        // 0.
        if (x < -1e-7)
            return QStringLiteral("-1");
        return truth(x > 1e-8);
    }
    case FSqrt: {
        const double x = StrToNum(arg);
        if (x < 0)
            throw CalcError();
        return NumToStr(std::sqrt(x));
    }
    case FLn: {
        const double x = StrToNum(arg);
        if (x <= 0)
            throw CalcError();
        return NumToStr(std::log(x));
    }
    case FExp:
        return NumToStr(std::exp(StrToNum(arg)));
    case FArcsin: {
        const double x = StrToNum(arg);
        // arcsin x = atan2(x, √(1 - x²)); x = 1 gives atan2(1, 0) = π/2.
        return NumToStr(std::atan2(x, cosineOf(x)));
    }
    case FArccos: {
        const double x = StrToNum(arg);
        // x = -1 gives atan2(0, -1) = π, so the results run from 0 to π.
        return NumToStr(std::atan2(cosineOf(x), x));
    }
    case FArctg:
        return NumToStr(std::atan(StrToNum(arg)));
    case FArcctg:
        // arcctg 0 gives π/2; results lie between 0 and π.
        return NumToStr(std::numbers::pi / 2 - std::atan(StrToNum(arg)));
    // The hyperbolic functions are built from e^x and e^-x, so an argument whose exponential
    // overflows is the formula error (NumToStr refuses what is not finite).
    case FSh: {
        const double x = StrToNum(arg);
        return NumToStr((std::exp(x) - std::exp(-x)) / 2);
    }
    case FCh: {
        const double x = StrToNum(arg);
        return NumToStr((std::exp(x) + std::exp(-x)) / 2);
    }
    case FTh: {
        const double x = StrToNum(arg);
        return NumToStr((std::exp(x) - std::exp(-x)) / (std::exp(x) + std::exp(-x)));
    }
    case FCth: {
        const double x = StrToNum(arg);
        // At x = 0 the divisor is 0, and the infinite quotient is refused by NumToStr.
        return NumToStr((std::exp(x) + std::exp(-x)) / (std::exp(x) - std::exp(-x)));
    }
    case FHeaviside:
        // Zero itself gives 1.
        return truth(StrToNum(arg) >= 0);
    case FExistvar:
        return truth(FindVariable(arg) >= 0);
    case FFreevar: {
        const qsizetype line = FindVariable(arg);
        if (line < 0)
            return truth(false);
        // Only the first matching entry is removed; a duplicate of the same name stays.
        Variables.erase(Variables.begin() + line);
        return truth(true);
    }
    case FLastday:
        return integerText(DaysInMonthOf(NumToInt(arg)));
    case FFrac: {
        const double x = StrToNum(arg);
        // The fraction keeps the sign: -2.75 gives -0.75.
        return NumToStr(x - std::trunc(x));
    }
    case FTrunc:
        return NumToStr(std::trunc(StrToNum(arg)));
    case FLength:
        // The length counts UTF-16 code units.
        return integerText(arg.size());
    case FTrimleft:
        return TrimLeftView(arg).toString();
    case FTrimright:
        return TrimRightView(arg).toString();
    case FTrim:
        return TrimView(arg).toString();
    case FEval: {
        QStringView text = TrimView(arg);
        // Enclosing square brackets are stripped first: "[1+2]" is evaluated as "1+2".
        if (text.size() >= 2 && text.startsWith(u'[') && text.endsWith(u']'))
            text = TrimView(text.mid(1, text.size() - 2));
        int kind = 0;
        bool failed = false;
        QString errorText;
        const QString value = EvaluateNested(text.toString(), kind, failed, errorText);
        // The node takes the inner result's kind, so a text result stays typed as text.
        node.ValueKind = kind;
        return failed ? QString() : value; // an error inside stays inside
    }
    case FChar: {
        const int code = NumToInt(arg);
        // Codes 0 to 255 are read as one WIN1250 byte; 65 gives "A".
        if (code < 0 || code > 255)
            throw CalcError();
        const char byte = char(code);
        return kv::fromWin1250(&byte, 1);
    }
    case FAscii: {
        if (arg.isEmpty())
            return QString();
        // Only the first character is converted; an empty text gives an empty one.
        const int code = kv::win1250Byte(arg[0].unicode());
        if (code < 0)
            throw CalcError(); // a character that WIN1250 does not have
        return integerText(code);
    }
    case FUpper:
        return arg.toUpper();
    case FLower:
        return arg.toLower();
    case FNot:
        // Any value below 1 counts as false, so not(0.5) gives 1.
        return truth(StrToNum(arg) < 1);
    case FWeekday:
        // The date functions read their argument with TextToStamp and take the parts from
        // DecodeStamp.
        return integerText(WeekdayOf(TextToStamp(arg)));
    case FMonth:
        return integerText(DecodeStamp(TextToStamp(arg)).month);
    case FYear:
        return integerText(DecodeStamp(TextToStamp(arg)).year);
    case FDay:
        return integerText(DecodeStamp(TextToStamp(arg)).day);
    case FHour:
        return integerText(DecodeStamp(TextToStamp(arg)).hour);
    case FMinute:
        return integerText(DecodeStamp(TextToStamp(arg)).minute);
    case FSec:
        return integerText(DecodeStamp(TextToStamp(arg)).second);
    case FStrtostamp:
        return NumToStr(TextToStamp(arg));
    case FStamptodatestr:
        return DateText(StrToNum(arg));
    case FStamptotimestr:
        return TimeText(StrToNum(arg));
    case FStamptostr:
        return StampText(StrToNum(arg));
    case FString:
        return arg;
    case FNumeric: {
        QString text;
        text.reserve(arg.size());
        // "1 234,5" becomes "1234.5" before it is read.
        for (const QChar c : arg) {
            // Blanks go, the no-break spaces of grouped digits too.
            if (c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F))
                continue;
            text += c == u',' ? QChar(u'.') : c;
        }
        return NumToStr(StrToNum(text));
    }
    case FLogic:
        // NumToInt's nudge makes 0.99999995 count as 1, hence true.
        return truth(NumToInt(arg) >= 1);
    default:
        // An unknown code records an error instead of throwing, and the run fails.
        SetError(QStringLiteral("Internal error, function with params"));
        return QString();
    }
}

QString TCalcul::EvalSeveralArguments(TCalcNode &node, const std::vector<QString> &args)
{
    // has(i) tells whether the argument at index i was given; absent optional arguments take
    // defaults below.
    const auto has = [&](size_t i) { return args.size() > i; };
    switch (node.Kind) {
    case FCopy: {
        const QString &s = args[0];
        int start = NumToInt(args[1]);
        // Positions count from 1. A start below 1 is raised to 1 without shortening the count:
        // copy("abc", 0, 2) gives "ab". A count past the end is clipped by mid.
        const qsizetype count = has(2) ? NumToInt(args[2]) : s.size();
        if (start > s.size() || count < 1)
            return QString();
        start = std::max(start, 1);
        return s.mid(start - 1, count);
    }
    case FCopyto: {
        const QString &s = args[0];
        const qsizetype from = NumToInt(args[1]);
        const qsizetype to = has(2) ? NumToInt(args[2]) : s.size();
        // Both ends are inclusive and the end is clipped: copyto("abcdef", 2, 4) gives "bcd", and
        // copyto("abc", 2, 9) gives "bc".
        if (from > s.size() || to < from)
            return QString();
        const qsizetype first = std::max<qsizetype>(from, 1);
        const qsizetype last = std::min(to, s.size());
        if (last < first)
            return QString();
        return s.mid(first - 1, last - first + 1);
    }
    case FPos:
        if (args[0].isEmpty())
            return truth(false);
        // The first argument is searched in the second; the 1-based position, or 0 when absent, as
        // indexOf's -1 + 1.
        return integerText(args[1].indexOf(args[0]) + 1);
    case FDelete: {
        QString s = args[0];
        const qsizetype start = NumToInt(args[1]);
        const qsizetype count = has(2) ? NumToInt(args[2]) : s.size();
        // A start outside the text or a count below 1 leaves the text as it is.
        if (start >= 1 && start <= s.size() && count > 0)
            s.remove(start - 1, count);
        return s;
    }
    case FReplace: {
        QString s = args[0];
        const QString &old = args[1];
        const QString &replacement = args[2];
        // The fourth argument 1 (or none) replaces every occurrence and any other value the first
        // only; the fifth 1 (or none) ignores case.
        const bool all = !has(3) || NumToInt(args[3]) == 1;
        const Qt::CaseSensitivity cs = (!has(4) || NumToInt(args[4]) == 1) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // An empty searched text, or an error already recorded, returns the text unchanged.
        if (old.isEmpty() || ErrorFlag)
            return s;
        if (all) {
            const qsizetype growth = replacement.size() - old.size();
            // The length after replacing is computed before replacing: 10 characters with 3
            // occurrences of "a" replaced by "xyz" give 10 + 3 × 2 = 16, which must not exceed
            // MaxTextLength.
            if (growth > 0 && s.size() + s.count(old, cs) * growth > MaxTextLength)
                throw CalcError();
            s.replace(old, replacement, cs);
        } else {
            const qsizetype at = s.indexOf(old, 0, cs);
            if (at >= 0) {
                // The whole replacement's length is added without subtracting the replaced part.
                if (s.size() + replacement.size() > MaxTextLength)
                    throw CalcError();
                s.replace(at, old.size(), replacement);
            }
        }
        return s;
    }
    case FMaxval:
    case FMinval:
    case FSumval:
    case FAvgval: {
        // The first argument starts the result; avgval(1, 2, 6) sums to 9 and divides by 3 to give
        // 3.
        double result = StrToNum(args[0]);
        for (size_t i = 1; i < args.size(); ++i) {
            const double x = StrToNum(args[i]);
            if (node.Kind == FMaxval)
                result = std::max(result, x);
            else if (node.Kind == FMinval)
                result = std::min(result, x);
            else
                result += x;
        }
        if (node.Kind == FAvgval)
            result /= double(args.size());
        return NumToStr(result);
    }
    case FIff:
        // Only a condition of exactly 1 picks the second argument; 2 or 0 picks the third.
        return NumToInt(args[0]) == 1 ? args[1] : args[2];
    case FInsert: {
        QString s = args[0];
        // Inserting into an empty text gives the inserted text, whatever the position.
        if (s.isEmpty())
            return args[1];
        // The position is clamped to 1 to length + 1: insert("abc", "X", 10) gives "abcX".
        const qsizetype at = std::clamp<qsizetype>(NumToInt(args[2]), 1, s.size() + 1);
        if (s.size() + args[1].size() > MaxTextLength)
            throw CalcError();
        s.insert(at - 1, args[1]);
        return s;
    }
    case FNumbase: {
        const int n = NumToInt(args[0]);
        // The base is clamped to 2 to 16, so a base of 20 is read as 16.
        const int base = std::clamp(NumToInt(args[1]), 2, 16);
        return IntToBase(n, base);
    }
    case FBasenum: {
        const int base = std::clamp(NumToInt(args[1]), 2, 16);
        const qint64 value = BaseToInt(args[0], base);
        // A result below 1 gives an empty text, so a value of 0 comes back empty.
        return value < 1 ? QString() : integerText(value);
    }
    default:
        SetError(QStringLiteral("Internal error, function with params"));
        return QString();
    }
}
