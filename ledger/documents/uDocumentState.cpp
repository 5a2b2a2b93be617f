/*
 * Builds the select of a cash or bank document's saved columns and reads what it returns into a
 * single comparable text; the same text is read when a document is shown and again, optionally
 * locked, before a write.
 */
#include "uDocumentState.h"

#include "common/uIBConsts.h"
#include "platform/db/Database.h"

#include <QStringList>

namespace {

// The columns the save writes (the update's list).
const char *const SavedColumns = "dok_zdp, dok_cis, dok_dat, dok_def_gid, dok_par_gid, dok_cac, dok_uck_gid, dok_uct_gid, "
                                 "dok_why, dok_slo, dok_dph, dok_sum, dok_pda, dok_pbd";

} // namespace

QString DocumentStateSql(qint64 key, bool lock)
{
    return QStringLiteral("select ") + QString::fromLatin1(SavedColumns) + QStringLiteral(" from t_doklady where dok_gid = ")
        + QString::number(key) + (lock ? QStringLiteral(" with lock") : QString());
}

std::optional<QString> ReadRecordState(db::Query &query, const QString &sql)
{
    SetQuerySQL(query, sql);
    query.Open();
    std::optional<QString> state;
    QStringList rows;
    while (!query.Eof()) {
        QStringList values;
        for (int i = 0; i < query.FieldCount(); ++i)
            values << (query.Fields(i).IsNull() ? QStringLiteral("<null>") : query.Fields(i).AsString());
        // Values are joined by one separator character and rows by another. A null, an empty text
        // or a value moved to another column therefore each give a different text.
        rows << values.join(QChar(0x1f));
        query.Next();
    }
    query.Close();
    if (!rows.isEmpty())
        state = rows.join(QChar(0x1e));
    return state;
}

std::optional<QString> ReadDocumentState(db::Query &query, qint64 key, bool lock)
{
    return ReadRecordState(query, DocumentStateSql(key, lock));
}
