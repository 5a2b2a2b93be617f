#pragma once
// What a test needs to run one of the real programs as a process of its own: an X display of the
// test's own (Xvfb), a wait that keeps the event loop running, whether the process holds a
// database file open, and keys typed into its windows (xdotool).
#include <QProcess>
#include <QString>
#include <QStringList>

namespace kvtest {

// Waits (running the event loop) until the condition holds; false after the time is up.
template <class Condition>
bool waitUntil(Condition done, int ms = 20000);

// A display of the test's own: Xvfb on the next free display number, local connections only.
// name() is empty when Xvfb could not start.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;
    QString name() const { return m_name; }
    // The environment of a program shown on this display (the xcb platform), as the given user:
    // a user of its own per run keeps another running copy from taking the start over.
    QProcessEnvironment environment(const QString &user) const;
    // Waits until a window whose name contains windowName is shown on this display, gives it the
    // focus and types the keys into it (xdotool names: "Return", "ctrl+o"); false when xdotool
    // is missing or fails, or no such window came up within ms.
    bool typeKeysInto(const QString &windowName, const QStringList &keys, int ms = 60000) const;

private:
    QProcess m_server;
    QString m_name;
};

// The process has the database file open (its connection, or the embedded engine's).
bool databaseOpenIn(qint64 pid, const QString &databasePath);

// What is wrong with a database a program left: attachments still open on it, or what a full
// validation (gfix -v -full, when installed) reports. Empty when it is detached and sound.
QString databaseProblems(const QString &databasePath);

} // namespace kvtest

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace kvtest {

template <class Condition>
bool waitUntil(Condition done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return true;
}

} // namespace kvtest
