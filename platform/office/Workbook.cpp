/*
 * Implements the workbook operations over a WorkbookData held by pointer, with sheets of rows of
 * cells, column ranges, merges, defined names and a shared style table. Each public call checks
 * the sheet number through WorkbookData::sheet and the cell through checkCell before it changes
 * anything. Rows and cells are vectors indexed by number minus one; rowOf and cellOf grow them on
 * write. A cell of kind Empty with style 0 counts as absent. Formats are integer style indexes
 * that d->styles turns into new indexes. insertCopy and insertRows also move merges and rewrite
 * formula references on every sheet through shiftReferences.
 */
#include "Workbook.h"

#include "CellInput.h"
#include "OfficeError.h"
#include "WorkbookData.h"
#include "platform/os/Formats.h"

namespace office {

namespace {

[[noreturn]] void badArgument(const QString &message)
{
    throw OfficeError(ErrorCode::BadArgument, message);
}

void checkCell(int row, int column)
{
    // Every later `row - 1` and `column - 1` index relies on this range check having passed.
    if (row < 1 || row > MaxRows || column < 1 || column > MaxColumns)
        badArgument(QStringLiteral("Buňka na řádku %1 ve sloupci %2 leží mimo list.").arg(row).arg(column));
}

bool hasContent(const Cell &cell)
{
    // A cell with a format but no value still counts, so a formatted empty cell is kept by
    // lastRow, lastColumn and styleAt.
    return cell.kind != CellKind::Empty || cell.style != 0;
}

int lastCellColumn(const Row &row)
{
    // Scans from the end so that trailing cells left empty by resize or by moves are ignored; for
    // example, five cells with only the second filled give 2.
    for (size_t c = row.cells.size(); c > 0; --c)
        if (hasContent(row.cells[c - 1]))
            return int(c);
    return 0;
}

const Cell *findCell(const Sheet &sheet, int row, int column)
{
    // Expects row and column of at least 1 (callers run checkCell first). The returned pointer
    // points into the vectors and is invalid once they are resized.
    if (size_t(row) > sheet.rows.size())
        return nullptr;
    const Row &r = sheet.rows[row - 1];
    return size_t(column) > r.cells.size() ? nullptr : &r.cells[column - 1];
}

Row &rowOf(Sheet &sheet, int row)
{
    // Growing adds default rows and leaves the existing rows in place.
    if (sheet.rows.size() < size_t(row))
        sheet.rows.resize(row);
    return sheet.rows[row - 1];
}

// The format a cell without its own has: its row's, else its column's.
int inheritedStyle(const Sheet &sheet, int row, int column)
{
    // A row style below zero means the row has none of its own. A column's style is read from its
    // tag's "style" attribute on first use and stored in c.style; a tag without it gives 0.
    if (size_t(row) <= sheet.rows.size() && sheet.rows[row - 1].style >= 0)
        return sheet.rows[row - 1].style;
    for (const Column &c : sheet.columns)
        if (column >= c.min && column <= c.max) {
            if (c.style < 0)
                c.style = attributeOf(c.tag, QStringLiteral("style")).toInt();
            return c.style;
        }
    return 0;
}

int styleAt(const Sheet &sheet, int row, int column)
{
    const Cell *cell = findCell(sheet, row, column);
    // An empty cell reports the format it would get, so a cell never written in a bold row reads
    // as bold.
    return cell && hasContent(*cell) ? cell->style : inheritedStyle(sheet, row, column);
}

Cell &cellOf(Sheet &sheet, int row, int column)
{
    // A cell without content takes the row's or column's format when it is created or rewritten; a
    // cell with content keeps its own style.
    const int style = inheritedStyle(sheet, row, column);
    Row &r = rowOf(sheet, row);
    if (r.cells.size() < size_t(column))
        r.cells.resize(column);
    Cell &cell = r.cells[column - 1];
    if (!hasContent(cell))
        cell.style = style;
    return cell;
}

QString sheetNameProblem(const QString &name)
{
    // Returns an empty string for an acceptable name, else the message. The 31-character limit
    // counts UTF-16 units of QString::size.
    if (name.trimmed().isEmpty())
        return QStringLiteral("Název listu nesmí být prázdný.");
    if (name.size() > 31)
        return QStringLiteral("Název listu „%1“ je delší než 31 znaků.").arg(name);
    for (const QChar c : name)
        if (QStringLiteral(":\\/?*[]").contains(c) || c.unicode() < 0x20)
            return QStringLiteral("Název listu „%1“ obsahuje znak, který v názvu listu být nesmí (: \\ / ? * [ ]).").arg(name);
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return QStringLiteral("Název listu „%1“ nesmí začínat ani končit apostrofem.").arg(name);
    return {};
}

// The index the sheet at `index` gets when the sheets are reordered by `order` (old indexes in their
// new order).
int newIndex(const std::vector<int> &order, int index)
{
    // For example, order {0, 2, 1} gives index 2 the new index 1; an index not in the order gives
    // -1.
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == index)
            return int(i);
    return -1;
}

} // namespace

Sheet &WorkbookData::sheet(int number)
{
    // Shares the range check of the const overload.
    return const_cast<Sheet &>(std::as_const(*this).sheet(number));
}

const Sheet &WorkbookData::sheet(int number) const
{
    if (number < 1 || size_t(number) > sheets.size())
        throw OfficeError(ErrorCode::NoSuchSheet, QStringLiteral("Sešit nemá list číslo %1 (má %2 listů).").arg(number).arg(sheets.size()));
    return sheets[number - 1];
}

// Moves down by `count` every reference on the sheet at `sheetIndex` that is at or below `row` and
// within firstColumn to lastColumn. An unqualified reference belongs to the sheet of its formula;
// a qualified one matches by name, ignoring case. Defined names pass -1 as their sheet, so only
// their qualified references can match. The lambda's result tells rewriteReferences whether the
// moved reference still lies on the sheet.
void WorkbookData::shiftReferences(int sheetIndex, int row, int count, int firstColumn, int lastColumn)
{
    const QString name = sheets[sheetIndex].name;
    auto shifter = [&](int formulaSheet) {
        return [&, formulaSheet](FormulaRef &ref) {
            const bool here = ref.sheet.isEmpty() ? formulaSheet == sheetIndex : ref.sheet.compare(name, Qt::CaseInsensitive) == 0;
            if (here && ref.row >= row && ref.column >= firstColumn && ref.column <= lastColumn)
                ref.row += count;
            return ref.row <= MaxRows;
        };
    };
    for (size_t t = 0; t < sheets.size(); ++t) {
        const auto change = shifter(int(t));
        for (Row &r : sheets[t].rows)
            for (Cell &cell : r.cells) {
                if (cell.kind == CellKind::Formula) {
                    cell.text = rewriteReferences(cell.text, change);
                } else if (cell.kind == CellKind::ArrayFormula) {
                    // An array formula's text holds its range, ArraySeparator, then the formula;
                    // both parts are rewritten.
                    const qsizetype at = cell.text.indexOf(ArraySeparator);
                    cell.text = rewriteReferences(cell.text.left(at), change) + ArraySeparator
                                + rewriteReferences(cell.text.mid(at + 1), change);
                }
            }
    }
    for (DefinedName &n : names)
        n.formula = rewriteReferences(n.formula, shifter(-1));
}

// Only this constructor gives read a null array: fromData turns a null array into an empty one.
Workbook::Workbook() : d(std::make_unique<WorkbookData>(WorkbookData::read(QByteArray(), QStringLiteral("Nový sešit"))))
{
}

Workbook::~Workbook() = default;
// Copies deep-copy the data. Assignment builds the new copy before replacing d, so a throwing copy
// leaves this workbook unchanged. A moved-from workbook has a null d and can only be assigned or
// destroyed.
Workbook::Workbook(const Workbook &other) : d(std::make_unique<WorkbookData>(*other.d)) {}
Workbook &Workbook::operator=(const Workbook &other)
{
    if (this != &other)
        d = std::make_unique<WorkbookData>(*other.d);
    return *this;
}
Workbook::Workbook(Workbook &&other) noexcept = default;
Workbook &Workbook::operator=(Workbook &&other) noexcept = default;

Workbook Workbook::fromData(const QByteArray &xlsx, const QString &what)
{
    Workbook w;
    *w.d = WorkbookData::read(xlsx.isNull() ? QByteArray("") : xlsx, what);
    return w;
}

QByteArray Workbook::toData() const
{
    return d->write();
}

// A count of 0 is checked as one row. The sheet must have no rows at or below firstRow: with a
// last row of 10, firstRow 10 is refused and 11 accepted.
void Workbook::writeStreamed(QIODevice &device, const RowStream &rows)
{
    const Sheet &sheet = d->sheet(rows.sheet);
    checkCell(rows.firstRow, 1);
    checkCell(rows.firstRow + std::max(rows.count, 1) - 1, 1);
    if (lastRow(rows.sheet) >= rows.firstRow)
        badArgument(QStringLiteral("Řádky od řádku %1 listu „%2“ nelze zapsat: list tam už má své řádky.").arg(rows.firstRow).arg(sheet.name));
    // The row each streamed row is made at, emptied before the next.
    const auto takeOut = [this, &rows] {
        Sheet &s = d->sheet(rows.sheet);
        if (s.rows.size() >= size_t(rows.firstRow))
            s.rows.resize(size_t(rows.firstRow) - 1);
    };
    takeOut();
    // For each index, the working row is cleared, filled by the callback, then returned (created
    // empty if fill wrote nothing). The reference stays valid only until the next call, which
    // truncates the rows. StreamedRows takes the sheet as a zero-based index.
    const StreamedRows streamed{rows.sheet - 1, rows.firstRow, rows.count, rows.columns, [&](int index) -> const Row & {
                                    takeOut();
                                    rows.fill(*this, index);
                                    return rowOf(d->sheet(rows.sheet), rows.firstRow);
                                }};
    // The working row is removed on failure as well as on success, so the workbook keeps only its
    // own rows. Formats added to the styles during fill stay.
    try {
        d->write(device, streamed);
    } catch (...) {
        takeOut();
        throw;
    }
    takeOut();
}

int Workbook::sheetCount() const
{
    return int(d->sheets.size());
}

QString Workbook::sheetName(int sheet) const
{
    return d->sheet(sheet).name;
}

int Workbook::sheetNumber(const QString &name) const
{
    // Sheet numbers are the zero-based position plus one; 0 means no match.
    for (size_t i = 0; i < d->sheets.size(); ++i)
        if (d->sheets[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    return 0;
}

void Workbook::setSheetName(int sheet, const QString &name)
{
    Sheet &s = d->sheet(sheet);
    if (const QString problem = sheetNameProblem(name); !problem.isEmpty())
        badArgument(problem);
    // The sheet may keep its own name with a different letter case, since the other sheet found is
    // then this one.
    if (const int other = sheetNumber(name); other && other != sheet)
        badArgument(QStringLiteral("List s názvem „%1“ už v sešitu je.").arg(name));
    s.name = name;
}

int Workbook::addSheet(int position)
{
    if (position < 1 || position > sheetCount() + 1)
        throw OfficeError(ErrorCode::NoSuchSheet,
                          QStringLiteral("List nelze vložit na místo %1 (sešit má %2 listů).").arg(position).arg(sheetCount()));
    Sheet s;
    // Takes the first "List<n>" not already used, ignoring case; for example, with List1 and List3
    // present the new sheet is List2.
    int n = 1;
    while (sheetNumber(QStringLiteral("List%1").arg(n)))
        ++n;
    s.name = QStringLiteral("List%1").arg(n);
    // The sheetId is one above the largest id of all sheets, including the other kinds of sheet,
    // whose ids are read from their tags.
    for (const Sheet &other : d->sheets)
        s.sheetId = qMax(s.sheetId, other.sheetId);
    for (const OtherSheet &other : d->otherSheets)
        s.sheetId = qMax(s.sheetId, attributeOf(other.tag, QStringLiteral("sheetId")).toInt());
    ++s.sheetId;
    // For a workbook part "xl/workbook.xml" the folder is "xl/", the part becomes
    // "xl/worksheets/sheetN.xml" and the relationship target is "worksheets/sheetN.xml". Existing
    // sheets are checked too, since a sheet added earlier may not be in the package yet.
    const QString folder = d->workbookPart.left(d->workbookPart.lastIndexOf(u'/') + 1);
    auto used = [&](const QString &part) {
        return d->package.contains(part)
               || std::any_of(d->sheets.cbegin(), d->sheets.cend(), [&](const Sheet &o) { return o.partName == part; });
    };
    n = 1;
    while (used(folder + QStringLiteral("worksheets/sheet%1.xml").arg(n)))
        ++n;
    s.partName = folder + QStringLiteral("worksheets/sheet%1.xml").arg(n);
    QString type = d->workbookRels.typeUri(QStringLiteral("worksheet"));
    if (type.isEmpty())
        type = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet");
    s.relId = d->workbookRels.add(type, s.partName.mid(folder.size()));
    // The new sheet's XML copies the root element and head of the first sheet and gets only an
    // empty sheetData. This needs at least one sheet, which deleteSheet keeps.
    const XmlPart &model = d->sheets.front().xml;
    s.xml.prefix = model.prefix;
    s.xml.rootName = model.rootName;
    s.xml.head = model.head;
    s.xml.tail = QStringLiteral("</%1>").arg(model.rootName);
    s.xml.children.append({QStringLiteral("sheetData"), QStringLiteral(" ")});
    d->sheets.insert(d->sheets.begin() + (position - 1), std::move(s));
    // Zero-based indexes at or after the insertion point move up by one. Other sheets shift only
    // when `before` is greater than the insertion index. Because the selected index shifts too,
    // the same sheet stays selected.
    for (OtherSheet &other : d->otherSheets)
        if (other.before > position - 1)
            ++other.before;
    for (DefinedName &name : d->names)
        if (name.localSheet >= position - 1)
            ++name.localSheet;
    if (d->selected >= position - 1)
        ++d->selected;
    return position;
}

void Workbook::moveSheet(int sheet, int position)
{
    // Called only for its check of the sheet number.
    d->sheet(sheet);
    if (position < 1 || position > sheetCount())
        throw OfficeError(ErrorCode::NoSuchSheet,
                          QStringLiteral("List nelze přesunout na místo %1 (sešit má %2 listů).").arg(position).arg(sheetCount()));
    // For three sheets, moving sheet 1 to position 3 gives order {1, 2, 0}. A name local to old
    // index 0 then gets index 2.
    std::vector<int> order(d->sheets.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    order.erase(order.begin() + (sheet - 1));
    order.insert(order.begin() + (position - 1), sheet - 1);
    std::vector<Sheet> moved;
    for (const int i : order)
        moved.push_back(std::move(d->sheets[i]));
    d->sheets = std::move(moved);
    for (DefinedName &name : d->names)
        if (name.localSheet >= 0)
            name.localSheet = newIndex(order, name.localSheet);
    d->selected = newIndex(order, d->selected);
}

void Workbook::deleteSheet(int sheet)
{
    // The package entries and relationship are removed while `s` still refers to the sheet, before
    // the erase.
    const Sheet &s = d->sheet(sheet);
    if (sheetCount() == 1)
        badArgument(QStringLiteral("Sešit musí mít alespoň jeden list; jediný list nelze odstranit."));
    d->package.remove(s.partName);
    d->package.remove(relationshipsName(s.partName));
    d->workbookRels.removeId(s.relId);
    const int index = sheet - 1;
    d->sheets.erase(d->sheets.begin() + index);
    for (OtherSheet &other : d->otherSheets)
        if (other.before > index)
            --other.before;
    // Names local to the deleted sheet are dropped; later sheets' names move down by one.
    d->names.removeIf([&](const DefinedName &n) { return n.localSheet == index; });
    for (DefinedName &name : d->names)
        if (name.localSheet > index)
            --name.localSheet;
    // Compared with the new count: with three sheets, selected index 2 and sheet 3 deleted, the
    // count becomes 2 and the selection becomes index 1. A selection on the deleted sheet
    // otherwise passes to the sheet that takes its place.
    if (d->selected > index || d->selected == sheetCount())
        --d->selected;
}

void Workbook::selectSheet(int sheet)
{
    d->sheet(sheet);
    d->selected = sheet - 1;
}

int Workbook::selectedSheet() const
{
    return d->selected + 1;
}

QString Workbook::cellText(int sheet, int row, int column) const
{
    const Sheet &s = d->sheet(sheet);
    checkCell(row, column);
    const Cell *cell = findCell(s, row, column);
    if (!cell)
        return {};
    switch (cell->kind) {
    case CellKind::Empty:
        return {};
    case CellKind::Number: {
        // A number counts as a date only through its style's format. The serial is read from the
        // 1904 base when the workbook uses it, and the time is shown only when it is not midnight.
        if (d->styles.isDate(cell->style)) {
            const QDateTime when = serialDateTime(cell->number, d->date1904);
            QString text = when.date().toString(kv::formats().shortDateFormat);
            if (when.time() != QTime(0, 0))
                text += u' ' + when.time().toString(kv::formats().longTimeFormat);
            return text;
        }
        // Fifteen significant digits, with the point replaced by the configured decimal separator.
        QString text = QString::number(cell->number, 'g', 15);
        return text.replace(u'.', kv::formats().decimalSeparator);
    }
    case CellKind::Boolean:
        return cell->number != 0 ? QStringLiteral("PRAVDA") : QStringLiteral("NEPRAVDA");
    case CellKind::Text:
    case CellKind::Shared:
    case CellKind::Error:
        return cell->text;
    case CellKind::Formula:
        return u'=' + cell->text;
    case CellKind::ArrayFormula:
        // Shows only the formula part after ArraySeparator, not the range in front of it.
        return u'=' + cell->text.mid(cell->text.indexOf(ArraySeparator) + 1);
    }
    return {};
}

QString Workbook::formula(int sheet, int row, int column) const
{
    // cellText checks the sheet and cell before findCell runs.
    const QString text = cellText(sheet, row, column);
    const Cell *cell = findCell(d->sheet(sheet), row, column);
    return cell && (cell->kind == CellKind::Formula || cell->kind == CellKind::ArrayFormula) ? text.mid(1) : QString();
}

TypedInput::Kind Workbook::setCellText(int sheet, int row, int column, const QString &text)
{
    Sheet &s = d->sheet(sheet);
    checkCell(row, column);
    // The length is checked before cellOf, so a refused text creates no cell.
    if (text.size() > MaxCellText)
        badArgument(QStringLiteral("Text pro buňku %1 listu „%2“ má %3 znaků; buňka pojme nejvýše %4 znaků.")
                        .arg(cellName(row, column), s.name)
                        .arg(text.size())
                        .arg(MaxCellText));
    Cell &cell = cellOf(s, row, column);
    cell.text.clear();
    cell.number = 0;
    const TypedInput input = typedInput(text);
    switch (input.kind) {
    case TypedInput::Kind::Text:
        // An empty text gives an Empty cell that keeps its style, so a formatted cell stays in
        // place.
        cell.kind = text.isEmpty() ? CellKind::Empty : CellKind::Text;
        cell.text = text;
        break;
    case TypedInput::Kind::Number:
        cell.kind = CellKind::Number;
        cell.number = input.number;
        // The typed format is applied only to a cell with number format 0, so a format from a
        // template is kept.
        if (!input.format.isEmpty() && d->styles.cellNumberFormat(cell.style) == 0)
            cell.style = d->styles.withNumberFormat(cell.style, input.format);
        break;
    case TypedInput::Kind::Date:
        // The typed date counts from 1900; the workbook may count from 1904. A date before its
        // start has no serial number there and stays the text it was.
        if (d->date1904 && input.number < Date1904Offset) {
            cell.kind = CellKind::Text;
            cell.text = text;
            break;
        }
        cell.kind = CellKind::Number;
        cell.number = input.number - (d->date1904 ? Date1904Offset : 0);
        // A cell that already has a date format keeps it; only others get the typed date's format.
        if (!d->styles.isDate(cell.style))
            cell.style = d->styles.withNumberFormat(cell.style, input.format);
        break;
    }
    return input.kind;
}

int Workbook::lastRow(int sheet) const
{
    const Sheet &s = d->sheet(sheet);
    // A row with its own format counts even when none of its cells has content.
    for (size_t r = s.rows.size(); r > 0; --r)
        if (s.rows[r - 1].style >= 0 || lastCellColumn(s.rows[r - 1]) > 0)
            return int(r);
    return 0;
}

int Workbook::lastColumn(int sheet) const
{
    int last = 0;
    for (const Row &r : d->sheet(sheet).rows)
        last = qMax(last, lastCellColumn(r));
    return last;
}

double Workbook::columnWidth(int sheet, int column) const
{
    const Sheet &s = d->sheet(sheet);
    checkCell(1, column);
    for (const Column &c : s.columns)
        if (column >= c.min && column <= c.max) {
            bool ok = false;
            const double width = attributeOf(c.tag, QStringLiteral("width")).toDouble(&ok);
            // A width attribute that is absent or not a number gives the sheet's default.
            return ok ? width : s.defaultWidth;
        }
    return s.defaultWidth;
}

void Workbook::setColumnWidth(int sheet, int column, double width)
{
    Sheet &s = d->sheet(sheet);
    checkCell(1, column);
    // Written as a negation so that NaN is refused too.
    if (!(width >= 0 && width <= 255))
        badArgument(QStringLiteral("Šířka sloupce musí být 0 až 255 znaků, ne %1.").arg(width));
    QList<Column> columns;
    Column own{column, column, QStringLiteral("<%1col/>").arg(s.xml.prefix)};
    // The range covering the column is split around it, keeping its tag: for range 2 to 6 and
    // column 4, the parts are 2–3, 4 and 5–6. The new entry keeps the old tag's attributes;
    // without a covering range it is a bare col tag with the sheet's prefix.
    for (const Column &c : s.columns) {
        if (column < c.min || column > c.max) {
            columns.append(c);
            continue;
        }
        own.tag = c.tag;
        if (c.min < column)
            columns.append({c.min, column - 1, c.tag});
        if (c.max > column)
            columns.append({column + 1, c.max, c.tag});
    }
    own.tag = withAttribute(withAttribute(own.tag, QStringLiteral("width"), numberText(width)), QStringLiteral("customWidth"),
                            QStringLiteral("1"));
    columns.append(own);
    // Ranges are kept in order of their first column.
    std::sort(columns.begin(), columns.end(), [](const Column &a, const Column &b) { return a.min < b.min; });
    s.columns = columns;
}

void Workbook::setRowBold(int sheet, int row, bool bold)
{
    changeRow(sheet, row, [&](int style) { return d->styles.withBold(style, bold); });
}

void Workbook::setRowColor(int sheet, int row, int bgr)
{
    changeRow(sheet, row, [&](int style) { return d->styles.withFill(style, bgr); });
}

void Workbook::changeRow(int sheet, int row, const std::function<int(int)> &change)
{
    Sheet &s = d->sheet(sheet);
    checkCell(row, 1);
    Row &r = rowOf(s, row);
    // A row without its own format starts from format 0. Cells without content are left alone;
    // they take the row's format when cellOf creates them.
    r.style = change(r.style >= 0 ? r.style : 0);
    for (Cell &cell : r.cells)
        if (hasContent(cell))
            cell.style = change(cell.style);
}

void Workbook::setNumberFormat(int sheet, int row, int column, const QString &code)
{
    Sheet &s = d->sheet(sheet);
    checkCell(row, column);
    // cellOf creates the cell, so a cell given only a format counts for lastRow and lastColumn.
    Cell &cell = cellOf(s, row, column);
    // An empty code sets "General".
    cell.style = d->styles.withNumberFormat(cell.style, code.isEmpty() ? QStringLiteral("General") : code);
}

QString Workbook::numberFormat(int sheet, int row, int column) const
{
    checkCell(row, column);
    // Reads through styleAt, so an empty cell reports its row's or column's format.
    return d->styles.numberFormatCode(d->styles.cellNumberFormat(styleAt(d->sheet(sheet), row, column)));
}

bool Workbook::isBold(int sheet, int row, int column) const
{
    checkCell(row, column);
    return d->styles.isBold(styleAt(d->sheet(sheet), row, column));
}

std::optional<int> Workbook::fillColor(int sheet, int row, int column) const
{
    checkCell(row, column);
    return d->styles.fillColor(styleAt(d->sheet(sheet), row, column));
}

void Workbook::insertCopy(int sourceSheet, const CellRange &source, int targetSheet, int row, int column)
{
    const Sheet &from = d->sheet(sourceSheet);
    Sheet &to = d->sheet(targetSheet);
    checkCell(source.top, source.left);
    checkCell(source.bottom, source.right);
    checkCell(row, column);
    const int height = source.rows(), width = source.columns();
    checkCell(row + height - 1, column + width - 1);
    // The whole sheet's last row plus the block's height must fit, whichever columns move.
    if (lastRow(targetSheet) + height > MaxRows)
        badArgument(QStringLiteral("Vložené buňky by se na list „%1“ nevešly.").arg(to.name));

    // What is copied is taken before anything moves (the source may lie on the target sheet).
    std::vector<Cell> block(size_t(height) * width);
    // The block is copied by value before any move, since the source and target may be the same
    // sheet. Missing source cells stay default Cells.
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j)
            if (const Cell *cell = findCell(from, source.top + i, source.left + j))
                block[size_t(i) * width + j] = *cell;
    // Only merges lying wholly inside the source are copied.
    QList<CellRange> merges;
    for (const CellRange &m : from.merges)
        if (m.top >= source.top && m.bottom <= source.bottom && m.left >= source.left && m.right <= source.right)
            merges.append(m);

    // The cells of the block's columns from the row down move down by its height.
    const int last = int(to.rows.size());
    // With row 5, height 2 and 8 rows, rows 8 down to 5 of the block's columns move to rows 10
    // down to 7. Working from the bottom keeps cells from being overwritten before they move.
    if (last >= row) {
        // Growing happens before the loop, so the row references taken inside it stay valid.
        rowOf(to, last + height);
        for (int r = last; r >= row; --r) {
            Row &src = to.rows[r - 1];
            Row &dst = to.rows[r + height - 1];
            for (int c = column; c < column + width && size_t(c) <= src.cells.size(); ++c) {
                if (dst.cells.size() < size_t(c))
                    dst.cells.resize(c);
                dst.cells[c - 1] = std::move(src.cells[c - 1]);
                src.cells[c - 1] = Cell();
            }
        }
    }
    // Only merges lying wholly within the block's columns and starting at or below the row move
    // with the cells.
    for (CellRange &m : to.merges)
        if (m.left >= column && m.right < column + width && m.top >= row) {
            m.top += height;
            m.bottom += height;
        }
    // The copied block is not in the sheet yet, so its own formulas are not shifted here; they are
    // translated below.
    d->shiftReferences(targetSheet - 1, row, height, column, column + width - 1);

    // For a source starting at row 2, column 1, inserted at row 10, column 3, the offsets are 8
    // and 2.
    const int rowOffset = row - source.top, columnOffset = column - source.left;
    for (int i = 0; i < height; ++i) {
        Row &r = rowOf(to, row + i);
        if (r.cells.size() < size_t(column + width - 1))
            r.cells.resize(column + width - 1);
        for (int j = 0; j < width; ++j) {
            Cell cell = std::move(block[size_t(i) * width + j]);
            if (cell.kind == CellKind::Formula) {
                cell.text = translateFormula(cell.text, rowOffset, columnOffset);
            } else if (cell.kind == CellKind::ArrayFormula) {
                const qsizetype at = cell.text.indexOf(ArraySeparator);
                QString range = cell.text.left(at);
                // An array range that does not parse stays as it was.
                if (const auto ref = parseRange(range))
                    range = CellRange{ref->top + rowOffset, ref->left + columnOffset, ref->bottom + rowOffset, ref->right + columnOffset}
                                .toString();
                cell.text = range + ArraySeparator + translateFormula(cell.text.mid(at + 1), rowOffset, columnOffset);
            }
            r.cells[column + j - 1] = std::move(cell);
        }
    }
    for (const CellRange &m : merges)
        to.merges.append({m.top + rowOffset, m.left + columnOffset, m.bottom + rowOffset, m.right + columnOffset});
}

void Workbook::insertRows(int sheet, int row, int count)
{
    Sheet &s = d->sheet(sheet);
    checkCell(row, 1);
    if (count < 1 || lastRow(sheet) + count > MaxRows)
        badArgument(QStringLiteral("Na list „%1“ nelze vložit %2 řádků.").arg(s.name).arg(count));
    // Rows are inserted only where the sheet has rows. Past its end there is nothing to move, but
    // merges and references are still shifted.
    if (size_t(row) <= s.rows.size()) {
        // The new rows take the format of the row above, not its values.
        Row format;
        // The new rows copy the styles of the row above and of its cells, without values; rows
        // inserted at row 1 get default rows.
        if (row > 1) {
            const Row &above = s.rows[row - 2];
            format.style = above.style;
            format.cells.resize(above.cells.size());
            for (size_t c = 0; c < above.cells.size(); ++c)
                format.cells[c].style = above.cells[c].style;
        }
        s.rows.insert(s.rows.begin() + (row - 1), size_t(count), format);
    }
    // Top and bottom move separately, so a merge spanning the row grows: rows 3–6 with two rows
    // inserted at 5 become 3–8.
    for (CellRange &m : s.merges) {
        if (m.top >= row)
            m.top += count;
        if (m.bottom >= row)
            m.bottom += count;
    }
    d->shiftReferences(sheet - 1, row, count, 1, MaxColumns);
}

} // namespace office
