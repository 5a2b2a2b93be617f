// The news-feed reader against a feed server on 127.0.0.1: a Czech feed is listed and its items
// shown as plain text, the feed is kept under a name of our own, a failure says so and keeps what
// was shown, hostile feeds end, and a reader opened for another feed starts empty.
#include "FeedSamples.h"

#include "frontend/service/frmRSS.h"
#include "platform/net/DownloadFiles.h"
#include "platform/os/ProgramPaths.h"
#include "platform/ui/GradientButton.h"
#include "tests/support/DialogScript.h"
#include "tests/support/HttpTestServer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

QStringList items(const QListWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text());
    return texts;
}

// Every file below the folder, relative to it.
QStringList filesBelow(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(dir).relativeFilePath(it.next()));
    files.sort();
    return files;
}

class RssReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.running());
        saved = kv::programDir();
        kv::setProgramDir(dir.path());
        server.serve(QStringLiteral("/zpravy/rss"), feed_samples::czechFeed());
        server.serve(QStringLiteral("/other.xml"), feed_samples::otherFeed());
        reader.DownloadLimits.TotalTimeoutMs = 1500;
    }
    void TearDown() override { kv::setProgramDir(saved); }

    // Opens the reader for a feed as its menu item does.
    void open(const QString &url)
    {
        reader.hide();
        reader.Hint = url;
        reader.setWindowTitle(QStringLiteral("Zprávy (") + url + u')');
        reader.show();
    }

    kvtest::HttpTestServer server;
    QTemporaryDir dir;
    QString saved;
    TF_RSS reader;
};

TEST_F(RssReader, ACzechFeedIsListedAndItsItemsShownAsPlainText)
{
    const QString url = server.url(QStringLiteral("/zpravy/rss")); // an address without a file name
    open(url);
    EXPECT_EQ(reader.btnLoad->text(), QStringLiteral("Aktualizace"));
    kvtest::DialogScript dialogs;
    reader.btnLoadClick();

    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(u';').toStdString();
    EXPECT_EQ(reader.lblInfo->text(), QStringLiteral("Daňové novinky\nhttp://example.org/\nZprávy pro živnostníky"));
    EXPECT_EQ(items(*reader.lboRSS), (QStringList{"Nové sazby DPH", "Přiznání k dani z příjmů"}));
    EXPECT_TRUE(reader.rceRSS->toPlainText().isEmpty()); // nothing chosen yet

    reader.lboRSS->setCurrentRow(1);
    const QString description = QStringLiteral(
        "&lt;p&gt;Termín je &lt;b&gt;1. dubna&lt;/b&gt;&lt;img src=\"http://example.org/x.png\"&gt;&lt;/p&gt;");
    EXPECT_EQ(reader.rceRSS->toPlainText(), description);
    EXPECT_FALSE(reader.rceRSS->toHtml().contains(QStringLiteral("<img"))); // nothing is loaded or drawn
    EXPECT_EQ(reader.lblURL->text(), QStringLiteral("http://example.org/dp"));
    EXPECT_EQ(reader.lblURL->textFormat(), Qt::PlainText);
    EXPECT_EQ(reader.lblInfo->textFormat(), Qt::PlainText);

    // The feed is kept under the name of our own, and nothing else was written.
    EXPECT_EQ(filesBelow(dir.path()), QStringList{kv::FeedFileName(url)});
}

TEST_F(RssReader, HtmlInATitleOrLinkIsShownAsText)
{
    server.serve(QStringLiteral("/html.xml"),
                 "<title>c</title><link>l</link><description>d</description><title><b>Tučně</b><img src=\"http://example.org/t.png\"></title>"
                 "<link><a href=\"http://evil/\">odkaz</a></link><description><i>d</i></description>");
    open(server.url(QStringLiteral("/html.xml")));
    kvtest::DialogScript dialogs;
    reader.btnLoadClick();
    ASSERT_EQ(reader.lboRSS->count(), 1);
    reader.lboRSS->setCurrentRow(0);
    // A value ends at the first "</": the texts keep their tags as characters.
    EXPECT_EQ(items(*reader.lboRSS), QStringList{"<b>Tučně"});
    EXPECT_EQ(reader.lblURL->text(), QStringLiteral("<a href=\"http://evil/\">odkaz"));
    EXPECT_EQ(reader.rceRSS->toPlainText(), QStringLiteral("<i>d"));
}

TEST_F(RssReader, AFailureSaysSoAndKeepsWhatWasShown)
{
    const QString url = server.url(QStringLiteral("/zpravy/rss"));
    open(url);
    {
        kvtest::DialogScript dialogs;
        reader.btnLoadClick();
    }
    const QByteArray kept = [&] {
        QFile f(dir.filePath(kv::FeedFileName(url)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    kvtest::HttpTestServer::Route slow;
    slow.body = feed_samples::otherFeed();
    slow.delaySeconds = 4;
    const std::function<void()> failures[] = {
        [&] { server.serve(QStringLiteral("/zpravy/rss"), "gone", 404); },
        [&] { server.serve(QStringLiteral("/zpravy/rss"), QByteArray()); },
        [&] { server.route(QStringLiteral("/zpravy/rss"), slow); },
    };
    for (const auto &fail : failures) {
        fail();
        kvtest::DialogScript dialogs;
        reader.btnLoadClick();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Error"));
        EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Transmission error ...")));
        EXPECT_EQ(items(*reader.lboRSS), (QStringList{"Nové sazby DPH", "Přiznání k dani z příjmů"}));
        QFile f(dir.filePath(kv::FeedFileName(url)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), kept);
    }

    // An address that is not http(s) is refused without reading anything.
    open(QStringLiteral("file:///etc/passwd"));
    kvtest::DialogScript dialogs;
    reader.btnLoadClick();
    EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("Transmission error ...")));
    EXPECT_EQ(reader.lboRSS->count(), 0);
}

TEST_F(RssReader, AnotherFeedStartsEmptyAndTheSameFeedKeepsItsItems)
{
    kvtest::DialogScript dialogs;
    open(server.url(QStringLiteral("/zpravy/rss")));
    reader.btnLoadClick();
    reader.lboRSS->setCurrentRow(0);

    open(server.url(QStringLiteral("/zpravy/rss")));
    EXPECT_EQ(reader.lboRSS->count(), 2);

    open(server.url(QStringLiteral("/other.xml")));
    EXPECT_EQ(reader.lboRSS->count(), 0);
    EXPECT_TRUE(reader.lblInfo->text().isEmpty());
    EXPECT_TRUE(reader.rceRSS->toPlainText().isEmpty());
    EXPECT_TRUE(reader.lblURL->text().isEmpty());
    reader.btnLoadClick();
    EXPECT_EQ(items(*reader.lboRSS), QStringList{"Only item"});
    EXPECT_TRUE(reader.rceRSS->toPlainText().isEmpty()); // the earlier feed's item is gone too
}

TEST_F(RssReader, HostileFeedsEnd)
{
    // Ten megabytes of items, then tags that never close.
    QByteArray big = "<title>c</title><link>l</link><description>d</description>";
    const QByteArray item = "<item><title>x</title><link>http://x/</link><description><img src=\"http://e/p.png\"></description></item>";
    while (big.size() < 10 * 1024 * 1024)
        big += item;
    big += "<title>unterminated <link>";
    server.serve(QStringLiteral("/big.xml"), big);
    open(server.url(QStringLiteral("/big.xml")));
    kvtest::DialogScript dialogs;
    reader.btnLoadClick();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    ASSERT_GT(reader.lboRSS->count(), 10000);
    EXPECT_EQ(reader.lboRSS->item(reader.lboRSS->count() - 1)->text(), QString());
    reader.lboRSS->setCurrentRow(0);
    EXPECT_EQ(reader.rceRSS->toPlainText(), QStringLiteral("<img src=\"http://e/p.png\">"));
}

} // namespace
