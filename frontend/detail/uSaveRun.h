#pragma once
// Running a detail page's save and a list record's delete on the database, all or nothing.
//
// Contract:
// - RunSave runs the plan's statements in order on the detail transaction, then adds its
//   history values that the lists do not hold yet, then commits. At the first failing
//   statement the transaction is rolled back and nothing of the save stays; a failed commit is
//   rolled back too. An update by key that changes no row (another user deleted the record
//   meanwhile) fails the save the same way. An update with a guard first reads the columns it
//   writes with the row locked: another value than the one read with the record means another
//   user changed it meanwhile (ChangedMeanwhileText), no row means the record is gone, and a
//   row another user holds uncommitted is refused at once (RecordBusyText): never the engine's
//   own words for a conflict; a trigger's refusal (the ledger's invoice lock) is its own
//   sentence alone, for a save and a delete; any other refusal is SaveFailedText with the
//   database's reason, never the conflict text. The result says which, with the message to
//   show; the caller keeps the page open and modified on failure. An insert that returns its
//   key (the database's) hands it back with its field's gid.
// - ReadStoredValues reads, with the record, the stored values of the page's columns in each
//   table whose key the record holds, on the transaction the page reads with; everything a save
//   compares is read there and then, never later from a result another user's commit may have
//   made stale (a memo's blob replaced meanwhile is gone).
// - RunDelete runs one bound delete per key column of the record under a savepoint of the list
//   transaction: when one fails, the record's earlier deletes are undone as well and the message
//   is given; the transaction itself stays open for the caller's commit. A delete of the first
//   key's table that removes no row fails the same way (NothingDeletedText); no keys fail too.
//   A key the record leaves empty (a second table without a row for it) deletes nothing and
//   binds nothing; a record whose keys are all empty has nothing to delete.
// - A save or a delete that writes the table dn_vocabulary forgets the translations the program
//   keeps (ForgetTranslations), a save once committed, a delete before its caller commits.
// - Values are bound: a history value, a delete key are never written into the SQL text.
#include "frontend/detail/uSaveStatements.h"

#include "platform/db/Database.h"

#include <QHash>

namespace savesql {

struct RunResult {
    RunResult() = default;
    RunResult(bool succeeded, const QString &text) : ok(succeeded), message(text) {}
    bool ok = true;
    QString message;
    // The keys the database gave the inserts that return them: the key field's gid and the key.
    QList<QPair<int, QString>> returnedKeys;
};

// "Záznam nebyl uložen." CR LF "(Err:" message ")" for a failed statement or commit that is no
// lock conflict (a character the database cannot hold, a trigger's exception, a key in use).
QString SaveFailedText(const QString &databaseMessage);
// "Záznam nelze smazat." CR LF "(Err:" message ")".
QString DeleteFailedText(const QString &databaseMessage);

// "Doklad je právě upravován, Vaše změny nebudou akceptovány.": another user holds the row.
QString RecordBusyText();

RunResult RunSave(db::Transaction &transaction, const SavePlan &plan);

// A field's value as StoredValue (a blob is read at once).
StoredValue StoredValueOf(const db::Field &field);
// The stored values of the fields' columns by gid, for the tables whose key field holds the
// record's key; a table that cannot be read gives none (its columns go unchecked).
QHash<int, StoredValue> ReadStoredValues(db::Query &query, const QList<SaveField> &fields);

// True when the history list holds the value (compared as stored).
bool HistoryExists(db::Query &query, const QString &list, const QString &value);
// Adds the value to the history list; nothing when either is empty.
void InsertHistory(db::Query &query, const QString &list, const QString &value);

// Runs the key procedure on the stored procedure component and gives its output ID.
qint64 DrawKey(db::StoredProc &procedure, const QString &name);

// One key column of a list record: its table, column and the record's text; numeric when the
// list's field is a number (a text key such as "007" is bound as the text it is).
struct DeleteKey {
    QString table;
    QString column;
    QString value;
    bool numeric = false;
};

// "Záznam v tabulce <table> nebyl nalezen; nic nebylo smazáno."
QString NothingDeletedText(const QString &table);
RunResult RunDelete(db::Transaction &transaction, const QList<DeleteKey> &keys);

} // namespace savesql
