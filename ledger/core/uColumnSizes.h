#pragma once
// The sizes of a table's text columns as the database declares them: the typing limit of the
// edits that show those columns (kv::LimitTyping), so an edit never allows less than its column
// holds (the front-end and imports store the longer values in the same tables) nor more.
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Query;
}

// One size in characters per column, in the given order; 0 for a column that holds no text.
// The table and column names are the program's own. Raises db::DbError (the query is closed
// either way).
QList<int> TextColumnSizes(db::Query &query, const QString &table, const QStringList &columns);
