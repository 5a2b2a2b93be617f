#include "ledger/core/uGlobal.h"

#include "common/uGlot.h"
#include "common/uPass.h"
#include "platform/os/Formats.h"
#include "platform/os/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>

QString BaseName = QStringLiteral("Kvora");
bool StartupOk = false;
QString LoginMarker;
QStringList CommandLine;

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

QString SupportPhone()
{
    return LedgerIni().ReadString(QStringLiteral("Support"), QStringLiteral("Hotline")).trimmed();
}

QString InstallationErrorText(const QString &databaseName)
{
    // Without a number the message names nobody to call rather than a placeholder.
    const QString phone = SupportPhone();
    QString text = QStringLiteral("Nekorektní instalace produktu (x1).");
    if (!phone.isEmpty())
        text += QStringLiteral(" Volejte hotline: ") + phone;
    return text + QStringLiteral("\nDatabase: ") + databaseName;
}

QString DataErrorText()
{
    const QString phone = SupportPhone();
    if (phone.isEmpty())
        return Translate(QStringLiteral("Závažná chyba dat."));
    return Translate(QStringLiteral("Závažná chyba dat. Volejte hot line: ")) + phone + u'.';
}

QString LoginPrefill()
{
    return LedgerIni().ReadString(QStringLiteral("Access"), QStringLiteral("LoginPrefill"), QStringLiteral("vrtek"));
}

void InitLedgerGlobals()
{
    CommandLine = QCoreApplication::arguments();
    kv::setProgramDir(QDir::currentPath());
    kv::formats().shortDateFormat = QStringLiteral("dd.MM.yyyy");
    BaseName = QStringLiteral("Kvora");
    StartupOk = false;
    LoginMarker.clear();
    PassContext().BaseName = BaseName;
    PassContext().ProgramIniPath = LedgerIniPath();
}
