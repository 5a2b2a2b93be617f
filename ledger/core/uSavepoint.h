#pragma once
// A step of several statements that is stored whole or not at all on a shared transaction:
// the step runs inside a savepoint; when it throws, the transaction goes back to the savepoint
// (whatever else is pending on it, such as an edit lock, stays) and the exception goes on.
#include <QString>

#include <functional>

namespace db {
class Query;
}

QString SavepointSql(const QString &name);
QString RollbackToSavepointSql(const QString &name);
QString ReleaseSavepointSql(const QString &name);

// Runs work between SAVEPOINT and RELEASE SAVEPOINT on the query's transaction.
void WithinSavepoint(db::Query &query, const QString &name, const std::function<void()> &work);
