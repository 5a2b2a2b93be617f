#pragma once
// The report window "Tiskové sestavy a statistické přehledy": the stored query reports of
// t_sestavy (ses_typ 'Q') in a list, the result of the one run in a sortable grid, printed over a
// template of "SestavyV/" or "Sestavy/" named after the report, drawn as a chart, exported to a
// new workbook; the Log page keeps what ran; in the print mode "Editace" the page "Tvorba sestav"
// creates and edits the stored reports. One instance lives for the whole program and keeps its
// last result across openings.
#include "uReports.h"

#include "platform/report/DataSource.h"

#include <QDialog>
#include <QStringList>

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
    reports::ReportTable Table() const;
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
    void AppendLog(const QStringList &lines);
    void ResetGrid();
    void BuildChartToolbar();

    Ui::T_frmSQL *ui;
    db::Transaction *m_tr;
    db::Query *Q_Report;
    db::Query *Q_Pom;
    reports::ReportChart *m_chart;
    QStringList ReportSqlList;
    QStringList ReportGidList;
    report::DataSource m_printData; // the rows of the last run, for printing
    bool m_switching = false;
};

extern T_frmSQL *_frmSQL;
