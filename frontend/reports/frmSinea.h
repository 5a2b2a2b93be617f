#pragma once
// The report host of the report runner: the result of a menu report in a read-only grid, the
// print button (print, preview or edit the report's template of "SestavyV/" or "Sestavy/",
// named after the report's title) with the printer choice, and "-> Excel", the dump of the
// result into a new workbook.
//
// RunReport (uRunReport.h) fills Q_Print and Sestava1 and shows the window.
#include "platform/report/PrintTemplate.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;
class TListModel;
class QToolButton;

namespace db {
class Query;
class Transaction;
}
namespace excelreport {
struct Record;
struct ShownResult;
}

class TF_Sinea;
inline TF_Sinea *F_Sinea = nullptr;

// The report the host prints: the parameter lines of the run and the template's name.
struct TSestava {
    QString Popis = QStringLiteral("Tisková úloha SINEA");
    QStringList Parametry;
    QString ReportName;
    void SetReportName(const QString &name) { ReportName = name; }
};

class TF_Sinea : public QDialog {
    Q_OBJECT
public:
    explicit TF_Sinea(QWidget *parent = nullptr);
    ~TF_Sinea() override;

    db::Transaction *TR_Print = nullptr; // on the data module's IBDB, made on first use
    db::Query *Q_Print = nullptr;
    QTableView *stgResults; // a read-only view of Q_Print, money as the lists show it
    TListModel *stgModel;
    QWidget *pnlStatus;
    QProgressBar *prgStatus;
    TSestava Sestava1;
    QToolButton *tPrintButton1; // a click prints in the state its menu chose
    QComboBox *ComboBoxPrinter1;
    QPushButton *btnExcel;       // "-> Excel"
    report::Mode PrintState = report::Mode::Preview;

    // Makes the transaction and query when the data module is there and they are not.
    void EnsureQuery();
    // Shows the rows of the open Q_Print, each column as wide as its title and texts (at most
    // MaxColumnWidth), a date whole.
    void RefreshGrid();
    static constexpr int MaxColumnWidth = 300;
    // Shows the print button and printer choice or hides them.
    void SetPrintControlsVisible(bool visible);

    // The rows of Q_Print from its first on, with the report's title ("nazev") and parameter lines
    // ("parametry", one per line, and "parametr1", "parametr2", ...) as values.
    report::DataSource PrintData() const;
    bool PrintReport(report::Mode mode);
    bool PrintToPdf(const QString &pdfPath);
    void SetPrintState(report::Mode mode);

    // The records of Q_Print, from the first; the query stays on its first row.
    QList<excelreport::Record> Records() const;
    // The result as the grid shows it, for "-> Excel"; the query stays on its first row.
    excelreport::ShownResult Shown() const;
    void btnExcelClick();

private:
    QMenu *m_printMenu = nullptr;
};
