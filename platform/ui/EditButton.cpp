/*
 * Adds or removes the trailing action of a line edit. Repeated calls with the same state change
 * nothing, as long as the caller keeps the returned pointer and passes it back as current.
 */
#include "EditButton.h"

#include <QAction>
#include <QLineEdit>

namespace kv {

QAction *ShowEditButton(QLineEdit *edit, QAction *current, bool shown, const QIcon &icon, const QString &name,
                        std::function<void()> onClick)
{
    if (shown && !current) {
        current = edit->addAction(icon, QLineEdit::TrailingPosition);
        current->setObjectName(name);
        QObject::connect(current, &QAction::triggered, edit, std::move(onClick));
    } else if (!shown && current) {
        edit->removeAction(current);
        delete current;
        current = nullptr;
    }
    return current;
}

} // namespace kv
