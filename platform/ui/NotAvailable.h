#pragma once
// Commands whose windows come with a later part of a program: they stand in their menus where
// users will find them, but are not offered yet.
#include <QAction>
#include <QString>

namespace kv {

inline const QString NotAvailableText = QStringLiteral("Tato funkce zatím není k dispozici.");

// Disables the item and tells why in its status tip.
inline void MarkNotAvailable(QAction &action)
{
    action.setEnabled(false);
    action.setStatusTip(NotAvailableText);
}

} // namespace kv
