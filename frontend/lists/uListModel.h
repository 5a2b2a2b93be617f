#pragma once
// The table model of a view window's list grid, over the open list query. Rows are fetched from
// the query as the grid scrolls to them (a batch at a time), so a list of any length opens as
// fast as its first screen; the cells are read from the query's fetched rows when painted, with
// no copy of the data. The grid's current row and the query's current record are kept apart:
// reading a cell does not move the query.
//
// The query belongs to the window. Whoever opens, closes or walks it tells the model: Reset()
// after it was opened or closed, SyncFetched() after rows were fetched behind the model's back
// (a walk to the last row, a count or a sum).
#include "platform/db/Database.h"

#include <QAbstractTableModel>
#include <QStringList>

class QFontMetrics;
class QHeaderView;

class TListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TListModel(QObject *parent = nullptr);

    // The query shown (nullptr: an empty model). The model reads it while it is open.
    void SetQuery(db::Query *query);
    db::Query *Query() const { return m_query; }

    // Column titles shown in the header; a field without one shows its name.
    void SetTitles(const QStringList &titles);

    // Rows fetched per step as the grid scrolls.
    static constexpr int FetchBatch = 256;

    void Reset();       // the query was opened, closed or given new SQL
    void SyncFetched(); // rows were fetched outside the model: show them
    void RowChanged(int row); // the 0-based row was read again: repaint it
    // A row read by another statement put in as the query's row recNo (Query::InsertRow), and
    // the query's row recNo taken out (Query::DeleteRow); the grid shows the change without the
    // list being read again. False, and nothing changed, when the query refuses it.
    bool InsertQueryRow(int recNo, db::Query &source);
    bool DeleteQueryRow(int recNo);

    // True when the field of a column holds numbers (integer, exact or floating point).
    bool IsNumeric(int column) const;
    // True when the field of a column holds money: an exact number with two decimals.
    bool IsMoney(int column) const;
    // A field's text as the grid shows it: money as the ledger's lists show it ("16 032,50"),
    // anything else as the field reads.
    static QString CellText(const db::Field &field);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    bool queryOpen() const;
    db::Query *m_query = nullptr;
    QStringList m_titles;
    int m_rows = 0;
    int m_columns = 0;
};

// Sets a grid column's width (the design's; 0: the header's default) widened where needed so
// that its title and, for a date column of a TListModel, a whole date in the cells' font are
// never cut.
void SetFittingColumnWidth(QHeaderView *header, const QFontMetrics &cells, int column, int width);

