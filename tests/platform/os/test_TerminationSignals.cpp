// A termination signal marks a stop request; a close asked for while long work runs waits until
// the work has ended, and runs at once when none runs.
#include "platform/os/TerminationSignals.h"
#include "tests/support/Processes.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <pthread.h>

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
