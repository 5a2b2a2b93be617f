/*
 * Builds the report host window and serves the result of its query Q_Print three ways: as rows in
 * the read-only grid through stgModel, as a report::DataSource for printing a template, and as
 * texts for the spreadsheet dump. EnsureQuery makes the query and its read-only transaction only
 * once the data module DM exists, so every reader first checks that Q_Print is there and open.
 * Records and Shown walk the query's shared cursor to its end and move it back to the first row,
 * so the next reader starts there.
 */
#include "frmSinea.h"

#include "uExcelTemplate.h"

#include "common/uIBConsts.h"
#include "common/uShowFile.h"
#include "frontend/core/dmMain.h"
#include "frontend/lists/uListModel.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/office/Office.h"
#include "platform/report/Printer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Caption of a print mode for both the menu and the button; the '&' marks the accelerator key, and
// a value outside the three modes gives an empty caption.
QString stateCaption(report::Mode mode)
{
    switch (mode) {
    case report::Mode::Print: return QStringLiteral("&TISK");
    case report::Mode::Preview: return QStringLiteral("&PřEDTISK");
    case report::Mode::Edit: return QStringLiteral("&EDITACE");
    }
    return {};
}

} // namespace

TF_Sinea::TF_Sinea(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Sinea"));
    F_Sinea = this;
    resize(900, 600);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    tPrintButton1 = new QToolButton(this);
    tPrintButton1->setObjectName(QStringLiteral("tPrintButton1"));
    tPrintButton1->setPopupMode(QToolButton::MenuButtonPopup);
    tPrintButton1->setMinimumWidth(110);
    m_printMenu = new QMenu(tPrintButton1);
    // The menu's actions only choose the mode and relabel the button; printing starts from the
    // button's own click, in the mode chosen last.
    for (report::Mode mode : {report::Mode::Print, report::Mode::Preview, report::Mode::Edit})
        m_printMenu->addAction(stateCaption(mode), this, [this, mode] { SetPrintState(mode); });
    tPrintButton1->setMenu(m_printMenu);
    connect(tPrintButton1, &QToolButton::clicked, this, [this] { PrintReport(PrintState); });
    ComboBoxPrinter1 = new QComboBox(this);
    ComboBoxPrinter1->setObjectName(QStringLiteral("ComboBoxPrinter1"));
    // The printer list is read once, when the window is built, with the default printer
    // preselected.
    ComboBoxPrinter1->addItems(QPrinterInfo::availablePrinterNames());
    ComboBoxPrinter1->setCurrentText(QPrinterInfo::defaultPrinterName());
    btnExcel = new QPushButton(QStringLiteral("-> Excel"), this);
    btnExcel->setObjectName(QStringLiteral("btnExcel"));
    connect(btnExcel, &QPushButton::clicked, this, &TF_Sinea::btnExcelClick);
    bar->addWidget(tPrintButton1);
    bar->addWidget(ComboBoxPrinter1);
    bar->addStretch();
    bar->addWidget(btnExcel);
    layout->addLayout(bar);

    stgResults = new QTableView(this);
    stgResults->setObjectName(QStringLiteral("stgResults"));
    stgResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stgResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    stgModel = new TListModel(this);
    stgResults->setModel(stgModel);
    layout->addWidget(stgResults, 1);
    pnlStatus = new QWidget(this);
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    auto *status = new QHBoxLayout(pnlStatus);
    status->setContentsMargins(0, 0, 0, 0);
    prgStatus = new QProgressBar(pnlStatus);
    prgStatus->setObjectName(QStringLiteral("prgStatus"));
    status->addWidget(prgStatus);
    pnlStatus->hide();
    layout->addWidget(pnlStatus);
    // Preview is the starting mode; the query is made here only if the data module already exists,
    // otherwise RunReport makes it later.
    SetPrintState(report::Mode::Preview);
    EnsureQuery();
}

TF_Sinea::~TF_Sinea()
{
    // Clears the global pointer only while it still points at this window, so a host registered
    // later is not lost.
    if (F_Sinea == this)
        F_Sinea = nullptr;
}

void TF_Sinea::EnsureQuery()
{
    // Runs once: an existing Q_Print means everything is built, and without DM nothing can be made
    // yet, so Q_Print may stay null.
    if (Q_Print || !DM)
        return;
    TR_Print = new db::Transaction(DM->IBDB, this);
    TR_Print->setObjectName(QStringLiteral("TR_Print"));
    TR_Print->SetReadOnly(true); // a report reads; its SQL can change nothing
    Q_Print = new db::Query(DM->IBDB, TR_Print, this);
    Q_Print->setObjectName(QStringLiteral("Q_Print"));
}

void TF_Sinea::SetPrintState(report::Mode mode)
{
    PrintState = mode;
    tPrintButton1->setText(stateCaption(mode));
}

void TF_Sinea::SetPrintControlsVisible(bool visible)
{
    tPrintButton1->setVisible(visible);
    ComboBoxPrinter1->setVisible(visible);
}

QList<excelreport::Record> TF_Sinea::Records() const
{
    QList<excelreport::Record> records;
    if (!Q_Print || !Q_Print->Active())
        return records;
    // The field names are read once and copied into every record, so Record::find works on each
    // row alone.
    QStringList names;
    for (int f = 0; f < Q_Print->FieldCount(); ++f)
        names << Q_Print->Fields(f).FieldName();
    for (Q_Print->First(); !Q_Print->Eof(); Q_Print->Next()) {
        excelreport::Record record;
        record.names = names;
        for (int f = 0; f < names.size(); ++f)
            record.values << Q_Print->Fields(f).AsString();
        records << record;
    }
    Q_Print->First();
    return records;
}

excelreport::ShownResult TF_Sinea::Shown() const
{
    excelreport::ShownResult shown;
    if (!Q_Print || !Q_Print->Active())
        return shown;
    const int fields = Q_Print->FieldCount();
    for (int f = 0; f < fields; ++f) {
        shown.names << Q_Print->Fields(f).FieldName();
        // Money flags are kept per field position, so DumpWorkbook can choose the number format
        // column by column.
        shown.money.push_back(IsMoneyField(Q_Print->Fields(f)));
    }
    for (Q_Print->First(); !Q_Print->Eof(); Q_Print->Next()) {
        QStringList row;
        row.reserve(fields);
        for (int f = 0; f < fields; ++f)
            row << FieldDisplayText(Q_Print->Fields(f));
        shown.rows << row;
    }
    Q_Print->First();
    // The walk moved the cursor that the grid's model reads, so the model is synced after it.
    stgModel->SyncFetched();
    return shown;
}

void TF_Sinea::RefreshGrid()
{
    stgModel->SetQuery(Q_Print);
    // The first rows are there before the window shows, so the widths fit what it shows.
    if (stgModel->canFetchMore({}))
        stgModel->fetchMore({});
    // Each column is fitted to its contents, then SetFittingColumnWidth adjusts it from the header
    // and font, and only then does the cap apply: a column measured at 450 pixels ends at 300.
    stgResults->resizeColumnsToContents();
    for (int c = 0; c < stgModel->columnCount(); ++c) {
        SetFittingColumnWidth(stgResults->horizontalHeader(), stgResults->fontMetrics(), c, stgResults->columnWidth(c));
        if (stgResults->columnWidth(c) > MaxColumnWidth)
            stgResults->setColumnWidth(c, MaxColumnWidth);
    }
}

report::DataSource TF_Sinea::PrintData() const
{
    report::DataSource data;
    if (Q_Print && Q_Print->Active())
        data.readQuery(*Q_Print);
    data.setValue(QStringLiteral("nazev"), windowTitle());
    data.setValue(QStringLiteral("parametry"), Sestava1.Parametry.join(u'\n'));
    // Parameter lines are numbered from 1: lines "Od 1" and "Do 5" give parametr1 and parametr2,
    // and "parametry" holds both, one per line.
    for (int i = 0; i < Sestava1.Parametry.size(); ++i)
        data.setValue(QStringLiteral("parametr") + QString::number(i + 1), Sestava1.Parametry.at(i));
    return data;
}

bool TF_Sinea::PrintReport(report::Mode mode)
{
    try {
        const report::DataSource data = PrintData();
        // The chosen printer is applied only for real printing; preview and edit leave the shared
        // printer as it is.
        if (mode == report::Mode::Print && !ComboBoxPrinter1->currentText().isEmpty())
            kv::SharedPrinter().setPrinterName(ComboBoxPrinter1->currentText());
        return report::PrintTemplate(report::Folder::Reports, Sestava1.ReportName, data, mode);
    } catch (const db::DbError &e) {
        kv::ShowError(e.Message());
        return false;
    }
}

bool TF_Sinea::PrintToPdf(const QString &pdfPath)
{
    try {
        return report::PrintTemplateToPdf(report::Folder::Reports, Sestava1.ReportName, PrintData(), pdfPath);
    } catch (const db::DbError &e) {
        kv::ShowError(e.Message());
        return false;
    }
}

void TF_Sinea::btnExcelClick()
{
    pnlStatus->show();
    // The status strip is painted before the long work starts, and the button is disabled so a
    // second click cannot start another dump.
    QApplication::processEvents();
    btnExcel->setEnabled(false);
    try {
        kv::WaitCursor wait;
        const office::Workbook book = excelreport::DumpWorkbook(Shown());
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty())
            folder = QDir::homePath();
        QDir().mkpath(folder);
        QString name = windowTitle().trimmed();
        // Characters that Windows file names reject become '_', so a title "Prodej 1/2" gives
        // "Prodej 1_2.xlsx"; a blank title falls back to "Sestava".
        name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
        if (name.isEmpty())
            name = QStringLiteral("Sestava");
        office::OfficeBackend &office = office::officeBackend();
        // The path returned by saveNew, not the one asked for, is what is shown and reported.
        const QString written = office.saveNew(book, QDir(folder).filePath(name + QStringLiteral(".xlsx")));
        // The workbook is a file of its own, in a folder the user did not choose: say which
        // (a desktop where nothing opens it names it already).
        if (ShowWrittenFile(written))
            kv::ShowInformation(QStringLiteral("Sestava je uložena do souboru %1.").arg(QDir::toNativeSeparators(written)));
    } catch (const office::OfficeError &e) {
        kv::ShowError(e.message());
    } catch (const db::DbError &e) {
        kv::ShowError(e.Message());
    }
    // Reached after success or after a shown error: the strip is reset and hidden, and the button
    // is enabled again.
    prgStatus->setValue(0);
    pnlStatus->hide();
    btnExcel->setEnabled(true);
}
