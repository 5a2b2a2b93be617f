#include "TypingLimit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QToolTip>
#include <QValidator>

namespace kv {

namespace {

// A line break or a tab: the end of a line or of a cell copied from a table.
bool isBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The validator behind the rule. QLineEdit validates a change after it has made it, and
// validates a text the program sets as well: a text set by the program (the edit then reports
// itself unmodified) is always taken, and the length a user's change is compared with is
// followed from the edit's accepted changes.
class LengthValidator : public QValidator {
public:
    LengthValidator(QLineEdit &edit, int limit, QValidator *inner)
        : QValidator(&edit), m_limit(limit), m_inner(inner), m_edit(&edit), m_kept(int(edit.text().size()))
    {
        setObjectName(QStringLiteral("TypingLimit"));
        connect(&edit, &QLineEdit::textChanged, this, [this](const QString &text) {
            m_kept = int(text.size());
            // The edit takes a cleaned text as if the program had set it; it stays the user's change.
            if (m_cleaned && m_edit) {
                m_cleaned = false;
                m_edit->setModified(true);
            }
        });
    }

    State validate(QString &input, int &pos) const override
    {
        if (m_edit && m_edit->isModified()) {
            const QString clean = OneLineText(input);
            if (clean != input) {
                // The cursor stays after what was inserted: after the space a break became.
                qsizetype at = OneLineText(input.left(pos)).size();
                if (pos > 0 && isBreak(input.at(pos - 1)) && at > 0 && at < clean.size() && clean.at(at) == u' ')
                    ++at;
                pos = int(at);
                input = clean;
                m_cleaned = true;
            }
            if (m_limit > 0 && input.size() > std::max(m_limit, m_kept)) {
                m_cleaned = false;
                refused();
                return Invalid;
            }
        }
        const State state = m_inner ? m_inner->validate(input, pos) : Acceptable;
        if (state == Invalid)
            m_cleaned = false;
        return state;
    }
    void fixup(QString &input) const override
    {
        if (m_inner)
            m_inner->fixup(input);
    }

    int m_limit;
    QPointer<QValidator> m_inner;

private:
    void refused() const
    {
        QApplication::beep();
        QToolTip::showText(m_edit->mapToGlobal(QPoint(0, m_edit->height())), RefusedLengthNote(m_limit), m_edit);
    }

    QPointer<QLineEdit> m_edit;
    int m_kept;
    mutable bool m_cleaned = false;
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
    edit.setValidator(new LengthValidator(edit, limit, const_cast<QValidator *>(edit.validator())));
}

int TypingLimit(const QLineEdit &edit)
{
    const LengthValidator *own = limitOf(edit);
    return own ? std::max(own->m_limit, 0) : 0;
}

QString OneLineText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (const QChar c : text) {
        if (isBreak(c)) {
            pendingSpace = !out.isEmpty();
        } else if (c.category() != QChar::Other_Control) {
            if (pendingSpace)
                out += u' ';
            pendingSpace = false;
            out += c;
        }
    }
    return out;
}

QString RefusedLengthNote(int limit)
{
    // Czech counts: 1 znak, 2 to 4 znaky, 5 and more znaků.
    const char *word = limit == 1 ? "znak" : (limit >= 2 && limit <= 4 ? "znaky" : "znaků");
    return QStringLiteral("Do pole se vejde nejvýše %1 %2.").arg(limit).arg(QString::fromUtf8(word));
}

} // namespace kv
