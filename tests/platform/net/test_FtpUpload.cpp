// The FTP upload against a real FTP server on 127.0.0.1 (tests/support/FtpServer.h).
#include "platform/net/FtpUpload.h"
#include "tests/support/FtpServer.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv::net;

namespace {

// Each test uploads one local file of 300 KiB of pseudo-random bytes. The fixed seed of 42 makes
// the content the same on every run.
class FtpUploadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(local.isValid());
        file = local.filePath(QStringLiteral("KVORA.gza"));
        bytes.resize(300 * 1024);
        // fillRange writes whole quint32 words, so the count is the byte size divided by four.
        // That is 76800 words, which cover all 307200 bytes exactly.
        QRandomGenerator(42).fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    // Builds the kv::net FtpServer used by UploadFile from a running kvtest::FtpServer: the
    // loopback host, its port, the user and password from the same Options the server was started
    // with, and the "www/Upload" folder. The default argument uses the default Options.
    FtpServer serverOf(const kvtest::FtpServer &ftp, const kvtest::FtpServer::Options &options = {}) const
    {
        return {QStringLiteral("127.0.0.1"), ftp.port(), options.User, options.Password, QStringLiteral("www/Upload"), false};
    }

    QTemporaryDir local;
    QString file;
    QByteArray bytes;
};

TEST_F(FtpUploadTest, SendsTheFileIntoTheFolderInActiveAndPassiveMode)
{
    kvtest::FtpServer ftp;
    ASSERT_TRUE(ftp.started()) << ftp.error().toStdString();
    // One server instance serves both modes. Each mode uploads under its own remote name, so the
    // second check cannot pass on the first mode's file.
    for (bool passive : {false, true}) {
        FtpServer server = serverOf(ftp);
        server.Passive = passive;
        QStringList stages;
        // Starting at -1 makes an upload that never calls Progress fail the size checks below.
        qint64 lastSent = -1, lastTotal = -1;
        FtpUploadEvents events;
        events.Connected = [&] { stages << QStringLiteral("connected"); };
        events.LoggedIn = [&] { stages << QStringLiteral("logged in"); };
        events.TransferStarted = [&] { stages << QStringLiteral("storing"); };
        events.Progress = [&](qint64 sent, qint64 total) {
            lastSent = sent;
            lastTotal = total;
            return true;
        };
        const QString name = passive ? QStringLiteral("pasivni.gza") : QStringLiteral("aktivni.gza");
        const FtpResult result = UploadFile(server, file, name, events);
        ASSERT_EQ(result.Status, FtpStatus::Sent) << result.Message.toStdString();
        // The three stage events must each fire once, in this order.
        EXPECT_EQ(stages, (QStringList{QStringLiteral("connected"), QStringLiteral("logged in"), QStringLiteral("storing")}));
        EXPECT_EQ(lastSent, bytes.size());
        EXPECT_EQ(lastTotal, bytes.size());
        // The received file is read directly from the server's home folder plus the configured
        // directory. The byte comparison proves the whole file arrived unchanged in both modes.
        QFile sent(ftp.home() + QStringLiteral("/www/Upload/") + name);
        ASSERT_TRUE(sent.open(QIODevice::ReadOnly)) << (passive ? "passive" : "active");
        EXPECT_EQ(sent.readAll(), bytes);
    }
}

TEST_F(FtpUploadTest, AServerThatDiesMidUploadLeavesItsEarlierFileAsItWas)
{
    kvtest::FtpServer::Options slow;
    // With reads capped at 16 KiB, the server cannot take in the whole 300 KiB before the callback
    // below kills it.
    slow.ReadLimit = 16 * 1024;
    kvtest::FtpServer ftp(slow);
    ASSERT_TRUE(ftp.started()) << ftp.error().toStdString();
    // A complete earlier file is placed under the remote name before the upload. The inner block
    // closes it so its bytes are on disk first.
    const QString remote = ftp.home() + QStringLiteral("/www/Upload/KVORA.gza");
    const QByteArray earlier("the earlier whole backup");
    {
        QFile old(remote);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(earlier);
    }
    FtpUploadEvents events;
    // Once more than 32 KiB have been reported sent, the server process is killed mid-transfer.
    events.Progress = [&](qint64 sent, qint64) {
        if (sent > 32 * 1024)
            ftp.kill(); // the server is gone with a part of the file
        return true;
    };
    const FtpResult result = UploadFile(serverOf(ftp, slow), file, QStringLiteral("KVORA.gza"), events);
    EXPECT_NE(result.Status, FtpStatus::Sent);
    EXPECT_FALSE(result.Message.isEmpty());
    // After the broken upload, the remote file under the final name must still hold the earlier
    // bytes.
    QFile old(remote);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), earlier);

    // A whole upload replaces it, and nothing of the way it went up stays beside it.
    kvtest::FtpServer again;
    ASSERT_TRUE(again.started()) << again.error().toStdString();
    // The untouched earlier file is copied to a fresh server, so the next upload must replace an
    // existing file rather than create a new one.
    QFile::copy(remote, again.home() + QStringLiteral("/www/Upload/KVORA.gza"));
    ASSERT_EQ(UploadFile(serverOf(again), file, QStringLiteral("KVORA.gza"), {}).Status, FtpStatus::Sent);
    QFile sent(again.home() + QStringLiteral("/www/Upload/KVORA.gza"));
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    EXPECT_EQ(sent.readAll(), bytes);
    // After a successful upload, no ".part" file may remain beside the uploaded file.
    EXPECT_FALSE(QFile::exists(again.home() + QStringLiteral("/www/Upload/KVORA.gza.part")));
}

TEST_F(FtpUploadTest, CancelStopsTheTransfer)
{
    kvtest::FtpServer::Options slow;
    slow.ReadLimit = 16 * 1024; // the file would take about twenty seconds
    kvtest::FtpServer ftp(slow);
    ASSERT_TRUE(ftp.started()) << ftp.error().toStdString();
    FtpUploadEvents events;
    // Returns true only for the report of zero bytes sent, so the first report with data cancels.
    // Thanks to the slow server, this happens long before the transfer could finish.
    events.Progress = [](qint64 sent, qint64) { return sent == 0; };
    const FtpResult result = UploadFile(serverOf(ftp, slow), file, QStringLiteral("KVORA.gza"), events);
    EXPECT_EQ(result.Status, FtpStatus::Cancelled);
    // The cancel must produce this exact message, not just the Cancelled status.
    EXPECT_EQ(result.Message, QStringLiteral("Odesílání bylo přerušeno."));
}

// Each case below is a copy of the working server with one field changed, so every status can be
// traced to that single change.
TEST_F(FtpUploadTest, FailuresAreToldApartAndNeverShowThePassword)
{
    kvtest::FtpServer ftp;
    ASSERT_TRUE(ftp.started()) << ftp.error().toStdString();
    const FtpServer good = serverOf(ftp);

    FtpServer wrongPassword = good;
    wrongPassword.Password = QStringLiteral("Spatne-Heslo_99");
    FtpServer noFolder = good;
    noFolder.Directory = QStringLiteral("www/Chybi");
    FtpServer closedPort = good;
    closedPort.Port = 1; // nothing listens there
    FtpServer noHost = good;
    // A host name containing a slash, which the upload is expected to reject as FtpStatus::Failed
    // before connecting.
    noHost.Host = QStringLiteral("server/cesta");

    // The last two cases keep the good server but break the file side: a local path with an extra
    // "x" that does not exist, and a remote name that climbs out of the folder with "../".
    const struct {
        const char *what;
        FtpServer server;
        QString localFile, remoteName;
        FtpStatus status;
        const char *message;
    } cases[] = {
        {"wrong password", wrongPassword, file, QStringLiteral("a.gza"), FtpStatus::LoginRefused, "odmítl přihlášení uživatele „zakaznik“"},
        {"missing folder", noFolder, file, QStringLiteral("a.gza"), FtpStatus::DirectoryMissing, "Adresář „www/Chybi“"},
        {"no server there", closedPort, file, QStringLiteral("a.gza"), FtpStatus::ConnectionFailed, "se nelze připojit"},
        {"no host name", noHost, file, QStringLiteral("a.gza"), FtpStatus::Failed, "Není zadán platný FTP server"},
        {"missing local file", good, file + QStringLiteral("x"), QStringLiteral("a.gza"), FtpStatus::Failed, "nelze otevřít"},
        {"a name with a folder", good, file, QStringLiteral("../a.gza"), FtpStatus::Failed, "není platný"},
    };
    for (const auto &c : cases) {
        const FtpResult result = UploadFile(c.server, c.localFile, c.remoteName, {});
        EXPECT_EQ(result.Status, c.status) << c.what << ": " << result.Message.toStdString();
        EXPECT_TRUE(result.Message.contains(QString::fromUtf8(c.message))) << c.what << ": " << result.Message.toStdString();
        // The password must never appear in the message. This includes the three cases that keep
        // the working server's password.
        EXPECT_FALSE(result.Message.contains(c.server.Password)) << c.what;
    }
    // No failing case may have created a.gza, either in the server's home folder or in the upload
    // folder.
    EXPECT_FALSE(QFile::exists(ftp.home() + QStringLiteral("/a.gza")));
    EXPECT_FALSE(QFile::exists(ftp.home() + QStringLiteral("/www/Upload/a.gza")));
}

} // namespace
