// Arbitrary text never crashes or hangs the formula language: random characters, random token
// sequences and mutations of real formulas, each evaluated and checked for a consistent outcome.
#include "CalculTestSupport.h"

#include <random>
#include <vector>

namespace {

// The characters mix digits, operators, quotes, brackets, whitespace, a few letters including
// Czech ones, and two control characters. Random strings of them therefore reach both valid and
// malformed tokens.
const QString alphabet = QString::fromUtf8(
    "0123456789.eE+-*/^()|=<>,;:\"' \t\n\r#?@[]{}%_!abcdxyzčŽ\x01\x0e");

// Fragments include function heads ending in an open parenthesis and lone quotes or brackets.
// Random concatenations therefore form plausible but mostly unbalanced formulas.
const char *const tokens[] = {
    "1", "-1", "2.5", "1e3", "0", "\"a\"", "\"\"", "\"%b_\"", "\"1,5\"", "\"2024/02/10\"", "\"10:30\"",
    "x", "y", "date", "now", "'q'", "x:=", "y:=", "(", ")", ",", ";", "+", "-", "*", "/", "^", "|",
    "=", "<", "<=", "<>", ">", ">=", " div ", " mod ", " and ", " or ", " like ", " wildcard ",
    "copy(", "copyto(", "pos(", "delete(", "replace(", "maxval(", "sumval(", "avgval(", "iff(",
    "insert(", "numbase(", "basenum(", "eval(", "abs(", "sqrt(", "ln(", "exp(", "ctg(", "char(",
    "ascii(", "upper(", "trim(", "length(", "weekday(", "lastday(", "strtostamp(", "stamptostr(",
    "existvar(", "freevar(", "numeric(", "logic(", "not(", "\"", "'", " ", "[", "]",
};

// Valid formulas serve as mutation seeds. Each nests several functions, strings and assignments,
// so small edits land inside calls and quoted text.
const char *const corpus[] = {
    "copy(\"abcdef\", pos(\"c\",\"abc\"), 2)",
    "x:=3; y:=x*2; iff(y > 5, \"big\", \"small\")",
    "replace(upper(\"aAa\"), \"A\", \"x\", 0, 1) | numbase(255, 16)",
    "lastday(strtostamp(\"2024/02/10\")) + weekday(\"2024/01/01\") * 2^3",
    "eval(\"[1+2]\") + maxval(3, \"7\", 5) - avgval(1, 2)",
    "(\"abc\" like \"a%\") and (\"abc\" wildcard \"[a-c]*\") or 0",
    "stamptostr(strtostamp(\"2024/01/01 06:00\") + 0.5)",
    "s:=\"a;b\"; length(s) div 2 mod 3",
};

// Checks Evaluate's contract. The return value must be the opposite of ErrorFlag. A success yields
// kind 1 or 2, and a kind 2 result must be quoted. A failure must leave a message and must not
// touch the result, which the sentinel text detects.
void evaluateOnce(TCalcul &calc, const QString &formula)
{
    calc.Formula = formula;
    QString result = QStringLiteral("<unchanged>");
    const bool ok = calc.Evaluate(result);
    ASSERT_EQ(ok, !calc.ErrorFlag) << formula.toStdString();
    if (ok) {
        ASSERT_TRUE(calc.ResultKind == 1 || calc.ResultKind == 2) << formula.toStdString();
        if (calc.ResultKind == 2) {
            ASSERT_TRUE(result.startsWith(u'"') && result.endsWith(u'"')) << formula.toStdString();
        }
    } else {
        ASSERT_FALSE(calc.ErrorText.isEmpty()) << formula.toStdString();
        ASSERT_EQ(result, QStringLiteral("<unchanged>")) << formula.toStdString();
    }
}

} // namespace

TEST(CalculRandomInput, RandomCharacters)
{
    // A fixed seed gives the same formulas on every run, so a failure can be replayed.
    std::mt19937 random(20240101);
    // This instance is reused across all iterations, so it must keep the contract even with
    // variables and state left by earlier formulas.
    TCalcul shared;
    for (int i = 0; i < 20000; ++i) {
        QString formula;
        const int length = int(random() % 40);
        for (int k = 0; k < length; ++k)
            formula += alphabet[qsizetype(random() % quint32(alphabet.size()))];
        TCalcul fresh;
        evaluateOnce(fresh, formula);
        evaluateOnce(shared, formula);
        // An ASSERT failing inside a helper only returns from that helper, so the loop stops here
        // instead of piling up thousands of failures.
        if (HasFatalFailure())
            return;
    }
}

TEST(CalculRandomInput, RandomTokens)
{
    std::mt19937 random(7);
    TCalcul shared;
    for (int i = 0; i < 20000; ++i) {
        QString formula;
        const int length = int(random() % 25);
        for (int k = 0; k < length; ++k)
            formula += QString::fromUtf8(tokens[random() % std::size(tokens)]);
        TCalcul fresh;
        evaluateOnce(fresh, formula);
        evaluateOnce(shared, formula);
        if (HasFatalFailure())
            return;
    }
}

TEST(CalculRandomInput, MutatedFormulas)
{
    std::mt19937 random(42);
    TCalcul shared;
    for (int i = 0; i < 20000; ++i) {
        QString formula = QString::fromUtf8(corpus[random() % std::size(corpus)]);
        // Each iteration applies one to four edits at random positions. An edit deletes one to
        // three characters, inserts one character, or inserts a whole token. Edits stop if the
        // formula becomes empty.
        const int edits = 1 + int(random() % 4);
        for (int k = 0; k < edits && !formula.isEmpty(); ++k) {
            const qsizetype at = qsizetype(random() % quint32(formula.size()));
            switch (random() % 3) {
            case 0:
                formula.remove(at, 1 + qsizetype(random() % 3));
                break;
            case 1:
                formula.insert(at, alphabet[qsizetype(random() % quint32(alphabet.size()))]);
                break;
            default:
                formula.insert(at, QString::fromUtf8(tokens[random() % std::size(tokens)]));
            }
        }
        evaluateOnce(shared, formula);
        if (HasFatalFailure())
            return;
    }
}
