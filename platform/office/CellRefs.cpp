/*
 * Converts between column numbers and letters, between cell or range texts and their positions,
 * and rewrites the references inside formula texts. A scanner walks a formula from left to right,
 * copying quoted texts, bracketed parts, numbers and function names unchanged. Each cell reference
 * it finds, with its sheet, goes to a callback that may move it or mark it gone. splitRef is the
 * one reader of an address, used by parseCellRef and by the scanner, and refText writes one back.
 * translateFormula is that scanner with a callback that shifts relative rows and columns.
 */
#include "CellRefs.h"

namespace office {

// Base 26 with no zero digit: each step takes (n-1)%26 as the last letter and (n-1)/26 as what
// remains. For 28, 27%26=1 gives "B" and 27/26=1 gives "A", so the result is "AB". Zero or a
// negative column gives an empty name.
QString columnName(int column)
{
    QString name;
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

int columnNumber(QStringView letters)
{
    // Only three letters at most are counted, so n cannot overflow. "XFD" is 24·676+6·26+4 =
    // 16384, the last column, and "XFE" gives 0. Lower case reads as upper.
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (const QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return 0;
        n = n * 26 + (u - u'A' + 1);
    }
    return n <= MaxColumns ? n : 0;
}

QString cellName(int row, int column)
{
    return columnName(column) + QString::number(row);
}

namespace {

// "$B$7" split into its parts; false when the text is no cell address.
bool splitRef(QStringView text, FormulaRef &ref)
{
    qsizetype i = 0;
    ref.absoluteColumn = i < text.size() && text[i] == u'$';
    if (ref.absoluteColumn)
        ++i;
    const qsizetype letters = i;
    // Only ASCII letters count, so "Ä1" is no address. No letters at all give column 0, which the
    // last line refuses.
    while (i < text.size() && text[i].isLetter() && text[i].unicode() < 128)
        ++i;
    ref.column = columnNumber(text.mid(letters, i - letters));
    ref.absoluteRow = i < text.size() && text[i] == u'$';
    if (ref.absoluteRow)
        ++i;
    const qsizetype digits = i;
    while (i < text.size() && text[i].unicode() >= u'0' && text[i].unicode() <= u'9')
        ++i;
    // The whole text must be used. A row starting with '0' (row 0, "A01") is refused, and so is
    // one longer than seven digits, so toInt cannot overflow. digits == i is tested before
    // text[digits], so the index never reaches the end.
    if (i != text.size() || digits == i || text[digits] == u'0' || i - digits > 7)
        return false;
    ref.row = text.mid(digits).toInt();
    return ref.column > 0 && ref.row <= MaxRows;
}

// '$' counts as a name character, so "$B$7" is read as one token.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$' || c == u'\\';
}

QString refText(const FormulaRef &ref)
{
    // The sheet is left out because the scanner copies the qualifier, as written, before this
    // text.
    return (ref.absoluteColumn ? QStringLiteral("$") : QString()) + columnName(ref.column)
           + (ref.absoluteRow ? QStringLiteral("$") : QString()) + QString::number(ref.row);
}

} // namespace

std::optional<CellRef> parseCellRef(QStringView text)
{
    FormulaRef ref;
    if (!splitRef(text, ref))
        return std::nullopt;
    return CellRef{ref.row, ref.column};
}

QString CellRange::toString() const
{
    const QString first = cellName(top, left);
    return top == bottom && left == right ? first : first + u':' + cellName(bottom, right);
}

std::optional<CellRange> parseRange(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    const auto a = parseCellRef(colon < 0 ? text : text.left(colon));
    const auto b = colon < 0 ? a : parseCellRef(text.mid(colon + 1));
    if (!a || !b)
        return std::nullopt;
    // The corners may come in any order: "C5:A1" gives top 1, left 1, bottom 5, right 3. Without a
    // colon, both corners are a.
    return CellRange{qMin(a->row, b->row), qMin(a->column, b->column), qMax(a->row, b->row), qMax(a->column, b->column)};
}

QString rewriteReferences(const QString &formula, const std::function<bool(FormulaRef &)> &change)
{
    QString out;
    out.reserve(formula.size() + 8);
    const qsizetype n = formula.size();
    qsizetype i = 0;
    QString rangeSheet; // the sheet of the reference before a ':', which the one after it shares
    bool afterColon = false;
    while (i < n) {
        const QChar c = formula[i];
        if (c == u'"') { // a text: copied whole
            qsizetype j = i + 1;
            // A doubled quote belongs to the text. An unterminated text runs to the end, and i
            // then passes n, which ends the loop.
            while (j < n && !(formula[j] == u'"' && (j + 1 >= n || formula[j + 1] != u'"')))
                j += formula[j] == u'"' ? 2 : 1;
            out += formula.mid(i, j + 1 - i);
            i = j + 1;
            afterColon = false;
            continue;
        }
        if (c == u'[') { // another workbook or a table's column: copied whole
            const qsizetype j = formula.indexOf(u']', i);
            const qsizetype end = j < 0 ? n : j + 1;
            out += formula.mid(i, end - i);
            i = end;
            continue;
        }
        // Taking the whole number, exponent included, keeps the "E3" of "1E3" from being read as
        // cell E3. A digit right after a name character belongs to that name ("A1", "LOG10").
        if (c.isDigit() && (i == 0 || !isNameChar(formula[i - 1]))) { // a number, "1.5E+3" included
            qsizetype j = i;
            while (j < n && (formula[j].isDigit() || formula[j] == u'.'))
                ++j;
            if (j < n && (formula[j] == u'E' || formula[j] == u'e') && j + 1 < n
                && (formula[j + 1].isDigit() || formula[j + 1] == u'+' || formula[j + 1] == u'-'))
                for (j += 2; j < n && formula[j].isDigit(); ++j) {
                }
            out += formula.mid(i, j - i);
            i = j;
            afterColon = false;
            continue;
        }
        // A sheet's name (quoted or not) followed by '!', then a cell; or a cell alone; or a name.
        QString sheet;
        QString qualifier;
        qsizetype j = i;
        // A doubled quote inside the name unquotes to one quote in sheet. A quoted text not
        // followed by '!' is copied as written.
        if (c == u'\'') {
            qsizetype k = i + 1;
            while (k < n && !(formula[k] == u'\'' && (k + 1 >= n || formula[k + 1] != u'\''))) {
                sheet += formula[k];
                k += formula[k] == u'\'' ? 2 : 1;
            }
            if (k + 1 < n && formula[k + 1] == u'!') {
                qualifier = formula.mid(i, k + 2 - i);
                j = k + 2;
            } else {
                out += formula.mid(i, k + 1 - i);
                i = k + 1;
                continue;
            }
        } else if (isNameChar(c) && !c.isDigit()) {
            qsizetype k = i;
            while (k < n && isNameChar(formula[k]))
                ++k;
            // With no '!' found, j stays at i, so the name itself is tried as an address below.
            if (k < n && formula[k] == u'!') {
                sheet = formula.mid(i, k - i);
                qualifier = formula.mid(i, k + 1 - i);
                j = k + 1;
            }
        } else {
            out += c;
            afterColon = c == u':';
            ++i;
            continue;
        }
        qsizetype k = j;
        while (k < n && isNameChar(formula[k]))
            ++k;
        FormulaRef ref;
        // A token followed by '(' is a function such as "LOG10(", never a reference.
        const bool isRef = k > j && (k >= n || formula[k] != u'(') && splitRef(QStringView(formula).mid(j, k - j), ref);
        if (!isRef) {
            out += formula.mid(i, k - i);
            i = k;
            afterColon = false;
            continue;
        }
        // In "Sheet2!A1:B5", B5 has no qualifier of its own but follows a colon, so it takes
        // Sheet2 from rangeSheet.
        ref.sheet = qualifier.isEmpty() && afterColon ? rangeSheet : sheet;
        out += qualifier;
        // The qualifier stays in front of "#REF!", giving "Sheet2!#REF!".
        out += change(ref) ? refText(ref) : QStringLiteral("#REF!");
        rangeSheet = ref.sheet;
        afterColon = false;
        i = k;
    }
    return out;
}

QString translateFormula(const QString &formula, int rowOffset, int columnOffset)
{
    // With no offset, the formula is returned as given and never scanned.
    if (rowOffset == 0 && columnOffset == 0)
        return formula;
    return rewriteReferences(formula, [&](FormulaRef &ref) {
        if (!ref.absoluteRow)
            ref.row += rowOffset;
        if (!ref.absoluteColumn)
            ref.column += columnOffset;
        // "=A1+$B$2" moved one row down and one column right becomes "=B2+$B$2". A relative part
        // moved before row 1 or column 1, or past the last row or column, turns the reference into
        // "#REF!".
        return ref.row >= 1 && ref.row <= MaxRows && ref.column >= 1 && ref.column <= MaxColumns;
    });
}

} // namespace office
