// A termination signal marks a stop request; a close asked for while long work runs waits until
// the work has ended, and runs at once when none runs.
#include "platform/os/TerminationSignals.h"
#include "tests/support/Processes.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <csignal>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {

void runEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

TEST(TerminationSignals, ASignalMarksTheStopBeforeItIsReported)
{
    kv::ClearStopRequest();
    kv::BlockTerminationSignals();
    kv::TerminationSignals termination;
    ASSERT_TRUE(termination.IsActive());
    bool stopSeenByReceiver = false;
    QObject::connect(&termination, &kv::TerminationSignals::received, [&] { stopSeenByReceiver = kv::StopRequested(); });
    EXPECT_FALSE(kv::StopRequested());
    EXPECT_NO_THROW(kv::ThrowIfStopRequested());

    pthread_kill(pthread_self(), SIGHUP);
    EXPECT_TRUE(kvtest::waitUntil([] { return kv::StopRequested(); }));
    EXPECT_TRUE(stopSeenByReceiver);
    EXPECT_THROW(kv::ThrowIfStopRequested(), kv::WorkStopped);
    kv::ClearStopRequest();
    EXPECT_FALSE(kv::StopRequested());
}

std::atomic<int> cancels{0};
std::atomic<int> closes{0};
void recordCancel(bool closeConnection)
{
    ++(closeConnection ? closes : cancels);
}

// The GUI thread blocked in a long call reads no signal: the watcher marks the stop, cancels the
// call, and closes its connection when that did not free the thread.
TEST(TerminationSignals, ASignalWhileTheThreadIsBlockedCancelsItsCallThenClosesItsConnection)
{
    kv::ClearStopRequest();
    kv::BlockTerminationSignals();
    kv::TerminationSignals termination;
    ASSERT_TRUE(termination.IsActive());
    kv::SetBlockedCallCanceller(&recordCancel);
    int received = 0;
    QObject::connect(&termination, &kv::TerminationSignals::received, [&] { ++received; });

    // As a log-out or kill sends it: to the process. This thread runs no events meanwhile, as if
    // it were blocked in a database call.
    ::kill(::getpid(), SIGTERM);
    QElapsedTimer waited;
    waited.start();
    while (closes.load() == 0 && waited.elapsed() < kvtest::GenerousWaitMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(kv::StopRequested()) << "marked before the blocked thread reads it";
    EXPECT_EQ(cancels.load(), 1);
    EXPECT_EQ(closes.load(), 1);
    EXPECT_EQ(received, 0);

    // Back in its event loop, the thread reads the signal once.
    EXPECT_TRUE(kvtest::waitUntil([&] { return received == 1; }));
    kv::SetBlockedCallCanceller(nullptr);
    kv::ClearStopRequest();
}

TEST(TerminationSignals, ACloseWaitsForTheLongWorkUnderWayAndRunsAtOnceWithoutIt)
{
    int closes = 0;
    {
        const kv::LongWork outer;
        {
            const kv::LongWork inner;
            EXPECT_TRUE(kv::LongWork::Running());
            kv::AfterLongWork([&] { ++closes; });
            runEvents();
        }
        runEvents();
        EXPECT_EQ(closes, 0) << "the outer work still runs";
    }
    EXPECT_FALSE(kv::LongWork::Running());
    EXPECT_EQ(closes, 0) << "it runs from the event loop, not inside the work's last line";
    runEvents();
    EXPECT_EQ(closes, 1);

    kv::AfterLongWork([&] { ++closes; });
    runEvents();
    EXPECT_EQ(closes, 2);
}

} // namespace
