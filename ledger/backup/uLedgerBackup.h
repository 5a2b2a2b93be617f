#pragma once
// The ledger's use of the common backup and restore window: the database by directory and file
// name, and after a finished backup with "FTP BackUp" ticked the upload window (_frmFTP) with the
// file that backup wrote.
#include "common/service/uBackUp.h"

BackupRestoreSettings LedgerBackupSettings();
