#include "frmKurzyCNB.h"
#include "ui_frmKurzyCNB.h"

#include "uRates.h"
#include "uRatesWindow.h"

#include "common/uDownload.h"
#include "common/uGlot.h"
#include "ledger/core/uGlobal.h"
#include "ledger/core/uLedgerIni.h"
#include "platform/net/DownloadFiles.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QCoreApplication>
#include <QDate>
#include <QShowEvent>

T_frmKurzyCNB *_frmKurzyCNB = nullptr;

T_frmKurzyCNB::T_frmKurzyCNB(QWidget *parent) : QDialog(parent), ui(new Ui::T_frmKurzyCNB)
{
    ui->setupUi(this);
    ui->memKurzy->hide();
    connect(ui->btnLoad, &QPushButton::clicked, this, &T_frmKurzyCNB::btnLoadClick);
    connect(ui->btnHistory, &QPushButton::clicked, this, &T_frmKurzyCNB::btnHistoryClick);
    connect(ui->btnExport, &QPushButton::clicked, this, &T_frmKurzyCNB::btnExportClick);
}

T_frmKurzyCNB::~T_frmKurzyCNB()
{
    if (_frmKurzyCNB == this)
        _frmKurzyCNB = nullptr;
    delete ui;
}

void T_frmKurzyCNB::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void T_frmKurzyCNB::FormActivate()
{
    ui->btnLoad->setText(Translate(QStringLiteral("Stáhnout kurzy")));
    ui->btnHistory->setText(Translate(QStringLiteral("Historie")));
    setWindowTitle(Translate(QStringLiteral("Kurzy České národní banky")));
    ui->btnExport->setVisible(!Hint.isEmpty());
}

bool T_frmKurzyCNB::LoadRatesFile(const QString &path)
{
    const std::optional<QStringList> lines = ReadRatesFile(path, false);
    if (!lines)
        return false;
    ui->memKurzy->setPlainText(lines->join(u'\n'));
    m_rates = ParseCnbRates(*lines);
    ShowRates(*ui->stgData, m_rates);
    ui->stgData->resizeColumnsToContents(); // the five columns fit the window
    return true;
}

void T_frmKurzyCNB::btnLoadClick()
{
    QCoreApplication::processEvents();
    const QDate today = QDate::currentDate();
    const QString file = ProgramPath(kv::CnbRatesFileName(today));
    if (!DownloadWithProgress(this, CnbRatesUrl(ReadCnbHost(), today), file, AcceptingRatesList(DownloadLimits, false)).Ok())
        return;
    if (!LoadRatesFile(file))
        return;
    ReportDownloadedRates(m_rates, QStringLiteral("Kurzy byly aktualizovány."));
}

void T_frmKurzyCNB::btnHistoryClick()
{
    const QString file = ChooseRatesFile(this, QStringLiteral("*.txt"), QStringLiteral("txt"));
    if (!file.isEmpty())
        LoadRatesFile(file);
}

void T_frmKurzyCNB::btnExportClick()
{
    close();
}
