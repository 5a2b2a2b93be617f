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

QByteArray toWin1250(const QString &text)
{
    qsizetype bad = -1;
    QByteArray bytes = kv::toWin1250(text, &bad);
    if (bad >= 0)
        throw DbError(QStringLiteral("Znak „%1“ nelze do databáze uložit (znaková sada WIN1250 jej neobsahuje).")
                          .arg(kv::characterAt(text, bad)));
    return bytes;
}

} // namespace db
