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

namespace {

// A user exception comes as isc_except (its number), then isc_random with its name and
// isc_random with its text, then the places it passed ("At trigger ..."): the second string.
QString exceptionTextOf(const ISC_STATUS *v, bool utf8)
{
    if (!v || v[0] != isc_arg_gds || v[1] != isc_except)
        return {};
    ISC_STATUS code = 0;
    int randoms = 0;
    while (*v != isc_arg_end) {
        const ISC_STATUS type = *v++;
        if (type == isc_arg_gds) {
            code = *v++;
        } else if (type == isc_arg_cstring) {
            const auto length = qsizetype(*v++);
            const char *text = reinterpret_cast<const char *>(*v++);
            if (code == isc_random && ++randoms == 2)
                return (utf8 ? QString::fromUtf8(text, length) : kv::fromWin1250(text, length)).trimmed();
        } else if (type == isc_arg_string || type == isc_arg_interpreted || type == isc_arg_sql_state) {
            const char *text = reinterpret_cast<const char *>(*v++);
            if (code == isc_random && type == isc_arg_string && ++randoms == 2) {
                const QByteArray bytes(text);
                return (utf8 ? QString::fromUtf8(bytes) : kv::fromWin1250(bytes.constData(), bytes.size())).trimmed();
            }
        } else {
            ++v; // a number
        }
    }
    return {};
}

} // namespace

DbError errorOf(Firebird::IStatus *st, bool utf8)
{
    const ISC_STATUS *errors = st->getErrors();
    long gds = (errors && errors[0] == isc_arg_gds) ? long(errors[1]) : 0;
    int sqlCode = errors ? int(isc_sqlcode(errors)) : 0;
    return DbError(messageOf(st, utf8), sqlCode, gds, exceptionTextOf(errors, utf8));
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
