/*
 * Tells from an event's type and receiver whether a text area is about to paste clipboard data
 * that offers no format. A key press is checked on the text area itself. A middle-button release
 * is checked on a widget whose parent is a text area, and only where the clipboard supports a
 * selection.
 */
#include "EmptyPaste.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kv {

namespace {

bool isTextArea(const QObject *object)
{
    return object && (qobject_cast<const QTextEdit *>(object) || qobject_cast<const QPlainTextEdit *>(object));
}

} // namespace

bool ClipboardOffersData(QClipboard::Mode mode)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *mime = clipboard ? clipboard->mimeData(mode) : nullptr;
    // A missing clipboard, no data, or data with an empty format list all count as offering
    // nothing.
    return mime && !mime->formats().isEmpty();
}

bool IsEmptyPaste(const QObject *receiver, const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // The key goes to the text area itself.
        return static_cast<const QKeyEvent *>(event)->matches(QKeySequence::Paste) && isTextArea(receiver)
            && !ClipboardOffersData();
    case QEvent::MouseButtonRelease: {
        // The click lands on the text area's viewport.
        if (static_cast<const QMouseEvent *>(event)->button() != Qt::MiddleButton || !receiver || !isTextArea(receiver->parent()))
            return false;
        const QClipboard *clipboard = QGuiApplication::clipboard();
        // Where the clipboard has no selection, a middle click is let through unchanged.
        return clipboard && clipboard->supportsSelection() && !ClipboardOffersData(QClipboard::Selection);
    }
    default:
        return false;
    }
}

} // namespace kv
