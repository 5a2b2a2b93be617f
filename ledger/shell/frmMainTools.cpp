// The main window's tools and exports: the desktop notes on the list, the dial-up monitor, the
// checks, web pages and small windows of "Speciální funkce" and "Nápověda", the XML and
// handheld exports and the currency-chain analysis.
#include "frmMain.h"
#include "ui_frmMain.h"

#include "common/uGlot.h"
#include "common/uPass.h"
#include "ledger/core/uGlobal.h"
#include "ledger/rates/frmOptim.h"
#include "ledger/tools/frmManual.h"
#include "ledger/tools/frmTester.h"
#include "ledger/tools/uSmallTools.h"
#include "ledger/transfers/frmExportXML.h"
#include "ledger/transfers/uPdaExport.h"
#include "platform/os/Formats.h"
#include "platform/os/IniFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QDateTime>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

QString stickersPath()
{
    return ProgramPath(QStringLiteral("stickers.ini"));
}

} // namespace

void T_frmMain::WireTools()
{
    m_stickerBoard = new StickerBoard(ui->stgData);
    connect(Timer, &QTimer::timeout, this, &T_frmMain::TimerTimer);
    connect(ui->btnReg, &QPushButton::clicked, this, &T_frmMain::btnRegClick);
}

// --- Desktop notes --------------------------------------------------------------------------------------

void T_frmMain::RestoreStickers()
{
    int lastNumber = 0;
    Stickers = ReadStickersFile(stickersPath(), &lastNumber);
    // The numbers of the notes made go on from the file's last one.
    StickerCount = lastNumber;
    m_stickerBoard->ShowNotes(Stickers);
    m_stickersLoaded = Stickers;
}

void T_frmMain::SaveStickers()
{
    Stickers = m_stickerBoard->Notes();
    // Nothing changed since the notes were read: the file stays exactly as it is.
    if (Stickers == m_stickersLoaded)
        return;
    try {
        WriteStickersFile(stickersPath(), Stickers);
    } catch (const kv::IniError &e) {
        // The file stayed as it was; the message says so and nothing more.
        if (ShutdownRequested)
            qWarning("%s", qUtf8Printable(e.Message()));
        else
            kv::ShowWarning(e.Message());
    }
}

void T_frmMain::mnuStickersClick()
{
    const kv::Formats &f = kv::formats();
    const QString now = QDateTime::currentDateTime().toString(f.shortDateFormat + u' ' + f.longTimeFormat);
    QWidget *note = m_stickerBoard->CreateSticker(100, 100, Translate(QStringLiteral("Vaše poznámka ...")), now);
    if (auto *memo = note->findChild<QPlainTextEdit *>())
        memo->setFocus();
}

// --- Dial-up monitor ------------------------------------------------------------------------------------

void T_frmMain::mnuMonitorClick(bool checked)
{
    if (checked)
        Timer->start();
    else
        Timer->stop();
}

void T_frmMain::TimerTimer()
{
    DialUpMonitorTick(*Timer, DialUpCount, CountRasConnections);
}

// --- Checks, pages and small windows --------------------------------------------------------------------

void T_frmMain::mnuRCClick()
{
    CheckBirthNumber();
}

void T_frmMain::mnuIBANClick()
{
    CheckIban();
}

void T_frmMain::mnuCheckDICClick()
{
    OpenVatCheckPage();
}

void T_frmMain::mnuDanKalendarClick()
{
    OpenTaxCalendarPage();
}

void T_frmMain::mnuManualClick()
{
    if (_frmManual)
        kv::ShowModal(*_frmManual);
}

void T_frmMain::btnRegClick()
{
    if (_frmTester)
        kv::ShowModal(*_frmTester);
}

void T_frmMain::mnuOptimClick()
{
    if (_frmOptim)
        kv::ShowModal(*_frmOptim);
}

// --- Exports --------------------------------------------------------------------------------------------

void T_frmMain::mnuDokXMLClick()
{
    if (_frmExportXML)
        _frmExportXML->ShowExport(xmlexport::ExportKind::Documents);
}

void T_frmMain::mnuFakXMLClick()
{
    if (_frmExportXML)
        _frmExportXML->ShowExport(xmlexport::ExportKind::Invoices);
}

void T_frmMain::mnuPDAExportClick()
{
    ExportToPda(*Q_Pom, CurrentUnitId);
}
