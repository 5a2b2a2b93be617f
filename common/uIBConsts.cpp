#include "uIBConsts.h"

#include "uRoutines.h"

#include "platform/db/Database.h"

void SetQuerySQL(db::Query &query, const QString &sql)
{
    query.Close();
    query.SetSQL(sql);
}

void ExecQuerySQL(db::Query &query, const QString &sql)
{
    SetQuerySQL(query, sql);
    query.ExecSQL();
}

QString ColumnOfAlias(const QString &sql, const QString &alias)
{
    const QString text = sql.toUpper();
    const qsizetype quote = text.indexOf(u'"' + alias.toUpper() + u'"');
    if (quote < 0)
        return {};
    // The expression ends five characters before the opening quote: "<expr> as \"alias\"".
    // Scan to the left until a blank or a comma; reaching the first character of the SQL (or
    // meeting the stop only there) gives nothing.
    qsizetype i = quote - 5;
    qsizetype end = i + 1;
    while (i > 0 && text.at(i) != u' ' && text.at(i) != u',')
        --i;
    if (i <= 0)
        return {};
    return text.mid(i + 1, end - i - 1);
}

bool IsMoneyField(const db::Field &field)
{
    return field.Kind() == db::FieldKind::Number && field.Scale() == 2;
}

QString FieldDisplayText(const db::Field &field)
{
    if (IsMoneyField(field) && !field.IsNull())
        return FormatAmount(field.AsDecimal().withScale(2).units());
    return field.AsString();
}
