/*
 * Lists stored SQL reports, runs the chosen one into a string grid, and prints, exports or charts
 * the result from that grid. List row i, ReportSqlList[i] and ReportGidList[i] describe the same
 * report, so each handler that reads the current row checks it against ReportSqlList first.
 * Running a report resets the grid and m_result, the summary of headers, money flags, row count,
 * dates and longest texts that Columns, Table and PrintData read together with the grid.
 * m_switching is raised around tab changes made by the code, so that only a user's choice of the
 * graph tab builds the chart. New and saved reports are committed on the shared transaction, and
 * done writes the print mode to the settings.
 */
#include "frmSQL.h"
#include "ui_frmSQL.h"

#include "uReportChart.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "common/uRoutines.h"
#include "common/uShowFile.h"
#include "ledger/core/uLedgerIni.h"
#include "ledger/documents/uFormPrint.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/office/Office.h"
#include "platform/report/PrintTemplate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QHeaderView>
#include <QLocale>
#include <QProgressBar>
#include <QShowEvent>
#include <QToolBar>

#include <algorithm>

// ShowReports does nothing while this is null; the destructor clears it only when it points at the
// instance being destroyed.
T_frmSQL *_frmSQL = nullptr;

namespace {

QString T(const char *text)
{
    return Translate(QString::fromUtf8(text));
}

// Cap in pixels on every grid column after sizing to contents.
constexpr int MaxColumnWidth = 300;

QString Now()
{
    // A fixed Czech format, so log stamps read the same whatever the system locale.
    return QLocale(QLocale::Czech).toString(QDateTime::currentDateTime(), QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// The progress bar of an export while it lives: shown at 0 %, moved on by every row the stream
// writes, and hidden again when the export ends, whichever way, before anything is said about it.
class ExportProgress {
public:
    ExportProgress(QProgressBar &bar, office::RowStream &rows) : m_bar(bar)
    {
        bar.setValue(0);
        bar.show();
        // Painted before the rows are written: the window takes no input meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // A count of 0 is taken as 1, so the percentage never divides by zero.
        const int count = std::max(rows.count, 1);
        // Wraps the stream's own fill: each row is still written by the original, then the bar is
        // set to (index + 1) * 100 / count. With 250 rows, index 124 gives 50 %; the product is
        // taken in 64 bits so a large count cannot overflow int.
        rows.fill = [fill = std::move(rows.fill), &bar, count](office::Workbook &book, int index) {
            fill(book, index);
            bar.setValue(int((qint64(index) + 1) * 100 / count));
        };
    }
    ~ExportProgress()
    {
        m_bar.hide();
        m_bar.setValue(0);
    }
    ExportProgress(const ExportProgress &) = delete;
    ExportProgress &operator=(const ExportProgress &) = delete;

private:
    // Held by reference, not owned, so the bar must outlive the object; in btnExportClick the
    // object lives in one inner block.
    QProgressBar &m_bar;
};

} // namespace

T_frmSQL::T_frmSQL(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmSQL), m_tr(TR_Def)
{
    ui->setupUi(this);
    // Q_Report runs reports and Q_Pom reads and writes the stored list; both use the dialog's
    // transaction and have the dialog as parent.
    Q_Report = new db::Query(IBDB, TR_Def, this);
    Q_Report->setObjectName(QStringLiteral("Q_Report"));
    Q_Pom = new db::Query(IBDB, TR_Def, this);
    Q_Pom->setObjectName(QStringLiteral("Q_Pom"));
    ui->pgcSQL->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 100px; }"));
    ui->prgStatus->setRange(0, 100);
    // The bar is there only while an export runs; idle, it keeps its room so the buttons stay put.
    QSizePolicy keepRoom = ui->prgStatus->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    ui->prgStatus->setSizePolicy(keepRoom);
    ui->prgStatus->hide();
    ui->dbgData->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The alignment is chosen from the cell's text alone, not from its column.
    ui->dbgData->CellAlignment = [](int, int, const QString &text) {
        return (reports::AlignsRight(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    };
    // The chart sits on the graph tab and takes its spare room (stretch 1).
    m_chart = new reports::ReportChart(ui->tbsGraf);
    m_chart->setObjectName(QStringLiteral("AABsoftGraph1"));
    ui->layGraf->addWidget(m_chart, 1);
    BuildChartToolbar();
    ResetGrid();

    connect(ui->lbxReporty, &QListWidget::itemClicked, this, &T_frmSQL::lbxReportyClick);
    connect(ui->lbxReporty, &QListWidget::itemDoubleClicked, this, &T_frmSQL::btnGenerClick);
    connect(ui->btnGener, &QPushButton::clicked, this, &T_frmSQL::btnGenerClick);
    connect(ui->btnPrint, &QToolButton::clicked, this, &T_frmSQL::btnPrintClick);
    connect(ui->btnExport, &QPushButton::clicked, this, &T_frmSQL::btnExportClick);
    connect(ui->btnNEw, &QPushButton::clicked, this, &T_frmSQL::btnNEwClick);
    connect(ui->btnSave, &QPushButton::clicked, this, &T_frmSQL::btnSaveClick);
    connect(ui->memGenSQL, &QPlainTextEdit::textChanged, this, &T_frmSQL::ShowDateParams);
    // Only a tab change the user makes builds the chart; code that switches tabs sets m_switching
    // around the change.
    connect(ui->pgcSQL, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_switching && ui->pgcSQL->widget(index) == ui->tbsGraf)
            tbsGrafShow();
    });
    // Run once here so the date fields match the editor before any report is chosen.
    ShowDateParams();
}

T_frmSQL::~T_frmSQL()
{
    if (_frmSQL == this)
        _frmSQL = nullptr;
    delete ui;
}

// Static: it works on the global instance and sets its range to the whole given month before
// showing it modal.
void T_frmSQL::ShowReports(int month, int year)
{
    if (!_frmSQL)
        return;
    _frmSQL->ui->dteOd->SetDate(FirstDayOfMonth(month, year));
    _frmSQL->ui->dteDo->SetDate(LastDayOfMonth(month, year));
    kv::ShowModal(*_frmSQL);
}

void T_frmSQL::BuildChartToolbar()
{
    using reports::ChartKind;
    // The short names are paired with the kinds by position, so both arrays must keep the same
    // order and length. The object names run from tbKind1 to tbKind8 because i is incremented
    // before the name is made.
    const struct {
        const char *hint;
        ChartKind kind;
    } kinds[] = {{"Sloupcový graf", ChartKind::Bars},
                 {"Sloupcový s průměrem", ChartKind::BarsWithMean},
                 {"Čárový graf", ChartKind::Lines},
                 {"Vrstvený graf se 100% rozdělením", ChartKind::Percent},
                 {"Vrstvený graf", ChartKind::Stacked},
                 {"Koláčový graf pro první řadu", ChartKind::Pie},
                 {"Zančkový graf", ChartKind::Markers},
                 {"Delta průměr", ChartKind::DeltaMean}};
    const char *shortNames[] = {"Sloupce", "Průměr", "Čáry", "100 %", "Vrstvy", "Koláč", "Značky", "Delta"};
    int i = 0;
    for (const auto &k : kinds) {
        QAction *a = ui->tlbGraf->addAction(QString::fromUtf8(shortNames[i++]));
        a->setToolTip(QString::fromUtf8(k.hint));
        a->setObjectName(QStringLiteral("tbKind%1").arg(i));
        // Copied so that each action's lambda keeps its own kind.
        const ChartKind kind = k.kind;
        connect(a, &QAction::triggered, this, [this, kind] { m_chart->SetKind(kind); });
    }
    ui->tlbGraf->addSeparator();
    QAction *color = ui->tlbGraf->addAction(QStringLiteral("Barva"));
    color->setToolTip(QStringLiteral("Písmo"));
    color->setObjectName(QStringLiteral("tbColor"));
    connect(color, &QAction::triggered, this, &T_frmSQL::ChangeSeriesColor);
    QAction *font = ui->tlbGraf->addAction(QStringLiteral("Písmo"));
    font->setToolTip(QStringLiteral("Písmo"));
    font->setObjectName(QStringLiteral("tbFont"));
    connect(font, &QAction::triggered, this, &T_frmSQL::ChangeTitleFont);
    ui->tlbGraf->addSeparator();
    QAction *copy = ui->tlbGraf->addAction(QStringLiteral("Schránka"));
    copy->setToolTip(QStringLiteral("Uložit do schránky"));
    copy->setObjectName(QStringLiteral("tbCopy"));
    connect(copy, &QAction::triggered, m_chart, &reports::ReportChart::CopyToClipboard);
    QAction *print = ui->tlbGraf->addAction(QStringLiteral("Tisk"));
    print->setToolTip(QStringLiteral("Vytisknout"));
    print->setObjectName(QStringLiteral("tbPrint"));
    connect(print, &QAction::triggered, m_chart, &reports::ReportChart::PrintChart);
}

void T_frmSQL::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system; only a show the program asks for reruns
    // FormActivate, which reloads the list and resets the tab.
    if (!event->spontaneous())
        FormActivate();
}

void T_frmSQL::FormActivate()
{
    setWindowTitle(T("Tiskové sestavy a statistické přehledy"));
    ui->lblOd->setText(T("Od:"));
    ui->lblDo->setText(T("Do:"));
    ui->pgcSQL->setTabText(ui->pgcSQL->indexOf(ui->tbsReporty), T("Sestavy"));
    ui->pgcSQL->setTabText(ui->pgcSQL->indexOf(ui->tbsData), T("Výsledek"));
    ui->pgcSQL->setTabText(ui->pgcSQL->indexOf(ui->tbsGraf), T("Graf"));
    ui->pgcSQL->setTabText(ui->pgcSQL->indexOf(ui->tbsLog), T("Log"));
    ui->pgcSQL->setTabText(ui->pgcSQL->indexOf(ui->tbsGener), T("Tvorba sestav"));
    ui->btnGener->setText(T("Spustit sestavu"));
    ui->btnExport->setText(T("Export do Excelu"));
    ui->btnNEw->setText(T("Nová sestava"));
    ui->btnSave->setText(T("Uložit"));
    ui->lblSes->setText(T("Kapitola:"));
    ui->lblTit->setText(T("Sestava:"));

    // Appended at every activation, so the log grows with each opening of the dialog.
    AppendLog({T("Informační stránka pro HELPDESK - v případě problémů s generátorem"),
               T("pošlete prosím tuto stránku na adresu podpora@kvora.cz nebo helpdesk@kvora.cz."), T("Děkujeme."), Now()});

    // Switched with m_switching raised so the change cannot build the chart.
    m_switching = true;
    ui->pgcSQL->setCurrentWidget(ui->tbsReporty);
    m_switching = false;
    LoadReportList();
    if (ui->lbxReporty->count() > 0) {
        // The selection is set with signals blocked; lbxReportyClick is then called directly,
        // once.
        QSignalBlocker block(ui->lbxReporty);
        ui->lbxReporty->setCurrentRow(0);
    }
    // The editor and the date fields follow the chosen report from the start, so "Od:" and
    // "Do:" stand there when it takes dates and the layout does not change at the first click.
    lbxReportyClick();

    const QString mode = ReadPrintMode();
    // Only "Editace" shows the editing tab. "Edit", "Preview" and "Print" set the button's state,
    // and any other value leaves the state as it was.
    ui->pgcSQL->setTabVisible(ui->pgcSQL->indexOf(ui->tbsGener), mode == QLatin1String("Editace"));
    if (mode == QLatin1String("Edit"))
        ui->btnPrint->SetState(formprint::PrintState::Edit);
    else if (mode == QLatin1String("Preview"))
        ui->btnPrint->SetState(formprint::PrintState::Preview);
    else if (mode == QLatin1String("Print"))
        ui->btnPrint->SetState(formprint::PrintState::Print);
    // Kept as the mode that was shown, which done later passes to WriteChanged as the old value.
    m_printModeShown = printModeText();
    ui->btnPrint->SetEditEnabled(true);
}

void T_frmSQL::AppendLog(const QStringList &lines)
{
    for (const QString &line : lines)
        ui->memSQL->appendPlainText(line);
}

void T_frmSQL::LoadReportList()
{
    // All three are cleared together and filled in one loop, which keeps their indexes in step; a
    // database error leaves the reports loaded before it.
    ui->lbxReporty->clear();
    ReportSqlList.clear();
    ReportGidList.clear();
    try {
        for (const reports::StoredReport &r : reports::LoadReports(*Q_Pom)) {
            ui->lbxReporty->addItem(reports::ListText(r));
            ReportSqlList << r.sql;
            ReportGidList << QString::number(r.gid);
        }
    } catch (const db::DbError &e) {
        kv::ShowError(e.Message());
    }
}

void T_frmSQL::lbxReportyClick()
{
    const int i = ui->lbxReporty->currentRow();
    // Ignores a click with no current row, or a row beyond ReportSqlList.
    if (i < 0 || i >= ReportSqlList.size())
        return;
    const QString text = ui->lbxReporty->item(i)->text();
    ui->edtGID->setText(ReportGidList.at(i));
    // The chapter and title are parsed back from the list's text.
    ui->edtSes->setText(reports::ChapterOfListText(text));
    ui->edtTit->setText(reports::TitleOfListText(text));
    ui->memGenSQL->setPlainText(ReportSqlList.at(i));
    ShowDateParams();
}

void T_frmSQL::ShowDateParams()
{
    const QString sql = ui->memGenSQL->toPlainText();
    // A plain substring test on the editor's text: ":par1" shows Od and ":par2" shows Do, each on
    // its own. A mention inside a comment or a string literal counts too.
    const bool from = sql.contains(QStringLiteral(":par1"));
    const bool to = sql.contains(QStringLiteral(":par2"));
    ui->lblOd->setVisible(from);
    ui->dteOd->setVisible(from);
    ui->lblDo->setVisible(to);
    ui->dteDo->setVisible(to);
}

void T_frmSQL::ResetGrid()
{
    kv::StringGrid *g = ui->dbgData;
    // Dropping the rows to 0 first removes every old row before the column change; the grid is
    // left with one untitled column and one empty row.
    g->SetRowCount(0);
    g->SetColCount(1);
    g->SetHeader(0, QString());
    g->SetRowCount(1);
}

void T_frmSQL::btnGenerClick()
{
    const int i = ui->lbxReporty->currentRow();
    if (i < 0 || i >= ReportSqlList.size())
        return;
    QString s = ReportSqlList.at(i);
    // The marks are counted on the stored text, before macros are replaced. When there are any,
    // exactly two date parameters are set, the Od date first and the Do date second.
    const int marks = reports::ParamMarkCount(s);
    s = reports::ReplaceReportMacros(s, reports::CurrentReportMacros());
    Q_Report->Close();
    ResetGrid();
    m_result = {}; // what the reset grid shows: no rows, no columns of their own
    kv::StringGrid *g = ui->dbgData;
    const QDate from = ui->dteOd->Date(), to = ui->dteDo->Date();
    QStringList headers;
    std::vector<bool> money;
    std::vector<qsizetype> longest;
    kv::PackedRows rows;
    try {
        Q_Report->SetSQL(s);
        // The rows are kept once, in the grid; printing and the export read them there.
        Q_Report->SetUniDirectional(true);
        if (marks > 0) {
            Q_Report->Prepare();
            Q_Report->Params(0).SetDate(from);
            Q_Report->Params(1).SetDate(to);
        }
        Q_Report->Open();
        const int fields = Q_Report->FieldCount();
        for (int c = 0; c < fields; ++c) {
            headers << Q_Report->Fields(c).FieldName();
            money.push_back(IsMoneyField(Q_Report->Fields(c)));
        }
        QStringList row;
        // Every row is measured before it is appended, so longest ends up holding each column's
        // longest text, which Columns passes on.
        for (; !Q_Report->Eof(); Q_Report->Next()) {
            row.clear();
            for (int c = 0; c < fields; ++c)
                row << FieldDisplayText(Q_Report->Fields(c)); // money as the lists show it
            reports::MeasureRow(longest, row);
            rows.Append(row);
        }
        Q_Report->Close();
    } catch (const db::DbError &e) {
        // After an error the grid stays reset, m_result stays empty and nothing is logged.
        Q_Report->Close();
        kv::ShowError(e.Message());
        return;
    }
    const QString listText = ui->lbxReporty->item(i)->text();
    // Logs the stamp, the report's list text and the SQL as run, after macro replacement.
    AppendLog({Now(), listText, s});

    // The row count is taken before the placeholder row is added. An empty result therefore has
    // m_result.rows 0 while the grid shows one row, and PrintData relies on this.
    m_result = {headers, money, int(rows.Size()), from, to, std::move(longest)};
    // An empty result keeps one empty data row under the header.
    if (rows.IsEmpty())
        rows.Append(QStringList());
    g->BeginUpdate();
    g->SetColCount(int(headers.size()));
    for (int c = 0; c < headers.size(); ++c)
        g->SetHeader(c, headers.at(c));
    g->SetRows(std::move(rows));
    g->EndUpdate();
    g->resizeColumnsToContents();
    // A column sized at 450 pixels is cut to 300; narrower columns keep their width.
    for (int c = 0; c < g->ColCount(); ++c)
        if (g->ColWidth(c) > MaxColumnWidth)
            g->SetColWidth(c, MaxColumnWidth);

    m_switching = true;
    ui->pgcSQL->setCurrentWidget(ui->tbsData);
    m_switching = false;
    ui->lblReport->setText(listText);
}

reports::ReportColumns T_frmSQL::Columns() const
{
    reports::ReportColumns t;
    const kv::StringGrid *g = ui->dbgData;
    for (int c = 0; c < g->ColCount(); ++c) {
        t.headers << g->Header(c);
        t.widths.push_back(g->ColWidth(c));
        // Columns beyond m_result's vectors, such as the single column of the reset grid, count as
        // not money and 0 long.
        t.money.push_back(c < int(m_result.money.size()) && m_result.money[size_t(c)]);
        t.longest.push_back(c < int(m_result.longest.size()) ? m_result.longest[size_t(c)] : 0);
    }
    return t;
}

reports::ReportTable T_frmSQL::Table() const
{
    reports::ReportTable t;
    // Fills the ReportColumns part from Columns, then adds every grid row, including an empty
    // result's placeholder row.
    static_cast<reports::ReportColumns &>(t) = Columns();
    const kv::StringGrid *g = ui->dbgData;
    for (int r = 0; r < g->RowCount(); ++r)
        t.rows.push_back(g->RowTexts(r));
    return t;
}

report::DataSource T_frmSQL::PrintData() const
{
    report::DataSource data;
    const kv::StringGrid *g = ui->dbgData;
    data.setColumns(m_result.headers);
    // The rows in the grid's order (as the user sorted them); an empty result prints none.
    for (int r = 0; r < m_result.rows && r < g->RowCount(); ++r) {
        const QStringList texts = g->RowTexts(r);
        QList<report::Value> values;
        values.reserve(m_result.headers.size());
        for (int c = 0; c < m_result.headers.size(); ++c)
            values << report::Value::fromText(texts.value(c));
        data.addRow(values);
    }
    // Stored as nazev, od and do; the dates are the ones the report ran with, not the date fields'
    // present values.
    data.setValue(QStringLiteral("nazev"), reports::TitleOfListText(ui->lblReport->text()));
    data.setValue(QStringLiteral("od"), report::Value::fromDate(m_result.from));
    data.setValue(QStringLiteral("do"), report::Value::fromDate(m_result.to));
    return data;
}

std::optional<QString> T_frmSQL::TemplateName() const
{
    const std::optional<QString> name = reports::TemplateNameOfListText(ui->lblReport->text());
    // Warns and returns nothing when the list text yields no name; both printing paths then stop.
    if (!name)
        kv::ShowWarning(T("Sestava nemá název, podle kterého by se našla její tisková šablona."));
    return name;
}

void T_frmSQL::btnPrintClick()
{
    if (const std::optional<QString> name = TemplateName())
        report::PrintTemplate(report::Folder::Reports, *name, PrintData(), formprint::ReportMode(ui->btnPrint->State()));
}

bool T_frmSQL::PrintToPdf(const QString &pdfPath)
{
    const std::optional<QString> name = TemplateName();
    // False when there is no template name or when printing to PDF fails.
    return name && report::PrintTemplateToPdf(report::Folder::Reports, *name, PrintData(), pdfPath);
}

void T_frmSQL::tbsGrafShow()
{
    const QString title = ui->lblReport->text();
    // A refused chart sends the user back to the result tab; m_switching keeps that switch from
    // entering tbsGrafShow again.
    if (reports::ChartRefused(title)) {
        kv::ShowInformation(T("Z této sestavy nelze vytvořit graf"));
        m_switching = true;
        ui->pgcSQL->setCurrentWidget(ui->tbsData);
        m_switching = false;
        return;
    }
    // Built anew from the grid each time the tab is chosen, so rows are charted in the grid's
    // current order.
    const reports::ChartData data = reports::BuildChartData(Table(), title);
    m_chart->SetData(data);
    if (data.skippedColumns > 0)
        kv::ShowInformation(T("Graf ukazuje prvních deset číselných sloupců sestavy; další sloupce v něm nejsou."));
}

void T_frmSQL::ChangeSeriesColor()
{
    const QString answer = kv::InputBox(T("Barva pro řadu"), T("Kterou řadu změnit (1-100)?"), QStringLiteral("1"));
    bool ok = false;
    const int series = answer.trimmed().toInt(&ok);
    // Anything but a whole number from 1 to 100 ends without a dialog; the dialog starts from that
    // series' present color.
    if (!ok || series < 1 || series > 100)
        return;
    QColorDialog dialog(m_chart->SeriesColor(series), this);
    if (kv::ShowModal(dialog) == QDialog::Accepted) {
        m_chart->SetSeriesColor(series, dialog.selectedColor());
        m_chart->Redraw();
    }
}

void T_frmSQL::ChangeTitleFont()
{
    QFontDialog dialog(m_chart->TitleFont(), this);
    if (kv::ShowModal(dialog) == QDialog::Accepted)
        m_chart->SetTitleFont(dialog.selectedFont());
    m_chart->Redraw();
}

void T_frmSQL::btnExportClick()
{
    QApplication::processEvents();
    // The button stays disabled until the end, whether the export succeeds or fails with an office
    // error.
    ui->btnExport->setEnabled(false);
    const QString listText = ui->lblReport->text();
    const QDate today = QDate::currentDate();
    try {
        const kv::StringGrid *g = ui->dbgData;
        reports::ExportBook e = reports::BuildExportBook(
            Columns(), g->RowCount(), [g](int r) { return g->RowTexts(r); }, listText, today);
        const QString path = reports::ExportPath(reports::TitleOfListText(listText), today);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QString written;
        {
            const ExportProgress progress(*ui->prgStatus, e.rows);
            written = office::officeBackend().saveNew(e.book, e.rows, path);
        }
        ShowWrittenFile(written);
    } catch (const office::OfficeError &e) {
        kv::ShowError(e.message());
    }
    // Puts the grid's current row back on the first row.
    ui->dbgData->SetRow(0);
    ui->btnExport->setEnabled(true);
}

void T_frmSQL::btnNEwClick()
{
    try {
        // CommitRetaining commits the new row and keeps the transaction open for the dialog's
        // queries; a failure rolls back in the same retaining way.
        const int id = reports::InsertNewReport(*Q_Pom);
        m_tr->CommitRetaining();
        ui->edtGID->setText(QString::number(id));
        // The chapter is kept and the title and SQL are cleared, so the next Save stores the new
        // gid under the current chapter.
        ui->edtTit->clear();
        ui->memGenSQL->clear();
    } catch (const db::DbError &e) {
        m_tr->RollbackRetaining();
        kv::ShowError(e.Message());
    }
}

void T_frmSQL::btnSaveClick()
{
    bool ok = false;
    const int gid = ui->edtGID->text().trimmed().toInt(&ok);
    // A GID field that is empty, not a number or 0 saves nothing and shows nothing.
    if (!ok || gid == 0)
        return;
    const reports::StoredReport r{gid, ui->edtSes->text(), ui->edtTit->text(), reports::JoinSqlLines(ui->memGenSQL->toPlainText())};
    try {
        reports::StoreReport(*Q_Pom, r);
        m_tr->CommitRetaining();
    } catch (const db::DbError &e) {
        m_tr->RollbackRetaining();
        kv::ShowError(e.Message());
        return;
    }
    kv::ShowInformation(T("Sestava byla uložena."));
    // Reloaded after a save so the list shows the stored texts.
    LoadReportList();
}

QString T_frmSQL::printModeText() const
{
    // Any state other than Edit or Print reads as Preview.
    if (ui->btnPrint->State() == formprint::PrintState::Edit)
        return QStringLiteral("Edit");
    if (ui->btnPrint->State() == formprint::PrintState::Print)
        return QStringLiteral("Print");
    return QStringLiteral("Preview");
}

void T_frmSQL::done(int result)
{
    // Accept, reject and the close box all end in done, so the mode is written on every close. A
    // settings write error is reported, and the dialog still closes.
    const QString mode = printModeText();
    try {
        LedgerIni().WriteChanged({PrintModeKey(mode)}, {PrintModeKey(m_printModeShown)});
        m_printModeShown = mode;
    } catch (const kv::IniError &e) {
        ReportIniWriteFailure(e);
    }
    QDialog::done(result);
}
