#include "ProgramPaths.h"

#include <QDir>
#include <QFileInfo>

namespace kv {
namespace {

QString &programDirStorage()
{
    static QString dir = QDir::currentPath();
    return dir;
}

// Takes the current directory while the program starts, before anything can change it.
[[maybe_unused]] const bool kTakenAtStart = (programDirStorage(), true);

// The entry of the directory that is called name, ignoring case; empty when there is none.
QString findIgnoringCase(const QString &directory, const QString &name)
{
    const QStringList entries = QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                          QDir::Name);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

} // namespace

QString programDir()
{
    return programDirStorage();
}

void setProgramDir(const QString &directory)
{
    programDirStorage() = QDir::cleanPath(directory);
}

QString resolvePath(const QString &base, const QString &relative)
{
    QString path = QDir::isAbsolutePath(relative) ? QStringLiteral("/") : QDir::cleanPath(base);
    bool exists = QFileInfo::exists(path);
    const QStringList components = relative.split(u'/', Qt::SkipEmptyParts);
    for (const QString &component : components) {
        if (component == QLatin1String(".") || component == QLatin1String("..")) {
            path = QDir::cleanPath(path + u'/' + component);
            exists = QFileInfo::exists(path);
            continue;
        }
        QString next = path.endsWith(u'/') ? path + component : path + u'/' + component;
        if (exists && !QFileInfo::exists(next)) {
            const QString found = findIgnoringCase(path, component);
            if (!found.isEmpty())
                next = path.endsWith(u'/') ? path + found : path + u'/' + found;
        }
        path = next;
        exists = exists && QFileInfo::exists(path);
    }
    return path;
}

QString programPath(const QString &relative)
{
    return resolvePath(programDir(), relative);
}

} // namespace kv
