#pragma once
// The edit masks kept with the fields ("!99:99;1;_", ">LL 000;0;_"): a picture of the text, a
// flag whether the literal characters are stored with the value, and the character shown for an
// empty position, separated by ';'. EditMask reads one and gives what QLineEdit needs (its own
// input mask language, where '9' and '0' mean the opposite) and the stored form of a shown text.
//
// Picture characters: L/l letter, A/a letter or digit, C/c any character, 0/9 digit, # digit or
// sign (upper case required, lower case optional; '0' required, '9' optional), > upper case and
// < lower case from here on, <> no case change, \ the next character as it is, ':' the time
// separator, '/' the date separator ('.'), '_' a blank, '!' accepted (no effect here); anything
// else stands for itself. A stored value has the blanks of unfilled positions as spaces,
// trailing spaces removed, and is empty when nothing was entered.
#include <QChar>
#include <QString>
#include <QVector>

namespace kv {

class EditMask {
public:
    EditMask() = default;
    explicit EditMask(const QString &mask);

    bool IsEmpty() const { return m_slots.isEmpty(); }
    // The same mask in QLineEdit's language (empty for no mask).
    QString QtInputMask() const;
    bool SavesLiterals() const { return m_saveLiterals; }
    QChar Blank() const { return m_blank; }
    int Length() const { return int(m_slots.size()); }

    // The value stored for a text shown with the mask (QLineEdit::displayText).
    QString StoredText(const QString &shown) const;
    // The text to show for a stored value: with the literals when the mask saves them, else the
    // value's characters fill the input positions in order. Blanks show as Blank().
    QString ShownText(const QString &stored) const;
    // True when every required position of the shown text is filled.
    bool IsComplete(const QString &shown) const;

private:
    enum class Kind { Literal, Letter, LetterDigit, Any, Digit, DigitSign };
    enum class Case { None, Upper, Lower };
    struct Slot {
        Kind kind = Kind::Literal;
        bool required = false;
        Case letterCase = Case::None;
        QChar literal;
    };
    bool isBlankAt(const QString &shown, int i) const;
    QVector<Slot> m_slots;
    bool m_saveLiterals = true;
    QChar m_blank = u'_';
};

} // namespace kv
