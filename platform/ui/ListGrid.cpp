#include "ListGrid.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QVarLengthArray>
#include <QtMath>

#include <algorithm>
#include <optional>

namespace kv {

namespace {

// The rows' scroll bar of a list of very many rows: a row more or fewer moves its slider by less
// than a pixel, so a change of the range or the value that leaves the bar's picture as it was
// paints nothing (painting the bar cost more than the rows a delete paints).
class RowScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override
    {
        if ((change == SliderRangeChange || change == SliderValueChange) && m_painted && *m_painted == picture())
            return;
        QScrollBar::sliderChange(change);
    }
    void paintEvent(QPaintEvent *event) override
    {
        QScrollBar::paintEvent(event);
        m_painted = picture();
    }

private:
    // What the bar's picture depends on besides its size and state: where its slider stands and
    // whether it can move either way.
    struct Picture {
        QRect slider;
        bool canMove = false, atMinimum = false, atMaximum = false;
        bool operator==(const Picture &) const = default;
    };
    Picture picture() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        // A range that shrank below the value holds the value at its end (the value follows).
        const int at = std::clamp(sliderPosition(), minimum(), maximum());
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this), minimum() < maximum(),
                at == minimum(), at == maximum()};
    }

    std::optional<Picture> m_painted;
};

} // namespace

ListGrid::ListGrid(QWidget *parent) : QAbstractItemView(parent), m_header(new QHeaderView(Qt::Horizontal, this))
{
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(true);
    m_header->setSectionsClickable(true);
    m_header->setHighlightSections(false);
    // A resized, moved, added or removed column changes the scroll range and the cells' places.
    auto relayout = [this] {
        updateGeometries();
        viewport()->update();
    };
    connect(m_header, &QHeaderView::sectionResized, this, relayout);
    connect(m_header, &QHeaderView::sectionMoved, this, relayout);
    connect(m_header, &QHeaderView::sectionCountChanged, this, relayout);
    connect(m_header, &QHeaderView::geometriesChanged, this, [this] { updateGeometries(); });
    setVerticalScrollBar(new RowScrollBar(Qt::Vertical, this));
    // The view's own answers to the bar, which a bar put in place of the first does not inherit.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &ListGrid::verticalScrollbarAction);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ListGrid::verticalScrollbarValueChanged);
    // The bars paint their whole area: a bar that moves repaints itself, not the window behind it.
    verticalScrollBar()->setAutoFillBackground(true);
    horizontalScrollBar()->setAutoFillBackground(true);
}

void ListGrid::setModel(QAbstractItemModel *model)
{
    if (model == this->model())
        return;
    if (QAbstractItemModel *old = this->model()) {
        disconnect(old, &QAbstractItemModel::rowsRemoved, this, &ListGrid::rowsRemovedAt);
        disconnect(old, &QAbstractItemModel::layoutChanged, this, &ListGrid::rowsChanged);
    }
    QAbstractItemView::setModel(model);
    m_header->setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ListGrid::rowsRemovedAt);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ListGrid::rowsChanged);
    }
    rowsChanged();
}

int ListGrid::rowHeight(int) const
{
    return m_rowHeight;
}

void ListGrid::setRowHeight(int height)
{
    height = std::max(1, height);
    if (height == m_rowHeight)
        return;
    m_rowHeight = height;
    rowsChanged();
}

void ListGrid::setWordWrap(bool on)
{
    if (on == m_wordWrap)
        return;
    m_wordWrap = on;
    viewport()->update();
}

int ListGrid::columnWidth(int column) const
{
    return m_header->sectionSize(column);
}

void ListGrid::setColumnWidth(int column, int width)
{
    m_header->resizeSection(column, width);
}

bool ListGrid::isColumnHidden(int column) const
{
    return m_header->isSectionHidden(column);
}

void ListGrid::setColumnHidden(int column, bool hide)
{
    if (column >= 0 && column < m_header->count() && m_header->isSectionHidden(column) != hide)
        m_header->setSectionHidden(column, hide);
}

int ListGrid::rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int ListGrid::rowAt(int y) const
{
    if (y + m_offsetY < 0)
        return -1;
    const int row = (y + m_offsetY) / m_rowHeight;
    return row < rowCount() ? row : -1;
}

int ListGrid::columnAt(int x) const
{
    return m_header->logicalIndexAt(x);
}

int ListGrid::topRow() const
{
    return m_offsetY / m_rowHeight;
}

int ListGrid::firstShownColumn() const
{
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int column = m_header->logicalIndex(visual);
        if (!m_header->isSectionHidden(column))
            return column;
    }
    return -1;
}

int ListGrid::cellMargin() const
{
    // The room a styled cell leaves on either side of its text.
    return style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
}

void ListGrid::selectRow(int row)
{
    if (!model() || row < 0 || row >= rowCount())
        return;
    int column = m_header->logicalIndexAt(isRightToLeft() ? viewport()->width() : 0);
    if (column < 0)
        column = std::max(0, firstShownColumn());
    const QModelIndex index = model()->index(row, column, rootIndex());
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    const QItemSelection selection(model()->index(row, 0, rootIndex()),
                                   model()->index(row, model()->columnCount(rootIndex()) - 1, rootIndex()));
    selectionModel()->select(selection, selectionCommand(index));
}

QRect ListGrid::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != model() || isColumnHidden(index.column()))
        return {};
    // The cell's last column and row of pixels are the grid lines.
    return QRect(m_header->sectionViewportPosition(index.column()), rowY(index.row()), columnWidth(index.column()) - 1,
                 m_rowHeight - 1);
}

void ListGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model() || isColumnHidden(index.column()))
        return;
    // Rows: a row at a time, the row brought to the top or the bottom as the move asks.
    const int viewHeight = viewport()->height();
    const int y = rowY(index.row());
    ScrollHint rowHint = hint;
    if (hint == EnsureVisible) {
        if (y < 0 || m_rowHeight > viewHeight)
            rowHint = PositionAtTop;
        else if (y + m_rowHeight > viewHeight)
            rowHint = PositionAtBottom;
    }
    if (rowHint != EnsureVisible) {
        int top = index.row();
        if (rowHint == PositionAtBottom || rowHint == PositionAtCenter) {
            const int room = rowHint == PositionAtCenter ? viewHeight / 2 : viewHeight;
            top = std::max(0, index.row() - std::max(0, room / m_rowHeight - 1));
        }
        verticalScrollBar()->setValue(top);
    }
    // Columns: a column at a time likewise.
    const int viewWidth = viewport()->width();
    const int x = m_header->sectionPosition(index.column()) - m_header->offset();
    const int width = columnWidth(index.column());
    const bool atCenter = hint == PositionAtCenter;
    const bool atLeft = !atCenter && (x < 0 || width > viewWidth);
    const bool atRight = !atCenter && !atLeft && x + width > viewWidth;
    if (atLeft || atRight || atCenter) {
        int visual = m_header->visualIndex(index.column());
        if (atRight || atCenter) {
            const int room = atCenter ? viewWidth / 2 : viewWidth;
            for (int used = width; visual > 0; --visual) {
                used += m_header->sectionSize(m_header->logicalIndex(visual - 1));
                if (used > room)
                    break;
            }
        }
        int hiddenBefore = 0;
        for (int v = 0; v < visual; ++v)
            if (m_header->isSectionHidden(m_header->logicalIndex(v)))
                ++hiddenBefore;
        horizontalScrollBar()->setValue(visual - hiddenBefore);
    }
    update(index);
}

QModelIndex ListGrid::indexAt(const QPoint &point) const
{
    const int row = rowAt(point.y());
    const int column = columnAt(point.x());
    return row >= 0 && column >= 0 ? model()->index(row, column, rootIndex()) : QModelIndex();
}

int ListGrid::sizeHintForColumn(int column) const
{
    // The widest text of the rows in sight, with the cell's margins and its grid line.
    if (!model() || column < 0 || column >= model()->columnCount(rootIndex()))
        return -1;
    const int rows = rowCount();
    const int first = topRow();
    const int last = std::min(rows - 1, first + viewport()->height() / m_rowHeight);
    const QFontMetrics metrics(font());
    int hint = 0;
    for (int row = first; row <= last && row - first < 1000; ++row) {
        const QModelIndex index = model()->index(row, column, rootIndex());
        const QVariant font = index.data(Qt::FontRole);
        const QFontMetrics cell = font.isValid() ? QFontMetrics(qvariant_cast<QFont>(font).resolve(this->font())) : metrics;
        hint = std::max(hint, cell.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 2 * cellMargin());
    }
    return hint + 1;
}

QModelIndex ListGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const int rows = rowCount();
    const QModelIndex current = currentIndex();
    if (!model() || rows == 0 || firstShownColumn() < 0)
        return {};
    if (!current.isValid())
        return model()->index(0, firstShownColumn(), rootIndex());
    // Columns in the order shown, hidden ones passed over.
    auto shownColumn = [this](int visual, int step) {
        for (; visual >= 0 && visual < m_header->count(); visual += step)
            if (!m_header->isSectionHidden(m_header->logicalIndex(visual)))
                return m_header->logicalIndex(visual);
        return -1;
    };
    int row = current.row();
    int column = current.column();
    const int visual = m_header->visualIndex(column);
    const int lastShown = shownColumn(m_header->count() - 1, -1);
    switch (cursorAction) {
    case MoveUp:
        row = std::max(0, row - 1);
        break;
    case MoveDown:
        row = std::min(rows - 1, row + 1);
        break;
    case MoveLeft:
        if (const int previous = shownColumn(visual - 1, -1); previous >= 0)
            column = previous;
        break;
    case MoveRight:
        if (const int next = shownColumn(visual + 1, 1); next >= 0)
            column = next;
        break;
    case MoveNext:
        if (const int next = shownColumn(visual + 1, 1); next >= 0)
            column = next;
        else if (row < rows - 1) {
            column = firstShownColumn();
            ++row;
        }
        break;
    case MovePrevious:
        if (const int previous = shownColumn(visual - 1, -1); previous >= 0)
            column = previous;
        else if (row > 0) {
            column = lastShown;
            --row;
        }
        break;
    case MoveHome:
        column = firstShownColumn();
        if (modifiers & Qt::ControlModifier)
            row = 0;
        break;
    case MoveEnd:
        column = lastShown;
        if (modifiers & Qt::ControlModifier)
            row = rows - 1;
        break;
    case MovePageUp: {
        const int at = rowAt(rowY(row) + m_rowHeight - 1 - viewport()->height());
        row = at < 0 ? 0 : at;
        break;
    }
    case MovePageDown: {
        const int at = rowAt(rowY(row) + viewport()->height());
        row = at < 0 ? rows - 1 : at;
        break;
    }
    }
    return model()->index(row, column, rootIndex());
}

int ListGrid::horizontalOffset() const
{
    return m_header->offset();
}

int ListGrid::verticalOffset() const
{
    return m_offsetY;
}

bool ListGrid::isIndexHidden(const QModelIndex &index) const
{
    return isColumnHidden(index.column());
}

void ListGrid::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    // Whole rows, from the row at the rectangle's top to the one at its bottom.
    const int top = rowAt(std::min(rect.top(), rect.bottom()));
    const int bottom = rowAt(std::max(rect.top(), rect.bottom()));
    const int columns = model() ? model()->columnCount(rootIndex()) : 0;
    if (top < 0 || bottom < 0 || columns == 0)
        return;
    selectionModel()->select(
        QItemSelection(model()->index(top, 0, rootIndex()), model()->index(bottom, columns - 1, rootIndex())), command);
}

QRegion ListGrid::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    for (const QItemSelectionRange &range : selection)
        if (range.isValid())
            region += QRect(0, rowY(range.top()), viewport()->width(), (range.bottom() - range.top() + 1) * m_rowHeight);
    return region & viewport()->rect();
}

void ListGrid::updateGeometries()
{
    int headerHeight = 0;
    if (!m_header->isHidden())
        headerHeight = std::clamp(m_header->sizeHint().height(), m_header->minimumHeight(), m_header->maximumHeight());
    if (viewportMargins().top() != headerHeight)
        setViewportMargins(0, headerHeight, 0, 0);
    const QRect area = viewport()->geometry();
    m_header->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);

    // Without scroll bars the rows and columns may use the room the bars would take.
    QSize room = viewport()->size();
    const QSize most = maximumViewportSize();
    const int rows = rowCount();
    if (most.width() >= m_header->length() && most.height() >= rows * m_rowHeight)
        room = most;

    // Columns scroll a column at a time.
    const int columns = m_header->count();
    int columnsInView = 0;
    for (int used = 0, visual = columns - 1; visual >= 0; --visual) {
        const int column = m_header->logicalIndex(visual);
        if (m_header->isSectionHidden(column))
            continue;
        used += m_header->sectionSize(column);
        if (used > room.width())
            break;
        ++columnsInView;
    }
    columnsInView = std::max(columnsInView, 1);
    const int shownColumns = columns - m_header->hiddenSectionCount();
    horizontalScrollBar()->setRange(0, std::max(0, shownColumns - columnsInView));
    horizontalScrollBar()->setPageStep(columnsInView);
    horizontalScrollBar()->setSingleStep(1);
    if (columnsInView >= shownColumns)
        m_header->setOffset(0);

    // Rows scroll a row at a time.
    const int rowsInView = std::max(1, room.height() / m_rowHeight);
    verticalScrollBar()->setRange(0, std::max(0, rows - rowsInView));
    verticalScrollBar()->setPageStep(rowsInView);
    verticalScrollBar()->setSingleStep(1);
    // The bar at its end shows the last row whole at the bottom; a bar whose end moved (rows
    // fetched, rows gone) shows its row at the top again.
    const QScrollBar *bar = verticalScrollBar();
    const int offset = offsetFor(rows, bar->value(), bar->maximum());
    if (offset != m_offsetY) {
        // The rows shown move as a whole: what stays in sight is moved, the rest painted.
        const int dy = m_offsetY - offset;
        m_offsetY = offset;
        viewport()->scroll(0, dy);
    }
    QAbstractItemView::updateGeometries();
}

void ListGrid::scrollContentsBy(int dx, int dy)
{
    if (dx) {
        const int before = m_header->offset();
        const QScrollBar *bar = horizontalScrollBar();
        if (bar->maximum() > 0 && bar->value() == bar->maximum())
            m_header->setOffsetToLastSection();
        else
            m_header->setOffsetToSectionPosition(bar->value());
        dx = before - m_header->offset();
    }
    if (dy) {
        const int before = m_offsetY;
        const QScrollBar *bar = verticalScrollBar();
        m_offsetY = offsetFor(rowCount(), bar->value(), bar->maximum());
        dy = before - m_offsetY;
    }
    // What stays in sight is moved, only the rows or columns coming into sight are painted (the
    // scroll area's own answer would paint the whole viewport).
    viewport()->scroll(dx, dy);
}

void ListGrid::reset()
{
    QAbstractItemView::reset();
    rowsChanged();
}

void ListGrid::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    rowsChanged();
}

int ListGrid::offsetFor(int rows, int value, int maximum) const
{
    return maximum > 0 && value == maximum ? std::max(0, rows * m_rowHeight - viewport()->height()) : value * m_rowHeight;
}

void ListGrid::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    // Rows leaving the end of a list scrolled to its end move the rest down: they are moved now,
    // before the current row and the selection mark their cells for painting (a viewport with
    // cells to paint is painted whole instead of moved).
    const QScrollBar *bar = verticalScrollBar();
    const int rowsAfter = rowCount() - (end - start + 1);
    const int maximumAfter = std::max(0, bar->maximum() - (end - start + 1));
    const int offset = offsetFor(rowsAfter, std::min(bar->value(), maximumAfter), maximumAfter);
    if (!parent.isValid() && offset != m_offsetY && bar->maximum() > 0) {
        const int dy = m_offsetY - offset;
        m_offsetY = offset;
        viewport()->scroll(0, dy);
    }
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void ListGrid::rowsRemovedAt(const QModelIndex &, int first, int)
{
    // The rows above the first removed stay as they were (moved when the rows' place moved); from
    // there down the viewport shows other rows.
    updateGeometries();
    const int top = std::max(0, rowY(first));
    if (top < viewport()->height())
        viewport()->update(0, top, viewport()->width(), viewport()->height() - top);
}

void ListGrid::rowsChanged()
{
    updateGeometries();
    viewport()->update();
}

void ListGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const int rows = rowCount();
    if (!model() || rows == 0 || m_header->count() == 0)
        return;
    const QRect area = event->rect();
    const int firstRow = std::max(0, (area.top() + m_offsetY) / m_rowHeight);
    const int lastRow = std::min(rows - 1, (area.bottom() + m_offsetY) / m_rowHeight);
    int firstVisual = m_header->visualIndexAt(isRightToLeft() ? area.right() : area.left());
    int lastVisual = m_header->visualIndexAt(isRightToLeft() ? area.left() : area.right());
    if (firstVisual < 0)
        firstVisual = 0;
    if (lastVisual < 0)
        lastVisual = m_header->count() - 1;
    if (firstVisual > lastVisual)
        std::swap(firstVisual, lastVisual);

    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.showDecorationSelected = true;
    QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QBrush highlight = option.palette.brush(group, QPalette::Highlight);
    const QBrush alternate = option.palette.brush(group, QPalette::AlternateBase);
    const QColor text = option.palette.color(group, QPalette::Text);
    const QColor highlightedText = option.palette.color(group, QPalette::HighlightedText);
    const int margin = cellMargin();
    const bool alternating = alternatingRowColors();
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const int shown = firstShownColumn();
    const QFont baseFont = font();
    const QFontMetrics baseMetrics(baseFont);
    const QFontMetricsF baseExact(baseFont);

    // The columns painted, in the order shown: their model column and their cell's left and width.
    struct Column {
        int column, x, width;
    };
    QVarLengthArray<Column, 32> columns;
    for (int visual = firstVisual; visual <= lastVisual; ++visual) {
        const int column = m_header->logicalIndex(visual);
        if (!m_header->isSectionHidden(column))
            columns.append({column, m_header->sectionViewportPosition(column), m_header->sectionSize(column) - 1});
    }
    if (columns.isEmpty())
        return;
    // A row's colour is laid under all its cells at once; the grid lines drawn last cover the
    // pixels between the cells.
    int spanLeft = columns.front().x, spanRight = columns.front().x + columns.front().width;
    for (const Column &c : columns) {
        spanLeft = std::min(spanLeft, c.x);
        spanRight = std::max(spanRight, c.x + c.width);
    }

    // The rows of the region to paint: a region of rows far apart (a row come into sight at the top
    // and the current row at the bottom) paints those rows, not all between them.
    QVarLengthArray<std::pair<int, int>, 8> bands;
    for (const QRect &part : event->region()) {
        const int from = std::max(firstRow, (part.top() + m_offsetY) / m_rowHeight);
        const int to = std::min(lastRow, (part.bottom() + m_offsetY) / m_rowHeight);
        if (from <= to)
            bands.append({from, to});
    }
    std::sort(bands.begin(), bands.end());
    int nextRow = firstRow;
    for (const auto &[from, to] : bands) {
        for (int row = std::max(from, nextRow); row <= to; ++row) {
            const int y = rowY(row);
            const bool selected = shown >= 0 && selectionModel() && selectionModel()->isSelected(model()->index(row, shown, rootIndex()));
            if (selected)
                painter.fillRect(QRect(spanLeft, y, spanRight - spanLeft, m_rowHeight - 1), highlight);
            else if (alternating && (row & 1))
                painter.fillRect(QRect(spanLeft, y, spanRight - spanLeft, m_rowHeight - 1), alternate);
            for (const Column &c : columns) {
                const QRect cell(c.x, y, c.width, m_rowHeight - 1);
                const QModelIndex index = model()->index(row, c.column, rootIndex());
                if (!selected)
                    if (const QVariant background = index.data(Qt::BackgroundRole); background.canConvert<QBrush>())
                        painter.fillRect(cell, qvariant_cast<QBrush>(background));
                const QString value = index.data(Qt::DisplayRole).toString();
                if (!value.isEmpty()) {
                    const QVariant fontData = index.data(Qt::FontRole);
                    const bool ownFont = fontData.isValid();
                    const QFont cellFont = ownFont ? qvariant_cast<QFont>(fontData).resolve(baseFont) : baseFont;
                    const QFontMetrics metrics = ownFont ? QFontMetrics(cellFont) : baseMetrics;
                    const QFontMetricsF exact = ownFont ? QFontMetricsF(cellFont) : baseExact;
                    QColor pen = selected ? highlightedText : text;
                    if (!selected)
                        if (const QVariant foreground = index.data(Qt::ForegroundRole); foreground.canConvert<QBrush>())
                            pen = qvariant_cast<QBrush>(foreground).color();
                    const QVariant alignData = index.data(Qt::TextAlignmentRole);
                    const Qt::Alignment alignment =
                        alignData.isValid() ? Qt::Alignment(alignData.toInt()) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
                    const QRect textRect = cell.adjusted(margin, 0, -margin, 0);
                    painter.setPen(pen);
                    if (ownFont)
                        painter.setFont(cellFont);
                    if (m_wordWrap) {
                        drawWrapped(painter, textRect, alignment, value);
                    } else {
                        // One line, cut with "…" when it does not fit, placed as a styled cell places
                        // it: a laid-out line is its ascent and descent rounded up.
                        // A text that begins at the left needs no measuring when it plainly fits.
                        const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment) & Qt::AlignHorizontal_Mask;
                        const bool atLeft = !(horizontal & (Qt::AlignRight | Qt::AlignHCenter));
                        QString shownText = value;
                        qreal width = 0;
                        if (!atLeft || ownFont || !plainlyFits(value, textRect.width())) {
                            width = exact.horizontalAdvance(value);
                            if (width > textRect.width()) {
                                shownText = metrics.elidedText(value, Qt::ElideRight, textRect.width());
                                width = exact.horizontalAdvance(shownText);
                            }
                        }
                        const QRect line = QStyle::alignedRect(layoutDirection(), alignment,
                                                               QSize(textRect.width(), qCeil(exact.ascent() + exact.descent())), textRect);
                        qreal x = line.left();
                        if (horizontal & Qt::AlignRight)
                            x = line.left() + line.width() - width;
                        else if (horizontal & Qt::AlignHCenter)
                            x = line.left() + (line.width() - width) / 2;
                        painter.drawText(QPointF(x, line.top() + exact.ascent()), shownText);
                    }
                    if (ownFont)
                        painter.setFont(baseFont);
                }
                if (focus && index == current) {
                    QStyleOptionFocusRect frame;
                    frame.QStyleOption::operator=(option);
                    frame.rect = cell;
                    frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
                    frame.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
                    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
                }
            }
        }
        nextRow = std::max(nextRow, to + 1);
    }

    // Grid lines under every row and right of every column, as far as the table reaches.
    const QColor gridColour = QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    painter.setPen(QPen(gridColour, 1, Qt::SolidLine));
    const int right = std::min(area.right(), m_header->length() - m_header->offset() - 1);
    const int bottom = std::min(area.bottom(), rows * m_rowHeight - m_offsetY - 1);
    // One pixel wide, filled as rectangles: the same pixels a line gives, for less work.
    if (right >= area.left())
        for (int row = firstRow; row <= lastRow; ++row)
            painter.fillRect(QRect(area.left(), rowY(row) + m_rowHeight - 1, right - area.left() + 1, 1), gridColour);
    if (bottom >= area.top())
        for (const Column &c : columns)
            painter.fillRect(QRect(c.x + c.width, area.top(), 1, bottom - area.top() + 1), gridColour);
}

void ListGrid::drawWrapped(QPainter &painter, const QRect &textRect, Qt::Alignment alignment, const QString &text) const
{
    // Wrapped at its words into the lines the cell shows, as a styled cell wraps it: the last line
    // shown ends with "…" when more text follows or it is too wide.
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(layoutDirection());
    option.setAlignment(QStyle::visualAlignment(layoutDirection(), alignment));
    // Lines of the width one under the other; with a height, those that fit in it and one more
    // line for the rest of the text (which tells a rest apart from none).
    auto layOut = [&](QTextLayout &layout, int height) {
        layout.setTextOption(option);
        layout.beginLayout();
        for (qreal y = 0;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(textRect.width());
            line.setPosition(QPointF(0, y));
            y += line.height();
            if (height > 0 && y + line.height() > height) {
                layout.createLine();
                break;
            }
        }
        layout.endLayout();
    };
    QTextLayout first(text, painter.font());
    layOut(first, textRect.height());
    const QRect laidOut = QStyle::alignedRect(Qt::LeftToRight, alignment, first.boundingRect().size().toSize(), textRect);
    QString shown;
    qreal height = 0;
    for (int i = 0; i < first.lineCount(); ++i) {
        const QTextLine line = first.lineAt(i);
        height += line.height();
        const bool tooWide = line.naturalTextWidth() > textRect.width();
        const bool lastShown = !tooWide && i + 1 < first.lineCount()
                               && height + first.lineAt(i + 1).height() / 2 + laidOut.top() > textRect.height() + textRect.top();
        QString part = text.mid(line.textStart(), line.textLength());
        if (tooWide || lastShown) {
            if (lastShown) {
                if (part.endsWith(QChar::LineSeparator))
                    part.chop(1);
                part += QChar(0x2026);
            }
            shown += QFontMetrics(painter.font()).elidedText(part, Qt::ElideRight, textRect.width());
            if (i < first.lineCount() - 1 && !shown.endsWith(QChar::LineSeparator))
                shown += QChar::LineSeparator;
        } else {
            shown += part;
        }
        if (height + laidOut.top() >= textRect.bottom() || lastShown)
            break;
    }
    QTextLayout lines(shown, painter.font());
    layOut(lines, 0);
    lines.draw(&painter, QPointF(textRect.x(), laidOut.top()));
}

bool ListGrid::plainlyFits(const QString &text, int room) const
{
    // The characters' own advances, looked up once per font for the Latin letters: kerning
    // barely changes a short text's width, and two pixels to spare cover it. A character past
    // the table is measured the slow way.
    if (m_advances.empty()) {
        const QFontMetricsF metrics(font());
        m_advances.resize(0x180);
        for (char16_t c = 0; c < 0x180; ++c)
            m_advances[c] = QChar::isPrint(c) ? float(metrics.horizontalAdvance(QChar(c))) : -1.0f;
    }
    qreal sum = 2;
    for (const QChar c : text) {
        if (c.unicode() >= m_advances.size() || m_advances[c.unicode()] < 0)
            return false;
        sum += m_advances[c.unicode()];
        if (sum > room)
            return false;
    }
    return true;
}

void ListGrid::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_advances.clear();
    QAbstractItemView::changeEvent(event);
}

} // namespace kv
