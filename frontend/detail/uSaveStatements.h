#pragma once
// The statements that write a detail page back to its tables, built as plain data: the field
// definitions of the page (in the order of its field query), their values and the record's
// column types go in; one insert or update per key column comes out, with every value bound as
// a typed parameter. Nothing here touches a widget or runs a statement itself: the page is the
// small interface SavePage, the window runs the plan on its detail transaction.
//
// Contract:
// - One statement per key column (col_key -1) of the page, for that column's table: an update
//   "where <key column> = :k" in edit mode, an insert in insert mode and for a table that got
//   a new key in edit mode (its row does not exist yet). A statement with no assignment is
//   left out. Table and column names come from the metadata as they are; values never enter
//   the text.
// - An update writes only the fields whose value differs from what the page showed when the
//   record was read (shownValue): what the user did not change stays as stored, whatever
//   another user stored in it meanwhile, and a value the page shows in its own form (a number
//   rounded to its decimal places, a text longer than the field's limit) is never written back
//   in that form. Each written column carries the value it held when the record was read
//   (storedValue): the update is guarded by a read of those columns with the row locked, and
//   another value there means another user changed the column meanwhile, which refuses the save
//   (uSaveRun.h). An insert writes every field of its table.
// - New keys: in edit mode a key column whose record text is empty draws a key from the
//   procedure in col_val, else SP_GEN_<table>_ID; in insert mode only from col_val (without it
//   the database supplies the key, and the insert returns it for the key's field). The key is
//   assigned, written into the field, and its table noted; tables are compared whole, ignoring
//   case and blanks around them, never as parts of another name.
// - A value means what the page shows: empty is NULL; the typed text NULL stands for the
//   record's current text, so the stored value stays. By the record's column type: texts as
//   they are (no apostrophe doubling: they are bound); numbers must be numbers (a decimal comma
//   or point, blanks between thousands allowed; an integer column takes no fraction), else the
//   save is refused with a message naming the field; a date "dd.MM.yyyy" (empty, the empty
//   mask and day 0 give NULL; another text refuses the save); a time "hh:mm[:ss]" (empty or
//   no time gives NULL); a timestamp "dd.MM.yyyy[ hh:mm[:ss]]"; a boolean False/True. A field
//   the record does not show is taken by its control: CALC as a number, DATE as a date, TIME as
//   a time, any other as a text.
// - MEMO fields are bound as text blobs "pBlob" + their number (0 for the first MEMO field in
//   field order, at most 10); IMAGE fields are not saved.
// - Computed fields (col_key -3) are evaluated for saving and written into the page before
//   their value is read; later fields see the new value.
// - HISTORY values that are not empty come out as history entries for the list named in
//   col_par, to be added when the list does not hold them yet.
#include "frontend/core/uMetadata.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace savesql {

// A value as it is bound.
struct SqlValue {
    enum class Kind { Null, Text, Integer, Decimal, Float, Boolean, Date, Time, DateTime, TextBlob };
    Kind kind = Kind::Null;
    QVariant value;

    bool operator==(const SqlValue &) const = default;
    static SqlValue Null() { return {}; }
    static SqlValue Text(const QString &text) { return {Kind::Text, text}; }
};

// One named parameter of a statement (":name" in its text).
struct SqlParam {
    QString name;
    SqlValue value;
    bool operator==(const SqlParam &) const = default;
};

// A column's value as the database holds it, compared byte for byte: NULL, or the bytes of a
// text or blob, or a fixed form of a number, date or time in its full precision.
struct StoredValue {
    bool null = true;
    QByteArray bytes;
    bool operator==(const StoredValue &) const = default;
};

// A column an update writes, with the value it held when the record was read.
struct ExpectedValue {
    QString column;
    QString title; // the field's title, as the user knows it
    StoredValue value;
};

struct SaveStatement {
    QString table;
    bool insert = false;
    QString sql;
    QList<SqlParam> params;
    // An update's guard: "select <expected columns> from <table> where <key> = :k with lock",
    // run before it (its key is the statement's parameter k); empty when nothing is checked.
    QString guardSql;
    QList<ExpectedValue> expected;
    // An insert whose key the database supplies (no key drawn for it) ends with
    // " returning <key column>": the gid of the key's field, which receives it; 0 for none.
    int returnedKeyGid = 0;
};

// One field of the page with what the save needs of its definition and of the record.
struct SaveField {
    int gid = 0;
    QString title;  // col_tit, also the record's field name
    QString table;  // col_tab
    QString column; // col_col
    meta::ControlKind kind = meta::ControlKind::None;
    int key = 0;           // col_key
    QString formula;       // col_val: key procedure (-1), formula (-3)
    QString historyList;   // col_par of a HISTORY field
    bool carry = false;    // col_cop = 1
    bool required = false; // col_req = 1
    // The record's field of that title: its type (Unknown when the record has no such field)
    // and its current text (empty without a record).
    db::FieldKind dataKind = db::FieldKind::Unknown;
    QString recordText;
    // Edit mode: the record's row could not be read (another user deleted it, or it could not be
    // opened again); the save is refused rather than written as a new record.
    bool recordMissing = false;
    // Edit mode: what the field's control showed when the record was read or last saved (for a
    // MEMO its content as stored by MemoContent). A field showing the same is not updated.
    // nullopt: always written.
    std::optional<QString> shownValue;
    // Edit mode: the column's value when the record was read or last saved; nullopt: unchecked.
    std::optional<StoredValue> storedValue;
};

// Reads a field definition row into a SaveField; the record part stays empty.
SaveField SaveFieldOf(const meta::DnColumn &column);

// The page the save reads and writes.
class SavePage {
public:
    virtual ~SavePage() = default;
    // GetCompValue for saving: nullopt for MEMO, IMAGE and a gid without a control.
    virtual std::optional<QString> Value(int gid) const = 0;
    // EvalFieldExpr for saving.
    virtual QString Evaluate(const QString &expression) = 0;
    // SetCompValue: writes the value into the field titled so (its change rules run).
    virtual void SetValue(const QString &title, const QString &value) = 0;
    // A MEMO field's content as it is stored: rich text (RTF) for a RICH memo, else its text.
    virtual QString MemoContent(int gid) const = 0;
    // The text a PWD or MEMO field shows: the typed password before scrambling, the memo's
    // text without formatting (the required test reads it).
    virtual QString PlainText(int gid) const = 0;
};

// What a field shows as a save compares it with what it showed when the record was read: a
// MEMO's content as stored, a PWD's typed text (its scrambled form differs at every reading),
// any other field's value for saving; nullopt for a field without a value (IMAGE, no control).
std::optional<QString> ComparedValue(meta::ControlKind kind, int gid, const SavePage &page);

// Runs the key procedure (no input, output parameter ID) and gives the key; a DbError when it
// fails.
using KeyDrawer = std::function<qint64(const QString &procedure)>;

struct HistoryEntry {
    QString list;
    QString value;
    bool operator==(const HistoryEntry &) const = default;
};

struct SavePlan {
    QString error; // not empty: the save is refused with this message, nothing is to be run
    QList<SaveStatement> statements;
    QStringList carry; // the values of the carried fields, in field order
    QList<HistoryEntry> history;
    QStringList newKeyTables;
    QList<int> written; // the gids of the fields the statements write, new keys included
};

enum class SaveMode { Edit, Insert };

// "Záznam mezitím smazal jiný uživatel; změny nebyly uloženy.": the edited record is gone.
QString RecordDeletedText();
// "Záznam mezitím změnil jiný uživatel (<titles>); vaše změny nebyly uloženy. ...": a column
// the user changed holds another value than when the record was read.
QString ChangedMeanwhileText(const QStringList &titles);
// "Tabulka <table> nemá na stránce klíčový sloupec; záznam nelze uložit." (deleting: "smazat.").
QString NoKeyColumnText(const QString &table, bool deleting);

// The plan of one save. In edit mode a key column left empty draws a new key (its table's row
// is inserted) only while the record's row is read; without it the save is refused. A value of
// a table without a key column on the page refuses the save (NoKeyColumnText).
SavePlan BuildSave(const QList<SaveField> &fields, SaveMode mode, SavePage &page, const KeyDrawer &drawKey);

// The key procedure of a key column: col_val, else SP_GEN_<table>_ID.
QString KeyProcedure(const SaveField &field);

// True when the list "T1;T2;" holds the table, compared whole, ignoring case.
bool HasTable(const QStringList &tables, const QString &table);

// FieldToSQLValue: the value of a field as it is bound, by the record's column type. The text
// NULL stands for the record's current text. nullopt when the text does not fit the type (a
// number column given a text, a date column given no date); *message then tells why.
std::optional<SqlValue> FieldToSQLValue(const SaveField &field, const QString &value, QString *message = nullptr);

// A number as the page shows it or the user types it, read as every number field and the quick
// filter read one (db::ReadTypedNumber: "8 000,00", "1.210,50"); nullopt when the text is no
// number ("1,2,3").
std::optional<db::Decimal> PageNumber(const QString &text);

// "select <columns> from <table> where <key column> = :k" (with lock: " with lock"): the read of
// a record's stored values and the guard of its update.
QString StoredValuesSql(const QString &table, const QStringList &columns, const QString &keyColumn, bool lock);

// Binds the statement's parameters to a prepared query.
void BindParams(db::Query &query, const QList<SqlParam> &params);

// Texts of the save.
QString MissingTableText(); // "Chybí název updatované tabulky - col_tab"
QString NotNumberText(const QString &title);
// Why a number field's text cannot be stored: too large (more digits than a number holds) or
// NotNumberText.
QString NumberProblem(const QString &title, const QString &text);
QString NotDateText(const QString &title);

} // namespace savesql
