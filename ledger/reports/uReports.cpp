/*
 * Helpers for the stored query reports and their output. They build the list text a report shows
 * and read its parts back, load, insert and save rows of t_sestavy, replace macros in report SQL,
 * turn a result table into chart data, and export a result to a workbook. An export first measures
 * the longest text of each column. BuildExportBook then writes the title and header rows and
 * returns a row writer that fills the data rows one at a time while the workbook streams out.
 * ExportPath names the file under Exporty/.
 */
#include "uReports.h"

#include "common/uIBConsts.h"
#include "common/uRoutines.h"
#include "ledger/core/uContext.h"
#include "ledger/core/uLiveSettings.h"
#include "platform/db/Database.h"
#include "platform/office/CellInput.h"
#include "platform/office/Workbook.h"
#include "platform/os/ProgramPaths.h"
#include "platform/report/TemplateFiles.h"

#include <QBuffer>

#include <algorithm>

namespace reports {

namespace {

// Marks the number in a list text; TitleOfListText cuts the title at its last occurrence.
const QString NumberMark = QStringLiteral("č.:");

// The sheet rows of an export: the title in row 1, the grid's header in row 2.
constexpr int TitleRow = 1;
constexpr int HeaderRow = 2;
constexpr int OddRowColor = 0x80FFFF;
constexpr int EvenRowColor = 0x80FFAA;
constexpr int TitleRowColor = 0x0080FF;
// Grid widths are in pixels; dividing by this gives character widths for the sheet.
constexpr int PixelsPerCharacter = 8;

} // namespace

// A report with chapter "Daně", title "Přehled DPH" and gid 12 gives "Daně: Přehled DPH
// č.:12/2004". The two functions below read the chapter and the title back from that form.
QString ListText(const StoredReport &report)
{
    return report.chapter + QStringLiteral(": ") + report.title + QStringLiteral("       ") + NumberMark
           + QString::number(report.gid) + QStringLiteral("/2004");
}

// The text before the first colon, or the whole text when there is none; a colon inside a chapter
// would end the chapter there.
QString ChapterOfListText(const QString &listText)
{
    const qsizetype colon = listText.indexOf(QLatin1Char(':'));
    return colon < 0 ? listText : listText.left(colon);
}

// The text after the first colon and before the last "č.:", trimmed: the example above gives
// "Přehled DPH", and a colon inside the title survives.
QString TitleOfListText(const QString &listText)
{
    const qsizetype colon = listText.indexOf(QLatin1Char(':'));
    QString rest = colon < 0 ? listText : listText.mid(colon + 1);
    const qsizetype mark = rest.lastIndexOf(NumberMark);
    if (mark >= 0)
        rest.truncate(mark);
    return rest.trimmed();
}

// Rows are ordered by chapter, then title. Fields are read by position: 0 is the gid, then 3, 1
// and 2 give ses_ses, ses_tit and ses_sql.
std::vector<StoredReport> LoadReports(db::Query &query)
{
    std::vector<StoredReport> out;
    SetQuerySQL(query, QStringLiteral("select ses_gid, ses_tit,ses_sql,ses_ses from t_sestavy where ses_typ = 'Q' order by "
                                      "ses_ses, ses_tit"));
    query.Open();
    for (; !query.Eof(); query.Next())
        out.push_back({int(query.Fields(0).AsInteger()), query.Fields(3).AsString(), query.Fields(1).AsString(),
                       query.Fields(2).AsString()});
    query.Close();
    return out;
}

// _DPHMIN and _DPHMAX are replaced before _DPH, which is a prefix of both. If _DPH went first,
// "_DPHMIN" would become the zero rate followed by "MIN".
QString ReplaceReportMacros(const QString &sql, const ReportMacros &macros)
{
    QString s = ReplaceAll(sql, QStringLiteral("_ACTUNIT"), QString::number(macros.unitId));
    s = ReplaceAll(s, QStringLiteral("_DPHMIN"), macros.rateReduced);
    s = ReplaceAll(s, QStringLiteral("_DPHMAX"), macros.rateStandard);
    return ReplaceAll(s, QStringLiteral("_DPH"), macros.rateZero);
}

// Rates 0, 1 and 2 come from the live settings, or from the built-in constants when there are
// none.
ReportMacros CurrentReportMacros()
{
    LiveSettingsSource *live = LiveSettings();
    auto rate = [live](int which, int fallback) { return QString::number(live ? live->VatRateValue(which) : fallback); };
    return {CurrentUnitId, rate(0, VatRateZero), rate(1, VatRateReduced), rate(2, VatRateStandard)};
}

// Counts ":p" anywhere, case-sensitively: "a = :p1 and b = :p2" gives 2.
int ParamMarkCount(const QString &sql)
{
    return int(sql.count(QStringLiteral(":p")));
}

std::optional<QString> TemplateNameOfListText(const QString &listText)
{
    const QString title = TitleOfListText(listText);
    if (!report::isTemplateName(title))
        return std::nullopt;
    return report::templateFileName(title);
}

// Aligns right when any of the three parsers reads a number, that is, returns something other than
// its -1 default.
bool AlignsRight(const QString &text)
{
    return DigitsToFloat(text, -1) != -1 || StrToFloatLoose(text, -1) != -1 || StrToIntDefTrim(text, -1) != -1;
}

// Column 0 gives the labels. Any other column becomes a series only when its first-row cell reads
// as a number after AmountTextOnly, up to MaxChartSeries of them; the rest are counted in
// skippedColumns. Each row's values are then read with 0 as the default.
ChartData BuildChartData(const ReportTable &table, const QString &title)
{
    ChartData chart;
    chart.title = title;
    if (table.rows.empty())
        return chart;
    std::vector<int> columns;
    for (int c = 1; c < table.headers.size(); ++c) {
        double value = 0;
        if (c < table.rows.front().size() && TextToFloat(AmountTextOnly(table.rows.front().at(c)), value)) {
            if (int(columns.size()) < MaxChartSeries)
                columns.push_back(c);
            else
                ++chart.skippedColumns;
        }
    }
    for (const QStringList &row : table.rows)
        chart.labels << row.value(0);
    for (int c : columns) {
        ChartSeries s;
        s.name = table.headers.at(c);
        for (const QStringList &row : table.rows)
            s.values.push_back(StrToFloatLoose(row.value(c), 0));
        chart.series.push_back(std::move(s));
    }
    return chart;
}

// Matches the list text that ListText writes for gid 28, which contains "č.:28/".
bool ChartRefused(const QString &listText)
{
    return listText.contains(QStringLiteral(".:28/"));
}

// The number format is applied only when the workbook typed the text as a number; text cells keep
// their own format.
void WriteCell(office::Workbook &book, int sheet, int row, int column, const QString &text, const QString &numberFormat)
{
    if (book.setCellText(sheet, row, column, text) == office::TypedInput::Kind::Number)
        book.setNumberFormat(sheet, row, column, numberFormat);
}

ExportBook BuildExportBook(const ReportColumns &columns, int rowCount, const RowReader &row, const QString &title, const QDate &date)
{
    ExportBook out;
    office::Workbook &book = out.book;
    constexpr int sheet = 1;
    book.setSheetName(sheet, date.toString(QStringLiteral("dd.MM.yyyy")));
    book.setRowBold(sheet, TitleRow, true);
    book.setRowBold(sheet, HeaderRow, true);
    book.setCellText(sheet, TitleRow, 1, title);
    // The exported columns: those with a width, in order, so a hidden one leaves no gap.
    struct Exported {
        int column;
        int width;
        QString numberFormat;
        qsizetype longest = 0;
    };
    std::vector<Exported> exported;
    for (int c = 0; c < columns.headers.size(); ++c) {
        // A column with no width entry gets 64 pixels; one with width 0 is left out.
        const int width = c < int(columns.widths.size()) ? columns.widths[size_t(c)] : 64;
        const bool money = c < int(columns.money.size()) && columns.money[size_t(c)];
        if (width > 0)
            exported.push_back({c, width, money ? office::MoneyFormat : QStringLiteral("###.##")});
    }
    // Writes the texts at the sheet row; `parity` is the row the texts have in the file.
    const auto write = [exported](office::Workbook &book, int sheetRow, int parity, const QStringList &texts) {
        // A Czech number becomes a number (the workbook reads the decimal comma itself); a text
        // with a comma in it stays the text it is.
        for (size_t k = 0; k < exported.size(); ++k)
            WriteCell(book, sheet, sheetRow, int(k) + 1, texts.value(exported[k].column), exported[k].numberFormat);
        // Odd file rows get one colour and even rows the other. The header is row 2 and the first
        // data row is row 3, so the colours alternate from the header on.
        book.setRowColor(sheet, sheetRow, parity % 2 ? OddRowColor : EvenRowColor);
    };
    // The header counts toward the longest text, so the fitting width is taken from the longer of
    // the header and the measured cells.
    for (Exported &e : exported)
        e.longest = std::max(columns.headers.at(e.column).size(),
                             size_t(e.column) < columns.longest.size() ? columns.longest[size_t(e.column)] : 0);
    write(book, HeaderRow, HeaderRow, columns.headers);
    book.setRowColor(sheet, TitleRow, TitleRowColor);
    // Takes the wider of the grid width in characters (integer division: 100 pixels give 12) and
    // the width that fits the longest text.
    for (size_t k = 0; k < exported.size(); ++k)
        book.setColumnWidth(sheet, int(k) + 1,
                            std::max<double>(exported[k].width / PixelsPerCharacter, office::fittingColumnWidth(exported[k].longest)));
    constexpr int firstRow = HeaderRow + 1;
    // write, row and the list of exported columns are held by copy, because the writer is called
    // after this function returns, while the workbook streams. Each call colours row index by the
    // parity of file row firstRow + index.
    out.rows = {sheet, firstRow, rowCount, int(exported.size()), [write, row](office::Workbook &book, int index) {
                    write(book, firstRow, firstRow + index, row(index));
                }};
    return out;
}

// Grows the list to the row's width and keeps each column's longest text: the rows "ab","c" and
// then "x","yyy" leave 2 and 3.
void MeasureRow(std::vector<qsizetype> &longest, const QStringList &texts)
{
    if (longest.size() < size_t(texts.size()))
        longest.resize(size_t(texts.size()));
    for (qsizetype c = 0; c < texts.size(); ++c)
        longest[size_t(c)] = std::max(longest[size_t(c)], texts[c].size());
}

// All rows are measured first, because the column widths are set before any row is written. The
// streamed file is then read back into a workbook named after the title.
office::Workbook BuildExportWorkbook(const ReportTable &table, const QString &title, const QDate &date)
{
    ReportColumns columns = table;
    for (const QStringList &row : table.rows)
        MeasureRow(columns.longest, row);
    ExportBook e = BuildExportBook(columns, int(table.rows.size()), [&table](int r) { return table.rows[size_t(r)]; }, title, date);
    QByteArray data;
    QBuffer buffer(&data);
    e.book.writeStreamed(buffer, e.rows);
    return office::Workbook::fromData(data, title);
}

// Characters not allowed in file names and control characters become "_", and an empty or dot-only
// name becomes "Sestava": "A/B: x" gives "A_B_ x", followed by a space and the date as dd.MM.yyyy.
QString ExportPath(const QString &title, const QDate &date)
{
    QString name = title.trimmed();
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar &ch : name)
        if (forbidden.contains(ch) || ch < QLatin1Char(' '))
            ch = QLatin1Char('_');
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Sestava");
    return kv::programPath(QStringLiteral("Exporty/") + name + QLatin1Char(' ') + date.toString(QStringLiteral("dd.MM.yyyy"))
                           + QStringLiteral(".xlsx"));
}

// The stored procedure hands out the new gid in its ID parameter. The new row gets only the gid
// and type 'Q'; StoreReport fills in the chapter, title and SQL.
int InsertNewReport(db::Query &query)
{
    db::StoredProc sp(query.DatabaseObj(), query.TransactionObj());
    sp.SetStoredProcName(QStringLiteral("SP_SES_INS"));
    sp.ExecProc();
    const int id = int(sp.ParamByName(QStringLiteral("ID")).AsInteger());
    SetQuerySQL(query, QStringLiteral("insert into t_sestavy (ses_gid, ses_typ) values (:gid, 'Q')"));
    query.ParamByName(QStringLiteral("gid")).SetInteger(id);
    query.ExecSQL();
    return id;
}

// Finds the row by gid; a gid with no row updates nothing.
void StoreReport(db::Query &query, const StoredReport &report)
{
    SetQuerySQL(query, QStringLiteral("update t_sestavy set ses_ses = :ses, ses_tit = :tit, ses_sql = :sql where ses_gid = :gid"));
    query.ParamByName(QStringLiteral("ses")).SetString(report.chapter);
    query.ParamByName(QStringLiteral("tit")).SetString(report.title);
    query.ParamByName(QStringLiteral("sql")).SetTextBlob(report.sql);
    query.ParamByName(QStringLiteral("gid")).SetInteger(report.gid);
    query.ExecSQL();
}

// Each line break becomes a space so that words on adjacent lines stay apart, and a trailing
// carriage return is dropped: "select a\r\nfrom b" gives "select a from b " with a space at the
// end.
QString JoinSqlLines(const QString &memoText)
{
    QString out;
    const QStringList lines = memoText.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        QString l = line;
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        out += l + QLatin1Char(' ');
    }
    return out;
}

} // namespace reports
