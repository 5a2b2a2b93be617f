#pragma once
// What a test needs to run one of the real programs as a process of its own: an X display of the
// test's own (Xvfb), a wait that keeps the event loop running, whether the process holds a
// database file open, and keys typed into its windows (xdotool).
#include "VirtualDisplay.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace kvtest {

// Waits (running the event loop) until the condition holds; false after the time is up.
template <class Condition>
bool waitUntil(Condition done, int ms = 20000);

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
