#pragma once
// Checking databases and backups with Firebird's own tools (gbak, gfix) through the embedded
// engine, an independent reader of what the programs' services wrote; a "localhost:" database
// through the server, logged in with its password. The files must not be open in the test's
// process.
#include <QString>

namespace kvtest {

// Restores a backup into a new database file with `gbak -c`. Empty when it succeeded, otherwise
// what the tool reported.
QString gbakRestore(const QString &backup, const QString &target);

// Backs a database up with `gbak -b`. Empty when it succeeded, otherwise what the tool reported.
QString gbakBackup(const QString &database, const QString &backup);

// What `gfix -v -full` reports of a database: empty for a clean one.
QString gfixValidate(const QString &database);

} // namespace kvtest
