#pragma once
// The database server's services: a backup of a database into a file, a restore of a backup
// file into a database file, and the count of the other programs attached to a database.
//
// Names are those the programs connect with: a plain path is served by the embedded engine in
// this process, "host:path" (or "host/port:path") by that server's service manager. A server
// reads and writes the files itself, so the backup file is then a path on the server's machine
// and is written as the server's user.
//
// BackupDatabase and RestoreDatabase start the service and read its output to its end on the
// calling thread, handing each line to the caller as it comes; they return only when the service
// has finished. Each call keeps its own status, so a worker thread may run them while the GUI
// thread goes on. A failure is a DbError with the server's own message, whether the service
// manager cannot be reached, the login is refused or the service meets an error while it runs
// (a backup file that cannot be written, a missing database, a target file that exists), or
// the service ends without the closing line of its tool (a restore from a backup file cut short
// ends early without an error of its own: that is "Soubor zálohy je neúplný nebo poškozený").
#include "DbError.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace db {

// The options of a backup, one bit each.
namespace BackupOption {
enum : unsigned {
    IgnoreChecksums = 1,
    IgnoreLimbo = 2,
    MetadataOnly = 4, // the definitions without the rows
    NoGarbageCollection = 8,
    OldMetadataDesc = 16,
    NonTransportable = 32,
    ConvertExtTables = 64,
};
}

// The options of a restore, one bit each. Without Replace an existing target file is refused.
namespace RestoreOption {
enum : unsigned {
    DeactivateIndexes = 1,
    NoShadow = 2,
    NoValidityCheck = 4,
    OneRelationAtATime = 8,
    Replace = 16,
    CreateNewDB = 32,
    UseAllSpace = 64,
};
}

// Who runs the service. The embedded engine checks no password.
struct ServiceLogin {
    QString UserName = QStringLiteral("SYSDBA");
    QString Password;
};

// A database name taken apart: the server ("host" or "host/port"; empty for the embedded
// engine) and the file's path as that server sees it.
struct DatabaseAddress {
    QString Server;
    QString Path;
};
DatabaseAddress SplitDatabaseName(const QString &name);

// Whether a server ("host" or "host/port") runs on this machine: none (the embedded engine),
// "localhost", a loopback address or this machine's own name. Such a server sees its files
// under the names this program sees them.
bool ServerOnThisMachine(const QString &server);

// The file of this machine a name stands for: a plain path as it is, the path of "host:path"
// when the host is this machine; empty for a file of another machine's server.
QString PathOnThisMachine(const QString &name);

// The names of the databases this process has open: each connected Database, by the name it
// was opened with. Any thread may ask.
QStringList OpenDatabaseNames();

// One line of the service's output (the verbose progress of the backup or restore tool).
using ServiceOutput = std::function<void(const QString &line)>;

// Backs the database up into backupFile (a path on the database's server) with BackupOption bits.
void BackupDatabase(const QString &databaseName, const QString &backupFile, unsigned options,
                    const ServiceLogin &login, const ServiceOutput &output = {});

// Restores backupFile into the database file databaseName (its server makes the file) with
// RestoreOption bits.
void RestoreDatabase(const QString &backupFile, const QString &databaseName, unsigned options,
                     const ServiceLogin &login, const ServiceOutput &output = {});

// The user attachments to the database that do not belong to this process: other programs and
// other users, through the server or another embedded engine sharing the file. A DbError when
// the database cannot be opened.
int OtherAttachmentCount(const QString &databaseName, const ServiceLogin &login);

} // namespace db
