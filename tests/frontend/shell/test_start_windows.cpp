// The demo application's starts open view windows: Halvik's objects on the demo database, the
// demo unit logged in, its start buttons and menu items clicked.
#include "frontend/shell/frmLogin.h"
#include "frontend/shell/frmMain.h"
#include "frontend/shell/uDNProgram.h"

#include "frontend/core/uDNGlobal.h"
#include "frontend/views/frmVLChild.h"
#include "platform/os/ProgramPaths.h"
#include "platform/ui/GradientButton.h"
#include "platform/ui/TabStrip.h"
#include "tests/frontend/core/DnProgramFolder.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Fixture giving each test a logged-in start on its own copy of the demo database; TearDown
// destroys the objects and clears the user globals so the next test begins with nobody logged in.
class StartWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::copy(kvtest::demoTemplateDatabase(), folder.databasePath());
        // The copy is made owner-readable and -writable, whatever permissions the template file
        // carries.
        QFile(folder.databasePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        dntest::addPasswordFile(folder);
        InitFrontendGlobals({"halvik", folder.databasePath()});
        kv::setProgramDir(folder.dir());
        main = CreateFrontendObjects();
        // With LoginOnShow cleared, the login runs only through the mnuLoginClick call below.
        main->LoginOnShow = false;
        // The script must be registered before mnuLoginClick, because the login dialog runs
        // modally there; it picks the first user row and confirms.
        dialogs.modal<T_frmLogin>([](T_frmLogin &w) {
            w.lbxUsers->setCurrentRow(0);
            w.btnOK->click();
        });
        main->mnuLoginClick();
    }
    void TearDown() override
    {
        DestroyFrontendObjects();
        UserDisplay.clear();
        UserGid.clear();
        LoginGid.clear();
        UserRoles.clear();
        StartDesignGid = 0;
    }

    // Only subwindows that cast to T_frmVLChild are kept, in MdiArea's list order, so other MDI
    // windows are skipped.
    QList<T_frmVLChild *> viewWindows() const
    {
        QList<T_frmVLChild *> windows;
        for (QMdiSubWindow *w : main->MdiArea->subWindowList())
            if (auto *view = qobject_cast<T_frmVLChild *>(w))
                windows << view;
        return windows;
    }

    kvtest::ProgramFolder folder{false};
    kvtest::DialogScript dialogs;
    T_frmMain *main = nullptr;
};

TEST_F(StartWindowsTest, StartButtonsAndMenuItemsOpenTheirLists)
{
    ASSERT_FALSE(UserDisplay.isEmpty());
    auto *invoices = main->findChild<kv::GradientButton *>("GenxpButton1");
    ASSERT_NE(invoices, nullptr);
    invoices->click();
    ASSERT_EQ(viewWindows().size(), 1);
    T_frmVLChild *w = viewWindows().first();
    EXPECT_EQ(w->windowTitle(), "Faktury vydané");
    EXPECT_EQ(w->pos(), QPoint(0, 0));
    EXPECT_EQ(w->Q_Data->RecordCount(), 8);
    EXPECT_FALSE(w->isHidden());

    // A single-instance start shows its open window again.
    invoices->click();
    EXPECT_EQ(viewWindows().size(), 1);

    // The code lists from the application menu: a window of their own, placed by the count.
    QAction *codeLists = nullptr;
    // Matches by the GenMenu name prefix and by the text with '&' mnemonics removed; if several
    // match, the last one is used.
    for (QAction *a : main->findChildren<QAction *>())
        if (a->objectName().startsWith("GenMenu") && a->text().remove('&') == "Číselníky")
            codeLists = a;
    ASSERT_NE(codeLists, nullptr);
    codeLists->trigger();
    ASSERT_EQ(viewWindows().size(), 2);
    T_frmVLChild *lists = viewWindows().last();
    EXPECT_EQ(lists->windowTitle(), "Číselníky");
    // With one window already open, the second is offset to (2,2), where the first sits at (0,0).
    EXPECT_EQ(lists->pos(), QPoint(2, 2));
    EXPECT_EQ(lists->tbcChild->count(), 5);

    // Logoff closes them.
    main->mnuLogoffClick();
    // Pending deferred deletions are delivered here, so the closed windows leave the MDI list
    // before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewWindows().isEmpty());
}

} // namespace
