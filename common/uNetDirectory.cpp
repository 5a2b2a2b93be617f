/*
 * Moves the password file from the old network directory to a new one and reports the outcome to
 * the user. MovePasswordFile checks both directories, copies the file beside the target under a
 * temporary name, compares the copy byte for byte, renames it into place, writes [NET] Directory,
 * and only then deletes the source. Each failure before the INI write gives Refused with a message
 * naming both directories. ChooseNetDirectory runs the move only when the chosen text differs, and
 * turns the result into an error, a warning or nothing.
 */
#include "uNetDirectory.h"

#include "uRoutines.h"

#include "platform/os/FileReplace.h"
#include "platform/os/IniFile.h"
#include "platform/os/ProgramPaths.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>


namespace {

// Gives true only when both files open, have equal sizes and every block read from them matches; a
// file that cannot be opened counts as different. Since the sizes are equal, the end of the first
// file should also be the end of the second, which the final check confirms.
bool sameBytes(const QString &a, const QString &b)
{
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    if (fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        const QByteArray blockA = fa.read(CopyBlockSize);
        const QByteArray blockB = fb.read(CopyBlockSize);
        if (blockA != blockB)
            return false;
    }
    return fb.atEnd();
}

} // namespace

PasswordFileMove MovePasswordFile(const QString &oldDirectory, const QString &newDirectory,
                                  const QString &baseName, const QString &iniPath)
{
    const QString fileName = baseName + QStringLiteral("data.txt");
    QString oldDir = oldDirectory;
    // Backslashes become slashes so that a directory typed in Windows form resolves the same way;
    // the messages still show the text as the caller gave it.
    oldDir.replace(u'\\', u'/');
    QString newDir = newDirectory;
    newDir.replace(u'\\', u'/');

    const QString source = kv::resolvePath(oldDir, fileName);
    // An empty old directory, or one without the file, is not an error: the new directory can be
    // taken without any move.
    if (oldDir.isEmpty() || !QFileInfo(source).isFile())
        return {PasswordFileMove::Result::NothingToMove, {}};

    auto refused = [&](const QString &reason) {
        return PasswordFileMove{
            PasswordFileMove::Result::Refused,
            QStringLiteral("Soubor s heslem se nepodařilo přesunout do adresáře %1: %2.\n"
                           "Síťový adresář zůstává %3 a soubor s heslem v něm zůstal.")
                .arg(QDir::toNativeSeparators(newDirectory), reason, QDir::toNativeSeparators(oldDirectory))};
    };

    const QFileInfo newInfo(newDir);
    if (newDir.isEmpty() || !newInfo.isDir())
        return refused(QStringLiteral("adresář neexistuje"));
    // Canonical paths catch the same directory spelled differently, such as with a trailing slash
    // or through a symbolic link; exact text equality is handled by ChooseNetDirectory before this
    // call.
    if (QFileInfo(oldDir).canonicalFilePath() == newInfo.canonicalFilePath())
        return refused(QStringLiteral("je to tentýž adresář jako dosavadní síťový adresář, není co přesouvat"));

    const QString target = kv::resolvePath(newDir, fileName);

    // The copy is written under a temporary name beside the target and checked before it takes
    // the target's name, so a failed copy never leaves a damaged password file behind.
    QTemporaryFile copy(newDir + u'/' + fileName + QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return refused(QStringLiteral("do adresáře nelze zapisovat"));
    copy.close();
    if (!CopyFileBlocks(source, copy.fileName()))
        return refused(QStringLiteral("kopii souboru se nepodařilo zapsat (plný disk nebo chybějící práva)"));
    if (!sameBytes(source, copy.fileName()))
        return refused(QStringLiteral("kopie se neshoduje s původním souborem"));
    copy.setPermissions(QFileInfo(source).permissions());

    if (!kv::ReplaceFile(copy.fileName(), target))
        return refused(QStringLiteral("kopii nelze přejmenovat na %1").arg(QDir::toNativeSeparators(target)));
    // After the rename the temporary name no longer names a file, so automatic removal on
    // destruction is switched off.
    copy.setAutoRemove(false);

    // The INI file names the new directory before the old file goes, so the password file is
    // always found where [NET] Directory points.
    try {
        kv::IniFile(iniPath).WriteString(QStringLiteral("NET"), QStringLiteral("Directory"), newDirectory);
    } catch (const kv::IniError &error) {
        // The new copy is removed so that the old directory, still named in the INI file, is again
        // the only place holding the file.
        QFile::remove(target);
        return refused(QStringLiteral("nový adresář nelze zapsat do souboru nastavení (%1)").arg(error.Message()));
    }

    // A source that cannot be deleted still counts as moved, because the INI file already names
    // the new directory; the user is asked to delete it by hand.
    if (!QFile::remove(source))
        return {PasswordFileMove::Result::Moved,
                QStringLiteral("Soubor s heslem byl přesunut do adresáře %1, ale původní soubor %2 se nepodařilo smazat. "
                               "Smažte ho prosím ručně.")
                    .arg(QDir::toNativeSeparators(newDirectory), QDir::toNativeSeparators(source))};
    return {PasswordFileMove::Result::Moved, {}};
}

bool ChooseNetDirectory(const QString &oldDirectory, const QString &newDirectory, const QString &baseName,
                        const QString &iniPath)
{
    // Only exact text equality is skipped here; differently spelled paths to the same directory
    // reach MovePasswordFile and are refused there.
    if (newDirectory == oldDirectory)
        return true;
    const PasswordFileMove move = MovePasswordFile(oldDirectory, newDirectory, baseName, iniPath);
    switch (move.result) {
    case PasswordFileMove::Result::Refused:
        kv::ShowError(move.message);
        return false;
    case PasswordFileMove::Result::Moved:
        if (!move.message.isEmpty())
            kv::ShowWarning(move.message);
        break;
    case PasswordFileMove::Result::NothingToMove:
        break;
    }
    return true;
}
