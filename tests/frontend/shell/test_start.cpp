// The start of Halvik: the twenty-one objects in their fixed order and what the main window's
// creation sets.
#include "frontend/shell/frmDebugWindow.h"
#include "frontend/shell/frmLogin.h"
#include "frontend/shell/frmMain.h"
#include "frontend/shell/uDNProgram.h"

#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/detail/frmSubDetail.h"

#include "common/uGlot.h"
#include "platform/os/ProgramPaths.h"
#include "tests/support/Fixtures.h"

#include <QDir>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(HalvikStart, TwentyOneObjectsInTheirOrder)
{
    kvtest::ProgramFolder folder;
    folder.writeFile("kvora.ini", "[Logs]\r\nLastRow=2\r\n");
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.dir());
    InitFrontendGlobals({"halvik"});
    QDir::setCurrent(before);
    kv::setProgramDir(folder.dir());

    T_frmMain *main = CreateFrontendObjects();
    QStringList names;
    for (QObject *object : FrontendObjects())
        names << object->objectName();
    EXPECT_EQ(names, (QStringList{"_frmMain",       "_frmLogin",     "DM",           "_frmAkt",         "_frmAktStat",
                                  "_frmDebugWindow", "F_GenerCol",   "F_GenerParam", "_frmHelp",        "_frmLookUp",
                                  "_frmPhrase",     "F_RSS",         "F_RSSDialog",  "_frmScheme",      "F_Sinea",
                                  "_frmSubDetail",  "_frmTools",     "_frmToolsNew", "_frmBackupRestore", "_frmExcelGenDlg",
                                  "_frmSettingsSYS"}));
    EXPECT_EQ(FrontendObjects().front(), main);
    EXPECT_EQ(_frmMain, main);
    EXPECT_EQ(FrontendObjects().at(2), DM);
    EXPECT_EQ(_frmLogin, FrontendObjects().at(1));
    EXPECT_EQ(_frmSubDetail->windowTitle(), "_frmSubDetail");
    ASSERT_NE(_frmDebugWindow, nullptr);
    EXPECT_NE(_frmDebugWindow->findChild<QPlainTextEdit *>("memDebug"), nullptr);
    EXPECT_FALSE(_frmDebugWindow->isVisible());
    EXPECT_NE(main->findChild<QMdiArea *>("MdiArea"), nullptr);

    // the main window's creation: the globals of its hint, localisation off, nothing connected
    EXPECT_FALSE(LocalisationOn);
    EXPECT_EQ(BaseName, "Kvora");
    EXPECT_EQ(DatabaseFileName, "Kvora.gdb");
    EXPECT_EQ(AppCode, "Halvik");
    EXPECT_EQ(ProgramIniPath, folder.path("kvora.ini"));
    EXPECT_FALSE(DM->IBDB->Connected());
    EXPECT_EQ(Translate("Přihlášení"), "Přihlášení");

    DestroyFrontendObjects();
    EXPECT_TRUE(FrontendObjects().empty());
    EXPECT_EQ(_frmMain, nullptr);
    EXPECT_EQ(_frmLogin, nullptr);
    EXPECT_EQ(DM, nullptr);
    EXPECT_EQ(_frmDebugWindow, nullptr);
}

} // namespace
