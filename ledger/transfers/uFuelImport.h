#pragma once
// The import of refuelling receipts from the vehicle logbook's export file "Doklady.dat": the
// file read into rows, the receipts of a period, and the run that books them as expense
// documents of the unit's series of the type "Tankování".
//
// The file is text in WIN1250 with lines ended by CR LF, one value a line: the number of rows
// (the title row included), the number of columns, then the cells row by row. Column 0 is the
// receipt's date ("dd.MM.yyyy"), 1 its text, 3 the amount with VAT; the other columns are only
// shown.
//
// A run is stored whole or not at all: its documents and the numbers drawn for them stay
// pending on the shared transaction until the last one is booked, and a failing receipt takes
// the whole run back. Every value from the file reaches the database as a bound parameter.
#include "ledger/core/uBoundStatement.h"
#include "platform/db/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace db {
class Query;
class StoredProc;
} // namespace db

namespace fuel {

// The file in the logbook program's directory, and the document type the receipts are booked in.
inline const QString LogbookFileName = QStringLiteral("Doklady.dat");
inline const QString FuelTypeName = QStringLiteral("Tankování");

// The file in a directory, its name matched ignoring letter case; empty when there is none.
QString LogbookFilePath(const QString &directory);

// The columns the import reads.
enum Column { ColDate = 0, ColText = 1, ColAmount = 3 };

// A receipt as it is booked.
struct FuelReceipt {
    QDate date;
    QString text;
    db::Decimal amount; // with VAT, in hellers
};

// The receipt of a row of cells; nothing when its date or its amount cannot be read (the amount
// as DigitsToFloat reads it: only the digits, ',', '.' and '-').
std::optional<FuelReceipt> ReceiptOfRow(const QStringList &cells);

// What a file holds for a period: the column titles, the rows of the receipts dated within it
// (both ends included) in the file's order, and how many rows were left out because their date
// or amount could not be read.
struct LogbookRows {
    QStringList titles;
    std::vector<QStringList> rows;
    int unreadable = 0;
};

// Reads the file's bytes. A file whose first two lines are no numbers of rows and columns, or
// whose column count is more than the values it holds, raises InOutError with a Czech message;
// rows the file ends before are not there. Each value is cleaned as a typed line is
// (kv::OneLineText): tabs become blanks, NUL and the other control characters go.
LogbookRows ReadLogbook(const QByteArray &bytes, const QDate &from, const QDate &to);
// Reads the file; InOutError also when it cannot be opened.
LogbookRows LoadLogbookFile(const QString &path, const QDate &from, const QDate &to);

// The unit's series of the type "Tankování": its key and its cash desk (none when the series
// has no cash desk).
struct FuelSeries {
    qint64 seriesId = 0;
    std::optional<qint64> cashDeskId;
};
BoundStatement FuelSeriesSelect(int unitId);

// The groups offered for the booked documents ("Zařadit do Kvoraf jako typ dokladu:"): the
// active expense groups, key, name and whether they count for the tax, by name.
QString ExpenseGroupsLookupSql();

// How the documents are booked: the unit, whether it pays VAT and at which rate (the settings'
// standard rate), and the document group chosen (none: no group).
struct BookingSettings {
    int unitId = 0;
    bool vatPayer = false;
    int rate = 0;
    std::optional<qint64> groupId;
};

// The document row of a receipt, with the key and number drawn for it.
BoundStatement FuelDocumentInsert(qint64 gid, const FuelReceipt &receipt, const FuelSeries &series, const QString &number,
                                  const BookingSettings &settings);

// The documents of the series that a receipt would repeat: same date, text and amount.
BoundStatement BookedMatchesSelect(const FuelReceipt &receipt, const FuelSeries &series, int unitId);
// Which receipts are booked already: each document of the series found for a receipt counts
// for one receipt of that date, text and amount (two equal receipts need two documents).
// Raises db::DbError.
std::vector<bool> AlreadyBooked(db::Query &query, const std::vector<FuelReceipt> &receipts, const FuelSeries &series,
                                int unitId);

// A run that cannot go on; the message is Czech and ready to be shown. Nothing of it stays.
class ImportRefused : public std::runtime_error {
public:
    explicit ImportRefused(const QString &message);
    QString Message() const { return m_message; }

private:
    QString m_message;
};

// Books the receipts in their order on the query's transaction, all of them or none, without
// committing: per receipt a key from SP_DOK_INS, the next number of the series, the document.
// progress(n) is called after the n-th receipt. Raises ImportRefused (the series is gone, its
// number cannot be drawn, the database refuses a receipt's document: the message names the
// receipt), db::DbError, kv::WorkStopped (a termination signal came: checked before each
// receipt); afterwards nothing of the run is pending.
// Returns the numbers given, in order.
QStringList BookReceipts(db::Query &query, db::StoredProc &insertProc, const FuelSeries &series,
                         const std::vector<FuelReceipt> &receipts, const BookingSettings &settings,
                         const std::function<void(int)> &progress = {});

} // namespace fuel
