#include "frontend/detail/uSaveRun.h"

#include "common/uGlot.h"

#include <algorithm>

namespace savesql {

namespace {

QString WithError(const QString &text, const QString &databaseMessage)
{
    return text + QStringLiteral("\r\n(Err:") + databaseMessage + QLatin1Char(')');
}

// Rolls back what the failure left; a failing rollback has nothing more to undo.
void RollbackQuietly(db::Transaction &transaction)
{
    try {
        if (transaction.Active())
            transaction.Rollback();
    } catch (const db::DbError &) {
    }
}

const QString DeleteSavepoint = QStringLiteral("KV_DELETE_RECORD");

} // namespace

QString RecordBusyText()
{
    return QStringLiteral("Doklad je právě upravován, Vaše změny nebudou akceptovány.");
}

namespace {

// A trigger's refusal (the ledger's invoice lock, a commit rule) is its own sentence; any other
// failure is the wrapper's text with the engine's message.
QString RefusalText(const db::DbError &e, QString (*wrap)(const QString &))
{
    return e.ExceptionText().isEmpty() ? wrap(e.Message()) : e.ExceptionText();
}

} // namespace

QString SaveFailedText(const QString &databaseMessage)
{
    return WithError(QStringLiteral("Záznam nebyl uložen."), databaseMessage);
}

QString DeleteFailedText(const QString &databaseMessage)
{
    return WithError(QStringLiteral("Záznam nelze smazat."), databaseMessage);
}

bool HistoryExists(db::Query &query, const QString &list, const QString &value)
{
    query.SetSQL(QStringLiteral("select count(*) from dn_history where his_par = :list and his_val = :val"));
    query.Prepare();
    query.ParamByName(QStringLiteral("list")).SetString(list);
    query.ParamByName(QStringLiteral("val")).SetString(value);
    query.Open();
    const bool exists = query.Fields(0).AsInteger() != 0;
    query.Close();
    return exists;
}

void InsertHistory(db::Query &query, const QString &list, const QString &value)
{
    if (list.isEmpty() || value.isEmpty())
        return;
    query.SetSQL(QStringLiteral("insert into dn_history (his_par, his_val) values (:list, :val)"));
    query.Prepare();
    query.ParamByName(QStringLiteral("list")).SetString(list);
    query.ParamByName(QStringLiteral("val")).SetString(value);
    query.ExecSQL();
}

qint64 DrawKey(db::StoredProc &procedure, const QString &name)
{
    procedure.SetStoredProcName(name);
    procedure.ExecProc();
    return procedure.ParamByName(meta::KeyProcedureOutput).AsInteger();
}

StoredValue StoredValueOf(const db::Field &field)
{
    if (field.IsNull())
        return {};
    QByteArray bytes;
    switch (field.Kind()) {
    case db::FieldKind::Float:
        bytes = QByteArray::number(field.AsFloat(), 'g', 17);
        break;
    case db::FieldKind::Time:
        bytes = field.Value().toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
        break;
    case db::FieldKind::DateTime:
        bytes = field.AsDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
        break;
    default:
        bytes = field.AsBytes(); // texts and blobs as stored; numbers and dates in full
        break;
    }
    return {false, bytes};
}

QHash<int, StoredValue> ReadStoredValues(db::Query &query, const QList<SaveField> &fields)
{
    QHash<int, StoredValue> values;
    QStringList tablesRead;
    for (const SaveField &key : fields) {
        const QString table = key.table.trimmed();
        if (key.key != meta::KeyColumn || table.isEmpty() || key.recordText.trimmed().isEmpty() || HasTable(tablesRead, table))
            continue;
        tablesRead << table;
        const auto keyValue = FieldToSQLValue(key, key.recordText);
        if (!keyValue)
            continue;
        QList<const SaveField *> read;
        QStringList columns;
        for (const SaveField &f : fields)
            if (f.key != meta::KeyColumn && f.kind != meta::ControlKind::Image && !f.column.trimmed().isEmpty()
                && f.table.trimmed().compare(table, Qt::CaseInsensitive) == 0) {
                read << &f;
                columns << f.column.trimmed();
            }
        if (read.isEmpty())
            continue;
        try {
            query.Close();
            query.SetSQL(StoredValuesSql(table, columns, key.column, false));
            query.Prepare();
            BindParams(query, {SqlParam{QStringLiteral("k"), *keyValue}});
            query.Open();
            if (!query.Eof())
                for (int i = 0; i < read.size(); ++i)
                    values.insert(read[i]->gid, StoredValueOf(query.Fields(i)));
            query.Close();
        } catch (const db::DbError &) {
            query.Close(); // a table that cannot be read this way: its columns go unchecked
        }
    }
    return values;
}

RunResult RunSave(db::Transaction &transaction, const SavePlan &plan)
{
    if (!plan.error.isEmpty())
        return {false, plan.error};
    RunResult done;
    db::Query query(transaction.DefaultDatabase(), &transaction);
    for (const SaveStatement &st : plan.statements) {
        // The guard: the columns the update writes still hold what the record showed.
        if (!st.guardSql.isEmpty()) {
            QStringList changedMeanwhile;
            bool found = false;
            try {
                query.SetSQL(st.guardSql);
                query.Prepare();
                for (const SqlParam &p : st.params)
                    if (p.name == QLatin1String("k"))
                        BindParams(query, {p});
                query.Open();
                found = !query.Eof();
                for (int i = 0; found && i < st.expected.size(); ++i)
                    if (StoredValueOf(query.Fields(i)) != st.expected[i].value)
                        changedMeanwhile << st.expected[i].title;
                query.Close();
            } catch (const db::DbError &e) {
                query.Close();
                RollbackQuietly(transaction);
                return {false, e.IsLockConflict() ? RecordBusyText() : RefusalText(e, SaveFailedText)};
            }
            if (!found || !changedMeanwhile.isEmpty()) {
                RollbackQuietly(transaction);
                return {false, found ? ChangedMeanwhileText(changedMeanwhile) : RecordDeletedText()};
            }
        }
        try {
            query.SetSQL(st.sql);
            query.Prepare();
            BindParams(query, st.params);
            query.ExecSQL();
            if (st.returnedKeyGid != 0 && query.Active() && !query.Eof())
                done.returnedKeys.append({st.returnedKeyGid, query.Fields(0).AsString()});
            query.Close();
        } catch (const db::DbError &e) {
            RollbackQuietly(transaction);
            // The conflict text only for another user's lock; a trigger's refusal (the ledger's
            // invoice lock) in its own sentence; any other refusal (a character the database
            // cannot hold) is given as what it is.
            if (e.IsLockConflict())
                return {false, RecordBusyText()};
            return {false, RefusalText(e, SaveFailedText)};
        }
        // An update by key that finds no row: another user deleted the record since it was read.
        // Nothing of the save may stand as if it had been stored.
        if (!st.insert && query.RowsAffected() == 0) {
            RollbackQuietly(transaction);
            return {false, RecordDeletedText()};
        }
    }
    try {
        for (const HistoryEntry &h : plan.history)
            if (!HistoryExists(query, h.list, h.value))
                InsertHistory(query, h.list, h.value);
    } catch (const db::DbError &e) {
        RollbackQuietly(transaction);
        return {false, RefusalText(e, SaveFailedText)};
    }
    try {
        transaction.Commit();
    } catch (const db::DbError &e) {
        RollbackQuietly(transaction);
        return {false, RefusalText(e, SaveFailedText)};
    }
    if (std::any_of(plan.statements.begin(), plan.statements.end(), [](const SaveStatement &st) { return IsVocabularyTable(st.table); }))
        ForgetTranslations();
    return done;
}

QString NothingDeletedText(const QString &table)
{
    return QStringLiteral("Záznam v tabulce %1 nebyl nalezen; nic nebylo smazáno.").arg(table.trimmed());
}

RunResult RunDelete(db::Transaction &transaction, const QList<DeleteKey> &keys)
{
    if (keys.isEmpty())
        return {false, NoKeyColumnText(QString(), true)};
    if (std::all_of(keys.begin(), keys.end(), [](const DeleteKey &k) { return k.value.trimmed().isEmpty(); }))
        return {false, NothingDeletedText(keys.first().table)};
    db::Query query(transaction.DefaultDatabase(), &transaction);
    try {
        query.SetSQL(QStringLiteral("savepoint ") + DeleteSavepoint);
        query.ExecSQL();
    } catch (const db::DbError &e) {
        return {false, RefusalText(e, DeleteFailedText)};
    }
    auto undo = [&] {
        try {
            query.SetSQL(QStringLiteral("rollback to savepoint ") + DeleteSavepoint);
            query.ExecSQL();
        } catch (const db::DbError &) {
            RollbackQuietly(transaction);
        }
    };
    for (const DeleteKey &key : keys) {
        // A table whose key the record leaves empty holds no row of it (a second table the
        // record has no row in yet): nothing to delete there.
        if (key.value.trimmed().isEmpty())
            continue;
        try {
            query.SetSQL(QStringLiteral("delete from %1 where %2 = :k").arg(key.table.trimmed(), key.column.trimmed()));
            query.Prepare();
            bool isInteger = false;
            const qint64 number = key.numeric ? key.value.trimmed().toLongLong(&isInteger) : 0;
            if (isInteger)
                query.ParamByName(QStringLiteral("k")).SetInteger(number);
            else
                query.ParamByName(QStringLiteral("k")).SetString(key.value);
            query.ExecSQL();
        } catch (const db::DbError &e) {
            undo();
            return {false, RefusalText(e, DeleteFailedText)};
        }
        // The record's own table must lose its row; a further table may have none for it.
        if (&key == &keys.first() && query.RowsAffected() == 0) {
            undo();
            return {false, NothingDeletedText(key.table)};
        }
    }
    try {
        query.SetSQL(QStringLiteral("release savepoint ") + DeleteSavepoint);
        query.ExecSQL();
    } catch (const db::DbError &) {
        // The deletes stand; the savepoint goes with the transaction's end.
    }
    // The caller commits next, reading no text of the vocabulary before.
    if (std::any_of(keys.begin(), keys.end(), [](const DeleteKey &k) { return IsVocabularyTable(k.table); }))
        ForgetTranslations();
    return {};
}

} // namespace savesql
