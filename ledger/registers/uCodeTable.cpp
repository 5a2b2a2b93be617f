/*
 * Turns a CodeListSpec into the SQL and bound parameters of the generic code-list window. It reads
 * the "n:w" column spec and the "m:select" look-up spec, makes search-box texts into a like-filter
 * joined to the list's where part, flips the order on a title click, and maps edited fields to
 * table columns for an INSERT or UPDATE on the table named by Hint. TargetColumn is what ties the
 * spec to the editor, and both statement builders go through it. No function keeps state, so they
 * can be called in any order.
 */
#include "uCodeTable.h"

#include "common/uIBConsts.h"

#include <QRegularExpression>

namespace codelist {

namespace {

// Blanks are removed first, so " 2 " reads as 2; empty or other non-digit text gives nothing
// instead of a 0.
std::optional<int> wholeNumber(QString text)
{
    text.remove(u' ');
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The SQL with line breaks and tabs as blanks, upper-cased: keywords are found with the blanks
// around them.
QString keywordText(const QString &sql)
{
    QString text = sql.toUpper();
    for (QChar &c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    return text;
}

// One column and its value for the editor's statements; a null value binds NULL.
struct Assignment {
    QString column;
    QVariant value;
};

// A field with no target column is skipped without error. A look-up's key, even 0, takes
// precedence over text, and a field with neither leaves the value null, so its column is written
// NULL.
std::vector<Assignment> assignments(const CodeListSpec &list, const QStringList &fieldNames, const std::vector<EditedField> &fields)
{
    std::vector<Assignment> out;
    for (const EditedField &f : fields) {
        const QString target = TargetColumn(list, fieldNames, f.field);
        if (target.isEmpty())
            continue;
        QVariant value;
        if (f.key)
            value = QVariant::fromValue<qint64>(*f.key);
        else if (!f.text.isEmpty())
            value = f.text;
        out.push_back({target, value});
    }
    return out;
}

} // namespace

bool KeyIsHidden(const QString &firstFieldName)
{
    return firstFieldName.toUpper().contains(QLatin1String("GID"));
}

bool IsUserField(const QString &fieldName)
{
    return !fieldName.contains(u'_');
}

std::vector<ColumnWidth> ParseColumnSpec(const QString &columnSpec)
{
    std::vector<ColumnWidth> out;
    // Empty parts are skipped, so a trailing ';' adds nothing: "1:80;2:-3;" gives {1,80} and
    // {2,-3}.
    for (const QString &entry : columnSpec.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype colon = entry.indexOf(u':');
        if (colon < 0)
            continue;
        const auto n = wholeNumber(entry.left(colon));
        const auto w = wholeNumber(entry.mid(colon + 1));
        // An entry with either side unreadable is dropped alone; the rest of the spec still
        // counts.
        if (n && w)
            out.push_back({*n, *w});
    }
    return out;
}

std::optional<int> KeyColumnOf(const QString &columnSpec, int m)
{
    // The first match wins: with "1:80;2:-3" and m = 3 the key column is 2.
    for (const ColumnWidth &c : ParseColumnSpec(columnSpec))
        if (c.width == -m)
            return c.column;
    return std::nullopt;
}

QString LookupSelect(const QString &lookupSpec, int m)
{
    // The spec is split on ';', so a look-up SELECT cannot contain ';'. Everything after the first
    // colon is the SELECT, so it may contain colons.
    for (const QString &entry : lookupSpec.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype colon = entry.indexOf(u':');
        if (colon < 0)
            continue;
        // An unreadable number is an empty optional and never equals m; the first entry for m
        // wins.
        if (wholeNumber(entry.left(colon)) == m)
            return entry.mid(colon + 1);
    }
    return {};
}

Statement SearchFilter(const QString &selectSql, const QString &whereSql, const std::vector<SearchText> &boxes)
{
    Statement s;
    QStringList conditions;
    for (const SearchText &box : boxes) {
        // Empty boxes add neither a condition nor a parameter, so the conditions and params stay
        // in the same order as their '?'.
        if (box.text.isEmpty())
            continue;
        // Upper-cased here with the full Unicode rules, so "č" looks for "Č" whatever the
        // column's collation does with the pattern. The parameter gets the pattern's own length:
        // it would take the column's, and a longer text would be refused instead of finding
        // nothing.
        const QString pattern = box.text.toUpper() + u'%';
        // Example: the text "nov" gives the pattern "NOV%", which has 4 characters, so the
        // condition is "upper(col) like cast(? as varchar(4))".
        conditions << QStringLiteral("upper(") + ColumnOfAlias(selectSql, box.fieldName) + QStringLiteral(") like cast(? as varchar(")
                + QString::number(pattern.size()) + QStringLiteral("))");
        s.params << QVariant(pattern);
    }
    // No text at all: the caller's where part is returned unchanged, with no parameters.
    if (conditions.isEmpty()) {
        s.sql = whereSql;
        return s;
    }
    const QString joined = conditions.join(QStringLiteral(" and "));
    // With the caller's own condition the search is added after it. Otherwise it depends on the
    // SELECT: when it already contains " WHERE " (after line breaks and tabs become blanks) it
    // begins " and ", and when it does not it begins " where ".
    if (!whereSql.isEmpty())
        s.sql = whereSql + QStringLiteral(" and ") + joined;
    else if (keywordText(selectSql).contains(QLatin1String(" WHERE ")))
        s.sql = QStringLiteral(" and ") + joined;
    else
        s.sql = QStringLiteral(" where ") + joined;
    return s;
}

QString NextOrderBy(const QString &orderBySql, int position)
{
    // The pattern matches only one numeric position, optionally with "asc". So "order by 2 desc",
    // a named column or several columns all lead to ascending. Example: " order by 2" and a click
    // on 2 give " order by 2 desc"; clicking 2 again gives " order by 2 asc".
    static const QRegularExpression current(QStringLiteral("^\\s*order\\s+by\\s+(\\d+)(\\s+asc)?\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = current.match(orderBySql);
    const bool ascendingByIt = m.hasMatch() && m.captured(1).toInt() == position;
    return QStringLiteral(" order by ") + QString::number(position) + (ascendingByIt ? QStringLiteral(" desc") : QStringLiteral(" asc"));
}

QString TargetColumn(const CodeListSpec &list, const QStringList &fieldNames, int field)
{
    // An index outside the query's fields has no target, so that field is not written.
    if (field < 0 || field >= fieldNames.size())
        return {};
    const QString own = ColumnOfAlias(list.SelectSql, fieldNames[field]);
    // The field's own column is used only when the list has a prefix; with an empty ColumnPrefix
    // every field goes through its key column.
    if (!own.isEmpty() && !list.ColumnPrefix.isEmpty() && own.startsWith(list.ColumnPrefix.toUpper()))
        return own;
    // Example: with ColumnSpec "4:-2", field 2 is written to the column behind field 4's alias; a
    // key index outside the fields gives no target.
    const auto key = KeyColumnOf(list.ColumnSpec, field);
    if (!key || *key < 0 || *key >= fieldNames.size())
        return {};
    return ColumnOfAlias(list.SelectSql, fieldNames[*key]);
}

Statement InsertStatement(const CodeListSpec &list, const QStringList &fieldNames, const std::vector<EditedField> &fields,
                          const QString &unitColumn, int unitId)
{
    QStringList columns;
    Statement s;
    // The unit column comes first, so its parameter is the first '?'.
    if (!unitColumn.isEmpty()) {
        columns << unitColumn;
        s.params << QVariant::fromValue<qint64>(unitId);
    }
    for (const Assignment &a : assignments(list, fieldNames, fields)) {
        columns << a.column;
        s.params << a.value;
    }
    // With nothing to insert the result is an empty Statement, not an "insert ... () values ()".
    if (columns.isEmpty())
        return {};
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    s.sql = QStringLiteral("insert into ") + list.Hint + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
        + QStringLiteral(") values (") + marks.join(QStringLiteral(", ")) + u')';
    return s;
}

Statement UpdateStatement(const CodeListSpec &list, const QStringList &fieldNames, const std::vector<EditedField> &fields,
                          const QVariant &keyValue)
{
    if (fieldNames.isEmpty())
        return {};
    QStringList sets;
    Statement s;
    for (const Assignment &a : assignments(list, fieldNames, fields)) {
        sets << a.column + QStringLiteral(" = ?");
        s.params << a.value;
    }
    if (sets.isEmpty())
        return {};
    s.sql = QStringLiteral("update ") + list.Hint + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where ")
        + fieldNames.first() + QStringLiteral(" = ?");
    // The key is the last parameter, matching the last '?'.
    s.params << keyValue;
    return s;
}

QString UnitColumn(const QStringList &tableColumns)
{
    for (const QString &c : tableColumns)
        if (c.toUpper().contains(QLatin1String("_UNI_GID")))
            return c.toUpper();
    return {};
}

QString TableColumnsSql(const QString &table)
{
    // "first 1" reads at most one row, since only the result's column names are needed; an empty
    // table still gives them.
    return QStringLiteral("select first 1 * from ") + table;
}

} // namespace codelist
