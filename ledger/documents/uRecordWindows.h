#pragma once
// What the ledger's record windows share: how a window is opened from a list, and the windows of
// later parts of the ledger that they open.
#include "ledger/core/uNotAvailable.h"

#include <QString>

#include <functional>

class QWidget;

// How a record window is opened from its list: a new record, the list's current record to edit,
// or a copy of it to be stored as a new one.
enum class OpenMode { New, Edit, Copy };

// Windows of later parts of the ledger that the record windows open. The program sets a hook
// when its window exists; while a hook is not set, the button or key that leads there shows the
// not-available message.
struct OtherWindows {
    // The scanned copies of a record: kind 'D' (document) or 'F' (invoice), key, caption.
    std::function<void(QChar kind, const QString &key, const QString &caption)> Scans;
};
OtherWindows &LedgerOtherWindows();

// Runs a hook with its arguments, or shows the not-available message when it is not set.
template <typename Hook, typename... Args>
void OpenOtherWindow(const Hook &hook, Args &&...args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
    else
        ShowNotAvailable();
}
