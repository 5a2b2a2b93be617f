#pragma once
// A grid of texts the user types into: the line grid of record windows (invoice lines). Cells
// are addressed (column, row) with row 0 the first data row; the column titles are a header row
// of their own. A column of width 0 is hidden but keeps its texts.
//
// Typing into a cell opens its editor; Tab and Shift+Tab move between the cells. The window
// sees the keys of the grid before the grid acts on them through OnKeyDown, which may consume
// a key (set handled). Tab and Shift+Tab reach OnKeyDown also while a cell is being edited:
// the typed text is in the cell by then, and the grid moves on only after the handler ran.
#include <QColor>
#include <QHash>
#include <QStringList>
#include <QTableWidget>

#include <functional>

namespace kv {

class EditGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit EditGrid(QWidget *parent = nullptr);

    int ColCount() const { return columnCount(); }
    void SetColCount(int count);
    int RowCount() const { return rowCount(); }
    void SetRowCount(int count); // new rows are empty

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString &text);
    void ClearRow(int row);
    // Removes a row; the rows below move up. False when there is no such row.
    bool RemoveRow(int row);

    QString Header(int col) const;
    void SetHeader(int col, const QString &text);

    int ColWidth(int col) const; // 0 for a hidden column
    void SetColWidth(int col, int width);
    void SetDefaultRowHeight(int height);

    // The current cell (0-based); -1 when there is none.
    int Row() const;
    int Col() const;
    void SetCurrentCell(int col, int row);

    // How the texts of a column stand in their cells (left and vertically centred unless set).
    void SetColAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment ColAlignment(int col) const;
    void SetColors(const QColor &cells, const QColor &header);
    QColor CellColor() const { return m_cellColor; }
    QColor HeaderColor() const { return m_headerColor; }

    // Called with every key the grid receives, before the grid acts on it. Setting handled
    // consumes the key.
    std::function<void(int key, Qt::KeyboardModifiers modifiers, bool &handled)> OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    bool keyDown(int key, Qt::KeyboardModifiers modifiers);
    QTableWidgetItem *cellItem(int col, int row);
    QColor m_cellColor, m_headerColor;
    QHash<int, Qt::Alignment> m_alignment;
};

} // namespace kv
