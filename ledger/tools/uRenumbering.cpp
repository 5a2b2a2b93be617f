/*
 * Provides the SQL and bound statements for renumbering, run in this order: ReadSeries lists the
 * unit's series, SeriesDocumentsSelect lists the chosen series' documents, ComputeNumbers makes
 * the new numbers, SaveProblem decides whether a save may run, and SaveRenumbering writes. Each
 * update matches the row only while it still holds the values read at listing. When an update
 * finds no row, the save throws ChangedMeanwhile inside WithinSavepoint. Documents are written
 * before the series, one at a time, and the stop request is checked before each document.
 */
#include "uRenumbering.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "common/uRoutines.h"
#include "ledger/core/uSavepoint.h"
#include "platform/db/Database.h"
#include "platform/os/TerminationSignals.h"

namespace renumbering {

QString Series::ListItem() const
{
    return typeName + QStringLiteral(" (") + deskName + u')';
}

QString SeriesListSql(int unitId)
{
    // typ_typ > '9' compares text, so it keeps codes that sort after the digits and leaves out the
    // invoice classes '1' and '2'. The left join keeps series without a desk or account, whose
    // uct_tit is then null.
    return QStringLiteral("select typ_naz, uct_tit, def_gid, def_pfx, def_rad from t_def  inner join t_typ on typ_gid = "
                          "def_typ_gid and typ_typ>'9' left join t_ucty on uct_gid = def_uct_gid  where def_uni_gid = ")
        + QString::number(unitId) + QStringLiteral(" order by typ_naz, def_gid");
}

std::vector<Series> ReadSeries(db::Query &query, int unitId)
{
    std::vector<Series> all;
    SetQuerySQL(query, SeriesListSql(unitId));
    query.Open();
    for (; !query.Eof(); query.Next()) {
        Series s;
        s.typeName = query.FieldByName(QStringLiteral("typ_naz")).AsString();
        s.deskName = query.FieldByName(QStringLiteral("uct_tit")).AsString();
        s.seriesId = query.FieldByName(QStringLiteral("def_gid")).AsInteger();
        s.prefix = query.FieldByName(QStringLiteral("def_pfx")).AsString();
        s.counter = query.FieldByName(QStringLiteral("def_rad")).AsString();
        all.push_back(s);
    }
    // Closed after reading, so the caller can reuse the query.
    query.Close();
    return all;
}

BoundStatement SeriesDocumentsSelect(qint64 seriesId, int unitId, const QDate &from, const QDate &to)
{
    // Ordered by date and then by key, so documents of the same day keep a fixed order from one
    // listing to the next.
    return {QStringLiteral("select dok_dat, dok_cis, dok_why, dok_sum, dok_gid from t_doklady "
                           " where dok_def_gid = ? and dok_uni_gid = ? and dok_dat >= ? and dok_dat <= ?"
                           " order by dok_dat, dok_gid"),
            {BoundKey(seriesId), BoundKey(unitId), QVariant(from), QVariant(to)}};
}

NewNumbers ComputeNumbers(const QString &firstNumber, int count)
{
    NewNumbers out;
    if (firstNumber.isEmpty()) {
        out.problem = Translate(QStringLiteral("Je nutno zadat nové poč. číslo dokladu."));
        return out;
    }
    // The width is taken before the zeros are stripped. For example, "0009" with count 3 gives
    // 0009, 0010 and 0011.
    const int width = int(firstNumber.size());
    QString rest = firstNumber;
    while (rest.startsWith(u'0'))
        rest.remove(0, 1);
    // A text of zeros only leaves nothing, which is no number either.
    qint64 n = StrToIntDefTrim(rest, -1);
    // Text that does not read as a number, or reads as negative such as "-5", is refused.
    if (n < 0) {
        out.problem = Translate(QStringLiteral("Nové poč. číslo dokladu nemá číselnou hodnotu."));
        return out;
    }
    // A count of 0 or less gives an empty list and no problem.
    for (int i = 0; i < count; ++i, ++n)
        out.numbers << QString::number(n).rightJustified(width, u'0');
    return out;
}

QString SaveProblem(const std::vector<RenumberedDocument> &documents)
{
    if (documents.empty())
        return Translate(QStringLiteral("Nejsou vybrány žádné doklady k přečíslování."));
    // One document without a new number blocks the whole save.
    for (const RenumberedDocument &d : documents)
        if (d.newNumber.isEmpty())
            return Translate(QStringLiteral("Doklady nemají nová čísla: spočítejte je nejdříve tlačítkem „Přepočet“."));
    return {};
}

BoundStatement DocumentNumberUpdate(qint64 seriesId, const RenumberedDocument &d)
{
    // A number the list showed empty may be stored as null or as an empty text.
    return {QStringLiteral("update t_doklady set dok_cis = ? where dok_gid = ? and dok_def_gid = ? "
                           "and coalesce(dok_cis, '') = ?"),
            {BoundText(d.newNumber), BoundKey(d.gid), BoundKey(seriesId), BoundText(d.oldNumber)}};
}

BoundStatement SeriesUpdate(const Series &series, const QString &newPrefix, const QString &lastNumber)
{
    // An empty prefix or counter is stored as null, as QuoteSQL writes an empty text.
    auto orNull = [](const QString &text) { return text.isEmpty() ? QVariant() : BoundText(text); };
    // Both coalesce comparisons check the stored values against those read at listing; an empty
    // value read matches both null and ''.
    return {QStringLiteral("update t_def set def_pfx = ?, def_rad = ? where def_gid = ? "
                           "and coalesce(def_pfx, '') = ? and coalesce(def_rad, '') = ?"),
            {orNull(newPrefix), orNull(lastNumber), BoundKey(series.seriesId), BoundText(series.prefix),
             BoundText(series.counter)}};
}

// The message is kept as a QString so Message() returns it as given; what() carries it converted
// to a standard string.
ChangedMeanwhile::ChangedMeanwhile(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
{
}

void SaveRenumbering(db::Query &query, const RenumberingSave &save)
{
    // Every document is updated before the series, so the series is written only after all
    // documents matched.
    WithinSavepoint(query, QStringLiteral("PRECISLOVANI"), [&] {
        for (const RenumberedDocument &d : save.documents) {
            // The program told to end (its question may have been closed as cancelled): nothing.
            kv::ThrowIfStopRequested();
            ExecBound(query, DocumentNumberUpdate(save.series.seriesId, d));
            // No row updated means the document no longer has the key, series or number it was
            // listed with.
            if (query.RowsAffected() == 0)
                throw ChangedMeanwhile(Translate(QStringLiteral("Doklad %1 mezitím změnil nebo smazal jiný uživatel. "
                                                                "Vyberte doklady znovu."))
                                           .arg(d.oldNumber));
        }
        // Without setSeries only the documents' numbers change.
        if (!save.setSeries)
            return;
        ExecBound(query, SeriesUpdate(save.series, save.newPrefix, save.lastNumber));
        // The prefix or counter was changed after the listing, so the whole save, documents
        // included, fails.
        if (query.RowsAffected() == 0)
            throw ChangedMeanwhile(Translate(QStringLiteral("Řadu dokladů mezitím změnil jiný uživatel. "
                                                            "Vyberte doklady znovu.")));
    });
}

} // namespace renumbering
