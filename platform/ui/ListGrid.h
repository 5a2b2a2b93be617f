#pragma once
// A read-only grid of a table model's rows for lists of any length: every row is one height
// (set from the font by its user), so a row's place is its number times that height and the
// grid keeps nothing per row. Columns are the sections of a horizontal QHeaderView (widths,
// hidden columns, clicks on the titles); there is no row header.
//
// It looks and behaves as a table view with whole rows selected: alternating row colours, the
// current row in the highlight colours, the current cell framed while the grid has the focus,
// grid lines, texts cut with "…" at the cell's end. A cell takes the text, alignment, font and
// colours its model gives. Scrolling goes a row at a time (the wheel three rows); the arrows,
// Page Up/Down, Home/End and Ctrl+Home/Ctrl+End move the current cell; rows the model fetches
// lazily are fetched as the last row comes into sight.
#include <QAbstractItemView>

#include <vector>

class QHeaderView;
class QPainter;

namespace kv {

class ListGrid : public QAbstractItemView {
    Q_OBJECT
public:
    explicit ListGrid(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    QHeaderView *horizontalHeader() const { return m_header; }

    // The height of every row (18 unless set); rowHeight takes a row for callers written for
    // table views, and every row gives the same.
    int rowHeight(int row = 0) const;
    void setRowHeight(int height);
    // Two lines a row wrap a cell's text at its words; one line cuts it.
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);

    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    bool isColumnHidden(int column) const;
    void setColumnHidden(int column, bool hide);
    // The row or column at a viewport position; -1 when none is there.
    int rowAt(int y) const;
    int columnAt(int x) const;
    // Makes the row current (on its first shown column) and selects it.
    void selectRow(int row);

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    int sizeHintForColumn(int column) const override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;
    void reset() override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void changeEvent(QEvent *event) override;

private:
    int rowCount() const;
    int topRow() const; // the first row the viewport shows (maybe in part)
    int rowY(int row) const { return row * m_rowHeight - m_offsetY; }
    // The rows' pixels above the viewport for the scroll bar's value and end: at its end the last
    // row stands whole at the bottom, elsewhere the value's row at the top.
    int offsetFor(int rows, int value, int maximum) const;
    int firstShownColumn() const; // logical; -1 when every column is hidden
    int cellMargin() const;
    void rowsChanged();
    void rowsRemovedAt(const QModelIndex &parent, int first, int last);
    void drawWrapped(QPainter &painter, const QRect &textRect, Qt::Alignment alignment, const QString &text) const;
    // True when the text surely fits in `room` pixels in the grid's font (false: measure it).
    bool plainlyFits(const QString &text, int room) const;

    QHeaderView *m_header;
    int m_rowHeight = 18;
    int m_offsetY = 0; // the rows' pixels above the viewport
    bool m_wordWrap = false;
    mutable std::vector<float> m_advances; // the font's advances of the first characters
};

} // namespace kv
