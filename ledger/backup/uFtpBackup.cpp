/*
 * Checks the customer code, places the archive and ftp.log in the program folder, and packs the
 * backup into a ZIP holding one file. PackBackup reads the backup in blocks of 1 MiB into a
 * staging file and asks kv::StopRequested and the progress callback after every block. Only a
 * complete archive is moved over the archive path, and every earlier exit removes the staging
 * file. WriteFtpLog writes through QSaveFile, so ftp.log ends up either holding the new line or as
 * it was.
 */
#include "uFtpBackup.h"

#include "platform/os/FileReplace.h"
#include "platform/os/ProgramPaths.h"
#include "platform/os/TerminationSignals.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>


bool IsValidFtpCode(const QString &code)
{
    // The empty code is refused here because the loop below would accept a code with no
    // characters.
    if (code.isEmpty())
        return false;
    // A letter is anything QChar::isLetter accepts, so accented letters pass, while digits are
    // only ASCII 0 to 9; for example "abc_1" passes and "a.b" fails at the dot.
    for (QChar c : code)
        if (!(c.isLetter() || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-'))
            return false;
    return true;
}

QString FtpCodeProblem(const QString &code)
{
    // The empty code gets a message of its own; any other refused code is quoted in the second
    // message.
    if (code.isEmpty())
        return QStringLiteral("FTP kód není vyplněn. Vyplňte ho v nastavení programu (FTP Kód).");
    return QStringLiteral("FTP kód „%1“ smí obsahovat jen písmena, číslice, „_“ a „-“. Opravte ho v nastavení programu (FTP Kód).")
        .arg(code);
}

QString FtpArchivePath(const QString &code)
{
    return kv::programPath(QStringLiteral("Data/") + code + QStringLiteral(".gza"));
}

bool WriteFtpLog(const QString &archivePath, QString *error)
{
    // QSaveFile writes to a temporary file and replaces ftp.log only on commit, so a failed write
    // leaves the previous log in place.
    QSaveFile file(kv::programPath(QStringLiteral("ftp.log")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        // A single line with native separators (backslashes on Windows), ended by a newline.
        file.write(QDir::toNativeSeparators(archivePath).toUtf8() + '\n');
        if (file.commit())
            return true;
    }
    // Both a failed open and a failed commit arrive here, and errorString tells which one it was.
    if (error)
        *error = QStringLiteral("Soubor %1 nelze zapsat: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
    return false;
}

PackResult PackBackup(const QString &backupFile, const QString &archivePath,
                      const std::function<bool(qint64 done, qint64 total)> &progress)
{
    using Status = PackResult::Status;
    QFile in(backupFile);
    if (!in.open(QIODevice::ReadOnly))
        return {Status::Failed, QStringLiteral("Zálohu %1 nelze otevřít: %2").arg(QDir::toNativeSeparators(backupFile), in.errorString())};
    // total goes unchanged into every progress call as the whole against which done is measured.
    const qint64 total = in.size();

    // The archive is written under a name of this packing's own and takes the archive's name
    // only when it is whole: packing cut short (a full disk, a cancel, the program told to end)
    // leaves the earlier archive as it was, and two ledgers packing at once never share a file.
    const QString cannotWrite = QStringLiteral("Archiv %1 nelze zapsat.").arg(QDir::toNativeSeparators(archivePath));
    // An empty name means no staging file exists yet, so nothing has to be removed on this exit.
    const QString part = kv::CreateStagingFile(archivePath);
    if (part.isEmpty())
        return {Status::Failed, cannotWrite};
    QuaZip zip(part);
    // A backup past 4 GB needs the ZIP64 form; smaller ones stay readable by any unzip.
    zip.setZip64Enabled(total >= 0xFFFFFFFFLL);
    if (!zip.open(QuaZip::mdCreate)) {
        QFile::remove(part);
        return {Status::Failed, cannotWrite};
    }
    // Closes the ZIP before removing the staging file, so the file is no longer being written when
    // it is deleted.
    auto fail = [&](Status status, const QString &message) {
        zip.close();
        QFile::remove(part);
        return PackResult{status, message};
    };

    QuaZipFile out(&zip);
    // The entry is named after the backup's file name without its folders; the second argument
    // gives QuaZip the source file for the entry's details such as its date.
    const QuaZipNewInfo info(QFileInfo(backupFile).fileName(), backupFile);
    if (!out.open(QIODevice::WriteOnly, info))
        return fail(Status::Failed, cannotWrite);
    qint64 done = 0;
    QByteArray block;
    // read gives an empty block both at the end of the file and on a read error; the two are told
    // apart after the loop.
    while (!(block = in.read(1 << 20)).isEmpty()) {
        // A short write counts as a failure, and the entry is closed before the staging file is
        // dropped.
        if (out.write(block) != block.size()) {
            out.close();
            return fail(Status::Failed, cannotWrite);
        }
        done += block.size();
        // This is checked after each block, so a cancel takes effect within one MiB of data; a
        // cancel carries no message.
        if (kv::StopRequested() || (progress && !progress(done, total))) {
            out.close();
            return fail(Status::Cancelled, {});
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.close();
        return fail(Status::Failed, QStringLiteral("Zálohu %1 nelze přečíst: %2").arg(QDir::toNativeSeparators(backupFile), in.errorString()));
    }
    out.close();
    // Closing the entry flushes its compressed data, which is why its error is read only after the
    // close.
    if (out.getZipError() != ZIP_OK)
        return fail(Status::Failed, cannotWrite);
    // The ZIP's closing structures are written here, so an error at this point means the archive
    // is not whole.
    zip.close();
    if (zip.getZipError() != ZIP_OK) {
        QFile::remove(part);
        return {Status::Failed, cannotWrite};
    }
    // This is the only step that changes the archive path; if the replace fails, the earlier
    // archive stays and the staging file is removed.
    if (!kv::ReplaceFile(part, archivePath)) {
        QFile::remove(part);
        return {Status::Failed, cannotWrite};
    }
    return {Status::Packed, {}};
}
