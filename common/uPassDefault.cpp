// The ledger's GetPassword with the default administrator password. Kept apart from uPass.cpp
// so that a program that reads only the password file (the front-end) links no default
// password at all.
#include "uPass.h"

#include "platform/os/IniFile.h"

namespace {

const QString DefaultPassword = QStringLiteral("plumvelta");

} // namespace

QString DefaultAdminPassword(const QString &iniPath)
{
    if (iniPath.isEmpty())
        return DefaultPassword;
    return kv::IniFile(iniPath).ReadString(QStringLiteral("NET"), QStringLiteral("DBPassword"), DefaultPassword);
}

QString GetPassword()
{
    return GetPassword(PassContext());
}

std::optional<QString> FindPassword(const PasswordContext &context)
{
    if (!context.UsePasswordFile)
        return DefaultAdminPassword(context.ProgramIniPath);
    return ReadPasswordFile(PasswordFile(context));
}

QString GetPassword(const PasswordContext &context)
{
    return FindPassword(context).value_or(QString());
}
