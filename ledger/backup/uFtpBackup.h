#pragma once
// The upload's rules without its window: the customer code that names the remote file, the
// archive and "ftp.log" of the program folder, and the packing of the backup.
#include <QString>

#include <functional>

// A customer code names the remote file "<code>.gza": only letters, digits, "_" and "-", and at
// least one of them.
bool IsValidFtpCode(const QString &code);

// What the user is told of a code that IsValidFtpCode refuses.
QString FtpCodeProblem(const QString &code);

// "<ProgramDir>/Data/<code>.gza" (the folder found ignoring letter case).
QString FtpArchivePath(const QString &code);

// Rewrites "<ProgramDir>/ftp.log" with one line, the archive's full path. False with *error
// set when the file cannot be written.
bool WriteFtpLog(const QString &archivePath, QString *error);

// The outcome of packing the backup.
struct PackResult {
    enum class Status { Packed, Cancelled, Failed };
    Status status = Status::Failed;
    QString message; // why it failed, in Czech
};

// Packs the backup file into a ZIP archive holding that one file under its own name; an
// existing archive is replaced only by a whole new one. progress gets the bytes packed so far of
// all and cancels by returning false (a termination signal cancels too, kv::StopRequested). A
// failed or cancelled packing leaves the earlier archive, or none, as it was.
PackResult PackBackup(const QString &backupFile, const QString &archivePath,
                      const std::function<bool(qint64 done, qint64 total)> &progress = {});
