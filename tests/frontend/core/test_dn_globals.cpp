// The front-end's unit initializations, the globals its main window sets and the role tests.
#include "frontend/core/uDNGlobal.h"

#include "common/uGlot.h"
#include "common/uPass.h"
#include "platform/os/ProgramPaths.h"
#include "tests/support/Fixtures.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// UserRoles is a process-wide global that the one-argument role tests read, so the test clears it
// at the end to keep later tests from seeing "Z".
TEST(DnRoles, TheLoggedInUsersLetters)
{
    UserRoles = "E";
    EXPECT_TRUE(HasRole("AEz"));
    EXPECT_TRUE(HasLowerRole("e"));
    EXPECT_FALSE(NoRoleAnyCase("e"));
    // With "Z" the lower-case z of "AEz" is only shown read-only, so HasLowerRole is true while
    // HasRole is false.
    UserRoles = "Z";
    EXPECT_TRUE(HasLowerRole("AEz"));
    EXPECT_FALSE(HasRole("AEz"));
    UserRoles.clear();
}

TEST(DnGlobals, StartAndMainWindowSetTheGlobals)
{
    kvtest::ProgramFolder folder;
    folder.writeFile("kvora.ini", "[NET]\r\nDirectory=/tmp\r\n");
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.dir());
    // Each global starts at the opposite of what the start should leave, so every expectation
    // below proves InitFrontendGlobals reset it rather than found it so.
    UserDisplay = "1: stará jednotka";
    LocalisationOn = false;
    UsePasswordFile = false;
    AppCode = "x";
    InitFrontendGlobals({"halvik"});
    // The current directory goes back right after the start, yet ProgramDir keeps pointing at the
    // folder it was started in.
    QDir::setCurrent(before);

    EXPECT_EQ(QDir(ProgramDir()).canonicalPath(), QDir(folder.dir()).canonicalPath());
    EXPECT_TRUE(UserDisplay.isEmpty());
    EXPECT_FALSE(DeveloperMode);
    EXPECT_TRUE(LocalisationOn);
    EXPECT_TRUE(UsePasswordFile);
    EXPECT_TRUE(PassContext().UsePasswordFile);
    EXPECT_TRUE(AppCode.isEmpty());

    // The hint sets LocalisationOn back off and copies BaseName and ProgramIniPath into the
    // password context, so the values left by the start last only until the main window applies
    // its hint.
    ApplyMainWindowHint("Kvora");
    EXPECT_FALSE(LocalisationOn);
    EXPECT_FALSE(GlotContext().LocalisationOn);
    EXPECT_EQ(BaseName, "Kvora");
    EXPECT_EQ(PassContext().BaseName, "Kvora");
    EXPECT_EQ(DatabaseFileName, "Kvora.gdb");
    // "Kvora.ini" finds the ledger's kvora.ini
    EXPECT_EQ(ProgramIniPath, ProgramDir() + "/kvora.ini");
    EXPECT_EQ(PassContext().ProgramIniPath, ProgramIniPath);
    EXPECT_EQ(NetworkDirectory(ProgramIniPath), "/tmp");
    EXPECT_EQ(AppCode, "Halvik");
    EXPECT_EQ(UnitGidMarker, "_UNI_GID");

    // A semicolon splits the hint into base name and database file name, and the ini path follows
    // the base name; the final "Kvora" restores the globals for other tests.
    ApplyMainWindowHint("Jine;UCTO.FDB");
    EXPECT_EQ(BaseName, "Jine");
    EXPECT_EQ(DatabaseFileName, "UCTO.FDB");
    EXPECT_EQ(ProgramIniPath, ProgramDir() + "/Jine.ini");
    ApplyMainWindowHint("Kvora");
}

TEST(DnGlobals, DeveloperModeOnlyWithTheCode)
{
    const QString code = DeveloperAccessCode();
    EXPECT_FALSE(code.isEmpty());
    // Only the exact code turns developer mode on; a longer text, a connection string or no
    // argument each leave it off, since every start sets it anew.
    InitFrontendGlobals({"halvik", code});
    EXPECT_TRUE(DeveloperMode);
    InitFrontendGlobals({"halvik", code + "x"});
    EXPECT_FALSE(DeveloperMode);
    InitFrontendGlobals({"halvik", "localhost:/data/KVORA.FDB"});
    EXPECT_FALSE(DeveloperMode);
    InitFrontendGlobals({"halvik"});
    EXPECT_FALSE(DeveloperMode);
}

} // namespace
