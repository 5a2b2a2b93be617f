/*
 * Keeps the front-end's settings in two places: its keys in the program INI file, opened afresh on
 * ProgramIniPath for each call, and per-user rows of dn_ini, read and written through DM->Q_Pom.
 * The dn_ini pair shares one where-clause and one binding helper. WriteUserIni first probes for
 * the row with the same select ReadUserIni uses, then updates or inserts.
 */
#include "uDNIni.h"

#include "dmMain.h"
#include "uDNGlobal.h"

#include "common/uIBConsts.h"

namespace {

const QString Logs = QStringLiteral("Logs");
const QString LastRow = QStringLiteral("LastRow");
const QString BackUpRestore = QStringLiteral("BackUpRestore");
const QString GBKFile = QStringLiteral("GBKFile");

// Starts with a space because it is appended directly to the select or update text.
const QString KeyCondition = QStringLiteral(" where ini_usr_gid = :usr and ini_sec = :sec and ini_ite = :ite");

// Callers set the statement first; the names match :usr, :sec and :ite in KeyCondition and in the
// insert.
void bindKey(db::Query &q, const QString &userId, const QString &section, const QString &item)
{
    q.ParamByName(QStringLiteral("usr")).SetString(userId);
    q.ParamByName(QStringLiteral("sec")).SetString(section);
    q.ParamByName(QStringLiteral("ite")).SetString(item);
}

// Opens the row of the key on Q_Pom; true when there is one.
bool openUserIni(db::Query &q, const QString &userId, const QString &section, const QString &item)
{
    SetQuerySQL(q, QStringLiteral("select ini_val from dn_ini") + KeyCondition);
    bindKey(q, userId, section, item);
    q.Open();
    // The query stays open so the caller can read ini_val; each caller closes it afterwards.
    return !q.Eof();
}

} // namespace

kv::IniFile ProgramIni()
{
    return kv::IniFile(ProgramIniPath);
}

int LastLoginRow()
{
    return ProgramIni().ReadInteger(Logs, LastRow, 0);
}

void SetLastLoginRow(int row)
{
    ProgramIni().WriteInteger(Logs, LastRow, row);
}

QString BackupFileName()
{
    const QString name = ProgramIni().ReadString(BackUpRestore, GBKFile);
    return name.isEmpty() ? ProgramPath(QStringLiteral("DATA/ARCHIVE.GBK")) : name;
}

void SetBackupFileName(const QString &fileName)
{
    ProgramIni().WriteString(BackUpRestore, GBKFile, fileName);
}

void ReadUserIni(const QString &userId, const QString &section, QString &value, const QString &defaultValue,
                 const QString &item)
{
    if (userId.isEmpty())
        return;
    db::Query &q = *DM->Q_Pom;
    const QString stored = openUserIni(q, userId, section, item) ? q.FieldByName(QStringLiteral("ini_val")).AsString()
                                                                  : QString();
    q.Close();
    value = stored.isEmpty() ? defaultValue : stored;
}

void WriteUserIni(const QString &userId, const QString &section, const QString &value, const QString &item)
{
    if (userId.isEmpty())
        return;
    db::Query &q = *DM->Q_Pom;
    const bool found = openUserIni(q, userId, section, item);
    // Closed before SetQuerySQL swaps in the update or the insert.
    q.Close();
    if (found)
        SetQuerySQL(q, QStringLiteral("update dn_ini set ini_val = :val") + KeyCondition);
    else
        SetQuerySQL(q, QStringLiteral("insert into dn_ini (ini_usr_gid, ini_sec, ini_ite, ini_val) values (:usr, :sec, :ite, :val)"));
    bindKey(q, userId, section, item);
    // :val appears in both the update and the insert, so it is bound once after the key.
    q.ParamByName(QStringLiteral("val")).SetString(value);
    q.ExecSQL();
}
