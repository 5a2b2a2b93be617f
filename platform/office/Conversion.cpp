/*
 * Converts a file by running LibreOffice without windows, one conversion at a time under a mutex.
 * Each result is kept in a memory cache keyed by the file's canonical path, size, modification
 * time and target format. Each job copies the source into its own folder inside a temporary folder
 * shared by all jobs, which also holds LibreOffice's profile. The job reads the converted file
 * back and then removes its folder. Every failure throws OfficeError.
 */
#include "Conversion.h"

#include "OfficeError.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <memory>
#include <unistd.h>

namespace office {

namespace {

// In seconds. It is read at each conversion and kept at least 1 by setConversionTimeLimit.
int timeLimit = 120;

QMutex &conversionLock()
{
    // It is held through a whole conversion, including the wait for the process, so it also guards
    // the cache and the work folder. A second caller waits until the first one is done.
    static QMutex lock;
    return lock;
}

// The private folder of all conversions: LibreOffice's profile and one folder per job. Removed
// when the program ends.
QTemporaryDir &workFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/kvora-office-XXXXXX"));
    return folder;
}

QHash<QString, QByteArray> &cache()
{
    static QHash<QString, QByteArray> converted;
    return converted;
}

QString program()
{
    // "soffice" is tried first. The result is empty when neither name is on the PATH, and it is
    // looked up again on each call.
    for (const QString &name : {QStringLiteral("soffice"), QStringLiteral("libreoffice")})
        if (const QString path = QStandardPaths::findExecutable(name); !path.isEmpty())
            return path;
    return {};
}

QString extension(OpenFormat format)
{
    return format == OpenFormat::Xlsx ? QStringLiteral("xlsx") : QStringLiteral("docx");
}

// Marked [[noreturn]] because it always throws, so callers go on after failed(...) as if the step
// had succeeded.
[[noreturn]] void failed(const QString &what, const QString &why)
{
    throw OfficeError(ErrorCode::ConversionFailed, QStringLiteral("%1 se nepodařilo převést programem LibreOffice: %2").arg(what, why));
}

} // namespace

bool libreOfficeInstalled()
{
    return !program().isEmpty();
}

void setConversionTimeLimit(int seconds)
{
    timeLimit = qMax(1, seconds);
}

int conversionTimeLimit()
{
    return timeLimit;
}

QByteArray convertWithLibreOffice(const QString &path, OpenFormat format, const QString &what)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw OfficeError(ErrorCode::NotFound, QStringLiteral("%1 nebyl nalezen.").arg(what));
    const QString office = program();
    if (office.isEmpty())
        throw OfficeError(ErrorCode::NoOfficeSuite, QStringLiteral("Na tomto počítači není LibreOffice."));

    QMutexLocker locker(&conversionLock());
    // Size and modification time make a changed file at the same path a new key and a new
    // conversion. The target format is part of the key, so one file can be cached in both formats.
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(info.canonicalFilePath())
                            .arg(info.size())
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(extension(format));
    if (const auto it = cache().constFind(key); it != cache().cend())
        return *it;

    QTemporaryDir &work = workFolder();
    if (!work.isValid())
        failed(what, QStringLiteral("nelze vytvořit dočasnou složku."));
    // A folder per job: the source under a fixed name, so no file name reaches LibreOffice's
    // command line (a name beginning with '-' would read as an option).
    const QString job = work.filePath(QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex()));
    // The folder is named by the key's hash, so a later job for the same file reuses it. Clearing
    // it first removes any output left by an earlier job that was killed.
    QDir(job).removeRecursively();
    QDir().mkpath(job);
    const QString source = job + QStringLiteral("/source.") + (info.suffix().isEmpty() ? QStringLiteral("bin") : info.suffix().toLower());
    if (!QFile::copy(path, source))
        failed(what, QStringLiteral("soubor nelze zkopírovat do dočasné složky."));

    QProcess process;
    process.setProgram(office);
    // -env:UserInstallation takes a file URL, hence QUrl::fromLocalFile. The profile folder is
    // shared by every job.
    process.setArguments({QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                          QStringLiteral("--nolockcheck"),
                          QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(),
                          QStringLiteral("--convert-to"), extension(format), QStringLiteral("--outdir"), job, source});
    // The channels are merged so the output read after the exit holds the error text too, which
    // becomes the failure message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Its own process group, so the processes LibreOffice starts end with it.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted(10000)) {
        QDir(job).removeRecursively();
        failed(what, QStringLiteral("LibreOffice nelze spustit."));
    }
    const bool finished = process.waitForFinished(timeLimit * 1000);
    if (!finished) {
        ::kill(-pid_t(process.processId()), SIGKILL);
        process.waitForFinished(5000);
    }
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    QFile result(job + QStringLiteral("/source.") + extension(format));
    QByteArray data;
    // The output of a job that ran out of time is never read, even if part of it exists.
    if (finished && result.open(QIODevice::ReadOnly))
        data = result.readAll();
    result.close();
    QDir(job).removeRecursively();
    if (!finished)
        failed(what, QStringLiteral("převod nebyl hotov do %1 s.").arg(timeLimit));
    if (data.isEmpty())
        failed(what, output.isEmpty() ? QStringLiteral("LibreOffice soubor nepřečetl.") : output);
    // Only successes are cached, so a file that failed is converted again on the next call.
    cache().insert(key, data);
    return data;
}

} // namespace office
