#pragma once
// A one-line edit with an optional edit mask (see EditMask) and a letter case: the text field of
// generated record pages. Value() is the text as it is stored (EditMask::StoredText), SetValue()
// shows a stored text; both keep to the mask and the case. Without a mask Value() is the text.
// A password character hides what is typed.
#include "EditMask.h"

#include <QLineEdit>

namespace kv {

class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class CharCase { Normal, Upper, Lower };

    explicit MaskedEdit(QWidget *parent = nullptr);

    void SetEditMask(const QString &mask);
    const EditMask &Mask() const { return m_mask; }
    void SetCharCase(CharCase charCase);
    CharCase GetCharCase() const { return m_case; }

    QString Value() const;
    void SetValue(const QString &value);
    // Nothing entered (an empty mask counts as nothing).
    bool IsEmpty() const { return Value().isEmpty(); }
    // Every required position of the mask is filled (true without a mask or when empty).
    bool IsComplete() const;

    // Hides the text behind this character (a password field); a null character shows it again.
    void SetPasswordChar(QChar c);

private:
    QString cased(const QString &text) const;
    EditMask m_mask;
    CharCase m_case = CharCase::Normal;
};

} // namespace kv
