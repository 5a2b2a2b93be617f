#pragma once
// A termination signal taken as the programs take it, inside the test's own process: the signals
// blocked and read in the event loop, any earlier stop request dropped, and on a signal the
// modal windows closed and then the program's close noted instead of run (the test's loop goes
// on). closed() says the close came; closedAfterLongWork() that no long work ran when it came.
#include "platform/os/TerminationSignals.h"
#include "platform/ui/OutsideClose.h"

#include <QObject>

namespace kvtest {

class SignalledClose {
public:
    SignalledClose()
    {
        kv::ClearStopRequest();
        kv::BlockTerminationSignals();
        QObject::connect(&m_signals, &kv::TerminationSignals::received, [this] {
            kv::CloseModalsThen([this] {
                m_closed = true;
                m_afterLongWork = !kv::LongWork::Running();
                return false;
            });
        });
    }
    ~SignalledClose() { kv::ClearStopRequest(); }
    SignalledClose(const SignalledClose &) = delete;
    SignalledClose &operator=(const SignalledClose &) = delete;

    bool active() const { return m_signals.IsActive(); }
    bool closed() const { return m_closed; }
    bool closedAfterLongWork() const { return m_closed && m_afterLongWork; }

private:
    kv::TerminationSignals m_signals;
    bool m_closed = false;
    bool m_afterLongWork = false;
};

} // namespace kvtest
