#pragma once
// The login globals of the front-end and the role tests every front-end window reads.
//
// A few globals are the common units' contexts under the names the front-end uses:
// BaseName, ProgramIniPath and UsePasswordFile are the fields of PassContext(), LocalisationOn
// and ActiveLanguage those of GlotContext(), so GetPassword and Translate see what the front-end
// sets. StartDesignGid belongs to the main window (frontend/shell/frmMain.h).
#include "uRoles.h"

#include <QImage>
#include <QString>
#include <QStringList>

// The program directory: the current directory when the program starts. Every program-relative
// name starts here and is resolved ignoring letter case (kv::resolvePath), so the ledger's
// "kvora.ini" and "DATA/KVORA.FDB" are found under the front-end's spellings too.
QString ProgramDir();
QString ProgramPath(const QString &relative);

extern QString &BaseName;        // stem of the program's files ("Kvora")
extern QString DatabaseFileName; // "Kvora.gdb" unless the main window's hint names another file
extern QString &ProgramIniPath;  // "<ProgramDir>/Kvora.ini": the ledger's kvora.ini
extern QString AppCode;          // "Halvik" once the main window exists; names the update files
extern QString UnitGidMarker;    // "_UNI_GID"
extern bool &UsePasswordFile;    // set at start: GetPassword reads the password file
extern bool &LocalisationOn;     // set at start, cleared when the main window is created
extern QString &ActiveLanguage;  // "CZ"
extern bool DeveloperMode;       // argument 1 was the developer access code

extern QString UserDisplay; // list line of the logged-in unit; empty = nobody is logged in
extern QString UserGid;     // uni_gid of the chosen unit: the user id of every per-user row
extern QString LoginGid;    // the same, set only when the login succeeds
extern QString UserRoles;   // "E", in developer mode "Z"
extern QString LoginGuid;   // GUID of the login recorded in dn_log
extern QString ApplicationName;    // always empty
extern QString ExternalFormResult; // always empty
extern QString SchemeName;
extern int SchemeIndex;
extern int BackgroundImage;
extern QImage BackgroundBitmap; // an image, so the global needs no application object
extern QString FontSpec; // "name;size;colour;" plus style words (dn::StringToFont)
// "Víceřádkové mřížky" of the appearance window: list grids show two lines per row. The login
// sets it from dn_app.app_row; the view windows read it whenever they load a list.
extern bool MultilineGrids;
extern QString DatabaseVersion;
extern QString SqlText; // the shell's buffer for statements before SetQuerySQL

// The command line the program was started with (argument 0 is the program). Tests set it.
extern QStringList CommandLine;

// The code that, given as argument 1, starts the developer mode. It is built when asked for
// and is never written to a log or shown.
QString DeveloperAccessCode();

// The unit initializations, before any window exists: UserDisplay emptied, the program
// directory taken from the current directory, DeveloperMode from argument 1 of commandLine,
// LocalisationOn and UsePasswordFile set, AppCode emptied.
void InitFrontendGlobals(const QStringList &commandLine);

// What the main window's creation sets from its Hint ("Kvora", or "stem;database file"):
// LocalisationOn cleared, BaseName, DatabaseFileName, ProgramIniPath, UnitGidMarker and AppCode.
void ApplyMainWindowHint(const QString &hint);

// The role tests of frontend/core/uRoles.h for the logged-in user's letters (UserRoles).
bool HasRole(const QString &roles);
bool NoRoleAnyCase(const QString &roles);
bool HasLowerRole(const QString &roles);
