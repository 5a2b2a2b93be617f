#include "TypingLimit.h"

#include "platform/os/Win1250.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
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

// The text without the characters WIN1250 cannot hold (line and paragraph separators, the
// memo's own line breaks, stay); the first one dropped in *refused.
QString withoutUnholdable(const QString &text, QString &refused)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || (!c.isSurrogate() && win1250Byte(c.unicode()) >= 0)) {
            out += c;
            continue;
        }
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        if (refused.isEmpty())
            refused = text.mid(i, length);
        i += length - 1;
    }
    return out;
}

// The cleaning of a memo. It follows the document's changes: a change the program makes with
// setPlainText runs while the document records no undo steps, and stays as it is; every other
// change (typing, pasting, dropping, an input method) is cleaned where it happened, as one step
// with it.
class MemoCleaner : public QObject {
public:
    MemoCleaner(QPlainTextEdit &memo, bool win1250Only) : QObject(&memo), m_win1250Only(win1250Only), m_memo(&memo)
    {
        setObjectName(QStringLiteral("CleanMemoTyping"));
        QTextDocument *doc = memo.document();
        connect(doc, &QTextDocument::contentsChange, this, [this, doc](int position, int, int added) {
            if (m_busy || added <= 0 || !doc->isUndoRedoEnabled())
                return;
            m_dirty = true;
            m_from = std::min(m_from, position);
            m_to = std::max(m_to, position + added);
        });
        connect(doc, &QTextDocument::contentsChanged, this, &MemoCleaner::clean);
    }

    bool m_win1250Only;

private:
    void clean()
    {
        if (m_busy || !m_dirty || !m_memo)
            return;
        QTextDocument *doc = m_memo->document();
        const int from = std::max(0, m_from), to = std::min(m_to, doc->characterCount() - 1);
        m_dirty = false;
        m_from = INT_MAX;
        m_to = 0;
        if (from >= to)
            return;
        QTextCursor range(doc);
        range.setPosition(from);
        range.setPosition(to, QTextCursor::KeepAnchor);
        // The document's own text of the range (block ends as paragraph separators), cleaned.
        const QString original = range.selectedText();
        QString out = MemoText(original), refused;
        if (m_win1250Only)
            out = withoutUnholdable(out, refused);
        if (out != original) {
            m_busy = true;
            QTextCursor edit = m_memo->textCursor();
            const bool atEnd = edit.position() == to;
            range.joinPreviousEditBlock();
            range.insertText(out);
            range.endEditBlock();
            if (atEnd) {
                edit.setPosition(range.position());
                m_memo->setTextCursor(edit);
            }
            m_busy = false;
        }
        if (!refused.isEmpty()) {
            QApplication::beep();
            QToolTip::showText(m_memo->mapToGlobal(QPoint(0, m_memo->height())), RefusedCharacterNote(refused), m_memo);
        }
    }

    QPointer<QPlainTextEdit> m_memo;
    bool m_busy = false;
    bool m_dirty = false;
    int m_from = INT_MAX, m_to = 0;
};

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

// The one cleaning rule of both kinds of edits. A memo keeps its lines and tabs (a CR LF or a
// lone CR becoming one line break); a one-line edit turns each run of them between words into
// one space and drops them at either end. Any other control character goes.
static QString CleanText(const QString &text, bool keepLines)
{
    QString out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isBreak(c)) {
            if (!keepLines)
                pendingSpace = !out.isEmpty();
            else if (c != u'\r')
                out += c;
            else if (i + 1 >= text.size() || text.at(i + 1) != u'\n')
                out += u'\n';
        } else if (c.category() != QChar::Other_Control) {
            if (pendingSpace)
                out += u' ';
            pendingSpace = false;
            out += c;
        }
    }
    return out;
}

QString OneLineText(const QString &text)
{
    return CleanText(text, false);
}

QString MemoText(const QString &text)
{
    return CleanText(text, true);
}

void CleanMemoTyping(QPlainTextEdit &memo, bool win1250Only)
{
    if (auto *own = memo.findChild<MemoCleaner *>(QStringLiteral("CleanMemoTyping"), Qt::FindDirectChildrenOnly)) {
        own->m_win1250Only = win1250Only;
        return;
    }
    new MemoCleaner(memo, win1250Only);
}

QString RefusedCharacterNote(const QString &character)
{
    return QStringLiteral("Znak „%1“ nelze uložit.").arg(character);
}

QString RefusedLengthNote(int limit)
{
    // Czech counts: 1 znak, 2 to 4 znaky, 5 and more znaků.
    const char *word = limit == 1 ? "znak" : (limit >= 2 && limit <= 4 ? "znaky" : "znaků");
    return QStringLiteral("Do pole se vejde nejvýše %1 %2.").arg(limit).arg(QString::fromUtf8(word));
}

} // namespace kv
