#pragma once
// Renumbering the cash and bank documents of one series: the unit's document series, the
// documents of a series in a date range, the new numbers (a prefix and consecutive numbers as
// wide as the first one was typed, leading zeros included), and the save that writes them, and
// on request the series' new prefix and counter, whole or not at all.
#include "ledger/core/uBoundStatement.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace db {
class Query;
}

namespace renumbering {

// A document series of the unit as the list offers it.
struct Series {
    qint64 seriesId = 0;
    QString typeName;
    QString deskName; // the cash desk or account
    QString prefix;   // def_pfx as stored (blanks kept)
    QString counter;  // def_rad as stored
    // "Výdajový pokladní doklad (Hlavní pokladna)".
    QString ListItem() const;
};

// The unit's document series (types whose code is a letter; the invoice series are left out).
QString SeriesListSql(int unitId);
// Reads them in the list's order. Raises db::DbError.
std::vector<Series> ReadSeries(db::Query &query, int unitId);

// The documents of a series in a date range (both ends included), oldest first: date, number,
// purpose, amount, key.
BoundStatement SeriesDocumentsSelect(qint64 seriesId, int unitId, const QDate &from, const QDate &to);

// The new numbers (without the prefix) of count documents from the typed first number: its
// length, leading zeros included, is the width every number is padded to (a longer number is
// not cut: 9, 10, 11). The message when the first number is empty or no whole number.
struct NewNumbers {
    QStringList numbers;
    QString problem; // empty when the numbers could be computed
};
NewNumbers ComputeNumbers(const QString &firstNumber, int count);

// A listed document: its key, the number it had when it was listed, and its new number.
struct RenumberedDocument {
    qint64 gid = 0;
    QString oldNumber;
    QString newNumber;
};

// What one save writes: the documents of the series that was listed, and, when the user wants
// it, the series' new prefix and counter (the last new number); the series as it was read at
// the listing tells whether another user changed it since.
struct RenumberingSave {
    Series series;
    std::vector<RenumberedDocument> documents;
    bool setSeries = false;
    QString newPrefix;
    QString lastNumber;
};

// Why a save cannot run (no document listed, a document without its new number); empty when
// it can.
QString SaveProblem(const std::vector<RenumberedDocument> &documents);

// The update of one document, only while it still is in the series with the number it was
// listed with.
BoundStatement DocumentNumberUpdate(qint64 seriesId, const RenumberedDocument &document);
// The update of the series, only while it still holds the prefix and counter that were read.
BoundStatement SeriesUpdate(const Series &series, const QString &newPrefix, const QString &lastNumber);

// A save refused because another user changed or deleted a document or the series meanwhile.
class ChangedMeanwhile : public std::runtime_error {
public:
    explicit ChangedMeanwhile(const QString &message);
    QString Message() const { return m_message; }

private:
    QString m_message;
};

// Runs the save on the query's transaction within a savepoint, without committing: all of it
// or, on any error (ChangedMeanwhile, db::DbError, kv::WorkStopped when the program is told to
// end), nothing of it.
void SaveRenumbering(db::Query &query, const RenumberingSave &save);

} // namespace renumbering
