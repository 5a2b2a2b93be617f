/*
 * Turns a detail page's field definitions and values into a plan of typed insert and update
 * statements, then binds a statement's parameters onto a prepared query. BuildSave walks the
 * fields once in order, drawing new keys, evaluating computed fields and collecting one Assignment
 * per saved value and one KeyEntry per key column. It then builds one statement per KeyEntry from
 * the assignments of the same table, converting each value with FieldToSQLValue. Every refusal
 * comes back as SavePlan::error with the statements cleared. BindParams maps each SqlValue kind
 * onto the data layer's typed setters when the caller runs the plan.
 */
#include "frontend/detail/uSaveStatements.h"

#include "platform/db/Decimal.h"
#include "platform/db/TypedNumber.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/TimeEdit.h"

#include <algorithm>

namespace savesql {

namespace {

using Kind = SqlValue::Kind;

// Day 0 of the date fields: an empty date edit reads as this date.
const QDate DayZero(1899, 12, 30);

// One field's value for its table's statement.
struct Assignment {
    QString table;
    QString column;
    QString param; // a fixed parameter name (the blobs), else numbered by the statement
    // Points into the caller's field list, which outlives the assignments because they live only
    // within BuildSave.
    const SaveField *field = nullptr;
    QString text;                  // the page's value, converted when a statement takes it
    std::optional<SqlValue> fixed; // a new key, a memo: the value as it is bound
    // Stays true for inserts and new keys; only memo and ordinary fields compute it, and an update
    // skips an assignment that is false.
    bool changed = true;           // differs from what the page showed when the record was read
};

// An empty param makes the statement number the parameter v1, v2 and so on.
Assignment assignmentOf(const SaveField &f, const QString &table, const QString &param = QString())
{
    Assignment a;
    a.table = table;
    a.column = f.column;
    a.param = param;
    a.field = &f;
    return a;
}

// One per key column, in field order; value is the record's key converted by the column's type.
struct KeyEntry {
    QString table;
    QString column;
    SqlValue value;
    int gid = 0; // the key column's field
};

QString Trimmed(const QString &text)
{
    return text.trimmed();
}

} // namespace

// Whitespace alone gives nullopt; the converters test for empty text first, so an empty field
// binds NULL rather than being refused.
std::optional<db::Decimal> PageNumber(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt; // an empty field is no number here, not 0
    return db::ReadTypedNumber(text);
}

// The too-large message is chosen only when the text splits as a typed number whose whole part has
// more digits than db::TypedWholeDigits; any other failure is reported as no number.
QString NumberProblem(const QString &title, const QString &text)
{
    const auto n = db::SplitTypedNumber(text);
    if (n && n->whole.size() > db::TypedWholeDigits)
        return QStringLiteral("Položka \"%1\": číslo je příliš velké (nejvýše %2 číslic před desetinnou čárkou).")
            .arg(title)
            .arg(db::TypedWholeDigits);
    return NotNumberText(title);
}

QString MissingTableText()
{
    return QStringLiteral("Chybí název updatované tabulky - col_tab");
}

QString NotNumberText(const QString &title)
{
    return QStringLiteral("Položka \"%1\" musí obsahovat číslo.").arg(title);
}

QString NotDateText(const QString &title)
{
    return QStringLiteral("Položka \"%1\" musí obsahovat datum.").arg(title);
}

// A PWD compares its typed text, so re-scrambling on each read never counts as a change.
std::optional<QString> ComparedValue(meta::ControlKind kind, int gid, const SavePage &page)
{
    switch (kind) {
    case meta::ControlKind::Memo:
        return page.MemoContent(gid);
    case meta::ControlKind::Pwd:
        return page.PlainText(gid);
    default:
        return page.Value(gid);
    }
}

// col_cop and col_req count only when exactly 1; the record part (dataKind, recordText,
// shownValue, storedValue) stays at its defaults.
SaveField SaveFieldOf(const meta::DnColumn &column)
{
    SaveField f;
    f.gid = column.col_gid;
    f.title = column.col_tit;
    f.table = column.col_tab;
    f.column = column.col_col;
    f.kind = column.kind();
    f.key = column.col_key;
    f.formula = column.col_val;
    f.historyList = column.col_par;
    f.carry = column.col_cop == 1;
    f.required = column.col_req == 1;
    return f;
}

// A trimmed col_val wins; otherwise the name is the prefix, the trimmed table and the suffix, so a
// table " ORDERS " gives prefix + "ORDERS" + suffix.
QString KeyProcedure(const SaveField &field)
{
    const QString own = field.formula.trimmed();
    if (!own.isEmpty())
        return own;
    return meta::KeyProcedurePrefix + field.table.trimmed() + meta::KeyProcedureSuffix;
}

// Compares whole trimmed names without case, so "ORD" never matches "ORDERS".
bool HasTable(const QStringList &tables, const QString &table)
{
    const QString wanted = table.trimmed();
    for (const QString &t : tables)
        if (t.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<SqlValue> FieldToSQLValue(const SaveField &field, const QString &value, QString *message)
{
    // Only the exact text NULL is replaced, so the record's current text is bound again and the
    // stored value stays.
    const QString text = value == QLatin1String("NULL") ? field.recordText : value;
    auto refuse = [&](const QString &why) -> std::optional<SqlValue> {
        if (message)
            *message = why;
        return std::nullopt;
    };
    // A field the record does not show is taken by its control: numbers, dates and times are
    // checked as such, never sent as a text the engine may read otherwise.
    db::FieldKind kind = field.dataKind;
    // The control's kind decides only when the record has no field of that title.
    if (kind == db::FieldKind::Unknown) {
        if (field.kind == meta::ControlKind::Calc)
            kind = db::FieldKind::Number;
        else if (field.kind == meta::ControlKind::Date)
            kind = db::FieldKind::Date;
        else if (field.kind == meta::ControlKind::Time)
            kind = db::FieldKind::Time;
    }
    switch (kind) {
    case db::FieldKind::Boolean:
        if (text.isEmpty())
            return SqlValue::Null();
        // Only the exact text False binds false; any other non-empty text binds true.
        return SqlValue{Kind::Boolean, text != QLatin1String("False")};
    case db::FieldKind::Integer: {
        if (text.trimmed().isEmpty())
            return SqlValue::Null();
        const auto n = PageNumber(text);
        // A fraction fails the round trip through toInt: "12,5" reads as 12.5, which differs from
        // its integer part, so the field is refused.
        if (!n || *n != db::Decimal::fromInt(n->toInt()))
            return refuse(NumberProblem(field.title, text));
        return SqlValue{Kind::Integer, qint64(n->toInt())};
    }
    case db::FieldKind::Number:
    case db::FieldKind::Float: {
        if (text.trimmed().isEmpty())
            return SqlValue::Null();
        const auto n = PageNumber(text);
        if (!n)
            return refuse(NumberProblem(field.title, text));
        if (kind == db::FieldKind::Float)
            return SqlValue{Kind::Float, n->toDouble()};
        // Bound as text with a decimal point, never the page's comma; BindParams parses it back
        // into a Decimal.
        return SqlValue{Kind::Decimal, n->toString(u'.')};
    }
    case db::FieldKind::Date: {
        if (kv::DateTextIsEmpty(text))
            return SqlValue::Null();
        const QDate d = kv::ParseDateText(text);
        if (!d.isValid())
            return refuse(NotDateText(field.title));
        // An empty date edit reads as day zero, so that date binds NULL like an empty text.
        return d == DayZero ? SqlValue::Null() : SqlValue{Kind::Date, d};
    }
    case db::FieldKind::Time: {
        // A time that is none (the empty mask, a half-typed time) is saved as no time.
        const QTime t = kv::ParseTimeText(text.trimmed().section(u' ', -1));
        return t.isValid() ? SqlValue{Kind::Time, t} : SqlValue::Null();
    }
    case db::FieldKind::DateTime: {
        if (kv::DateTextIsEmpty(text))
            return SqlValue::Null();
        const QString trimmed = text.trimmed();
        const QDate d = kv::ParseDateText(trimmed);
        // Everything after the first blank is the time; without one the time stays midnight.
        const QString timePart = trimmed.section(u' ', 1).trimmed();
        QTime t(0, 0);
        if (!timePart.isEmpty())
            t = kv::ParseTimeText(timePart);
        if (!d.isValid() || !t.isValid())
            return refuse(NotDateText(field.title));
        // Day zero at midnight is what an empty timestamp reads as, so it binds NULL.
        if (d == DayZero && t == QTime(0, 0))
            return SqlValue::Null();
        return SqlValue{Kind::DateTime, QDateTime(d, t)};
    }
    default:
        // Texts, and columns of a kind the page does not know: the engine converts the text.
        if (text.isEmpty())
            return SqlValue::Null();
        return SqlValue::Text(text);
    }
}

QString RecordDeletedText()
{
    return QStringLiteral("Záznam mezitím smazal jiný uživatel; změny nebyly uloženy.");
}

QString NoKeyColumnText(const QString &table, bool deleting)
{
    return QStringLiteral("Tabulka %1 nemá na stránce klíčový sloupec; záznam nelze %2.")
        .arg(table.trimmed(), deleting ? QStringLiteral("smazat") : QStringLiteral("uložit"));
}

QString ChangedMeanwhileText(const QStringList &titles)
{
    return QStringLiteral("Záznam mezitím změnil jiný uživatel (%1); vaše změny nebyly uloženy. "
                          "Zavřete záznam bez uložení a otevřete ho znovu.")
        .arg(titles.join(QStringLiteral(", ")));
}

// Table and column names enter the text as given; only the key is bound, as :k.
QString StoredValuesSql(const QString &table, const QStringList &columns, const QString &keyColumn, bool lock)
{
    return QStringLiteral("select %1 from %2 where %3 = :k").arg(columns.join(QStringLiteral(", ")), table.trimmed(), keyColumn.trimmed())
        + (lock ? QStringLiteral(" with lock") : QString());
}

SavePlan BuildSave(const QList<SaveField> &fields, SaveMode mode, SavePage &page, const KeyDrawer &drawKey)
{
    SavePlan plan;
    QList<Assignment> assignments;
    QList<KeyEntry> keys;
    int memoNumber = 0;

    // Clears the statements so a refused plan never holds half-built work; every caller returns
    // its result at once.
    auto refuse = [&](const QString &message) {
        plan.error = message;
        plan.statements.clear();
        return plan;
    };
    // A new key for the field: assigned, written into the page, its table noted.
    auto newKey = [&](const SaveField &f, const QString &procedure, bool noteTable) -> bool {
        // Only a DbError from the drawer becomes the plan's message; any other exception leaves
        // BuildSave.
        qint64 key = 0;
        try {
            key = drawKey(procedure);
        } catch (const db::DbError &e) {
            plan.error = QStringLiteral("Nový klíč z procedury %1 nelze získat.\r\n%2").arg(procedure, e.Message());
            return false;
        }
        Assignment a = assignmentOf(f, f.table);
        a.fixed = SqlValue{Kind::Integer, key};
        assignments << a;
        if (noteTable)
            plan.newKeyTables << f.table.trimmed();
        // The page shows the drawn key at once, before any statement is built, even if the plan is
        // refused later.
        page.SetValue(f.title, QString::number(key));
        return true;
    };
    // The field's value as the page holds it now differs from what it showed when read.
    auto changed = [&page](const SaveField &f) { return !f.shownValue || f.shownValue != ComparedValue(f.kind, f.gid, page); };

    // Without the record's row every key reads empty: new keys would store the edited record
    // again as a new one.
    if (mode == SaveMode::Edit && std::any_of(fields.begin(), fields.end(), [](const SaveField &f) { return f.recordMissing; }))
        return refuse(RecordDeletedText());

    for (const SaveField &f : fields) {
        // The carried value is read before this field's own formula is applied.
        if (f.carry)
            plan.carry << page.Value(f.gid).value_or(QString());
        if (f.key == meta::ComputedValue)
            page.SetValue(f.title, page.Evaluate(f.formula));

        if (f.key == meta::KeyColumn) {
            // An empty record key in edit mode notes its table, so that table's statement becomes
            // an insert; the empty key value converted below is then never bound.
            if (mode == SaveMode::Edit && f.recordText.trimmed().isEmpty() && !newKey(f, KeyProcedure(f), true))
                return refuse(plan.error);
            QString message;
            const auto keyValue = FieldToSQLValue(f, f.recordText, &message);
            if (!keyValue)
                return refuse(message);
            keys << KeyEntry{f.table, f.column, *keyValue, f.gid};
            // In insert mode a key is drawn only from col_val; the table is not noted because
            // every statement is already an insert.
            if (mode == SaveMode::Insert && !f.formula.trimmed().isEmpty() && !newKey(f, f.formula.trimmed(), false))
                return refuse(plan.error);
        } else if (f.kind == meta::ControlKind::Memo) {
            const QString content = page.MemoContent(f.gid);
            // Memos are numbered across all tables in field order, so the first MEMO field is
            // pBlob0 wherever it lives.
            Assignment a = assignmentOf(f, f.table.trimmed(), meta::BlobParameter + QString::number(memoNumber++));
            a.fixed = SqlValue{Kind::TextBlob, content};
            a.changed = changed(f);
            assignments << a;
        } else if (f.kind != meta::ControlKind::Image) {
            Assignment a = assignmentOf(f, f.table);
            a.text = page.Value(f.gid).value_or(QString());
            a.changed = changed(f);
            assignments << a;
        }
    }

    // The statements: an update takes the changed values only, an insert every value.
    for (const KeyEntry &key : keys) {
        const QString table = Trimmed(key.table);
        if (table.isEmpty())
            return refuse(MissingTableText());
        SaveStatement st;
        st.table = table;
        // An edit of a table noted with a new key inserts its row, since that row does not exist
        // yet.
        st.insert = mode == SaveMode::Insert || HasTable(plan.newKeyTables, table);
        QStringList columns, places;
        for (const Assignment &a : assignments) {
            // Table names match ignoring case and blanks; an update skips every value the user did
            // not change.
            if (Trimmed(a.table).compare(table, Qt::CaseInsensitive) != 0 || (!st.insert && !a.changed))
                continue;
            SqlValue value;
            if (a.fixed) {
                value = *a.fixed;
            } else {
                const SaveField &f = *a.field;
                QString v = a.text;
                // A history entry comes only from a value this statement writes, once per list and
                // value pair.
                if (f.kind == meta::ControlKind::History && !f.historyList.isEmpty() && !v.isEmpty()) {
                    const HistoryEntry entry{f.historyList, v};
                    if (!plan.history.contains(entry))
                        plan.history << entry;
                }
                // A time that does not parse is cleared, so a column of any type receives NULL
                // rather than a half-typed time.
                if (f.kind == meta::ControlKind::Time && !kv::ParseTimeText(v).isValid())
                    v.clear();
                QString message;
                const auto sqlValue = FieldToSQLValue(f, v, &message);
                if (!sqlValue)
                    return refuse(message);
                value = *sqlValue;
            }
            // Numbered by position among the statement's parameters: with two already bound the
            // next is v3; blob parameters keep their fixed names.
            const QString name = a.param.isEmpty() ? QStringLiteral("v%1").arg(st.params.size() + 1) : a.param;
            columns << a.column.trimmed();
            places << QLatin1Char(':') + name;
            st.params << SqlParam{name, value};
            // Each gid is listed once, even when a field is written by more than one statement.
            if (!plan.written.contains(a.field->gid))
                plan.written << a.field->gid;
            // Only an update with a stored value gets a guard entry; inserts and unchecked fields
            // compare nothing.
            if (!st.insert && a.field->storedValue)
                st.expected << ExpectedValue{a.column.trimmed(), a.field->title, *a.field->storedValue};
        }
        if (columns.isEmpty())
            continue;
        if (st.insert) {
            st.sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(QStringLiteral(", ")),
                                                                         places.join(QStringLiteral(", ")));
            // A key the page did not draw is the database's: the insert gives it back.
            const QString keyColumn = key.column.trimmed();
            // When the key column is not among the inserted columns the database supplies the key:
            // in insert mode without col_val the key field has no assignment, so the insert
            // returns the key for that field.
            if (!keyColumn.isEmpty() && !columns.contains(keyColumn, Qt::CaseInsensitive)) {
                st.sql += QStringLiteral(" returning ") + keyColumn;
                st.returnedKeyGid = key.gid;
            }
        } else {
            QStringList sets;
            for (qsizetype i = 0; i < columns.size(); ++i)
                sets << columns[i] + QStringLiteral(" = ") + places[i];
            // The key parameter k is appended after all value parameters.
            st.sql = QStringLiteral("update %1 set %2 where %3 = :k").arg(table, sets.join(QStringLiteral(", ")), key.column.trimmed());
            st.params << SqlParam{QStringLiteral("k"), key.value};
            QStringList guarded;
            for (const ExpectedValue &e : st.expected)
                guarded << e.column;
            // The guard reads exactly the columns the update writes, with the row locked, using
            // the same :k.
            if (!guarded.isEmpty())
                st.guardSql = StoredValuesSql(table, guarded, key.column, true);
        }
        plan.statements << st;
    }
    // A value whose table has no key on the page has no row to go to.
    for (const Assignment &a : assignments) {
        const QString table = Trimmed(a.table);
        auto sameTable = [&](const KeyEntry &k) { return Trimmed(k.table).compare(table, Qt::CaseInsensitive) == 0; };
        if (!table.isEmpty() && std::none_of(keys.begin(), keys.end(), sameTable))
            return refuse(NoKeyColumnText(table, false));
    }
    return plan;
}

void BindParams(db::Query &query, const QList<SqlParam> &params)
{
    for (const SqlParam &p : params) {
        // Each parameter name must appear in the query's text, since every one is looked up by
        // name.
        db::Param &param = query.ParamByName(p.name);
        const QVariant &v = p.value.value;
        switch (p.value.kind) {
        case Kind::Null:
            param.Clear();
            break;
        case Kind::Text:
            param.SetString(v.toString());
            break;
        case Kind::Integer:
            param.SetInteger(v.toLongLong());
            break;
        case Kind::Decimal:
            // The text comes from toString with a point, so it parses; a text that did not would
            // bind a default Decimal.
            param.SetDecimal(db::Decimal::parse(v.toString()).value_or(db::Decimal()));
            break;
        case Kind::Float:
            param.SetFloat(v.toDouble());
            break;
        case Kind::Boolean:
            // The engine reads these words as a boolean.
            param.SetString(v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            break;
        case Kind::Date:
            param.SetDate(v.toDate());
            break;
        case Kind::Time:
            // The data layer binds no time of day; the engine reads this fixed form as one.
            param.SetString(v.toTime().toString(QStringLiteral("HH:mm:ss")));
            break;
        case Kind::DateTime:
            param.SetDateTime(v.toDateTime());
            break;
        case Kind::TextBlob:
            param.SetTextBlob(v.toString());
            break;
        }
    }
}

} // namespace savesql
