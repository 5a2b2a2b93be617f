#include "FeedSamples.h"

#include "frontend/service/uRssFeed.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The address space the process holds now (VmSize), in bytes; 0 when it cannot be read.
qint64 addressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

TEST(RssFeed, TitlesNeverClosedButOnceAreReadWithinAFixedMemoryBound)
{
    // Ten megabytes of titles that are never closed, one closing tag at the very end. Reading it
    // in a child process whose address space may grow by 512 MB at most: a reader that gave each
    // title the rest of the feed would need terabytes.
    const QByteArray item = "<title>" + QByteArray(100, 'x') + '\n';
    QByteArray big;
    big.reserve(10 * 1024 * 1024 + item.size() + 8);
    while (big.size() < 10 * 1024 * 1024)
        big += item;
    big += "</title>";
    const qsizetype items = big.size() / item.size() - 1; // the first title is the channel's
    const qint64 inUse = addressSpaceInUse();
    ASSERT_GT(inUse, 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlim_t bound = rlim_t(inUse + 512LL * 1024 * 1024);
        const rlimit limit{bound, bound};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(10);
        int code = 0;
        try {
            const RssFeed feed = ParseFeed(big);
            if (feed.Items.size() != items)
                code = 2;
            for (const RssItem &i : feed.Items)
                if (i.Title != QString(100, u'x') + u'\n')
                    code = 3;
        } catch (...) {
            code = 4; // out of memory
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the reader died (signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(RssFeed, AValueIsCutAtItsLengthCap)
{
    const QString text = QStringLiteral("<title>c</title><title>") + QString(MaxValueLength + 10, u'y') + QStringLiteral("</title>");
    const RssFeed feed = ParseFeed(text);
    ASSERT_EQ(feed.Items.size(), 1);
    EXPECT_EQ(feed.Items[0].Title, QString(MaxValueLength, u'y'));
}

} // namespace
