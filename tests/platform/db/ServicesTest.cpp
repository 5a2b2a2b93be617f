// The backup, restore and attachment-count services, through the embedded engine and through
// the Firebird server on 127.0.0.1; what they write is read back with gbak and gfix.
#include "platform/db/Database.h"
#include "platform/db/Services.h"
#include "tests/support/FirebirdTools.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace db;

namespace {

const QString DocumentCount = QStringLiteral("select count(*) from t_doklady");

QString rowsOf(const QString &databasePath, const QString &sql = DocumentCount)
{
    auto database = kvtest::connect(databasePath);
    return kvtest::scalar(*database, sql);
}

TEST(SplitDatabaseName, ServerPrefixOrPlainPath)
{
    const struct {
        const char *name, *server, *path;
    } cases[] = {
        {"/home/u/DATA/KVORA.FDB", "", "/home/u/DATA/KVORA.FDB"},
        {"localhost:/home/u/DATA/KVORA.FDB", "localhost", "/home/u/DATA/KVORA.FDB"},
        {"server/3051:/srv/KVORA.FDB", "server/3051", "/srv/KVORA.FDB"},
        {"C:\\Kvora\\DATA\\KVORA.FDB", "", "C:\\Kvora\\DATA\\KVORA.FDB"},
        {"/data/odd:name.fdb", "", "/data/odd:name.fdb"},
        {"./DATA/x:y.fdb", "", "./DATA/x:y.fdb"},
    };
    for (const auto &c : cases) {
        const DatabaseAddress address = SplitDatabaseName(QString::fromUtf8(c.name));
        EXPECT_EQ(address.Server, QString::fromUtf8(c.server)) << c.name;
        EXPECT_EQ(address.Path, QString::fromUtf8(c.path)) << c.name;
    }
}

class EmbeddedServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        dir = folder.path() + QStringLiteral("/Zálohy účtů");
        QDir().mkpath(dir);
        database = dir + QStringLiteral("/KVORA.FDB");
        ASSERT_TRUE(QFile::copy(kvtest::demoTemplateDatabase(), database));
        QFile(database).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    QTemporaryDir folder;
    QString dir, database;
    ServiceLogin login;
};

TEST_F(EmbeddedServicesTest, BackupOfAnOpenDatabaseRestoresCleanWithItsRowsAndRestoreMakesTheNewFile)
{
    // The program holds its database open while it is backed up.
    auto program = kvtest::connect(database);
    const QString expected = kvtest::scalar(*program, DocumentCount);
    ASSERT_NE(expected.toInt(), 0);

    QStringList lines;
    const QString backup = dir + QStringLiteral("/KVORA.GBK");
    BackupDatabase(database, backup, 0, login, [&](const QString &line) { lines << line; });
    ASSERT_GT(lines.size(), 10) << "the verbose output comes line by line";
    EXPECT_TRUE(lines.last().contains(QStringLiteral("closing file"))) << lines.last().toStdString();
    EXPECT_TRUE(lines.join(u'\n').contains(dir)) << "names with diacritics come back as they were sent";

    // gbak, an independent reader, restores what the service wrote into a clean database.
    const QString byGbak = folder.path() + QStringLiteral("/gbak.fdb");
    ASSERT_EQ(kvtest::gbakRestore(backup, byGbak), QString());
    EXPECT_EQ(kvtest::gfixValidate(byGbak), QString());
    EXPECT_EQ(rowsOf(byGbak), expected);

    // The restore service makes the new file beside the open database.
    const QString restored = database + QStringLiteral("New");
    lines.clear();
    RestoreDatabase(backup, restored, RestoreOption::CreateNewDB, login, [&](const QString &line) { lines << line; });
    EXPECT_GT(lines.size(), 10);
    EXPECT_EQ(rowsOf(restored), expected);
    EXPECT_EQ(kvtest::scalar(*program, DocumentCount), expected) << "the open database is untouched";
}

// The tests' own check of a backup: a cut one is reported at once, not after gbak has waited at
// its prompt for the next volume.
TEST_F(EmbeddedServicesTest, GbakReportsACutBackupAtOnce)
{
    const QString backup = dir + QStringLiteral("/KVORA.GBK");
    ASSERT_EQ(kvtest::gbakBackup(database, backup), QString());
    ASSERT_TRUE(QFile::resize(backup, QFileInfo(backup).size() / 2));
    const QString said = kvtest::gbakRestore(backup, dir + QStringLiteral("/CUT.FDB"));
    EXPECT_FALSE(said.isEmpty());
    EXPECT_FALSE(said.contains(QStringLiteral("did not finish"))) << said.toStdString();
}

TEST_F(EmbeddedServicesTest, MetadataOnlyGivesTheTablesWithoutRows)
{
    const QString backup = dir + QStringLiteral("/META.GBK");
    BackupDatabase(database, backup, BackupOption::MetadataOnly, login);
    const QString restored = dir + QStringLiteral("/META.FDB");
    RestoreDatabase(backup, restored, RestoreOption::CreateNewDB, login);
    EXPECT_EQ(rowsOf(restored), QStringLiteral("0"));
    EXPECT_EQ(rowsOf(restored, QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'T_DOKLADY'")),
              QStringLiteral("1"));
}

TEST_F(EmbeddedServicesTest, ErrorsTheServiceMeetsComeBackWithTheServersMessage)
{
    const QString backup = dir + QStringLiteral("/KVORA.GBK");
    BackupDatabase(database, backup, 0, login);
    const QString existing = dir + QStringLiteral("/EXISTING.FDB");
    ASSERT_TRUE(QFile::copy(kvtest::templateDatabase(), existing));
    // A backup cut short: the restore meets its end early and asks for the next volume.
    const QString truncated = dir + QStringLiteral("/CUT.GBK");
    {
        QFile whole(backup), cut(truncated);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
        cut.write(whole.read(whole.size() / 2));
    }

    const struct {
        const char *what;
        std::function<void()> run;
        const char *message;
    } cases[] = {
        {"backup into a missing directory",
         [&] { BackupDatabase(database, dir + QStringLiteral("/chybí/KVORA.GBK"), 0, login); }, "cannot open backup file"},
        {"backup of a missing database",
         [&] { BackupDatabase(dir + QStringLiteral("/NONE.FDB"), dir + QStringLiteral("/NONE.GBK"), 0, login); },
         "NONE.FDB"},
        {"restore from a missing backup",
         [&] { RestoreDatabase(dir + QStringLiteral("/NONE.GBK"), dir + QStringLiteral("/NONE.FDB"), RestoreOption::CreateNewDB, login); },
         "NONE.GBK"},
        {"restore from a backup cut short",
         [&] { RestoreDatabase(truncated, dir + QStringLiteral("/CUT.FDB"), RestoreOption::CreateNewDB, login); },
         "Soubor zálohy je neúplný nebo poškozený"},
        {"restore over an existing file without Replace",
         [&] { RestoreDatabase(backup, existing, RestoreOption::CreateNewDB, login); }, "already exists"},
    };
    for (const auto &c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const DbError &error) {
            EXPECT_TRUE(error.Message().contains(QString::fromUtf8(c.message))) << c.what << ": " << error.what();
        }
    }
    EXPECT_EQ(rowsOf(existing), QStringLiteral("0")) << "the refused restore left the existing file alone";

    RestoreDatabase(backup, existing, RestoreOption::Replace | RestoreOption::CreateNewDB, login);
    EXPECT_EQ(rowsOf(existing), rowsOf(database));
}

TEST_F(EmbeddedServicesTest, AttachmentsOfThisProcessAreNotOthers)
{
    auto program = kvtest::connect(database);
    auto second = kvtest::connect(database);
    EXPECT_EQ(OtherAttachmentCount(database, login), 0);
    EXPECT_THROW(OtherAttachmentCount(dir + QStringLiteral("/NONE.FDB"), login), DbError);
}

// --- through the server ---------------------------------------------------------------------------------

class ServerServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (kvtest::serverPassword().isEmpty())
            GTEST_SKIP() << "no Firebird server is installed here (scripts/setup.sh installs it)";
        login.Password = kvtest::serverPassword();
    }

    kvtest::ServerDatabase file;
    ServiceLogin login;
};

TEST_F(ServerServicesTest, BackupAndRestoreThroughTheServer)
{
    const QString backup = file.dir() + QStringLiteral("/DATA/KVORA.GBK");
    BackupDatabase(file.name(), backup, 0, login);
    const QString restored = QStringLiteral("localhost:") + file.path() + QStringLiteral("New");
    RestoreDatabase(backup, restored, RestoreOption::CreateNewDB, login);
    auto database = kvtest::connectServer(restored);
    EXPECT_EQ(kvtest::scalar(*database, QStringLiteral("select count(*) from t_typ")), QStringLiteral("9"));
}

TEST_F(ServerServicesTest, WrongPasswordAndAFolderTheServerCannotWriteAreRefused)
{
    // The test runs as root: a folder of root's that others may only read.
    QTemporaryDir closed;
    QFile::setPermissions(closed.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                             | QFileDevice::ReadOther | QFileDevice::ExeOther);

    ServiceLogin wrong = login;
    wrong.Password += QStringLiteral("x");
    const QString backup = file.dir() + QStringLiteral("/DATA/KVORA.GBK");
    try {
        BackupDatabase(file.name(), backup, 0, wrong);
        ADD_FAILURE() << "a wrong password was accepted";
    } catch (const DbError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("password"))) << error.what();
    }
    try {
        BackupDatabase(file.name(), closed.path() + QStringLiteral("/KVORA.GBK"), 0, login);
        ADD_FAILURE() << "the server wrote into a folder it may not write";
    } catch (const DbError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("cannot open backup file"))) << error.what();
    }
    EXPECT_FALSE(QFile::exists(closed.path() + QStringLiteral("/KVORA.GBK")));
}

TEST_F(ServerServicesTest, AnotherProgramsAttachmentIsCountedAndOursAreNot)
{
    auto program = kvtest::connectServer(file.name());
    EXPECT_EQ(OtherAttachmentCount(file.name(), login), 0);

    // Another program: isql connected to the same database through the server, kept open.
    QProcess isql;
    isql.start(QStandardPaths::findExecutable(QStringLiteral("isql-fb")),
               {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-password"), login.Password, file.name()});
    ASSERT_TRUE(isql.waitForStarted());
    isql.write("select 'pripojen' from rdb$database;\n");
    ASSERT_TRUE(kvtest::waitForOutput(isql, "pripojen")) << "isql did not connect";
    EXPECT_EQ(OtherAttachmentCount(file.name(), login), 1);
    isql.write("quit;\n");
    isql.closeWriteChannel();
    isql.waitForFinished();
}

} // namespace
