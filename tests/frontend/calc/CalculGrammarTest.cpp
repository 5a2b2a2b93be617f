// Preparation, tokens and grammar of the formula language.
#include "CalculTestSupport.h"

using calctest::Case;
using calctest::expectTable;
using calctest::run;

TEST(CalculGrammar, BracketArgumentsPutsEachArgumentIntoParentheses)
{
    const struct {
        const char *text;
        const char *bracketed;
    } cases[] = {
        {"copy(abc, 1, 2)", "copy((abc),( 1),( 2))"},
        {"f(g(a,b),c)", "f((g((a),(b))),(c))"},
        {"1+2", "1+2"},
        {"1,2", "1),(2"},
        {"(1,2)", "((1),(2))"},
        {"copy(\"a,b\", 1)", "copy((\"a,b\"),( 1))"},
        {"f(\"(\", 1)", "f((\"(\"),( 1))"},
        {"f(\")\"\"\", 1)", "f((\")\"\"\"),( 1))"},
        // A parenthesis changes the balance of every open group, so calls nest in any argument.
        {"copy(\"abcdef\", pos(\"c\",\"abc\"), 2)", "copy((\"abcdef\"),( pos((\"c\"),(\"abc\"))),( 2))"},
        {"f(a, g(b, c), d)", "f((a),( g((b),( c))),( d))"},
        {"f(a, (b+c)*2)", "f((a),( (b+c)*2))"},
        {"x:=f(a,b); y", "x:=f((a),(b)); y"},
        {"\"a,b\"", "\"a,b\""},
        {"f('a,b', 1)", "f(('a,b'),( 1))"},
        {"f(\"it's\", g(')', 2))", "f((\"it's\"),( g((')'),( 2))))"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TCalcul::BracketArguments(QString::fromUtf8(c.text)), QString::fromUtf8(c.bracketed)) << c.text;
}

TEST(CalculGrammar, TreesShowPrecedenceAndAssociativity)
{
    const struct {
        const char *formula;
        const char *tree;
    } cases[] = {
        // All term operators share one level, tighter than + and -.
        {"1 + 1 = 2", "(+ 1 (= 1 2))"},
        {"1 = 1 and 2 = 2", "(= (and (= 1 1) 2) 2)"},
        {"a*b+c*d", "(+ (* a b) (* c d))"},
        {"1 or 2 mod 3", "(mod (or 1 2) 3)"},
        {"a|b like c", "(like (| a b) c)"},
        {"a < b <= c > d >= e <> f", "(<> (>= (> (<= (< a b) c) d) e) f)"},
        {"a wildcard b div c / d", "(/ (div (wildcard a b) c) d)"},
        {"10-2-3", "(- (- 10 2) 3)"},
        {"a^b^c", "(^ (^ a b) c)"},
        {"a*b^c", "(* a (^ b c))"},
        {"(1+2)*3", "(* (+ 1 2) 3)"},
        {"a;b;c", "(; (; a b) c)"},
        // The sign negates the whole chain of term operators; a minus before a digit at the start
        // or after '(' is part of the number.
        {"-a*b", "(neg (* a b))"},
        {"-a=b", "(neg (= a b))"},
        {"-5=b", "(= -5 b)"},
        {"-2^2", "(^ -2 2)"},
        {"3+-5", "(+ 3 (neg 5))"},
        {"3-+5", "(- 3 5)"},
        {"x -1", "(- x 1)"},
        {"-(1)", "(neg 1)"},
        {"+5", "5"},
        {"2^(-1)", "(^ 2 -1)"},
        {"abs(x)^2", "(^ abs(x) 2)"},
        {"copy(a, 1, 2)", "copy((, (, a 1) 2))"},
        {"x:=1; x", "(; @@x x)"},
        {"'my var'", "my var"},
        {"\"a\"\"b\"", "\"a\"b\""},
        {"1.50", "1.50"},
        {"2E+3", "2E+3"},
        {"\t1\n+\r\n2", "(+ 1 2)"},
        {"1 # 2", "1"},
        {"2.5.1", "2.5"},
        {"1 2", ""},
    };
    for (const auto &c : cases) {
        TCalcul calc;
        calc.Compile(TCalcul::BracketArguments(QString::fromUtf8(c.formula)), false);
        EXPECT_EQ(calc.DumpTree(), QString::fromUtf8(c.tree)) << c.formula;
    }
}

TEST(CalculGrammar, LiteralsAndTokens)
{
    const Case cases[] = {
        {"1+2*3", "7"},
        {"2*3+1", "7"},
        {"1 + 1 = 2", "1"},
        {"1 = 1 and 2 = 2", "0"},
        {"(1 = 1) and (2 = 2)", "1"},
        {"-2^2", "4"},
        {"3+-5", "-2"},
        {"3--5", "8"},
        {"5 - -1", "6"},
        {"-(2+3)", "-5"},
        {"(-2)*3", "-6"},
        {"2^3^2", "64"},
        // A literal keeps its text as written; computed numbers are written afresh.
        {"1.50", "1.50"},
        {"1e3", "1e3"},
        {"1e3+0", "1000"},
        {"1.0 = 1", "0"},
        {"1 # 2", "1"},
        {"1 ? 2", "1"},
        {"1 @ 2", "1"},
        {"1 [2", "1"},
        {"1\x01+2", "3"},
        {"1\x0e+2", "1"},
        {"2.5.1", "2.5"},
        {"\t1\n+\r\n2", "3"},
        {"length(\"a\"\"b\")", "3"},
        {"\"a\"\"b\"", "\"a\"b\""},
        {"\"\"", "\"\""},
        {"7 DIV 2", "3"},
        {"7 Mod 2", "1"},
        {"1 AND 1", "1"},
        {"0 Or 1", "1"},
        {"1 and(1)", "1"},
        {"\"abc\" LIKE \"A%\"", "\"1\""},
        {"ABS(-2)", "2"},
        {"1 || 2", "\"12\""},
        {"1 | 2", "\"12\""},
        {"3 <> 4", "1"},
        {"x:=2; x*3", "6"},
        {"x:=5", "5"},
        {"x:=5;;", "5"},
        {"1+2 ;  ", "3"},
        {"(((1)))", "1"},
        {"'and':=2; 'and'*3", "6"},
    };
    expectTable(cases);
}

TEST(CalculGrammar, ErrorsOfTokensAndGrammar)
{
    const Case cases[] = {
        {"", "!? operand "},
        {"abs (x)", "!Invalid expression"},
        {"1 2", "!Invalid expression"},
        {"2x", "!Invalid expression"},
        {"2e", "!Wrong number in 2e"},
        {"2else", "!Wrong number in 2else"},
        {"1.", "!Wrong number in 1."},
        {"1.e5", "!Wrong number in 1.e5"},
        {"1+2e+", "!Wrong number in 1+2e+"},
        {".5", "!? operand "},
        {"2*-5", "!? operand "},
        {"--5", "!? operand "},
        {"+-5", "!? operand "},
        {"1 = -1", "!? operand "},
        {"()", "!? operand "},
        {"abs()", "!? operand "},
        {"1+", "!? operand "},
        {"div", "!? operand "},
        {"\"abc", "!String value end error"},
        {"1 + \"a\"\"", "!String value end error"},
        {"foo(1)", "!Invalid function foo(...)"},
        {"Foo.Bar(1)", "!Invalid function Foo.Bar(...)"},
        {"x(1)", "!Invalid function x(...)"},
        {"(1", "!invalid formule"},
        {"1)", "!invalid formule"},
        {"(1))+(2", "!invalid formule"},
        {"1,2", "!invalid formule"},
        {"(x:=1) + 2", "!invalid formule"},
        {"2^(1+1)", "!invalid formule"},
        {"2^(1", "!invalid formule"},
        {"2^-1", "!Invalid values"},
        {"2^abs(1)", "!Invalid values"},
        {"2^()", "!Invalid values"},
        {"2^", "!Invalid values"},
        {"'abc", "!Invalid varaible name abc"},
        {"x :=2", "!Unknown variable:x"},
    };
    expectTable(cases);
}

TEST(CalculGrammar, TheFirstErrorWins)
{
    TCalcul calc;
    EXPECT_EQ(run(calc, "a + b"), "!Unknown variable:a");
    // A later run starts clean.
    EXPECT_EQ(run(calc, "1+1"), "2");
    EXPECT_FALSE(calc.ErrorFlag);
    EXPECT_TRUE(calc.ErrorText.isEmpty());
    EXPECT_EQ(run(calc, "\"x\" + 1/y + z"), "!Error, convert to numeric value:x");
}

TEST(CalculGrammar, EvaluateTrimsTheFormulaAndGuessesItsKind)
{
    TCalcul calc;
    calc.Formula = "1+1 ; ; \n";
    QString result;
    ASSERT_TRUE(calc.Evaluate(result));
    EXPECT_EQ(calc.Formula, "1+1");
    EXPECT_EQ(result, "2");
    EXPECT_EQ(calc.ResultKind, 1);

    // like, wildcard, literals, delete, comma and semicolon keep the first guess: text when the
    // formula holds a double quote.
    const Case cases[] = {
        {"5", "5"},
        {"\"5\"", "\"5\""},
        {"\"a\"; 5", "\"5\""},
        {"5; \"a\"", "\"a\""},
        {"5; 6", "6"},
        {"\"abc\" like \"a%\"", "\"1\""},
        {"\"abc\" wildcard \"b*\"", "\"0\""},
        {"delete(\"abcdef\", 2, 3)", "\"aef\""},
        {"delete(12345, 1, 2)", "345"},
        {"pos(\"b\", \"abc\")", "2"},
        {"copy(\"abcdef\", 2, 3)", "\"bcd\""},
        {"\"a\" = \"a\"", "1"},
    };
    expectTable(cases);
    calc.Formula = "\"abc\"";
    ASSERT_TRUE(calc.Evaluate(result));
    EXPECT_EQ(calc.ResultKind, 2);
}

// Only real nesting meets the depth limit, with its own message; a chain of one operator is read
// in a loop whatever its length, and evaluates in the same order as a short one.
TEST(CalculGrammar, DeepNestingFailsLongChainsDoNot)
{
    const QString deep = QStringLiteral("!Vzorec je vnořený příliš hluboko: má v sobě příliš mnoho úrovní závorek, funkcí nebo definic.");
    EXPECT_EQ(run(QString(100000, u'(') + u'1' + QString(100000, u')')), deep);
    EXPECT_EQ(run(QString(50, u'(') + u'1' + QString(50, u')')), "1");
    QString calls;
    for (int i = 0; i < 20000; ++i)
        calls += "abs(";
    EXPECT_EQ(run(calls + "1" + QString(20000, u')')), deep);

    const int n = 20000; // five times the depth limit
    auto chain = [n](const char *first, const char *next) {
        QString text = QString::fromUtf8(first);
        for (int i = 1; i < n; ++i)
            text += QString::fromUtf8(next);
        return text;
    };
    const struct {
        QString formula;
        QString expected;
    } cases[] = {
        {chain("1", "+1"), "20000"},   // a flat sum
        {chain("1", "+2-1"), "20000"}, // + and - in one chain
        {chain("1", "*1"), "1"},
        {chain("1", " and 1"), "1"},
        {chain("0", " or 0") + " or 1", "1"},
        {chain("1", "; 7"), "7"},       // a sequence: its last value
        {chain("\"a\"", "|\"b\""), u'"' + QString(u'a') + QString(n - 1, u'b') + u'"'},
        // every argument of a long list reaches its function, in order
        {QStringLiteral("maxval(") + chain("1", ", 1") + QStringLiteral(", 5, 3)"), "5"},
        {QStringLiteral("sumval(") + chain("1", ", 1") + QStringLiteral(")"), QString::number(n)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run(c.formula), c.expected) << qPrintable(c.formula.left(40));
    // An error in the middle of a chain fails the formula.
    EXPECT_EQ(run(chain("1", "+1") + QStringLiteral("+x+1")), "!Unknown variable:x");
}
