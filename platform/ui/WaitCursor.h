#pragma once
// The hourglass while a piece of work runs: shown when the object is made, taken away when it
// goes out of scope, whatever way the scope is left. Nested ones stack.
#include <QApplication>

namespace kv {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace kv
