#include "uDNProgram.h"

#include "frmDebugWindow.h"
#include "frmLogin.h"
#include "frmMain.h"
#include "uViewWindows.h"
#include "common/service/frmAkt.h"
#include "common/service/frmBackupRestore.h"
#include "frontend/reports/frmExcelGenDlg.h"
#include "frontend/reports/frmGenerParam.h"
#include "frontend/reports/frmSinea.h"
#include "frontend/service/frmHelp.h"
#include "frontend/service/frmPhrases.h"
#include "frontend/service/frmRSS.h"
#include "frontend/service/frmRSSDialog.h"
#include "frontend/service/frmScheme.h"
#include "frontend/service/frmSettingsSYS.h"
#include "frontend/service/uDNUpdate.h"
#include "frontend/service/uDNBackup.h"

#include "common/service/frmAktStat.h"
#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/designer/frmGenerCol.h"
#include "frontend/detail/frmSubDetail.h"
#include "frontend/lists/frmLookUp.h"
#include "frontend/lists/frmTools.h"
#include "frontend/lists/frmToolsNew.h"
#include "frontend/views/frmVLChild.h"

#include "platform/ui/FirstPaint.h"

#include <QApplication>
#include <QShowEvent>

namespace {

std::vector<QObject *> &created()
{
    static std::vector<QObject *> objects;
    return objects;
}

template <typename T>
T *make(T *object)
{
    created().push_back(object);
    return object;
}

} // namespace

StartWindowOpener ViewWindowOpener()
{
    return [](QWidget &owner, QMdiArea &area, const StartWindowRequest &request) -> QMdiSubWindow * {
        return T_frmVLChild::OpenStart(&area, &owner, request.StartGid, request.PresetTab, request.TopLeft, request.Width,
                                       request.Font);
    };
}

namespace {

// The first three: the main window, the login window and the data module.
T_frmMain *createMainObjects()
{
    auto *main = make(new T_frmMain());
    // The start buttons and menu items open the view window of their start.
    SetStartWindowOpener(ViewWindowOpener());
    make(new T_frmLogin());
    make(new TDM());
    return main;
}

// The other eighteen, in their order.
void createOtherObjects()
{
    // The settings again at each showing from the menu, as the program's names stand then; a view
    // action may show the window by its name.
    make(new T_frmAkt())->SetSettings(FrontendUpdateSettings(*DM));
    make(new T_frmAktStat());
    make(new T_frmDebugWindow());
    make(new TF_GenerCol());
    make(new TF_GenerParam());
    make(new T_frmHelp());
    make(new T_frmLookUp());
    make(new T_frmPhrase());
    make(new TF_RSS());
    make(new TF_RSSDialog());
    make(new T_frmScheme());
    make(new TF_Sinea());
    make(new T_frmSubDetail());
    make(new T_frmTools());
    make(new T_frmToolsNew());
    make(CreateFrontendBackupWindow());
    make(new T_frmExcelGenDlg());
    make(new T_frmSettingsSYS());
}

} // namespace

T_frmMain *CreateFrontendObjects()
{
    T_frmMain *main = createMainObjects();
    createOtherObjects();
    return main;
}

const std::vector<QObject *> &FrontendObjects()
{
    return created();
}

void DestroyFrontendObjects()
{
    auto &objects = created();
    while (!objects.empty()) {
        QObject *object = objects.back();
        objects.pop_back();
        delete object;
    }
}

int RunHalvik(const QStringList &commandLine)
{
    InitFrontendGlobals(commandLine);
    QApplication::setApplicationDisplayName(QStringLiteral("Halvik (Kvoraf)"));
    // The main window is on the screen before the other windows are made: they wait for its
    // first paint, and the login that its first showing asks for waits for them.
    T_frmMain *main = createMainObjects();
    const bool login = main->LoginOnShow;
    main->LoginOnShow = false;
    main->showMaximized();
    kv::AfterFirstPaint(main, [main, login] {
        createOtherObjects();
        main->LoginOnShow = login;
        QShowEvent shown;
        QCoreApplication::sendEvent(main, &shown);
    });
    const int code = QApplication::exec();
    if (DM && DM->IBDB->Connected()) {
        // Whatever the windows left open is rolled back; logoff and exit commit their work.
        DM->IBDB->Close();
    }
    DestroyFrontendObjects();
    return code;
}
