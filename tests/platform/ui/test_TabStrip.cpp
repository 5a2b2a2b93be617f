// The wrapping tab strip: rows at a fixed tab width, and which changes report themselves.
#include "platform/ui/TabStrip.h"

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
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

// A tab's icon stays with its tab when another goes, makes room for itself beside the text, and
// is drawn in the tab.
TEST(TabStrip, IconsStayWithTheirTabsAndAreDrawn)
{
    for (auto look : {kv::TabStrip::Look::Tabs, kv::TabStrip::Look::Buttons}) {
        kv::TabStrip strip;
        strip.setLook(look);
        strip.addTab(QStringLiteral("První"));
        strip.addTab(QStringLiteral("Druhý"));
        strip.addTab(QStringLiteral("Třetí záložka s ikonou"));
        strip.resize(600, strip.heightForWidth(600));
        const int plainWidth = strip.tabRect(2).width();
        QPixmap red(16, 16);
        red.fill(Qt::red);
        strip.setTabIcon(2, QIcon(red));
        strip.setTabIcon(7, QIcon(red)); // no such tab
        EXPECT_TRUE(strip.tabIcon(0).isNull());
        EXPECT_GE(strip.tabRect(2).width(), plainWidth + 16) << int(look);
        EXPECT_GE(strip.tabRect(2).height(), 16);

        strip.removeTab(0);
        EXPECT_TRUE(strip.tabIcon(0).isNull());
        EXPECT_FALSE(strip.tabIcon(1).isNull());
        EXPECT_EQ(strip.tabText(1), QStringLiteral("Třetí záložka s ikonou"));

        strip.resize(600, strip.heightForWidth(600));
        const QImage drawn = strip.grab().toImage();
        const QRect tab = strip.tabRect(1);
        int redPixels = 0;
        for (int y = tab.top(); y <= tab.bottom(); ++y)
            for (int x = tab.left(); x <= tab.right(); ++x)
                redPixels += drawn.pixelColor(x, y) == QColor(Qt::red);
        EXPECT_GE(redPixels, 200) << "the icon is drawn in its tab";
    }
}

// The tabs other than the current one take the colour given; the current one stays as the style
// draws it, and no colour leaves every tab so.
TEST(TabStrip, InactiveTabsTakeTheirColour)
{
    const QColor green(120, 200, 90);
    for (auto look : {kv::TabStrip::Look::Tabs, kv::TabStrip::Look::Buttons}) {
        kv::TabStrip strip;
        strip.setLook(look);
        strip.setTabWidth(120);
        for (const char *text : {"Jedna", "Dva", "Tři"})
            strip.addTab(QString::fromUtf8(text));
        strip.resize(400, strip.heightForWidth(400));
        // The mean colour of a line of the tab above its text.
        auto fill = [&strip](int tab) {
            const QImage drawn = strip.grab().toImage();
            const QRect r = strip.tabRect(tab);
            int red = 0, green = 0, blue = 0, n = 0;
            for (int x = r.left() + 6; x <= r.right() - 6; ++x, ++n) {
                const QColor c = drawn.pixelColor(x, r.top() + 4);
                red += c.red(), green += c.green(), blue += c.blue();
            }
            return QColor(red / n, green / n, blue / n);
        };
        const QColor plain = fill(1), current = fill(0);
        strip.setInactiveTabColor(green);
        EXPECT_EQ(strip.inactiveTabColor(), green);
        for (int tab : {1, 2}) {
            const QColor c = fill(tab);
            EXPECT_LT(c.red(), plain.red() - 10) << int(look) << " " << qPrintable(c.name());
            EXPECT_GT(c.green(), c.red() + 20) << int(look) << " " << qPrintable(c.name());
        }
        EXPECT_EQ(fill(0), current) << int(look);
        strip.setCurrentIndex(2);
        EXPECT_EQ(fill(2), current) << "the colour goes with the current tab";
        EXPECT_NE(fill(0), current);
        strip.setInactiveTabColor(QColor());
        EXPECT_EQ(fill(0), plain);
    }
}

} // namespace
