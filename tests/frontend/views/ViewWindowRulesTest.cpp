// The plain decisions of the view window: shown tabs and their captions, the tab a loading
// shows, the window size and the row a refresh returns to.
#include "frontend/views/uViewWindow.h"

#include <gtest/gtest.h>

using namespace viewwin;

TEST(ViewWindowTabs, ShownDesignsSkipRefusedAndStopAtTwenty)
{
    auto hasE = [](const QString &roles) { return roles.contains(u'E'); };
    EXPECT_EQ(ShownDesigns({"E", "e", "E"}, hasE), (QList<int>{0, 2})) << "a lower-case letter grants no tab";
    EXPECT_TRUE(ShownDesigns({"X", ""}, hasE).isEmpty());
    QStringList many;
    for (int i = 0; i < 21; ++i)
        many << "E";
    const QList<int> shown = ShownDesigns(many, hasE);
    ASSERT_EQ(shown.size(), 20);
    EXPECT_EQ(shown.last(), 19);

    // The numbers are those of the shown tabs; a later tab with a key is dependent.
    EXPECT_EQ(TabCaption(0, "fak_gid", "Faktury"), "1. Faktury");
    EXPECT_EQ(TabCaption(1, "rad_fak_gid", "Řádky"), "2. => Řádky");
    EXPECT_EQ(TabCaption(2, "", "Banky"), "3. Banky");
    EXPECT_EQ(SingleViewCaption(true, "Řádky", "Číselník: "), "=>Řádky");
    EXPECT_EQ(SingleViewCaption(false, "Banky", "Číselník: "), "Číselník: Banky");
}

TEST(ViewWindowTabs, TabToShow)
{
    struct Case {
        int preset, tab, shown, expected;
    } cases[] = {
        {0, 0, 3, 0},  {0, 2, 3, 2},  {2, 0, 3, 1}, // PresetTab is 1-based and wins over the tab
        {0, 3, 3, 0},  {4, 0, 3, 0},  {0, -1, 3, 0}, // beyond the shown tabs: the first tab
        {0, 0, 0, -1}, {1, 0, 0, -1},                // no tab shown: nothing to load
    };
    for (const Case &c : cases)
        EXPECT_EQ(TabToShow(c.preset, c.tab, c.shown), c.expected) << c.preset << " " << c.tab << " " << c.shown;
}

TEST(ViewWindowSize, ListPageSize)
{
    EXPECT_EQ(ListWindowSize(0, 0, false), QSize(760, 540));
    EXPECT_EQ(ListWindowSize(0, 0, true), QSize(842, 540));
    EXPECT_EQ(ListWindowSize(700, 500, true), QSize(842, 500));
    EXPECT_EQ(ListWindowSize(700, 500, false), QSize(700, 500));
    EXPECT_EQ(ListWindowSize(1000, 0, true), QSize(1000, 540));
}

TEST(ViewWindowRefresh, RowToKeepByKeyElseByNumber)
{
    const QStringList keys = {"1;", "5;", "7;", "9;"};
    EXPECT_EQ(RowToKeep("7;", 3, keys), 3);
    EXPECT_EQ(RowToKeep("7;", 2, keys), 3) << "a row inserted above: the key moved down";
    EXPECT_EQ(RowToKeep("8;", 2, keys), 2) << "the row is gone: the same number";
    EXPECT_EQ(RowToKeep("8;", 9, keys), 4) << "past the end: the last row";
    EXPECT_EQ(RowToKeep("", 2, {"", "", ""}), 2) << "a list without key: by number";
    EXPECT_EQ(RowToKeep("5;", 4, {"5;", "x;", "x;", "5;"}), 4) << "the nearest of equal keys";
    EXPECT_EQ(RowToKeep("5;", 1, {}), 0) << "an empty list";
}
