// The formula's preparation and its tokens.
#include "uCalcul.h"

#include "uCalculFunctions.h"
#include "uCalculValues.h"

#include <vector>

using namespace calcul;

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool startsName(QChar c) { return c == u'_' || c.isLetter(); }
bool continuesName(QChar c) { return c == u'_' || c == u'.' || isDigit(c) || c.isLetter(); }

// The position of the '(' in front of which a new argument group begins: scanning back from
// `end`, ')' counts -1 and '(' +1, double-quoted strings and names between apostrophes are
// skipped; -1 when the count never becomes positive.
qsizetype groupStart(const QString &text, qsizetype end)
{
    int count = 0;
    for (qsizetype i = end - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            --i;
            while (i >= 0 && text[i] != c)
                --i;
        } else if (c == u')') {
            --count;
        } else if (c == u'(') {
            if (++count > 0)
                return i;
        }
    }
    return -1;
}

} // namespace

QString TCalcul::BracketArguments(const QString &text)
{
    if (!text.contains(u','))
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 2 + 8);
    // Every open argument group remembers the parenthesis depth it was opened at; a parenthesis
    // thus changes the balance of every open group at once.
    std::vector<int> groups;
    int depth = 0;
    QChar closing; // the end of the string or name being copied, if any
    for (const QChar c : text) {
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
            out += c;
            continue;
        }
        switch (c.unicode()) {
        case u'"':
        case u'\'':
            closing = c;
            out += c;
            break;
        case u'(':
            ++depth;
            out += c;
            break;
        case u')':
            --depth;
            while (!groups.empty() && depth < groups.back()) {
                out += u')'; // the end of the argument list closes its last argument
                groups.pop_back();
            }
            out += c;
            break;
        case u',':
            if (!groups.empty() && groups.back() == depth) {
                out += QLatin1String("),("); // the next argument of the same list
            } else {
                const qsizetype start = groupStart(out, out.size());
                if (start >= 0)
                    out.insert(start, u'(');
                out += QLatin1String("),(");
                groups.push_back(depth);
            }
            break;
        default:
            out += c;
        }
    }
    return out;
}

void TCalcul::Fail(const QString &message)
{
    SetError(message);
    throw CalcError();
}

void TCalcul::NextToken()
{
    const int previous = LastToken;
    const qsizetype n = Source.size();
    const QChar *s = Source.constData();
    qsizetype i = ScanPos - 1;
    while (i < n && (s[i].unicode() <= 13 || s[i] == u' '))
        ++i;

    int token = KEnd;
    auto number = [&](qsizetype start) {
        qsizetype j = start;
        if (s[j] == u'-')
            ++j;
        while (j < n && isDigit(s[j]))
            ++j;
        if (j < n && s[j] == u'.') {
            ++j;
            if (j >= n || !isDigit(s[j]))
                Fail(QStringLiteral("Wrong number in ") + Formula);
            while (j < n && isDigit(s[j]))
                ++j;
        }
        if (j < n && (s[j] == u'e' || s[j] == u'E')) {
            ++j;
            if (j < n && (s[j] == u'+' || s[j] == u'-'))
                ++j;
            if (j >= n || !isDigit(s[j]))
                Fail(QStringLiteral("Wrong number in ") + Formula);
            while (j < n && isDigit(s[j]))
                ++j;
        }
        TokenText = Source.mid(start, j - start);
        return j;
    };
    // A name followed directly by ":=" is a definition: the text up to the next ';' outside
    // double quotes (and names between apostrophes) becomes a pending line "@@name=[text]",
    // evaluated where the name stands.
    auto definition = [&](const QString &name, qsizetype j) {
        if (j + 1 < n && s[j] == u':' && s[j + 1] == u'=') {
            qsizetype k = j + 2;
            QChar closing;
            while (k < n && (!closing.isNull() || s[k] != u';')) {
                if (closing.isNull() && (s[k] == u'"' || s[k] == u'\''))
                    closing = s[k];
                else if (s[k] == closing)
                    closing = QChar();
                ++k;
            }
            TokenText = QLatin1String("@@") + name;
            Variables.push_back({TokenText, u'[' + Source.mid(j + 2, k - j - 2) + u']'});
            return k;
        }
        TokenText = name;
        return j;
    };

    if (i < n) {
        const QChar c = s[i];
        switch (c.unicode()) {
        case u'(': token = KOpen; ++i; break;
        case u')': token = KClose; ++i; break;
        case u'+': token = KPlus; ++i; break;
        case u'*': token = KTimes; ++i; break;
        case u'/': token = KDivide; ++i; break;
        case u'^': token = KPower; ++i; break;
        case u'=': token = KEqual; ++i; break;
        case u',': token = KComma; ++i; break;
        case u';': token = KSemicolon; ++i; break;
        case u'|':
            token = KConcat;
            i += (i + 1 < n && s[i + 1] == u'|') ? 2 : 1;
            break;
        case u'<':
            if (i + 1 < n && s[i + 1] == u'=') {
                token = KLessEqual;
                i += 2;
            } else if (i + 1 < n && s[i + 1] == u'>') {
                token = KNotEqual;
                i += 2;
            } else {
                token = KLess;
                ++i;
            }
            break;
        case u'>':
            if (i + 1 < n && s[i + 1] == u'=') {
                token = KGreaterEqual;
                i += 2;
            } else {
                token = KGreater;
                ++i;
            }
            break;
        case u'-':
            // A minus that opens the formula or a parenthesis and stands right before a digit
            // belongs to the number.
            if (i + 1 < n && isDigit(s[i + 1]) && (previous == KNone || previous == KOpen)) {
                token = KNumber;
                i = number(i);
            } else {
                token = KMinus;
                ++i;
            }
            break;
        case u'"': {
            QString value;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    Fail(QStringLiteral("String value end error"));
                if (s[j] == u'"') {
                    if (j + 1 < n && s[j + 1] == u'"') {
                        value += u'"';
                        j += 2;
                        continue;
                    }
                    break;
                }
                value += s[j++];
            }
            TokenText = value;
            token = KString;
            i = j + 1;
            break;
        }
        case u'\'': {
            // A name between apostrophes may hold any character but the apostrophe; the
            // apostrophes do not belong to it.
            const qsizetype close = Source.indexOf(u'\'', i + 1);
            if (close < 0)
                Fail(QStringLiteral("Invalid varaible name ") + Source.mid(i + 1));
            token = KName;
            i = definition(Source.mid(i + 1, close - i - 1), close + 1);
            break;
        }
        default:
            if (isDigit(c)) {
                token = KNumber;
                i = number(i);
            } else if (startsName(c)) {
                qsizetype j = i + 1;
                while (j < n && continuesName(s[j]))
                    ++j;
                const QStringView name(s + i, j - i);
                static const struct {
                    QLatin1StringView word;
                    int token;
                } keywords[] = {
                    {QLatin1StringView("div"), KDiv},   {QLatin1StringView("mod"), KMod},
                    {QLatin1StringView("and"), KAnd},   {QLatin1StringView("or"), KOr},
                    {QLatin1StringView("like"), KLike}, {QLatin1StringView("wildcard"), KWildcard},
                };
                token = KName;
                for (const auto &k : keywords)
                    if (name.compare(k.word, Qt::CaseInsensitive) == 0)
                        token = k.token;
                if (token != KName) {
                    i = j;
                } else if (j < n && s[j] == u'(') {
                    // The '(' belongs to the function's token text but is read again on its own.
                    TokenCode = FunctionCode(QStringView(s + i, j - i + 1));
                    if (TokenCode == KNone)
                        Fail(QStringLiteral("Invalid function ") + name.toString() + QLatin1String("(...)"));
                    token = KFunction;
                    i = j;
                } else {
                    i = definition(name.toString(), j);
                }
            } else {
                i = n; // any other character ends the formula
            }
        }
    }
    ScanPos = int(i + 1);
    TokenBefore = previous;
    LastToken = token;
}
