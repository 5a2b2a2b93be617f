/*
 * Runs BoundStatements on a db::Query. prepare puts in the text and binds each value by its
 * position; ExecBound then executes the statement, or OpenBound opens it. ReadRowsAndClose drains
 * an open query into two lists that run in parallel, one row per entry.
 */
#include "ledger/core/uBoundStatement.h"

#include "common/uIBConsts.h"
#include "platform/db/Database.h"

namespace {

void prepare(db::Query &query, const BoundStatement &statement)
{
    SetQuerySQL(query, statement.sql);
    // Parameter i binds the i-th '?' of the text, and the index is narrowed to int for Params.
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

void ReadRowsAndClose(db::Query &query, std::vector<QVariantList> &values, std::vector<QStringList> &texts)
{
    for (; !query.Eof(); query.Next()) {
        QVariantList rowValues;
        QStringList rowTexts;
        for (int f = 0; f < query.FieldCount(); ++f) {
            rowValues << query.Fields(f).Value();
            rowTexts << query.Fields(f).AsString();
        }
        values.push_back(rowValues);
        texts.push_back(rowTexts);
    }
    query.Close();
}
