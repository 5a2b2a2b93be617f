/*
 * Builds the front-end's settings for the shared backup and restore window, creates that window
 * with the stored backup file name, and shows it modally for a backup or a restore. The
 * CurrentDatabase callback reads the data module each time it is called. It reports the database
 * connected at that moment, or an empty name when there is no data module or no connection.
 */
#include "uDNBackup.h"

#include "common/service/frmBackupRestore.h"
#include "frontend/core/dmMain.h"
#include "frontend/core/uDNIni.h"

#include "platform/os/IniFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileNameEdit.h"

BackupRestoreSettings FrontendBackupSettings()
{
    BackupRestoreSettings settings;
    settings.DatabaseInDirectory = false;
    settings.ReplaceAtStart = true;
    settings.RestoreCurrentDirectory = true;
    settings.CurrentDatabase = [] { return DM && DM->IBDB->Connected() ? DM->IBDB->DatabaseName() : QString(); };
    return settings;
}

T_frmBackupRestore *CreateFrontendBackupWindow()
{
    auto *window = new T_frmBackupRestore(FrontendBackupSettings());
    window->fneGBK->SetText(BackupFileName());
    return window;
}

void ShowFrontendBackupWindow(T_frmBackupRestore &window, bool backup, const QString &databaseName)
{
    window.setWindowTitle(backup ? BackupCaption : RestoreCaption);
    window.DatabaseFile = databaseName;
    // The name shown is kept so the check after the modal loop can tell whether the user edited
    // it.
    const QString shown = BackupFileName();
    window.fneGBK->SetText(shown);
    kv::ShowModal(window);
    try {
        // Only a name the user changed: the ledger may have stored another one meanwhile.
        if (window.fneGBK->Text() != shown)
            SetBackupFileName(window.fneGBK->Text());
    } catch (const kv::IniError &error) {
        kv::ShowError(QStringLiteral("Název zálohy se nepodařilo uložit do souboru nastavení: %1").arg(error.Message()));
    }
}
