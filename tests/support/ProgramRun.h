#pragma once
// What a test needs to run one of the real programs as a process of its own: an X display of the
// test's own (Xvfb), whether the process holds a database file open, and keys typed into its
// windows (xdotool). The waits are in Processes.h.
#include "Processes.h"
#include "VirtualDisplay.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace kvtest {

// The process has the database file open (its connection, or the embedded engine's).
bool databaseOpenIn(qint64 pid, const QString &databasePath);

// What is wrong with a database a program left: attachments still open on it, or what a full
// validation (gfix -v -full, when installed) reports. Empty when it is detached and sound. A
// name with "localhost:" is a database of the Firebird server, looked at through it.
QString databaseProblems(const QString &databaseName);

} // namespace kvtest
