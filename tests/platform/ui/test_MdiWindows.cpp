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

} // namespace
