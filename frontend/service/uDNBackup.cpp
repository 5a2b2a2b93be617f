#include "uDNBackup.h"

#include "common/service/frmBackupRestore.h"
#include "frontend/core/uDNIni.h"

#include "platform/os/IniFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileNameEdit.h"

BackupRestoreSettings FrontendBackupSettings()
{
    BackupRestoreSettings settings;
    settings.DatabaseInDirectory = false;
    settings.RestoreMessage = true;
    settings.ReplaceAtStart = true;
    settings.RestoreCurrentDirectory = true;
    return settings;
}

void ShowFrontendBackupWindow(T_frmBackupRestore &window, bool backup, const QString &databaseName)
{
    window.setWindowTitle(backup ? BackupCaption : RestoreCaption);
    window.DatabaseFile = databaseName;
    window.fneGBK->SetText(BackupFileName());
    kv::ShowModal(window);
    try {
        SetBackupFileName(window.fneGBK->Text());
    } catch (const kv::IniError &error) {
        kv::ShowError(QStringLiteral("Název zálohy se nepodařilo uložit do souboru nastavení: %1").arg(error.Message()));
    }
}
