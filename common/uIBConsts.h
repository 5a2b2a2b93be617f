#pragma once
// Query routines shared by every window: putting a statement into a query component, finding
// the column behind a quoted alias of a SELECT, and a field's text as the lists show it.
#include <QString>

namespace db {
class Field;
class Query;
}

// Closes the query and makes the text its only SQL line. It neither opens nor executes the
// query: the caller opens a SELECT or executes any other statement next.
void SetQuerySQL(db::Query &query, const QString &sql);
// SetQuerySQL, then executes the statement (one that returns no rows).
void ExecQuerySQL(db::Query &query, const QString &sql);

// The column expression that the SELECT labels with the quoted alias ("... p.x_nam as \"Název\"
// ..." gives "P.X_NAM"), upper-cased; empty when the alias does not occur. Both texts are
// compared upper-cased. The expression must be written right before " as " and hold no blank or
// comma of its own; otherwise the result is empty or wrong.
QString ColumnOfAlias(const QString &sql, const QString &alias);

// Money: an exact number with two decimals (a NUMERIC(15,2) column, a sum of one).
bool IsMoneyField(const db::Field &field);
// A field's text as the lists of both programs show it: money grouped with two decimals
// ("16 032,50", FormatAmount), anything else as the field reads (AsString).
QString FieldDisplayText(const db::Field &field);
