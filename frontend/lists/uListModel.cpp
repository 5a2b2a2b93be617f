/*
 * Shows an open db::Query as a flat table without copying its data. Row and column counts are
 * cached in m_rows and m_columns. Reset, SyncFetched, InsertQueryRow and DeleteQueryRow bring
 * those counts back in step, each inside the matching begin/end notification. Qt's
 * canFetchMore/fetchMore pull further rows in FetchBatch steps. Cells are read by moving the
 * query's record briefly and putting it back.
 */
#include "uListModel.h"

#include "common/uIBConsts.h"

#include <QHeaderView>
#include <QFontMetrics>

#include <algorithm>

TListModel::TListModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void TListModel::SetQuery(db::Query *query)
{
    m_query = query;
    Reset();
}

void TListModel::SetTitles(const QStringList &titles)
{
    m_titles = titles;
    // With zero columns the range 0..-1 would be invalid, so no signal is sent.
    if (m_columns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

bool TListModel::queryOpen() const
{
    return m_query && m_query->Active();
}

void TListModel::Reset()
{
    // A null or closed query gives 0×0, and the new counts are only seen once the reset completes.
    beginResetModel();
    m_rows = queryOpen() ? m_query->FetchedCount() : 0;
    m_columns = queryOpen() ? m_query->FieldCount() : 0;
    endResetModel();
}

void TListModel::SyncFetched()
{
    if (!queryOpen()) {
        // Resets only if something is still shown, which saves a needless reset.
        if (m_rows > 0 || m_columns > 0)
            Reset();
        return;
    }
    const int fetched = m_query->FetchedCount();
    // Only growth is reported here: with m_rows 256 and fetched 512, rows 256..511 are inserted. A
    // shrink needs Reset().
    if (fetched > m_rows) {
        beginInsertRows({}, m_rows, fetched - 1);
        m_rows = fetched;
        endInsertRows();
    }
}

void TListModel::RowChanged(int row)
{
    if (row >= 0 && row < m_rows && m_columns > 0)
        emit dataChanged(index(row, 0), index(row, m_columns - 1));
}

bool TListModel::InsertQueryRow(int recNo, db::Query &source)
{
    // recNo is 1-based and may be m_rows+1 to append. With 10 rows, recNo runs 1..11, and model
    // row recNo-1 is inserted.
    if (!queryOpen() || recNo < 1 || recNo > m_rows + 1 || !m_query->SameRowLayout(source))
        return false;
    beginInsertRows({}, recNo - 1, recNo - 1);
    const bool inserted = m_query->InsertRow(recNo, source);
    if (inserted)
        ++m_rows;
    endInsertRows();
    return inserted;
}

bool TListModel::DeleteQueryRow(int recNo)
{
    if (!queryOpen() || recNo < 1 || recNo > m_rows)
        return false;
    beginRemoveRows({}, recNo - 1, recNo - 1);
    const bool deleted = m_query->DeleteRow(recNo);
    if (deleted)
        --m_rows;
    endRemoveRows();
    // Taking out the last row kept may have fetched the next one.
    SyncFetched();
    return deleted;
}

bool TListModel::IsNumeric(int column) const
{
    if (!queryOpen() || column < 0 || column >= m_columns)
        return false;
    switch (m_query->Fields(column).Kind()) {
    case db::FieldKind::Integer:
    case db::FieldKind::Number:
    case db::FieldKind::Float:
        return true;
    default:
        return false;
    }
}

bool TListModel::IsMoney(int column) const
{
    return queryOpen() && column >= 0 && column < m_columns && IsMoneyField(m_query->Fields(column));
}

QString TListModel::CellText(const db::Field &field)
{
    // Binary content is never rendered; a fixed marker stands in for it.
    if (field.Kind() == db::FieldKind::Blob)
        return QStringLiteral("(BLOB)");
    return FieldDisplayText(field);
}

int TListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant TListModel::data(const QModelIndex &index, int role) const
{
    // Indexes outside the cached counts give an empty value.
    if (!index.isValid() || !queryOpen() || index.row() >= m_rows || index.column() >= m_columns)
        return {};
    if (role == Qt::TextAlignmentRole)
        return IsNumeric(index.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // The query stands on the window's current record; read the row asked for and go back.
    const int current = m_query->RecNo();
    // Record numbers are 1-based, so model row 0 is record 1; the previous record is restored
    // before returning.
    m_query->SetRecNo(index.row() + 1);
    const db::Field &field = m_query->Fields(index.column());
    QString text = CellText(field);
    m_query->SetRecNo(current);
    if (role == Qt::DisplayRole) {
        // One line per row in the grid: a memo shows its first line.
        const qsizetype eol = text.indexOf(QLatin1Char('\n'));
        // "abc\r\ndef" cuts at index 4, then drops "\r", giving "abc ...". Tooltips keep the whole
        // text.
        if (eol >= 0)
            text = text.left(eol).remove(QLatin1Char('\r')) + QStringLiteral(" ...");
    }
    return text;
}

QVariant TListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A missing or empty title falls back to the field's name.
    if (section < m_titles.size() && !m_titles[section].isEmpty())
        return m_titles[section];
    return queryOpen() ? m_query->Fields(section).FieldName() : QVariant();
}

bool TListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && queryOpen() && !m_query->FetchedAll();
}

void TListModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // Rows are fetched into the query's store starting past what it holds; the current record
    // stays where it is.
    m_query->FetchMore(FetchBatch);
    SyncFetched();
}

void SetFittingColumnWidth(QHeaderView *header, const QFontMetrics &cells, int column, int width)
{
    // Starts from the header's own hint, so the title is never cut.
    int needed = header->sectionSizeHint(column);
    if (auto *model = qobject_cast<TListModel *>(header->model()); model && model->Query() && model->Query()->Active()
        && column < model->columnCount()) {
        const db::FieldKind kind = model->Query()->Fields(column).Kind();
        // Only Date and DateTime fields get a sample, plus 12 pixels of margin: a sample 70 wide
        // needs at least 82.
        const QString sample = kind == db::FieldKind::Date       ? QStringLiteral("00.00.0000")
                               : kind == db::FieldKind::DateTime ? QStringLiteral("00.00.0000 00:00:00")
                                                                 : QString();
        if (!sample.isEmpty())
            needed = std::max(needed, cells.horizontalAdvance(sample) + 12);
    }
    // A width of 0 or less takes the header default, and the final width is never below needed.
    header->resizeSection(column, std::max(width > 0 ? width : header->defaultSectionSize(), needed));
}
