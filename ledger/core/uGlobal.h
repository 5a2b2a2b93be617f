#pragma once
// Process-wide globals of the ledger, set before any window exists.
#include "platform/os/IniFile.h"

#include <QString>
#include <QStringList>

// The program directory: the current directory when the program starts. Every
// program-relative path begins here.
QString ProgramDir();
// A path below the program directory, written with '/' ("DATA/KVORA.FDB"), resolved ignoring
// letter case where the disk spells it differently.
QString ProgramPath(const QString &relative);

// Stem of the program's files ("Kvora"); names the password file BaseName + "data.txt".
extern QString BaseName;
// Set when the main window's creation begins, cleared when the connection fails.
extern bool StartupOk;
// Empty until the administrator login has run; then "Kvora".
extern QString LoginMarker;

// The ledger's INI file "<ProgramDir>/kvora.ini", whatever the current directory is.
QString LedgerIniPath();
kv::IniFile LedgerIni();

// The command line the program was started with (argument 0 is the program). Tests set it.
extern QStringList CommandLine;

// The support telephone number the installation and data-error messages name:
// [Support] Hotline of kvora.ini; empty when none is set.
QString SupportPhone();
// The message after a failed connection: "Nekorektní instalace produktu (x1).", then
// " Volejte hotline: " and the support number when one is set, then a line "Database: " and
// the database name.
QString InstallationErrorText(const QString &databaseName);
// The message when a list cannot be read: "Závažná chyba dat.", with " Volejte hot line: ",
// the support number and "." when one is set (through Translate).
QString DataErrorText();
// The text the login dialog offers in its password edit: [Access] LoginPrefill, "vrtek" by default.
QString LoginPrefill();

// Set when the program was asked to end from outside (a termination signal): windows that
// would ask "Uložit změny?" close as with "Ne", and nothing waits for an answer.
extern bool ShutdownRequested;

// Writes the connection error file: one line "ERROR: " and the message with its line breaks
// joined by blanks, completely written and closed when the call returns. False when the file
// cannot be written.
bool WriteConnectionErrorFile(const QString &path, const QString &message);

// A setting that cannot be written to kvora.ini (a read-only file, say) is reported once per
// run, whichever window tried to write it; the program goes on with the settings it holds.
// While the program ends from outside (ShutdownRequested) it is only logged. Reset by the main
// window's creation.
void ReportIniWriteFailure(const kv::IniError &error);
void ResetIniWriteFailure();

// Runs the unit initializations: the program directory from the current directory, the short
// date format "dd.MM.yyyy", and the common units' contexts (password, vocabulary).
void InitLedgerGlobals();
