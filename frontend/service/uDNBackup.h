#pragma once
// The front-end's use of the common backup and restore window: the whole connection name is the
// database (the connected one when the window is shown by a view action), a restore tells its
// end too, Replace is ticked beside CreateNew, there is no upload, and the current directory goes
// back to the program directory when the window closes.
#include "common/service/uBackUp.h"

#include <QString>

class T_frmBackupRestore;

BackupRestoreSettings FrontendBackupSettings();

// The window as the start creates it: its backup file [BackUpRestore] GBKFile, for a view action
// that shows it without the menu's preparation.
T_frmBackupRestore *CreateFrontendBackupWindow();

// mnuBackUpClick / mnuRestoreClick: the caption "Zálohování databáze..." or "Obnovení
// databáze...", DatabaseFile := the connected database's name, fneGBK := [BackUpRestore] GBKFile
// ("<ProgramDir>/DATA/ARCHIVE.GBK" when empty); the window is shown modally and fneGBK is
// written back to the INI file afterwards, whatever it holds.
void ShowFrontendBackupWindow(T_frmBackupRestore &window, bool backup, const QString &databaseName);
