#include "FeedSamples.h"

#include "frontend/service/uRssFeed.h"

#include <gtest/gtest.h>

namespace {

TEST(RssFeed, ChannelAndItemsOfACzechFeed)
{
    const RssFeed feed = ParseFeed(feed_samples::czechFeed());
    EXPECT_EQ(feed.Title, QStringLiteral("Daňové novinky"));
    EXPECT_EQ(feed.Link, QStringLiteral("http://example.org/"));
    EXPECT_EQ(feed.Description, QStringLiteral("Zprávy pro živnostníky"));
    ASSERT_EQ(feed.Items.size(), 2);
    EXPECT_EQ(feed.Items[0].Title, QStringLiteral("Nové sazby DPH"));
    EXPECT_EQ(feed.Items[0].Link, QStringLiteral("http://example.org/dph"));
    EXPECT_EQ(feed.Items[0].Description, QStringLiteral("Od ledna se mění snížená sazba."));
    EXPECT_EQ(feed.Items[1].Title, QStringLiteral("Přiznání k dani z příjmů"));
    // Entities stay as they stand.
    EXPECT_TRUE(feed.Items[1].Description.startsWith(QStringLiteral("&lt;p&gt;Termín")));
}

TEST(RssFeed, HostileTextGivesWhatMatchesAndEnds)
{
    struct Case {
        const char *name;
        QString text;
        QStringList titles;
    };
    const Case cases[] = {
        {"no tags", QStringLiteral("plain text"), {}},
        {"an unterminated item title", QStringLiteral("<title>c</title><title>never closed"), {""}},
        {"an item without link and description",
         QStringLiteral("<title>c</title><link>l</link><description>d</description><title>a</title><title>b</title>"),
         {"a", "b"}},
        {"a tag cut off at the end", QStringLiteral("<title>c</title><title>x</title><titl"), {"x"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList titles;
        for (const RssItem &item : ParseFeed(c.text).Items)
            titles.append(item.Title);
        EXPECT_EQ(titles, c.titles);
    }
}

TEST(RssFeed, TenMegabytesOfTitlesWithoutLinksAreReadInOnePass)
{
    // Every item leaves the link and description searches without a match: a reader that searched
    // again from each item would take hours over this text.
    QByteArray big = "<title>c</title>";
    const QByteArray item = "<title>x</title>";
    big.reserve(10 * 1024 * 1024 + item.size());
    while (big.size() < 10 * 1024 * 1024)
        big += item;
    const RssFeed feed = ParseFeed(big);
    EXPECT_EQ(feed.Items.size(), (big.size() - item.size()) / item.size());
    EXPECT_EQ(feed.Items.last().Title, QStringLiteral("x"));
}

} // namespace
