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

void WithinSavepoint(db::Query &query, const QString &name, const std::function<void()> &work)
{
    auto run = [&](const QString &sql) { ExecQuerySQL(query, sql); };
    run(SavepointSql(name));
    try {
        work();
        run(ReleaseSavepointSql(name));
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
