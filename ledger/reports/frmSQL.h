#pragma once
// The report window "Tiskové sestavy a statistické přehledy": the stored query reports of
// t_sestavy (ses_typ 'Q') in a list, the result of the one run in a sortable grid, printed over a
// template of "SestavyV/" or "Sestavy/" named after the report, drawn as a chart, exported to a
// new workbook; the Log page keeps what ran; in the print mode "Editace" the page "Tvorba sestav"
// creates and edits the stored reports. One instance lives for the whole program and keeps its
// last result across openings.
#include "uReports.h"

#include "platform/report/DataSource.h"

#include <QDate>
#include <QDialog>
#include <QStringList>

#include <optional>

namespace Ui {
class T_frmSQL;
}
namespace db {
class Database;
class Query;
class Transaction;
} // namespace db

namespace reports {
class ReportChart;
}

class T_frmSQL : public QDialog {
    Q_OBJECT
public:
    T_frmSQL(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent = nullptr);
    ~T_frmSQL() override;

    // Opens the window modally with the date range of the month (the menu's Ctrl+G).
    static void ShowReports(int month, int year);

    // The result of the last run as the grid holds it now (its order, widths).
    reports::ReportColumns Columns() const;
    reports::ReportTable Table() const;
    // What a print of the result reads: the grid's rows in their order, the report's title
    // ("nazev") and the dates it ran with ("od", "do").
    report::DataSource PrintData() const;
    // Writes the print of the last result into a PDF file over the template the print button
    // uses; false after a message when it cannot.
    bool PrintToPdf(const QString &pdfPath);
    reports::ReportChart *Chart() const { return m_chart; }

public slots:
    // Each showing: captions, the Log note, the list loaded and its first item selected, the
    // print mode read.
    void FormActivate();
    void LoadReportList();
    void lbxReportyClick();
    void btnGenerClick();
    void btnPrintClick();
    void btnExportClick();
    // Switching to the chart page draws the chart.
    void tbsGrafShow();
    void btnNEwClick();
    void btnSaveClick();
    // The toolbar's colour and font buttons.
    void ChangeSeriesColor();
    void ChangeTitleFont();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void ShowDateParams();
    // The template of the last result; nothing, after a warning, when its title names none.
    std::optional<QString> TemplateName() const;
    void AppendLog(const QStringList &lines);
    void ResetGrid();
    void BuildChartToolbar();
    // The print button's state as [PrintSettings] Mode keeps it.
    QString printModeText() const;

    Ui::T_frmSQL *ui;
    db::Transaction *m_tr;
    db::Query *Q_Report;
    db::Query *Q_Pom;
    reports::ReportChart *m_chart;
    QStringList ReportSqlList;
    QStringList ReportGidList;
    // The last run: its columns, the rows it gave (the grid shows an empty row for none) and
    // its dates.
    struct Result {
        QStringList headers;
        std::vector<bool> money;
        int rows = 0;
        QDate from, to;
        std::vector<qsizetype> longest; // the longest text of each column, for the export
    } m_result;
    bool m_switching = false;
    // The mode as the print button showed it after reading: closing writes it only when changed.
    QString m_printModeShown;
};

extern T_frmSQL *_frmSQL;
