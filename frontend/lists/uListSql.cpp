#include "uListSql.h"

#include "common/uRoutines.h"
#include "frontend/core/uDNGlot.h"
#include "frontend/core/uMetadata.h"
#include "platform/db/TypedNumber.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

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

// A number as a Czech user types it (the one reading of the detail page too: "8 000,00"),
// written for SQL with '.'; empty with the message when it is none.
QString numberLiteral(const QString &text, QString *message)
{
    const auto n = text.trimmed().isEmpty() ? std::nullopt : db::ReadTypedNumber(text);
    if (!n) {
        *message = QStringLiteral("'%1' není platné číslo.").arg(text);
        return QString();
    }
    return n->toString(u'.');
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

// --- the statement read at its top level -------------------------------------------------------------

// The blanks of SQL as the server reads them (a no-break space is none).
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The closing delimiter of a q-string opened with the character (q'{...}', q'(...)', q'!...!').
QChar qStringCloser(QChar open)
{
    switch (open.unicode()) {
    case u'(':
        return u')';
    case u'[':
        return u']';
    case u'{':
        return u'}';
    case u'<':
        return u'>';
    default:
        return open;
    }
}

// An SQL text cut into what the server reads as code, string literals, quoted names and
// comments, with the bracket depth of every character: a keyword counts only where it is code at
// depth 0, the statement's top level. Literals double their apostrophe (and quoted names their
// double quote) inside; q'<d>...<d>' literals end at their own delimiter; "--" comments end at
// the line's end and "/* */" comments are not nested, as the server has it.
class SqlText {
public:
    enum class Part : unsigned char { Code, Literal, QuotedName, Comment, LineComment };

    explicit SqlText(const QString &sql) : m_sql(sql), m_part(sql.size(), Part::Code), m_depth(sql.size(), 0)
    {
        const qsizetype n = sql.size();
        int depth = 0;
        for (qsizetype i = 0; i < n;) {
            const QChar c = sql.at(i);
            const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
            qsizetype end = i + 1;
            Part part = Part::Code;
            if ((c == u'q' || c == u'Q') && next == u'\'' && i + 2 < n && (i == 0 || !isNameChar(sql.at(i - 1)))) {
                part = Part::Literal;
                const QString closer = QString(qStringCloser(sql.at(i + 2))) + u'\'';
                const qsizetype at = sql.indexOf(closer, i + 3);
                end = at < 0 ? n : at + 2;
                m_closed = m_closed && at >= 0;
            } else if (c == u'\'' || c == u'"') {
                part = c == u'\'' ? Part::Literal : Part::QuotedName;
                bool closed = false;
                for (end = i + 1; end < n; ++end) {
                    if (sql.at(end) != c)
                        continue;
                    if (end + 1 < n && sql.at(end + 1) == c) {
                        ++end; // doubled: stays inside
                        continue;
                    }
                    closed = true;
                    ++end;
                    break;
                }
                m_closed = m_closed && closed;
            } else if (c == u'-' && next == u'-') {
                part = Part::LineComment;
                for (end = i + 2; end < n && sql.at(end) != u'\n' && sql.at(end) != u'\r'; ++end) {
                }
                m_lineCommentToEnd = end == n;
            } else if (c == u'/' && next == u'*') {
                part = Part::Comment;
                const qsizetype at = sql.indexOf(QStringLiteral("*/"), i + 2);
                end = at < 0 ? n : at + 2;
                m_closed = m_closed && at >= 0;
            } else if (c == u'(') {
                m_depth[i] = depth++;
                ++i;
                continue;
            } else if (c == u')') {
                if (--depth < 0) {
                    m_belowTop = true;
                    depth = 0;
                }
                m_depth[i] = depth;
                ++i;
                continue;
            }
            for (qsizetype j = i; j < end; ++j) {
                m_part[j] = part;
                m_depth[j] = depth;
            }
            i = end;
        }
        m_openBrackets = depth > 0;
    }

    // Code at the top level: not in a literal, a quoted name or a comment, nor in brackets.
    bool topCode(qsizetype i) const { return m_part[i] == Part::Code && m_depth[i] == 0; }
    // A name at the top level: code or a quoted name, outside brackets.
    bool topName(qsizetype i) const
    {
        return (m_part[i] == Part::Code || m_part[i] == Part::QuotedName) && m_depth[i] == 0;
    }
    bool inLiteralOrComment(qsizetype i) const { return m_part[i] != Part::Code && m_part[i] != Part::QuotedName; }
    bool inLineComment(qsizetype i) const { return m_part[i] == Part::LineComment; }

    // A top-level occurrence of a keyword: from the blank before it to the end of its last word.
    struct Match {
        qsizetype blank = -1;
        qsizetype end = -1;
        bool found() const { return blank >= 0; }
    };
    // The first top-level occurrence of the keyword at or after `from`: its words (upper-case,
    // one blank between them in `keyword`) in any case, with blanks between them, a blank before
    // and a blank, a bracket or the end of the text after.
    Match find(QStringView keyword, qsizetype from = 0) const
    {
        const qsizetype n = m_sql.size();
        for (qsizetype at = std::max<qsizetype>(from, 0); at < n; ++at) {
            if (!isBlank(m_sql.at(at)) || !topCode(at))
                continue;
            qsizetype i = at + 1;
            qsizetype k = 0;
            while (k < keyword.size() && i < n && topCode(i)) {
                if (keyword.at(k) == u' ') {
                    if (!isBlank(m_sql.at(i)))
                        break;
                    while (i < n && isBlank(m_sql.at(i)) && topCode(i))
                        ++i;
                    ++k;
                    continue;
                }
                if (m_sql.at(i).toUpper() != keyword.at(k))
                    break;
                ++i;
                ++k;
            }
            if (k == keyword.size() && (i == n || isBlank(m_sql.at(i)) || m_sql.at(i) == u'('))
                return {at, i};
        }
        return {};
    }

    // Every literal, quoted name and comment closed, and every bracket closed in its order.
    bool balanced() const { return m_closed && !m_belowTop && !m_openBrackets; }
    // A "--" comment that runs to the end of the text: whatever follows it on its line is part of
    // the comment.
    bool endsInLineComment() const { return m_lineCommentToEnd; }

private:
    QString m_sql;
    QList<Part> m_part;
    QList<int> m_depth;
    bool m_closed = true;
    bool m_belowTop = false;
    bool m_openBrackets = false;
    bool m_lineCommentToEnd = false;
};

} // namespace

QString RefusedSelectionText(const QString &reason)
{
    const QString text = QStringLiteral("Neakceptovatelný výběr.");
    return reason.trimmed().isEmpty() ? text : text + QStringLiteral("\n\n") + reason.trimmed();
}

QString NotAQueryText(const QString &viewTitle)
{
    return QStringLiteral("Seznam pohledu \u201E%1\u201C není dotaz (SELECT): pohled čte jen dotazem, "
                          "příkaz se nespustil.")
        .arg(viewTitle);
}

// --- stored SQL and macros -------------------------------------------------------------------------

QString NormaliseSql(const QString &storedSql)
{
    // On one line a "--" comment would take the rest of the statement with it, and every
    // condition put there later: the comment goes (its line break stays, as a blank).
    const SqlText text(storedSql);
    QString out;
    out.reserve(storedSql.size());
    for (qsizetype i = 0; i < storedSql.size(); ++i) {
        if (!text.inLineComment(i))
            out += storedSql.at(i);
    }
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
    return SqlText(sql).find(u"WHERE").found();
}

int ConditionPosition(const QString &sql)
{
    // The WHERE clause ends where grouping begins: a condition after GROUP BY would be refused.
    const SqlText text(sql);
    for (const QStringView keyword : {u"GROUP BY", u"HAVING", u"ORDER BY"}) {
        if (const SqlText::Match m = text.find(keyword); m.found())
            return int(m.blank);
    }
    return -1;
}

bool BalancedCondition(const QString &condition)
{
    const SqlText text(condition);
    return text.balanced() && !text.endsInLineComment();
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

namespace {

// Where a condition text inserted before stands in the SQL: the occurrence that ends where the
// next condition would go (or at the end of the SQL), else the first; -1 when absent.
qsizetype previousAt(const QString &sql, const QString &text)
{
    // Where it was put, first: the stored SQL may hold the same text elsewhere (in a subquery,
    // or as its own condition), and that one must stay.
    const int position = ConditionPosition(sql);
    const qsizetype end = position < 0 ? sql.size() : position;
    const qsizetype at = end - text.size();
    if (at >= 0 && QStringView(sql).mid(at, text.size()) == text)
        return at;
    return sql.indexOf(text);
}

} // namespace

QString RemovePrevious(const QString &sql, const QString &text)
{
    if (text.isEmpty())
        return sql;
    const qsizetype at = previousAt(sql, text);
    if (at < 0)
        return sql;
    QString out = sql;
    out.remove(at, text.size());
    return out;
}

// --- unit restriction --------------------------------------------------------------------------------

namespace {

// The names <abc>_UNI_GID the SQL holds, in order, each as the eleven characters that begin three
// before the marker, and only where `counts` accepts the marker's first character.
QStringList unitNames(const QString &sql, qsizetype end, const std::function<bool(qsizetype)> &counts)
{
    QStringList names;
    const QString upper = upperSameLength(sql);
    const qsizetype marker = meta::UnitGidMarker.size();
    for (qsizetype at = upper.indexOf(meta::UnitGidMarker, 3); at >= 3 && at < end;
         at = upper.indexOf(meta::UnitGidMarker, at + marker)) {
        if (counts(at))
            names << sql.mid(at - 3, 3 + marker);
    }
    return names;
}

} // namespace

QString UnitColumn(const QString &sql)
{
    // The select list at its top level: a sub-select or a function before the column may hold its
    // own FROM, and a sub-select its own unit column.
    const SqlText text(sql);
    const SqlText::Match from = text.find(u"FROM");
    if (!from.found())
        return QString();
    return unitNames(sql, from.blank, [&](qsizetype at) { return text.topName(at); }).value(0);
}

QString UnitRestriction(const QString &column, const QString &loginGid)
{
    // "+0" keeps the engine from reading the unit column's index for the restriction: it would
    // read that index whole before the first row (an OR of two ranges), where the index of the
    // list's order gives the first screen at once and the restriction is tested row by row.
    const QString value = column + QStringLiteral("+0");
    return u'(' + value + u'=' + GidText(loginGid) + QStringLiteral(" or (") + value + QStringLiteral(" is null))");
}

UnitForms UnitRestrictionForms(const QString &listSql, const QString &inserted, const QString &loginGid)
{
    const QString column = UnitColumn(listSql);
    if (column.isEmpty())
        return {};
    const QString restriction = UnitRestriction(column, loginGid);
    // AddWhere ends its text with the restriction: " WHERE " or " AND " and the restriction, or
    // the user's condition in brackets and " AND " and the restriction.
    if (!inserted.endsWith(restriction))
        return {};
    const qsizetype at = previousAt(listSql, inserted);
    if (at < 0)
        return {};
    const qsizetype from = at + inserted.size() - restriction.size();
    const auto with = [&](const QString &condition) {
        QString sql = listSql;
        return sql.replace(from, restriction.size(), condition);
    };
    UnitForms forms;
    forms.unitRows = with(u'(' + column + u'=' + GidText(loginGid) + u')');
    // Whether a row of none is there is all the window asks: no order to read it in.
    forms.noneRows = with(u'(' + column + QStringLiteral(" is null)"));
    if (const SqlText::Match order = SqlText(forms.noneRows).find(u"ORDER BY"); order.found())
        forms.noneRows.truncate(order.blank);
    return forms;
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

// The condition joined with the restriction and inserted; a condition that does not balance is
// refused and the SQL left as it was given (with the previous condition in it).
FilterResult insertJoined(const QString &givenSql, const QString &previous, const QString &sql,
                          const QString &userCondition, const QString &restriction)
{
    FilterResult result;
    if (!BalancedCondition(userCondition)) {
        // A bracket it closes would end the join before the restriction, a literal it leaves
        // open would take the restriction in: neither may reach the server.
        result.accepted = false;
        result.sql = givenSql;
        result.inserted = previous;
        return result;
    }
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
    return insertJoined(listSql, previous, sql, withoutRestriction(BareCondition(condition), restriction), restriction);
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
    const SqlText::Match m = SqlText(sql).find(u"ORDER BY");
    return m.found() ? upperSameLength(sql.mid(m.end)).trimmed() : QString();
}

QString RowsByKeySql(const QString &sql, const QStringList &fieldNames)
{
    QString inner = sql;
    if (const SqlText::Match m = SqlText(sql).find(u"ORDER BY"); m.found())
        inner = sql.left(m.blank);
    QStringList conditions;
    for (qsizetype i = 0; i < fieldNames.size(); ++i)
        conditions << u'"' + QString(fieldNames[i]).replace(u'"', QLatin1String("\"\"")) + QStringLiteral("\" = :k") + QString::number(i);
    return QStringLiteral("select * from (") + inner + QStringLiteral(") where ") + conditions.join(QStringLiteral(" and "));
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
    if (const SqlText::Match m = SqlText(listSql).find(u"ORDER BY"); m.found()) {
        // Without the blanks before the old ORDER BY, so that sorting again and again does not
        // grow the text.
        qsizetype end = m.blank;
        while (end > 0 && isBlank(listSql.at(end - 1)))
            --end;
        result.sql = listSql.left(end);
    }
    result.sql += QStringLiteral(" ORDER BY ") + text;
    return result;
}

QString TitleClickOrder(const QString &sql, int position)
{
    const QString n = QString::number(position);
    return OrderPartOf(sql) == n ? n + QStringLiteral(" DESC") : n;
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

QString TemplateLengthProblem(const QString &name, const QString &condition, const QString &order)
{
    const struct {
        const QString &text;
        int length;
        const char *what;
    } fields[] = {
        {name, meta::DnFilter::NameLength, "Název šablony může"},
        {condition, meta::DnFilter::ConditionLength, "Podmínky šablony mohou"},
        {order, meta::DnFilter::OrderLength, "Třídění šablony může"},
    };
    for (const auto &f : fields) {
        if (f.text.size() > f.length)
            return QStringLiteral("%1 mít nejvýše %2 znaků (zadáno %3).").arg(QString::fromUtf8(f.what)).arg(f.length).arg(f.text.size());
    }
    return QString();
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
        return FilterResult{true, lookupSql, previous, QString()};
    const QString sql = RemovePrevious(lookupSql, previous);
    // The first name <abc>_UNI_GID outside literals and comments that titles a column of the view.
    QString restriction;
    const SqlText text(sql);
    for (const QString &name : unitNames(sql, sql.size(), [&](qsizetype at) { return !text.inLiteralOrComment(at); })) {
        if (const ListColumn *column = FindColumn(columns, name)) {
            restriction = upperSameLength(column->column) + u'=' + GidText(loginGid);
            break;
        }
    }
    return insertJoined(lookupSql, previous, sql, BareCondition(condition), restriction);
}

QString LookupTitleClickSql(const QString &lookupSql, int position)
{
    return SetOrderBy(lookupSql, TitleClickOrder(lookupSql, position)).sql;
}

} // namespace listsql
