#include "FbCore.h"

#include "Win1250.h"

#include <ibase.h>

namespace db::fb {

Firebird::IMaster *master()
{
    static Firebird::IMaster *m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil *util()
{
    static Firebird::IUtil *u = master()->getUtilInterface();
    return u;
}

Firebird::ThrowStatusWrapper &status()
{
    static Firebird::ThrowStatusWrapper s(master()->getStatus());
    return s;
}

QString messageOf(Firebird::IStatus *st, bool utf8)
{
    char buffer[2048];
    unsigned n = util()->formatStatus(buffer, sizeof buffer, st);
    if (utf8)
        return QString::fromUtf8(buffer, qsizetype(n)).trimmed();
    return kv::fromWin1250(buffer, qsizetype(n)).trimmed();
}

DbError errorOf(Firebird::IStatus *st, bool utf8)
{
    const ISC_STATUS *errors = st->getErrors();
    long gds = (errors && errors[0] == isc_arg_gds) ? long(errors[1]) : 0;
    int sqlCode = errors ? int(isc_sqlcode(errors)) : 0;
    return DbError(messageOf(st, utf8), sqlCode, gds);
}

void raise(const Firebird::FbException &e)
{
    DbError error = errorOf(e.getStatus());
    status().clearException();
    throw error;
}

} // namespace db::fb

namespace db {

bool DbError::IsLockConflict() const
{
    return m_gdsCode == isc_lock_conflict || m_gdsCode == isc_deadlock || m_gdsCode == isc_update_conflict
        || m_sqlCode == -913;
}

bool DbError::IsUniqueViolation() const
{
    return m_gdsCode == isc_unique_key_violation || m_gdsCode == isc_no_dup || m_sqlCode == -803;
}

namespace {

// A character as a message names it: shown and with its code, or by its code alone when it
// cannot be seen (a control, format or spacing character).
QString characterName(const QString &character)
{
    if (character.isEmpty())
        return {};
    // A lone surrogate keeps its own code (a conversion would make it U+FFFD).
    const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                                                : char32_t(character.at(0).unicode());
    const QString number = QStringLiteral("U+") + QString::number(uint(code), 16).toUpper().rightJustified(4, u'0');
    if (!QChar::isPrint(code) || QChar::isSpace(code))
        return number;
    return QStringLiteral("„%1“ (%2)").arg(character, number);
}

} // namespace

QByteArray toWin1250(const QString &text)
{
    qsizetype bad = -1;
    QByteArray bytes = kv::toWin1250(text, &bad);
    if (bad >= 0)
        throw DbError(QStringLiteral("Znak %1 nelze do databáze uložit (znaková sada WIN1250 jej neobsahuje).")
                          .arg(characterName(kv::characterAt(text, bad))));
    return bytes;
}

} // namespace db
