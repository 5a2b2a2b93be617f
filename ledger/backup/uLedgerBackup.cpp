/*
 * Gives the common backup window an AfterBackup hook, which passes the written file to the upload
 * window and shows that window modally when it exists.
 */
#include "uLedgerBackup.h"

#include "frmFTP.h"

#include "platform/ui/Dialogs.h"

BackupRestoreSettings LedgerBackupSettings()
{
    BackupRestoreSettings settings;
    settings.AfterBackup = [](const QString &backupFile) {
        if (!_frmFTP)
            return;
        _frmFTP->BackupFile = backupFile;
        kv::ShowModal(*_frmFTP);
    };
    return settings;
}
