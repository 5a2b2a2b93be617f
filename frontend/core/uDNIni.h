#pragma once
// Settings of the front-end: its keys of the program INI file (shared with the ledger) and the
// per-user settings in dn_ini.
#include "platform/os/IniFile.h"

#include <QString>

// The program INI file, ProgramIniPath ("Kvora.ini", the ledger's kvora.ini).
kv::IniFile ProgramIni();

// [Logs] LastRow: the row of the login's unit list chosen last (0 by default).
int LastLoginRow();
void SetLastLoginRow(int row);

// [BackUpRestore] GBKFile: the backup file, "<ProgramDir>/DATA/ARCHIVE.GBK" when the key is
// missing or empty.
QString BackupFileName();
void SetBackupFileName(const QString &fileName);

// [NET] Directory is read and written through common/uPass.h (NetworkDirectory), as the ledger
// does.

// The value of item in section of dn_ini for a user, read on DM->Q_Pom: a non-empty ini_val of
// the first row found, else defaultValue. With an empty user id nothing happens: value keeps
// what it held and no query runs. A database error reaches the caller.
void ReadUserIni(const QString &userId, const QString &section, QString &value, const QString &defaultValue,
                 const QString &item);

// Stores value under section and item for a user: the row is updated when it exists, else
// inserted. With an empty user id nothing happens. The caller commits (DM->TR_Pom). Values are
// bound as parameters, so any text is stored as it is.
void WriteUserIni(const QString &userId, const QString &section, const QString &value, const QString &item);
