#pragma once
// Reading back the office documents a test wrote, with LibreOffice without its windows, an independent reader: a
// workbook through LibreOffice's HTML export (every sheet in order, each cell's shown text, its
// value, number format, bold and fill colour, merged cells as spans), a document through its
// plain-text export. Each test program runs LibreOffice with a profile of its own, so test
// programs run side by side.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace kvtest {

struct ReadCell {
    QString text;       // as shown
    QString value;      // a number's value as LibreOffice holds it ("45366", "1234.5"); empty for text
    QString format;     // a number's format code ("#,##0.00"); empty for text
    bool bold = false;
    QString background; // "#FFFF80"; empty for none
    int columnSpan = 1, rowSpan = 1;
};

struct ReadSheet {
    QString name;
    QList<QList<ReadCell>> rows; // covered cells of a merged area are empty cells
    QList<int> columnWidths;     // each column's width in pixels as LibreOffice lays it out
    // The cell at a 1-based row and column; an empty cell when there is none.
    ReadCell cell(int row, int column) const;
    QString text(int row, int column) const { return cell(row, column).text; }
};

// The workbook's sheets in order (a workbook of one sheet: its name empty). A file LibreOffice
// cannot read is a test failure and gives none.
QList<ReadSheet> readWorkbook(const QString &path);

// The document's text, paragraphs on lines of their own.
QString readDocument(const QString &path);

// Converts a file with LibreOffice (`--convert-to format`) into `folder` and returns the new file's
// path; a test failure and an empty path when that fails. For making fixtures in an old format.
QString convertFile(const QString &path, const QString &format, const QString &folder);

// A zip made of the parts as given, for hand-written fixtures.
QByteArray zipParts(const QList<QPair<QString, QByteArray>> &parts);

// The standard LibreOffice program, found once before any test changes the PATH.
QString libreOfficeProgram();

} // namespace kvtest
