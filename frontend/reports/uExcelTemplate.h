#pragma once
// The spreadsheet output of the report runner: a template workbook filled with the records of a
// report, and the plain dump of a result into a new workbook.
//
// A template's first sheet holds the block: its cell A1 holds the block's row and column counts
// ("12;6"), and the cells of the block hold
//   "##field"    - replaced by the record's field (a field the record lacks leaves the cell);
//   "$$select"   - a SELECT in which "##field" (up to the next blank) stands for the record's field
//                  as a literal's content (apostrophes doubled); the cell is cleared and every
//                  result row is inserted as a whole new row above it, its fields from the cell's
//                  column rightwards, so the block grows and the rest of it is still filled.
// The template's second sheet receives a copy of the pristine block. Either every record gets its
// own sheet holding the filled block, or all records stand on sheet 1, block after block in record
// order, with the template copy kept on sheet 2. Each filled block's A1 is cleared.
#include "platform/office/Workbook.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace excelreport {

// One record: its field names (as the query names them) and their values as text.
struct Record {
    QStringList names;
    QStringList values;
    // The value of a field (letter case ignored); false when the record has no such field.
    bool find(const QString &name, QString &value) const;
};

// Runs a "$$" SELECT and gives its rows, each row's fields as text. Raises db::DbError.
using RowsQuery = std::function<QList<QStringList>(const QString &sql)>;

// The block's size from the text of A1 ("12;6"); an OfficeError when it holds no two whole
// numbers greater than 0.
QPair<int, int> BlockSize(const QString &a1);

// The statement of a "$$" cell with the record's fields put in.
QString FillSelect(const QString &select, const Record &record);

// Fills the template workbook in place. An OfficeError or db::DbError ends it.
void FillTemplate(office::Workbook &book, const QList<Record> &records, bool sheetPerRecord, const RowsQuery &rows);

// The output's file name: the template name up to its first '.', then the day as yyMMdd
// ("Faktury.xls" on 15 March 2024: "Faktury240315.xlsx").
QString OutputFileName(const QString &templateName, const QDate &day);
// The first name in the folder that names no file: the name, or the name with "_2", "_3", ...
// before its extension.
QString FreePath(const QString &folder, const QString &fileName);

// A result as the report host's grid shows it: the names of its fields (also when it has no
// rows), which of them hold money, and the rows' texts (money as the lists show it, "1 856,40").
struct ShownResult {
    QStringList names;
    std::vector<bool> money;
    QList<QStringList> rows;
};

// The dump of a result: row 1 in bold holds the names of the fields without "_GID" in their
// upper-cased names, filled orange; every record a row below, light yellow and light green by
// turns. Numbers and dates are numbers and dates, money in the lists' format; each column is as
// wide as its longest text.
office::Workbook DumpWorkbook(const ShownResult &result);

// The fill colours of the dump (0xBBGGRR).
inline constexpr int HeaderColor = 33023;  // orange
inline constexpr int EvenRowColor = 8454143; // light yellow
inline constexpr int OddRowColor = 8454058;  // light green

} // namespace excelreport
