#pragma once
// Key tests shared by the windows.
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

} // namespace kv
