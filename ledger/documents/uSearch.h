#pragma once
// The rules and statements of the search window, apart from its widgets: what each module tab
// searches (its SELECT, fixed condition, order and value lists), the operators a condition
// offers, the WHERE clause built from the conditions, the column sum and the date correction.
// Every value a user types reaches the statement as a bound parameter: texts as like patterns,
// numbers read in the Czech form (decimal comma) as exact decimals, dates as dates.
#include "ledger/core/uBoundStatement.h"

#include "ledger/core/uLedgerIni.h"
#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace search {

using Statement = BoundStatement;

// What a module tab searches: the caller's contract of the window.
struct SearchSpec {
    int mode = 0;          // 0 documents, 1 issued invoices, 2 received invoices
    QString SelectSql;     // without WHERE and ORDER BY; quoted aliases are the column titles
    Statement FixedWhere;  // always applied (unit, invoice type)
    QString Conditions;    // the first showing's condition: it matches nothing
    QString OrderBySql;
    QString DistinctSpec;  // "index;column;table;condition;" groups of value lists
    GridColor cells = GridColor::StgColor;
    GridColor header = GridColor::StgFixed;
};

// The search of a module tab (0 to 2) of the given unit; nothing for the other tabs.
std::optional<SearchSpec> SpecForTab(int tab, int unitId);

// The caption: the translated "Objekt vyhledávání:" and the tab's caption from its first blank
// on ("Ctrl-F2 Faktury vydané" gives "Objekt vyhledávání: Faktury vydané").
QString Caption(const QString &tabCaption);

// How a result field is searched.
enum class FieldType { Text, Number, Date };

// A field whose name holds '_' is a hidden key column: no condition, not shown.
bool IsSearchField(const QString &fieldName);

// The fixed operator choices of a field type: for a text field the translated "obsahuje",
// "začíná", "končí"; for any other " = ", " > ", " < ", " <> ", " >= ", " <= ".
QStringList Operators(FieldType type);
// The operator a new editor shows: "začíná" for a text field, " = " for any other.
QString DefaultOperator(FieldType type);

// The value list of the field with that index in a DistinctSpec: "select distinct <column> from
// <table> [where <condition>] order by 1"; empty when the DistinctSpec names no list for it. A DistinctSpec
// is the program's own constant, never a user's text.
QString DistinctListSql(const QString &distinctSpec, int fieldIndex);

// One condition as the window's editors hold it.
struct Condition {
    QString fieldName; // the alias
    FieldType type = FieldType::Text;
    QString op;        // one of Operators(type)
    QString value;     // as typed; empty adds no condition
};

// The WHERE clause of a search (" where " + fixed + " and " + the conditions joined with
// " AND ", or less when one side is missing) with the fixed condition's parameters first; or
// the message of the first condition that cannot be used (a number or date that is none, an
// operator that is not offered).
struct WhereResult {
    Statement where;
    QString error;
};
WhereResult BuildWhere(const QString &selectSql, const Statement &fixedWhere, const std::vector<Condition> &conditions);

// The first showing's clause: the fixed condition and the caller's condition that matches
// nothing.
Statement InitialWhere(const Statement &fixedWhere, const QString &conditions);

// SelectSql + where + OrderBySql with the where's parameters.
Statement SearchStatement(const QString &selectSql, const Statement &where, const QString &orderBySql);

// The sum of a column: every value read as a number (numbers as they are, texts in the Czech
// form), anything that is no number counting 0; exact.
db::Decimal ColumnSum(const std::vector<QVariant> &values);
// "Součet ve sloupci <name>: <sum>" with the sum's decimals as far as they are not zero.
QString SumText(const QString &fieldName, const db::Decimal &sum);

// The corrected date as typed: a date from 30.12.1899 on; nothing when it is none.
std::optional<QDate> CorrectedDate(const QString &typed);
// The date correction of a row: the document date (mode 0) or an invoice's issue date.
Statement DateCorrection(int mode, qint64 key, const QDate &date);
// The edit lock of an invoice (its s_cache row) and its release: the correction holds it while
// it writes, and a lock another user holds refuses the correction.
Statement InvoiceLock(qint64 invoiceId);
Statement InvoiceUnlock(qint64 invoiceId);

} // namespace search
