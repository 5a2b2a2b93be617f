/*
 * Locates and reads the administrator password file and counts active point-to-point network
 * links. PasswordFile builds the file name from NetworkDirectory, which falls back to
 * DefaultNetworkDirectory when the INI file lacks the key. ReadPasswordFile then decodes the bytes
 * that follow the '^' marker. PassContext holds the one context that a program fills at start and
 * the password functions read.
 */
#include "uPass.h"

#include "uCrypting.h"
#include "uRoutines.h"

#include "platform/os/IniFile.h"
#include "platform/os/ProgramPaths.h"
#include "platform/os/Win1250.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The flags of a network interface (linux/if.h).
constexpr unsigned IffUp = 0x1;
constexpr unsigned IffPointToPoint = 0x10;

// The message of a password file that cannot be opened names the file, so the user knows what
// to copy where.
void showInitError(const QString &path)
{
    const QString reason = QFileInfo::exists(path) ? QStringLiteral("nelze přečíst") : QStringLiteral("neexistuje");
    kv::ShowError(QStringLiteral("Chyba inicializace programu. (GetPassword)\nSoubor s heslem k databázi %1 %2.")
                      .arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

// A function-local static, so every caller shares the same context, built on first use.
PasswordContext &PassContext()
{
    static PasswordContext context;
    return context;
}

QString DefaultNetworkDirectory(const QString &iniPath)
{
    return iniPath.isEmpty() ? kv::programDir() : QFileInfo(iniPath).absolutePath();
}

QString NetworkDirectory(const QString &iniPath)
{
    const QString dir = kv::IniFile(iniPath).ReadString(QStringLiteral("NET"), QStringLiteral("Directory"));
    // A key that is present with an empty value stays empty; only a missing key falls back to the
    // default directory.
    return dir.isEmpty() && !kv::IniFile(iniPath).ValueExists(QStringLiteral("NET"), QStringLiteral("Directory"))
        ? DefaultNetworkDirectory(iniPath)
        : dir;
}

QString PasswordFile(const PasswordContext &context)
{
    QString dir = NetworkDirectory(context.ProgramIniPath);
    dir.replace(u'\\', u'/');
    return kv::resolvePath(dir, context.BaseName + QStringLiteral("data.txt"));
}

std::optional<QString> ReadPasswordFile(const QString &path)
{
    QFile file(path);
    // A directory at that path is reported like an unreadable file instead of being opened.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        showInitError(path);
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty())
        throw InOutError(QStringLiteral("Soubor s heslem %1 je prázdný.").arg(QDir::toNativeSeparators(path)));
    const qsizetype marker = bytes.indexOf('^');
    if (marker < 0)
        return {};
    if (marker + 1 >= bytes.size())
        throw InOutError(QStringLiteral("Soubor s heslem %1 je neúplný: za značkou '^' chybí délka hesla.")
                             .arg(QDir::toNativeSeparators(path)));
    // The length byte is read unsigned, so it ranges from 0 to 255. For example the bytes '^', 3,
    // 'a', 'b', 'c' give length 3 and the scrambled text "abc"; a length of 0 yields an empty
    // password.
    const int length = static_cast<unsigned char>(bytes.at(marker + 1));
    const QByteArray scrambled = bytes.mid(marker + 2, length);
    if (scrambled.size() < length)
        throw InOutError(QStringLiteral("Soubor s heslem %1 je neúplný: heslo má mít %2 bajtů, v souboru je jich %3.")
                             .arg(QDir::toNativeSeparators(path))
                             .arg(length)
                             .arg(scrambled.size()));
    // The unscrambled bytes are decoded as Windows-1250 text.
    return kv::fromWin1250(UnscrambleBytes(scrambled));
}

int CountPointToPointLinks(const QString &netClassDir)
{
    const QDir dir(netClassDir);
    // A missing folder, as on a system without /sys, gives -1, so the caller can tell an unknown
    // count from zero.
    if (!dir.exists())
        return -1;
    const QFileInfoList interfaces = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    int count = 0;
    for (const QFileInfo &iface : interfaces) {
        QFile flagsFile(iface.absoluteFilePath() + QStringLiteral("/flags"));
        if (!flagsFile.open(QIODevice::ReadOnly))
            continue; // not an interface
        bool ok = false;
        // Base 0 lets toUInt accept the hexadecimal form with a 0x prefix used in the flags file;
        // for example flags 0x11 have both bits set and count as one link.
        const unsigned flags = QString::fromLatin1(flagsFile.readAll()).trimmed().toUInt(&ok, 0);
        if (ok && (flags & IffUp) && (flags & IffPointToPoint))
            ++count;
    }
    return count;
}

int CountRasConnections()
{
    return CountPointToPointLinks(QStringLiteral("/sys/class/net"));
}
