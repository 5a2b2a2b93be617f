#pragma once
// The button at the right end of an edit (calendar, calculator): shown or taken away again.
#include <QIcon>
#include <QString>

#include <functional>

class QAction;
class QLineEdit;

namespace kv {

// With shown set, the edit gets the button when it has none (current is nullptr), named and
// calling onClick; without it, the button is removed. Returns the button, nullptr when there is
// none.
QAction *ShowEditButton(QLineEdit *edit, QAction *current, bool shown, const QIcon &icon, const QString &name,
                        std::function<void()> onClick);

} // namespace kv
