#include "TypingLimit.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace kv {

namespace {

// The validator behind the limit. QLineEdit validates a change after it has made it, and
// validates a text the program sets as well: a text set by the program (the edit then reports
// itself unmodified) is always taken, and the length a user's change is compared with is
// followed from the edit's accepted changes.
class LengthValidator : public QValidator {
public:
    LengthValidator(QLineEdit &edit, int limit, QValidator *inner)
        : QValidator(&edit), m_limit(limit), m_inner(inner), m_edit(&edit), m_kept(int(edit.text().size()))
    {
        setObjectName(QStringLiteral("TypingLimit"));
        connect(&edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_kept = int(text.size()); });
    }

    State validate(QString &input, int &pos) const override
    {
        const bool typed = m_edit && m_edit->isModified();
        if (typed && m_limit > 0 && input.size() > std::max(m_limit, m_kept))
            return Invalid;
        return m_inner ? m_inner->validate(input, pos) : Acceptable;
    }
    void fixup(QString &input) const override
    {
        if (m_inner)
            m_inner->fixup(input);
    }

    int m_limit;
    QPointer<QValidator> m_inner;

private:
    QPointer<QLineEdit> m_edit;
    int m_kept;
};

LengthValidator *limitOf(const QLineEdit &edit)
{
    auto *v = const_cast<QValidator *>(edit.validator());
    return v && v->objectName() == QLatin1String("TypingLimit") ? static_cast<LengthValidator *>(v) : nullptr;
}

} // namespace

void LimitTyping(QLineEdit &edit, int limit)
{
    if (LengthValidator *own = limitOf(edit)) {
        own->m_limit = limit;
        return;
    }
    if (limit <= 0)
        return;
    edit.setValidator(new LengthValidator(edit, limit, const_cast<QValidator *>(edit.validator())));
}

int TypingLimit(const QLineEdit &edit)
{
    const LengthValidator *own = limitOf(edit);
    return own ? std::max(own->m_limit, 0) : 0;
}

} // namespace kv
