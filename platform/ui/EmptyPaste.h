#pragma once
// Pasting clipboard content that offers no format at all into a text area (QTextEdit,
// QPlainTextEdit) ends the program in the Qt version we build on: its text control reads the
// first of the formats without looking whether there is one. An empty clipboard under X11 is
// such content (so is an empty selection, which a middle click pastes), and so is an empty
// QMimeData put on the clipboard. Both programs refuse these pastes in one place, their
// application object (kv::Application); code that pastes by itself asks ClipboardOffersData
// first.
#include <QClipboard>

class QEvent;
class QObject;

namespace kv {

// Whether the clipboard (or the selection) holds content that offers at least one format.
bool ClipboardOffersData(QClipboard::Mode mode = QClipboard::Clipboard);

// Whether the event, delivered to the receiver, would make a text area paste content that
// offers no format: a paste key (Ctrl+V, Shift+Insert) in a text area, or a middle click on its
// viewport where the platform pastes the selection. Such an event is to be dropped: there is
// nothing to paste.
bool IsEmptyPaste(const QObject *receiver, const QEvent *event);

} // namespace kv
