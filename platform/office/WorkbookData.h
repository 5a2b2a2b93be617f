#pragma once
// The inside of a Workbook: the package it came from and the parts it understands, parsed. Only
// Workbook*.cpp include this.
#include "CellRefs.h"
#include "Package.h"
#include "XmlPart.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QIODevice;

namespace office {

enum class CellKind : quint8 { Empty, Number, Text, Shared, Boolean, Error, Formula, ArrayFormula };

// An array formula's text: its range, this separator (no XML text holds it), the formula.
inline constexpr QChar ArraySeparator = QChar(0x0001);

struct Cell {
    QString text;      // Text and Error: the value; Shared: the shared text; Formula: the formula
    double number = 0; // Number and Boolean: the value; Shared: the index of the shared text
    int style = 0;     // index of the cell format
    CellKind kind = CellKind::Empty;
};

using Attributes = QList<QPair<QString, QString>>; // qualified name, value

struct Row {
    std::vector<Cell> cells; // by column - 1
    int style = -1;          // the row's own format; -1: none
    Attributes attributes;   // every other attribute as written (height, outline, ...)
    bool isEmpty() const;
};

struct Column {
    int min = 0, max = 0;
    QString tag; // the <col .../> element as written; min, max and width set when written
    mutable int style = -1; // the format of its cells, read from the tag once; -1: not read yet
};

struct Sheet {
    QString name;
    QString state; // "hidden", "veryHidden" or empty
    int sheetId = 0;
    QString relId;
    QString partName;
    XmlPart xml; // the worksheet; its dimension, cols, sheetData and mergeCells are written anew
    std::vector<Row> rows; // by row - 1
    QList<Column> columns;
    QList<CellRange> merges;
    double defaultWidth = 8.43;
};

struct DefinedName {
    QString tag;       // the start tag as written
    QString formula;   // its content
    // The worksheet index it belongs to; -1: the whole workbook; -2 - n: other sheet n.
    int localSheet = -1;
};

// A chart sheet or another sheet that is no worksheet: kept as it was, before the worksheet it
// stood before (its index; the count of worksheets when it stood last).
struct OtherSheet {
    QString tag;
    int before = 0;
};

struct Styles {
    XmlPart xml;
    QMap<int, QString> numberFormats; // the workbook's own, by id
    QStringList fonts, fills, cellFormats; // the <font>, <fill> and <xf> elements as written
    QHash<QPair<int, qint64>, int> derived; // (format, change) → the format with that change

    int numberFormatId(const QString &code);
    QString numberFormatCode(int id) const;
    int cellNumberFormat(int xf) const;
    bool isBold(int xf) const;
    std::optional<int> fillColor(int xf) const;
    int withBold(int xf, bool bold);
    int withFill(int xf, int bgr);
    int withNumberFormat(int xf, const QString &code);
    bool isDate(int xf) const;

private:
    QString cellFormat(int xf) const; // a sound format for an index the workbook lacks
    mutable std::vector<int> m_numberFormatOf; // the number format of each cell format, once read
    QHash<QString, int> m_numberFormatIds;     // number format codes already looked up
    int addCellFormat(const QString &xf);
};

// Rows of one worksheet written into the file as they come and not kept: row `index` (0 to
// count - 1) becomes row firstRow + index; the sheet's own rows stand above firstRow.
struct StreamedRows {
    int sheetIndex = 0;
    int firstRow = 1;
    int count = 0;
    int columns = 0; // the columns they fill, for the sheet's dimension
    std::function<const Row &(int index)> row;
};

struct WorkbookData {
    Package package;
    QString what; // the file as messages name it
    QString workbookPart;
    XmlPart workbook;
    Relationships workbookRels;
    XmlPart contentTypes;
    QList<DefinedName> names;
    std::vector<Sheet> sheets; // the worksheets: these are numbered
    QList<OtherSheet> otherSheets;
    Styles styles;
    QStringList sharedStrings;
    int selected = 0; // index of the selected sheet
    // The workbook counts its dates from 1 January 1904 (<workbookPr date1904="1"/>), as old Mac
    // workbooks do, not from 1900: its serial numbers are 1462 days smaller.
    bool date1904 = false;

    static WorkbookData read(const QByteArray &xlsx, const QString &what);
    QByteArray write() const;
    // Writes the .xlsx onto the device with the rows streamed into their sheet. Its formats are
    // written last, so the streamed rows may still add some.
    void write(QIODevice &device, const StreamedRows &rows);

    Sheet &sheet(int number);
    const Sheet &sheet(int number) const;
    // Moves the references to the cells from `row` down in the columns first to last of the sheet
    // (index) by `count` rows, in every formula of the workbook and in its names.
    void shiftReferences(int sheetIndex, int row, int count, int firstColumn, int lastColumn);

private:
    // The parts as they are written; the streamed sheet's (when there is one) is left empty.
    Package assemble(const StreamedRows *streamed) const;
};

// Cell texts as the files store them: a character that XML cannot hold as "_xHHHH_", and a "_x"
// that would read as such an escape as "_x005F_x".
QString encodeCellText(const QString &text);
QString decodeCellText(const QString &text);

} // namespace office
