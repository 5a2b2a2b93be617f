#pragma once
// The stored state of a cash or bank document: the columns the document window's save writes,
// read as one text. The window reads it when it shows a stored document and again, locked, just
// before it updates the row, so that a save never overwrites what another user committed in
// the meantime.
#include <QString>

#include <optional>

namespace db {
class Query;
}

// The rows a statement reads as one text: every value of every row, null told apart from an
// empty text; nothing when it reads no row. A record window reads the state of what it shows and
// compares it with the state just before it writes.
std::optional<QString> ReadRecordState(db::Query &query, const QString &sql);

// "select <the saved columns> from t_doklady where dok_gid = <key>", "with lock" when asked.
QString DocumentStateSql(qint64 key, bool lock);

// The state of the row; nothing when there is no such row. With lock, the row stays locked for
// the rest of the query's transaction. Raises db::DbError (a lock conflict while another user's
// change of the row is not committed yet).
std::optional<QString> ReadDocumentState(db::Query &query, qint64 key, bool lock = false);
