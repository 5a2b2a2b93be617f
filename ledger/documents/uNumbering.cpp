/*
 * Draws document and invoice numbers from the series rows of t_def. SeriesSelectSql builds the
 * select of the series row, and NextCounterText and SeriesPrefix build the new counter and number.
 * DrawSeriesNumber ties them together: it reads the row, writes the new counter back only if the
 * stored one is unchanged, and reads again when another user changed it meanwhile. Nothing is
 * shared between calls; the query and its transaction come from the caller.
 */
#include "uNumbering.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "common/uRoutines.h"
#include "platform/db/Database.h"

namespace numbering {

namespace {

// How often a draw reads the counter again after another user changed it in between.
constexpr int MaxAttempts = 20;

// The condition that the counter still holds what was read. An empty counter text matches both a
// null and an empty column; any other text must match exactly.
QString counterCondition(const QString &counter)
{
    if (counter.isEmpty())
        return QStringLiteral("(def_rad is null or def_rad = '')");
    return QStringLiteral("def_rad = ") + QuoteSQL(counter);
}

} // namespace

NumberDrawError::NumberDrawError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

QString SeriesBusyMessage()
{
    return Translate(QStringLiteral("Z této řady právě přiděluje číslo jiný uživatel. Přidělte číslo znovu."));
}

QString NextCounterText(const QString &counter)
{
    const int width = int(counter.size());
    // The counter read as a whole number (blanks ignored), 0 when it is none.
    QString digits = counter;
    digits.remove(u' ');
    bool ok = false;
    // "00 41" loses its blank, reads as 41 and, with the stored width of 5, gives "00042". Text
    // that is no number counts as 0.
    qint64 n = digits.toLongLong(&ok);
    if (!ok)
        n = 0;
    return QString::number(n + 1).rightJustified(width, u'0');
}

QString SeriesPrefix(const QString &prefix)
{
    QString out = prefix;
    out.remove(u' ');
    return out;
}

QString SeriesSelectSql(const SeriesChoice &choice)
{
    QString sql = QStringLiteral("select * from t_def ") + QStringLiteral(" inner join t_typ on typ_gid = def_typ_gid ")
        + QStringLiteral(" where typ_naz = ") + QuoteSQL(choice.typeName) + QStringLiteral(" and def_uni_gid = ")
        + QString::number(choice.unitId);
    // Only documents give a cash desk. When KeyOf yields no key for its text, the draw stops
    // before any SQL runs.
    if (choice.cashDeskId) {
        const std::optional<qint64> id = KeyOf(*choice.cashDeskId);
        if (!id)
            throw NumberDrawError(Translate(QStringLiteral("V dokladu není vybrána řada dokladů s pokladnou nebo účtem.")));
        sql += QStringLiteral(" and def_uct_gid = ") + QString::number(*id);
    }
    return sql;
}

DrawnNumber DrawSeriesNumber(db::Query &query, const SeriesChoice &choice, DrawCommit commit,
                             const std::function<void()> &afterRead)
{
    const QString select = SeriesSelectSql(choice);
    // Each attempt reads the counter afresh. After MaxAttempts lost races the draw fails with the
    // busy message.
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        SetQuerySQL(query, select);
        query.Open();
        // No series row: number and counter are both "1" without a prefix, seriesId is 0, stored
        // is false and nothing is written.
        if (query.Eof()) {
            query.Close();
            DrawnNumber none;
            none.counter = NextCounterText(QString());
            none.number = none.counter;
            return none;
        }
        DrawnNumber out;
        out.seriesId = int(query.FieldByName(QStringLiteral("def_gid")).AsInteger());
        const QString old = query.FieldByName(QStringLiteral("def_rad")).AsString();
        const QString prefix = SeriesPrefix(query.FieldByName(QStringLiteral("def_pfx")).AsString());
        // The query is closed before it is reused for the update.
        query.Close();
        out.counter = NextCounterText(old);
        out.number = prefix + out.counter;

        if (afterRead)
            afterRead();

        // Sets def_rad to the new counter only on this series and only where def_rad still equals
        // the value read, e.g. "0042" replaces "0041" only while "0041" is stored.
        SetQuerySQL(query, QStringLiteral("update t_def set def_rad = ") + QuoteSQL(out.counter)
                               + QStringLiteral(" where def_gid = ") + QString::number(out.seriesId)
                               + QStringLiteral(" and ") + counterCondition(old));
        try {
            query.ExecSQL();
        } catch (const db::DbError &e) {
            // A lock conflict means another user's draw on the row is not committed yet, and it
            // becomes the busy message. Other database errors go to the caller unchanged.
            if (e.IsLockConflict())
                throw NumberDrawError(SeriesBusyMessage());
            throw;
        }
        // No row changed means the counter no longer equals the value read.
        if (query.RowsAffected() == 0)
            continue; // another user drew in between: read the counter again
        db::Transaction *tr = query.TransactionObj();
        // DrawCommit::None leaves the update in the open transaction for the caller to commit.
        // Without a transaction object nothing is committed here either.
        if (tr && commit == DrawCommit::Full)
            tr->Commit();
        else if (tr && commit == DrawCommit::Retaining)
            tr->CommitRetaining();
        out.stored = true;
        return out;
    }
    // Reached after every attempt found the counter changed.
    throw NumberDrawError(SeriesBusyMessage());
}

} // namespace numbering
