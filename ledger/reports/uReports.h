#pragma once
// The stored reports of the report window: query reports kept as SQL text in t_sestavy (ses_typ
// 'Q'), listed as "chapter: title       č.:gid/2004". Here are the texts and statements the window
// works with, as plain functions: the list text and its parts, the macros replaced before a report
// runs, the date parameters, the template a report prints with, the numeric cells a chart and
// the grid's alignment read, the columns a chart shows, the workbook of an export, and the
// editor's statements (with bound values, so any text a user types is stored as typed).
#include "platform/office/Workbook.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace db {
class Query;
}

namespace reports {

// One stored report as the list shows it.
struct StoredReport {
    int gid = 0;
    QString chapter; // ses_ses
    QString title;   // ses_tit
    QString sql;     // ses_sql
};

// "Příjmy: Přehled       č.:12/2004": the chapter, ": ", the title, seven blanks, "č.:", the
// gid and the fixed "/2004".
QString ListText(const StoredReport &report);
// The chapter of a list text: the text before its first ":".
QString ChapterOfListText(const QString &listText);
// The title of a list text: after the first ":" up to "č.:", without leading and trailing blanks.
QString TitleOfListText(const QString &listText);

// The reports of type 'Q' ordered by chapter and title. Raises db::DbError.
std::vector<StoredReport> LoadReports(db::Query &query);

// The macros of a report's SQL, longest first so "_DPH" never eats the start of the others:
// "_ACTUNIT" the current unit, "_DPHMIN" the reduced rate, "_DPHMAX" the standard rate, "_DPH"
// the zero rate.
struct ReportMacros {
    int unitId = 0;
    QString rateZero, rateReduced, rateStandard;
};
QString ReplaceReportMacros(const QString &sql, const ReportMacros &macros);
// The values in force: the current unit and the rates as the settings window shows them (the
// context's rates without it).
ReportMacros CurrentReportMacros();
// The places where ":" is directly followed by "p" (a report with them gets the two dates).
int ParamMarkCount(const QString &sql);

// The template a report prints with: the title of the list text + ".pts". Nothing when the title
// cannot name a template (empty, a folder separator, "." or ".."), so a title never leads out of
// the report folders.
std::optional<QString> TemplateNameOfListText(const QString &listText);

// Whether a grid cell reads as a number for the alignment: any of DigitsToFloat, StrToFloatLoose
// and StrToIntDefTrim (default -1) gives something else than -1.
bool AlignsRight(const QString &text);

// The columns of a report's result as the grid shows them.
struct ReportColumns {
    QStringList headers;
    std::vector<int> widths; // pixels; 0 hides a column
    std::vector<bool> money; // columns of money, shown as the lists show it ("25 818,80")
    std::vector<qsizetype> longest; // the characters of each column's longest text in the rows
};
// The result of a report as the grid holds it.
struct ReportTable : ReportColumns {
    std::vector<QStringList> rows;
};
// Counts a row's texts into `longest` (one per column, grown as needed).
void MeasureRow(std::vector<qsizetype> &longest, const QStringList &texts);

// The chart of a result: the series are the columns from the second on whose first data row
// reads as a number, at most ten; point r of a series is its cell of row r (0 for what is no
// number), labelled with the first column's text.
inline constexpr int MaxChartSeries = 10;
struct ChartSeries {
    QString name;
    std::vector<double> values;
};
struct ChartData {
    QString title;
    QStringList labels;
    std::vector<ChartSeries> series;
    int skippedColumns = 0; // numeric columns beyond the tenth
};
ChartData BuildChartData(const ReportTable &table, const QString &title);
// The report whose chart cannot be drawn (gid 28).
bool ChartRefused(const QString &listText);

// The workbook of "Export do Excelu": one sheet named by the date, the title in A1, the header in
// row 2 and the rows below it; only the columns with a width (no gaps), each width / 8 characters
// wide and at least as wide as its longest text; rows 1 and 2 bold; the alternating fills. Cells
// that read as Czech numbers are numbers, money in the lists' format ("25 818,80"), others in
// "###.##"; dates are dates. A text such as "Novák, Jan" stays as it stands. The widths come from
// the columns' `longest` texts, so the rows are read once, one at a time, in order, as they are
// written: the workbook holds the title and the header; the rows go straight into its file as it
// is written (office::Workbook::writeStreamed), so a result of a million rows is never held twice.
using RowReader = std::function<QStringList(int row)>;
// Writes a text into a cell as a user's typing would (a Czech number becomes a number, a date a
// date) and gives a number the number format (money: office::MoneyFormat, "25 818,80").
void WriteCell(office::Workbook &book, int sheet, int row, int column, const QString &text, const QString &numberFormat);
struct ExportBook {
    office::Workbook book;
    office::RowStream rows;
};
ExportBook BuildExportBook(const ReportColumns &columns, int rowCount, const RowReader &row, const QString &title, const QDate &date);
// The same workbook as its file reads, rows and all.
office::Workbook BuildExportWorkbook(const ReportTable &table, const QString &title, const QDate &date);
// Where an export is written: "Exporty/" of the program folder, named by the report's title and
// the date ("Přehled 13.12.2026.xlsx"); characters a file name cannot hold become "_".
QString ExportPath(const QString &title, const QDate &date);

// The editor: a new report row keyed by SP_SES_INS (returns the key), and the update of chapter,
// title and SQL with bound values. Neither commits. Raise db::DbError.
int InsertNewReport(db::Query &query);
void StoreReport(db::Query &query, const StoredReport &report);
// The editor's memo lines joined as the report is stored: each line followed by one blank.
QString JoinSqlLines(const QString &memoText);

} // namespace reports
