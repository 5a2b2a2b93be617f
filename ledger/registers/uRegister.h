#pragma once
// What the two register windows (accounting units, partners) share apart from their widgets.
// Each keeps a working copy of its table in a grid, one grid column per table column, and
// writes it back when it closes. Only what differs from the copy read at opening is written:
// a row created in the window is inserted, a changed row updates just its changed columns, and
// an untouched row is left alone, so another user's edits made meanwhile survive.
#include "ledger/core/uBoundStatement.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace db {
class Query;
}

namespace registers {

// The table behind a register's grid: the table column of every grid column ("uni_ic", ...)
// and the grid column that holds the key.
struct RegisterTable {
    QString table;
    QStringList columns;
    int keyColumn = 0;
};

// "select <columns in grid order> from <table><tail>".
QString SelectSql(const RegisterTable &table, const QString &tail);
// The grid row of the query's current record: each column's text ("" for null).
QStringList RowFromQuery(const RegisterTable &table, db::Query &query);

// The rows of a SELECT, each made by `row` from the query's current record. Raises db::DbError
// (the query is closed either way).
std::vector<QStringList> ReadRows(db::Query &query, const QString &sql, const std::function<QStringList(db::Query &)> &row);

// "update <table> set c = ?, ... where <key> = ?" for the grid columns whose text differs from
// the loaded row (the key column is never set); empty when nothing differs. A text is written
// as it is, an empty text as ''. The key is row[keyColumn] read as a whole number.
BoundStatement ChangedColumnsUpdate(const RegisterTable &table, const QStringList &row, const QStringList &loaded);

// A statement of a register's write. An update of a row read at opening carries the row's name
// as the user knows it ("Jan Novák/12345678", a partner's firm): when it affects no row, another
// user deleted the row meanwhile, and the write fails with an error naming it.
struct RegisterWrite {
    BoundStatement statement;
    QString updatedRow; // empty for any other statement
};

// Runs the statements in order under one savepoint of the query's transaction and commits the
// transaction with retaining: they are stored all or none. A failing statement, an update of a
// named row that affects no row, or a refused commit raises db::DbError after the transaction
// went back to the savepoint (what else was pending on the shared transaction stays, and
// nothing of the statements is left for its next commit).
void WriteAllOrNothing(db::Query &query, const QString &savepoint, const QList<RegisterWrite> &writes);
void WriteAllOrNothing(db::Query &query, const QString &savepoint, const QList<BoundStatement> &statements);

// The sizes of the table's text columns, one per grid column (0 for a column of no text): the
// typing limit of the panel's edits. Raises db::DbError.
QList<int> ColumnSizes(db::Query &query, const RegisterTable &table);

// What a register's edit panel shows of a row: a text per grid column it shows.
using PanelTexts = QMap<int, QString>;
// The row after the panel was stored into it. A column takes the panel's text only where the
// user changed what the panel showed of the row (shown); every other column keeps its text as
// it was stored, whatever form the panel gives it (a flag stored empty shown as an unticked
// box, a kind code the combo does not know, a note's line ends). A row the panel showed nothing
// of (shown empty: a new row) takes every panel text.
QStringList StorePanel(const QStringList &row, const PanelTexts &shown, const PanelTexts &panel);
// A note as a plain-text edit gives it (lines ended by LF) with the line ends of its stored
// text: LF alone when the stored text ends its lines so, else CR LF, as the system writes text.
QString WithStoredLineEnds(const QString &typed, const QString &stored);

// The question a register window asks when closing could not write its changes: "Ano" (the
// default button, so Enter never discards anything) keeps it open, "Ne" closes it unsaved.
QString CloseWithoutSavingQuestion();
// The note "Uložit" leaves in a register: the panel went into the list, which the database gets
// when the window closes.
QString SavedToListNote();

} // namespace registers
