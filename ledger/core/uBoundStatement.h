#pragma once
// A statement whose values travel as bound parameters, never inside its text, and the one
// routine that runs it. The plain units build these; the windows only run them.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace db {
class Query;
}

// The statement with its parameters in the order of its '?' (a null QVariant is NULL).
struct BoundStatement {
    QString sql;
    QVariantList params;
    bool isEmpty() const { return sql.isEmpty(); }
    friend bool operator==(const BoundStatement &, const BoundStatement &) = default;
};

// The values as the statements bind them: a text as it is (an empty text is '', never NULL),
// a key as a 64-bit whole number.
inline QVariant BoundText(const QString &text)
{
    return QVariant(QString(text));
}
inline QVariant BoundKey(qint64 key)
{
    return QVariant::fromValue<qint64>(key);
}

// Puts the statement into the query (SetQuerySQL), binds its parameters and executes it.
// Raises db::DbError.
void ExecBound(db::Query &query, const BoundStatement &statement);
// The same for a SELECT: the query is left open on its first row.
void OpenBound(db::Query &query, const BoundStatement &statement);
// Reads the open query's rows from the current one to the end, each as its field values and as
// the texts the grids show, and closes it. Raises db::DbError.
void ReadRowsAndClose(db::Query &query, std::vector<QVariantList> &values, std::vector<QStringList> &texts);
