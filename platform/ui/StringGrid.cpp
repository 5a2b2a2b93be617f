/*
 * Shows a table of texts in a QTableView backed by StringGridModel, which keeps its rows either as
 * lists of texts or, after SetRows with PackedRows, as packed rows seen through order (the grid's
 * row order) and replaced (new texts for single rows). Reading goes through cell and rowTexts,
 * which hide the difference. SetCell and SetRowCount turn packed rows into texts, while
 * SetRowTexts, RemoveRow and sorting keep them packed. Between BeginUpdate and EndUpdate one model
 * reset covers all changes, so the row and cell signals are left out. A header click sorts dates
 * first, then numbers, then texts.
 */
#include "StringGrid.h"

#include "platform/os/Formats.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QDate>
#include <QHeaderView>

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_map>

namespace kv {

// Reads the grid's CellAlignment and CellBackground callbacks through m_grid; StringGrid changes
// its fields directly.
class StringGridModel : public QAbstractTableModel {
public:
    explicit StringGridModel(StringGrid *grid) : QAbstractTableModel(grid), m_grid(grid) {}

    // Only the root has rows and columns, as the model is a flat table.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(count()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : cols; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return cell(index.row(), index.column());
        // Given only when the grid has an alignment callback; its horizontal choice is combined
        // with vertical centring.
        case Qt::TextAlignmentRole: {
            if (!m_grid->CellAlignment)
                return {};
            const QString text = cell(index.row(), index.column());
            return QVariant::fromValue(m_grid->CellAlignment(index.column(), index.row(), text) | Qt::AlignVCenter);
        }
        case Qt::BackgroundRole: {
            // A colour the callback gives for the cell wins; otherwise the grid's cell colour is
            // used, if one was set.
            if (m_grid->CellBackground) {
                const QColor own = m_grid->CellBackground(index.column(), index.row());
                if (own.isValid())
                    return own;
            }
            return cellColor.isValid() ? QVariant(cellColor) : QVariant();
        }
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        // Columns past the last header set show no title.
        if (role == Qt::DisplayRole)
            return section < headers.size() ? headers[section] : QString();
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        if (role == Qt::BackgroundRole && headerColor.isValid())
            return headerColor;
        return {};
    }

    // The rows: either texts of their own or, filled at once from a long list, packed (packed
    // rows are never changed in place: a change unpacks them first).
    qsizetype count() const { return packed ? (order.empty() ? packed->Size() : qsizetype(order.size())) : qsizetype(rows.size()); }
    // Maps a grid row to a packed row through order, or to the same number when order is empty.
    qsizetype stored(int row) const { return order.empty() ? row : order[size_t(row)]; }
    QString cell(int row, int col) const
    {
        if (packed) {
            if (col >= packedCols)
                return {};
            // A row given new texts by SetRowTexts is read from replaced, where value gives an
            // empty text past its end.
            if (!replaced.empty()) {
                const auto it = replaced.find(stored(row));
                if (it != replaced.end())
                    return it->second.value(col);
            }
            return packed->Cell(stored(row), col);
        }
        const QStringList &r = rows[size_t(row)];
        return col < r.size() ? r[col] : QString();
    }
    QStringList rowTexts(int row) const
    {
        if (!packed)
            return rows[size_t(row)];
        const auto it = replaced.find(stored(row));
        QStringList texts = it != replaced.end() ? it->second : packed->Row(stored(row));
        // Cut to packedCols, so columns removed by SetColCount stay gone.
        if (texts.size() > packedCols)
            texts.resize(packedCols);
        return texts;
    }
    // Makes the first `limit` rows texts of their own (all rows when limit is negative).
    void unpack(qsizetype limit = -1)
    {
        if (!packed)
            return;
        // The copies take order and replaced into account, so the new rows stand in grid order
        // with their latest texts; the packed data is dropped only after every copy is made.
        const qsizetype n = limit < 0 ? count() : std::min(limit, count());
        std::vector<QStringList> texts;
        texts.reserve(size_t(n));
        for (qsizetype r = 0; r < n; ++r)
            texts.push_back(rowTexts(int(r)));
        dropPacked();
        rows = std::move(texts);
    }
    void dropPacked()
    {
        packed.reset();
        replaced.clear();
        order.clear();
        order.shrink_to_fit();
    }

    QStringList &rowAt(int row)
    {
        QStringList &r = rows[size_t(row)];
        // Padded to cols so the caller may index any column below ColCount.
        while (r.size() < cols)
            r.append(QString());
        return r;
    }

    void reset(std::vector<QStringList> newRows)
    {
        beginResetModel();
        dropPacked();
        rows = std::move(newRows);
        endResetModel();
    }

    void reset(PackedRows newRows)
    {
        beginResetModel();
        rows.clear();
        rows.shrink_to_fit();
        order.clear();
        order.shrink_to_fit();
        replaced.clear();
        packed = std::make_unique<PackedRows>(std::move(newRows));
        packedCols = std::numeric_limits<int>::max(); // as rows of texts: cut by SetColCount only
        endResetModel();
    }

    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;

    StringGrid *m_grid;
    // The column count; a row may hold fewer texts, which read as empty.
    int cols = 0;
    std::vector<QStringList> rows;
    std::unique_ptr<PackedRows> packed;
    std::vector<quint32> order; // the packed row of each grid row; empty: the same
    std::unordered_map<qsizetype, QStringList> replaced; // packed rows given new texts, by packed row
    int packedCols = 0;          // packed cells from this column on were cut off
    QStringList headers;
    QColor cellColor, headerColor;
    // True between BeginUpdate and EndUpdate, while a model reset is open; row and cell signals
    // are then left out.
    bool updating = false;
};

StringGrid::StringGrid(QWidget *parent) : QTableView(parent), m_model(new StringGridModel(this))
{
    setModel(m_model);
    // Whole rows are selected, one at a time, and cells are not edited in place.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    // The sort arrow shows only once the user sorted the rows; a fresh fill keeps its own order.
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    SetDefaultRowHeight(18);
    // A click on the column sorted ascending sorts it descending; any other click, including one
    // on a new column, sorts ascending.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        if (!m_sortOnTitleClick)
            return;
        Qt::SortOrder order = horizontalHeader()->isSortIndicatorShown() && horizontalHeader()->sortIndicatorSection() == col
                && horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
        SortByColumn(col, order);
    });
}

StringGrid::~StringGrid() = default;

int StringGrid::ColCount() const
{
    return m_model->cols;
}

void StringGrid::SetColCount(int count)
{
    count = std::max(0, count);
    if (count == m_model->cols)
        return;
    m_model->beginResetModel();
    m_model->cols = count;
    // packedCols only shrinks: after cutting to 3 columns and widening to 5, packed rows show
    // empty texts in columns 3 and 4.
    m_model->packedCols = std::min(m_model->packedCols, count);
    for (QStringList &r : m_model->rows)
        while (r.size() > count)
            r.removeLast();
    while (m_model->headers.size() > count)
        m_model->headers.removeLast();
    m_model->endResetModel();
}

int StringGrid::RowCount() const
{
    return int(m_model->count());
}

void StringGrid::SetRowCount(int count)
{
    count = std::max(0, count);
    if (m_model->packed) {
        // Only the rows that stay are unpacked.
        const int packedRows = RowCount();
        // Removal is signalled only when rows go and no update is open.
        const bool cut = count < packedRows && !m_model->updating;
        if (cut)
            m_model->beginRemoveRows({}, count, packedRows - 1);
        // After unpack the rows are plain texts, so the code below only grows or shrinks the plain
        // list.
        m_model->unpack(count);
        if (cut)
            m_model->endRemoveRows();
    }
    int now = RowCount();
    if (count > now) {
        if (!m_model->updating)
            m_model->beginInsertRows({}, now, count - 1);
        // New rows are empty lists; their cells read as empty until set.
        m_model->rows.resize(size_t(count));
        if (!m_model->updating)
            m_model->endInsertRows();
    } else if (count < now) {
        if (!m_model->updating)
            m_model->beginRemoveRows({}, count, now - 1);
        m_model->rows.resize(size_t(count));
        if (!m_model->updating)
            m_model->endRemoveRows();
    }
}

QString StringGrid::Cell(int col, int row) const
{
    if (row < 0 || row >= RowCount() || col < 0)
        return {};
    return m_model->cell(row, col);
}

void StringGrid::SetCell(int col, int row, const QString &text)
{
    if (col < 0 || col >= ColCount() || row < 0)
        return;
    // Writing past the last row first adds rows up to it.
    if (row >= RowCount())
        SetRowCount(row + 1);
    // Every packed row becomes texts before the first change in place.
    m_model->unpack();
    m_model->rowAt(row)[col] = text;
    if (!m_model->updating)
        emit m_model->dataChanged(m_model->index(row, col), m_model->index(row, col));
}

QStringList StringGrid::RowTexts(int row) const
{
    if (row < 0 || row >= RowCount())
        return {};
    return m_model->rowTexts(row);
}

void StringGrid::SetRowTexts(int row, const QStringList &texts)
{
    if (row < 0)
        return;
    if (row >= RowCount())
        SetRowCount(row + 1);
    // The texts are stored under the packed row, not the grid row, so they follow that row through
    // later sorting and removal.
    if (m_model->packed) {
        // A long list stays packed: the row's new texts are kept beside it.
        m_model->replaced[m_model->stored(row)] = texts.mid(0, ColCount());
    } else {
        m_model->rows[size_t(row)] = texts.mid(0, ColCount());
    }
    // The change spans every column of the row, or column 0 alone when there are none.
    if (!m_model->updating)
        emit m_model->dataChanged(m_model->index(row, 0), m_model->index(row, std::max(0, ColCount() - 1)));
}

void StringGrid::ClearRow(int row)
{
    SetRowTexts(row, QStringList());
}

QString StringGrid::Header(int col) const
{
    return col >= 0 && col < m_model->headers.size() ? m_model->headers[col] : QString();
}

void StringGrid::SetHeader(int col, const QString &text)
{
    if (col < 0 || col >= ColCount())
        return;
    // Headers are padded with empty titles up to col.
    while (m_model->headers.size() <= col)
        m_model->headers.append(QString());
    m_model->headers[col] = text;
    emit m_model->headerDataChanged(Qt::Horizontal, col, col);
}

int StringGrid::ColWidth(int col) const
{
    return isColumnHidden(col) ? 0 : columnWidth(col);
}

void StringGrid::SetColWidth(int col, int width)
{
    // A width of zero or less hides the column, and ColWidth then reports 0.
    if (width <= 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, width);
}

void StringGrid::SetDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
    // The minimum is lowered to a smaller height, never raised, so the header's minimum cannot
    // push the default up.
    verticalHeader()->setMinimumSectionSize(std::min(height, verticalHeader()->minimumSectionSize()));
}

int StringGrid::Row() const
{
    QModelIndex i = currentIndex();
    // With no current cell, the first row counts as chosen when there are rows, and -1 is given
    // otherwise.
    return i.isValid() ? i.row() : (RowCount() > 0 ? 0 : -1);
}

void StringGrid::SetRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    int col = 0;
    // The current cell goes to the first visible column, or to the last column when all before it
    // are hidden.
    while (col < ColCount() - 1 && isColumnHidden(col))
        ++col;
    setCurrentIndex(m_model->index(row, col));
    scrollTo(m_model->index(row, col));
}

void StringGrid::SetRows(std::vector<QStringList> rows)
{
    m_model->reset(std::move(rows));
    horizontalHeader()->setSortIndicatorShown(false);
}

void StringGrid::SetRows(PackedRows rows)
{
    m_model->reset(std::move(rows));
    horizontalHeader()->setSortIndicatorShown(false);
}

void StringGrid::RemoveRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    m_model->beginRemoveRows({}, row, row);
    if (m_model->packed) {
        auto &order = m_model->order;
        // The first removal from packed rows builds the identity order, which is then shortened:
        // removing row 1 of five leaves 0, 2, 3, 4.
        if (order.empty()) {
            order.resize(size_t(m_model->packed->Size()));
            for (size_t i = 0; i < order.size(); ++i)
                order[i] = quint32(i);
        }
        order.erase(order.begin() + row);
    } else {
        m_model->rows.erase(m_model->rows.begin() + row);
    }
    m_model->endRemoveRows();
}

void StringGrid::BeginUpdate()
{
    // Nested calls are ignored, so a single EndUpdate closes the reset.
    if (m_model->updating)
        return;
    m_model->beginResetModel();
    m_model->updating = true;
}

void StringGrid::EndUpdate()
{
    if (!m_model->updating)
        return;
    m_model->updating = false;
    m_model->endResetModel();
}

void StringGrid::SetColors(const QColor &cells, const QColor &header)
{
    m_model->cellColor = cells;
    m_model->headerColor = header;
    // An invalid header colour leaves the earlier style sheet in place.
    if (header.isValid())
        horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; }").arg(header.name()));
    viewport()->update();
}

QColor StringGrid::CellColor() const
{
    return m_model->cellColor;
}

QColor StringGrid::HeaderColor() const
{
    return m_model->headerColor;
}

namespace {

// Sort keys: dates first by their value, then numbers, then texts in Czech order.
struct SortKey {
    int kind = 2; // 0 date, 1 number, 2 text
    qint64 date = 0;
    double number = 0;
};

// Text that parses as a short date gives a date key; otherwise a number key is tried. When the
// decimal separator is a comma, "1 234,50" keeps 1234,50 and reads as 1234.5.
SortKey keyOf(const QString &text)
{
    SortKey k;
    QDate d = QDate::fromString(text.trimmed(), formats().shortDateFormat);
    if (d.isValid()) {
        k.kind = 0;
        k.date = d.toJulianDay();
        return k;
    }
    QString digits;
    // Digits, minus signs and the decimal separator (turned into a dot) are kept; a letter outside
    // the currency text makes the cell a text at once, and any other mark is skipped.
    for (QChar c : text)
        if (c.isDigit() || c == u'-' || c == formats().decimalSeparator)
            digits += c == formats().decimalSeparator ? QChar(u'.') : c;
        else if (c.isLetter() && !formats().currencyText.contains(c))
            return k;
    bool ok = false;
    double v = digits.toDouble(&ok);
    // An empty or unparsable string of digits, such as "1-2", leaves the key a text.
    if (ok && !digits.isEmpty()) {
        k.kind = 1;
        k.number = v;
    }
    return k;
}

} // namespace

void StringGrid::SortByColumn(int col, Qt::SortOrder order)
{
    if (col < 0 || col >= ColCount())
        return;
    QCollator collator(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The column's texts read once, in row order (packed rows unpack block by block).
    const qsizetype n = m_model->count();
    std::vector<QString> texts;
    texts.reserve(size_t(n));
    std::vector<std::pair<SortKey, size_t>> keys;
    keys.reserve(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        // Each key carries its grid row, which indexes both texts and the rows to move.
        texts.push_back(m_model->cell(int(i), col));
        keys.emplace_back(keyOf(texts.back()), size_t(i));
    }
    auto less = [&](const std::pair<SortKey, size_t> &a, const std::pair<SortKey, size_t> &b) {
        if (a.first.kind != b.first.kind)
            return a.first.kind < b.first.kind;
        switch (a.first.kind) {
        case 0:
            return a.first.date < b.first.date;
        case 1:
            return a.first.number < b.first.number;
        default:
            return collator.compare(texts[a.second], texts[b.second]) < 0;
        }
    };
    // Stable sorting keeps rows with equal keys in their current order; descending reverses the
    // whole comparison, so texts come first and dates last.
    if (order == Qt::AscendingOrder)
        std::stable_sort(keys.begin(), keys.end(), less);
    else
        std::stable_sort(keys.begin(), keys.end(), [&](const auto &a, const auto &b) { return less(b, a); });
    // The column's texts are freed before the rows are reordered.
    texts = {};
    m_model->beginResetModel();
    if (m_model->packed) {
        std::vector<quint32> sorted;
        sorted.reserve(keys.size());
        // k.second is a grid row, mapped through the current order to its packed row, so sorting a
        // list that was already sorted or shortened keeps every row.
        for (auto &k : keys)
            sorted.push_back(quint32(m_model->stored(int(k.second))));
        m_model->order = std::move(sorted);
    } else {
        std::vector<QStringList> sorted;
        sorted.reserve(keys.size());
        // The rows are moved into their sorted places, not copied.
        for (auto &k : keys)
            sorted.push_back(std::move(m_model->rows[k.second]));
        m_model->rows = std::move(sorted);
    }
    m_model->endResetModel();
    horizontalHeader()->setSortIndicator(col, order);
    // From now on the arrow shows, and the next header click reads it to choose the direction.
    horizontalHeader()->setSortIndicatorShown(true);
}

} // namespace kv
