#pragma once
// SIGTERM, SIGINT and SIGHUP (a desktop log-out, `kill`, Ctrl+C) as ordinary events of the GUI
// thread, so that a program can end as its own "Konec" does. The embedded database engine
// installs handlers of its own for these signals; blocked in every thread before the engine
// starts, they never reach those handlers and wait for us on a descriptor of our own
// (signalfd), which the GUI thread's event loop watches.
#include <QObject>

#include <functional>
#include <stdexcept>
#include <thread>

class QSocketNotifier;

namespace kv {

// Blocks SIGTERM, SIGINT and SIGHUP in the calling thread; every thread it starts later (the
// database engine's among them) inherits the block. Call first thing in main, before any other
// thread exists.
void BlockTerminationSignals();

// Reads the termination signals that are blocked in its thread (BlockTerminationSignals) and
// reports each one as received() in that thread's event loop. A thread of its own sees a signal
// come even while that thread is blocked in a long call (a database statement that sorts a big
// list): it marks the stop at once and runs the canceller (SetBlockedCallCanceller).
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // False when the descriptor could not be made (the signals then act as the system says).
    bool IsActive() const { return m_fd >= 0; }

signals:
    void received(int signalNumber);

private:
    void readPending();
    void watch();
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    int m_quitFd = -1;
    std::thread m_watcher;
};

// What a signal runs in the watcher thread while the GUI thread may be blocked in a call it
// cannot leave by itself (the database layer's CancelBlockedCalls): first with false (cancel
// what runs), then, if the GUI thread is still blocked a moment later, with true (close the
// call's connection). It must be safe from any thread and when nothing is blocked; nullptr for
// none.
void SetBlockedCallCanceller(void (*canceller)(bool closeConnection));

// Long work and a signal in the middle of it.
//
// Work that runs step by step inside a transaction (an import, a renumbering, a save of many
// rows, a backup or restore, a download or an upload) keeps the windows alive by letting the
// event loop run between its steps, so a termination signal is read while it runs. The program
// must not close under it: its close would commit the shared transaction with half of the work
// in it. So:
// - TerminationSignals marks every signal it reads (StopRequested() is then true, from any
//   thread) before it reports it;
// - the work holds a LongWork for as long as it runs, and asks StopRequested() at each step (or
//   calls ThrowIfStopRequested()); when it is true it stops as on a cancel: it rolls back what
//   it did, tells the user nothing (nobody is there to answer) and returns;
// - the program's close from outside waits for the work with AfterLongWork, which runs it once
//   no LongWork is left (at once when none runs).
bool StopRequested();
// Marks a stop as a read signal does (StopRequested() true); a program that decides to go on
// after all (a record its user keeps) clears it with ClearStopRequest().
void RequestStop();
void ClearStopRequest();

// What ThrowIfStopRequested throws: the work ends as cancelled, without a message.
class WorkStopped : public std::runtime_error {
public:
    WorkStopped() : std::runtime_error("stopped by a termination signal") {}
};
void ThrowIfStopRequested();

// Marks long work for its lifetime (nested marks count as one). Main thread only.
class LongWork {
public:
    LongWork();
    ~LongWork();
    LongWork(const LongWork &) = delete;
    LongWork &operator=(const LongWork &) = delete;
    static bool Running();
};

// Runs then from the event loop once no LongWork is alive: in the next turn of the loop when
// none is, else after the last one has ended. Main thread only.
void AfterLongWork(std::function<void()> then);

} // namespace kv
