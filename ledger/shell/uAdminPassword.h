#pragma once
// The administrator password of the ledger, kept in s_info row "USR". It is stored as a salted,
// slow hash ("PBKDF2-SHA256$<rounds>$<salt>$<hash>", hex). A database from an older delivery
// holds the scrambled form instead; that form is still accepted, once, and the caller then
// rewrites the row as a hash.
#include <QString>

#include <optional>

namespace db {
class Query;
}

// The stored form of a password: a fresh salt every time.
QString HashAdminPassword(const QString &password);

// True when the stored value is a hash made by HashAdminPassword.
bool IsAdminPasswordHash(const QString &stored);

// Checks a typed password against the stored value, exactly (letter case counts). An empty
// stored value accepts nothing. *needsRehash is set when the stored value is the old scrambled
// form and the password matched.
bool CheckAdminPassword(const QString &stored, const QString &typed, bool *needsRehash = nullptr);

// The statements of row "USR": its stored value, and a new stored value as a safe literal.
QString AdminPasswordSelectSql();
QString AdminPasswordUpdateSql(const QString &storedForm);
// The stored value of row "USR"; nothing when there is no such row. Raises db::DbError.
std::optional<QString> ReadAdminPassword(db::Query &query);
// Stores the hash of a new password in row "USR" (no commit). Raises db::DbError.
void WriteAdminPassword(db::Query &query, const QString &password);
