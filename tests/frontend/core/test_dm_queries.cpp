// What the data module's queries do for the shell: per-user settings in dn_ini and the way back
// from a translated caption to its Czech text.
#include "DnProgramFolder.h"

#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNGlot.h"
#include "frontend/core/uDNIni.h"

#include "platform/os/ProgramPaths.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The data module connected to a fresh database through the embedded engine.
class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dntest::startFrontendIn(folder);
        dm = std::make_unique<TDM>();
        dm->EnsureConnected();
    }
    void TearDown() override
    {
        dm.reset();
        LocalisationOn = false;
        ActiveLanguage = "CZ";
        CommandLine.clear();
    }
    QString scalar(const QString &sql)
    {
        auto other = kvtest::connect(folder.databasePath());
        return kvtest::scalar(*other, sql);
    }

    kvtest::ProgramFolder folder;
    std::unique_ptr<TDM> dm;
};

TEST_F(DataModuleTest, UserSettingsRoundTrip)
{
    QString value = "unchanged";
    ReadUserIni("1", "Screen", value, "-2147483633", "BackGround");
    EXPECT_EQ(value, "-2147483633"); // nothing stored yet: the default

    WriteUserIni("1", "Screen", "16777215", "BackGround");
    WriteUserIni("1", "Start", "0", "GID");
    WriteUserIni("2", "Screen", "255", "BackGround");
    dm->TR_Pom->Commit();
    WriteUserIni("1", "Screen", "O'Neil \"x\" ; --", "BackGround"); // an update, any text
    dm->TR_Pom->Commit();

    ReadUserIni("1", "Screen", value, "-2147483633", "BackGround");
    EXPECT_EQ(value, "O'Neil \"x\" ; --");
    ReadUserIni("2", "Screen", value, "-2147483633", "BackGround");
    EXPECT_EQ(value, "255");
    ReadUserIni("1", "Start", value, "0", "GID");
    EXPECT_EQ(value, "0");
    EXPECT_EQ(scalar("select count(*) from dn_ini"), "3");
    EXPECT_EQ(scalar("select ini_val from dn_ini where ini_usr_gid = 2"), "255");

    // an empty stored value reads as the default
    WriteUserIni("1", "Languages", "", "ActLang");
    ReadUserIni("1", "Languages", value, "CZ", "ActLang");
    EXPECT_EQ(value, "CZ");
    dm->TR_Pom->Commit();
}

TEST_F(DataModuleTest, EmptyUserIdDoesNothing)
{
    dm->IBDB->Close(); // a query would fail without the connection
    QString value = "kept";
    ReadUserIni("", "Screen", value, "-2147483633", "BackGround");
    EXPECT_EQ(value, "kept");
    WriteUserIni("", "Screen", "1", "BackGround");
    EXPECT_TRUE(dm->Q_Pom->SQL().isEmpty());
}

TEST_F(DataModuleTest, TranslateBackFindsTheCzechText)
{
    kvtest::exec(*kvtest::connect(folder.databasePath()), "alter table dn_vocabulary add voc_EN varchar(1000)");
    {
        auto other = kvtest::connect(folder.databasePath());
        kvtest::exec(*other, "insert into dn_vocabulary (voc_cz, voc_EN) values ('Název', 'Name')");
        kvtest::exec(*other, "insert into dn_vocabulary (voc_cz, voc_EN) values ('Partnerův kód', 'Partner''s code')");
        kvtest::exec(*other, "insert into dn_vocabulary (voc_cz, voc_EN) values ('', 'Empty')");
    }
    // localisation off (as the front-end runs): the text itself, no query
    LocalisationOn = false;
    ActiveLanguage = "EN";
    EXPECT_EQ(dn::TranslateBack("Name"), "Name");
    EXPECT_TRUE(dm->Q_Lang->SQL().isEmpty());

    LocalisationOn = true;
    EXPECT_EQ(dn::TranslateBack("Name"), "Název");
    EXPECT_EQ(dn::TranslateBack("Partner's code"), "Partnerův kód");
    EXPECT_EQ(dn::TranslateBack("Unknown"), "Unknown");
    EXPECT_EQ(dn::TranslateBack("Empty"), "Empty");
    ActiveLanguage = "CZ";
    EXPECT_EQ(dn::TranslateBack("Name"), "Name");
    ActiveLanguage = "EN = voc_EN or 1";
    EXPECT_EQ(dn::TranslateBack("Name"), "Name");
    dm->TR_Pom->Commit();
}

} // namespace
