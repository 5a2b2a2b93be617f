/*
 * Matches a text against a file mask in two passes. First the mask is compiled into a list of
 * elements: literal, any one, any run and set. The ranges of every set go into one shared range
 * list, which each set element indexes by its first position and count. Then a greedy scan walks
 * the text and the elements together and remembers the last '*' and the text position where it
 * began. On a mismatch it retries with that '*' taking one more character. Both the mask and the
 * text are upper-cased, so letter case never matters.
 */
#include "uCalculMask.h"

#include "uCalculValues.h"

#include <vector>

namespace calcul {

namespace {

enum class Step { Literal, AnyOne, AnyRun, Set };

struct Element {
    Step step;
    char16_t ch = 0;       // Literal: the character, upper-cased
    bool negated = false;  // Set: "[!...]"
    qsizetype first = 0;   // Set: its ranges in the range list
    qsizetype count = 0;
};

struct Range {
    char16_t low, high; // upper-cased
};

char16_t upper(QChar c) { return c.toUpper().unicode(); }

// Tells whether one upper-cased text character satisfies a single-character element. AnyRun always
// gives false here, because MatchesMask handles it before calling this. A set matches when the
// character falls in any of its ranges, and negation flips the answer: for "[!a-c]" and 'B',
// inside is true, so the result is false.
bool matchesOne(const Element &e, const std::vector<Range> &ranges, char16_t c)
{
    switch (e.step) {
    case Step::Literal:
        return e.ch == c;
    case Step::AnyOne:
        return true;
    case Step::Set: {
        bool inside = false;
        for (qsizetype r = e.first; r < e.first + e.count && !inside; ++r)
            inside = c >= ranges[size_t(r)].low && c <= ranges[size_t(r)].high;
        return inside != e.negated;
    }
    case Step::AnyRun:
        break;
    }
    return false;
}

} // namespace

bool MatchesMask(QStringView text, QStringView mask)
{
    std::vector<Element> elements;
    std::vector<Range> ranges;
    elements.reserve(size_t(mask.size()));
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask[i];
        if (c == u'*') {
            // Consecutive stars collapse into one element, since "**" matches exactly what "*"
            // does and the scan only remembers the last star.
            if (elements.empty() || elements.back().step != Step::AnyRun)
                elements.push_back({Step::AnyRun});
            ++i;
        } else if (c == u'?') {
            elements.push_back({Step::AnyOne});
            ++i;
        } else if (c == u'[') {
            Element e{Step::Set};
            ++i;
            if (i < mask.size() && mask[i] == u'!') {
                e.negated = true;
                ++i;
            }
            e.first = qsizetype(ranges.size());
            for (;;) {
                if (i >= mask.size())
                    throw CalcError(); // no closing ']'
                if (mask[i] == u']') {
                    ++i;
                    break;
                }
                const char16_t low = upper(mask[i]);
                // A character followed by '-' starts a range that ends at the character after the
                // dash, so "[a-]" throws while a leading '-', as in "[-a]", is a plain member. The
                // ends are not reordered, so "[z-a]" matches nothing.
                if (i + 1 < mask.size() && mask[i + 1] == u'-') {
                    if (i + 2 >= mask.size() || mask[i + 2] == u']')
                        throw CalcError(); // a range without its end
                    ranges.push_back({low, upper(mask[i + 2])});
                    i += 3;
                } else {
                    ranges.push_back({low, low});
                    ++i;
                }
            }
            e.count = qsizetype(ranges.size()) - e.first;
            if (e.count == 0)
                throw CalcError(); // an empty set
            elements.push_back(e);
        } else {
            elements.push_back({Step::Literal, upper(c)});
            ++i;
        }
    }

    // Every element but '*' takes exactly one character, so going back to the last '*' is enough.
    const qsizetype n = text.size();
    const qsizetype m = qsizetype(elements.size());
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < n) {
        // A star is recorded together with the text position where it began, and at first it
        // matches nothing.
        if (p < m && elements[size_t(p)].step == Step::AnyRun) {
            starP = p++;
            starT = t;
        } else if (p < m && matchesOne(elements[size_t(p)], ranges, upper(text[t]))) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Once the text is used up, only trailing stars may remain, and each of them matches the empty
    // run.
    while (p < m && elements[size_t(p)].step == Step::AnyRun)
        ++p;
    return p == m;
}

} // namespace calcul
