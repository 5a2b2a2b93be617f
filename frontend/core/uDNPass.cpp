#include "uDNPass.h"

#include "platform/os/IniFile.h"

#include <QFileInfo>

namespace dn {

QString GetPassword()
{
    return dn::GetPassword(PassContext());
}

QString GetPassword(const PasswordContext &context)
{
    const QString file = PasswordFile(context);
    if (context.UsePasswordFile || QFileInfo::exists(file))
        return ReadPasswordFile(file);
    if (context.ProgramIniPath.isEmpty())
        return {};
    return kv::IniFile(context.ProgramIniPath).ReadString(QStringLiteral("NET"), QStringLiteral("DBPassword"));
}

} // namespace dn
