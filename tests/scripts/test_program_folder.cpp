// The run commands' preparation of the program folder (scripts/program-folder.sh), run by bash as
// the commands run it: the front-end's password file and network directory come from the [NET]
// section of kvora.ini only, and the front-end then reads its password where the key points.
#include "common/uPass.h"

#include "platform/os/IniFile.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Processes.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Runs prepare_frontend_password on the folder; what bash said when it failed.
QString preparePassword(const QString &folder)
{
    QProcess bash;
    bash.setProcessChannelMode(QProcess::MergedChannels);
    kvtest::startWithoutInput(bash, QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("set -euo pipefail; here=\"$1\"; source \"$here/scripts/program-folder.sh\"; "
                                                                            "PROGRAM_DIR=\"$2\"; prepare_frontend_password"),
                                        QStringLiteral("bash"), QStringLiteral(KV_SOURCE_DIR), folder});
    if (!bash.waitForFinished(kvtest::GenerousWaitMs) || bash.exitStatus() != QProcess::NormalExit || bash.exitCode() != 0)
        return QStringLiteral("bash failed: ") + QString::fromUtf8(bash.readAll());
    return {};
}

TEST(ProgramFolder, OnlyTheNetSectionGivesTheNetworkDirectoryAndThePassword)
{
    const struct {
        const char *what;
        QByteArray ini;
        const char *password;      // what the front-end then reads
        bool programFolderHasFile; // the command made the password file in the program folder
    } cases[] = {
        {"an upload folder in [FTP]", "[MainSettings]\r\nActual Year=2026\r\n[FTP]\r\nDirectory=www/Upload\r\n", "plumvelta", true},
        {"[FTP] first, [NET] with the database password", "[FTP]\r\nDirectory=www/Upload\r\nDBPassword=ftp\r\n[net]\r\nDBPassword=tajne\r\n",
         "tajne", true},
        {"a section named like [NET] with blanks and a comment", "[ NET ] ; sdílené\r\nDBPassword=\"s mezerou\"\r\n", "s mezerou", true},
        {"a network directory already set", "[NET]\r\nDirectory=<net>\r\n", "jinde", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        kvtest::ProgramFolder folder(false);
        QByteArray ini = c.ini;
        ini.replace("<net>", folder.path(QStringLiteral("net")).toUtf8());
        // "jinde" scrambled with the key 0x4d
        QByteArray scrambled("\x4d");
        for (char ch : QByteArray("jinde"))
            scrambled.append(char(ch ^ 0x4d));
        folder.writeFile(QStringLiteral("net/Kvoradata.txt"), QByteArray("^") + char(scrambled.size()) + scrambled);
        folder.writeFile(QStringLiteral("kvora.ini"), ini);

        ASSERT_EQ(preparePassword(folder.dir()), QString());

        PasswordContext context;
        context.ProgramIniPath = folder.path(QStringLiteral("kvora.ini"));
        context.UsePasswordFile = true;
        EXPECT_EQ(GetPassword(context), QString::fromUtf8(c.password));
        EXPECT_EQ(QFile::exists(folder.path(QStringLiteral("Kvoradata.txt"))), c.programFolderHasFile);
        if (c.programFolderHasFile) {
            EXPECT_EQ(NetworkDirectory(context.ProgramIniPath), folder.dir());
        }
        // The other sections stay as they were.
        if (QByteArray(c.ini).contains("[FTP]")) {
            EXPECT_EQ(kv::IniFile(context.ProgramIniPath).ReadString(QStringLiteral("FTP"), QStringLiteral("Directory")), QStringLiteral("www/Upload"));
        }
    }
}

} // namespace
