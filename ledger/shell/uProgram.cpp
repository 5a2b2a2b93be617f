#include "uProgram.h"

#include "frmChangePass.h"
#include "frmMain.h"
#include "frmPassDlg.h"
#include "frmSettings.h"
#include "ledger/core/uGlobal.h"

#include "common/service/frmAkt.h"
#include "common/service/frmAktStat.h"
#include "common/service/frmBackupRestore.h"
#include "common/uGlot.h"
#include "ledger/backup/frmFTP.h"
#include "ledger/backup/uLedgerBackup.h"
#include "ledger/documents/frmDoklad.h"
#include "ledger/documents/frmFaktura.h"
#include "ledger/documents/frmNepPV.h"
#include "ledger/documents/frmOpenNepPV.h"
#include "ledger/documents/frmReportSQL.h"
#include "ledger/documents/frmScan.h"
#include "ledger/documents/frmSearch.h"
#include "ledger/documents/frmSelNepPV.h"
#include "ledger/documents/frmUziteDok.h"
#include "ledger/rates/frmKurzyCNB.h"
#include "ledger/rates/frmKurzySK.h"
#include "ledger/rates/frmOptim.h"
#include "ledger/registers/frmPartneri.h"
#include "ledger/registers/frmTable.h"
#include "ledger/registers/frmTableDetail.h"
#include "ledger/registers/frmTransDIC.h"
#include "ledger/registers/frmUcKod.h"
#include "ledger/registers/frmUJ.h"
#include "ledger/reports/frmExcelDialog.h"
#include "ledger/reports/frmSQL.h"
#include "ledger/tools/F_DanKal.h"
#include "ledger/tools/frmPrecislovat.h"
#include "ledger/tools/frmQForm.h"
#include "ledger/tools/frmVycetka.h"
#include "ledger/transfers/frmTransfer.h"
#include "ledger/tools/frmManual.h"
#include "ledger/tools/frmTester.h"
#include "ledger/transfers/frmExportXML.h"
#include "ledger/widgets/frmNoWaitMsg.h"

#include "platform/db/Database.h"
#include "platform/os/SingleInstance.h"
#include "platform/os/TerminationSignals.h"
#include "platform/ui/FirstPaint.h"
#include "platform/ui/OutsideClose.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

#include <memory>
#include <vector>

namespace {

// The windows of the run in creation order, freed in the reverse order.
std::vector<QWidget *> &created()
{
    static std::vector<QWidget *> windows;
    return windows;
}

template <typename W>
W *make(W *&global, W *window)
{
    global = window;
    created().push_back(window);
    return window;
}

void bringToFront(QWidget *w)
{
    if (!w)
        return;
    if (!w->isVisible())
        w->show();
    w->showNormal();
    w->raise();
    w->activateWindow();
}

} // namespace

UpdateSettings LedgerUpdateSettings(db::Database *database, db::Transaction *transaction)
{
    UpdateSettings s;
    s.Folder = ProgramDir();
    s.ScriptFile = QStringLiteral("internet/updates.sql");
    s.IniUpdateFile = QStringLiteral("internet/updates.ini");
    s.ProgramIniFile = QStringLiteral("kvora.ini");
    s.HistoryTable = QStringLiteral("s_updates");
    s.Caption = QStringLiteral("..:: Kumulativní aktualizace produktu Kvora ::..");
    s.RestartMessage = QStringLiteral("Některé aktualizace mohou vyžadovat nový start Kvora - doporučujeme ukončit Kvora a znova spustit.");
    s.Database = database;
    s.Transaction = transaction;
    s.ShowStatementErrors = true;
    s.CommitRetaining = true;
    s.Translate = [](const QString &text) { return Translate(text); };
    return s;
}

QString LedgerInstanceKey()
{
    return kv::SingleInstance::KeyFor(QStringLiteral("Kvora"));
}

namespace {

// The rate windows, which need no database: they follow the main window even when its connection
// failed.
void createRateWindows()
{
    make(_frmKurzyCNB, new T_frmKurzyCNB());
    make(_frmKurzySK, new T_frmKurzySK());
}

// The windows that follow an attached main window, in their fixed order; the others join it as
// they are built.
void createAttachedWindows(T_frmMain *main)
{
    make(_frmPassDlg, new TfrmPassDlg());
    make(frmUJ, new TfrmUJ(main->IBDB, main->TR_Def));
    make(_frmNoWaitMsg, new T_frmNoWaitMsg());
    make(_frmDoklad, new T_frmDoklad(main->IBDB, main->TR_Def));
    make(_frmTransfer, new T_frmTransfer(main->IBDB, main->TR_Def));
    make(_frmPartneri, new T_frmPartneri(main->IBDB, main->TR_Def));
    make(_frmManual, new T_frmManual());
    make(_frmTester, new T_frmTester());
    make(_frmChangePass, new T_frmChangePass(main->IBDB, main->TR_Def));
    make(_frmAkt, new T_frmAkt())->SetSettings(LedgerUpdateSettings(main->IBDB, main->TR_Def));
    make(_frmOptim, new T_frmOptim());
    make(_frmTable, new T_frmTable(main->IBDB, main->TR_Def));
    make(_frmTableDetail, new T_frmTableDetail(main->IBDB, main->TR_Def));
    make(_frmReportSQL, new T_frmReportSQL());
    make(_frmUcKod, new T_frmUcKod(main->IBDB, main->TR_Def));
    make(_frmSettings, new T_frmSettings(main->IBDB, main->TR_Def));
    make(_frmQForm, new T_frmQForm(main->IBDB, main->TR_Def));
    auto *history = make(_frmAktStat, new T_frmAktStat());
    history->Label1->setText(Translate(history->Label1->text()));
    make(_frmTransDIC, new T_frmTransDIC(main->IBDB, main->TR_Def));
    make(_frmPrecislovat, new T_frmPrecislovat(main->IBDB, main->TR_Def));
    make(frmDanKal, new TfrmDanKal(main->IBDB, main->TR_Def));
    make(_frmVycetka, new T_frmVycetka(main->IBDB, main->TR_Def));
    make(_frmNepPV, new T_frmNepPV(main->IBDB));
    make(_frmSelNepPV, new T_frmSelNepPV());
    make(_frmOpenNepPV, new T_frmOpenNepPV(main->IBDB));
    make(_frmFaktura, new T_frmFaktura(main->IBDB, main->TR_Def));
    make(_frmUziteDok, new T_frmUziteDok(main->IBDB, main->TR_Def));
    make(_frmScan, new T_frmScan(main->IBDB, main->TR_Def));
    make(_frmSearch, new T_frmSearch(main->IBDB, main->TR_Def));
    make(_frmSQL, new T_frmSQL(main->IBDB, main->TR_Def));
    make(_frmExcelDialog, new T_frmExcelDialog());
    make(_frmFTP, new T_frmFTP());
    make(_frmBackupRestore, new T_frmBackupRestore(LedgerBackupSettings()));
    make(_frmExportXML, new T_frmExportXML(main->IBDB, main->TR_Def));
}

} // namespace

T_frmMain *CreateLedgerWindows()
{
    T_frmMain *main = make(_frmMain, new T_frmMain());
    createRateWindows();
    if (!StartupOk) {
        DestroyLedgerWindows();
        return nullptr;
    }
    createAttachedWindows(main);
    return main;
}

void DestroyLedgerWindows()
{
    auto &windows = created();
    while (!windows.empty()) {
        QWidget *w = windows.back();
        windows.pop_back();
        delete w; // each window clears its own global
    }
}


void CloseLedgerFromOutside()
{
    if (ShutdownRequested)
        return;
    ShutdownRequested = true;
    // Then the main window, and the event loop ends whatever the main window answers.
    kv::CloseModalsThen([] {
        if (_frmMain)
            _frmMain->close();
        return true;
    });
}

int RunLedger(const QString &instanceKey)
{
    InitLedgerGlobals();
    kv::SingleInstance guard(instanceKey);
    if (guard.AskRunningCopy()) {
        // Nothing starts: the user is told where the running copy is, not left guessing.
        const QString desktop = kv::SingleInstance::DesktopSession();
        const QString text = (desktop.isEmpty() ? QStringLiteral("Kvora již běží; její okno bylo přeneseno do popředí.")
                                                : QStringLiteral("Kvora již běží na obrazovce %1; její okno bylo přeneseno do popředí.").arg(desktop))
                             + u'\n';
        std::fputs(text.toLocal8Bit().constData(), stderr);
        return 0;
    }
    guard.Listen();

    QApplication::setApplicationDisplayName(QStringLiteral("Kvoraf"));
    // The main window is on the screen before the database is attached and the other windows are
    // made: both wait for its first paint. A failed connection ends the run with 1 as before.
    T_frmMain *main = make(_frmMain, new T_frmMain(nullptr, false));
    kv::AfterFirstPaint(main, [main] {
        createRateWindows();
        main->FormCreate();
        if (!StartupOk) {
            QCoreApplication::exit(1);
            return;
        }
        createAttachedWindows(main);
        main->FormActivate();
    });
    QObject::connect(&guard, &kv::SingleInstance::activationRequested, main, [] {
        // The login dialog when it is up, else the main window.
        if (_frmPassDlg && _frmPassDlg->isVisible())
            bringToFront(_frmPassDlg);
        else
            bringToFront(_frmMain);
    });
    // A log-out, kill or Ctrl+C ends the ledger as "Konec" does.
    kv::TerminationSignals termination;
    QObject::connect(&termination, &kv::TerminationSignals::received, main, [] { CloseLedgerFromOutside(); });
    // A signal while a big list's statement runs cancels it (or closes its connection), so the
    // close need not wait for it.
    kv::SetBlockedCallCanceller(&db::CancelBlockedCalls);
    main->show();
    const int code = QApplication::exec();
    DestroyLedgerWindows();
    return code;
}
