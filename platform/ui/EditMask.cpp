/*
 * Parses a mask once into slots, one per shown position: a literal, or an input kind with its
 * required flag and letter case. The fields after the ';' separators decide whether literals are
 * stored and which character shows as blank. QtInputMask, StoredText, ShownText and IsComplete all
 * walk the same slot list, so position i of a shown text always belongs to slot i.
 */
#include "EditMask.h"

#include "platform/os/Formats.h"

#include <QStringList>

namespace kv {

namespace {

// Splits the mask at its unescaped ';' (the picture may hold "\;").
QStringList maskFields(const QString &mask)
{
    QStringList fields{QString()};
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        // Escapes count only in the picture; after the first ';' a backslash is an ordinary
        // character.
        if (c == u'\\' && i + 1 < mask.size() && fields.size() == 1) {
            fields.last() += c;
            fields.last() += mask.at(++i);
        } else if (c == u';' && fields.size() < 3) {
            fields.append(QString());
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

} // namespace

EditMask::EditMask(const QString &mask)
{
    const QStringList fields = maskFields(mask);
    // Any first character other than '0' stores literals; an empty or absent field keeps the
    // default, true.
    if (fields.size() > 1 && !fields.at(1).isEmpty())
        m_saveLiterals = fields.at(1).at(0) != u'0';
    if (fields.size() > 2 && !fields.at(2).isEmpty())
        m_blank = fields.at(2).at(0);

    const QString picture = fields.at(0);
    Case letterCase = Case::None;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture.at(i);
        // The slot takes the case in force at this point; case markers continue without adding a
        // slot, so they occupy no position.
        Slot slot;
        slot.letterCase = letterCase;
        switch (c.unicode()) {
        case '!':
            continue;
        case '>':
            letterCase = Case::Upper;
            continue;
        case '<':
            // "<>" is read as one marker that ends any case change.
            if (i + 1 < picture.size() && picture.at(i + 1) == u'>') {
                ++i;
                letterCase = Case::None;
            } else {
                letterCase = Case::Lower;
            }
            continue;
        case '\\':
            // A trailing backslash with nothing after it adds no slot.
            if (++i >= picture.size())
                continue;
            slot.literal = picture.at(i);
            break;
        case 'L': case 'l': slot.kind = Kind::Letter; break;
        case 'A': case 'a': slot.kind = Kind::LetterDigit; break;
        case 'C': case 'c': slot.kind = Kind::Any; break;
        case '0': case '9': slot.kind = Kind::Digit; break;
        case '#': slot.kind = Kind::DigitSign; break;
        case ':': slot.literal = u':'; break;
        case '/': slot.literal = formats().dateSeparator; break;
        case '_': slot.literal = u' '; break;
        default: slot.literal = c; break;
        }
        // Only upper-case L, A, C and '0' are required; '#', an escaped character and every
        // literal never are.
        slot.required = c == u'L' || c == u'A' || c == u'C' || c == u'0';
        m_slots.append(slot);
    }
}

QString EditMask::QtInputMask() const
{
    if (m_slots.isEmpty())
        return {};
    QString out;
    Case current = Case::None;
    for (const Slot &s : m_slots) {
        // A case marker is written only before an input position and only when the case changes;
        // '!' in Qt's language switches case conversion off.
        if (s.kind != Kind::Literal && s.letterCase != current) {
            out += s.letterCase == Case::Upper ? u'>' : s.letterCase == Case::Lower ? u'<' : u'!';
            current = s.letterCase;
        }
        switch (s.kind) {
        case Kind::Literal:
            // Qt reads letters, digits and its markers as placeholders: every literal goes escaped.
            if (s.literal != u' ')
                out += u'\\';
            out += s.literal;
            break;
        case Kind::Letter: out += s.required ? u'A' : u'a'; break;
        case Kind::LetterDigit: out += s.required ? u'N' : u'n'; break;
        case Kind::Any: out += s.required ? u'X' : u'x'; break;
        case Kind::Digit: out += s.required ? u'9' : u'0'; break;
        case Kind::DigitSign: out += u'#'; break;
        }
    }
    // Qt's blank after the ';' is the mask's own blank, so the shown text uses the character the
    // field definition names.
    return out + u';' + m_blank;
}

bool EditMask::isBlankAt(const QString &shown, int i) const
{
    // A position past the end of the shown text counts as blank, and so does a space.
    return i >= shown.size() || shown.at(i) == m_blank || shown.at(i) == u' ';
}

QString EditMask::StoredText(const QString &shown) const
{
    if (m_slots.isEmpty())
        return shown;
    QString out;
    bool entered = false;
    for (int i = 0; i < m_slots.size(); ++i) {
        const Slot &s = m_slots.at(i);
        if (s.kind == Kind::Literal) {
            if (m_saveLiterals)
                out += s.literal;
        } else if (isBlankAt(shown, i)) {
            out += u' ';
        } else {
            out += shown.at(i);
            entered = true;
        }
    }
    // Literals alone are not input: with "!99:99;1;_", the shown "__:__" stores as empty rather
    // than "  :  ".
    if (!entered)
        return {};
    // Only trailing spaces go; leading and inner blanks stay, so "_5:3_" stores " 5:3".
    while (out.endsWith(u' '))
        out.chop(1);
    return out;
}

QString EditMask::ShownText(const QString &stored) const
{
    if (m_slots.isEmpty())
        return stored;
    QString out;
    qsizetype next = 0;
    for (const Slot &s : m_slots) {
        if (s.kind == Kind::Literal) {
            out += s.literal;
            // A stored text with literals has them at the same place.
            if (m_saveLiterals && next < stored.size())
                ++next;
            continue;
        }
        // A space in the stored value, or its end, gives a blank. Under ">LL 000;0;_" the stored
        // "ab12" shows as "AB 12_": the literal space takes no stored character, the case is
        // raised, and the missing last digit becomes '_'.
        if (next < stored.size() && stored.at(next) != u' ') {
            const QChar c = stored.at(next);
            out += s.letterCase == Case::Upper ? c.toUpper() : s.letterCase == Case::Lower ? c.toLower() : c;
        } else {
            out += m_blank;
        }
        ++next;
    }
    return out;
}

bool EditMask::IsComplete(const QString &shown) const
{
    // Optional positions never make a text incomplete; with no slots, every text counts as
    // complete.
    for (int i = 0; i < m_slots.size(); ++i)
        if (m_slots.at(i).required && isBlankAt(shown, i))
            return false;
    return true;
}

} // namespace kv
