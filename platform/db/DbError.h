#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A database failure: Firebird's own message, its SQL code and its first ISC error code.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message, int sqlCode = 0, long gdsCode = 0, const QString &exceptionText = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode), m_gdsCode(gdsCode),
          m_exceptionText(exceptionText) {}

    QString Message() const { return m_message; }
    int SqlCode() const { return m_sqlCode; }
    long GdsCode() const { return m_gdsCode; }
    // The sentence of a database exception a trigger or procedure raised (the text of its CREATE
    // EXCEPTION, or the one it was raised with), without the engine's lines around it; empty for
    // any other failure. What the user is told of a refusal the database states in words.
    QString ExceptionText() const { return m_exceptionText; }

    // The usual reasons a caller tells apart.
    bool IsLockConflict() const;    // another user's uncommitted change (update conflict, deadlock)
    bool IsUniqueViolation() const; // a primary or unique key refused the row

private:
    QString m_message;
    int m_sqlCode;
    long m_gdsCode;
    QString m_exceptionText;
};

} // namespace db
