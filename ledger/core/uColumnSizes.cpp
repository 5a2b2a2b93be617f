/*
 * Finds the declared sizes of text columns by opening an empty select over those columns and
 * reading each field's description; the query is closed on every path.
 */
#include "ledger/core/uColumnSizes.h"

#include "common/uIBConsts.h"
#include "platform/db/Database.h"

QList<int> TextColumnSizes(db::Query &query, const QString &table, const QStringList &columns)
{
    QList<int> sizes;
    try {
        // No row is read: the statement's description gives the sizes.
        SetQuerySQL(query, QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from ") + table
                               + QStringLiteral(" where 1 = 0"));
        query.Open();
        for (int c = 0; c < columns.size(); ++c) {
            const db::Field &field = query.Fields(c);
            // Field c belongs to column c because the select lists the columns in the given order.
            sizes << (field.Kind() == db::FieldKind::String ? field.Size() : 0);
        }
    } catch (...) {
        query.Close();
        throw;
    }
    query.Close();
    return sizes;
}
