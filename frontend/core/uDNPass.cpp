/*
 * Finds the database password in the password file or, failing that, in [NET] DBPassword of the
 * program INI file. GetPassword and LookUpPassword pick the source by the same test.
 * LookUpPassword also checks that the file can be read, and turns InOutError and IniError into a
 * Problem text instead of letting them reach the caller.
 */
#include "uDNPass.h"

#include "platform/os/IniFile.h"

#include "common/uRoutines.h"

#include <QDir>
#include <QFileInfo>

namespace dn {

QString GetPassword()
{
    return dn::GetPassword(PassContext());
}

QString GetPassword(const PasswordContext &context)
{
    const QString file = PasswordFile(context);
    // The file is used whenever it exists, even with UsePasswordFile cleared; the INI key is read
    // only when the flag is off and the file is absent.
    if (context.UsePasswordFile || QFileInfo::exists(file))
        return ReadPasswordFile(file).value_or(QString());
    if (context.ProgramIniPath.isEmpty())
        return {};
    return kv::IniFile(context.ProgramIniPath).ReadString(QStringLiteral("NET"), QStringLiteral("DBPassword"));
}

PasswordLookup LookUpPassword(const PasswordContext &context)
{
    PasswordLookup result;
    try {
        const QString file = PasswordFile(context);
        if (!context.UsePasswordFile && !QFileInfo::exists(file)) {
            if (!context.ProgramIniPath.isEmpty())
                result.Password = kv::IniFile(context.ProgramIniPath).ReadString(QStringLiteral("NET"), QStringLiteral("DBPassword"));
            return result;
        }
        // An unreadable file, or a directory of that name, is caught here, before ReadPasswordFile
        // is tried.
        if (!QFileInfo(file).isReadable() || QFileInfo(file).isDir()) {
            result.Problem = QStringLiteral("Soubor s heslem k databázi %1 nelze přečíst. Zkopírujte jej do síťového adresáře, "
                                            "nebo v \"Nastavení systému\" zvolte adresář, ve kterém leží.")
                                 .arg(QDir::toNativeSeparators(file));
            return result;
        }
        result.Password = ReadPasswordFile(file).value_or(QString());
    } catch (const InOutError &e) {
        result.Problem = e.Message() + QStringLiteral(" Nahraďte jej platným souborem s heslem.");
    } catch (const kv::IniError &e) {
        result.Problem = e.Message();
    }
    return result;
}

} // namespace dn
