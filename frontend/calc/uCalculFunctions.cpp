/*
 * Looks up the built-in functions of the formula language by name in one table sorted for binary
 * search, and gives each node kind the kind of value it yields and, for functions with several
 * arguments, the fewest arguments they take. FunctionCode and FunctionName read the same table in
 * opposite directions.
 */
#include "uCalculFunctions.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace calcul {

namespace {

struct Entry {
    // Compared byte by byte with strcmp, so '(' sorts before letters: "ch(" comes before "char("
    // and "h(" before "heaviside(".
    const char *name; // lower case, with its '('
    int code;
};

// Sorted by name for the binary search.
constexpr Entry functions[] = {
    {"abs(", FAbs},
    {"arccos(", FArccos},
    {"arcctg(", FArcctg},
    {"arcsin(", FArcsin},
    {"arctg(", FArctg},
    {"ascii(", FAscii},
    {"avgval(", FAvgval},
    {"basenum(", FBasenum},
    {"ch(", FCh},
    {"char(", FChar},
    {"copy(", FCopy},
    {"copyto(", FCopyto},
    {"cos(", FCos},
    {"ctg(", FCtg},
    {"cth(", FCth},
    {"day(", FDay},
    {"delete(", FDelete},
    {"eval(", FEval},
    {"existvar(", FExistvar},
    {"exp(", FExp},
    {"frac(", FFrac},
    {"freevar(", FFreevar},
    {"h(", FHeaviside},
    {"heaviside(", FHeaviside},
    {"hour(", FHour},
    {"iff(", FIff},
    {"insert(", FInsert},
    {"lastday(", FLastday},
    {"length(", FLength},
    {"ln(", FLn},
    {"logic(", FLogic},
    {"lower(", FLower},
    {"maxval(", FMaxval},
    {"minute(", FMinute},
    {"minval(", FMinval},
    {"month(", FMonth},
    {"not(", FNot},
    {"numbase(", FNumbase},
    {"numeric(", FNumeric},
    {"pos(", FPos},
    {"replace(", FReplace},
    {"sec(", FSec},
    {"sh(", FSh},
    {"sign(", FSign},
    {"sin(", FSin},
    {"sqrt(", FSqrt},
    {"stamptodatestr(", FStamptodatestr},
    {"stamptostr(", FStamptostr},
    {"stamptotimestr(", FStamptotimestr},
    {"string(", FString},
    {"strtostamp(", FStrtostamp},
    {"sumval(", FSumval},
    {"tg(", FTg},
    {"th(", FTh},
    {"trim(", FTrim},
    {"trimleft(", FTrimleft},
    {"trimright(", FTrimright},
    {"trunc(", FTrunc},
    {"upper(", FUpper},
    {"weekday(", FWeekday},
    {"year(", FYear},
};

} // namespace

int FunctionCode(QStringView nameWithParen)
{
    // Names of 24 characters or more are no function, which keeps room for the terminating zero;
    // any character above 127 ends the lookup with KNone, and A to Z are folded to lower case.
    char buf[24];
    if (nameWithParen.size() >= qsizetype(sizeof buf))
        return KNone;
    for (qsizetype i = 0; i < nameWithParen.size(); ++i) {
        char16_t c = nameWithParen[i].unicode();
        if (c >= 128)
            return KNone;
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        buf[i] = char(c);
    }
    buf[nameWithParen.size()] = 0;
    // lower_bound finds the first entry not below the key; only an exact strcmp match counts, so
    // "co(" gives KNone.
    const auto it = std::lower_bound(std::begin(functions), std::end(functions), buf,
                                     [](const Entry &e, const char *key) { return std::strcmp(e.name, key) < 0; });
    if (it != std::end(functions) && std::strcmp(it->name, buf) == 0)
        return it->code;
    return KNone;
}

const char *FunctionName(int code)
{
    // A linear scan returning the first name with the code, so FHeaviside gives "h(".
    for (const Entry &e : functions)
        if (e.code == code)
            return e.name;
    return "";
}

int ValueKindOf(int kind)
{
    switch (kind) {
    case KPlus: case KMinus: case KTimes: case KDivide: case KPower: case KNegate:
    case KDiv: case KMod: case KAnd: case KOr:
    case KEqual: case KNotEqual: case KLess: case KLessEqual: case KGreater: case KGreaterEqual:
        return 1;
    case KConcat:
        return 2;
    case KName: case FEval:
        return 3;
    case FTrimleft: case FTrimright: case FTrim: case FChar: case FUpper: case FLower:
    case FStamptodatestr: case FStamptotimestr: case FStamptostr: case FString:
    case FCopy: case FCopyto: case FReplace: case FIff: case FInsert: case FNumbase:
        return 2;
    case FDelete:
        return 0;
    default:
        // Every other function code gives 1, a number; the remaining operators and literals give
        // 0.
        return IsFunction(kind) ? 1 : 0;
    }
}

int FewestArguments(int kind)
{
    switch (kind) {
    case FReplace: case FIff: case FInsert:
        return 3;
    case FMaxval: case FMinval: case FSumval: case FAvgval:
        return 1;
    default:
        // Every other kind gives 2, as for copy, pos and numbase.
        return 2;
    }
}

} // namespace calcul
