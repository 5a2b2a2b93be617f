#pragma once
// The database components the windows work with: one attachment (Database), any number of
// transactions on it (Transaction), statements with a buffered result (Query) and stored
// procedures with output parameters (StoredProc), over the Firebird client's object interface.
//
// A database name that is a plain path opens through the embedded engine; "host:path" goes
// through the Firebird server. Texts cross the connection in WIN1250 (see Win1250.h).
// Every failure is a DbError carrying Firebird's own message and codes.
#include "DbError.h"
#include "Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatement;
class IResultSet;
class IMessageMetadata;
} // namespace Firebird

namespace db {

class Transaction;
class Query;

// One attachment to a database.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    // The database name: a path (embedded engine) or "host:path" / "host/port:path" (server).
    QString DatabaseName() const { return m_name; }
    void SetDatabaseName(const QString &name) { m_name = name; }

    // Connection parameters as "name=value" lines: "user_name=SYSDBA", "password=...",
    // "lc_ctype=WIN1250", "sql_role_name=...". Names ignore case.
    QStringList &Params() { return m_params; }
    const QStringList &Params() const { return m_params; }
    QString Param(const QString &name) const;
    void SetParam(const QString &name, const QString &value);

    int SQLDialect() const { return m_dialect; }
    void SetSQLDialect(int dialect) { m_dialect = dialect; }

    // Runs before every connect; it may change the name and the parameters.
    std::function<void(Database &)> BeforeConnect;

    void Open();  // connect; a DbError when it fails
    void Close(); // roll back what is still open, then disconnect
    bool Connected() const { return m_att != nullptr; }
    void SetConnected(bool on) { on ? Open() : Close(); }

    // The transaction a Query or StoredProc uses when it names none.
    Transaction *DefaultTransaction() const { return m_defaultTransaction; }
    void SetDefaultTransaction(Transaction *tr) { m_defaultTransaction = tr; }

    Firebird::IAttachment *attachment() const { return m_att; }

private:
    friend class Transaction;
    friend class Query;
    void attach(Transaction *tr);
    void detach(Transaction *tr);
    void attachQuery(Query *q);
    void detachQuery(Query *q);

    QString m_name;
    QStringList m_params;
    int m_dialect = 3;
    Firebird::IAttachment *m_att = nullptr;
    Transaction *m_defaultTransaction = nullptr;
    std::vector<Transaction *> m_transactions;
    std::vector<Query *> m_queries;
};

// A blocking call of the GUI thread that a termination signal may cancel (a big list's open and
// fetch, which only read): while one lives, CancelBlockedCalls cancels the statement its database
// runs, and that statement fails with a DbError, which the caller reads as the stop
// (kv::StopRequested()).
class CancellableCall {
public:
    explicit CancellableCall(Database &database);
    ~CancellableCall();
    CancellableCall(const CancellableCall &) = delete;
    CancellableCall &operator=(const CancellableCall &) = delete;

private:
    Firebird::IAttachment *m_att;
};
// Cancels what the databases of the live CancellableCalls run; with closeConnection, closes
// their connections instead (a server cancels no statement while it sorts; the server rolls
// back what the connection had not committed). From any thread (not from a signal handler);
// does nothing when no CancellableCall lives.
void CancelBlockedCalls(bool closeConnection);

// A transaction on one database: read committed, record versions, NOWAIT, so a conflict with
// another user's uncommitted row is refused at once. It starts with the first statement that
// needs it and ends only by an explicit call.
class Transaction : public QObject {
    Q_OBJECT
public:
    explicit Transaction(Database *database = nullptr, QObject *parent = nullptr);
    ~Transaction() override;

    Database *DefaultDatabase() const { return m_db; }
    void SetDefaultDatabase(Database *database);

    void StartTransaction(); // no-op when already active
    void Commit();           // closes the open results of its queries
    void CommitRetaining();  // keeps the transaction and its results open
    void Rollback();         // closes the open results of its queries
    void RollbackRetaining();
    bool Active() const { return m_tra != nullptr; }
    bool InTransaction() const { return Active(); }

    // A read-only transaction: the database refuses every write made in it. Takes effect at
    // the next start.
    void SetReadOnly(bool on) { m_readOnly = on; }
    bool ReadOnly() const { return m_readOnly; }

    // The live handle; starts the transaction when needed.
    Firebird::ITransaction *handle();

private:
    friend class Database;
    friend class Query;
    void end(bool commit, bool retaining);
    void forget(); // the database went away under it
    void attachQuery(Query *q);
    void detachQuery(Query *q);

    Database *m_db = nullptr;
    Firebird::ITransaction *m_tra = nullptr;
    std::vector<Query *> m_queries;
    bool m_readOnly = false;
};

// The kind of a field or parameter, as the program reads it.
enum class FieldKind { String, Integer, Number, Float, Date, Time, DateTime, Blob, TextBlob, Boolean, Unknown };

class Field;
class Param;

// A statement and its result. Rows are fetched on demand and kept, so First() and
// RecordCount() work like a buffered dataset.
class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(Database *database = nullptr, Transaction *transaction = nullptr, QObject *parent = nullptr);
    ~Query() override;

    Database *DatabaseObj() const { return m_db; }
    void SetDatabase(Database *database);
    Transaction *TransactionObj() const;
    void SetTransaction(Transaction *tr);

    // The SQL text. Setting it closes the query and forgets its preparation and parameters.
    QString SQL() const { return m_sql; }
    void SetSQL(const QString &sql);

    // Parameter checking (on by default): when off, the text goes to the database exactly as it
    // stands and has no parameters, so a colon or question mark anywhere in it is the
    // database's to read (a script run as it was written). Set before Prepare or Open.
    void SetParamCheck(bool on);
    bool ParamCheck() const { return m_paramCheck; }

    // Named parameters (":name") are found in the text when it is prepared, outside strings,
    // quoted names and comments; PSQL bodies (EXECUTE BLOCK, CREATE PROCEDURE ...) keep theirs.
    void Prepare();
    bool Prepared() const { return m_stmt != nullptr; }
    int ParamCount();
    Param &Params(int index);            // 0-based, in order of appearance
    Param &ParamByName(const QString &name); // ignores case; a DbError when there is none

    void Open();             // run a statement that returns rows
    bool IsQuery();          // prepares; true for a statement that returns a result set (SELECT)
    void ExecSQL();          // run any statement; a SELECT is run and its result dropped
    void Close();            // drop the result; the preparation and parameters stay
    bool Active() const { return m_open; }
    qint64 RowsAffected() const { return m_rowsAffected; }

    // A forward-only query keeps only the row it stands on (long lists read once from top to
    // bottom); First() after Next() is then an error. Set before Open().
    void SetUniDirectional(bool on) { m_forwardOnly = on; }
    bool UniDirectional() const { return m_forwardOnly; }

    // Navigation over the result.
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_row == 0; }
    void Next();
    void First();
    void Last();           // fetches everything
    int RecordCount();     // fetches everything; the rows of the result
    int RecNo() const { return m_row + 1; }

    // Fetching on demand, for a list that shows a long result while it is read: the rows read
    // so far, whether the end of the result is known, and fetching up to `count` further rows
    // (returns how many came). SetRecNo stands on the row of the 1-based number, fetching up to
    // it; a number past the last row stands on the last row. Not for forward-only queries.
    int FetchedCount() const;
    bool FetchedAll() const { return m_fetchedAll; }
    int FetchMore(int count);
    void SetRecNo(int recNo);

    // Puts the current row of `source` in place of this query's current row, as if it had been
    // fetched so (a row read again by its key). False, and nothing changed, when either has no
    // current row or their fields differ in name, type or size.
    bool ReplaceCurrentRow(Query &source);
    // Puts the current row of `source` in as row recNo (1-based; one past the last row appends),
    // the rows from there on moving down by one, and stands on it: a row another statement read,
    // shown as if it had been fetched there. DeleteRow takes row recNo out, the rows after it
    // moving up by one; the current row stays on its record (on the next one when it was the row
    // taken out, fetched when it was the last row kept). Rows fetched later follow the last row.
    // False, and nothing changed, when the number is out of range, the query is closed or
    // forward-only, or (InsertRow) `source` has no current row or other fields.
    bool InsertRow(int recNo, Query &source);
    bool DeleteRow(int recNo);
    // True when this query is open (not forward-only) and `source` stands on a row of the same
    // fields as this query's rows: one that InsertRow and ReplaceCurrentRow take.
    bool SameRowLayout(const Query &source) const;

    int FieldCount() const;
    Field &Fields(int index);
    Field &FieldByName(const QString &name); // ignores case; a DbError when there is none
    Field *FindField(const QString &name);   // nullptr when there is none

private:
    friend class Field;
    friend class Database;
    friend class Transaction;
    friend class StoredProc;
    struct Impl;
    Transaction &liveTransaction();
    void describeFields();
    void buildInput(void *message);
    bool returnsCursor() const;
    void unprepare();
    // The text the database gets and the parameter names in it (none while checking is off).
    QString statementText(std::vector<QString> &names) const;
    void closeCursor();
    bool fetchOne();
    const unsigned char *currentRow() const;

    Database *m_db = nullptr;
    Transaction *m_tr = nullptr;
    Transaction *m_joined = nullptr; // the database's default transaction, when it ran on that
    QString m_sql;
    Firebird::IStatement *m_stmt = nullptr;
    Firebird::IResultSet *m_rs = nullptr;
    bool m_open = false;
    bool m_eof = true;
    bool m_fetchedAll = false;
    bool m_forwardOnly = false;
    bool m_paramCheck = true;
    int m_row = 0;
    qint64 m_rowsAffected = -1;
    std::unique_ptr<Impl> d;
};

// One field of the current row of a query.
class Field {
public:
    QString FieldName() const { return m_name; }    // the column's alias as the result names it
    QString RelationField() const { return m_field; } // the column of the table, when there is one
    QString RelationName() const { return m_relation; }
    FieldKind Kind() const { return m_kind; }
    int Size() const { return m_size; }   // characters of a text field, bytes otherwise
    int Scale() const { return m_scale; } // decimals of an exact number

    bool IsNull() const;
    // The texts the windows read back: integers as plain digits, exact numbers and floats
    // with the decimal comma and without trailing zeros, dates "dd.MM.yyyy", timestamps
    // "dd.MM.yyyy hh:mm:ss" (the date alone at midnight), NULL as an empty text.
    QString AsString() const;
    qint64 AsInteger() const;   // a DbError when the value is no integer
    double AsFloat() const;
    Decimal AsDecimal() const;  // exact; a DbError when the value is no number
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const; // the raw bytes of a text or blob field
    QVariant Value() const;

private:
    friend class Query;
    qint64 rawInteger(const unsigned char *p) const;
    Query *m_q = nullptr;
    int m_index = 0;
    QString m_name, m_field, m_relation;
    FieldKind m_kind = FieldKind::Unknown;
    int m_size = 0, m_scale = 0;
    unsigned m_type = 0, m_subType = 0, m_charSet = 0, m_offset = 0, m_nullOffset = 0, m_length = 0;
};

// One input parameter of a query, or one output parameter of a stored procedure.
class Param {
public:
    QString Name() const { return m_name; }
    void Clear();
    bool IsNull() const { return m_kind == Kind::Null; }
    void SetString(const QString &value);
    void SetInteger(qint64 value);
    void SetFloat(double value);
    void SetDecimal(const Decimal &value);
    void SetDate(const QDate &value);
    void SetDateTime(const QDateTime &value);
    void SetBlob(const QByteArray &bytes); // binary or text blob, the bytes as they are
    void SetTextBlob(const QString &text);  // a text blob in WIN1250
    void SetValue(const QVariant &value);   // by the variant's type; a null variant is NULL

    // Reading a stored procedure's output parameter.
    QString AsString() const;
    qint64 AsInteger() const;
    Decimal AsDecimal() const;
    QVariant Value() const { return m_value; }

private:
    friend class Query;
    friend class StoredProc;
    enum class Kind { Null, String, Integer, Float, Decimal, Date, DateTime, Blob };
    QString m_name;
    Kind m_kind = Kind::Null;
    QVariant m_value;
};

// A stored procedure run with EXECUTE PROCEDURE; its output parameters are read by name.
class StoredProc : public QObject {
    Q_OBJECT
public:
    explicit StoredProc(Database *database = nullptr, Transaction *transaction = nullptr, QObject *parent = nullptr);
    ~StoredProc() override;

    QString StoredProcName() const { return m_name; }
    void SetStoredProcName(const QString &name);
    void SetTransaction(Transaction *tr);
    void SetDatabase(Database *database);

    // Input parameters by position (0-based), set before ExecProc.
    Param &InputParam(int index);
    // The input parameter of that name (ignoring case), at its position among the procedure's
    // inputs as the database declares them; the inputs before it stay null unless set. A DbError
    // when the procedure has no such input.
    Param &InputParamByName(const QString &name);
    void ExecProc();
    int ParamCount() const { return int(m_outputs.size()); }
    Param &ParamByName(const QString &name); // output parameter; ignores case

private:
    QString m_name;
    std::unique_ptr<Query> m_query;
    std::vector<Param> m_inputs;
    std::vector<Param> m_outputs;
};

} // namespace db
