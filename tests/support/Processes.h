#pragma once
// The tools, servers and programs a test starts, and the waits a test acts after. A test acts
// on a state it has seen, never after a fixed time: it waits until the state holds, and the
// bound of the wait is generous, for a busy machine is slow; the bound only ends a wait that
// would never end.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <algorithm>

namespace kvtest {

// The bound of a wait for a state that comes by itself.
inline constexpr int GenerousWaitMs = 120000;

// Waits (running the event loop) until the condition holds; false after the time is up.
template <class Condition>
bool waitUntil(Condition done, int ms = GenerousWaitMs)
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

// Starts a tool or a program with an empty input (/dev/null): one that asks (gbak's "next
// volume", a password prompt) ends at once instead of waiting for an answer nobody gives.
inline void startWithoutInput(QProcess &process, const QString &program, const QStringList &arguments)
{
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
}

// Reads the process's standard output until it holds the text; false when the process ended
// or the time was up first.
inline bool waitForOutput(QProcess &process, const QByteArray &text, int ms = GenerousWaitMs)
{
    QByteArray said;
    const QDeadlineTimer deadline(ms);
    for (;;) {
        said += process.readAllStandardOutput();
        if (said.contains(text))
            return true;
        if (process.state() == QProcess::NotRunning || deadline.hasExpired())
            return false;
        process.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 1000)));
    }
}

} // namespace kvtest
