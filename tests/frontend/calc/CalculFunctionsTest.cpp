// Every built-in function of the formula language.
#include "CalculTestSupport.h"

#include <QDate>
#include <QRegularExpression>

using calctest::Case;
using calctest::expectTable;
using calctest::run;

TEST(CalculFunctions, Mathematics)
{
    // Each row is a formula and the text expectTable must get from it. Numbers show up to 12
    // decimals, and errors appear as a text beginning with '!'. Domain faults and overflow, such
    // as ctg(0), sqrt(-1), ln(0), arcsin(2) and exp(1000), give "!invalid formule". Hyperbolic
    // functions fail once either exponential they are built from overflows. not and logic count
    // only values from 1 upward as true: logic(2) is 1 and logic(0.5) is 0. numeric drops blanks
    // and no-break spaces and reads a comma as the decimal separator.
    const Case cases[] = {
        {"cos(0)", "1"},
        {"sin(0)", "0"},
        {"tg(0)", "0"},
        {"tg(1)", "1.557407724655"},
        {"ctg(1)", "0.642092615934"},
        {"ctg(0)", "!invalid formule"},
        {"abs(-2.5)", "2.5"},
        {"abs(\"x\")", "!Error, convert to numeric value:x"},
        {"sign(5e-8)", "1"},
        {"sign(-5e-8)", "0"},
        {"sign(-1)", "-1"},
        {"sign(0)", "0"},
        {"sqrt(16)", "4"},
        {"sqrt(2)", "1.414213562373"},
        {"sqrt(-1)", "!invalid formule"},
        {"ln(1)", "0"},
        {"ln(0)", "!invalid formule"},
        {"ln(-1)", "!invalid formule"},
        {"exp(0)", "1"},
        {"exp(1)", "2.718281828459"},
        {"exp(1000)", "!invalid formule"},
        {"arcsin(1)", "1.570796326795"},
        {"arcsin(2)", "!invalid formule"},
        {"arccos(1)", "0"},
        {"arccos(-1)", "3.14159265359"},
        {"arctg(1)", "0.785398163397"},
        {"arcctg(1)", "0.785398163397"},
        {"arcctg(0)", "1.570796326795"},
        {"sh(0)", "0"},
        {"sh(1)", "1.175201193644"},
        {"ch(0)", "1"},
        {"th(0)", "0"},
        {"ch(1)", "1.543080634815"},
        {"th(1)", "0.761594155956"},
        {"th(20)", "1"},
        {"cth(1)", "1.313035285499"},
        {"cth(0)", "!invalid formule"},
        // Built from e^x and e^-x: where either overflows, so does the function.
        {"sh(1000)", "!invalid formule"},
        {"sh(710)", "!invalid formule"},
        {"ch(-710)", "!invalid formule"},
        {"th(1000)", "!invalid formule"},
        {"th(-1000)", "!invalid formule"},
        {"cth(1000)", "!invalid formule"},
        {"heaviside(0)", "1"},
        {"heaviside(-0.1)", "0"},
        {"h(-1)", "0"},
        {"h(3)", "1"},
        {"frac(-2.5)", "-0.5"},
        {"frac(3.75)", "0.75"},
        {"trunc(-2.7)", "-2"},
        {"trunc(2.7)", "2"},
        {"not(1)", "0"},
        {"not(2)", "0"},
        {"not(0.5)", "1"},
        {"logic(2)", "1"},
        {"logic(1)", "1"},
        {"logic(0.5)", "0"},
        {"logic(-3)", "0"},
        {"numeric(\" 1 234,5 \")", "1234.5"},
        {"numeric(\"1\u00a0234,50\")", "1234.5"},
        {"numeric(\"abc\")", "!Error, convert to numeric value:abc"},
        {"numeric(\"3.000\")", "3"},
    };
    // expectTable runs every row and reports each mismatch with its formula.
    expectTable(cases);
}

TEST(CalculFunctions, Texts)
{
    // Text results are shown inside quotes. length counts characters, and a number literal keeps
    // its written digits, so 12.50 has 5. char and ascii use a one-byte code page in which 200 is
    // Č and 128 is €. Codes outside 0 to 255, and characters missing from that page, are invalid.
    // ascii of an empty text gives an empty result.
    const Case cases[] = {
        {"length(\"abc\")", "3"},
        {"length(\"čšž\")", "3"},
        {"length(\"\")", "0"},
        {"length(12.50)", "5"},
        {"trimleft(\" \ta \")", "\"a \""},
        {"trimright(\"  a \t\")", "\"  a\""},
        {"trim(\"  a b \")", "\"a b\""},
        {"char(65)", "\"A\""},
        {"char(200)", "\"Č\""},
        {"char(154)", "\"š\""},
        {"char(129)", "\"\u0081\""},
        {"char(256)", "!invalid formule"},
        {"char(-1)", "!invalid formule"},
        {"ascii(\"A\")", "65"},
        {"ascii(\"čaj\")", "232"},
        {"ascii(\"€\")", "128"},
        {"ascii(\"\")", ""},
        {"ascii(\"中\")", "!invalid formule"},
        {"ascii(char(138))", "138"},
        {"upper(\"čau\")", "\"ČAU\""},
        {"lower(\"ŽLUŤ\")", "\"žluť\""},
        {"string(12)", "\"12\""},
        {"string(1+1)", "\"2\""},
    };
    expectTable(cases);
}

TEST(CalculFunctions, DatesAndTimes)
{
    // Dates roll over before a part is taken, so day of 2024/02/30 is 1 (March 1) and hour of
    // 25:30 is 1. strtostamp of an unreadable text gives 0, stamptodatestr drops the fraction, and
    // a day number beyond 9999 is invalid.
    const Case cases[] = {
        {"weekday(\"2024/01/01\")", "1"},
        {"weekday(\"2024/01/07\")", "7"},
        {"weekday(\"2024/01/07 23:59\")", "7"},
        {"month(\"2024/05/06\")", "5"},
        {"year(\"2024/05/06\")", "2024"},
        {"day(\"2024/05/06\")", "6"},
        {"day(\"2024/02/30\")", "1"},
        {"hour(\"2024/05/06 10:20:30.400\")", "10"},
        {"minute(\"2024/05/06 10:20:30.400\")", "20"},
        {"sec(\"2024/05/06 10:20:30.400\")", "30"},
        {"hour(\"25:30\")", "1"},
        {"year(\"10000/01/01\")", "!invalid formule"},
        {"strtostamp(\"2024/01/01\")", "45292"},
        {"strtostamp(\"1899/12/30 12:00\")", "0.5"},
        {"strtostamp(\"2024\")", "45292"},
        {"strtostamp(\"x\")", "0"},
        {"lastday(strtostamp(\"2024/02/10\"))", "29"},
        {"lastday(strtostamp(\"2023/02/10\"))", "28"},
        {"lastday(45292.9)", "31"},
        {"lastday(strtostamp(\"0001/01/01\"))", "0"},
        {"stamptodatestr(45292)", "\"2024/01/01\""},
        {"stamptodatestr(45292.75)", "\"2024/01/01\""},
        {"stamptotimestr(0.5)", "\"12:00:00.000\""},
        {"stamptostr(45292.25)", "\"2024/01/01 06:00:00.000\""},
        {"stamptostr(-1.25)", "\"1899/12/29 06:00:00.000\""},
        {"stamptodatestr(1e9)", "!invalid formule"},
        {"stamptodatestr(\"x\")", "!Error, convert to numeric value:x"},
    };
    expectTable(cases);
}

TEST(CalculFunctions, DateVariablesAreSetForEveryFormula)
{
    // date, now and time are variables the calculator sets before each formula. freevar removes
    // date, yet the next formula sees it again, and the names match in any case.
    TCalcul calc;
    const QDate today = QDate::currentDate();
    EXPECT_EQ(run(calc, "date"), '"' + today.toString("yyyy/MM/dd") + '"');
    EXPECT_TRUE(QRegularExpression(R"(^"\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\.\d{3}"$)").match(run(calc, "now")).hasMatch());
    EXPECT_TRUE(QRegularExpression(R"(^"\d\d:\d\d:\d\d\.\d{3}"$)").match(run(calc, "time")).hasMatch());
    EXPECT_EQ(run(calc, "year(date)"), QString::number(today.year()));
    EXPECT_EQ(run(calc, "month(now)"), QString::number(today.month()));
    EXPECT_EQ(run(calc, "existvar(\"date\")"), "1");
    EXPECT_EQ(run(calc, "freevar(\"date\")"), "1");
    EXPECT_EQ(run(calc, "existvar(\"date\")"), "1");
    EXPECT_EQ(run(calc, "existvar(\"NOW\") and existvar(\"Time\")"), "1");
}

TEST(CalculFunctions, CopyPosDeleteInsert)
{
    // copy counts from 1. A start below 1 is raised to 1, and a count past the end is cut. A
    // number is copied as text and becomes a number again in arithmetic: "23" + 1 gives 24. copyto
    // takes an inclusive end, so an end before the start gives an empty text. pos is
    // case-sensitive and finds the first match, or 0 for an empty needle. delete without a count
    // removes to the end, and a start outside the text changes nothing. insert clamps its position
    // to the start or just past the end.
    const Case cases[] = {
        {"copy(\"abcdef\", 2, 3)", "\"bcd\""},
        {"copy(\"abc\", 5)", "\"\""},
        {"copy(\"abcdef\", 3)", "\"cdef\""},
        {"copy(\"abcdef\", 0, 2)", "\"ab\""},
        {"copy(\"abcdef\", -5, 2)", "\"ab\""},
        {"copy(\"abcdef\", 5, 10)", "\"ef\""},
        {"copy(\"abc\", 2, 0)", "\"\""},
        {"copy(\"abc\", 3, 1)", "\"c\""},
        {"copy(\"abc\", 4, 1)", "\"\""},
        {"copy(12345, 2, 2) + 1", "24"},
        {"copy(\"abc\")", "!Not enough params"},
        {"copy(\"abc\", \"x\")", "!Error, convert to numeric value:x"},
        {"copyto(\"abcdef\", 2, 4)", "\"bcd\""},
        {"copyto(\"abcdef\", 3)", "\"cdef\""},
        {"copyto(\"abcdef\", 4, 2)", "\"\""},
        {"copyto(\"abcdef\", 4, 4)", "\"d\""},
        {"copyto(\"abc\", 5, 6)", "\"\""},
        {"copyto(\"abc\", 2, 10)", "\"bc\""},
        {"copyto(\"abcdef\", 0, 2)", "\"ab\""},
        {"copyto(\"abc\")", "!Not enough params"},
        {"pos(\"b\", \"abc\")", "2"},
        {"pos(\"x\", \"abc\")", "0"},
        {"pos(\"\", \"abc\")", "0"},
        {"pos(\"B\", \"abc\")", "0"},
        {"pos(\"bc\", \"abcbc\")", "2"},
        {"pos(\"b\")", "!Not enough params"},
        {"delete(\"abcdef\", 2, 3)", "\"aef\""},
        {"delete(\"abcdef\", 3)", "\"ab\""},
        {"delete(\"abc\", 3, 5)", "\"ab\""},
        {"delete(\"abc\", 4, 1)", "\"abc\""},
        {"delete(\"abc\", 0, 1)", "\"abc\""},
        {"delete(\"abc\", 1, 0)", "\"abc\""},
        {"delete(\"abc\")", "!Not enough params"},
        {"insert(\"abc\", \"X\", 2)", "\"aXbc\""},
        {"insert(\"abc\", \"X\", 1)", "\"Xabc\""},
        {"insert(\"abc\", \"X\", 0)", "\"Xabc\""},
        {"insert(\"abc\", \"X\", 4)", "\"abcX\""},
        {"insert(\"abc\", \"X\", 99)", "\"abcX\""},
        {"insert(\"\", \"X\", 5)", "\"X\""},
        {"insert(\"abc\", \"X\")", "!Not enough params"},
    };
    expectTable(cases);
}

TEST(CalculFunctions, ReplaceIffAndAggregates)
{
    // By default replace changes every match regardless of case, including accented letters. A
    // fourth argument other than 1 replaces only the first match. A fifth argument of 0 makes
    // matching case-sensitive, so "Aaa" gives "Axa". iff takes the first branch only for a
    // condition of about 1, not for 2, and returns its value as text. Both branches are evaluated,
    // so an unknown variable fails even in the unused one. The aggregates read texts with blanks
    // as numbers.
    const Case cases[] = {
        {"replace(\"aAa\", \"a\", \"x\")", "\"xxx\""},
        {"replace(\"aAa\", \"a\", \"x\", 0)", "\"xAa\""},
        {"replace(\"aAa\", \"a\", \"x\", 1, 0)", "\"xAx\""},
        {"replace(\"aAa\", \"a\", \"x\", 0, 0)", "\"xAa\""},
        {"replace(\"Aaa\", \"a\", \"x\", 0, 0)", "\"Axa\""},
        {"replace(\"aAa\", \"a\", \"x\", 2)", "\"xAa\""},
        {"replace(\"abc\", \"\", \"x\")", "\"abc\""},
        {"replace(\"abc\", \"b\", \"\")", "\"ac\""},
        {"replace(\"ČAJ čaj\", \"č\", \"c\")", "\"cAJ caj\""},
        {"replace(\"a\", \"b\")", "!Not enough params"},
        {"maxval(3, \"7\", 5)", "7"},
        {"maxval(4)", "4"},
        {"minval(3, \" 2 \", 5)", "2"},
        {"minval(-1, -2)", "-2"},
        {"sumval(1, 2, 3.5)", "6.5"},
        {"sumval(1, 1, 1, 1, 1, 1, 1)", "7"},
        {"avgval(1, 2)", "1.5"},
        {"avgval(1, 2, 3, 4, 5, 6)", "3.5"},
        {"maxval(1, \"x\")", "!Error, convert to numeric value:x"},
        {"iff(2, \"a\", \"b\")", "\"b\""},
        {"iff(1, \"a\", \"b\")", "\"a\""},
        {"iff(0.99999995, \"a\", \"b\")", "\"a\""},
        {"iff(1, 5, 6)", "\"5\""},
        {"iff(1 = 1, 5, 6) + 1", "6"},
        {"iff(0, 1, x)", "!Unknown variable:x"},
        {"iff(1, 2)", "!Not enough params"},
    };
    expectTable(cases);
}

TEST(CalculFunctions, BaseConversions)
{
    // A base below 2 acts as 2 and one above 16 as 16, and a negative number gets a minus sign.
    // basenum accepts lower-case digits but does not check them against the base: "12" in base 2
    // is 1·2 + 2 = 4. Some texts, "0" among them, give an empty result.
    const Case cases[] = {
        {"numbase(5, 1)", "\"101\""},
        {"numbase(5, 2)", "\"101\""},
        {"numbase(255, 16)", "\"FF\""},
        {"numbase(255, 20)", "\"FF\""},
        {"numbase(0, 2)", "\"0\""},
        {"numbase(-5, 2)", "\"-101\""},
        {"numbase(5)", "!Not enough params"},
        {"basenum(\"ff\", 16)", "255"},
        {"basenum(\"FF\", 99)", "255"},
        {"basenum(\"101\", 1)", "5"},
        {"basenum(\"12\", 2)", "4"},
        {"basenum(\"0\", 2)", ""},
        {"basenum(\"g\", 16)", ""},
        {"basenum(\"ffffffff\", 16)", ""},
        {"basenum(\"ff\")", "!Not enough params"},
    };
    expectTable(cases);
}

TEST(CalculFunctions, ArgumentsNestAndNeverStrayIntoAnotherCall)
{
    // A comma inside a text literal or an inner call does not split the outer arguments. Arguments
    // beyond those a function takes are still evaluated, so an error in one of them (line abs(-1,
    // x)) surfaces, and the value is then ignored.
    const Case cases[] = {
        {"copy(\"abcdef\", pos(\"c\",\"abc\"), 2)", "\"cd\""},
        {"replace(copy(\"abcdef\", 1, 3), \"b\", upper(\"x\"))", "\"aXc\""},
        {"copy(copy(\"abcdef\", 2, 4), pos(\"d\", \"abcd\") - 2, length(copy(\"xy\", 1)))", "\"cd\""},
        {"maxval(minval(5, 2), sumval(1, 1, 1), 0)", "3"},
        {"iff(pos(\"a\", \"ba\") = 2, copy(\"xyz\", 2, 1), \"no\")", "\"y\""},
        {"copy(\"a,b\", 2, 1)", "\",\""},
        // Arguments beyond those a function takes are evaluated and ignored.
        {"copy(\"abcdef\", 2, 3, 4, 5, 6, 7)", "\"bcd\""},
        {"copy(copy(\"abcdef\", 2, 3, 9, 9, 9, 9), 1, 1)", "\"b\""},
        {"length(copy(\"abc\", 1, abs(1, 2)))", "1"},
        {"copy(\"abc\", abs(2, 3))", "\"bc\""},
        {"abs(-1, x)", "!Unknown variable:x"},
    };
    expectTable(cases);
}

TEST(CalculFunctions, EveryFunctionNameIsKnownInAnyCase)
{
    // Every built-in name, each tried in lower and in upper case below.
    const char *names[] = {
        "cos", "sin", "tg", "ctg", "abs", "sign", "sqrt", "ln", "exp", "arcsin", "arccos", "arctg",
        "arcctg", "sh", "ch", "th", "cth", "heaviside", "h", "existvar", "freevar", "lastday", "frac",
        "trunc", "length", "trimleft", "trimright", "trim", "eval", "char", "ascii", "upper", "lower",
        "not", "weekday", "month", "year", "day", "hour", "minute", "sec", "strtostamp",
        "stamptodatestr", "stamptotimestr", "stamptostr", "string", "numeric", "logic", "copy",
        "copyto", "pos", "delete", "replace", "maxval", "minval", "sumval", "avgval", "iff", "insert",
        "numbase", "basenum",
    };
    for (const char *name : names) {
        for (const QString &written : {QString::fromLatin1(name), QString::fromLatin1(name).toUpper()}) {
            // A fresh calculator for each try, so no error or variable carries over from the one
            // before.
            TCalcul calc;
            // One argument is too few for some and wrong for others, but never an unknown name.
            calc.Formula = written + "(1)";
            QString result;
            // Evaluate fills result and sets ErrorText. Only the "Invalid function" error would
            // mean the name was not recognised.
            calc.Evaluate(result);
            EXPECT_FALSE(calc.ErrorText.startsWith("Invalid function")) << written.toStdString();
        }
    }
}
