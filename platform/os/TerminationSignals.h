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
