/*
 * Keeps a user's phrases in dn_phrases through the caller's query. SavePhrase deletes the row for
 * the user and upper-cased letter and then inserts the new RTF, so at most one row per user and
 * letter is added. PastePhrase reads that row back.
 */
#include "uPhrases.h"

#include "platform/db/Database.h"

namespace {

void commitPending(db::Query &q)
{
    if (db::Transaction *tr = q.TransactionObj(); tr && tr->Active())
        tr->Commit();
}

qint64 userKey(const QString &userGid)
{
    // A gid that is no integer after trimming gives 0.
    return userGid.trimmed().toLongLong();
}

} // namespace

void SavePhrase(db::Query &q, QChar letter, const QString &userGid, const QString &rtf)
{
    // PastePhrase upper-cases the letter the same way, so 'a' and 'A' read and write one row.
    const QString key = QString(letter).toUpper();
    commitPending(q);
    q.Close();
    // Deleting first makes a second store of the letter replace the phrase rather than add a row
    // beside it.
    q.SetSQL(QStringLiteral("delete from dn_phrases where phr_usr_gid = :usr and phr_key = :key"));
    q.ParamByName(QStringLiteral("usr")).SetInteger(userKey(userGid));
    q.ParamByName(QStringLiteral("key")).SetString(key);
    q.ExecSQL();
    q.SetSQL(QStringLiteral("insert into dn_phrases (phr_usr_gid, phr_key, phr_txt) values (:usr, :key, :par)"));
    q.ParamByName(QStringLiteral("usr")).SetInteger(userKey(userGid));
    q.ParamByName(QStringLiteral("key")).SetString(key);
    q.ParamByName(QStringLiteral("par")).SetTextBlob(rtf);
    q.ExecSQL();
    commitPending(q);
}

QString PastePhrase(db::Query &q, QChar letter, const QString &userGid)
{
    commitPending(q);
    q.Close();
    q.SetSQL(QStringLiteral("select phr_txt from dn_phrases where phr_usr_gid = :usr and phr_key = :key"));
    q.ParamByName(QStringLiteral("usr")).SetInteger(userKey(userGid));
    q.ParamByName(QStringLiteral("key")).SetString(QString(letter).toUpper());
    q.Open();
    // Without a row the result is the empty text.
    const QString rtf = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    commitPending(q);
    return rtf;
}
