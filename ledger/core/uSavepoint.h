#pragma once
// A step of several statements that is stored whole or not at all on a shared transaction:
// the step runs inside a savepoint; when it throws, the transaction goes back to the savepoint
// (whatever else is pending on it, such as an edit lock, stays) and the exception goes on.
// A step that is committed at once keeps its savepoint until the commit has been taken: a
// refused commit (the database or a commit trigger may refuse it) takes the step back too, so
// a step the user then abandons leaves the next commit of the shared transaction nothing of it
// to store.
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
// Runs work after SAVEPOINT and commits the query's transaction with retaining (which ends the
// savepoint); when the work or the commit fails, back to the savepoint.
void CommitWithinSavepoint(db::Query &query, const QString &name, const std::function<void()> &work);
