/*
 * Holds the front-end's session globals. Several of them are references into PassContext() and
 * GlotContext(), so assigning them here changes what the common password and vocabulary code
 * reads. InitFrontendGlobals must run before any window, and ApplyMainWindowHint after it, because
 * the hint clears the LocalisationOn that the start set and rewrites the file names and AppCode.
 * The role wrappers read UserRoles at each call, so before the login fills it they test against an
 * empty text.
 */
#include "uDNGlobal.h"

#include "common/uGlot.h"
#include "common/uPass.h"
#include "platform/os/ProgramPaths.h"

#include <QDate>
#include <QDir>

#include <algorithm>

QString &BaseName = PassContext().BaseName;
QString DatabaseFileName = QStringLiteral("Kvora.gdb");
QString &ProgramIniPath = PassContext().ProgramIniPath;
QString AppCode;
QString UnitGidMarker = QStringLiteral("_UNI_GID");
bool &UsePasswordFile = PassContext().UsePasswordFile;
bool &LocalisationOn = GlotContext().LocalisationOn;
QString &ActiveLanguage = GlotContext().ActiveLanguage;
bool DeveloperMode = false;

QString UserDisplay;
QString UserGid;
QString LoginGid;
QString UserRoles;
QString LoginGuid;
QString ApplicationName;
QString ExternalFormResult;
QString SchemeName;
// Default scheme 4, the same number ColorSchemeIndex gives for a name it does not know.
int SchemeIndex = 4;
int BackgroundImage = 0;
QImage BackgroundBitmap;
QString FontSpec;
bool MultilineGrids = false;
QString DatabaseVersion;
QString SqlText;

QStringList CommandLine;

QString ProgramDir()
{
    return kv::programDir();
}

QString ProgramPath(const QString &relative)
{
    return kv::programPath(relative);
}

QString DeveloperAccessCode()
{
    // The day's code: the word of the metadata tables and today's date, digits reversed, so an
    // old command line or shortcut stops granting the developer mode the next day.
    QString digits = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    std::reverse(digits.begin(), digits.end());
    return QStringLiteral("dn") + digits;
}

void InitFrontendGlobals(const QStringList &commandLine)
{
    CommandLine = commandLine;
    UserDisplay.clear();
    kv::setProgramDir(QDir::currentPath());
    // The size test keeps at(1) in range when only the program name was given.
    DeveloperMode = commandLine.size() > 1 && commandLine.at(1) == DeveloperAccessCode();
    LocalisationOn = true;
    AppCode.clear();
    UsePasswordFile = true;
}

void ApplyMainWindowHint(const QString &hint)
{
    LocalisationOn = false;
    const qsizetype semicolon = hint.indexOf(u';');
    BaseName = semicolon < 0 ? hint : hint.left(semicolon);
    // Only the first ';' splits: "Kvora" gives Kvora and Kvora.gdb, while "Demo;data;x.fdb" gives
    // Demo and "data;x.fdb".
    DatabaseFileName = semicolon < 0 ? BaseName + QStringLiteral(".gdb") : hint.mid(semicolon + 1);
    // Built after BaseName is set, since the INI name follows the new stem.
    ProgramIniPath = ProgramPath(BaseName + QStringLiteral(".ini"));
    UnitGidMarker = QStringLiteral("_UNI_GID");
    AppCode = QStringLiteral("Halvik");
}

bool HasRole(const QString &roles)
{
    return HasRole(roles, UserRoles);
}

bool NoRoleAnyCase(const QString &roles)
{
    return NoRoleAnyCase(roles, UserRoles);
}

bool HasLowerRole(const QString &roles)
{
    return HasLowerRole(roles, UserRoles);
}
