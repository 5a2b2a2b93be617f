// The file-mask matcher behind like and wildcard.
#include "CalculTestSupport.h"
#include "frontend/calc/uCalculMask.h"
#include "frontend/calc/uCalculValues.h"

using namespace calcul;

// The cases cover plain letters, * and ?, letter case ignored even for Czech letters, bracket sets
// with ranges and ! negation, and literal % and _. The long run of a's against many stars must
// still finish, and it fails because the text holds no c.
TEST(CalculMask, MatchesLikeAFileMask)
{
    const struct {
        const char *text;
        const char *mask;
        bool matches;
    } cases[] = {
        {"abc", "abc", true},    {"abc", "abd", false},   {"abc", "ab", false},     {"ab", "abc", false},
        {"abc", "a*", true},     {"abc", "*c", true},     {"abc", "*b*", true},     {"abc", "*", true},
        {"", "*", true},         {"", "", true},          {"a", "", false},         {"", "?", false},
        {"abc", "a?c", true},    {"abc", "a?", false},    {"abc", "???", true},     {"abc", "a**c", true},
        {"ABC", "abc", true},    {"čaj", "ČAJ", true},    {"Žluť", "žl*", true},    {"b", "[abc]", true},
        {"d", "[abc]", false},   {"m", "[a-z]", true},    {"M", "[a-z]", true},     {"5", "[!0-9]", false},
        {"x", "[!0-9]", true},   {"a-", "a[-]", true},    {"a]", "a]", true},       {"b7", "[a-c][0-9]", true},
        {"mississippi", "m*iss*ppi", true}, {"mississippi", "m*iss*ppix", false},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false},
        {"100%", "100%", true},  {"a_b", "a_b", true},
    };
    // Each row calls MatchesMask directly and streams both strings, so a failure names the row.
    for (const auto &c : cases)
        EXPECT_EQ(MatchesMask(QString::fromUtf8(c.text), QString::fromUtf8(c.mask)), c.matches)
            << c.text << " / " << c.mask;
}

TEST(CalculMask, MalformedMasksAreErrors)
{
    // Each mask has an unclosed bracket set, an empty set (negated or not), or a range with no
    // end. MatchesMask is expected to throw CalcError for these rather than return false.
    for (const char *mask : {"[abc", "[", "a[", "[]", "[!]", "[a-]", "[a-"})
        EXPECT_THROW(MatchesMask(u"abc", QString::fromUtf8(mask)), CalcError) << mask;
}
