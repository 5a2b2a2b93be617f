#pragma once
// Numbers of documents and invoices, drawn from their series row in t_def: the prefix without
// blanks followed by the series counter plus one, padded on the left with zeros to the width
// of the stored counter ("PD 2" and "0041" give "PD20042" and store "0042").
//
// The draw is safe between users: the counter is written back only if it still holds the value
// that was read ("... where def_gid = n and def_rad = 'old'"). When another user drew in
// between, the counter is read again and the draw repeated; when another user's draw is still
// uncommitted, the transaction (NOWAIT) is refused at once and the draw fails with
// SeriesBusyMessage, so the user can simply draw again. Two users never get the same number.
// A drawn number is committed at once together with whatever else the transaction holds.
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace db {
class Query;
}

namespace numbering {

// The counter text that follows a stored one: the counter read as a whole number (0 when it is
// empty or no number) plus one, padded with "0" on the left to the length of the stored text;
// a longer number is not cut ("0041" -> "0042", "999" -> "1000", "" -> "1", "ab" -> "01").
QString NextCounterText(const QString &counter);

// The prefix as numbers carry it: every blank removed ("PD 2" -> "PD2"; null -> "").
QString SeriesPrefix(const QString &prefix);

// Which series to draw from: the series of the unit whose type carries the type name, and for
// a document the cash desk or account of the series. Keys are given as the windows hold them
// (text of their hidden edits).
struct SeriesChoice {
    QString typeName;
    int unitId = 0;
    // Documents: the series' cash desk (def_uct_gid); nothing for invoices, which take the first
    // series of the unit with the type name.
    std::optional<QString> cashDeskId;
};

// The select of the series row, every value as a safe literal. A cash-desk key that is not a
// whole number raises NumberDrawError.
QString SeriesSelectSql(const SeriesChoice &choice);

// How a draw ends: committed (retaining or full), or left pending (None) as part of a larger
// step that the caller stores whole and commits (a run of imported documents): the series row
// then stays locked against other users' draws until that commit.
enum class DrawCommit { Retaining, Full, None };

struct DrawnNumber {
    QString number;   // prefix + counter text
    QString counter;  // the counter text now stored ("1" when no series matched)
    int seriesId = 0; // def_gid of the series, 0 when no series matched
    bool stored = false; // false when no series matched: nothing was written
};

// A draw that could not be made; the message is Czech and ready to be shown.
class NumberDrawError : public std::runtime_error {
public:
    explicit NumberDrawError(const QString &message);
    QString Message() const { return m_message; }

private:
    QString m_message;
};

// The message of a draw refused because another user is drawing from the same series.
QString SeriesBusyMessage();

// Draws the next number on the query's transaction and commits it as told.
// No series row for the choice: the number "1" without any prefix, nothing written.
// Failures: NumberDrawError (another user's draw pending, a key that is no number, the counter
// changing under every attempt); any other database error as db::DbError. After a failure
// nothing of the draw was stored.
// afterRead is called once per attempt between reading and writing the counter (tests use it
// to let a second user act at exactly that moment).
DrawnNumber DrawSeriesNumber(db::Query &query, const SeriesChoice &choice, DrawCommit commit,
                             const std::function<void()> &afterRead = {});

} // namespace numbering
