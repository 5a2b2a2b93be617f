/*
 * Evaluates a detail page's field formulas and change rules, and the checks made when a field is
 * left, over the FieldPage interface. EvalFieldExpr puts field values in place of titles in an
 * expression, hands it to TCalcul, and converts the result back to the page's number or date text.
 * ChangeRules::Run splits a field's change rules into assignments and writes each result into its
 * target through SetCompValue, tracking running gids to stop chains that come back or grow too
 * deep. The rest build leave messages and the counting query for a unique field.
 */
#include "uFieldRules.h"

#include "frontend/calc/uCalcul.h"
#include "frontend/core/uDNGlot.h"
#include "frontend/core/uDNRoutines.h"

#include "platform/os/Formats.h"
#include "platform/ui/DateEdit.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace fieldrules {

namespace {

// Day numbers of the formulas count from this day.
const QDate DayZero(1899, 12, 30);

bool isOperator(QChar c)
{
    // Only these six characters delimit titles and mark a computed expression; blanks and commas
    // do not.
    return c == u'(' || c == u')' || c == u'*' || c == u'+' || c == u'-' || c == u'/';
}

bool holdsOperator(const QString &text)
{
    for (QChar c : text)
        if (isOperator(c))
            return true;
    return false;
}

// A number as the page writes it: optional sign, digits, a decimal comma or point, an exponent.
bool isNumberText(const QString &text)
{
    // Matches "12,5", " -3e2 " and "7.", but not "1 000".
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d+([.,]\\d*)?([eE][+-]?\\d+)?\\s*$"));
    return number.match(text).hasMatch();
}

double numberOf(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    return t.toDouble(ok);
}

// "DATE(<date>)" at the start of the text: the date replaced by its day number. False when the
// date text is no date, or "DATE(" stands anywhere else (the computation then fails).
bool replaceDates(QString &u, bool &isDate)
{
    const QString fn = meta::DateFunction;
    while (u.contains(fn)) {
        if (!u.startsWith(fn))
            return false;
        u.remove(0, fn.size());
        // Without a closing parenthesis the whole rest of the text is taken as the date.
        const qsizetype close = u.indexOf(u')');
        const QString dateText = close < 0 ? u : u.left(close);
        const QDate date = kv::ParseDateText(dateText);
        if (!date.isValid())
            return false;
        // Days are counted from DayZero, so 1 January 1900 becomes 2, and anything after the ')'
        // is kept after the number.
        u = QString::number(DayZero.daysTo(date)) + (close < 0 ? QString() : u.mid(close + 1));
        isDate = true;
    }
    return true;
}

} // namespace

std::optional<QString> GetCompValue(const FieldPage &page, int gid, bool forSaving)
{
    return page.ControlValue(gid, forSaving);
}

void SetCompValue(FieldPage &page, const QString &title, const QString &value)
{
    // The title is translated before the lookup; a label the page does not know (negative gid)
    // writes nothing.
    const int gid = page.GidOfLabel(dn::Translate(title));
    if (gid >= 0)
        page.WriteValue(gid, value);
}

meta::ControlKind FieldKindByTitle(const FieldPage &page, const QString &title)
{
    // Titles are compared exactly, letter case counting; None is returned when no field has the
    // title.
    for (const PageField &f : page.PageFields())
        if (f.title == title)
            return f.kind;
    return meta::ControlKind::None;
}

QString EvalFieldExpr(const FieldPage &page, TCalcul &calcul, const QString &expression, bool forSaving)
{
    // Titles are found and scanned in the upper-cased expression as it was passed in, and replaced
    // in the text as far as it has been substituted.
    const QString upperExpression = expression.toUpper();
    QString u = upperExpression;
    bool plainCopy = true;
    for (const PageField &field : page.PageFields()) {
        const QString title = field.title.toUpper();
        if (title.isEmpty() || !u.contains(title))
            continue;
        // Only the title's first occurrence in the original expression is examined. The scan runs
        // from it to the next operator.
        const qsizetype from = upperExpression.indexOf(title);
        if (from < 0)
            continue;
        qsizetype end = from;
        while (end < upperExpression.size() && !isOperator(upperExpression.at(end)))
            ++end;
        // Any title followed by an operator sends the expression to the calculator. An expression
        // that is only a title stays a plain copy of the field's value.
        if (end < upperExpression.size())
            plainCopy = false;
        // Only a title standing directly before an operator, or at the end, is a title.
        if (upperExpression.mid(from, end - from) == title)
            u = dn::ReplaceAll(u, title, page.ControlValue(field.gid, forSaving).value_or(QString()));
    }
    const QString substituted = u;
    if (plainCopy)
        return substituted;

    // Points are what the calculator reads, so decimal commas from the field values are turned
    // into points here.
    u.replace(u',', u'.');
    bool isDate = false;
    if (!replaceDates(u, isDate))
        return QString();
    // "5." is no number for the formulas: "5.0" is.
    for (qsizetype i = 0; i < u.size(); ++i)
        if (u.at(i) == u'.' && (i + 1 == u.size() || !u.at(i + 1).isDigit()))
            u.insert(++i, u'0');

    calcul.Formula = u;
    QString result = u;
    // When Evaluate fails, u keeps the substituted expression, and the operator test below then
    // yields an empty result.
    if (calcul.Evaluate(result))
        u = result;
    u.remove(u'"');
    u.replace(u'.', kv::formats().decimalSeparator);
    // "-5" holds an operator but passes as a number; "2+x" left over from a failed evaluation does
    // not.
    if (holdsOperator(u) && !isNumberText(u))
        return QString(); // the computation failed
    if (isDate) {
        bool ok = false;
        const double days = numberOf(u, &ok);
        if (!ok)
            return QString();
        // The day number is cut toward zero before it is added, so 32.7 gives the date 32 days
        // after DayZero.
        return kv::DateText(DayZero.addDays(qint64(std::trunc(days))));
    }
    return u;
}

QList<Assignment> ParseChangeRules(const QString &colChg)
{
    QList<Assignment> out;
    QString rules = colChg;
    while (!rules.isEmpty()) {
        const qsizetype semicolon = rules.indexOf(u';');
        const QString assignment = semicolon < 0 ? rules : rules.left(semicolon);
        // A trailing ';' leaves an empty rest, so no empty assignment is added at the end; ";;" in
        // the middle does give one with an empty target and expression.
        rules = semicolon < 0 ? QString() : rules.mid(semicolon + 1);
        Assignment a;
        const qsizetype eq = assignment.indexOf(u'=');
        // The target is trimmed on both sides: "Celkem = Cena*Pocet; Dph = Celkem*0.21" names Dph,
        // not " Dph", and a rule list written over several lines names its targets the same.
        if (eq >= 0)
            a.target = assignment.left(eq).trimmed();
        // Without '=' the index is -1, so the whole text becomes the expression and the target
        // stays empty. Only leading blanks are stripped from it.
        QString expression = assignment.mid(eq + 1);
        while (expression.startsWith(u' '))
            expression.remove(0, 1);
        a.expression = expression;
        out << a;
    }
    return out;
}

bool ChangeRules::Run(int gid)
{
    if (gid < 0)
        return true;
    // Refuses a gid that is already running somewhere up the chain, and any chain already MaxDepth
    // deep.
    if (m_running.contains(gid) || m_running.size() >= MaxDepth)
        return false;
    QString rules;
    for (const PageField &f : m_page.PageFields())
        if (f.gid == gid) {
            rules = f.changeRules;
            break;
        }
    if (rules.isEmpty())
        return true;
    m_running.insert(gid);
    // The guard removes the gid on every way out of the loop, so a later change can run the same
    // rules again.
    struct Release {
        QSet<int> &set;
        int gid;
        ~Release() { set.remove(gid); }
    } release{m_running, gid};
    for (const Assignment &a : ParseChangeRules(rules)) {
        const QString value = EvalFieldExpr(m_page, m_calcul, a.expression, true);
        // An assignment without a target is still evaluated but writes nothing.
        if (!a.target.isEmpty())
            SetCompValue(m_page, a.target, value);
    }
    return true;
}

QString LookupValueForKind(meta::ControlKind kind, const QString &value)
{
    if (kind != meta::ControlKind::Time)
        return value;
    // "9:30:00" keeps "9:30" and "12:30:00" keeps "12:30": the seconds are dropped.
    return value.left(value.size() == 7 ? 4 : 5);
}

void CopyLookupRow(FieldPage &page, const listsql::LookupSpec &spec, const std::function<QString(const QString &)> &rowField)
{
    for (const auto &[target, source] : spec.pairs)
        SetCompValue(page, target, LookupValueForKind(FieldKindByTitle(page, target), rowField(source)));
}

QString RequiredText()
{
    return QStringLiteral("Tato položka je povinná.");
}

QString RequiredDateText()
{
    // Differs from RequiredText only by the missing final period.
    return QStringLiteral("Tato položka je povinná");
}

QString NotUniqueText()
{
    return QStringLiteral("Hodnota položky není jedinečná.");
}

QString BadDateText()
{
    return QStringLiteral("Špatný formát datumu.");
}

QString MaskedLeaveMessage(const QString &text, int tag, bool required, const std::function<bool()> &isUnique)
{
    // Tag -1 marks a unique field, which is always required. Uniqueness is checked only for a
    // non-empty text, and isUnique is called only then.
    if (tag == -1) {
        if (text.isEmpty())
            return RequiredText();
        if (!isUnique())
            return NotUniqueText();
        return QString();
    }
    return required && text.isEmpty() ? RequiredText() : QString();
}

DateLeave DateLeaveCheck(const QString &text, int tag)
{
    DateLeave leave;
    const bool empty = kv::DateTextIsEmpty(text);
    if (!empty && !kv::ParseDateText(text).isValid())
        leave.badFormat = true;
    // A bad format is reported for any tag, but the message is set only for a required (tag 1)
    // field, and then it is the required text.
    if ((empty || leave.badFormat) && tag == 1)
        leave.message = RequiredDateText();
    return leave;
}

QString CalcLeaveMessage(const QString &text, int tag)
{
    if (tag != 1)
        return QString();
    bool ok = false;
    // Blanks are removed first, so "1 000" reads as 1000. Zero counts as empty, while a non-empty
    // text that is no number passes.
    const double value = numberOf(QString(text).remove(u' '), &ok);
    if (text.trimmed().isEmpty() || (ok && value == 0))
        return RequiredText();
    return QString();
}

bool IsPlainIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return identifier.match(name).hasMatch();
}

UniqueQuery UniqueCountQuery(const QString &table, const QString &column, const QList<KeyValue> &keys)
{
    UniqueQuery q;
    // Table, column and key names are pasted into the SQL text, so every one must be a plain
    // identifier; values only ever go in as '?' parameters.
    bool plain = IsPlainIdentifier(table) && IsPlainIdentifier(column);
    for (const KeyValue &k : keys)
        plain = plain && IsPlainIdentifier(k.column);
    if (!plain) {
        q.message = QStringLiteral("Jedinečnost položky nelze ověřit: tabulka nebo sloupec položky nemá platný název.");
        return q;
    }
    q.ok = true;
    q.sql = QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + column + QStringLiteral(" = ?");
    // The record is left out only when there are keys and each key value is non-blank. A new
    // record without a key counts every row holding the value.
    bool known = !keys.isEmpty();
    for (const KeyValue &k : keys)
        known = known && !k.value.trimmed().isEmpty();
    if (known) {
        // The record itself is no other record holding the value: left out by its whole key.
        QStringList parts;
        for (const KeyValue &k : keys) {
            parts << k.column + QStringLiteral(" is not null and ") + k.column + QStringLiteral(" = ?");
            q.keyValues << k.value.trimmed();
        }
        // With table T, column C and key ID=5 the text is "select count(*) from T where C = ? and
        // not (ID is not null and ID = ?)". The first '?' is the value checked, and keyValues fill
        // the rest in order.
        q.sql += QStringLiteral(" and not (") + parts.join(QStringLiteral(" and ")) + u')';
    }
    return q;
}

} // namespace fieldrules
