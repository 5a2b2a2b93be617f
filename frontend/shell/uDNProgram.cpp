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

#include "platform/os/TerminationSignals.h"
#include "platform/ui/FirstPaint.h"
#include "platform/ui/OutsideClose.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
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

namespace {

bool ShutdownRequested = false;

// The program's own mark for its windows' title bars (in place of the toolkit's logo): a white
// "H" on the dark blue of the start buttons.
QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 64}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1f, 0x4e, 0x8c));
        painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(size * 3 / 4);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("H"));
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

void CloseHalvikFromOutside()
{
    if (ShutdownRequested)
        return;
    ShutdownRequested = true;
    // Then the main window, which closes the record pages (a changed one as with "Ne") and logs
    // off; a record page that will not close keeps the program running, and a later signal
    // tries again.
    kv::CloseModalsThen([] {
        const bool closed = !_frmMain || _frmMain->close();
        ShutdownRequested = false;
        if (!closed)
            kv::ClearStopRequest(); // the program goes on: later work runs to its end again
        return closed;
    });
}

int RunHalvik(const QStringList &commandLine)
{
    InitFrontendGlobals(commandLine);
    // Title bars show each window's own caption: the program's name is not repeated in them.
    QApplication::setWindowIcon(programIcon());
    // The main window is on the screen before the other windows are made: they wait for its
    // first paint, and the login that its first showing asks for waits for them.
    T_frmMain *main = createMainObjects();
    const bool login = main->LoginOnShow;
    main->LoginOnShow = false;
    // A log-out, kill or Ctrl+C ends the program as closing its window does.
    kv::TerminationSignals termination;
    QObject::connect(&termination, &kv::TerminationSignals::received, main, [] { CloseHalvikFromOutside(); });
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
