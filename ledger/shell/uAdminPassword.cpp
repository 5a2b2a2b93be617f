#include "uAdminPassword.h"

#include "common/uCrypting.h"
#include "common/uIBConsts.h"
#include "common/uRoutines.h"
#include "platform/db/Database.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString kPrefix = QStringLiteral("PBKDF2-SHA256");
constexpr int kRounds = 120000;
constexpr int kKeyLength = 32;

QByteArray derive(const QString &password, const QByteArray &salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds, kKeyLength);
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString HashAdminPassword(const QString &password)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return kPrefix + u'$' + QString::number(kRounds) + u'$' + QString::fromLatin1(salt.toHex()) + u'$'
        + QString::fromLatin1(derive(password, salt, kRounds).toHex());
}

bool IsAdminPasswordHash(const QString &stored)
{
    return stored.startsWith(kPrefix + u'$') && stored.count(u'$') == 3;
}

bool CheckAdminPassword(const QString &stored, const QString &typed, bool *needsRehash)
{
    if (needsRehash)
        *needsRehash = false;
    if (stored.isEmpty())
        return false;
    if (IsAdminPasswordHash(stored)) {
        const QStringList parts = stored.split(u'$');
        bool ok = false;
        int rounds = parts[1].toInt(&ok);
        QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
        QByteArray hash = QByteArray::fromHex(parts[3].toLatin1());
        if (!ok || rounds < 1 || salt.isEmpty() || hash.size() != kKeyLength)
            return false;
        return sameBytes(derive(typed, salt, rounds), hash);
    }
    // The old scrambled form.
    bool match = Decrypt(stored) == typed;
    if (match && needsRehash)
        *needsRehash = true;
    return match;
}

QString AdminPasswordSelectSql()
{
    return QStringLiteral("select inf_usr from s_info where inf_txt='USR'");
}

QString AdminPasswordUpdateSql(const QString &storedForm)
{
    return QStringLiteral("update s_info set inf_usr = ") + QuoteSQL(storedForm) + QStringLiteral(" where inf_txt = 'USR'");
}

std::optional<QString> ReadAdminPassword(db::Query &query)
{
    SetQuerySQL(query, AdminPasswordSelectSql());
    query.Open();
    std::optional<QString> stored;
    if (!query.Eof())
        stored = query.Fields(0).AsString();
    query.Close();
    return stored;
}

void WriteAdminPassword(db::Query &query, const QString &password)
{
    SetQuerySQL(query, AdminPasswordUpdateSql(HashAdminPassword(password)));
    query.ExecSQL();
}
