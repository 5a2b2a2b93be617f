#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A database failure: Firebird's own message, its SQL code and its first ISC error code.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message, int sqlCode = 0, long gdsCode = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode), m_gdsCode(gdsCode) {}

    QString Message() const { return m_message; }
    int SqlCode() const { return m_sqlCode; }
    long GdsCode() const { return m_gdsCode; }

    // The usual reasons a caller tells apart.
    bool IsLockConflict() const;    // another user's uncommitted change (update conflict, deadlock)
    bool IsUniqueViolation() const; // a primary or unique key refused the row

private:
    QString m_message;
    int m_sqlCode;
    long m_gdsCode;
};

} // namespace db
