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
#include "tests/frontend/core/DnProgramFolder.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Processes.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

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

// Notes what holds when the main window is painted for the first time: installed on the
// application, it runs `note` at the first paint event of any widget inside _frmMain (which may
// not exist yet when the probe is made).
class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(std::function<void()> note) : m_note(std::move(note))
    {
        qApp->installEventFilter(this);
    }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == _frmMain) {
            m_painted = true;
            m_note();
        }
        return false;
    }

private:
    std::function<void()> m_note;
    bool m_painted = false;
};

TEST(HalvikStart, TheMainWindowIsPaintedFirstAndTheLoginFindsEveryObject)
{
    kvtest::ProgramFolder folder;
    dntest::addPasswordFile(folder);
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.dir());
    size_t objectsAtFirstPaint = 0, objectsAtLogin = 0;
    FirstPaintProbe probe([&] { objectsAtFirstPaint = FrontendObjects().size(); });
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmLogin>([&](T_frmLogin &w) {
        objectsAtLogin = FrontendObjects().size();
        w.btnCancel->click();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });

    QTimer noLogin; // a login that never comes fails the test instead of hanging it
    noLogin.setSingleShot(true);
    QObject::connect(&noLogin, &QTimer::timeout, qApp, &QCoreApplication::quit);
    noLogin.start(kvtest::GenerousWaitMs);
    EXPECT_EQ(RunHalvik({"halvik", folder.databasePath()}), 0);
    QDir::setCurrent(before);
    ASSERT_TRUE(probe.painted());
    EXPECT_EQ(objectsAtFirstPaint, 3u); // the main window, the login window and DM
    EXPECT_EQ(objectsAtLogin, 21u);
    EXPECT_TRUE(FrontendObjects().empty());
}

} // namespace
