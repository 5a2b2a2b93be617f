/*
 * Runs every text of the edit through two filters: the letter case (cased) and, when a mask is
 * set, EditMask's mapping between stored and shown text. Value turns the displayed text back into
 * its stored form, and SetValue applies the case to a stored text and passes its shown form to
 * setText. Changing the mask or the case first reads the value and then writes it back, so what
 * was entered survives the change.
 */
#include "MaskedEdit.h"

#include <QProxyStyle>

namespace kv {

namespace {

// The application's style, but for the character that stands for each hidden one.
class PasswordCharStyle : public QProxyStyle {
public:
    // The parent ties the style's lifetime to the edit, since setStyle does not take ownership of
    // it.
    PasswordCharStyle(QChar c, QObject *owner) : m_char(c) { setParent(owner); }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *ret) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return m_char.unicode();
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }

private:
    QChar m_char;
};

} // namespace

MaskedEdit::MaskedEdit(QWidget *parent) : QLineEdit(parent)
{
    // Typed text follows the letter case at once, keeping the caret where it was.
    connect(this, &QLineEdit::textEdited, this, [this] {
        const QString value = Value();
        // Leaving early when the text is already in case spares a reset of the text on every
        // keystroke.
        if (cased(value) == value)
            return;
        // setText puts the caret at the end, so its position is saved and restored.
        const int pos = cursorPosition();
        SetValue(value);
        setCursorPosition(pos);
    });
}

void MaskedEdit::SetEditMask(const QString &mask)
{
    // The value has to be read under the old mask, before it is replaced.
    const QString value = Value();
    m_mask = EditMask(mask);
    setInputMask(m_mask.QtInputMask());
    SetValue(value);
}

void MaskedEdit::SetCharCase(CharCase charCase)
{
    m_case = charCase;
    SetValue(Value());
}

QString MaskedEdit::cased(const QString &text) const
{
    switch (m_case) {
    case CharCase::Upper: return text.toUpper();
    case CharCase::Lower: return text.toLower();
    case CharCase::Normal: break;
    }
    return text;
}

QString MaskedEdit::Value() const
{
    // With a mask the displayed text, blanks of unfilled positions included, is what StoredText
    // converts.
    return m_mask.IsEmpty() ? text() : m_mask.StoredText(displayText());
}

void MaskedEdit::SetValue(const QString &value)
{
    const QString v = cased(value);
    setText(m_mask.IsEmpty() ? v : m_mask.ShownText(v));
}

bool MaskedEdit::IsComplete() const
{
    // An empty field counts as complete, so only a partly filled entry fails.
    return m_mask.IsEmpty() || IsEmpty() || m_mask.IsComplete(displayText());
}

} // namespace kv

namespace kv {

void MaskedEdit::SetPasswordChar(QChar c)
{
    // A null character only switches back to normal echo; a proxy style set earlier stays
    // installed.
    if (c.isNull()) {
        setEchoMode(QLineEdit::Normal);
        return;
    }
    setStyle(new PasswordCharStyle(c, this));
    setEchoMode(QLineEdit::Password);
}

} // namespace kv
