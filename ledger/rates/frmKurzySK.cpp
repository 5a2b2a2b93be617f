#include "frmKurzySK.h"
#include "ui_frmKurzySK.h"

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

T_frmKurzySK *_frmKurzySK = nullptr;

namespace {
constexpr int DefaultColWidth = 200;
}

T_frmKurzySK::T_frmKurzySK(QWidget *parent) : QDialog(parent), ui(new Ui::T_frmKurzySK)
{
    ui->setupUi(this);
    ui->stgData->horizontalHeader()->setDefaultSectionSize(DefaultColWidth);
    ui->stgData->SetColCount(2);
    ui->stgData->SetRowCount(1);
    connect(ui->btnLoad, &QPushButton::clicked, this, &T_frmKurzySK::btnLoadClick);
    connect(ui->btnHistory, &QPushButton::clicked, this, &T_frmKurzySK::btnHistoryClick);
}

T_frmKurzySK::~T_frmKurzySK()
{
    if (_frmKurzySK == this)
        _frmKurzySK = nullptr;
    delete ui;
}

void T_frmKurzySK::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void T_frmKurzySK::FormActivate()
{
    setWindowTitle(Translate(QStringLiteral("Kurzy Národní banky Slovenska")));
    ui->btnLoad->setText(Translate(QStringLiteral("Stáhnout kurzy")));
    ui->btnHistory->setText(Translate(QStringLiteral("Dostupná historie")));
}

bool T_frmKurzySK::ParseSkRatesFile(const QString &path)
{
    const std::optional<QStringList> lines = ReadRatesFile(path, true);
    if (!lines)
        return false;
    ui->lblDate->setText(SkRatesDateLabel(path));
    m_rates = ParseSkRates(*lines);
    ShowRates(*ui->stgData, m_rates);
    return true;
}

void T_frmKurzySK::btnLoadClick()
{
    QCoreApplication::processEvents();
    const QDate today = QDate::currentDate();
    const QString file = ProgramPath(kv::NbsRatesFileName(today));
    if (!DownloadWithProgress(this, NbsRatesUrl(ReadNbsHost(), today), file, AcceptingRatesList(DownloadLimits, true)).Ok())
        return;
    if (!ParseSkRatesFile(file))
        return;
    ReportDownloadedRates(m_rates, Translate(QStringLiteral("Kurzy byly aktualizovány.")));
}

void T_frmKurzySK::btnHistoryClick()
{
    const QString file = ChooseRatesFile(this, QStringLiteral("internet (*.xml)"), QStringLiteral("xml"));
    if (!file.isEmpty())
        ParseSkRatesFile(file);
}
