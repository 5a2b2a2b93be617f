// The database password, the password file and the dial-up count.
#include "common/uCrypting.h"
#include "common/uPass.h"
#include "common/uRoutines.h"

#include "platform/os/IniFile.h"
#include "platform/os/Win1250.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Fixtures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A program folder whose kvora.ini names a network directory with the password file in it.
class PasswordFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        context.ProgramIniPath = folder.path(QStringLiteral("kvora.ini"));
        context.BaseName = QStringLiteral("Kvora");
        context.UsePasswordFile = true;
        QDir().mkpath(folder.path(QStringLiteral("net")));
        kv::IniFile(context.ProgramIniPath).WriteString(QStringLiteral("NET"), QStringLiteral("Directory"), folder.path(QStringLiteral("net")));
    }
    void writePasswordFile(const QByteArray &bytes, const QString &name = QStringLiteral("Kvoradata.txt"))
    {
        folder.writeFile(QStringLiteral("net/") + name, bytes);
    }

    kvtest::ProgramFolder folder{false};
    PasswordContext context;
    kv::ScriptedDialogs dialogs; // every message box is recorded, none waits
};

TEST_F(PasswordFileTest, ReadsThePasswordAfterTheMarker)
{
    // text, '^', a length byte 4 and four bytes (key and three scrambled bytes), then more text
    const QByteArray scrambled = ScrambleBytes(QByteArray("abc"), 77);
    ASSERT_EQ(scrambled.size(), 4);
    writePasswordFile(QByteArray("any text without the marker") + '^' + char(4) + scrambled + QByteArray("^\x09ignored"));
    EXPECT_EQ(PasswordFile(context), folder.path(QStringLiteral("net/Kvoradata.txt")));
    EXPECT_EQ(GetPassword(context), QStringLiteral("abc"));
}

TEST_F(PasswordFileTest, ReadsAnyBytes)
{
    // scrambled with the key 'x', these give the bytes 0x81, 0x98 (no WIN1250 character), a second
    // '^' and a zero byte
    QByteArray plain;
    for (int b : {0xf9, 0xe0, int('&'), int('x'), int('a')})
        plain.append(char(b));
    const QByteArray scrambled = ScrambleBytes(plain, 'x');
    writePasswordFile(QByteArray("^") + char(scrambled.size()) + scrambled);
    EXPECT_EQ(kv::toWin1250(GetPassword(context)), plain);
}

TEST_F(PasswordFileTest, NoMarkerGivesAnEmptyPassword)
{
    writePasswordFile(QByteArray("no marker in here\r\n"));
    EXPECT_EQ(GetPassword(context), QString());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(PasswordFileTest, ShortOrEmptyFileIsAReportedError)
{
    const std::vector<QByteArray> broken = {
        QByteArray(),                                // empty
        QByteArray("text^"),                         // ends right after the marker
        QByteArray("text^") + char(4) + "\x4d\x2c",  // announces four bytes, two follow
        QByteArray("^") + char(1),                   // announces the key byte, none follows
    };
    for (const QByteArray &bytes : broken) {
        writePasswordFile(bytes);
        try {
            GetPassword(context);
            ADD_FAILURE() << "no error for " << bytes.toHex().toStdString();
        } catch (const InOutError &e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Soubor s heslem "))) << e.Message().toStdString();
        }
    }
    // a length of 0 is a password file holding an empty text, not a broken one
    writePasswordFile(QByteArray("^") + char(0));
    EXPECT_EQ(GetPassword(context), QString());
}

// A password file that is missing or cannot be read is named with its full path, and gives no
// password at all (FindPassword), so that nothing needing it runs.
TEST_F(PasswordFileTest, MissingOrUnreadableFileIsNamedAndGivesNoPassword)
{
    const QString file = folder.path(QStringLiteral("net/Kvoradata.txt"));
    EXPECT_EQ(GetPassword(context), QString());
    EXPECT_FALSE(FindPassword(context).has_value());
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(0).text,
              QStringLiteral("Chyba inicializace programu. (GetPassword)\nSoubor s heslem k databázi %1 neexistuje.").arg(file));

    // A folder in the file's place cannot be read either (file permissions do not bind root).
    QDir().mkpath(file);
    EXPECT_FALSE(FindPassword(context).has_value());
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown().at(2).text,
              QStringLiteral("Chyba inicializace programu. (GetPassword)\nSoubor s heslem k databázi %1 nelze přečíst.").arg(file));
}

TEST_F(PasswordFileTest, FileNameIgnoresLetterCase)
{
    writePasswordFile(QByteArray("^") + char(3) + ScrambleBytes("pw", 40), QStringLiteral("KVORADATA.TXT"));
    EXPECT_EQ(GetPassword(context), QStringLiteral("pw"));
}

TEST_F(PasswordFileTest, WithoutThePasswordFileTheSettingIsUsed)
{
    writePasswordFile(QByteArray("^") + char(3) + ScrambleBytes("pw", 40));
    context.UsePasswordFile = false;
    EXPECT_EQ(GetPassword(context), QStringLiteral("plumvelta"));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    kv::IniFile(context.ProgramIniPath).WriteString(QStringLiteral("NET"), QStringLiteral("DBPassword"), QStringLiteral("jine-heslo"));
    EXPECT_EQ(GetPassword(context), QStringLiteral("jine-heslo"));
    EXPECT_EQ(DefaultAdminPassword(QString()), QStringLiteral("plumvelta"));
}

// A network directory that was never set is the program folder (the INI file's), where the
// installation and the run commands put the password file; never a system folder.
TEST_F(PasswordFileTest, NetworkDirectoryDefaultsToTheProgramFolder)
{
    kv::IniFile(context.ProgramIniPath).DeleteKey(QStringLiteral("NET"), QStringLiteral("Directory"));
    EXPECT_EQ(NetworkDirectory(context.ProgramIniPath), folder.dir());
    folder.writeFile(QStringLiteral("Kvoradata.txt"), QByteArray("^") + char(3) + ScrambleBytes("pf", 40));
    EXPECT_EQ(PasswordFile(context), folder.path(QStringLiteral("Kvoradata.txt")));
    EXPECT_EQ(GetPassword(context), QStringLiteral("pf"));
    // a Windows path written by hand reads with '/'
    kv::IniFile(context.ProgramIniPath).WriteString(QStringLiteral("NET"), QStringLiteral("Directory"), folder.path(QStringLiteral("net")).replace(u'/', u'\\'));
    writePasswordFile(QByteArray("^") + char(3) + ScrambleBytes("pw", 40));
    EXPECT_EQ(GetPassword(context), QStringLiteral("pw"));
}

// --- dial-up count -----------------------------------------------------------------------------

TEST(CountRasConnections, CountsActivePointToPointLinks)
{
    kvtest::ProgramFolder net(false);
    net.writeFile("lo/flags", "0x9\n");       // up, loopback
    net.writeFile("eth0/flags", "0x1003\n");  // up, broadcast
    net.writeFile("ppp0/flags", "0x1091\n");  // up, point-to-point
    net.writeFile("ppp1/flags", "0x1090\n");  // point-to-point, down
    net.writeFile("wg0/flags", "0x91\n");     // up, point-to-point (a tunnel)
    net.writeFile("bonding_masters", "\n");   // not an interface
    EXPECT_EQ(CountPointToPointLinks(net.dir()), 2);
    EXPECT_EQ(CountPointToPointLinks(net.path("missing")), -1);
    EXPECT_GE(CountRasConnections(), 0); // this machine's interfaces can be read
}

} // namespace
