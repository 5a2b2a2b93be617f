// Evaluation of the node tree: operators, variables, definitions and the argument mechanism of
// the function calls. The built-in functions themselves are in uCalculBuiltins.cpp.
#include "uCalcul.h"

#include "uCalculFunctions.h"
#include "uCalculMask.h"
#include "uCalculValues.h"

#include <QCollator>
#include <QLocale>
#include <cmath>
#include <limits>

using namespace calcul;

namespace {

const QString &truth(bool value)
{
    static const QString one = QStringLiteral("1");
    static const QString zero = QStringLiteral("0");
    return value ? one : zero;
}

double intPower(double base, qint64 exponent)
{
    quint64 y = quint64(exponent < 0 ? -exponent : exponent);
    double result = 1;
    while (y > 0) {
        if (y & 1)
            result *= base;
        y >>= 1;
        if (y > 0)
            base *= base;
    }
    if (exponent < 0) {
        if (result == 0)
            throw CalcError();
        result = 1 / result;
    }
    return result;
}

double power(double base, double exponent)
{
    if (exponent == 0)
        return 1;
    if (base == 0 && exponent > 0)
        return 0;
    if (exponent == std::trunc(exponent) && std::fabs(exponent) <= std::numeric_limits<int>::max())
        return intPower(base, qint64(exponent));
    if (base <= 0)
        throw CalcError(); // the logarithm of a number that is not positive
    return std::exp(exponent * std::log(base));
}

// Texts that are not both numbers are compared the Czech way, letter case counting.
int compareTexts(const QString &a, const QString &b)
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        c.setCaseSensitivity(Qt::CaseSensitive);
        c.compare(QString(), QString()); // sets the collator up before first real use
        return c;
    }();
    return collator.compare(a, b);
}

} // namespace

QString TCalcul::EvalNode(int n)
{
    if (ErrorFlag)
        return QString();
    DepthGuard guard;
    TCalcNode &node = Nodes[size_t(n)];
    const int kind = ValueKindOf(node.Kind);
    if (kind == 1 || kind == 2)
        node.ValueKind = kind;

    switch (node.Kind) {
    case KNumber:
    case KString:
        return node.Text;
    case KName:
        return EvalName(node);
    case KPlus:
    case KMinus:
    case KTimes:
    case KAnd:
    case KOr:
    case KConcat:
    case KComma:
    case KSemicolon:
        return EvalChain(n);
    case KDivide: {
        const double divisor = EvalNumber(node.Right);
        if (std::fabs(divisor) < 1e-8)
            return truth(false);
        return NumToStr(EvalNumber(node.Left) / divisor);
    }
    case KPower: {
        const double base = EvalNumber(node.Left);
        const double exponent = EvalNumber(node.Right);
        if (ErrorFlag)
            return QString();
        return NumToStr(power(base, exponent));
    }
    case KNegate:
        return NumToStr(-EvalNumber(node.Left));
    case KDiv: {
        const qint64 divisor = NumToInt(EvalNode(node.Right));
        if (divisor == 0)
            return truth(false);
        const qint64 dividend = NumToInt(EvalNode(node.Left));
        return NumToStr(double(dividend / divisor));
    }
    case KMod: {
        const qint64 dividend = NumToInt(EvalNode(node.Left));
        const qint64 divisor = NumToInt(EvalNode(node.Right));
        if (ErrorFlag)
            return QString();
        if (divisor == 0)
            throw CalcError();
        return NumToStr(double(dividend % divisor));
    }
    case KEqual:
    case KNotEqual: {
        const QString left = EvalNode(node.Left);
        const QString right = EvalNode(node.Right);
        return truth((left == right) == (node.Kind == KEqual));
    }
    case KLess:
    case KLessEqual:
    case KGreater:
    case KGreaterEqual:
        return EvalComparison(node);
    case KLike:
        return EvalMatch(node, true);
    case KWildcard:
        return EvalMatch(node, false);
    default:
        if (IsFunction(node.Kind))
            return EvalFunction(node);
        throw CalcError();
    }
}

namespace {

// The operators read as one chain: + and - together, each of the others alone.
int chainFamily(int kind) { return kind == KMinus ? KPlus : kind; }

} // namespace

// A chain of one operator ("1+2-3+...", "a|b|c", "x, y, z") is a spine of nodes down their left
// operand. It is walked in a loop, in the order the nodes would be evaluated one by one, so its
// length does not count against the depth limit; only the operands recurse.
QString TCalcul::EvalChain(int n)
{
    const int family = chainFamily(Nodes[size_t(n)].Kind);
    std::vector<int> spine; // top first
    int leaf = n;
    while (chainFamily(Nodes[size_t(leaf)].Kind) == family) {
        TCalcNode &node = Nodes[size_t(leaf)];
        const int kind = ValueKindOf(node.Kind);
        if (kind == 1 || kind == 2)
            node.ValueKind = kind;
        spine.push_back(leaf);
        leaf = node.Left;
    }

    if (family == KConcat || family == KComma) {
        // The right operand before the left one: the rightmost first, the leftmost last.
        std::vector<QString> rights;
        rights.reserve(spine.size());
        for (const int s : spine) {
            QString right = EvalNode(Nodes[size_t(s)].Right);
            if (family == KComma) {
                // Each value goes just below the frame of the call being evaluated; the leftmost
                // value of the chain comes back as the value. Outside any call it is dropped.
                if (!ArgStack.empty())
                    ArgStack.insert(ArgStack.end() - 1, ArgEntry{0, std::move(right)});
            } else {
                rights.push_back(std::move(right));
            }
        }
        QString value = EvalNode(leaf);
        for (auto r = rights.rbegin(); r != rights.rend(); ++r) {
            if (value.size() + r->size() > MaxTextLength)
                throw CalcError();
            value += *r;
        }
        return value;
    }

    QString value = EvalNode(leaf);
    for (auto s = spine.rbegin(); s != spine.rend() && !ErrorFlag; ++s) {
        const TCalcNode &node = Nodes[size_t(*s)];
        switch (node.Kind) {
        case KPlus:
        case KMinus:
        case KTimes: {
            const double a = StrToNum(value);
            const double b = EvalNumber(node.Right);
            value = NumToStr(node.Kind == KPlus ? a + b : (node.Kind == KMinus ? a - b : a * b));
            break;
        }
        case KAnd:
            value = StrToNum(value) >= 1 ? truth(EvalNumber(node.Right) >= 1) : truth(false);
            break;
        case KOr:
            value = StrToNum(value) >= 1 ? truth(true) : truth(EvalNumber(node.Right) >= 1);
            break;
        default: // KSemicolon: the left value is dropped
            value = EvalNode(node.Right);
            break;
        }
    }
    return ErrorFlag ? QString() : value;
}

// less, less-or-equal, greater, greater-or-equal: numbers when both operands are numbers, else
// texts. Each operand is evaluated once.
QString TCalcul::EvalComparison(const TCalcNode &node)
{
    const QString left = EvalNode(node.Left);
    const QString right = EvalNode(node.Right);
    if (ErrorFlag)
        return QString();
    double a, b;
    int order;
    if (ParseNumber(left, a) && ParseNumber(right, b))
        order = a < b ? -1 : (a > b ? 1 : 0);
    else
        order = compareTexts(left, right);
    switch (node.Kind) {
    case KLess:
        return truth(order < 0);
    case KLessEqual:
        return truth(order <= 0);
    case KGreater:
        return truth(order > 0);
    default:
        return truth(order >= 0);
    }
}

// like: '%' stands for any run and '_' for one character; wildcard takes the mask as it is.
QString TCalcul::EvalMatch(const TCalcNode &node, bool like)
{
    QString mask = EvalNode(node.Right);
    if (like) {
        mask.replace(u'%', u'*');
        mask.replace(u'_', u'?');
    }
    const QString text = EvalNode(node.Left);
    if (ErrorFlag)
        return QString();
    return truth(MatchesMask(text, mask));
}

QString TCalcul::EvalName(TCalcNode &node)
{
    const qsizetype line = FindVariable(node.Text);
    if (line < 0) {
        SetError(QStringLiteral("Unknown variable:") + node.Text);
        return QString();
    }
    if (Variables[size_t(line)].Name.startsWith(QLatin1String("@@")))
        return EvalDefinition(node, line);
    QStringView value = TrimLeftView(Variables[size_t(line)].Value);
    if (value.startsWith(u'"')) {
        value = value.mid(1);
        if (value.endsWith(u'"'))
            value.chop(1);
        node.ValueKind = 2;
    } else {
        node.ValueKind = value.isEmpty() ? 2 : 1;
    }
    return value.toString();
}

// A pending definition "@@name=[expression]" is evaluated where its name stands: a nested
// instance computes the expression over a copy of the variables, and name=value takes the
// place of the pending line.
QString TCalcul::EvalDefinition(TCalcNode &node, qsizetype line)
{
    const QString name = Variables[size_t(line)].Name.mid(2);
    QStringView expression = TrimView(Variables[size_t(line)].Value);
    if (expression.size() >= 2 && expression.startsWith(u'[') && expression.endsWith(u']'))
        expression = TrimView(expression.mid(1, expression.size() - 2));
    int kind = 0;
    bool failed = false;
    QString errorText;
    const QString value = EvaluateNested(expression.toString(), kind, failed, errorText);
    Variables.erase(Variables.begin() + line);
    SetVariable(name, value);
    node.ValueKind = kind;
    if (failed)
        SetError(errorText); // a definition that cannot be computed fails the formula
    return value;
}

// A call opens a frame on the argument stack; the comma chain of its argument expression puts the
// further arguments below the frame, the first one nearest to it.
QString TCalcul::EvalFunction(TCalcNode &node)
{
    const size_t base = ArgStack.size();
    ArgStack.push_back(ArgEntry{node.Kind, QString()});
    const QString first = EvalNode(node.Left);
    if (ErrorFlag) {
        ArgStack.resize(base);
        return QString();
    }
    if (!HasSeveralArguments(node.Kind)) {
        ArgStack.resize(base); // arguments beyond the one are ignored
        return EvalOneArgument(node, first);
    }
    if (ArgStack.size() <= base || ArgStack.back().Code != node.Kind) {
        ArgStack.resize(std::min(base, ArgStack.size()));
        SetError(QStringLiteral("Internal error, function with params"));
        return QString();
    }
    std::vector<QString> args;
    args.reserve(ArgStack.size() - base);
    args.push_back(first);
    for (size_t i = ArgStack.size() - 1; i-- > base;)
        args.push_back(std::move(ArgStack[i].Value));
    ArgStack.resize(base);
    if (IsAggregate(node.Kind)) {
        if (args.empty()) {
            SetError(QStringLiteral("Error, not enough params"));
            return QString();
        }
    } else {
        if (args.size() > 5)
            args.resize(5); // at most five are taken; the rest are ignored
        if (int(args.size()) < FewestArguments(node.Kind)) {
            SetError(QStringLiteral("Not enough params"));
            return QString();
        }
    }
    return EvalSeveralArguments(node, args);
}
