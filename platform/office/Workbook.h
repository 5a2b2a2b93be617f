#pragma once
// A spreadsheet workbook (.xlsx) made or changed in memory, with the operations the reports and
// forms drive: sheets numbered from 1 (by number and by name; added, moved, deleted, selected),
// cells read and written, column widths, bold rows, fill colours, number formats, a block of
// cells copied and inserted with the cells below moved down, and whole rows inserted.
//
// Writing a cell takes a text and converts it as typed input (CellInput.h): Czech numbers and
// dates become numbers and dates with a matching format, everything else stays text. A workbook
// opened from a template keeps what it does not change: styles, formulas (moved with their cells,
// recalculated by the application that opens the result), merged cells, page set-up, pictures.
//
// Errors (a sheet the workbook lacks, a cell outside a sheet, a text longer than a cell holds, a
// sheet name the application refuses, a broken file) throw OfficeError with a Czech message and
// leave the workbook as it was.
//
// Colours are given as the stored integers of the programs: 0xBBGGRR.
#include "CellInput.h"
#include "CellRefs.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QIODevice;

namespace office {

struct WorkbookData;
class Workbook;

// Rows that Workbook::writeStreamed writes straight into the file, one at a time, none of them
// kept: a sheet of a million rows never stands whole in memory.
struct RowStream {
    int sheet = 1;
    int firstRow = 1; // the row of the first in the file; the sheet's own rows stand above it
    int count = 0;
    int columns = 0;  // the columns the rows fill
    // Makes row `index` (0 to count - 1) at row firstRow of the workbook through the ordinary
    // calls (setCellText, setNumberFormat, setRowColor, ...); that row is written as row
    // firstRow + index and taken out again. Nothing else of the workbook may change here.
    std::function<void(Workbook &book, int index)> fill;
};

class Workbook {
public:
    // A new workbook with one empty sheet "List1".
    Workbook();
    ~Workbook();
    Workbook(const Workbook &other);
    Workbook &operator=(const Workbook &other);
    Workbook(Workbook &&other) noexcept;
    Workbook &operator=(Workbook &&other) noexcept;

    // A workbook read from .xlsx data; `what` names it in messages ("Soubor faktura.xlsx").
    static Workbook fromData(const QByteArray &xlsx, const QString &what);
    // The .xlsx data.
    QByteArray toData() const;
    // Writes the .xlsx onto the device with the rows streamed into their sheet after its own
    // rows. The workbook keeps its own rows only (and the formats the streamed rows added). The
    // rows must fit below the sheet's own rows and on the sheet.
    void writeStreamed(QIODevice &device, const RowStream &rows);

    // --- sheets ---------------------------------------------------------------------------------
    int sheetCount() const;
    QString sheetName(int sheet) const;
    // The sheet of that name (letter case ignored, as the application does); 0 when there is none.
    int sheetNumber(const QString &name) const;
    // Renames the sheet: up to 31 characters, none of : \ / ? * [ ], not another sheet's name.
    void setSheetName(int sheet, const QString &name);
    // Adds an empty sheet that becomes sheet number `position` (1 to sheetCount() + 1) and returns
    // that number; it is named "List" + the first free number.
    int addSheet(int position);
    // Moves the sheet so that it becomes sheet number `position`.
    void moveSheet(int sheet, int position);
    // Deletes the sheet; the last sheet of a workbook cannot be deleted.
    void deleteSheet(int sheet);
    // The sheet shown when the workbook is opened.
    void selectSheet(int sheet);
    int selectedSheet() const;

    // --- cells -------------------------------------------------------------------------------
    // The cell's value as text: a text as it is, a number with the decimal comma, a date as
    // "dd.MM.yyyy" (with its time when it has one), a formula as "=" + the formula; empty for an
    // empty cell.
    QString cellText(int sheet, int row, int column) const;
    // The cell's formula without "="; empty when it holds none.
    QString formula(int sheet, int row, int column) const;
    // Writes the text as typed input and says what it became. An empty text empties the cell
    // and keeps its format.
    TypedInput::Kind setCellText(int sheet, int row, int column, const QString &text);
    // The last row and column that hold a cell (a value or a format); 0 for an empty sheet.
    int lastRow(int sheet) const;
    int lastColumn(int sheet) const;

    // --- formats ---------------------------------------------------------------------------------
    // The width in characters (the sheet's default for a column without its own).
    double columnWidth(int sheet, int column) const;
    void setColumnWidth(int sheet, int column, double width);
    // The whole row bold (its cells and the cells written to it later), or not.
    void setRowBold(int sheet, int row, bool bold);
    // The whole row filled with the colour (0xBBGGRR).
    void setRowColor(int sheet, int row, int bgr);
    void setNumberFormat(int sheet, int row, int column, const QString &code);
    QString numberFormat(int sheet, int row, int column) const; // "General" for the default
    bool isBold(int sheet, int row, int column) const;
    // The fill colour (0xBBGGRR) of a solid fill; nothing without one.
    std::optional<int> fillColor(int sheet, int row, int column) const;

    // --- blocks and rows ---------------------------------------------------------------------
    // Copies the cells of `source` on `sourceSheet` (values, formats, formulas with their relative
    // references moved, merged cells) and inserts them at (row, column) of `targetSheet`: the cells
    // of those columns from that row down move down by the block's height first.
    void insertCopy(int sourceSheet, const CellRange &source, int targetSheet, int row, int column);
    // Inserts whole empty rows before `row`; the rows from there down move down. The new rows take
    // the format of the row above them, as the application does.
    void insertRows(int sheet, int row, int count = 1);

private:
    // The row's own format and every cell's of it, changed by `change` (format in, format out).
    void changeRow(int sheet, int row, const std::function<int(int)> &change);

    std::unique_ptr<WorkbookData> d;
};

} // namespace office
