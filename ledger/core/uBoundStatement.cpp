#include "ledger/core/uBoundStatement.h"

#include "common/uIBConsts.h"
#include "platform/db/Database.h"

namespace {

void prepare(db::Query &query, const BoundStatement &statement)
{
    SetQuerySQL(query, statement.sql);
    for (qsizetype i = 0; i < statement.params.size(); ++i)
        query.Params(int(i)).SetValue(statement.params[i]);
}

} // namespace

void ExecBound(db::Query &query, const BoundStatement &statement)
{
    prepare(query, statement);
    query.ExecSQL();
}

void OpenBound(db::Query &query, const BoundStatement &statement)
{
    prepare(query, statement);
    query.Open();
}
