#pragma once
// Key and focus tests shared by the windows.
#include <QFocusEvent>
#include <QKeyEvent>

namespace kv {

// Enter on either the main keyboard (Return) or the keypad (Enter).
inline bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

inline bool IsEnterKey(const QKeyEvent *event)
{
    return IsEnterKey(event->key());
}

// A focus change that leaves a control for another control of the same window: not for a
// message box, a dialog or a menu opened from it, after which the focus comes back.
inline bool LeavesForAnotherControl(const QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace kv
