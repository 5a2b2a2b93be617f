#pragma once
// A grid of texts: the list control of the ledger's windows. Cells are addressed (column, row)
// with row 0 the first data row; the column titles are a header row of their own. A column of
// width 0 is hidden but keeps its texts (the lists carry their keys there). Filling many rows
// goes through BeginUpdate/EndUpdate or AppendRows, so the view is told once.
#include "platform/ui/PackedRows.h"

#include <QColor>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <vector>

namespace kv {

class StringGridModel;

class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(QWidget *parent = nullptr);
    ~StringGrid() override;

    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    void SetRowCount(int count); // new rows are empty

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString &text);
    QStringList RowTexts(int row) const;
    void SetRowTexts(int row, const QStringList &texts);
    void ClearRow(int row);

    QString Header(int col) const;
    void SetHeader(int col, const QString &text);

    int ColWidth(int col) const; // 0 for a hidden column
    void SetColWidth(int col, int width);
    void SetDefaultRowHeight(int height);

    // The current row (0-based), -1 when there is none.
    int Row() const;
    void SetRow(int row);

    // Replaces every row at once (one reset of the view). Packed rows keep a long list small:
    // a row given new texts (SetRowTexts) is kept beside them, a later change of a cell or of
    // the row count unpacks them.
    void SetRows(std::vector<QStringList> rows);
    void SetRows(PackedRows rows);
    // Removes one row; the others keep their order.
    void RemoveRow(int row);
    // Collects rows and tells the view once at EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    // Colours of the cells and of the header row.
    void SetColors(const QColor &cells, const QColor &header);
    QColor CellColor() const;
    QColor HeaderColor() const;

    // How a data cell is aligned; by default left.
    std::function<Qt::Alignment(int col, int row, const QString &text)> CellAlignment;
    // The background of a data cell; an invalid colour (or no function) gives the cell colour.
    std::function<QColor(int col, int row)> CellBackground;

    // Sorting by a click on a column title: dates "dd.MM.yyyy" as dates, numbers as numbers,
    // other texts ignoring case.
    void SortByColumn(int col, Qt::SortOrder order);
    // Off: a title click sorts nothing here (the owner sorts, for one by querying again and
    // listening to the header's sectionClicked).
    void SetSortOnTitleClick(bool on) { m_sortOnTitleClick = on; }

private:
    StringGridModel *m_model;
    bool m_sortOnTitleClick = true;
};

} // namespace kv
