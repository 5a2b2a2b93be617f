// Work put off until a window's first paint runs once, after that paint, and not at all when
// the window goes first.
#include "platform/ui/FirstPaint.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPainter>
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

void runEventsFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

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
        runEventsFor(300); // well short of the fallback
        window.update();
        runEventsFor(100);
        EXPECT_EQ(runs, 1);
        EXPECT_GE(paintsSeenByTheWork, 1);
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
    runEventsFor(200);
    EXPECT_EQ(runs, 0);
}

} // namespace
