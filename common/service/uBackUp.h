#pragma once
// The rules of the backup and restore window without its widgets: which way a caption runs, the
// names the service gets, and one run of the service with the checks that go before it.
//
// Both programs carry the window; each hands it a BackupRestoreSettings. The ledger names its
// database by a directory (the window's detGDB) and the file name DatabaseFile, on the server of
// its own connection; the front-end passes its whole connection name in DatabaseFile. A restore
// always makes a new file named like the database with "New" appended; the database in use is
// never touched.
#include "platform/db/Services.h"

#include <QString>

#include <functional>

inline const QString BackupCaption = QStringLiteral("Zálohování databáze...");
inline const QString RestoreCaption = QStringLiteral("Obnovení databáze...");

// The caption "Zálohování databáze..." (as written or as Translate gives it) runs a backup; any
// other caption a restore.
bool IsBackupCaption(const QString &caption);

// The directory with a final separator: "/" is appended when it ends with neither "/" nor "\".
// An empty text stays empty.
QString WithFinalSeparator(const QString &directory);

// What a program hands its backup window.
struct BackupRestoreSettings {
    // The ledger: the database is the directory edit detGDB + DatabaseFile, on DatabaseServer.
    // The front-end: DatabaseFile is the whole connection name; the directory edit is not used.
    bool DatabaseInDirectory = true;
    // ckReplace ticked when the window is made (the front-end), besides ckCreateNew.
    bool ReplaceAtStart = false;
    // The current directory goes back to the program directory when the window closes.
    bool RestoreCurrentDirectory = false;
    // The database in use when the caller names none: the front-end's window may be shown by a
    // view action, which sets nothing.
    std::function<QString()> CurrentDatabase;
    // The upload after a finished backup when "FTP BackUp" is ticked (the ledger), with the file
    // the backup wrote; without it the box is not offered.
    std::function<void(const QString &backupFile)> AfterBackup;
};

// One run of the service.
struct BackupRestoreJob {
    bool Backup = true;
    QString Database;   // the backup's source, or the new file of a restore ("...New")
    QString InUse;      // the database the program works in
    QString BackupFile; // on the database's server
    unsigned BackupOptions = 0;  // db::BackupOption bits
    unsigned RestoreOptions = 0; // db::RestoreOption bits
    bool NoConnectionOnRestore = false;
    db::ServiceLogin Login;
    // The file the service writes first, beside the file the job makes (the backup file, or the
    // restore's new database): "<file>.<random>.tmp" of this machine, created for this run alone
    // when it starts (StageBackupRestoreJob), so two runs at once never write into one file.
    // The job's file takes its place only when this run ended well and its result passed the
    // checks, so a run that fails or stops halfway never replaces a good earlier file. Empty
    // before the run, and when the file lies on a server of another machine, which then writes
    // the file itself.
    QString Staging;
};

// The job's names from the window's texts. The database in use is server + ":" + directory +
// databaseFile (the ledger; no server for the embedded engine) or databaseFile itself (the
// front-end); a restore's target is that name + "New". A backup file of this machine loses a
// "localhost:" (or this machine's name) before it, and for the embedded engine becomes an
// absolute path. An empty text gives the message to show and leaves the job alone.
QString NameBackupRestoreJob(BackupRestoreJob &job, const BackupRestoreSettings &settings, const QString &server,
                             const QString &directory, const QString &databaseFile, const QString &backupFile);

// The file the job makes as this machine names it: the backup file, or the path of the
// restore's new database without its server.
QString JobResultFile(const BackupRestoreJob &job);

// The message of a restore that would replace an existing file while "Replace" is not ticked.
QString ReplaceNeededText(const QString &file);

// The message of a restore refused because other programs work in the database.
inline const QString ExistingConnectionText = QStringLiteral("Existing connection. Service stopped.");

// Why the job's file may not be written: it is one file, under whatever name (a link, "..", a
// "localhost:" path), with the database being backed up, the database in use or any database
// this process has open, or, for a restore, with the backup it restores from. The message names
// the file; empty when none of them is.
QString BackupRestoreConflict(const BackupRestoreJob &job);

// Why the job may not run: BackupRestoreConflict; for a restore whose new file exists already
// while "Replace" is not ticked, ReplaceNeededText; for a restore that asks for no other
// connections while other programs are attached to the database in use, ExistingConnectionText;
// otherwise empty. A database that cannot be opened has nobody attached. It uses the database
// layer, so it runs on the GUI thread.
QString BackupRestoreRefusal(const BackupRestoreJob &job);

// Creates the job's staging file when its file lies on this machine (given to the server's
// account for a server's job). Returns why it could not be created, empty when the run may start.
QString StageBackupRestoreJob(BackupRestoreJob &job);

// Runs the service to its end into the job's staging name (or its file when it has none),
// handing its lines to output; a DbError carries the server's message (a backup file cut short
// is one, db/Services.h). Returns the tables a restore made, as the service named them while it
// made them. It keeps to the service's own connection, so a worker thread may run it.
QStringList RunBackupRestoreJob(const BackupRestoreJob &job, const db::ServiceOutput &output);

// After a run that ended well, on the GUI thread: a restore must have made the ledger's tables
// (restoredTables, from RunBackupRestoreJob; the service ended only once its database was whole,
// committed and opened again to set its flags); then, unless BackupRestoreConflict refuses it
// now, the staging file takes the job's file name (replacing an earlier one). Returns why the
// result was not accepted, empty when it is in place. On failure the staging file is gone and
// the earlier file is as it was.
QString FinishBackupRestoreJob(const BackupRestoreJob &job, const QStringList &restoredTables);

// Removes what a failed or stopped run left under its staging name (its own file alone).
void DiscardBackupRestoreStaging(const BackupRestoreJob &job);

// What the user is told after a restore that went well: where the new file is, that the
// programs go on with the database in use, and how to work with the restored one.
QString RestoreDoneText(const BackupRestoreJob &job);

// The server's words for a restore over an existing file without Replace ("use the -REP switch")
// said as the window says it; any other message as it is.
QString BackupRestoreErrorText(const BackupRestoreJob &job, const QString &serverMessage);
