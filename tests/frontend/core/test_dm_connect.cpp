// Where the data module connects: temp.db, the command line, the developer mode and the data
// file of the program folder, with what "log.sys" records, on real program folders.
#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"

#include "DnProgramFolder.h"

#include "common/uGlot.h"
#include "platform/os/IniFile.h"
#include "platform/os/ProgramPaths.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A program folder as the ledger leaves it (DATA/KVORA.FDB, kvora.ini naming a network directory
// with the password file) and the front-end started in it.
class ConnectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = folder.dir();
        dntest::addPasswordFile(folder);
        start({"halvik"});
        dm = std::make_unique<TDM>();
    }
    void TearDown() override
    {
        dm.reset();
        CommandLine.clear();
        DeveloperMode = false;
    }
    // The unit initializations and the main window's creation, started in the folder.
    void start(const QStringList &commandLine)
    {
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir);
        InitFrontendGlobals(commandLine);
        QDir::setCurrent(before);
        kv::setProgramDir(dir);
        ApplyMainWindowHint("Kvora");
    }
    // The name IBDBBeforeConnect chooses, and "log.sys" it writes.
    QString chosen()
    {
        dm->IBDBBeforeConnect(*dm->IBDB);
        return dm->IBDB->DatabaseName();
    }
    QStringList logLines() const
    {
        QStringList lines = QString::fromUtf8(folder.readFile("log.sys")).split(u'\n');
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        return lines;
    }

    kvtest::ProgramFolder folder;
    QString dir;
    std::unique_ptr<TDM> dm;
};

TEST_F(ConnectTest, DataModuleComponents)
{
    EXPECT_EQ(DM, dm.get());
    EXPECT_EQ(dm->objectName(), "DM");
    EXPECT_EQ(dm->IBDB->DefaultTransaction(), dm->TR_Pom);
    EXPECT_EQ(dm->Q_Pom->TransactionObj(), dm->TR_Pom);
    EXPECT_EQ(dm->Q_Pom1->TransactionObj(), dm->TR_Pom);
    EXPECT_EQ(dm->Q_Lang->TransactionObj(), dm->TR_Pom);
    EXPECT_EQ(dm->IBDB->Param("user_name"), "SYSDBA");
    EXPECT_EQ(dm->IBDB->Param("lc_ctype"), "WIN1250");
    EXPECT_EQ(dm->IBDB->Param("password"), ""); // no password is built in
    EXPECT_EQ(dm->IBDB->SQLDialect(), 3);
    EXPECT_FALSE(dm->IBDB->Connected());
    EXPECT_EQ(GlotContext().Q_Lang, dm->Q_Lang);
    dm.reset();
    EXPECT_EQ(DM, nullptr);
    EXPECT_EQ(GlotContext().Q_Lang, nullptr);
}

TEST_F(ConnectTest, WithoutArgumentsTheServerOpensTheLedgersFile)
{
    // no Kvora.gdb, no Kvora.GDB: the ledger's DATA/KVORA.FDB
    EXPECT_EQ(chosen(), "localhost:" + dir + "/DATA/KVORA.FDB");
    EXPECT_EQ(logLines(), QStringList{"localhost:" + dir + "/DATA/KVORA.FDB"});
    EXPECT_EQ(dm->IBDB->Param("password"), "tajne");
}

TEST_F(ConnectTest, TheFrontEndsOwnFileNamesComeFirst)
{
    folder.writeFile("DATA/kvora.gdb", "x");
    EXPECT_EQ(chosen(), "localhost:" + dir + "/DATA/kvora.gdb");
    QFile::remove(folder.path("DATA/kvora.gdb"));
    QFile::remove(folder.databasePath());
    // nothing there at all: the name ending in GDB, for the error to name
    EXPECT_EQ(chosen(), "localhost:" + dir + "/DATA/Kvora.GDB");
}

TEST_F(ConnectTest, AnArgumentIsTheConnectionString)
{
    start({"halvik", folder.databasePath()});
    EXPECT_EQ(chosen(), folder.databasePath());
    EXPECT_EQ(logLines(), QStringList{folder.databasePath()});

    // and the first query's connect opens it through the embedded engine
    dm->EnsureConnected();
    ASSERT_TRUE(dm->IBDB->Connected());
    dm->Q_Pom->SetSQL("select count(*) from t_unity");
    dm->Q_Pom->Open();
    EXPECT_FALSE(dm->Q_Pom->Eof());
    dm->Q_Pom->Close();
    dm->TR_Pom->Commit();
    dm->IBDB->Close();
}

TEST_F(ConnectTest, TempDbComesBeforeEverything)
{
    start({"halvik", "/somewhere/else.fdb"});
    folder.writeFile("temp.db", "server:/data/UCTO.FDB\r\n");
    EXPECT_EQ(chosen(), "server:/data/UCTO.FDB");
    EXPECT_EQ(logLines(), (QStringList{"server:/data/UCTO.FDB", "server:/data/UCTO.FDB"}));

    folder.writeFile("temp.db", "server:/data/UCTO.FDB\nsecond line\n");
    EXPECT_EQ(chosen(), "server:/data/UCTO.FDB");
    EXPECT_EQ(logLines(), (QStringList{"server:/data/UCTO.FDB", "second line", "server:/data/UCTO.FDB"}));

    // found ignoring letter case, as every program-relative name
    QFile::remove(folder.path("temp.db"));
    folder.writeFile("TEMP.DB", "/data/JINA.FDB");
    EXPECT_EQ(chosen(), "/data/JINA.FDB");
}

TEST_F(ConnectTest, EmptyOrBlankTempDbCountsAsAbsent)
{
    for (const QByteArray &content : {QByteArray(), QByteArray("\r\n"), QByteArray("   \nserver:/x.fdb\n")}) {
        folder.writeFile("temp.db", content);
        EXPECT_EQ(chosen(), "localhost:" + dir + "/DATA/KVORA.FDB") << content.toStdString();
        EXPECT_EQ(logLines(), QStringList{"localhost:" + dir + "/DATA/KVORA.FDB"});
    }
}

TEST_F(ConnectTest, DeveloperModeOpensTheLocalFile)
{
    start({"halvik", DeveloperAccessCode()});
    ASSERT_TRUE(DeveloperMode);
    EXPECT_EQ(chosen(), folder.databasePath());
    EXPECT_EQ(logLines(), QStringList{folder.databasePath()});
    dm->EnsureConnected();
    EXPECT_TRUE(dm->IBDB->Connected());
    dm->IBDB->Close();

    folder.writeFile("DATA/Kvora.gdb", "x");
    EXPECT_EQ(chosen(), dir + "/DATA/Kvora.gdb");
}

TEST_F(ConnectTest, PasswordFileIsNamedOnlyWhenTheConnectIsRefused)
{
    QFile::remove(folder.path("net/Kvoradata.txt"));
    start({"halvik", folder.databasePath()});
    {
        // The embedded engine checks no password: the connect works and nothing is said.
        kvtest::DialogScript dialogs;
        dm->EnsureConnected();
        EXPECT_TRUE(dm->IBDB->Connected());
        EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
        EXPECT_EQ(dm->IBDB->Param("password"), "");
        dm->IBDB->Close();
    }
    {
        // Nor when the settings file cannot be read at all (here a folder of its name).
        QFile::remove(folder.path("kvora.ini"));
        QDir().mkpath(folder.path("kvora.ini"));
        kvtest::DialogScript dialogs;
        dm->EnsureConnected();
        EXPECT_TRUE(dm->IBDB->Connected());
        EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
        dm->IBDB->Close();
        QDir(folder.path("kvora.ini")).removeRecursively();
        dntest::addPasswordFile(folder);
        QFile::remove(folder.path("net/Kvoradata.txt"));
    }
    // A refused connect (here a database that is not there) names the file and what to do
    // beneath the engine's own text; a password file that is there adds nothing.
    start({"halvik", dir + "/DATA/NENI.FDB"});
    for (bool withFile : {false, true}) {
        if (withFile)
            dntest::addPasswordFile(folder);
        kvtest::DialogScript dialogs;
        try {
            dm->EnsureConnected();
            ADD_FAILURE() << "connected to a missing database";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.Message().contains(folder.path("net/Kvoradata.txt")), !withFile) << e.Message().toStdString();
            EXPECT_EQ(e.Message().contains(QStringLiteral("Nastavení systému")), !withFile);
        }
        EXPECT_TRUE(dialogs.shown().isEmpty());
    }
}

TEST_F(ConnectTest, UnwritableLogIsSaidOnceAndNeverRefusesTheConnect)
{
    start({"halvik", folder.databasePath()});
    QDir().mkpath(folder.path("log.sys")); // a folder of that name: the file cannot be written
    kvtest::DialogScript dialogs;
    for (int connect = 0; connect < 2; ++connect) {
        dm->EnsureConnected();
        EXPECT_TRUE(dm->IBDB->Connected());
        dm->IBDB->Close();
    }
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().at(0).text.contains(folder.path("log.sys"))) << dialogs.shown().at(0).text.toStdString();
}

} // namespace
