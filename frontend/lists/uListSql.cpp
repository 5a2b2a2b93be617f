#include "uListSql.h"

#include "common/uRoutines.h"
#include "frontend/core/uDNGlot.h"
#include "frontend/core/uMetadata.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace listsql {

namespace {

// Keywords are found on an upper-cased copy, and positions found there are used on the SQL
// itself: the copy must keep every character where it was. QString::toUpper may grow a text
// ("ß" becomes "SS"); the per-character mapping never does.
QString upperSameLength(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = c.toUpper();
    return out;
}

QString doubledApostrophes(const QString &text)
{
    QString out = text;
    out.replace(u'\'', QStringLiteral("''"));
    return out;
}

// The starts-with comparison of the quick filter and the look-up filter edit.
QString startsWithCondition(const QString &columnReference, const QString &text)
{
    return QStringLiteral(" Upper(") + columnReference + QStringLiteral(") like '")
        + doubledApostrophes(upperSameLength(text)) + QStringLiteral("%'");
}

// A date typed as d.m.yyyy (leading zeros optional, four-digit year), else an invalid date.
QDate parseDate(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9]{1,2}\\.[0-9]{1,2}\\.[0-9]{4}$"));
    if (!shape.match(text).hasMatch())
        return QDate();
    return QDate::fromString(text, QStringLiteral("d.M.yyyy"));
}

QString invalidDateMessage(const QString &text)
{
    return QStringLiteral("'%1' není platné datum.").arg(text);
}

// A number as SQL writes it (NumberToSQL's rules); empty with the message when it is none.
QString numberLiteral(const QString &text, QString *message)
{
    if (text.trimmed().isEmpty()) {
        *message = QStringLiteral("'%1' není platné číslo.").arg(text);
        return QString();
    }
    try {
        return NumberToSQL(text);
    } catch (const ConvertError &e) {
        *message = e.Message();
        return QString();
    }
}

// True when the text begins with the word (upper-cased text), followed by a blank, a
// parenthesis or nothing.
bool beginsWithWord(const QString &upper, const QString &word)
{
    if (!upper.startsWith(word))
        return false;
    if (upper.size() == word.size())
        return true;
    const QChar next = upper.at(word.size());
    return next.isSpace() || next == u'(';
}

ConditionResult refused(const QString &message)
{
    ConditionResult r;
    r.ok = false;
    r.message = message;
    return r;
}

} // namespace

QString RefusedSelectionText()
{
    return QStringLiteral("Neakceptovatelný výběr.");
}

// --- stored SQL and macros -------------------------------------------------------------------------

QString NormaliseSql(const QString &storedSql)
{
    QString out = storedSql;
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}

QString GidText(const QString &gid)
{
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]{1,18}$"));
    const QString t = gid.trimmed();
    if (!whole.match(t).hasMatch())
        return QStringLiteral("null");
    return QString::number(t.toLongLong());
}

QString ReplaceListMacros(const QString &sql, const QString &loginGid, const QString &userGid)
{
    const QString s = ReplaceAll(sql, meta::MacroLoginGid, GidText(loginGid));
    return ReplaceAll(s, meta::MacroUserGid, GidText(userGid));
}

QString ReplaceReportMacros(const QString &sql, const QString &loginGid)
{
    const QString gid = GidText(loginGid);
    return ReplaceAll(ReplaceAll(sql, meta::MacroLoginGid, gid), meta::MacroLoginGidShort, gid);
}

QString ReplaceLanguageMacro(const QString &sql, const QString &languageCode)
{
    // The code becomes part of a column name: one that is no plain word leaves the macro, and the
    // SQL then fails to open instead of running the code.
    if (!dn::IsLanguageCode(languageCode))
        return sql;
    return ReplaceAll(sql, meta::MacroLanguage, languageCode + u'_');
}

UziMacro FindUziMacro(const QString &sql)
{
    UziMacro macro;
    const qsizetype start = sql.indexOf(QStringLiteral("%UZI"));
    if (start < 0)
        return macro;
    const qsizetype end = sql.indexOf(u'%', start + 1);
    if (end < 0)
        return macro;
    macro.text = sql.mid(start, end - start + 1);
    const QString suffixes = sql.mid(start + 4, end - start - 4);
    for (qsizetype i = 0; i < suffixes.size(); i += 3)
        macro.columns << QStringLiteral("uzi_") + suffixes.mid(i, 3);
    return macro;
}

QString ReplaceUziMacro(const QString &sql, const UziMacro &macro, const QStringList &values, QChar quote)
{
    if (macro.text.isEmpty())
        return sql;
    QString joined;
    for (const QString &value : values) {
        QString v = value;
        v.replace(quote, QString(2, quote));
        joined += v + u' ';
    }
    return ReplaceAll(sql, macro.text, quote + joined + quote);
}

// --- row limit -------------------------------------------------------------------------------------

int ParseRowLimit(const QString &text)
{
    return std::max(0, StrToIntDefTrim(text, 0));
}

QString ApplyRowLimit(const QString &sql, int limit)
{
    if (limit <= 0)
        return sql;
    qsizetype start = 0;
    while (start < sql.size() && sql.at(start).isSpace())
        ++start;
    static const QRegularExpression selectWord(QStringLiteral("^select(?![A-Za-z0-9_$])"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (!selectWord.match(sql.mid(start)).hasMatch())
        return sql;
    return QStringLiteral("select first ") + QString::number(limit) + u' ' + sql.mid(start + 6);
}

QString ListSqlToSend(const QString &listSql, const ListContext &context, bool limitShown, const QString &limitText)
{
    const QString sql = ReplaceListMacros(listSql, context.loginGid, context.userGid);
    return limitShown ? ApplyRowLimit(sql, ParseRowLimit(limitText)) : sql;
}

// --- placing conditions ----------------------------------------------------------------------------

bool HasWhere(const QString &sql)
{
    return upperSameLength(sql).contains(meta::SqlWhere);
}

int ConditionPosition(const QString &sql)
{
    // The WHERE clause ends where grouping begins: a condition after GROUP BY would be refused.
    const QString upper = upperSameLength(sql);
    for (const char *keyword : {" GROUP BY ", " HAVING ", " ORDER BY "}) {
        const qsizetype at = upper.indexOf(QLatin1String(keyword));
        if (at >= 0)
            return int(at);
    }
    return -1;
}

QString BareCondition(const QString &condition)
{
    const QString t = condition.trimmed();
    const QString upper = upperSameLength(t);
    for (const QString &word : {QStringLiteral("WHERE"), QStringLiteral("AND")}) {
        if (beginsWithWord(upper, word))
            return t.mid(word.size()).trimmed();
    }
    return t;
}

QString JoinedCondition(const QString &sql, const QString &condition)
{
    const QString bare = BareCondition(condition);
    if (bare.isEmpty())
        return QString();
    return (HasWhere(sql) ? QStringLiteral(" AND ") : meta::SqlWhere) + bare;
}

QString InsertAtConditionPosition(const QString &sql, const QString &text)
{
    const int at = ConditionPosition(sql);
    if (at < 0)
        return sql + text;
    QString out = sql;
    out.insert(at, text);
    return out;
}

QString RemovePrevious(const QString &sql, const QString &text)
{
    if (text.isEmpty())
        return sql;
    // Where it was put, first: the stored SQL may hold the same text elsewhere (in a subquery,
    // or as its own condition), and that one must stay.
    const int position = ConditionPosition(sql);
    const qsizetype end = position < 0 ? sql.size() : position;
    qsizetype at = end - text.size();
    if (at < 0 || QStringView(sql).mid(at, text.size()) != text)
        at = sql.indexOf(text);
    if (at < 0)
        return sql;
    QString out = sql;
    out.remove(at, text.size());
    return out;
}

// --- unit restriction --------------------------------------------------------------------------------

QString UnitColumn(const QString &sql)
{
    const QString upper = upperSameLength(sql);
    const qsizetype marker = upper.indexOf(meta::UnitGidMarker);
    const qsizetype from = upper.indexOf(meta::SqlFrom);
    if (marker < 3 || from < 0 || marker > from)
        return QString();
    return sql.mid(marker - 3, 11);
}

QString UnitRestriction(const QString &column, const QString &loginGid)
{
    return u'(' + column + u'=' + GidText(loginGid) + QStringLiteral(" or (") + column + QStringLiteral(" is null))");
}

QString JoinRestriction(const QString &condition, const QString &restriction)
{
    if (restriction.isEmpty())
        return condition;
    if (condition.isEmpty())
        return restriction;
    return u'(' + condition + QStringLiteral(") AND ") + restriction;
}

namespace {

// The user's condition of a text that may have been joined with this restriction before: a
// tab's remembered filter comes back as the condition when the tab is loaded again.
QString withoutRestriction(const QString &bare, const QString &restriction)
{
    if (restriction.isEmpty())
        return bare;
    if (bare == restriction)
        return QString();
    const QString tail = QStringLiteral(") AND ") + restriction;
    if (bare.startsWith(u'(') && bare.endsWith(tail))
        return bare.mid(1, bare.size() - 1 - tail.size());
    return bare;
}

FilterResult insertJoined(const QString &sql, const QString &userCondition, const QString &restriction)
{
    FilterResult result;
    result.userCondition = userCondition;
    const QString full = JoinRestriction(userCondition, restriction);
    result.inserted = JoinedCondition(sql, full);
    result.sql = InsertAtConditionPosition(sql, result.inserted);
    return result;
}

} // namespace

FilterResult AddWhere(const QString &listSql, const QString &previous, const QString &condition, const QString &loginGid)
{
    const QString sql = RemovePrevious(listSql, previous);
    const QString column = UnitColumn(sql);
    const QString restriction = column.isEmpty() ? QString() : UnitRestriction(column, loginGid);
    return insertJoined(sql, withoutRestriction(BareCondition(condition), restriction), restriction);
}

// --- key condition -------------------------------------------------------------------------------------

QString KeyLiteral(const QString &value)
{
    const QString t = value.trimmed();
    static const QRegularExpression stringLiteral(QStringLiteral("^'(?:[^']|'')*'$"));
    if (stringLiteral.match(t).hasMatch())
        return t;
    QString message;
    return numberLiteral(t, &message);
}

KeyResult AddKeyCondition(const QString &listSql, const QString &keyColumn, const QString &keyValue)
{
    KeyResult result;
    result.sql = listSql;
    const QString literal = KeyLiteral(keyValue);
    const QString column = keyColumn.trimmed();
    if (literal.isEmpty() || column.isEmpty())
        return result;
    const QString text = (HasWhere(listSql) ? QStringLiteral(" AND ") : meta::SqlWhere) + column + u'='
        + literal + u' ';
    result.sql = InsertAtConditionPosition(listSql, text);
    result.accepted = true;
    return result;
}

// --- parameters of a loaded view and dependent tabs ------------------------------------------------

ViewParam ParseViewParam(const QString &param)
{
    ViewParam p;
    const QStringList parts = param.split(u';');
    const QString first = parts.value(0);
    const qsizetype eq = first.indexOf(u'=');
    p.column = (eq < 0 ? first : first.left(eq)).trimmed();
    if (eq >= 0) {
        p.value = first.mid(eq + 1).trimmed();
        p.hasValue = eq < first.size() - 1;
    }
    for (qsizetype i = 1; i < parts.size() && !parts.at(i).isEmpty(); ++i)
        p.presetPairs << parts.at(i);
    return p;
}

QString MasterParameter(const QString &masterColumn, const QString &masterValue, const QList<QPair<QString, QString>> &extraKeys)
{
    QString param = masterColumn + u'=' + masterValue + u';';
    for (const auto &[column, value] : extraKeys) {
        if (value != QStringLiteral("-1"))
            param += column + u'=' + value + u';';
    }
    return param;
}

QStringList DependentPresetPairs(const QStringList &paramPairs, const QString &desKey)
{
    QList<QPair<QString, QString>> localOf; // (master column, local column)
    for (const QString &item : desKey.split(u';')) {
        const qsizetype eq = item.indexOf(u'=');
        if (eq > 0)
            localOf.append({item.mid(eq + 1).trimmed(), item.left(eq).trimmed()});
    }
    QStringList out;
    for (const QString &pair : paramPairs) {
        const qsizetype eq = pair.indexOf(u'=');
        const QString master = (eq < 0 ? pair : pair.left(eq)).trimmed();
        const auto hit = std::find_if(localOf.cbegin(), localOf.cend(), [&](const auto &m) {
            return m.first.compare(master, Qt::CaseInsensitive) == 0;
        });
        if (eq < 0 || hit == localOf.cend())
            out << pair;
        else
            out << hit->second + pair.mid(eq);
    }
    return out;
}

// --- columns of a list ------------------------------------------------------------------------------

QList<ListColumn> ListColumnsOf(const QList<meta::DnColumn> &rows)
{
    QList<ListColumn> columns;
    for (const meta::DnColumn &c : rows)
        columns << ListColumn{c.col_tit, c.col_tab, c.col_col, c.col_var, c.col_ord};
    return columns;
}

const ListColumn *FindColumn(const QList<ListColumn> &columns, const QString &caption)
{
    const QString wanted = upperSameLength(caption);
    for (const ListColumn &c : columns) {
        if (upperSameLength(c.title) == wanted)
            return &c;
    }
    return nullptr;
}

QString ColumnReference(const ListColumn &column)
{
    return column.table.isEmpty() ? column.column : column.table + u'.' + column.column;
}

// --- ORDER BY --------------------------------------------------------------------------------------------

QString OrderPartOf(const QString &sql)
{
    const QString upper = upperSameLength(sql);
    const qsizetype at = upper.indexOf(QStringLiteral(" ORDER BY"));
    return at < 0 ? QString() : upper.mid(at + 9).trimmed();
}

OrderResult SetOrderBy(const QString &listSql, const QString &orderText)
{
    OrderResult result;
    QString text = upperSameLength(orderText).trimmed();
    if (text.startsWith(QStringLiteral("ORDER BY")))
        text = text.mid(8).trimmed();
    result.orderPart = text;
    result.sql = listSql;
    if (text.isEmpty())
        return result;
    const qsizetype at = upperSameLength(listSql).indexOf(QStringLiteral("ORDER BY"));
    if (at >= 0) {
        // Without the blanks before the old ORDER BY, so that sorting again and again does not
        // grow the text.
        qsizetype end = at;
        while (end > 0 && listSql.at(end - 1) == u' ')
            --end;
        result.sql = listSql.left(end);
    }
    result.sql += QStringLiteral(" ORDER BY ") + text;
    return result;
}

QString TitleClickOrder(const QString &sql, int position)
{
    const QString n = QString::number(position);
    const QString upper = upperSameLength(sql);
    const qsizetype at = upper.indexOf(QStringLiteral("ORDER BY"));
    if (at < 0)
        return n;
    const QString current = upper.mid(at + 8).trimmed();
    return current == n ? n + QStringLiteral(" DESC") : n;
}

// --- quick filter -----------------------------------------------------------------------------------

ConditionResult QuickFilterCondition(const ListColumn *column, const QString &text)
{
    if (text.isEmpty())
        return ConditionResult();
    if (!column)
        return refused(RefusedSelectionText());
    const QString reference = ColumnReference(*column);
    const QString kind = column->kind.trimmed();
    ConditionResult r;
    if (kind.isEmpty()) {
        r.condition = startsWithCondition(reference, text);
    } else if (kind == QStringLiteral("DAT")) {
        const QString date = text.trimmed();
        if (!parseDate(date).isValid())
            return refused(invalidDateMessage(date));
        r.condition = reference + QStringLiteral(" = '") + date + u'\'';
    } else if (kind == QStringLiteral("INT")) {
        QString message;
        const QString number = numberLiteral(text, &message);
        if (number.isEmpty())
            return refused(message);
        r.condition = reference + QStringLiteral(" = ") + number;
    }
    return r;
}

// --- the search and sort dialog -----------------------------------------------------------------

ConditionResult SearchConditions(const QList<ConditionRow> &rows, bool caseSensitive)
{
    static const QStringList comparisons = {QStringLiteral("="),  QStringLiteral(">"),  QStringLiteral("<"),
                                            QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("<>")};
    QString where;
    for (const ConditionRow &row : rows) {
        QString value = row.value;
        if (row.kind == EditorKind::Date) {
            QString digits = value;
            digits.remove(u'.');
            if (digits.trimmed().isEmpty())
                continue;
        } else if (value.trimmed().isEmpty()) {
            continue;
        }
        QString column = row.column;
        if (row.kind == EditorKind::Calculator) {
            // A number whatever the case box says: its decimal comma always becomes a point.
            QString message;
            QString digits = value;
            digits.remove(u' ');
            digits.remove(QChar(0x00A0));
            value = numberLiteral(digits, &message);
            if (value.isEmpty())
                return refused(QStringLiteral("'%1' není platné číslo.").arg(row.value.trimmed()));
        } else if (!caseSensitive) {
            value = upperSameLength(value);
            if (row.kind == EditorKind::Plain)
                column = QStringLiteral("UPPER(") + column + u')';
        }

        QString op;
        if (row.op == QStringLiteral("ZAČ")) {
            op = QStringLiteral(" like ");
            value = u'\'' + doubledApostrophes(value) + QStringLiteral("%'");
        } else if (row.op == QStringLiteral("OBS")) {
            op = QStringLiteral(" like ");
            value = QStringLiteral("'%") + doubledApostrophes(value) + QStringLiteral("%'");
        } else if (row.op == QStringLiteral("KON")) {
            op = QStringLiteral(" like ");
            value = QStringLiteral("'%") + doubledApostrophes(value) + u'\'';
        } else if (comparisons.contains(row.op)) {
            op = u' ' + row.op + u' ';
            if (row.kind == EditorKind::Date) {
                QString date = value;
                date.remove(u' '); // a date edit may pad the day and month with blanks
                if (!parseDate(date).isValid())
                    return refused(invalidDateMessage(date));
                value = u'\'' + date + u'\'';
            } else if (row.kind == EditorKind::Plain) {
                value = u'\'' + doubledApostrophes(value) + u'\'';
            }
        } else {
            return refused(QStringLiteral("Neznámý operátor podmínky: %1").arg(row.op));
        }
        const QString comparison = column + op + value;
        where += row.negate ? QStringLiteral(" NOT (") + comparison + QStringLiteral(") AND ")
                            : comparison + QStringLiteral(" AND ");
    }
    where.chop(5);
    ConditionResult r;
    r.condition = where;
    return r;
}

QString SortOrder(const QList<SortItem> &items, const QList<ListColumn> &columns)
{
    QString order;
    for (const SortItem &item : items) {
        const ListColumn *column = FindColumn(columns, item.title);
        if (!column)
            continue;
        order += QString::number(column->order + 1) + (item.descending ? QStringLiteral(" DESC ") : QString()) + u',';
    }
    if (order.isEmpty())
        return QString();
    order.chop(1);
    return QStringLiteral("ORDER BY ") + order;
}

// --- templates ----------------------------------------------------------------------------------------

QString TemplateTextToStored(const QString &text)
{
    QString out = text;
    out.replace(u'\'', u'"');
    return out;
}

QString TemplateTextFromStored(const QString &stored)
{
    QString out = stored;
    out.replace(u'"', u'\'');
    return out;
}

QString EditedTemplateKind(const QString &oldKind, bool privateChecked)
{
    if (oldKind == QStringLiteral("X"))
        return oldKind;
    return privateChecked ? QStringLiteral("P") : QStringLiteral("G");
}

// --- look-up window -----------------------------------------------------------------------------------

QString LookupSpec::filterSource() const
{
    return pairs.isEmpty() ? QString() : pairs.first().second;
}

LookupSpec ParseLookupSpec(const QString &spec)
{
    LookupSpec s;
    const QStringList parts = spec.split(u';');
    s.viewTitle = parts.value(0);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part.isEmpty())
            continue;
        const qsizetype eq = part.indexOf(u'=');
        if (eq < 0)
            s.pairs.append({part, QString()});
        else
            s.pairs.append({part.left(eq), part.mid(eq + 1)});
    }
    return s;
}

QString LookupSqlFromView(const QString &storedSql, const QString &languageCode)
{
    return ReplaceLanguageMacro(NormaliseSql(storedSql), languageCode);
}

QString LookupTypedFilter(const QString &typed)
{
    return QStringLiteral("XXX like '") + doubledApostrophes(upperSameLength(typed)) + QStringLiteral("%'");
}

QString LookupFilterCondition(const QString &filterTemplate, const QString &columnReference)
{
    if (columnReference.isEmpty())
        return QString();
    const QString placeholder = meta::LookupFilterColumn;
    const QString replacement = QStringLiteral("Upper(") + columnReference + u')';
    QString out;
    bool inLiteral = false;
    for (qsizetype i = 0; i < filterTemplate.size();) {
        const QChar c = filterTemplate.at(i);
        if (c == u'\'')
            inLiteral = !inLiteral; // a doubled apostrophe leaves and enters again
        if (!inLiteral && QStringView(filterTemplate).mid(i).startsWith(placeholder)) {
            out += replacement;
            i += placeholder.size();
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QString LookupEditCondition(const QString &columnReference, const QString &text)
{
    return startsWithCondition(columnReference, text);
}

FilterResult AddLookupFilter(const QString &lookupSql, const QString &previous, const QString &condition,
                             const QList<ListColumn> &columns, const QString &loginGid)
{
    if (condition.trimmed().isEmpty())
        return FilterResult{lookupSql, previous, QString()};
    const QString sql = RemovePrevious(lookupSql, previous);
    QString restriction;
    const qsizetype marker = upperSameLength(sql).indexOf(meta::UnitGidMarker);
    if (marker >= 3) {
        if (const ListColumn *column = FindColumn(columns, sql.mid(marker - 3, 11)))
            restriction = upperSameLength(column->column) + u'=' + GidText(loginGid);
    }
    return insertJoined(sql, BareCondition(condition), restriction);
}

QString LookupTitleClickSql(const QString &lookupSql, int position)
{
    return SetOrderBy(lookupSql, TitleClickOrder(lookupSql, position)).sql;
}

} // namespace listsql
