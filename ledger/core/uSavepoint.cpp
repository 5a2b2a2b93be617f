/*
 * Builds the three savepoint statements from a name and runs a step between them. runStep opens
 * the savepoint, runs the work and then the ending the caller passes; on any exception it rolls
 * back to the savepoint, releases it and rethrows. WithinSavepoint ends the step by releasing the
 * savepoint, and CommitWithinSavepoint ends it with a retaining commit of the query's transaction.
 */
#include "ledger/core/uSavepoint.h"

#include "common/uIBConsts.h"
#include "platform/db/Database.h"

QString SavepointSql(const QString &name)
{
    return QStringLiteral("SAVEPOINT ") + name;
}

QString RollbackToSavepointSql(const QString &name)
{
    return QStringLiteral("ROLLBACK TO SAVEPOINT ") + name;
}

QString ReleaseSavepointSql(const QString &name)
{
    return QStringLiteral("RELEASE SAVEPOINT ") + name;
}

namespace {

void runStep(db::Query &query, const QString &name, const std::function<void()> &work, const std::function<void()> &end)
{
    auto run = [&](const QString &sql) { ExecQuerySQL(query, sql); };
    run(SavepointSql(name));
    try {
        work();
        // end() runs inside the try, so a failing release or commit also takes the step back to
        // the savepoint before the error goes on.
        end();
    } catch (...) {
        try {
            run(RollbackToSavepointSql(name));
            run(ReleaseSavepointSql(name));
        } catch (...) {
            // The step's own error is the one to report.
        }
        throw;
    }
}

} // namespace

void WithinSavepoint(db::Query &query, const QString &name, const std::function<void()> &work)
{
    runStep(query, name, work, [&] { ExecQuerySQL(query, ReleaseSavepointSql(name)); });
}

void CommitWithinSavepoint(db::Query &query, const QString &name, const std::function<void()> &work)
{
    runStep(query, name, work, [&] {
        db::Transaction *tr = query.TransactionObj();
        if (!tr)
            throw db::DbError(QStringLiteral("Dotaz nemá transakci, do které by se krok uložil."));
        tr->CommitRetaining();
    });
}
