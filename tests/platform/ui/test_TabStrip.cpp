// The wrapping tab strip: rows at a fixed tab width, and which changes report themselves.
#include "platform/ui/TabStrip.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <gtest/gtest.h>

namespace {

void click(kv::TabStrip &strip, int index)
{
    const QPointF at = strip.tabRect(index).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, strip.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&strip, &press);
}

TEST(TabStrip, FixedWidthTabsWrapIntoRows)
{
    for (auto look : {kv::TabStrip::Look::Tabs, kv::TabStrip::Look::Buttons}) {
        kv::TabStrip strip;
        strip.setLook(look);
        for (int i = 0; i < 14; ++i)
            strip.addTab(QStringLiteral("Tab %1").arg(i));
        strip.resize(700, strip.heightForWidth(700));
        strip.setTabWidth(700 / 7 - 5);
        EXPECT_EQ(strip.rowCount(), 2);
        const QRect first = strip.tabRect(0), second = strip.tabRect(7);
        EXPECT_EQ(second.left(), 0);
        EXPECT_GT(second.top(), first.bottom());
        EXPECT_EQ(second.width(), 95);
        EXPECT_EQ(strip.heightForWidth(700), strip.tabRect(13).bottom() + 1);
        EXPECT_EQ(strip.tabAt(second.center()), 7);

        strip.setTabWidth(0); // each tab as wide as its text: one row on a wide strip
        strip.resize(3000, strip.heightForWidth(3000));
        EXPECT_EQ(strip.rowCount(), 1);
    }
}

TEST(TabStrip, ClicksAndCodeReportChangesBlockedCodeDoesNot)
{
    kv::TabStrip strip;
    for (int i = 0; i < 6; ++i)
        strip.addTab(QStringLiteral("Modul %1").arg(i));
    strip.resize(600, strip.heightForWidth(600));
    EXPECT_EQ(strip.currentIndex(), 0);
    QList<int> changes;
    QObject::connect(&strip, &kv::TabStrip::currentChanged, [&](int i) { changes << i; });

    click(strip, 3);
    click(strip, 3); // the current tab again: no change
    strip.setCurrentIndex(5);
    strip.setCurrentIndex(9); // no such tab
    {
        QSignalBlocker quiet(&strip);
        strip.setCurrentIndex(1);
    }
    EXPECT_EQ(changes, (QList<int>{3, 5}));
    EXPECT_EQ(strip.currentIndex(), 1);
}

} // namespace
