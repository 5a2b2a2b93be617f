// Work put off until a window's first paint runs once, after that paint, and not at all when
// the window goes first.
#include "platform/ui/FirstPaint.h"
#include "tests/support/Processes.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class CountingWindow : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        ++paints;
    }
};

TEST(FirstPaint, RunsOnceAfterThePaintWhetherAskedBeforeOrAfterShowing)
{
    for (bool askBeforeShowing : {true, false}) {
        SCOPED_TRACE(askBeforeShowing);
        CountingWindow window;
        window.resize(200, 100);
        int runs = 0, paintsSeenByTheWork = -1;
        auto work = [&] {
            ++runs;
            paintsSeenByTheWork = window.paints;
        };
        if (askBeforeShowing)
            kv::AfterFirstPaint(&window, work);
        window.show();
        if (!askBeforeShowing)
            kv::AfterFirstPaint(&window, work);
        EXPECT_EQ(runs, 0); // never from inside show()
        ASSERT_TRUE(kvtest::waitUntil([&] { return runs > 0; }));
        EXPECT_GE(paintsSeenByTheWork, 1);
        // A later paint runs nothing more.
        const int paints = window.paints;
        window.update();
        ASSERT_TRUE(kvtest::waitUntil([&] { return window.paints > paints; }));
        EXPECT_EQ(runs, 1);
    }
}

TEST(FirstPaint, NothingRunsWhenTheWindowWentFirst)
{
    int runs = 0;
    {
        CountingWindow window;
        kv::AfterFirstPaint(&window, [&] { ++runs; }, 50);
        window.show();
    }
    // Timers fire in the order they are due: once a later one has, the fallback's time is past.
    bool past = false;
    QTimer::singleShot(100, [&] { past = true; });
    ASSERT_TRUE(kvtest::waitUntil([&] { return past; }));
    EXPECT_EQ(runs, 0);
}

} // namespace
