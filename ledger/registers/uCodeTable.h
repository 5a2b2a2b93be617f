#pragma once
// The rules and statements of the generic code-list window and its record editor, apart from
// the widgets: which fields are shown and edited, the column widths and look-up keys of a
// ColumnSpec, the look-up SELECTs of a LookupSpec, the search condition, the order after a
// title click, and the INSERT or UPDATE the editor runs. Values always travel as bound
// parameters ('?'), never inside the text.
#include "uCodeList.h"
#include "ledger/core/uBoundStatement.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace codelist {

// A statement with its parameters in the order of its '?' (a null QVariant is NULL).
using Statement = BoundStatement;

// The key rule: the list hides its first field when the field's name holds "GID" (any case).
bool KeyIsHidden(const QString &firstFieldName);
// A field whose name holds '_' (a look-up's key column) is neither edited nor listed under the
// grid.
bool IsUserField(const QString &fieldName);

// One "n:w" entry of a ColumnSpec; blanks are ignored. A negative width names column n the key
// column of look-up column -width.
struct ColumnWidth {
    int column = 0;
    int width = 0;
};
// The entries that read as two whole numbers, in their order.
std::vector<ColumnWidth> ParseColumnSpec(const QString &columnSpec);
// The column whose width is -m: the key column that stores look-up column m's choice; nothing
// when there is none.
std::optional<int> KeyColumnOf(const QString &columnSpec, int m);
// The SELECT of look-up column m ("m:select ..." up to the next ';'); empty when column m has
// none.
QString LookupSelect(const QString &lookupSpec, int m);

// A search box with text: the field shown in its column and the typed text.
struct SearchText {
    QString fieldName;
    QString text;
};
// The filter part of a search: every box's column (found behind its alias in the SELECT)
// upper-cased and compared with "like" to the upper-cased text followed by '%' (a parameter as
// long as that pattern), joined with
// " and ". Without a text the filter is the caller's WhereSql alone. The search is added to
// WhereSql with " and ", and so it is when the caller put its condition into the SELECT itself;
// otherwise it begins " where ".
Statement SearchFilter(const QString &selectSql, const QString &whereSql, const std::vector<SearchText> &boxes);

// The order after a click on the title of the column at SELECT position `position` (from 1):
// descending when the list is ordered by exactly that position ascending, else ascending.
QString NextOrderBy(const QString &orderBySql, int position);

// What the editor writes for one field i (its index in the list's query).
struct EditedField {
    int field = 0;
    QString text;              // a plain edit's text (an empty text is NULL)
    std::optional<qint64> key; // a look-up's chosen key (0 when nothing was chosen)
};

// The column an edited field is written to: the column behind its alias when that begins with
// the table's column prefix, else the column behind the alias of its key column (ColumnSpec
// "n:-i"); empty when it has neither.
QString TargetColumn(const CodeListSpec &list, const QStringList &fieldNames, int field);

// "insert into T (U, targets...) values (?, ...)": the unit column U first when the table has
// one (it receives unitId), then every edited field that has a target column.
Statement InsertStatement(const CodeListSpec &list, const QStringList &fieldNames, const std::vector<EditedField> &fields,
                          const QString &unitColumn, int unitId);
// "update T set target = ?, ... where <key field> = ?" for the record whose first field holds
// keyValue. Empty when no field has a target.
Statement UpdateStatement(const CodeListSpec &list, const QStringList &fieldNames, const std::vector<EditedField> &fields,
                          const QVariant &keyValue);

// The first of a table's column names that holds "_UNI_GID" (any case), upper-cased; empty when
// none does.
QString UnitColumn(const QStringList &tableColumns);
// One row of a code-list table (its columns are what UnitColumn reads). The table is the list's
// Hint, a name the program itself gives.
QString TableColumnsSql(const QString &table);

} // namespace codelist
