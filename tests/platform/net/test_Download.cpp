/*
 * Drives kv::DownloadFile against a local kvtest::HttpTestServer and checks every field of the
 * returned kv::DownloadResult, along with the file names built by the DownloadFiles helpers. SetUp
 * fills the target with the `earlier` bytes before each test body runs. That lets every failing
 * case check two things: the target still holds exactly those bytes, and expectNoStrayFiles finds
 * nothing else in the temporary folder. The success cases delete the target first, so a pass can
 * only come from a file the download wrote itself.
 */
#include "platform/net/Download.h"
#include "platform/net/DownloadFiles.h"

#include "tests/support/HttpTestServer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kv::DownloadError;

// A file that cannot be opened reads as an empty QByteArray. A missing target therefore fails any
// comparison with `earlier` or a non-empty body instead of throwing.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Download : public ::testing::Test {
protected:
    // An ASSERT failure here stops the test before its body runs, so no test runs without a
    // server, a folder and a seeded target.
    void SetUp() override
    {
        ASSERT_TRUE(server.running());
        ASSERT_TRUE(dir.isValid());
        target = dir.filePath(QStringLiteral("10.12.2026.txt"));
        // The QFile closes when SetUp returns, so the seeded bytes are on disk before the test
        // body downloads over them.
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }

    // Only the target is in the folder: a failed or cancelled download leaves no temporary file.
    void expectNoStrayFiles() const
    {
        // QDir::Hidden is included so that dot-prefixed temporaries are counted too. The list must
        // hold exactly one name, the target's own.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("10.12.2026.txt")});
    }

    kvtest::HttpTestServer server;
    QTemporaryDir dir;
    QString target;
    // The seeded contents that every failed or cancelled download must leave untouched.
    const QByteArray earlier = "the good file of this morning\n";
};

TEST_F(Download, ABodyReplacesTheTargetAlsoAfterARedirect)
{
    // The non-ASCII letters take more than one byte each, so r.Bytes is compared with the byte
    // size of the body, not its character count.
    const QByteArray body = "10.12.2026 #239\nzemě|měna|množství|kód|kurz\n";
    server.serve(QStringLiteral("/rates.txt"), body);
    // /twice reaches the body through two hops: a redirect registered without a code leads to
    // /old/rates.txt, whose 301 leads on to /rates.txt. The loop expects HttpStatus 200 for all
    // three paths, i.e. the status of the final response, not of a redirect.
    server.redirect(QStringLiteral("/old/rates.txt"), QStringLiteral("/rates.txt"), 301);
    server.redirect(QStringLiteral("/twice"), QStringLiteral("/old/rates.txt"));

    for (const char *path : {"/rates.txt", "/old/rates.txt", "/twice"}) {
        SCOPED_TRACE(path);
        // Removing the target each round means a file left by the previous path cannot satisfy
        // this round's checks.
        QFile::remove(target);
        const kv::DownloadResult r = kv::DownloadFile(server.url(QString::fromLatin1(path)), target);
        EXPECT_TRUE(r.Ok()) << r.Message.toStdString();
        EXPECT_EQ(r.HttpStatus, 200);
        EXPECT_EQ(r.Bytes, body.size());
        EXPECT_EQ(readAll(target), body);
        expectNoStrayFiles();
    }
}

TEST_F(Download, EveryFailureHasItsKindAndLeavesTheEarlierFile)
{
    server.serve(QStringLiteral("/missing"), "<html>not here</html>", 404);
    server.serve(QStringLiteral("/broken"), "<html>oops</html>", 500);
    server.serve(QStringLiteral("/empty"), QByteArray());
    server.redirect(QStringLiteral("/to-file"), QStringLiteral("file:///etc/passwd"));
    server.redirect(QStringLiteral("/to-ftp"), QStringLiteral("ftp://127.0.0.1/x"));
    server.redirect(QStringLiteral("/loop"), QStringLiteral("/loop"));
    server.serve(QStringLiteral("/big"), QByteArray(5000, 'x'));
    // The route answers only after a five-second delay, which outlasts the one-second
    // TotalTimeoutMs set below.
    kvtest::HttpTestServer::Route slow;
    slow.body = "late";
    slow.delaySeconds = 5;
    server.route(QStringLiteral("/slow"), slow);

    struct Case {
        QString url;
        DownloadError error;
        long status;
    };
    const QString unreachable = QStringLiteral("http://127.0.0.1:1/rates.txt"); // nothing listens on port 1
    // HttpStatus is 0 wherever no HTTP response arrives: the timeout, the refused connection, and
    // addresses rejected before any request is made. Redirects to file: and ftp: schemes keep the
    // 302 of the redirect itself, which is the code expected for redirects registered without one.
    // The self-redirecting /loop is expected as DownloadError::Other. An unregistered path gets a
    // 404 from the server.
    const Case cases[] = {
        {server.url(QStringLiteral("/missing")), DownloadError::Http, 404},
        {server.url(QStringLiteral("/broken")), DownloadError::Http, 500},
        {server.url(QStringLiteral("/nothing-here")), DownloadError::Http, 404},
        {server.url(QStringLiteral("/empty")), DownloadError::Empty, 200},
        {server.url(QStringLiteral("/to-file")), DownloadError::BadAddress, 302},
        {server.url(QStringLiteral("/to-ftp")), DownloadError::BadAddress, 302},
        {server.url(QStringLiteral("/loop")), DownloadError::Other, 302},
        {server.url(QStringLiteral("/big")), DownloadError::TooLarge, 200},
        {server.url(QStringLiteral("/slow")), DownloadError::Timeout, 0},
        {unreachable, DownloadError::Connect, 0},
        {QStringLiteral("file:///etc/passwd"), DownloadError::BadAddress, 0},
        {QStringLiteral("ftp://127.0.0.1/rates.txt"), DownloadError::BadAddress, 0},
        {QStringLiteral("internet/updates.sql"), DownloadError::BadAddress, 0},
        {QString(), DownloadError::BadAddress, 0},
    };
    // MaxBytes of 4096 sits below the 5000-byte /big body, so that case must end as TooLarge even
    // though the server answered 200.
    kv::DownloadOptions options;
    options.TotalTimeoutMs = 1000;
    options.MaxBytes = 4096;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        const kv::DownloadResult r = kv::DownloadFile(c.url, target, options);
        EXPECT_EQ(r.Error, c.error) << r.Message.toStdString();
        EXPECT_EQ(r.HttpStatus, c.status);
        EXPECT_FALSE(r.Message.isEmpty());
        // The target is not removed between cases, so each failure in turn must leave the seeded
        // bytes in place.
        EXPECT_EQ(readAll(target), earlier);
        expectNoStrayFiles();
    }
}

TEST_F(Download, ProgressIsReportedAndFalseCancels)
{
    // Each test route sends 64 KiB slowly, using trickleSeconds, so the progress callback is
    // called several times before the body is complete.
    kvtest::HttpTestServer::Route trickle;
    trickle.body = QByteArray(64 * 1024, 'k');
    trickle.trickleSeconds = 0.05;
    server.route(QStringLiteral("/trickle"), trickle);

    QList<qint64> seen;
    kv::DownloadOptions options;
    // The callback's return value decides whether the download goes on: it returns true only for
    // the report of zero bytes received. The first report with data in it therefore returns false
    // and cancels the download.
    options.Progress = [&](qint64 received, qint64 total) {
        seen.append(received);
        // A total of 0 is accepted for reports made before the full size is known. Any other total
        // must equal the body size.
        EXPECT_TRUE(total == 0 || total == trickle.body.size());
        return received == 0; // cancel once the first bytes are in
    };
    const kv::DownloadResult r = kv::DownloadFile(server.url(QStringLiteral("/trickle")), target, options);
    EXPECT_EQ(r.Error, DownloadError::Cancelled);
    ASSERT_FALSE(seen.isEmpty());
    // The last report lies strictly between zero and the full size, which shows the cancel stopped
    // the transfer partway through the body.
    EXPECT_GT(seen.last(), 0);
    EXPECT_LT(seen.last(), trickle.body.size());
    EXPECT_EQ(readAll(target), earlier);
    expectNoStrayFiles();

    // Left alone, the same download completes and its last report holds every byte.
    seen.clear();
    // This callback always returns true, so the same route runs to the end.
    options.Progress = [&](qint64 received, qint64) {
        seen.append(received);
        return true;
    };
    EXPECT_TRUE(kv::DownloadFile(server.url(QStringLiteral("/trickle")), target, options).Ok());
    // The final progress report must count every byte, not just the bytes of the last chunk before
    // completion.
    EXPECT_EQ(seen.last(), trickle.body.size());
    EXPECT_EQ(readAll(target), trickle.body);
}

TEST_F(Download, AddressesArePercentEncodedAndATargetThatCannotBeWrittenFails)
{
    // The route is registered under the percent-encoded UTF-8 form of the path. The download is
    // given the raw accented path, and the request log must show the encoded form arriving at the
    // server.
    server.serve(QStringLiteral("/zpr%C3%A1vy/rss"), "<rss/>");
    EXPECT_TRUE(kv::DownloadFile(server.url(QStringLiteral("/zprávy/rss")), target).Ok());
    EXPECT_EQ(server.requests().last(), QStringLiteral("/zpr%C3%A1vy/rss"));

    // The parent folders of this target do not exist, so the download must end as
    // DownloadError::File with a message containing "nelze zapsat".
    const kv::DownloadResult r = kv::DownloadFile(server.url(QStringLiteral("/zprávy/rss")), dir.filePath(QStringLiteral("no/such/folder/x.xml")));
    EXPECT_EQ(r.Error, DownloadError::File);
    EXPECT_TRUE(r.Message.contains(QStringLiteral("nelze zapsat")));
}

TEST(DownloadFiles, NamesComeFromTheDateOrADigestNeverFromTheAddress)
{
    const QDate day(2026, 12, 10);
    // The CNB name is "internet/" plus day, month and four-digit year joined by dots. The NBS name
    // is "internet/HISL" plus two-digit year, month and day, then ".xml". The second NBS case uses
    // single-digit fields to check the zero padding.
    EXPECT_EQ(kv::CnbRatesFileName(day), QStringLiteral("internet/10.12.2026.txt"));
    EXPECT_EQ(kv::NbsRatesFileName(day), QStringLiteral("internet/HISL261210.xml"));
    EXPECT_EQ(kv::NbsRatesFileName(QDate(2001, 2, 3)), QStringLiteral("internet/HISL010203.xml"));

    // The inputs include URLs whose last path part looks like a program file, a parent-folder
    // climb and an empty string. None of that text may reach the name.
    const QStringList hostile = {QStringLiteral("http://example.org/internet/updates.sql"),
                                 QStringLiteral("http://example.org/updatesHalvik.sql"),
                                 QStringLiteral("http://example.org/../../kvora.ini"),
                                 QStringLiteral("http://example.org/kursy.txt"),
                                 QStringLiteral("http://example.org/rss"),
                                 QString()};
    QStringList names;
    for (const QString &url : hostile) {
        const QString name = kv::FeedFileName(url);
        EXPECT_TRUE(name.startsWith(QStringLiteral("internet/rss/"))) << name.toStdString();
        // Each name must be exactly "internet/rss/", then 16 lowercase hex digits, then ".xml".
        // Nothing taken from the URL can pass this pattern.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^internet/rss/[0-9a-f]{16}\\.xml$")).match(name).hasMatch());
        names.append(name);
    }
    // After duplicates are removed the count must not drop: six different inputs, the empty one
    // included, give six different names.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), hostile.size());
    // The same URL must always map to the same name.
    EXPECT_EQ(kv::FeedFileName(hostile[0]), kv::FeedFileName(hostile[0]));
}

} // namespace
