// Where the window commands of an MDI frame put the windows.
#include "platform/ui/MdiWindows.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(MdiWindows, TilesShareTheAreaAndTheLastTakesTheRest)
{
    const QRect area(0, 0, 100, 50);
    EXPECT_EQ(kv::TileRects(3, area, Qt::Horizontal), (QList<QRect>{{0, 0, 100, 16}, {0, 16, 100, 16}, {0, 32, 100, 18}}));
    EXPECT_EQ(kv::TileRects(3, area, Qt::Vertical), (QList<QRect>{{0, 0, 33, 50}, {33, 0, 33, 50}, {66, 0, 34, 50}}));
    EXPECT_EQ(kv::TileRects(1, area.translated(5, 7), Qt::Vertical), QList<QRect>{area.translated(5, 7)});
    EXPECT_TRUE(kv::TileRects(0, area, Qt::Vertical).isEmpty());
    EXPECT_TRUE(kv::TileRects(2, QRect(), Qt::Vertical).isEmpty());
}

TEST(MdiWindows, MinimisedWindowsFillTheBottomRowFirst)
{
    // 250 wide holds two icons of 100 in a row; the third goes to the row above
    EXPECT_EQ(kv::IconRects(3, {100, 20}, QRect(0, 0, 250, 200)),
              (QList<QRect>{{0, 180, 100, 20}, {100, 180, 100, 20}, {0, 160, 100, 20}}));
    // an area narrower than one icon still places one per row
    EXPECT_EQ(kv::IconRects(2, {100, 20}, QRect(0, 0, 50, 100)), (QList<QRect>{{0, 80, 100, 20}, {0, 60, 100, 20}}));
}

TEST(MdiWindows, NewWindowsCascadeAndStartAgainAtTheTop)
{
    const QSize area(800, 200); // room for 100 / 25 = 4 places in the upper half
    EXPECT_EQ(kv::CascadePosition(0, 25, area), QPoint(0, 0));
    EXPECT_EQ(kv::CascadePosition(1, 25, area), QPoint(25, 25));
    EXPECT_EQ(kv::CascadePosition(3, 25, area), QPoint(75, 75));
    EXPECT_EQ(kv::CascadePosition(4, 25, area), QPoint(0, 0));
    EXPECT_EQ(kv::CascadePosition(5, 25, area), QPoint(25, 25));
    EXPECT_EQ(kv::CascadePosition(3, 25, QSize(800, 10)), QPoint(0, 0)); // a flat area: one place
}

TEST(MdiWindows, AWindowFitsIntoItsArea)
{
    const QSize area(1000, 600);
    struct Case {
        QPoint at;
        QSize wanted;
        QRect fitted;
    } cases[] = {
        {{20, 20}, {700, 500}, {20, 20, 700, 500}},    // fits as it is
        {{400, 200}, {700, 500}, {300, 100, 700, 500}}, // moved back inside
        {{50, 50}, {1400, 500}, {0, 50, 1000, 500}},    // wider than the area: as wide as it
        {{50, 50}, {900, 900}, {50, 0, 900, 600}},      // taller: as tall
    };
    for (const Case &c : cases)
        EXPECT_EQ(kv::FitRect(c.at, c.wanted, area), c.fitted) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(kv::FitRect({5, 5}, {300, 200}, QSize()), QRect(5, 5, 300, 200)); // no area yet
}

} // namespace
