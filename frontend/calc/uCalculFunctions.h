#pragma once
// The built-in functions of the formula language: their codes, names and kinds.
#include <QStringView>

namespace calcul {

// Node kinds: the tokens of the lexer, the negation and the built-in functions.
enum Kind : int {
    KNone = 0,
    KEnd,
    KOpen,
    KClose,
    KPlus,
    KMinus,
    KTimes,
    KDivide,
    KNumber,
    KString,
    KName,
    KPower,
    KDiv,
    KMod,
    KAnd,
    KOr,
    KLike,
    KWildcard,
    KConcat,
    KEqual,
    KLess,
    KLessEqual,
    KNotEqual,
    KGreater,
    KGreaterEqual,
    KComma,
    KSemicolon,
    KFunction, // a function name with its '(' (the token only; nodes carry the function's code)
    KNegate,

    // Functions with one argument.
    FCos = 100,
    FSin,
    FTg,
    FCtg,
    FAbs,
    FSign,
    FSqrt,
    FLn,
    FExp,
    FArcsin,
    FArccos,
    FArctg,
    FArcctg,
    FSh,
    FCh,
    FTh,
    FCth,
    FHeaviside,
    FExistvar,
    FFreevar,
    FLastday,
    FFrac,
    FTrunc,
    FLength,
    FTrimleft,
    FTrimright,
    FTrim,
    FEval,
    FChar,
    FAscii,
    FUpper,
    FLower,
    FNot,
    FWeekday,
    FMonth,
    FYear,
    FDay,
    FHour,
    FMinute,
    FSec,
    FStrtostamp,
    FStamptodatestr,
    FStamptotimestr,
    FStamptostr,
    FString,
    FNumeric,
    FLogic,

    // Functions with several arguments.
    FCopy = 200,
    FCopyto,
    FPos,
    FDelete,
    FReplace,
    FMaxval,
    FMinval,
    FSumval,
    FAvgval,
    FIff,
    FInsert,
    FNumbase,
    FBasenum,
};

inline bool IsFunction(int kind) { return kind >= FCos; }
inline bool HasSeveralArguments(int kind) { return kind >= FCopy; }
inline bool IsAggregate(int kind) { return kind >= FMaxval && kind <= FAvgval; }

// The kind of value a node gives: 1 number, 2 text, 0 when it keeps what it has (literals,
// delete, like, wildcard, comma, semicolon), 3 when it sets its own (names, eval).
int ValueKindOf(int kind);

// The fewest arguments a function with several arguments takes.
int FewestArguments(int kind);

// The code of a function by its name written with its '(' ("copy("), any letter case; KNone
// when there is no such function.
int FunctionCode(QStringView nameWithParen);
// The lower-case name of a function code with its '(' ("copy("); empty for no function.
const char *FunctionName(int code);

} // namespace calcul
