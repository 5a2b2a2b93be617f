#pragma once
// Finding a window's controls in tests: by their object name, as the windows give them.
#include <QObject>
#include <QString>

#include <gtest/gtest.h>

namespace kvtest {

// The child of the given type and name; a test failure (and nullptr) when there is none.
template <typename T = QWidget>
T *child(const QObject *parent, const QString &name)
{
    T *found = parent ? parent->findChild<T *>(name) : nullptr;
    if (!found)
        ADD_FAILURE() << "no control " << name.toStdString();
    return found;
}

template <typename T = QWidget>
T *child(const QObject *parent, const char *name)
{
    return child<T>(parent, QString::fromLatin1(name));
}

} // namespace kvtest
