#include "FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

bool ReplaceFile(const QString &complete, const QString &target, QString *error)
{
    // QFile::rename refuses an existing target; the system's rename replaces it in one step.
    std::error_code failed;
    std::filesystem::rename(std::filesystem::path(complete.toStdU16String()), std::filesystem::path(target.toStdU16String()), failed);
    if (failed && error)
        *error = QString::fromLocal8Bit(failed.message());
    return !failed;
}

QString CreateStagingFile(const QString &target, bool handOver, QString *error)
{
    const QString folder = QFileInfo(target).absolutePath();
    int fd = -1;
    QString name;
    // A random name is all but never taken; O_EXCL makes sure of it, and a taken one is drawn again.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        name = target + u'.' + QString::number(QRandomGenerator::system()->generate64(), 36) + QStringLiteral(".tmp");
        fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    struct stat dir {};
    if (handOver && ::stat(QFile::encodeName(folder).constData(), &dir) == 0) {
        // Root may give the file away; anyone may give it to a group of their own.
        if (::fchown(fd, dir.st_uid, dir.st_gid) != 0)
            [[maybe_unused]] int rc = ::fchown(fd, uid_t(-1), dir.st_gid);
        [[maybe_unused]] int rc = ::fchmod(fd, S_IRUSR | S_IWUSR | (dir.st_mode & S_IWGRP ? S_IRGRP | S_IWGRP : 0));
    }
    ::close(fd);
    return name;
}

namespace {

// The path with links, "." and ".." resolved; for a file not yet made, its folder's.
QString resolvedPath(const QString &name)
{
    const QFileInfo info(name);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + u'/' + info.fileName();
}

} // namespace

bool SameFile(const QString &a, const QString &b)
{
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return resolvedPath(a) == resolvedPath(b);
}

} // namespace kv
