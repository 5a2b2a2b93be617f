#pragma once
// SIGTERM, SIGINT and SIGHUP (a desktop log-out, `kill`, Ctrl+C) as ordinary events of the GUI
// thread, so that a program can end as its own "Konec" does. The embedded database engine
// installs handlers of its own for these signals; blocked in every thread before the engine
// starts, they never reach those handlers and wait for us on a descriptor of our own
// (signalfd), which the GUI thread's event loop watches.
#include <QObject>

class QSocketNotifier;

namespace kv {

// Blocks SIGTERM, SIGINT and SIGHUP in the calling thread; every thread it starts later (the
// database engine's among them) inherits the block. Call first thing in main, before any other
// thread exists.
void BlockTerminationSignals();

// Whether a termination signal has come (TerminationSignals sets it before it reports the
// signal). Long work asks between its steps and, when it is set, stops at once: what it has
// finished stays as it would after Cancel, the step it was on is undone, and nothing more is
// shown, since the program is ending. The signal is read while the event loop turns, so work
// that runs inside one handler pumps events between its steps (as its progress does anyway).
bool StopRequested();
// Sets the request, as a signal does (tests, and a program that ends for another reason).
void RequestStop();
// Drops the request: a program that refused to end (its user kept a record) carries on, and
// its next long work must not stop at once.
void ClearStopRequest();

// Reads the termination signals that are blocked in its thread (BlockTerminationSignals) and
// reports each one as received() in that thread's event loop.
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
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace kv
