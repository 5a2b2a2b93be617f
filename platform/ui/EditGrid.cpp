/*
 * A QTableWidget addressed by (column, row), with column alignment applied by a private delegate
 * and a key hook that runs before the table acts. Items are created lazily: SetCell creates one,
 * and grows the row count, only when a text is written, while Cell reads a missing item as an
 * empty text. The cell colour from SetColors reaches both existing items and those created later
 * in cellItem. closeEditor turns Tab in an open editor into three steps in order: close and
 * commit, call the key hook, then move.
 */
#include "EditGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QStyledItemDelegate>

#include <algorithm>

namespace kv {

namespace {

// Draws each cell with the alignment of its column, typed cells included.
class ColumnAlignment : public QStyledItemDelegate {
public:
    // A reference is enough here because the delegate is a child of the grid and cannot outlive
    // it.
    explicit ColumnAlignment(EditGrid &grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Replaces whatever alignment the item itself would give, so every cell of a column stands
        // alike.
        option->displayAlignment = m_grid.ColAlignment(index.column());
    }

private:
    const EditGrid &m_grid;
};

} // namespace

EditGrid::EditGrid(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new ColumnAlignment(*this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed makes typing into a selected cell open its editor without a double click
    // first.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    SetDefaultRowHeight(20);
}

void EditGrid::SetColCount(int count)
{
    setColumnCount(std::max(0, count));
}

void EditGrid::SetRowCount(int count)
{
    setRowCount(std::max(0, count));
}

// Returns nullptr for a column outside the grid or a negative row. A row past the end grows the
// grid: writing to row 5 of a 3-row grid makes 6 rows, with rows 3 and 4 empty. New items take the
// cell colour so that they match the items SetColors recoloured.
QTableWidgetItem *EditGrid::cellItem(int col, int row)
{
    if (col < 0 || col >= columnCount() || row < 0)
        return nullptr;
    if (row >= rowCount())
        setRowCount(row + 1);
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        if (m_cellColor.isValid())
            it->setBackground(m_cellColor);
        setItem(row, col, it);
    }
    return it;
}

QString EditGrid::Cell(int col, int row) const
{
    // Reading never creates an item or grows the grid; a cell that has no item reads as an empty
    // text.
    const QTableWidgetItem *it = (row >= 0 && col >= 0) ? item(row, col) : nullptr;
    return it ? it->text() : QString();
}

void EditGrid::SetCell(int col, int row, const QString &text)
{
    if (QTableWidgetItem *it = cellItem(col, row))
        it->setText(text);
}

void EditGrid::ClearRow(int row)
{
    // Clears the texts but keeps the items, so their background colour stays.
    if (row < 0 || row >= rowCount())
        return;
    for (int col = 0; col < columnCount(); ++col)
        if (QTableWidgetItem *it = item(row, col))
            it->setText(QString());
}

bool EditGrid::RemoveRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    removeRow(row);
    return true;
}

QString EditGrid::Header(int col) const
{
    const QTableWidgetItem *it = horizontalHeaderItem(col);
    return it ? it->text() : QString();
}

void EditGrid::SetHeader(int col, const QString &text)
{
    if (col < 0 || col >= columnCount())
        return;
    QTableWidgetItem *it = horizontalHeaderItem(col);
    if (!it) {
        it = new QTableWidgetItem;
        setHorizontalHeaderItem(col, it);
    }
    it->setText(text);
}

int EditGrid::ColWidth(int col) const
{
    // A hidden column reports 0, the same value that hides it in SetColWidth, so reading a width
    // and writing it back keeps the column as it was.
    return isColumnHidden(col) ? 0 : columnWidth(col);
}

void EditGrid::SetColWidth(int col, int width)
{
    // A zero or negative width hides the column instead of sizing it; its texts stay, and a later
    // positive width shows it again.
    if (width <= 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, width);
}

void EditGrid::SetDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
    // The header will not size sections below its minimum, so that minimum is lowered to the new
    // height when needed, never raised. For example, a height of 20 with a minimum of 25 sets the
    // minimum to 20.
    verticalHeader()->setMinimumSectionSize(std::min(height, verticalHeader()->minimumSectionSize()));
}

int EditGrid::Row() const
{
    const QModelIndex i = currentIndex();
    // With no current cell this reports 0 as soon as the grid has rows; -1 comes only from an
    // empty grid.
    return i.isValid() ? i.row() : (rowCount() > 0 ? 0 : -1);
}

int EditGrid::Col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : (columnCount() > 0 ? 0 : -1);
}

void EditGrid::SetCurrentCell(int col, int row)
{
    // Coordinates out of range are ignored, not clamped.
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return;
    setCurrentCell(row, col);
    scrollTo(model()->index(row, col));
}

void EditGrid::SetColAlignment(int col, Qt::Alignment alignment)
{
    m_alignment.insert(col, alignment);
    // The delegate reads the alignment each time it paints, so a repaint is enough to show the
    // change.
    viewport()->update();
}

Qt::Alignment EditGrid::ColAlignment(int col) const
{
    return m_alignment.value(col, Qt::AlignLeft | Qt::AlignVCenter);
}

void EditGrid::SetColors(const QColor &cells, const QColor &header)
{
    m_cellColor = cells;
    m_headerColor = header;
    // An invalid cells colour leaves the palette's base colour as it was but resets the item
    // backgrounds, so the cells show that base.
    QPalette pal = palette();
    if (cells.isValid())
        pal.setColor(QPalette::Base, cells);
    setPalette(pal);
    for (int row = 0; row < rowCount(); ++row)
        for (int col = 0; col < columnCount(); ++col)
            if (QTableWidgetItem *it = item(row, col))
                it->setBackground(cells.isValid() ? QBrush(cells) : QBrush());
    // An invalid header colour leaves any earlier header style sheet in place.
    if (header.isValid())
        horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; }").arg(header.name()));
    viewport()->update();
}

bool EditGrid::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    bool handled = false;
    // With no handler set, every key goes on to the table.
    if (OnKeyDown)
        OnKeyDown(key, modifiers, handled);
    return handled;
}

void EditGrid::keyPressEvent(QKeyEvent *event)
{
    // Shift+Tab arrives as Backtab; the window knows it as Tab with Shift.
    const int key = event->key() == Qt::Key_Backtab ? int(Qt::Key_Tab) : event->key();
    Qt::KeyboardModifiers modifiers = event->modifiers();
    if (event->key() == Qt::Key_Backtab)
        modifiers |= Qt::ShiftModifier;
    if (keyDown(key, modifiers)) {
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void EditGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Only the Tab hints take the detour below; every other end of editing closes the editor the
    // usual way.
    if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) {
        QTableWidget::closeEditor(editor, hint);
        return;
    }
    // Tab in an open editor: the editor closes first, its text committed, and only then does the
    // window see the key. A message the window shows for it (a cell that is no number) then runs
    // with no editor half-closed under it, however it is answered; the grid moves on afterwards,
    // unless the window kept the key or the grid went away meanwhile.
    const bool back = hint == QAbstractItemDelegate::EditPreviousItem;
    // NoHint commits and closes without the table moving on by itself, so the move below happens
    // once and only after the handler.
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // The handler may end up deleting the grid; the QPointer turns null then, and no member is
    // touched afterwards.
    QPointer<EditGrid> self(this);
    if (keyDown(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier) || !self)
        return;
    // When there is no cell to move to, the index is invalid and the editor simply stays closed.
    const QModelIndex next = moveCursor(back ? MovePrevious : MoveNext, Qt::NoModifier);
    if (!next.isValid())
        return;
    setCurrentIndex(next);
    // Opens the next cell's editor, so Tab carries typing from cell to cell.
    edit(next);
}

} // namespace kv
