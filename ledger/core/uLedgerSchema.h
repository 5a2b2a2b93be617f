#pragma once
// Is the connected database one the ledger can work on? The ledger's tables and their columns
// are those the program was built with (the delivered table script, kept as a resource); the
// database's own are read from its system tables. A database with none of the ledger's tables
// is no ledger database at all (an empty file, another application's); one that lacks some of
// them, or some of their columns, is an older ledger database that needs the update
// ("Aktualizace verze") before its lists can be read.
#include <QMap>
#include <QString>
#include <QStringList>

namespace db {
class Query;
}

// Table name -> its column names, all in lower case.
using SchemaColumns = QMap<QString, QStringList>;

// What a database lacks of the ledger's tables.
struct SchemaGap {
    bool NoLedgerTables = false; // not one of the ledger's tables is there
    QStringList Missing;         // "t_doklady" for a whole table, "t_doklady.dok_pda" for a column
    bool IsEmpty() const { return !NoLedgerTables && Missing.isEmpty(); }
};

// The ledger's tables as the program expects them, read from the table script (CREATE TABLE
// blocks: one column a line, constraints skipped).
SchemaColumns LedgerTables();
SchemaColumns ParseTableScript(const QString &script);

// The gap between what the ledger expects and what a database has (names compared ignoring
// letter case), in the order of the expected tables and columns.
SchemaGap CompareSchema(const SchemaColumns &expected, const SchemaColumns &present);

// The user tables of the connected database and their columns (from RDB$RELATION_FIELDS).
// Raises db::DbError.
SchemaColumns ReadDatabaseSchema(db::Query &query);

// The messages: a database that is no ledger database, and an older one with what it lacks
// (the first few named, then how many more).
QString NotLedgerDatabaseText(const QString &databaseName);
QString OlderDatabaseText(const SchemaGap &gap);
