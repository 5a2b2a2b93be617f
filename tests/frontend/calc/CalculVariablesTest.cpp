// Variables, definitions and eval.
#include "CalculTestSupport.h"

using calctest::run;

TEST(CalculVariables, SetVariablesReadsNameValueLines)
{
    TCalcul calc;
    // Each line splits at its first '=': d loses the space and the carriage return, e keeps "x=1"
    // as its value, c and the bare name f give empty text, g's unclosed quote still gives "open",
    // and the spaces before h's quote are skipped.
    calc.SetVariables("a=5\nb=\"text\"\nc=\nd= 7\r\ne=x=1\nf\ng=\"open\r\nh=  \"x\"\n");
    // Names match without regard to case and may stand between apostrophes, so A and 'a' read the
    // same variable as a.
    const calctest::Case cases[] = {
        {"a+1", "6"},
        {"A+1", "6"},
        {"b", "\"text\""},
        {"b | \"!\"", "\"text!\""},
        {"c", "\"\""},
        {"d+1", "8"},
        {"e", "x=1"},
        {"f", "\"\""},
        {"g", "\"open\""},
        {"h", "\"x\""},
        {"zz", "!Unknown variable:zz"},
        {"'a'", "5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run(calc, c.formula), c.expected) << c.formula;

    // A second call replaces the whole set rather than adding to it, so a is gone and only q
    // remains.
    calc.SetVariables("q=1");
    EXPECT_EQ(run(calc, "a"), "!Unknown variable:a");
    EXPECT_EQ(run(calc, "q"), "1");
}

TEST(CalculVariables, DefinitionsTakeEffectWhereTheyStandAndStay)
{
    TCalcul calc;
    // Parts separated by ';' run left to right, the formula's value is its last part, and
    // definitions stay on the TCalcul for later formulas. A ';' inside quotes does not split, and
    // a name used before its definition fails. A definition can stand inside an expression: 1 +
    // z:=2 gives 3 and leaves z at 2. freevar returns 1 when it removed the variable and 0 when
    // there was none.
    const calctest::Case cases[] = {
        {"x:=3; y:=x*2; y", "6"},
        {"y+1", "7"},
        {"x", "3"},
        {"y2*2; y2:=3", "!Unknown variable:y2"},
        {"s:=\"a;b\"; s", "\"a;b\""},
        {"t:=copy(\"abc\", 2, 1); t", "\"b\""},
        {"u:=\"ab\"; u | \"c\"", "\"abc\""},
        {"v:=5", "5"},
        {"v*2", "10"},
        {"V:=6; v", "6"},
        {"w:=1; w:=w+1; w", "2"},
        {"'my var':=5; 'my var'+1", "6"},
        {"1 + z:=2", "3"},
        {"z", "2"},
        {"freevar(\"x\")", "1"},
        {"x", "!Unknown variable:x"},
        {"freevar(\"x\")", "0"},
        {"existvar(\"y\")", "1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run(calc, c.formula), c.expected) << c.formula;
}

TEST(CalculVariables, NamesBetweenApostrophesMayHoldAnyCharacterButTheApostrophe)
{
    TCalcul calc;
    // Names read here may hold ';', spaces, a leading digit or an operator word. In a formula they
    // need apostrophes and match without case, and an unclosed apostrophe gives the error text
    // that is expected here exactly.
    calc.SetVariables("a;b=5\nmy var=\"xyz\"\n2nd=2\nand=1");
    const calctest::Case cases[] = {
        {"x:='a;b'+1; x", "6"},
        {"copy('my var', 2, 1)", "\"y\""},
        {"'2nd' * 'and'", "2"},
        {"'x,y':=3; 'x,y'+1", "4"},
        {"'MY VAR'", "\"xyz\""},
        {"'nope'", "!Unknown variable:nope"},
        {"'open + 1", "!Invalid varaible name open + 1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run(calc, c.formula), c.expected) << c.formula;
}

TEST(CalculVariables, AFailingDefinitionFailsTheFormula)
{
    TCalcul calc;
    // The definition's failure becomes the formula's result, even though the part after it is
    // valid.
    EXPECT_EQ(run(calc, "x:=1/\"a\"; 2"), "!Error, convert to numeric value:a");
    // The variable is still defined, empty.
    EXPECT_EQ(run(calc, "x"), "\"\"");
    // y is not yet defined while its own right side runs.
    EXPECT_EQ(run(calc, "y:=y; 1"), "!Unknown variable:y");
    EXPECT_EQ(run(calc, "y:=(; 1"), "!? operand ");
}

TEST(CalculVariables, PendingDefinitionsNeverLeakIntoALaterFormula)
{
    TCalcul calc;
    // The definition is never reached: its pending line must not serve the next formula.
    EXPECT_EQ(run(calc, "1 or x:=5"), "1");
    EXPECT_EQ(run(calc, "x:=7; x"), "7");
    EXPECT_EQ(run(calc, "existvar(\"@@x\")"), "0");
    // Nor may the definitions of a formula that does not parse.
    EXPECT_EQ(run(calc, "y:=5; ("), "!? operand ");
    EXPECT_EQ(run(calc, "y:=6; y"), "6");
    // A false left side of and skips its right side in the same way, so z stays undefined.
    EXPECT_EQ(run(calc, "0 and z:=1"), "0");
    EXPECT_EQ(run(calc, "z"), "!Unknown variable:z");
}

TEST(CalculVariables, EvalWorksOnACopyOfTheVariables)
{
    TCalcul calc;
    calc.SetVariables("a=4");
    // The text given to eval runs as a formula. Doubled quotes inside a literal stand for one
    // quote, and square brackets with spaces around them are accepted. copy gives "bc", which
    // comes back with its quotes, so length is 4. Definitions and freevar inside eval touch a
    // copy, so z stays unknown and a keeps 4. The inner eval's quoted result is a literal for the
    // outer one, which gives the text 1+1 rather than 2.
    const calctest::Case cases[] = {
        {"eval(\"1+2\")", "3"},
        {"eval(\"[ 2*3 ]\")", "6"},
        {"eval(\" [2*3] \")", "6"},
        {"eval(\"a*2\")", "8"},
        {"eval(\"\"\"x\"\"\")", "\"x\""},
        {"eval(\"\"\"a\"\"|\"\"b\"\"\")", "\"ab\""},
        // A text result keeps its double quotes inside the formula.
        {"length(eval(\"copy(\"\"abc\"\", 2)\"))", "4"},
        {"eval(\"z:=1\"); existvar(\"z\")", "\"0\""},
        {"eval(\"freevar(\"\"a\"\")\"); a", "\"4\""},
        // An error inside eval is not passed on: the value is empty.
        {"eval(\"1/\")", ""},
        {"eval(\"unknown\") | \"!\"", "\"!\""},
        {"eval(eval(\"\"\"1+1\"\"\"))", "\"1+1\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run(calc, c.formula), c.expected) << c.formula;
}

TEST(CalculVariables, TextsThatEvaluateThemselvesEndWithoutHanging)
{
    TCalcul calc;
    // A text that evaluates itself comes back empty instead of recursing without end.
    calc.SetVariables("s=\"eval(s)\"");
    EXPECT_EQ(run(calc, "eval(s)"), "");
    calc.SetVariables("s=\"eval(s)|eval(s)|eval(s)|eval(s)\"");
    // Every level adds the double quotes of its text result; what matters is that it ends.
    EXPECT_TRUE(run(calc, "eval(s) | \"x\"").endsWith("x\""));
    // A self-evaluating definition inside eval does not fail the outer formula, whose last part
    // gives 5.
    calc.SetVariables("s=\"x:=eval(s)\"");
    EXPECT_EQ(run(calc, "eval(s); 5"), "5");
}
