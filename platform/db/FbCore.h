#pragma once
// What the database classes share of the Firebird client: the master interface, one status
// wrapper for the single GUI thread, and the turning of Firebird's errors into DbError.
#include "DbError.h"

#include <firebird/Interface.h>

#include <QString>

namespace db::fb {

Firebird::IMaster *master();
Firebird::IUtil *util();
Firebird::ThrowStatusWrapper &status();

// Firebird's message for a failed call, all its lines joined by new lines. The client writes it
// in the connection's character set, or in UTF-8 for a service attached with UTF-8 names.
QString messageOf(Firebird::IStatus *status, bool utf8 = false);
// The DbError of a failed call's status; the status itself is left as it is.
DbError errorOf(Firebird::IStatus *status, bool utf8 = false);
// Throws the DbError of a failure of the shared status() and clears that status.
[[noreturn]] void raise(const Firebird::FbException &e);

// Runs a call into the client library and turns its failure into a DbError.
template <typename F>
auto call(F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const Firebird::FbException &e) {
        raise(e);
    }
}

// Character set ids of the connection.
constexpr unsigned kCharSetNone = 0;
constexpr unsigned kCharSetOctets = 1;
constexpr unsigned kCharSetWin1250 = 51;

} // namespace db::fb
