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

#include "common/service/frmAktStat.h"
#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/designer/frmGenerCol.h"
#include "frontend/detail/frmSubDetail.h"
#include "frontend/lists/frmLookUp.h"
#include "frontend/lists/frmTools.h"
#include "frontend/lists/frmToolsNew.h"
#include "frontend/views/frmVLChild.h"

#include <QApplication>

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

T_frmMain *CreateFrontendObjects()
{
    auto *main = make(new T_frmMain());
    // The start buttons and menu items open the view window of their start.
    SetStartWindowOpener(ViewWindowOpener());
    make(new T_frmLogin());
    make(new TDM());
    make(new T_frmAkt());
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
    make(new T_frmBackupRestore());
    make(new T_frmExcelGenDlg());
    make(new T_frmSettingsSYS());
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
    T_frmMain *main = CreateFrontendObjects();
    main->showMaximized();
    const int code = QApplication::exec();
    if (DM && DM->IBDB->Connected()) {
        // Whatever the windows left open is rolled back; logoff and exit commit their work.
        DM->IBDB->Close();
    }
    DestroyFrontendObjects();
    return code;
}
