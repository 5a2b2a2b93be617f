#include "ComboEdit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace kv {

namespace {

QIcon ellipsisIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int x : {3, 7, 11})
        p.drawRect(x, 11, 2, 2);
    return QIcon(pixmap);
}

} // namespace

ComboEdit::ComboEdit(QWidget *parent) : QLineEdit(parent)
{
    m_button = addAction(ellipsisIcon(), QLineEdit::TrailingPosition);
    m_button->setObjectName(QStringLiteral("actButton"));
    connect(m_button, &QAction::triggered, this, &ComboEdit::ButtonClicked);
}

void ComboEdit::SetButtonKind(ButtonKind kind)
{
    m_kind = kind;
    m_button->setIcon(kind == ButtonKind::Ellipsis ? ellipsisIcon() : style()->standardIcon(QStyle::SP_ArrowDown));
}

void ComboEdit::SetTypingAllowed(bool allowed)
{
    m_typing = allowed;
    setAcceptDrops(allowed);
    // Text composed through a dead key or an input method arrives as no key press.
    setAttribute(Qt::WA_InputMethodEnabled, allowed);
}

void ComboEdit::ClickButton()
{
    if (isEnabled())
        emit ButtonClicked();
}

void ComboEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
        ClickButton();
        return;
    }
    if (!m_typing) {
        // Keys that move the focus or reach the window (Tab, Enter, Escape) pass on; the rest,
        // editing keys included, are swallowed.
        switch (event->key()) {
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape:
            event->ignore();
            return;
        default:
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void ComboEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!m_typing) {
        event->accept(); // nothing committed or being composed reaches the text
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void ComboEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_typing) { // the menu would offer Paste and Delete
        event->accept();
        return;
    }
    QLineEdit::contextMenuEvent(event);
}

} // namespace kv
