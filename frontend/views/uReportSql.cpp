/*
 * Expands the %UZI user macro in report statements and splits the parameter definitions of menu
 * reports. UserMacro finds the macro text and UserMacroSuffixes cuts it into three-character
 * column suffixes. ExpandUserMacro checks each suffix with IsPlainName, reads the user's
 * t_uzivatele row through the caller's query and replaces the macro with one quoted literal.
 * ParseReportParams only splits text and uses no database.
 */
#include "uReportSql.h"

#include "frontend/core/uDNGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace reportsql {

QString UserMacro(const QString &sql)
{
    // The search is case-sensitive and takes only the first "%UZI".
    const qsizetype start = sql.indexOf(QLatin1String("%UZI"));
    if (start < 0)
        return {};
    // The search starts after the macro's own '%', so "%UZI%" yields "%UZI%" with no suffixes.
    const qsizetype end = sql.indexOf(u'%', start + 1);
    if (end < 0)
        return {};
    return sql.mid(start, end - start + 1);
}

QStringList UserMacroSuffixes(const QString &macro)
{
    QStringList suffixes;
    // "%UZI" and the closing '%' are stripped. A last piece shorter than three characters is kept,
    // so "%UZIJMEP%" gives "JME" and "P".
    const QString run = macro.mid(4, macro.size() - 5);
    for (qsizetype i = 0; i < run.size(); i += 3)
        suffixes << run.mid(i, 3);
    return suffixes;
}

bool IsPlainName(const QString &name)
{
    if (name.isEmpty() || name.at(0).isDigit())
        return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'$')
            return false;
    return true;
}

QString ExpandUserMacro(db::Query &query, const QString &sql, QChar delimiter)
{
    const QString macro = UserMacro(sql);
    if (macro.isEmpty())
        return sql;
    QStringList columns;
    for (const QString &suffix : UserMacroSuffixes(macro)) {
        if (!IsPlainName(suffix))
            throw db::DbError(QStringLiteral("Makro %1 nenese jméno sloupce: %2").arg(macro, suffix));
        columns << QStringLiteral("uzi_") + suffix;
    }
    // A bad suffix throws before the query is touched. Otherwise the caller's query is closed and
    // reused for the user's row.
    query.Close();
    query.SetSQL(QStringLiteral("select * from t_uzivatele where uzi_usr_gid = :usr"));
    query.Prepare();
    query.ParamByName(QStringLiteral("usr")).SetInteger(UserGid.toLongLong());
    query.Open();
    QString joined;
    for (const QString &column : columns)
        joined += query.FieldByName(column).AsString() + u' ';
    query.Close();
    const QString doubled = QString(delimiter) + delimiter;
    // With the delimiter ' the value a'b becomes 'a''b '.
    QString literal = delimiter + QString(joined).replace(delimiter, doubled) + delimiter;
    // Every occurrence of this exact macro text is replaced, but a different %UZI macro later in
    // the statement is left as it is.
    return QString(sql).replace(macro, literal);
}

QList<ReportParam> ParseReportParams(const QString &definition)
{
    QList<ReportParam> params;
    if (definition.isEmpty())
        return params;
    QStringList items = definition.split(u'\\');
    // Only one trailing empty item is dropped; empty items elsewhere become parameters with empty
    // labels.
    if (items.size() > 1 && items.last().isEmpty())
        items.removeLast(); // a closing '\' ends the last item
    for (const QString &item : items) {
        ReportParam p;
        const qsizetype semicolon = item.indexOf(u';');
        p.label = semicolon < 0 ? item : item.left(semicolon);
        // A label with '_' anywhere in it takes its first character as the type and loses its
        // first two characters: "D_Od" gives type 'D', label "Od".
        if (p.label.contains(u'_')) {
            p.type = p.label.at(0);
            p.label = p.label.mid(2);
        }
        if (semicolon >= 0) {
            // The source ends at a further ';': a view action hands the definition on with a
            // ';' after its last part.
            const QString source = item.mid(semicolon + 1).section(u';', 0, 0);
            // Without a dot the whole source is the table and the column stays empty.
            const qsizetype dot = source.indexOf(u'.');
            p.table = dot < 0 ? source : source.left(dot);
            p.column = dot < 0 ? QString() : source.mid(dot + 1);
        }
        params << p;
    }
    return params;
}

} // namespace reportsql
