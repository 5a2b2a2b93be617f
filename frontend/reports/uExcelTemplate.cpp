/*
 * Fills a template workbook block by block from report records, and dumps a plain result into a
 * new workbook. FillTemplate reads the block's size from A1, keeps a pristine copy of the block on
 * sheet 2, lays a fresh copy for each record and hands it to fillBlock. fillBlock replaces "##"
 * cells through Record::find and expands "$$" cells by running, through the caller's RowsQuery,
 * the statement that FillSelect builds. DumpWorkbook needs no template: it writes and styles
 * everything on sheet 1.
 */
#include "uExcelTemplate.h"

#include "platform/office/OfficeError.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace excelreport {

namespace {

// Fills the block standing at the top of the sheet from the record.
void fillBlock(office::Workbook &book, int sheet, int rows, int columns, const Record &record, const RowsQuery &query)
{
    // last grows with every row that a "$$" cell inserts, so the scan still reaches the block's
    // lower rows: in a 12-row block whose row 5 returns 3 rows, the results fill rows 5 to 7, the
    // cleared cell moves to row 8, and the scan runs to row 15.
    int last = rows;
    for (int r = 1; r <= last; ++r) {
        for (int c = 1; c <= columns; ++c) {
            const QString text = book.cellText(sheet, r, c);
            if (text.startsWith(QLatin1String("##"))) {
                QString value;
                if (record.find(text.mid(2), value))
                    book.setCellText(sheet, r, c, value);
            } else if (text.startsWith(QLatin1String("$$"))) {
                book.setCellText(sheet, r, c, QString());
                const QList<QStringList> found = query(FillSelect(text.mid(2), record));
                for (const QStringList &fields : found) {
                    book.insertRows(sheet, r, 1);
                    for (int f = 0; f < fields.size(); ++f)
                        book.setCellText(sheet, r, c + f, fields.at(f));
                    ++r; // the cell moves down with the row inserted above it
                    ++last;
                }
            }
        }
    }
    // A1 held the block's size, not data, so it is blanked once the block is filled.
    book.setCellText(sheet, 1, 1, QString());
}

void copyWidths(office::Workbook &book, int from, int to, int columns)
{
    for (int c = 1; c <= columns; ++c)
        book.setColumnWidth(to, c, book.columnWidth(from, c));
}

} // namespace

bool Record::find(const QString &name, QString &value) const
{
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            value = values.value(i);
            return true;
        }
    return false;
}

QPair<int, int> BlockSize(const QString &a1)
{
    const QStringList parts = a1.split(u';');
    bool rowsOk = false, columnsOk = false;
    // Both parts must be whole numbers above 0: "12;6" gives 12 rows and 6 columns, while "12",
    // "12;x" or "0;6" throws.
    const int rows = parts.size() == 2 ? parts.at(0).trimmed().toInt(&rowsOk) : 0;
    const int columns = parts.size() == 2 ? parts.at(1).trimmed().toInt(&columnsOk) : 0;
    if (!rowsOk || !columnsOk || rows < 1 || columns < 1)
        throw office::OfficeError(office::ErrorCode::BadArgument, QStringLiteral("Buňka A1 šablony nenese počet řádků a sloupců bloku (\"%1\").").arg(a1));
    return {rows, columns};
}

QString FillSelect(const QString &select, const Record &record)
{
    QString sql;
    qsizetype i = 0;
    while (i < select.size()) {
        const qsizetype mark = select.indexOf(QLatin1String("##"), i);
        if (mark < 0) {
            sql += select.mid(i);
            break;
        }
        sql += select.mid(i, mark - i);
        // A field name runs from just after "##" to the next blank or to the end, and the blank
        // itself is copied on the next pass; with ID = 7, "where id = ##ID and" becomes "where id
        // = 7 and", and an unknown name stays as written.
        qsizetype end = select.indexOf(u' ', mark + 2);
        if (end < 0)
            end = select.size();
        const QString name = select.mid(mark + 2, end - mark - 2);
        QString value;
        if (record.find(name, value))
            sql += value.replace(u'\'', QLatin1String("''"));
        else
            sql += select.mid(mark, end - mark);
        i = end;
    }
    return sql;
}

void FillTemplate(office::Workbook &book, const QList<Record> &records, bool sheetPerRecord, const RowsQuery &rows)
{
    const auto [blockRows, blockColumns] = BlockSize(book.cellText(1, 1, 1));
    if (book.sheetCount() < 2)
        throw office::OfficeError(office::ErrorCode::NoSuchSheet, QStringLiteral("Šabloně chybí druhý list pro kopii bloku."));
    const office::CellRange block{1, 1, blockRows, blockColumns};
    book.insertCopy(1, block, 2, 1, 1);
    copyWidths(book, 1, 2, blockColumns);

    if (!sheetPerRecord) {
        // Records are filled from the last one: the template block itself takes the last record,
        // and each earlier record gets a fresh copy inserted at the top that pushes the filled
        // blocks down, so records 1, 2, 3 end in that order.
        for (qsizetype i = records.size() - 1; i >= 0; --i) {
            if (i != records.size() - 1)
                book.insertCopy(2, block, 1, 1, 1);
            fillBlock(book, 1, blockRows, blockColumns, records.at(i), rows);
        }
        book.selectSheet(1);
        return;
    }
    int copySheet = 2;
    for (qsizetype i = 0; i < records.size(); ++i) {
        int sheet = 1;
        if (i > 0) {
            // Record i gets a new sheet at i + 1; the copy sheet is counted one further with each
            // added sheet, so it still names the pristine block.
            sheet = book.addSheet(int(i) + 1);
            ++copySheet;
            book.insertCopy(copySheet, block, sheet, 1, 1);
            copyWidths(book, copySheet, sheet, blockColumns);
        }
        fillBlock(book, sheet, blockRows, blockColumns, records.at(i), rows);
    }
    book.deleteSheet(copySheet);
    book.selectSheet(1);
}

QString OutputFileName(const QString &templateName, const QDate &day)
{
    const qsizetype dot = templateName.indexOf(u'.');
    return (dot < 0 ? templateName : templateName.left(dot)) + day.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".xlsx");
}

QString FreePath(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    QString path = dir.filePath(fileName);
    const QFileInfo info(fileName);
    // If "Faktury240315.xlsx" is taken this gives "Faktury240315_2.xlsx", then "_3", counting up
    // until a name is free.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(info.completeBaseName() + QStringLiteral("_") + QString::number(n) + u'.' + info.suffix());
    return path;
}

office::Workbook DumpWorkbook(const ShownResult &result)
{
    office::Workbook book;
    book.setRowBold(1, 1, true);
    std::vector<int> fields; // the fields written, in order
    for (int f = 0; f < result.names.size(); ++f)
        if (!result.names.at(f).toUpper().contains(QLatin1String("_GID")))
            fields.push_back(f);
    std::vector<qsizetype> longest(fields.size(), 0);
    const auto write = [&](int row, const QStringList &texts) {
        for (size_t c = 0; c < fields.size(); ++c) {
            const int f = fields[c];
            const QString text = texts.value(f);
            longest[c] = std::max(longest[c], text.size());
            const bool money = f < int(result.money.size()) && result.money[size_t(f)];
            // The money format is set only when the cell was typed as a number and its field is
            // flagged as money; fields past the end of the money list count as not money.
            if (book.setCellText(1, row, int(c) + 1, text) == office::TypedInput::Kind::Number && money)
                book.setNumberFormat(1, row, int(c) + 1, office::MoneyFormat);
        }
    };
    write(1, result.names);
    for (int i = 0; i < result.rows.size(); ++i) {
        write(i + 2, result.rows.at(i));
        // Data row i goes to sheet row i + 2, below the header; the first data row takes
        // EvenRowColor.
        book.setRowColor(1, i + 2, i % 2 == 0 ? EvenRowColor : OddRowColor);
    }
    book.setRowColor(1, 1, HeaderColor);
    for (size_t c = 0; c < fields.size(); ++c)
        book.setColumnWidth(1, int(c) + 1, office::fittingColumnWidth(longest[c]));
    return book;
}

} // namespace excelreport
