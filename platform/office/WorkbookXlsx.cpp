// Reading and writing the .xlsx package of a Workbook. The parts a workbook changes (the workbook
// with its sheet list and names, the styles, the worksheets, the content types and relationships)
// are parsed; every other part is written back as it was read. In a worksheet only the dimension,
// the column widths, the cells and the merged cells are written anew: its views, page set-up,
// drawings and extensions stay as they were.
#include "CellInput.h"
#include "OfficeError.h"
#include "WorkbookData.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <charconv>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

namespace office {

namespace {

// Namespaces and the worksheet content type written into new parts, and the declaration put before
// each part of a new workbook.
const QString MainNamespace = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString RelNamespace = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString WorksheetType = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
const QString XmlDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");

const QStringList &worksheetOrder()
{
    // The child elements of a worksheet in the order the SpreadsheetML schema sets. It is passed
    // to setChild with each child written anew.
    static const QStringList order = {
        QStringLiteral("sheetPr"), QStringLiteral("dimension"), QStringLiteral("sheetViews"), QStringLiteral("sheetFormatPr"),
        QStringLiteral("cols"), QStringLiteral("sheetData"), QStringLiteral("sheetCalcPr"), QStringLiteral("sheetProtection"),
        QStringLiteral("protectedRanges"), QStringLiteral("scenarios"), QStringLiteral("autoFilter"), QStringLiteral("sortState"),
        QStringLiteral("dataConsolidate"), QStringLiteral("customSheetViews"), QStringLiteral("mergeCells"),
        QStringLiteral("phoneticPr"), QStringLiteral("conditionalFormatting"), QStringLiteral("dataValidations"),
        QStringLiteral("hyperlinks"), QStringLiteral("printOptions"), QStringLiteral("pageMargins"), QStringLiteral("pageSetup"),
        QStringLiteral("headerFooter"), QStringLiteral("rowBreaks"), QStringLiteral("colBreaks"), QStringLiteral("customProperties"),
        QStringLiteral("cellWatches"), QStringLiteral("ignoredErrors"), QStringLiteral("smartTags"), QStringLiteral("drawing"),
        QStringLiteral("legacyDrawing"), QStringLiteral("legacyDrawingHF"), QStringLiteral("picture"), QStringLiteral("oleObjects"),
        QStringLiteral("controls"), QStringLiteral("webPublishItems"), QStringLiteral("tableParts"), QStringLiteral("extLst")};
    return order;
}

const QStringList &workbookOrder()
{
    // The same order for the children of the workbook part.
    static const QStringList order = {
        QStringLiteral("fileVersion"), QStringLiteral("fileSharing"), QStringLiteral("workbookPr"),
        QStringLiteral("workbookProtection"), QStringLiteral("bookViews"), QStringLiteral("sheets"),
        QStringLiteral("functionGroups"), QStringLiteral("externalReferences"), QStringLiteral("definedNames"),
        QStringLiteral("calcPr"), QStringLiteral("oleSize"), QStringLiteral("customWorkbookViews"),
        QStringLiteral("pivotCaches"), QStringLiteral("smartTagPr"), QStringLiteral("smartTagTypes"),
        QStringLiteral("webPublishing"), QStringLiteral("fileRecoveryPr"), QStringLiteral("webPublishObjects"),
        QStringLiteral("extLst")};
    return order;
}

const QStringList &stylesOrder()
{
    // The same order for the children of the styles part.
    static const QStringList order = {
        QStringLiteral("numFmts"), QStringLiteral("fonts"), QStringLiteral("fills"), QStringLiteral("borders"),
        QStringLiteral("cellStyleXfs"), QStringLiteral("cellXfs"), QStringLiteral("cellStyles"), QStringLiteral("dxfs"),
        QStringLiteral("tableStyles"), QStringLiteral("colors"), QStringLiteral("extLst")};
    return order;
}

[[noreturn]] void broken(const QString &what, const QString &detail)
{
    // Every failure to read the file throws this one error kind, naming the file and giving the
    // part or reason in parentheses.
    throw OfficeError(ErrorCode::Broken, QStringLiteral("%1 nelze přečíst, je poškozený (%2).").arg(what, detail));
}

// The parts of a new workbook: one empty sheet, the default font, no other formats.
Package blankPackage()
{
    // Used for a new workbook, and its styles part alone is used for a workbook read without one.
    Package p;
    p.setText(QStringLiteral("[Content_Types].xml"),
              XmlDeclaration
                  + QStringLiteral("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                                   "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                                   "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                                   "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                                   "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
                                   "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"%1\"/>"
                                   "</Types>")
                        .arg(WorksheetType));
    p.setText(QStringLiteral("_rels/.rels"),
              XmlDeclaration
                  + QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                   "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
                                   "</Relationships>"));
    p.setText(QStringLiteral("xl/workbook.xml"),
              XmlDeclaration
                  + QStringLiteral("<workbook xmlns=\"%1\" xmlns:r=\"%2\"><bookViews><workbookView activeTab=\"0\"/></bookViews>"
                                   "<sheets><sheet name=\"List1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
                        .arg(MainNamespace, RelNamespace));
    p.setText(QStringLiteral("xl/_rels/workbook.xml.rels"),
              XmlDeclaration
                  + QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                   "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                                   "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
                                   "</Relationships>"));
    p.setText(QStringLiteral("xl/styles.xml"),
              XmlDeclaration
                  + QStringLiteral("<styleSheet xmlns=\"%1\">"
                                   "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
                                   "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
                                   "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
                                   "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
                                   "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
                                   "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
                                   "</styleSheet>")
                        .arg(MainNamespace));
    p.setText(QStringLiteral("xl/worksheets/sheet1.xml"),
              XmlDeclaration
                  + QStringLiteral("<worksheet xmlns=\"%1\" xmlns:r=\"%2\"><sheetData/>"
                                   "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
                                   "</worksheet>")
                        .arg(MainNamespace, RelNamespace));
    return p;
}

// The text of a string item (<si> or <is>): its runs' texts, without the phonetic guides.
QString readStringItem(QXmlStreamReader &r)
{
    QString text;
    // The reader stands on the item's start tag, so the count starts at one and the loop ends at
    // the item's own end tag.
    int depth = 1;
    bool phonetic = false;
    while (depth > 0 && !r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            if (r.name() == QLatin1String("rPh"))
                phonetic = true;
            else if (r.name() == QLatin1String("t") && !phonetic) {
                // readElementText also consumes the end tag of <t>, so the count drops here rather
                // than at an end element. <r><t>a</t></r><r><t>b</t></r> gives "ab".
                text += r.readElementText();
                --depth;
            }
        } else if (r.isEndElement()) {
            --depth;
            if (r.name() == QLatin1String("rPh"))
                phonetic = false;
        }
    }
    // Escapes such as "_x0001_" are undone only after all runs are joined.
    return decodeCellText(text);
}

QStringList readSharedStrings(const QString &xml, const QString &what)
{
    QStringList strings;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        // Each <si> is taken in order, and its place in the list is the index that cells of type s
        // refer to.
        if (r.isStartElement() && r.name() == QLatin1String("si"))
            strings.append(readStringItem(r));
    }
    // A malformed part stops the read instead of leaving a short list.
    if (r.hasError())
        broken(what, r.errorString());
    return strings;
}

struct SharedFormula {
    int row = 0, column = 0;
    QString formula;
};

// Gives the fallback for any text that is not a whole number, empty text included.
int toIndex(QStringView text, int fallback)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : fallback;
}

void readSheetData(QXmlStreamReader &r, Sheet &sheet, const QStringList &sharedStrings, bool date1904)
{
    // Masters of shared formula groups, keyed by their si value and stored with their cell, for
    // the cells that only name the group.
    QHash<QString, SharedFormula> shared;
    int rowNumber = 0;
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("row")) {
            r.skipCurrentElement();
            continue;
        }
        Row row;
        int number = rowNumber + 1;
        bool customFormat = false;
        for (const QXmlStreamAttribute &a : r.attributes()) {
            const QStringView name = a.qualifiedName();
            if (name == QLatin1String("r"))
                number = toIndex(a.value(), number);
            else if (name == QLatin1String("s"))
                row.style = toIndex(a.value(), -1);
            else if (name == QLatin1String("customFormat"))
                customFormat = a.value() == QLatin1String("1") || a.value() == QLatin1String("true");
            else if (name != QLatin1String("spans"))
                row.attributes.append({name.toString(), a.value().toString()});
        }
        // The s attribute counts only when customFormat is set. Without it the row has no format
        // of its own.
        if (!customFormat)
            row.style = -1;
        // Row numbers must rise. A missing, repeated or falling r, or one past MaxRows, becomes
        // the previous number + 1, so r="3" followed by r="3" gives rows 3 and 4.
        if (number <= rowNumber || number > MaxRows)
            number = rowNumber + 1;
        rowNumber = number;
        int column = 0;
        while (r.readNextStartElement()) {
            if (r.name() != QLatin1String("c")) {
                r.skipCurrentElement();
                continue;
            }
            Cell cell;
            QStringView type;
            const QXmlStreamAttributes attributes = r.attributes();
            // A cell without a readable r stands right after the previous one. The result is kept
            // within 1 to MaxColumns.
            int at = column + 1;
            if (const QStringView ref = attributes.value(QLatin1String("r")); !ref.isEmpty())
                if (const auto cellRef = parseCellRef(ref))
                    at = cellRef->column;
            column = qBound(1, at, MaxColumns);
            // A negative or unreadable s reads as format 0.
            cell.style = qMax(0, toIndex(attributes.value(QLatin1String("s")), 0));
            type = attributes.value(QLatin1String("t"));
            QString value, formula, inlineText, formulaType, formulaRef, sharedIndex;
            bool hasValue = false, hasFormula = false, hasInline = false;
            while (r.readNextStartElement()) {
                const QStringView name = r.name();
                if (name == QLatin1String("v")) {
                    value = r.readElementText();
                    hasValue = true;
                } else if (name == QLatin1String("f")) {
                    const QXmlStreamAttributes f = r.attributes();
                    formulaType = f.value(QLatin1String("t")).toString();
                    formulaRef = f.value(QLatin1String("ref")).toString();
                    sharedIndex = f.value(QLatin1String("si")).toString();
                    formula = r.readElementText();
                    hasFormula = true;
                } else if (name == QLatin1String("is")) {
                    inlineText = readStringItem(r);
                    hasInline = true;
                } else {
                    r.skipCurrentElement();
                }
            }
            // A shared formula with text is its group's master and is remembered. One without text
            // gets the master's formula moved by its offset: a master at B2 and a dependent at B5
            // give a shift of 3 rows and 0 columns. A dependent whose master was not seen keeps an
            // empty formula, so it is not treated as a formula.
            if (hasFormula && formulaType == QLatin1String("shared")) {
                if (!formula.isEmpty()) {
                    shared.insert(sharedIndex, {rowNumber, column, formula});
                } else if (const auto it = shared.constFind(sharedIndex); it != shared.cend()) {
                    formula = translateFormula(it->formula, rowNumber - it->row, column - it->column);
                }
            }
            // A formula decides the kind before any value does, so its cached <v> is dropped.
            // Formulas are written without one.
            if (hasFormula && formulaType == QLatin1String("array") && !formula.isEmpty()) {
                cell.kind = CellKind::ArrayFormula;
                cell.text = formulaRef + ArraySeparator + formula;
            } else if (hasFormula && !formula.isEmpty()) {
                cell.kind = CellKind::Formula;
                cell.text = formula;
            } else if (type == QLatin1String("s") && hasValue) {
                const int index = toIndex(value, -1);
                // A shared index outside the list leaves the cell empty.
                if (index >= 0 && index < sharedStrings.size()) {
                    cell.kind = CellKind::Shared;
                    cell.number = index;
                    cell.text = sharedStrings[index];
                }
            } else if (type == QLatin1String("inlineStr") || hasInline) {
                cell.kind = CellKind::Text;
                cell.text = inlineText;
            } else if (type == QLatin1String("str") && hasValue) {
                cell.kind = CellKind::Text;
                cell.text = decodeCellText(value);
            } else if (type == QLatin1String("b") && hasValue) {
                cell.kind = CellKind::Boolean;
                cell.number = value.trimmed() == QLatin1String("1") ? 1 : 0;
            } else if (type == QLatin1String("e") && hasValue) {
                cell.kind = CellKind::Error;
                cell.text = value;
            } else if (type == QLatin1String("d") && hasValue) {
                // An ISO date becomes a date serial in the workbook's own date system. A text that
                // is not a valid date is kept as text.
                const QDateTime when = QDateTime::fromString(value, Qt::ISODate);
                cell.kind = when.isValid() ? CellKind::Number : CellKind::Text;
                cell.number = when.isValid() ? dateSerial(when, date1904) : 0;
                cell.text = when.isValid() ? QString() : value;
            } else if (hasValue && !value.isEmpty()) {
                bool ok = false;
                cell.number = value.toDouble(&ok);
                cell.kind = ok ? CellKind::Number : CellKind::Text;
                if (!ok)
                    cell.text = value;
            }
            // Empty cells are kept only when they carry a format. The rest leave no trace.
            if (cell.kind == CellKind::Empty && cell.style == 0)
                continue;
            // Cells sit at column - 1, and the gap before a later column is filled with empty
            // cells. A lone cell in C gives three entries.
            if (row.cells.size() < size_t(column))
                row.cells.resize(column);
            row.cells[column - 1] = std::move(cell);
        }
        // Rows that hold nothing are dropped. The rest sit at row - 1, with gaps filled the same
        // way.
        if (!row.isEmpty()) {
            if (sheet.rows.size() < size_t(rowNumber))
                sheet.rows.resize(rowNumber);
            sheet.rows[rowNumber - 1] = std::move(row);
        }
    }
}

QString elementTag(QXmlStreamReader &r)
{
    // Rebuilds the start tag as a self-closing element from its attributes, with the values
    // escaped again. Any content of the element is not kept.
    QString tag = u'<' + r.qualifiedName().toString();
    for (const QXmlStreamAttribute &a : r.attributes())
        tag += QStringLiteral(" %1=\"%2\"").arg(a.qualifiedName().toString(), escapeXml(a.value().toString()));
    return tag + QStringLiteral("/>");
}

Sheet readSheet(const Package &package, const QString &partName, const QStringList &sharedStrings, bool date1904, const QString &what)
{
    Sheet sheet;
    sheet.partName = partName;
    if (!package.contains(partName))
        broken(what, partName);
    // The callback reads the children it keeps parsed and returns true for them. For any other
    // child it returns false, sheetFormatPr included after its width is read.
    sheet.xml = XmlPart::parse(package.data(partName), what, [&](QXmlStreamReader &r, const QString &name) {
        if (name == QLatin1String("sheetData")) {
            readSheetData(r, sheet, sharedStrings, date1904);
            return true;
        }
        if (name == QLatin1String("cols")) {
            while (r.readNextStartElement()) {
                if (r.name() == QLatin1String("col")) {
                    const QXmlStreamAttributes a = r.attributes();
                    // A col without a usable min is dropped. A missing max means the single column
                    // min, and a max past MaxColumns is cut to it.
                    const int min = toIndex(a.value(QLatin1String("min")), 0);
                    const int max = toIndex(a.value(QLatin1String("max")), min);
                    if (min >= 1 && max >= min)
                        sheet.columns.append({min, qMin(max, MaxColumns), elementTag(r)});
                }
                r.skipCurrentElement();
            }
            return true;
        }
        if (name == QLatin1String("mergeCells")) {
            while (r.readNextStartElement()) {
                // Merged ranges that do not parse are left out.
                if (const auto range = parseRange(r.attributes().value(QLatin1String("ref"))))
                    sheet.merges.append(*range);
                r.skipCurrentElement();
            }
            return true;
        }
        if (name == QLatin1String("dimension")) {
            // The dimension is dropped here because it is written anew from the cells.
            r.skipCurrentElement();
            return true;
        }
        if (name == QLatin1String("sheetFormatPr")) {
            bool ok = false;
            const double width = r.attributes().value(QLatin1String("defaultColWidth")).toDouble(&ok);
            if (ok && width > 0)
                sheet.defaultWidth = width;
        }
        return false;
    });
    // A worksheet without sheetData gets one, so writeSheetXml has a child to write the rows into.
    if (sheet.xml.indexOf(QStringLiteral("sheetData")) < 0)
        sheet.xml.setChild(QStringLiteral("sheetData"), QStringLiteral(" "), worksheetOrder());
    return sheet;
}

void readStyles(Styles &styles, const QString &xml, const QString &what)
{
    styles.xml = XmlPart::parse(xml, what);
    // The texts of the direct children of a collection such as fonts, each kept as written. A
    // missing collection gives an empty list.
    auto items = [&](const QString &name) {
        QStringList list;
        if (const XmlPart::Child *c = styles.xml.child(name))
            for (const XmlPart::Child &item : XmlPart::parseElement(c->text, what).children)
                list.append(item.text);
        return list;
    };
    // numFmts holds only the workbook's own codes, keyed by their numFmtId.
    for (const QString &numFmt : items(QStringLiteral("numFmts")))
        styles.numberFormats.insert(attributeOf(numFmt, QStringLiteral("numFmtId")).toInt(),
                                    attributeOf(numFmt, QStringLiteral("formatCode")));
    styles.fonts = items(QStringLiteral("fonts"));
    styles.fills = items(QStringLiteral("fills"));
    styles.cellFormats = items(QStringLiteral("cellXfs"));
}

// The collection element written anew around its items, keeping the attributes it had.
QString collection(const XmlPart &part, const QString &name, const QStringList &items)
{
    const XmlPart::Child *old = part.child(name);
    // The old start tag keeps its attributes other than count. count is set to the number of items
    // written.
    const QString tag = old ? openTag(old->text) : QStringLiteral("<%1%2>").arg(part.prefix, name);
    return withAttribute(tag, QStringLiteral("count"), QString::number(items.size())) + items.join(QString())
           + QStringLiteral("</%1%2>").arg(part.prefix, name);
}

QString writeStyles(const Styles &styles)
{
    XmlPart part = styles.xml;
    QStringList numFmts;
    // Every code in numberFormats is written in id order, both those read and those added since.
    for (auto it = styles.numberFormats.cbegin(); it != styles.numberFormats.cend(); ++it)
        numFmts.append(QStringLiteral("<%1numFmt numFmtId=\"%2\" formatCode=\"%3\"/>")
                           .arg(part.prefix)
                           .arg(it.key())
                           .arg(escapeXml(it.value())));
    // Only numFmts, fonts, fills and cellXfs are written anew; borders, cell styles and the rest
    // stay as read. With no codes, numFmts is given an empty text.
    part.setChild(QStringLiteral("numFmts"), numFmts.isEmpty() ? QString() : collection(part, QStringLiteral("numFmts"), numFmts), stylesOrder());
    part.setChild(QStringLiteral("fonts"), collection(part, QStringLiteral("fonts"), styles.fonts), stylesOrder());
    part.setChild(QStringLiteral("fills"), collection(part, QStringLiteral("fills"), styles.fills), stylesOrder());
    part.setChild(QStringLiteral("cellXfs"), collection(part, QStringLiteral("cellXfs"), styles.cellFormats), stylesOrder());
    return part.text();
}

// The column names of a sheet's columns, made once for every row.
struct ColumnNames {
    std::vector<QByteArray> names;
    const QByteArray &operator()(int column)
    {
        // Names are made on first use and kept by column number, so each column's name is computed
        // once per sheet rather than once per cell.
        if (names.size() <= size_t(column))
            names.resize(column + 1);
        if (names[column].isEmpty())
            names[column] = columnName(column).toLatin1();
        return names[column];
    }
};

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool needsPreserve(const QString &text)
{
    // Text that starts or ends with white space needs xml:space="preserve" to keep that space.
    return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
}

// The bytes of a part as they are made. A sheet of a million rows is tens of millions of small
// pieces: each is copied into room made ahead, without a call into QByteArray for it.
class Bytes {
public:
    // The buffer is at least 64 bytes. Its size is the capacity, and m_size is how much of it is
    // used.
    explicit Bytes(qsizetype reserve = 4096) : m_data(std::max<qsizetype>(reserve, 64), Qt::Uninitialized) {}

    qsizetype size() const { return m_size; }
    // The bytes so far, valid until the next change.
    QByteArray view() const { return QByteArray::fromRawData(m_data.constData(), m_size); }
    // The bytes, taken out.
    QByteArray take()
    {
        // Trims the buffer to the used bytes and leaves the object empty, with no buffer.
        m_data.truncate(m_size);
        m_size = 0;
        return std::exchange(m_data, QByteArray());
    }
    // Empties it, keeping its room.
    void clear() { m_size = 0; }

    // Room for n more bytes at the end; commit(p) then takes what was written up to p.
    char *room(qsizetype n)
    {
        // Growth at least doubles the buffer. A resize may move the bytes, so a pointer from room
        // is good only until the next call to room.
        if (m_size + n > m_data.size())
            m_data.resize(std::max(m_data.size() * 2, m_size + n));
        return m_data.data() + m_size;
    }
    // The size becomes the distance from the start of the buffer to end.
    void commit(const char *end) { m_size = end - m_data.constData(); }

    void append(const char *bytes, qsizetype n)
    {
        std::memcpy(room(n), bytes, size_t(n));
        m_size += n;
    }
    void append(char c) { *room(1) = c, ++m_size; }
    void append(const QByteArray &bytes) { append(bytes.constData(), bytes.size()); }
    // A literal's length is known without counting; any other C string is counted.
    template <size_t N>
    void append(const char (&literal)[N])
    {
        // N counts the terminating zero, which is not written.
        append(literal, qsizetype(N) - 1);
    }
    void append(std::string_view text) { append(text.data(), qsizetype(text.size())); }

private:
    QByteArray m_data;
    qsizetype m_size = 0;
};

// Appends text as UTF-8 escaped for XML content and attribute values.
void appendEscaped(Bytes &out, QStringView text)
{
    // The longest a character becomes: "&quot;", or three bytes of UTF-8.
    char *p = out.room(text.size() * 6);
    // Works on UTF-16 code units. A surrogate pair is two units and becomes four bytes, well
    // within the twelve reserved for it.
    const char16_t *chars = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = chars[i];
        // ASCII is copied byte for byte, except for the four characters XML needs escaped. The
        // apostrophe is left as is, because the values here are quoted with double quotes.
        if (u < 0x80) {
            switch (u) {
            case u'&':
                std::memcpy(p, "&amp;", 5), p += 5;
                break;
            case u'<':
                std::memcpy(p, "&lt;", 4), p += 4;
                break;
            case u'>':
                std::memcpy(p, "&gt;", 4), p += 4;
                break;
            case u'"':
                std::memcpy(p, "&quot;", 6), p += 6;
                break;
            default:
                *p++ = char(u);
            }
        } else if (u < 0x800) {
            *p++ = char(0xC0 | (u >> 6));
            *p++ = char(0x80 | (u & 0x3F));
        } else if (!QChar::isSurrogate(u)) {
            *p++ = char(0xE0 | (u >> 12));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(chars[i + 1])) {
            // The pair is joined into one code point and written as four bytes, e.g. D83D DE00
            // gives U+1F600. i skips past the low half.
            const char32_t c = QChar::surrogateToUcs4(u, chars[++i]);
            *p++ = char(0xF0 | (c >> 18));
            *p++ = char(0x80 | ((c >> 12) & 0x3F));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        } else {
            // A lone half of a pair becomes what Qt's own encoder makes of it (at most 3 bytes).
            const QByteArray lone = text.mid(i, 1).toUtf8();
            std::memcpy(p, lone.constData(), size_t(lone.size()));
            p += lone.size();
        }
    }
    out.commit(p);
}

// A number (whole or not) as its shortest text.
template <typename Number>
void appendNumber(Bytes &out, Number value)
{
    // std::to_chars writes the shortest text that reads back as the same value, e.g. 0.1 as "0.1".
    // 32 bytes hold any int, qint64 or double.
    char *p = out.room(32);
    out.commit(std::to_chars(p, p + 32, value).ptr);
}

// Appends the pieces (characters, C strings, byte arrays) one after another.
template <typename... Pieces>
void put(Bytes &out, const Pieces &...pieces)
{
    (out.append(pieces), ...);
}

// The cells, written straight as UTF-8: a sheet of a million cells is most of a workbook's
// writing, and an XML writer's call per attribute costs more than the rest together.
void writeRow(Bytes &out, const Row &row, qint64 number, const QByteArray &p, ColumnNames &columns)
{
    // A row with no cells, no format and no attributes leaves no element, just as when read.
    if (row.isEmpty())
        return;
    char rowNumberText[24];
    // The row number is formatted once into a stack buffer and reused in each cell's reference.
    // Row 12, column 3 gives r="C12".
    const QByteArray rowNumber = QByteArray::fromRawData(rowNumberText, std::to_chars(rowNumberText, rowNumberText + 24, number).ptr - rowNumberText);
    put(out, '<', p, "row r=\"", rowNumber, '"');
    if (row.style >= 0) {
        out.append(" s=\"");
        appendNumber(out, row.style);
        // customFormat goes with s, because reading keeps a row's format only when customFormat is
        // set.
        out.append("\" customFormat=\"1\"");
    }
    for (const auto &[name, value] : row.attributes) {
        put(out, ' ');
        appendEscaped(out, name);
        put(out, "=\"");
        appendEscaped(out, value);
        out.append('"');
    }
    out.append('>');
    for (size_t c = 0; c < row.cells.size(); ++c) {
        const Cell &cell = row.cells[c];
        // The same rule as reading: empty cells are written only when they carry a format.
        if (cell.kind == CellKind::Empty && cell.style == 0)
            continue;
        put(out, '<', p, "c r=\"", columns(int(c) + 1), rowNumber, '"');
        // Format 0 is what a cell without s has, so it is not written.
        if (cell.style != 0) {
            out.append(" s=\"");
            appendNumber(out, cell.style);
            out.append('"');
        }
        switch (cell.kind) {
        case CellKind::Empty:
            out.append("/>");
            continue;
        case CellKind::Number:
            put(out, "><", p, "v>");
            appendNumber(out, cell.number);
            put(out, "</", p, "v>");
            break;
        case CellKind::Text:
            // Every text cell is written as an inline string. The text is encoded first, so
            // control characters and stray _x escapes survive a read back.
            put(out, " t=\"inlineStr\"><", p, "is><", p, std::string_view(needsPreserve(cell.text) ? "t xml:space=\"preserve\">" : "t>"));
            appendEscaped(out, encodeCellText(cell.text));
            put(out, "</", p, "t></", p, "is>");
            break;
        case CellKind::Shared:
            // The index is written as it was read. It refers to the shared strings part, which the
            // package carries through unchanged.
            put(out, " t=\"s\"><", p, "v>");
            appendNumber(out, qint64(cell.number));
            put(out, "</", p, "v>");
            break;
        case CellKind::Boolean:
            put(out, " t=\"b\"><", p, "v>", std::string_view(cell.number != 0 ? "1" : "0"), "</", p, "v>");
            break;
        case CellKind::Error:
            put(out, " t=\"e\"><", p, "v>");
            appendEscaped(out, cell.text);
            put(out, "</", p, "v>");
            break;
        case CellKind::Formula:
            // No cached value: the application that opens the file calculates it.
            put(out, "><", p, "f>");
            appendEscaped(out, cell.text);
            put(out, "</", p, "f>");
            break;
        case CellKind::ArrayFormula: {
            // The range is the text before the separator and the formula the text after it, as
            // readSheetData joined them.
            const qsizetype at = cell.text.indexOf(ArraySeparator);
            put(out, "><", p, "f t=\"array\" ref=\"");
            appendEscaped(out, QStringView(cell.text).left(at));
            out.append("\">");
            appendEscaped(out, QStringView(cell.text).mid(at + 1));
            put(out, "</", p, "f>");
            break;
        }
        }
        put(out, "</", p, "c>");
    }
    put(out, "</", p, "row>");
}

// The rows of the sheet (only those above `end`, a row number, when it is given).
void writeRows(Bytes &out, const Sheet &sheet, const QByteArray &p, ColumnNames &columns, size_t end = size_t(-1))
{
    // end is a row number, so end = 5 writes rows 1 to 4. The default wraps end - 1 to the largest
    // size_t, so every row is written.
    for (size_t i = 0; i < std::min(end - 1, sheet.rows.size()); ++i)
        writeRow(out, sheet.rows[i], qint64(i) + 1, p, columns);
}

QString columnsElement(const Sheet &sheet, const QString &prefix)
{
    if (sheet.columns.isEmpty())
        return {};
    QString text = QStringLiteral("<%1cols>").arg(prefix);
    // Each tag gets its min and max from the Column, which may differ from what was read.
    for (const Column &c : sheet.columns)
        text += withAttribute(withAttribute(c.tag, QStringLiteral("min"), QString::number(c.min)), QStringLiteral("max"),
                              QString::number(c.max));
    return text + QStringLiteral("</%1cols>").arg(prefix);
}

QString mergesElement(const Sheet &sheet, const QString &prefix)
{
    if (sheet.merges.isEmpty())
        return {};
    QString text = QStringLiteral("<%1mergeCells count=\"%2\">").arg(prefix).arg(sheet.merges.size());
    for (const CellRange &m : sheet.merges)
        text += QStringLiteral("<%1mergeCell ref=\"%2\"/>").arg(prefix, m.toString());
    return text + QStringLiteral("</%1mergeCells>").arg(prefix);
}

QString sheetViews(const XmlPart &xml, bool selected)
{
    // Every tabSelected, in either quote style, is removed from all views. Only the selected sheet
    // gets it back, on its first sheetView.
    static const QRegularExpression tabSelected(QStringLiteral("\\s+tabSelected\\s*=\\s*(\"[^\"]*\"|'[^']*')"));
    const XmlPart::Child *views = xml.child(QStringLiteral("sheetViews"));
    if (!views)
        return selected ? QStringLiteral("<%1sheetViews><%1sheetView tabSelected=\"1\" workbookViewId=\"0\"/></%1sheetViews>").arg(xml.prefix)
                        : QString();
    QString text = views->text;
    text.remove(tabSelected);
    if (selected) {
        static const QRegularExpression view(QStringLiteral("<(\\w+:)?sheetView[\\s/>]"));
        const QRegularExpressionMatch m = view.match(text);
        if (m.hasMatch()) {
            const QString tag = startTagOf(text.mid(m.capturedStart()));
            text.replace(m.capturedStart(), tag.size(), withAttribute(tag, QStringLiteral("tabSelected"), QStringLiteral("1")));
        }
    }
    return text;
}

// The last row and column of the sheet's cells.
std::pair<int, int> sheetExtent(const Sheet &sheet)
{
    int lastRow = 0, lastColumn = 0;
    // The last row is the last one that is not empty. The last column is the longest cells vector
    // among those rows, trailing formatted empty cells included.
    for (size_t i = 0; i < sheet.rows.size(); ++i)
        if (!sheet.rows[i].isEmpty()) {
            lastRow = int(i) + 1;
            lastColumn = qMax(lastColumn, int(sheet.rows[i].cells.size()));
        }
    return {lastRow, lastColumn};
}

// The worksheet's XML with its dimension, views, columns and merged cells written anew; its
// sheetData is written by the caller.
XmlPart sheetFrame(const Sheet &sheet, bool selected, int lastRow, int lastColumn)
{
    XmlPart xml = sheet.xml;
    // A sheet with no cells gets "A1". Otherwise the range runs from A1 to the last row and
    // column, with at least one column.
    const QString dimension = lastRow ? CellRange{1, 1, lastRow, qMax(1, lastColumn)}.toString() : QStringLiteral("A1");
    xml.setChild(QStringLiteral("dimension"), QStringLiteral("<%1dimension ref=\"%2\"/>").arg(xml.prefix, dimension), worksheetOrder());
    xml.setChild(QStringLiteral("sheetViews"), sheetViews(xml, selected), worksheetOrder());
    xml.setChild(QStringLiteral("cols"), columnsElement(sheet, xml.prefix), worksheetOrder());
    xml.setChild(QStringLiteral("mergeCells"), mergesElement(sheet, xml.prefix), worksheetOrder());
    return xml;
}

// The worksheet's XML: its frame, with the rows `sheetData` writes inside its sheetData.
void writeSheetXml(Bytes &data, const XmlPart &xml, const std::function<void(const QByteArray &prefix)> &sheetData)
{
    data.append(xml.head.toUtf8());
    const QByteArray p = xml.prefix.toUtf8();
    // Children are written in the part's order. The own text of sheetData is ignored: its rows
    // come from the callback, between a start and an end tag carrying the part's prefix.
    for (const XmlPart::Child &child : xml.children)
        if (child.name == QLatin1String("sheetData")) {
            put(data, '<', p, "sheetData>");
            sheetData(p);
            put(data, "</", p, "sheetData>");
        } else {
            data.append(child.text.toUtf8());
        }
    data.append(xml.tail.toUtf8());
}

QByteArray writeSheet(const Sheet &sheet, bool selected)
{
    const auto [lastRow, lastColumn] = sheetExtent(sheet);
    const XmlPart xml = sheetFrame(sheet, selected, lastRow, lastColumn);
    size_t cells = 0;
    for (const Row &row : sheet.rows)
        cells += row.cells.size();
    // Sizes the buffer ahead at 48 bytes per cell and 32 per row, so most sheets need no growth.
    // Bytes still grows when the guess is short.
    Bytes data(qsizetype(cells * 48 + sheet.rows.size() * 32) + xml.head.size() + 4096);
    writeSheetXml(data, xml, [&](const QByteArray &p) {
        ColumnNames columns;
        writeRows(data, sheet, p, columns);
    });
    return data.take();
}

// The sheet written into the zip as its rows come: its own rows above `rows.firstRow`, then each
// streamed row made at that row by `rows.row` and written under its number. What is written is
// handed to the zip a megabyte at a time, in one buffer used again, and deflated at a faster
// level than the other parts: at the default level the deflating of a long sheet takes longer
// than making its rows, at this one it takes less and the file is about an eighth larger.
void streamSheet(PackageWriter &zip, const QString &partName, const Sheet &sheet, bool selected, const StreamedRows &rows)
{
    const auto [ownRow, ownColumn] = sheetExtent(sheet);
    // The dimension covers the streamed rows when there are any, and the wider of the sheet's own
    // and the streamed columns.
    const int lastRow = rows.count > 0 ? rows.firstRow + rows.count - 1 : ownRow;
    const XmlPart xml = sheetFrame(sheet, selected, lastRow, qMax(ownColumn, rows.columns));
    constexpr qsizetype Piece = qsizetype(1) << 20;
    // The extra 64 KiB above a megabyte leaves room for the row that crosses the piece size before
    // the buffer is handed over.
    Bytes data(Piece + 64 * 1024);
    const auto handOver = [&] {
        zip.append(data.view());
        data.clear();
    };
    constexpr int StreamedLevel = 3;
    zip.begin(partName, StreamedLevel);
    writeSheetXml(data, xml, [&](const QByteArray &p) {
        ColumnNames columns;
        // Only the sheet's rows numbered below firstRow are written, and those at or past it are
        // not. These rows go out before any hand-over, so many of them can grow the buffer beyond
        // a piece.
        writeRows(data, sheet, p, columns, size_t(rows.firstRow));
        for (int i = 0; i < rows.count; ++i) {
            writeRow(data, rows.row(i), qint64(rows.firstRow) + i, p, columns);
            if (data.size() >= Piece)
                handOver();
        }
    });
    // What is left, closing tags included, goes out, and then the entry ends.
    handOver();
    zip.end();
}

QString writeContentTypes(const XmlPart &types, const Package &package, const QStringList &sheetParts)
{
    XmlPart part = types;
    // Overrides for parts the package no longer holds, such as a removed calculation chain, are
    // dropped. PartName starts with "/" but package names do not.
    part.children.removeIf([&](const XmlPart::Child &c) {
        if (c.name != QLatin1String("Override"))
            return false;
        const QString name = attributeOf(c.text, QStringLiteral("PartName")).mid(1);
        return !package.contains(name) && !sheetParts.contains(name);
    });
    // Each worksheet part gets an override unless one names it already.
    for (const QString &name : sheetParts) {
        const bool listed = std::any_of(part.children.cbegin(), part.children.cend(), [&](const XmlPart::Child &c) {
            return c.name == QLatin1String("Override") && attributeOf(c.text, QStringLiteral("PartName")) == u'/' + name;
        });
        if (!listed)
            part.children.append({QStringLiteral("Override"), QStringLiteral("<%1Override PartName=\"/%2\" ContentType=\"%3\"/>")
                                                                  .arg(part.prefix, escapeXml(name), WorksheetType)});
    }
    return part.text();
}

} // namespace

bool Row::isEmpty() const
{
    // A row counts as empty only with no cells, no format of its own and no other attributes.
    return cells.empty() && style < 0 && attributes.isEmpty();
}

QString encodeCellText(const QString &text)
{
    // These are escaped: control characters other than tab and newline, U+FFFE and U+FFFF, a lone
    // surrogate, and the "_" of a text that reads as an escape.
    const auto special = [&](qsizetype i) {
        const char16_t u = text[i].unicode();
        if (u < 0x20)
            return u != u'\t' && u != u'\n';
        if (u == 0xFFFE || u == 0xFFFF)
            return true;
        // "_x0041_" is written as "_x005F_x0041_". Only the underscore is escaped, and decoding
        // gives back the original text.
        if (u == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            for (qsizetype k = i + 2; k < i + 6; ++k)
                if (!isHex(text[k]))
                    return false;
            return true;
        }
        if (QChar::isSurrogate(u)) // only a lone half counts: a pair is one character
            return !(QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                   && !(QChar::isLowSurrogate(u) && i > 0 && text[i - 1].isHighSurrogate());
        return false;
    };
    // Most texts hold none of these: each character gets one quick look first.
    const char16_t *chars = reinterpret_cast<const char16_t *>(text.constData());
    qsizetype i = 0;
    // Only characters below 0x20, '_', and those from 0xD800 up get the full check. i stops at the
    // first one that needs escaping, and the text before it is copied whole.
    while (i < text.size() && !((chars[i] < 0x20 || chars[i] == u'_' || chars[i] >= 0xD800) && special(i)))
        ++i;
    if (i == text.size())
        return text;
    QString out = text.left(i);
    for (; i < text.size(); ++i) {
        // A lone surrogate becomes U+FFFD. Any other special character becomes _x plus four
        // upper-case hex digits and _, e.g. U+0001 as "_x0001_".
        if (special(i))
            out += QChar::isSurrogate(text[i].unicode())
                       ? QString(QChar::ReplacementCharacter)
                       : QStringLiteral("_x") + QString::number(text[i].unicode(), 16).toUpper().rightJustified(4, u'0') + u'_';
        else
            out += text[i];
    }
    return out;
}

QString decodeCellText(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    // Every escape is decoded, whatever character it names, and "_x005F_" gives back the
    // underscore.
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += QChar(char16_t(m.captured(1).toUInt(nullptr, 16)));
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

WorkbookData WorkbookData::read(const QByteArray &xlsx, const QString &what)
{
    WorkbookData d;
    d.what = what;
    // Only a null array means a new workbook. An empty one is read as a file.
    d.package = xlsx.isNull() ? blankPackage() : Package::read(xlsx, what);
    const Package &p = d.package;
    if (!p.contains(QStringLiteral("[Content_Types].xml")))
        broken(what, QStringLiteral("není to sešit"));
    d.contentTypes = XmlPart::parse(p.text(QStringLiteral("[Content_Types].xml")), what);
    const Relationships root = Relationships::parse(p.text(QStringLiteral("_rels/.rels")), what);
    const Relationship *office = root.byType(QStringLiteral("officeDocument"));
    // The workbook part is found through the package relationships, and taken to be
    // xl/workbook.xml when none names it.
    d.workbookPart = office ? resolveTarget(QString(), office->target) : QStringLiteral("xl/workbook.xml");
    if (!p.contains(d.workbookPart))
        broken(what, QStringLiteral("není to sešit"));
    d.workbookRels = Relationships::parse(p.text(relationshipsName(d.workbookPart)), what);
    d.workbook = XmlPart::parse(p.text(d.workbookPart), what);
    // The root must be a workbook element, with or without a prefix.
    if (d.workbook.rootName.section(u':', -1) != QLatin1String("workbook"))
        broken(what, QStringLiteral("není to sešit"));

    // Shared strings are read before the sheets, because their cells take their texts from them.
    if (const Relationship *strings = d.workbookRels.byType(QStringLiteral("sharedStrings")))
        d.sharedStrings = readSharedStrings(p.text(resolveTarget(d.workbookPart, strings->target)), what);
    const Relationship *styles = d.workbookRels.byType(QStringLiteral("styles"));
    const QString stylesPart = styles ? resolveTarget(d.workbookPart, styles->target) : QString();
    // A missing styles part is added in full: the part, a relationship and a content type
    // override, so that writing finds it like any other.
    if (stylesPart.isEmpty() || !p.contains(stylesPart)) {
        // A workbook without formats gets the defaults of a new one.
        const QString blankStyles = blankPackage().text(QStringLiteral("xl/styles.xml"));
        const QString name = resolveTarget(d.workbookPart, QStringLiteral("styles.xml"));
        d.package.setText(name, blankStyles);
        d.workbookRels.add(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles"),
                           QStringLiteral("styles.xml"));
        d.contentTypes.children.append({QStringLiteral("Override"),
                                        QStringLiteral("<%1Override PartName=\"/%2\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>")
                                            .arg(d.contentTypes.prefix, name)});
        readStyles(d.styles, blankStyles, what);
    } else {
        readStyles(d.styles, p.text(stylesPart), what);
    }

    // date1904 is read before the sheets, which convert date cells with it.
    if (const XmlPart::Child *properties = d.workbook.child(QStringLiteral("workbookPr"))) {
        const QString system = attributeOf(properties->text, QStringLiteral("date1904")).trimmed().toLower();
        d.date1904 = system == QLatin1String("1") || system == QLatin1String("true");
    }
    const XmlPart::Child *sheets = d.workbook.child(QStringLiteral("sheets"));
    if (!sheets)
        broken(what, QStringLiteral("sešit nemá žádný list"));
    QList<int> indexOf; // for every sheet of the list: its worksheet index, or -2 - its other index
    // The relationship id is any attribute whose name ends in ":id", because its prefix may vary.
    for (const XmlPart::Child &item : XmlPart::parseElement(sheets->text, what).children) {
        QString relId;
        for (const auto &[name, value] : attributesOf(item.text))
            if (name.endsWith(QLatin1String(":id")))
                relId = value;
        const Relationship *rel = d.workbookRels.byId(relId);
        // A sheet not backed by a worksheet relationship is kept as its tag, placed before the
        // worksheet it preceded. A list of chart, A, B gives indexOf [-2, 0, 1], and the chart's
        // before is 0.
        if (!rel || rel->type != QLatin1String("worksheet")) {
            indexOf.append(-2 - int(d.otherSheets.size()));
            d.otherSheets.append({item.text, int(d.sheets.size())});
            continue;
        }
        indexOf.append(int(d.sheets.size()));
        Sheet sheet = readSheet(p, resolveTarget(d.workbookPart, rel->target), d.sharedStrings, d.date1904, what);
        sheet.name = attributeOf(item.text, QStringLiteral("name"));
        sheet.sheetId = attributeOf(item.text, QStringLiteral("sheetId")).toInt();
        sheet.state = attributeOf(item.text, QStringLiteral("state"));
        sheet.relId = relId;
        d.sheets.push_back(std::move(sheet));
    }
    // At least one worksheet is needed; other sheets alone are not enough.
    if (d.sheets.empty())
        broken(what, QStringLiteral("sešit nemá žádný list"));

    if (const XmlPart::Child *views = d.workbook.child(QStringLiteral("bookViews"))) {
        const XmlPart viewList = XmlPart::parseElement(views->text, what);
        if (!viewList.children.isEmpty()) {
            // The active sheet, or the first worksheet after an active chart sheet.
            int active = qBound(0, attributeOf(viewList.children.first().text, QStringLiteral("activeTab")).toInt(), int(indexOf.size()) - 1);
            // An active sheet that is not a worksheet passes the selection to the next worksheet.
            // When none follows, the first worksheet is selected.
            while (active < indexOf.size() - 1 && indexOf[active] < 0)
                ++active;
            d.selected = qMax(0, indexOf[active]);
        }
    }
    if (const XmlPart::Child *names = d.workbook.child(QStringLiteral("definedNames")))
        for (const XmlPart::Child &item : XmlPart::parseElement(names->text, what).children) {
            const QString local = attributeOf(item.text, QStringLiteral("localSheetId"));
            const int index = local.toInt();
            // localSheetId counts every sheet of the list. It is mapped through indexOf to a
            // worksheet index or -2 - n, and a missing or out-of-range one makes the name
            // workbook-wide.
            d.names.append({startTagOf(item.text), elementText(item.text),
                            local.isEmpty() || index < 0 || index >= indexOf.size() ? -1 : indexOf[index]});
        }
    return d;
}

QByteArray WorkbookData::write() const
{
    // Every part is assembled in memory and zipped in one go.
    return assemble(nullptr).write();
}

void WorkbookData::write(QIODevice &device, const StreamedRows &rows)
{
    // The streamed sheet's part is empty in this package. It stays among the names so it is
    // written in its place.
    const Package out = assemble(&rows);
    const Relationship *styleRel = workbookRels.byType(QStringLiteral("styles"));
    const QString stylesPart = styleRel ? resolveTarget(workbookPart, styleRel->target) : QString();
    const Sheet &streamed = sheets[size_t(rows.sheetIndex)];
    PackageWriter zip(&device);
    // Parts go out in the package's order, with the streamed sheet among them. The styles part is
    // held back.
    for (const QString &name : out.names()) {
        if (name == streamed.partName)
            streamSheet(zip, name, streamed, rows.sheetIndex == selected, rows);
        else if (name != stylesPart)
            zip.add(name, out.data(name));
    }
    // Written from styles as they stand after streaming, not from the copy assemble made before
    // it.
    if (!stylesPart.isEmpty())
        zip.add(stylesPart, writeStyles(styles).toUtf8());
    zip.finish();
}

Package WorkbookData::assemble(const StreamedRows *streamed) const
{
    Package out = package;
    Relationships rels = workbookRels;
    // The calculation chain lists formula cells by place; the application rebuilds it.
    if (const Relationship *chain = rels.byType(QStringLiteral("calcChain"))) {
        out.remove(resolveTarget(workbookPart, chain->target));
        rels.removeType(QStringLiteral("calcChain"));
    }

    XmlPart wb = workbook;
    const XmlPart::Child *oldSheets = wb.child(QStringLiteral("sheets"));
    // read refuses a workbook without sheets, so oldSheets is set.
    const XmlPart oldList = XmlPart::parseElement(oldSheets->text, what);
    // An existing entry serves as the pattern for new tags, so their prefix and attribute names
    // match the file's.
    QString sample = oldList.children.isEmpty() ? QStringLiteral("<%1sheet name=\"\" sheetId=\"\" r:id=\"\"/>").arg(wb.prefix)
                                                : oldList.children.first().text;
    QString idAttribute = QStringLiteral("r:id");
    // The qualified name of the relationship attribute is taken from the pattern. It is r:id
    // unless the file uses another prefix.
    for (const auto &[name, value] : attributesOf(sample))
        if (name.endsWith(QLatin1String(":id")))
            idAttribute = name;
    QString sheetList = openTag(oldSheets->text);
    QStringList sheetParts;
    // The place of each sheet in the written list, the other sheets before the worksheets they
    // stood before.
    QList<int> worksheetPlace, otherPlace(otherSheets.size());
    int place = 0;
    // Writes the other sheets whose before passes accept, in their stored order, and records their
    // places.
    auto others = [&](auto accept) {
        for (qsizetype o = 0; o < otherSheets.size(); ++o)
            if (accept(otherSheets[o].before)) {
                sheetList += otherSheets[o].tag;
                otherPlace[o] = place++;
            }
    };
    for (size_t i = 0; i < sheets.size(); ++i) {
        others([&](int before) { return before == int(i); });
        worksheetPlace.append(place++);
        const Sheet &s = sheets[i];
        QString tag = sample;
        // A worksheet keeps its own old entry, found by relationship id, along with any extra
        // attributes. The pattern is used only for one without an entry.
        for (const XmlPart::Child &item : oldList.children)
            if (attributeOf(item.text, idAttribute) == s.relId)
                tag = item.text;
        tag = withAttribute(withAttribute(withAttribute(tag, QStringLiteral("name"), s.name), QStringLiteral("sheetId"),
                                          QString::number(s.sheetId)),
                            idAttribute, s.relId);
        tag = s.state.isEmpty() ? withoutAttribute(tag, QStringLiteral("state")) : withAttribute(tag, QStringLiteral("state"), s.state);
        sheetList += tag;
        // The streamed sheet's part is set empty, which keeps its name in the package. Every other
        // worksheet is written in full.
        out.set(s.partName, streamed && streamed->sheetIndex == int(i) ? QByteArray() : writeSheet(s, int(i) == selected));
        sheetParts.append(s.partName);
    }
    // Other sheets that stood after the last worksheet close the list. Worksheets A and B with one
    // other sheet before B give the places A 0, other 1, B 2.
    others([&](int before) { return before >= int(sheets.size()); });
    sheetList += QStringLiteral("</%1sheets>").arg(wb.prefix);
    wb.setChild(QStringLiteral("sheets"), sheetList, workbookOrder());

    QString nameList;
    for (const DefinedName &n : names) {
        // A name's sheet index is mapped to its place in the written list. A place that cannot be
        // found makes the name workbook-wide.
        const int local = n.localSheet >= 0 ? worksheetPlace.value(n.localSheet, -1) : n.localSheet <= -2 ? otherPlace.value(-2 - n.localSheet, -1) : -1;
        const QString tag = local < 0 ? withoutAttribute(n.tag, QStringLiteral("localSheetId"))
                                      : withAttribute(n.tag, QStringLiteral("localSheetId"), QString::number(local));
        // The qualified element name closes the element, e.g. "x:definedName" from "<x:definedName
        // name=...>".
        const QString qualified = tag.mid(1, tag.indexOf(QRegularExpression(QStringLiteral("[\\s/>]"))) - 1);
        nameList += openTag(tag) + escapeXml(n.formula) + QStringLiteral("</%1>").arg(qualified);
    }
    // With no names at all, definedNames is set to an empty text.
    if (!nameList.isEmpty()) {
        const XmlPart::Child *old = wb.child(QStringLiteral("definedNames"));
        nameList = (old ? openTag(old->text) : QStringLiteral("<%1definedNames>").arg(wb.prefix)) + nameList
                   + QStringLiteral("</%1definedNames>").arg(wb.prefix);
    }
    wb.setChild(QStringLiteral("definedNames"), nameList, workbookOrder());

    QString views = wb.child(QStringLiteral("bookViews")) ? wb.child(QStringLiteral("bookViews"))->text
                                                         : QStringLiteral("<%1bookViews><%1workbookView/></%1bookViews>").arg(wb.prefix);
    static const QRegularExpression view(QStringLiteral("<(\\w+:)?workbookView[\\s/>]"));
    if (const QRegularExpressionMatch m = view.match(views); m.hasMatch()) {
        const QString tag = startTagOf(views.mid(m.capturedStart()));
        // activeTab is a place in the written list, which counts the other sheets too.
        const int active = worksheetPlace.value(selected);
        QString changed = withAttribute(tag, QStringLiteral("activeTab"), QString::number(active));
        // A firstSheet past the active tab is dropped.
        if (attributeOf(changed, QStringLiteral("firstSheet")).toInt() > active)
            changed = withoutAttribute(changed, QStringLiteral("firstSheet"));
        views.replace(m.capturedStart(), tag.size(), changed);
    }
    wb.setChild(QStringLiteral("bookViews"), views, workbookOrder());
    const XmlPart::Child *calc = wb.child(QStringLiteral("calcPr"));
    // fullCalcOnLoad makes the opening application calculate every formula, since the cells carry
    // no cached values.
    wb.setChild(QStringLiteral("calcPr"),
                withAttribute(calc ? calc->text : QStringLiteral("<%1calcPr/>").arg(wb.prefix), QStringLiteral("fullCalcOnLoad"),
                              QStringLiteral("1")),
                workbookOrder());
    out.setText(workbookPart, wb.text());

    // Styles are written only where the workbook has a styles relationship. read adds one when the
    // file lacked it.
    if (const Relationship *styles = rels.byType(QStringLiteral("styles")))
        out.setText(resolveTarget(workbookPart, styles->target), writeStyles(this->styles));
    out.setText(relationshipsName(workbookPart), rels.toXml());
    // The content types come last, checked against the package as it now stands, after the
    // calculation chain has been removed.
    out.setText(QStringLiteral("[Content_Types].xml"), writeContentTypes(contentTypes, out, sheetParts));
    return out;
}

} // namespace office
