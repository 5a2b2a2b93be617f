#include "uGlobal.h"

#include "common/uPass.h"
#include "platform/os/Formats.h"
#include "platform/os/ProgramPaths.h"

#include <QDir>

QString BaseName = QStringLiteral("Kvora");
bool StartupOk = false;
QString LoginMarker;

QString ProgramDir()
{
    return kv::programDir();
}

QString ProgramPath(const QString &relative)
{
    return kv::programPath(relative);
}

QString LedgerIniPath()
{
    return ProgramPath(QStringLiteral("kvora.ini"));
}

kv::IniFile LedgerIni()
{
    return kv::IniFile(LedgerIniPath());
}

void InitLedgerGlobals()
{
    kv::setProgramDir(QDir::currentPath());
    kv::formats().shortDateFormat = QStringLiteral("dd.MM.yyyy");
    BaseName = QStringLiteral("Kvora");
    StartupOk = false;
    LoginMarker.clear();
    PassContext().BaseName = BaseName;
    PassContext().ProgramIniPath = LedgerIniPath();
}
