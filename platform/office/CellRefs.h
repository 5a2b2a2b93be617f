#pragma once
// Cell addresses ("B7", "$A$1", "A1:C5") and the references inside formulas, moved as a
// spreadsheet moves them when cells are copied or rows are inserted.
#include <QString>

#include <functional>
#include <optional>

namespace office {

inline constexpr int MaxRows = 1048576;
inline constexpr int MaxColumns = 16384;

// 1 → "A", 27 → "AA".
QString columnName(int column);
// "A" → 1; 0 when the letters are no column.
int columnNumber(QStringView letters);

struct CellRef {
    int row = 0;
    int column = 0;
};

// "B7" (dollars allowed); nothing when the text is no cell address.
std::optional<CellRef> parseCellRef(QStringView text);
QString cellName(int row, int column);

struct CellRange {
    int top = 0, left = 0, bottom = 0, right = 0;
    int rows() const { return bottom - top + 1; }
    int columns() const { return right - left + 1; }
    bool contains(int row, int column) const { return row >= top && row <= bottom && column >= left && column <= right; }
    QString toString() const; // "A1:C5", "B2" for one cell
};

// "A1:C5" or "B2" (corners in any order); nothing when the text is neither.
std::optional<CellRange> parseRange(QStringView text);

// One cell reference found in a formula.
struct FormulaRef {
    QString sheet; // the sheet it names ("" when it names none), unquoted
    int row = 0, column = 0;
    bool absoluteRow = false, absoluteColumn = false;
};

// The formula with every cell reference given to `change`, which moves it (or returns false: the
// reference no longer points anywhere, "#REF!"). Texts in quotes, function names and names that
// are no cell are left alone.
QString rewriteReferences(const QString &formula, const std::function<bool(FormulaRef &)> &change);

// A formula copied from one cell to another: its relative references move by the offset.
QString translateFormula(const QString &formula, int rowOffset, int columnOffset);

} // namespace office
