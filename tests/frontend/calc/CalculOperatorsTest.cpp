// Every operator of the formula language.
#include "CalculTestSupport.h"

using calctest::Case;
using calctest::expectTable;

// Text operands become numbers, and surrounding spaces and a comma as the decimal separator are
// accepted: "1,5"+1 gives 2.5. Results go back through the twelve-decimal formatting, so 1/3 gives
// 0.333333333333 and 0.1+0.2 gives 0.3. An overflowing product fails instead of giving infinity.
TEST(CalculOperators, Arithmetic)
{
    const Case cases[] = {
        {"1.5+2.25", "3.75"},
        {"\"2\"+3", "5"},
        {"\" 2 \"+1", "3"},
        {"\"1,5\"+1", "2.5"},
        {"\"a\"+1", "!Error, convert to numeric value:a"},
        {"1+\"\"", "!Error, convert to numeric value:"},
        {"5-7", "-2"},
        {"0.1+0.2", "0.3"},
        {"2.5*4", "10"},
        {"1/3", "0.333333333333"},
        {"2/3", "0.666666666667"},
        {"5/2", "2.5"},
        // A divisor below 1e-8 gives 0 and the dividend is not even looked at.
        {"5/0", "0"},
        {"5/0.000000001", "0"},
        {"5/(-0.000000001)", "0"},
        {"unknown/0", "0"},
        {"1/unknown", "!Unknown variable:unknown"},
        {"1e308*10", "!invalid formule"},
        {"-(3)", "-3"},
        {"-(0)", "0"},
        {"-(\"x\")", "!Error, convert to numeric value:x"},
    };
    // expectTable evaluates each row in a fresh TCalcul, so no error or variable carries from one
    // row to the next.
    expectTable(cases);
}

// Zero to a positive power is 0, and 0^0 is 1. A negative base works with integer exponents, so
// (-8)^(-1) is -0.125, but (-8)^0.5 fails. Overflow such as 10^400 fails, while underflow such as
// 10^(-400) gives 0.
TEST(CalculOperators, Power)
{
    const Case cases[] = {
        {"2^10", "1024"},
        {"2^0", "1"},
        {"0^0", "1"},
        {"0^2", "0"},
        {"0^0.5", "0"},
        {"2^(-1)", "0.5"},
        {"(-2)^3", "-8"},
        {"(-8)^(-1)", "-0.125"},
        {"4^0.5", "2"},
        {"2^0.5", "1.414213562373"},
        {"(-8)^0.5", "!invalid formule"},
        {"0^(-1)", "!invalid formule"},
        {"10^400", "!invalid formule"},
        {"10^(-400)", "0"},
        {"x^2", "!Unknown variable:x"},
        {"\"3\"^2", "9"},
    };
    expectTable(cases);
}

// div truncates toward zero, so -7 div 2 is -3. 7.9 div 2 is 3, and 2.99999995 div 1 becomes 3
// through the same nudge as NumToInt. A divisor that truncates to 0, such as 0.4, gives 0 without
// reading the dividend. mod by 0 fails after its left operand is read, so x mod 0 reports the
// unknown variable. The remainder takes the sign of the dividend.
TEST(CalculOperators, IntegerDivisionAndRemainder)
{
    const Case cases[] = {
        {"7 div 2", "3"},
        {"-7 div 2", "-3"},
        {"7.9 div 2", "3"},
        {"2.99999995 div 1", "3"},
        {"5 div 0", "0"},
        {"x div 0", "0"},
        {"5 div 0.4", "0"},
        {"-2147483648 div (-1)", "2147483648"},
        {"7 mod 3", "1"},
        {"-7 mod 3", "-1"},
        {"7 mod (-3)", "1"},
        {"5 mod 0", "!invalid formule"},
        {"x mod 0", "!Unknown variable:x"},
        {"-2147483648 mod (-1)", "0"},
        {"3e9 mod 2", "!invalid formule"},
    };
    expectTable(cases);
}

// Joining keeps each operand's text, so 1.50 stays 1.50. Term operators bind tighter than +, so
// 1+2 | 3 is 1+23 = 24. A fraction counts as false, so 2 and 0.5 is 0. The right operand is
// skipped once the left decides the result, which is why 0 and x and 1 or x never read x.
TEST(CalculOperators, ConcatenationAndLogic)
{
    const Case cases[] = {
        {"\"ab\" | \"cd\"", "\"abcd\""},
        {"\"ab\" || 1.50", "\"ab1.50\""},
        {"1+2 | 3", "24"},
        {"(1 | 2) + 1", "13"},
        {"1 and 1", "1"},
        {"2 and 0.5", "0"},
        {"0.5 and 2", "0"},
        {"0 and x", "0"},
        {"1 and x", "!Unknown variable:x"},
        {"1 or x", "1"},
        {"0 or 1", "1"},
        {"0 or 0.5", "0"},
        {"0 or x", "!Unknown variable:x"},
        {"\"a\" and 1", "!Error, convert to numeric value:a"},
    };
    expectTable(cases);
}

// Quoted digits still count as numbers, so "10" < "9" compares 10 with 9 and gives 0. In text
// order a lowercase letter sorts before its uppercase form, and ch sorts as one letter after h.
TEST(CalculOperators, Comparisons)
{
    const Case cases[] = {
        // equal and not-equal compare the texts exactly.
        {"1 = 1", "1"},
        {"1 = 1.0", "0"},
        {"\"a\" = \"A\"", "0"},
        {"\"a\" = \"a\"", "1"},
        {"1 <> 2", "1"},
        {"\"a\" <> \"a\"", "0"},
        // The ordering comparisons read numbers when both operands are numbers ...
        {"10 < 9", "0"},
        {"\"10\" < \"9\"", "0"},
        {"\"1,5\" < 2", "1"},
        {"1.0 <= 1", "1"},
        {"3 > 2", "1"},
        {"2 >= 3", "0"},
        {"2 >= 2", "1"},
        {"-1 < 0", "1"},
        // ... and otherwise compare the texts the Czech way, letter case counting.
        {"\"a\" < \"b\"", "1"},
        {"\"b\" >= \"a\"", "1"},
        {"\"abc\" < 5", "0"},
        {"\"c\" < \"č\"", "1"},
        {"\"č\" < \"d\"", "1"},
        {"\"h\" < \"ch\"", "1"},
        {"\"ch\" < \"i\"", "1"},
        {"\"a\" < \"A\"", "1"},
        {"\"A\" < \"b\"", "1"},
        {"\"x\" <= \"x\"", "1"},
        {"\"x\" > \"x\"", "0"},
        {"\"\" < \"a\"", "1"},
        // An error inside an operand is not taken for a text.
        {"x < 1", "!Unknown variable:x"},
        {"1 > copy(\"a\")", "!Not enough params"},
    };
    expectTable(cases);
}

TEST(CalculOperators, ComparisonsEvaluateEachOperandOnce)
{
    // SetVariables defines a as 1, which the freevar call in the first comparison depends on.
    TCalcul calc;
    calc.SetVariables("a=1");
    // freevar answers 1 only the first time; evaluated twice, the comparison would see 0.
    EXPECT_EQ(calctest::run(calc, "freevar(\"a\") | \"x\" >= \"1x\""), "1");
    // The previous formula's freevar removed a, so it is defined again before the mirrored
    // comparison with the call on the right.
    calc.SetVariables("a=1");
    EXPECT_EQ(calctest::run(calc, "\"1x\" <= (freevar(\"a\") | \"x\")"), "1");
    // existvar gives 0 after freevar, which shows a was removed. A second evaluation of the
    // operand would therefore not have seen 1.
    EXPECT_EQ(calctest::run(calc, "existvar(\"a\")"), "0");
}

// like turns % and _ into the mask's * and ?, still accepts * itself, and ignores letter case.
// wildcard takes the mask as written, so % and _ are literal there. Both return the quoted text
// "1" or "0", which still adds as a number. A malformed bracket set surfaces as invalid formule.
TEST(CalculOperators, LikeAndWildcard)
{
    const Case cases[] = {
        {"\"abc\" like \"a%\"", "\"1\""},
        {"\"abc\" like \"a_c\"", "\"1\""},
        {"\"abc\" like \"a_\"", "\"0\""},
        {"\"ABC\" like \"a%\"", "\"1\""},
        {"\"Čaj\" like \"čAJ\"", "\"1\""},
        {"\"abc\" like \"b%\"", "\"0\""},
        {"\"abc\" like \"[a-c]%\"", "\"1\""},
        {"\"abc\" like \"[!a]%\"", "\"0\""},
        {"\"abc\" like \"*c\"", "\"1\""},
        {"(\"abc\" like \"a%\") + 0", "1"},
        {"123 like 1%", "0"},
        {"123 like \"1%\"", "\"1\""},
        {"\"abc\" like \"[a\"", "!invalid formule"},
        {"\"a%c\" wildcard \"a%c\"", "\"1\""},
        {"\"abc\" wildcard \"a%\"", "\"0\""},
        {"\"abc\" wildcard \"a*\"", "\"1\""},
        {"\"abc\" wildcard \"a?c\"", "\"1\""},
        {"\"a_c\" wildcard \"a_c\"", "\"1\""},
        {"\"abc\" wildcard \"a_c\"", "\"0\""},
        {"\"abc\" wildcard \"[]\"", "!invalid formule"},
        {"x like \"a\"", "!Unknown variable:x"},
    };
    expectTable(cases);
}

// ; evaluates its left side first and yields its right, so an assignment is visible after it. A
// bare top-level comma fails because BracketArguments turns 1,2 into 1),(2, which leaves the
// parentheses unbalanced.
TEST(CalculOperators, CommaAndSemicolon)
{
    const Case cases[] = {
        {"1;2", "2"},
        {"x:=1; x+1", "2"},
        {"(x:=1;x+1)", "2"},
        // A comma outside an argument list gives its leftmost value.
        {"(1,2)", "1"},
        {"(1,2,3)+1", "2"},
        {"1,2", "!invalid formule"},
    };
    expectTable(cases);
}
