#include "TemplateFiles.h"

#include "platform/os/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>

namespace report {
namespace {

QString inFolder(const QString &folder, const QString &name)
{
    const QString relative = folder + u'/' + templateFileName(name);
    return QDir::isAbsolutePath(folder) ? kv::resolvePath(QStringLiteral("/"), relative) : kv::programPath(relative);
}

} // namespace

FolderPair folderPair(Folder folder)
{
    switch (folder) {
    case Folder::Forms: return {QStringLiteral("FormulářeV"), QStringLiteral("Formuláře")};
    case Folder::Reports: return {QStringLiteral("SestavyV"), QStringLiteral("Sestavy")};
    }
    return {};
}

QString templateFileName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.endsWith(QLatin1String(".pts"), Qt::CaseInsensitive))
        return trimmed;
    return trimmed + QStringLiteral(".pts");
}

bool isTemplateName(const QString &name)
{
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && trimmed != QLatin1String(".") && trimmed != QLatin1String("..")
        && !trimmed.contains(u'/') && !trimmed.contains(u'\\') && !trimmed.contains(QChar(0));
}

QString findTemplate(const FolderPair &folders, const QString &name)
{
    if (!isTemplateName(name))
        return {};
    for (const QString &folder : {folders.user, folders.standard}) {
        if (folder.isEmpty())
            continue;
        const QString path = inFolder(folder, name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString findTemplate(Folder folder, const QString &name)
{
    return findTemplate(folderPair(folder), name);
}

QString userTemplatePath(const FolderPair &folders, const QString &name)
{
    if (!isTemplateName(name))
        return {};
    return inFolder(folders.user.isEmpty() ? folders.standard : folders.user, name);
}

QString userTemplatePath(Folder folder, const QString &name)
{
    return userTemplatePath(folderPair(folder), name);
}

} // namespace report
