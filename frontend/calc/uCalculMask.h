#pragma once
// File-mask matching for the formula language's like and wildcard operators. Letter case is
// ignored. '*' matches any run of characters, '?' exactly one, "[abc]" one of a set, "[a-z]" one of
// a range, "[!a-z]" one character outside the set. Other characters match themselves.
#include <QStringView>

namespace calcul {

// True when the whole text matches the mask. A malformed mask (a '[' without its ']', an empty
// set, a range without its end) throws CalcError.
bool MatchesMask(QStringView text, QStringView mask);

} // namespace calcul
