/*
 * The interpreter's core: Evaluate trims Formula, brackets its arguments, has Compile build a node
 * tree, then evaluates the root with EvalNode. Compile clears the tree and error state, drops
 * pending "@@" definitions and refreshes date, now and time before parsing. Nodes are numbered
 * from 1 and stored in slot n of Nodes. Variables is a name-value list searched
 * case-insensitively. Definitions and eval run in inner TCalcul instances with Nesting one deeper
 * and a copy of the variables. A thread-local counter, reset only by an outermost Evaluate, limits
 * how many such inner runs one formula may start.
 */
#include "uCalcul.h"

#include "uCalculDates.h"
#include "uCalculFunctions.h"
#include "uCalculValues.h"

#include <QDateTime>
#include <cmath>
#include <limits>

using namespace calcul;

namespace {

// Definitions and eval run in nested instances. Deeper than this, or more of them in one
// formula than this (a text that evaluates itself several times over), is the formula error.
constexpr int MaxNesting = 16;
constexpr int MaxNestedRuns = 10000;

// Thread-local, so instances on different threads keep separate counts, while nested instances on
// one thread share a count.
int &nestedRuns()
{
    thread_local int runs = 0;
    return runs;
}

} // namespace

TCalcul::TCalcul()
    : TCalcul(0)
{
}

// Formula starts as "0", and Nodes holds only the unused slot 0.
TCalcul::TCalcul(int nesting)
    : Formula(QStringLiteral("0"))
    , Nodes(1)
    , Nesting(nesting)
{
}

TCalcul::~TCalcul() = default;

void TCalcul::SetError(const QString &message)
{
    // The first error wins: later messages are ignored until Compile clears ErrorFlag.
    if (ErrorFlag)
        return;
    ErrorText = message.isEmpty() ? QStringLiteral("invalid formule") : message;
    ErrorFlag = true;
}

// A text that is no number records the error and yields 0, so evaluation can go on but the run
// fails.
double TCalcul::StrToNum(const QString &text)
{
    double value;
    if (ParseNumber(text, value))
        return value;
    SetError(QStringLiteral("Error, convert to numeric value:") + text);
    return 0;
}

QString TCalcul::NumToStr(double value) { return FormatNumber(value); }

int TCalcul::NumToInt(const QString &text)
{
    if (ErrorFlag)
        return 0;
    double v = StrToNum(text);
    // Values are nudged 1e-7 away from zero before truncating, so rounding noise does not lose a
    // unit: 2.99999995 becomes 3.00000005 and then 3.
    if (v > 0)
        v += 1e-7;
    else if (v < 0)
        v -= 1e-7;
    v = std::trunc(v);
    // The negated test also catches NaN. CalcError ends up as the generic formula error in
    // Evaluate.
    if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()))
        throw CalcError();
    return int(v);
}

bool TCalcul::Evaluate(QString &Result)
{
    ArgStack.clear();
    // Only the outermost instance resets the count, so every nested Evaluate adds to the same
    // total.
    if (Nesting == 0)
        nestedRuns() = 0;
    // Any double quote makes the expected kind text. After evaluation the root's own kind replaces
    // this guess.
    ResultKind = Formula.contains(u'"') ? 2 : 1;
    qsizetype n = Formula.size();
    // Trailing blanks and semicolons are cut off: "1+2; ;" becomes "1+2".
    while (n > 0 && (IsTrimmed(Formula[n - 1]) || Formula[n - 1] == u';'))
        --n;
    Formula.truncate(n);
    try {
        Compile(BracketArguments(Formula), true);
        // A failed Compile leaves Root at 0 and has usually set a message already, which this call
        // keeps.
        if (Root == 0) {
            SetError();
        } else {
            QString value = EvalNode(Root);
            if (!ErrorFlag) {
                ResultKind = Nodes[size_t(Root)].ValueKind;
                // A text result is always handed back between double quotes.
                if (ResultKind == 2 && !IsQuoted(value))
                    value = u'"' + value + u'"';
                Result = value;
            }
        }
    } catch (const DepthError &) {
        SetError(DepthErrorText());
    } catch (...) {
        SetError();
    }
    // Cleared again so that frames of an aborted call do not outlive the run.
    ArgStack.clear();
    return !ErrorFlag;
}

int TCalcul::Compile(const QString &text, bool withDates)
{
    ResetNodes();
    Root = 0;
    ErrorFlag = false;
    ErrorText.clear();
    // Definitions left pending by an earlier formula that failed or never reached them must not
    // reach this one.
    std::erase_if(Variables, [](const Variable &v) { return v.Name.startsWith(QLatin1String("@@")); });
    if (withDates)
        SetDateVariables();
    TokenBefore = KNone;
    LastToken = KNone;
    ScanPos = 1;
    ParenDepth = 0;
    Source = text;
    try {
        // The first token is read before ParseExpression, which expects one to be ready.
        NextToken();
        Root = ParseExpression();
        Nodes[size_t(Root)].ValueKind = ResultKind;
    } catch (const DepthError &) {
        SetError(DepthErrorText());
    } catch (const CalcError &) {
        SetError();
    }
    // A parenthesis left open fails the parse as well. On failure the partial tree is discarded.
    if (ParenDepth == 0 && !ErrorFlag && Root != 0)
        return NodeCount;
    ResetNodes();
    Root = 0;
    return -1;
}

void TCalcul::ResetNodes()
{
    Nodes.resize(1);
    NodeCount = 0;
}

int TCalcul::AddNode(int kind, int left, int right, const QString &text)
{
    // The node number equals its slot only while Nodes holds NodeCount + 1 entries, which
    // ResetNodes sets up.
    ++NodeCount;
    TCalcNode &node = Nodes.emplace_back();
    node.Index = NodeCount;
    node.Kind = kind;
    node.Text = text;
    node.Left = left;
    node.Right = right;
    return NodeCount;
}

// Variables ------------------------------------------------------------------------------------

void TCalcul::SetVariables(const QString &text)
{
    Variables.clear();
    const QStringView all(text);
    qsizetype start = 0;
    // Each line is split at its first '='; a line without one becomes a name with an empty value.
    // A line break at the very end adds no entry.
    while (start < all.size()) {
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\n' && all[end] != u'\r')
            ++end;
        const QStringView line = all.mid(start, end - start);
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            Variables.push_back({line.toString(), QString()});
        else
            Variables.push_back({line.first(eq).toString(), line.mid(eq + 1).toString()});
        // CR LF counts as one break, so "a=1\r\nb=2" gives two entries, not an empty one between
        // them.
        if (end < all.size() && all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
}

qsizetype TCalcul::FindVariable(QStringView name) const
{
    // With duplicate names, the earliest entry is the one found.
    for (size_t i = 0; i < Variables.size(); ++i)
        if (QStringView(Variables[i].Name).compare(name, Qt::CaseInsensitive) == 0)
            return qsizetype(i);
    return -1;
}

void TCalcul::SetVariable(const QString &name, const QString &value)
{
    const qsizetype i = FindVariable(name);
    if (i >= 0)
        Variables[size_t(i)].Value = value;
    else
        Variables.push_back({name, value});
}

void TCalcul::SetDateVariables()
{
    // The texts change at most once a millisecond; formatting them for every formula would cost
    // more than many a formula itself.
    struct Cache {
        qint64 msecs = -1;
        QString date, now, time;
    };
    thread_local Cache cache;
    const qint64 msecs = QDateTime::currentMSecsSinceEpoch();
    // The texts are formatted again only when the millisecond clock has moved.
    if (msecs != cache.msecs) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(msecs);
        const QDate d = local.date();
        const double day = double(DayNumberOf(d.year(), d.month(), d.day()));
        // The time is a fraction of a day: noon gives 43200000 / 86400000 = 0.5, added to the day
        // number for now.
        const double time = double(local.time().msecsSinceStartOfDay()) / 86400000.0;
        cache.date = u'"' + DateText(day) + u'"';
        cache.now = u'"' + StampText(day + time) + u'"';
        cache.time = u'"' + TimeText(time) + u'"';
        cache.msecs = msecs;
    }
    SetVariable(QStringLiteral("date"), cache.date);
    SetVariable(QStringLiteral("now"), cache.now);
    SetVariable(QStringLiteral("time"), cache.time);
}

QString TCalcul::EvaluateNested(const QString &expression, int &kind, bool &failed, QString &errorText)
{
    // Here the depth is checked first, so a refusal for depth does not count as a run.
    if (Nesting >= MaxNesting || ++nestedRuns() > MaxNestedRuns) {
        kind = ResultKind;
        failed = true;
        errorText = QStringLiteral("invalid formule");
        return QString();
    }
    // Variable changes made inside the inner instance stay in its copy and never reach this one.
    TCalcul inner(Nesting + 1);
    inner.Variables = Variables;
    inner.Formula = expression;
    QString result;
    failed = !inner.Evaluate(result);
    kind = inner.ResultKind;
    errorText = inner.ErrorText;
    return result;
}
