// The upload of the backup: its rules, and the window against a real FTP server on 127.0.0.1.
#include "ledger/backup/frmFTP.h"
#include "ledger/backup/uFtpBackup.h"
#include "ledger/core/uGlobal.h"
#include "ledger/core/uLedgerIni.h"

#include "common/uGlot.h"
#include "platform/os/ProgramPaths.h"
#include "tests/support/Controls.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FtpServer.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// The entries of a ZIP archive: name and bytes.
QMap<QString, QByteArray> unzip(const QString &archive)
{
    // Entries that fail to open are skipped, and an archive that cannot be opened gives an empty
    // map, so the comparisons below fail instead of crashing.
    QMap<QString, QByteArray> entries;
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip))
        return entries;
    // goToFirstFile is false for an archive without entries, so the loop body never runs on one;
    // each pass reads the entry the archive currently points at.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        if (file.open(QIODevice::ReadOnly))
            entries.insert(file.getActualFileName(), file.readAll());
    }
    return entries;
}

TEST(FtpBackupRules, TheCodeTakesLettersDigitsUnderscoreAndDashOnly)
{
    // "novák_2-b" passes, so letters outside ASCII count as letters; the refused codes include
    // separators, a parent step, a space, a dot, a semicolon and a tab.
    for (const char *good : {"ZAK01", "novák_2-b", "7"})
        EXPECT_TRUE(IsValidFtpCode(QString::fromUtf8(good))) << good;
    for (const char *bad : {"", "../x", "a/b", "a\\b", "a b", "a.b", "kód;rm", "a\tb"})
        EXPECT_FALSE(IsValidFtpCode(QString::fromUtf8(bad))) << bad;
    // An empty code gets the message that sends the user to the FTP Kód setting.
    EXPECT_EQ(FtpCodeProblem(QString()), QStringLiteral("FTP kód není vyplněn. Vyplňte ho v nastavení programu (FTP Kód)."));
}

TEST(FtpBackupRules, TheServerSettingsDefaultToTheDeliveredAccount)
{
    // The folder has no database, and the test writes no [FTP] section, so every value read below
    // is the reader's default.
    kvtest::ProgramFolder folder(false);
    const kv::net::FtpServer server = ReadFtpServer(kv::IniFile(folder.path(QStringLiteral("kvora.ini"))));
    EXPECT_EQ(server.Host, QString());
    EXPECT_EQ(server.User, QString());
    EXPECT_EQ(server.Port, 21);
    EXPECT_EQ(server.Password, QStringLiteral("Rb(3Kd)8"));
    EXPECT_EQ(server.Directory, QStringLiteral("www/Upload"));
    EXPECT_FALSE(server.Passive);
}

TEST(FtpBackupRules, PackingCutShortLeavesTheEarlierArchiveOrNone)
{
    kvtest::ProgramFolder folder(false);
    // 3 << 20 is 3 MiB of 'x' for the packer to read.
    folder.writeFile(QStringLiteral("DATA/KVORA.GBK"), QByteArray(3 << 20, 'x'));
    const QString archive = folder.path(QStringLiteral("DATA/A.gza"));
    // The callback returns false once 1 MiB is done (1 << 20), so packing stops about a third of
    // the way through the 3 MiB.
    const auto cancelAfterOneMegabyte = [](qint64 done, qint64) { return done < (1 << 20); };
    // Two passes: with no archive present, and with an earlier one written first. The earlier
    // archive must come through the cancelled packing byte for byte.
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "an earlier archive" : "no archive yet");
        if (earlier)
            folder.writeFile(QStringLiteral("DATA/A.gza"), QByteArrayLiteral("earlier archive"));
        const PackResult result = PackBackup(folder.path(QStringLiteral("DATA/KVORA.GBK")), archive, cancelAfterOneMegabyte);
        EXPECT_EQ(result.status, PackResult::Status::Cancelled);
        EXPECT_EQ(QFile::exists(archive), earlier);
        if (earlier) {
            EXPECT_EQ(folder.readFile(QStringLiteral("DATA/A.gza")), QByteArrayLiteral("earlier archive"));
        }
        // One file is KVORA.GBK alone. Two is that file plus the earlier archive. Any temporary
        // file left by the cut-short packing would raise the count.
        EXPECT_EQ(QDir(folder.path(QStringLiteral("DATA"))).entryList(QDir::Files).size(), earlier ? 2 : 1) << "nothing is left half packed";
    }
    // A whole packing replaces it.
    EXPECT_EQ(PackBackup(folder.path(QStringLiteral("DATA/KVORA.GBK")), archive).status, PackResult::Status::Packed);
    // Without a callback the packing runs to the end and overwrites the earlier text with a real
    // archive.
    EXPECT_GT(QFileInfo(archive).size(), 100);
}

// Two ledgers packing into one archive at once: each writes a file of its own, each says the
// truth, and the archive is whole.
TEST(FtpBackupRules, TwoPackingsAtOnceEachFinishWhole)
{
    kvtest::ProgramFolder folder(false);
    QByteArray bytes(3 << 20, '\0');
    // Random bytes barely compress, so packing 3 MiB takes several progress calls. That lets the
    // callback start the second packing while the first is still running. The seed makes the bytes
    // the same on every run.
    QRandomGenerator(3).fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    folder.writeFile(QStringLiteral("DATA/KVORA.GBK"), bytes);
    const QString backup = folder.path(QStringLiteral("DATA/KVORA.GBK"));
    const QString archive = folder.path(QStringLiteral("DATA/A.gza"));
    PackResult second;
    bool started = false;
    // The callback runs the second packing to its end inside the first one, at the first progress
    // call with bytes done. `started` keeps later calls from starting it again, and returning true
    // lets the first packing go on.
    const PackResult first = PackBackup(backup, archive, [&](qint64 done, qint64) {
        if (!started && done > 0) {
            started = true; // the first is halfway: the second packs whole meanwhile
            second = PackBackup(backup, archive);
        }
        return true;
    });
    ASSERT_TRUE(started);
    EXPECT_EQ(second.status, PackResult::Status::Packed) << second.message.toStdString();
    EXPECT_EQ(first.status, PackResult::Status::Packed) << first.message.toStdString();
    // Both packings report success, and the archive holds exactly one entry equal to the backup,
    // not a mix of the two writes.
    EXPECT_EQ(unzip(archive), (QMap<QString, QByteArray>{{QStringLiteral("KVORA.GBK"), bytes}}));
    // Only the backup and the archive remain; neither packing leaves a working file behind.
    EXPECT_EQ(QDir(folder.path(QStringLiteral("DATA"))).entryList(QDir::Files).size(), 2);
}

// A program folder with a backup and the [FTP] settings of a local server.
class FtpWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program directory is global; it is restored in TearDown so later tests do not
        // resolve paths into this deleted folder.
        previousDir = kv::programDir();
        kv::setProgramDir(folder.dir());
        // The log and message texts below are compared with localisation switched off.
        GlotContext().LocalisationOn = false;
        // 600 KiB of seeded random data; the size is a multiple of 4, as fillRange over quint32
        // needs.
        bytes.resize(600 * 1024);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        // The backup's name has a space and a non-ASCII letter, and the archive on the server must
        // keep that name as its entry.
        backup = folder.path(QStringLiteral("DATA/záloha dnes.gbk"));
        folder.writeFile(QStringLiteral("DATA/záloha dnes.gbk"), bytes);
        // The window is a member built before SetUp runs, so it gets its backup here rather than
        // through a constructor.
        window.BackupFile = backup;
    }
    void TearDown() override { kv::setProgramDir(previousDir); }

    // [FTP] for the server; the password stays the delivered default unless told.
    void configure(const kvtest::FtpServer &ftp, const QString &code = QStringLiteral("ZAK-01_ab"), const QString &password = {})
    {
        kv::IniFile ini = LedgerIni();
        ini.WriteString(QStringLiteral("FTP"), QStringLiteral("Code"), code);
        ini.WriteString(QStringLiteral("FTP"), QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
        ini.WriteInteger(QStringLiteral("FTP"), QStringLiteral("Port"), ftp.port());
        ini.WriteString(QStringLiteral("FTP"), QStringLiteral("User"), QStringLiteral("zakaznik"));
        // Without a password argument the ini keeps the delivered default, which account() makes
        // the server accept.
        if (!password.isEmpty())
            ini.WriteString(QStringLiteral("FTP"), QStringLiteral("Password"), password);
    }

    static kvtest::FtpServer::Options account()
    {
        kvtest::FtpServer::Options options;
        // The server's account takes the delivered default password, so a configure call without a
        // password logs in.
        options.Password = DefaultFtpPassword;
        return options;
    }

    QPlainTextEdit *memLog() const { return kvtest::child<QPlainTextEdit>(&window, "memLog"); }
    QStringList log() const { return memLog()->toPlainText().split(u'\n', Qt::SkipEmptyParts); }
    bool idle() const
    {
        // Send enabled, cancel disabled and no transfer running is the state every upload must end
        // in, whether it succeeded, failed or was cancelled.
        return kvtest::child<QPushButton>(&window, "btnSend")->isEnabled() && !kvtest::child<QPushButton>(&window, "btnCancel")->isEnabled()
               && !window.Sending();
    }

    kvtest::ProgramFolder folder{false};
    QString previousDir;
    QByteArray bytes;
    QString backup;
    T_frmFTP window;
    kvtest::DialogScript dialogs;
};

TEST_F(FtpWindowTest, SendsTheBackupThisRunWroteAsTheCodesArchive)
{
    kvtest::FtpServer ftp(account());
    ASSERT_TRUE(ftp.started()) << ftp.error().toStdString();
    configure(ftp);
    window.btnSendClick();

    // A successful upload shows no dialog; any text shown is printed to help diagnose a failure.
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    const QStringList lines = log();
    const QStringList stages = {QStringLiteral("Connecting ..."), QStringLiteral("Connected"), QStringLiteral("Changing to dir Upload"),
                                QStringLiteral("Sending file ...")};
    // The first four log lines are the fixed stages in order. The last three, checked next, close
    // the session after the success line.
    EXPECT_EQ(lines.mid(0, 4), stages);
    EXPECT_TRUE(lines.contains(QStringLiteral("Sent OK!")));
    EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{QStringLiteral("Sent OK!"), QStringLiteral("Disconnecting ..."),
                                                          QStringLiteral("Disconnected")}));
    // At least one progress line with a percentage appears while the file is sent.
    EXPECT_TRUE(lines.filter(QStringLiteral("Sending ... (")).size() >= 1);
    EXPECT_EQ(kvtest::child<QProgressBar>(&window, "pgbMain")->value(), 100);
    EXPECT_TRUE(idle());

    // The server holds the archive of the code with the backup, byte for byte.
    const QMap<QString, QByteArray> entries = unzip(ftp.home() + QStringLiteral("/www/Upload/ZAK-01_ab.gza"));
    ASSERT_EQ(entries.keys(), QStringList{QStringLiteral("záloha dnes.gbk")});
    EXPECT_EQ(entries.first(), bytes);
    const QString archive = folder.path(QStringLiteral("DATA/ZAK-01_ab.gza"));
    // ftp.log records the path of the local archive, one line per upload.
    EXPECT_EQ(folder.readFile(QStringLiteral("ftp.log")), archive.toUtf8() + '\n');

    // The password is in no line the window or the log file shows.
    EXPECT_FALSE(memLog()->toPlainText().contains(DefaultFtpPassword));
    EXPECT_FALSE(folder.readFile(QStringLiteral("ftp.log")).contains(DefaultFtpPassword.toUtf8()));

    // A second upload appends to the log and replaces the archive.
    window.btnSendClick();
    // The log panel is not cleared between clicks, so it now shows two success lines.
    EXPECT_EQ(log().count(QStringLiteral("Sent OK!")), 2);
}

TEST_F(FtpWindowTest, CancelStopsTheTransferAndSaysSo)
{
    kvtest::FtpServer::Options slow = account();
    slow.ReadLimit = 16 * 1024; // the archive would take half a minute
    kvtest::FtpServer ftp(slow);
    ASSERT_TRUE(ftp.started()) << ftp.error().toStdString();
    configure(ftp);
    // The user clicks "Zrušit" while the file goes: the window's events flow during the transfer.
    QObject::connect(memLog(), &QPlainTextEdit::textChanged, &window, [this] {
        if (memLog()->toPlainText().contains(QStringLiteral("Sending ... (")) && kvtest::child<QPushButton>(&window, "btnCancel")->isEnabled())
            kvtest::child<QPushButton>(&window, "btnCancel")->click();
    });
    window.btnSendClick();
    // btnSendClick returns only after the cancelled transfer has ended; a user's cancel is logged
    // but shows no dialog.
    EXPECT_TRUE(log().contains(QStringLiteral("Aborted!")));
    EXPECT_FALSE(log().contains(QStringLiteral("Sent OK!")));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(idle());
}

TEST_F(FtpWindowTest, RefusedLoginAndUnreachableServerAreToldAndTheButtonsComeBack)
{
    kvtest::FtpServer ftp(account());
    ASSERT_TRUE(ftp.started()) << ftp.error().toStdString();
    const QString wrong = QStringLiteral("Spatne-Heslo_1");
    // The first case is a running server with a wrong password; the second is port 1, where
    // nothing listens.
    const struct {
        const char *what;
        int port;
        QString password, line, message;
    } cases[] = {
        {"refused login", ftp.port(), wrong, QStringLiteral("Error: no FTP Backup proceed..."), QStringLiteral("odmítl přihlášení uživatele „zakaznik“")},
        {"nobody there", 1, QString(), QStringLiteral("Connection error!"), QStringLiteral("K FTP serveru 127.0.0.1:1 se nelze připojit")},
    };
    for (const auto &c : cases) {
        configure(ftp, QStringLiteral("ZAK"), c.password);
        // configure writes the server's real port, so the case's port has to be written after it.
        kv::IniFile(LedgerIniPath()).WriteInteger(QStringLiteral("FTP"), QStringLiteral("Port"), c.port);
        // Dialogs and log from the previous case are cleared, so each case checks only its own
        // output.
        dialogs.clearShown();
        memLog()->clear();
        window.btnSendClick();
        EXPECT_TRUE(log().contains(c.line)) << c.what << ": " << memLog()->toPlainText().toStdString();
        EXPECT_FALSE(log().contains(QStringLiteral("Sent OK!")));
        ASSERT_EQ(dialogs.texts().size(), 1) << c.what;
        EXPECT_TRUE(dialogs.texts().first().contains(c.message)) << c.what << ": " << dialogs.texts().first().toStdString();
        EXPECT_TRUE(dialogs.texts().first().endsWith(QStringLiteral("Zkontrolujte nastavení [FTP] v souboru kvora.ini.")));
        // Neither the wrong password nor the default one may appear in the log or in the dialog.
        for (const QString &secret : {wrong, DefaultFtpPassword}) {
            EXPECT_FALSE(memLog()->toPlainText().contains(secret)) << c.what;
            EXPECT_FALSE(dialogs.texts().first().contains(secret)) << c.what;
        }
        EXPECT_TRUE(idle()) << c.what;
        // What the failed upload made stays for the next try.
        EXPECT_TRUE(folder.exists(QStringLiteral("DATA/ZAK.gza"))) << c.what;
        EXPECT_TRUE(folder.exists(QStringLiteral("ftp.log"))) << c.what;
    }
    // Neither case left an archive on the server.
    EXPECT_FALSE(QFile::exists(ftp.home() + QStringLiteral("/www/Upload/ZAK.gza")));
}

TEST_F(FtpWindowTest, ACodeThatIsNoPlainNameSendsNothing)
{
    kvtest::FtpServer ftp(account());
    ASSERT_TRUE(ftp.started()) << ftp.error().toStdString();
    // Empty, a path with a parent step, and a space: each is refused before anything is packed or
    // sent.
    for (const char *code : {"", "../www", "a b"}) {
        configure(ftp, QString::fromUtf8(code));
        dialogs.clearShown();
        window.btnSendClick();
        ASSERT_EQ(dialogs.texts().size(), 1) << code;
        EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("FTP kód"))) << code;
        EXPECT_TRUE(idle());
    }
    // These checks follow all three codes: no log line, no ftp.log and an empty upload directory.
    EXPECT_TRUE(log().isEmpty()) << "nothing was packed or sent";
    EXPECT_FALSE(folder.exists(QStringLiteral("ftp.log")));
    EXPECT_TRUE(QDir(ftp.home() + QStringLiteral("/www/Upload")).isEmpty());
}

TEST_F(FtpWindowTest, AMissingBackupIsToldAndNothingIsSent)
{
    kvtest::FtpServer ftp(account());
    ASSERT_TRUE(ftp.started()) << ftp.error().toStdString();
    configure(ftp);
    // The configured backup path points at a file the folder does not contain.
    window.BackupFile = folder.path(QStringLiteral("DATA/chybí.gbk"));
    window.btnSendClick();
    EXPECT_EQ(log(), QStringList{QStringLiteral("Error: no FTP Backup proceed...")});
    ASSERT_EQ(dialogs.texts().size(), 1);
    // The dialog names the missing backup's full path.
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Zálohu ") + window.BackupFile + QStringLiteral(" nelze otevřít")));
    // Nothing is packed, so no local archive exists under the code's name.
    EXPECT_FALSE(folder.exists(QStringLiteral("DATA/ZAK-01_ab.gza")));
    EXPECT_TRUE(QDir(ftp.home() + QStringLiteral("/www/Upload")).isEmpty());
    EXPECT_TRUE(idle());
}

} // namespace
