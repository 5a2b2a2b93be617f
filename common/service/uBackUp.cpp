#include "uBackUp.h"

#include "common/uGlot.h"

#include "platform/os/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

// The server the job's files lie on ("" for the embedded engine).
QString JobServer(const BackupRestoreJob &job)
{
    return db::SplitDatabaseName(job.InUse).Server;
}

// Whether `path` on `server` and `otherPath` on `otherServer` are one file: by identity on this
// machine, by their cleaned paths on one server of another machine.
bool OneFile(const QString &server, const QString &path, const QString &otherServer, const QString &otherPath)
{
    const bool here = db::ServerOnThisMachine(server);
    if (here != db::ServerOnThisMachine(otherServer))
        return false;
    if (here)
        return kv::SameFile(path, otherPath);
    return server.compare(otherServer, Qt::CaseInsensitive) == 0 && QDir::cleanPath(path) == QDir::cleanPath(otherPath);
}

// The restore's staging database as the service names it: the target's server and the staging path.
QString StagingDatabaseName(const BackupRestoreJob &job)
{
    const QString server = db::SplitDatabaseName(job.Database).Server;
    return (server.isEmpty() ? QString() : server + u':') + job.Staging;
}

// The ledger's tables a restored database must hold.
const char *const LedgerTables[] = {"T_DOKLADY", "T_FAKTURY", "T_RADKY", "T_PARTNERI", "T_UNITY", "T_DEF", "T_TYP", "S_INFO"};

// The ledger's tables that the restore did not make, lower case and joined by ", ".
QString MissingLedgerTables(const QStringList &restoredTables)
{
    QStringList missing;
    for (const char *table : LedgerTables)
        if (!restoredTables.contains(QString::fromLatin1(table)))
            missing << QString::fromLatin1(table).toLower();
    return missing.join(QStringLiteral(", "));
}

} // namespace

bool IsBackupCaption(const QString &caption)
{
    return caption == BackupCaption || caption == Translate(BackupCaption);
}

QString WithFinalSeparator(const QString &directory)
{
    if (directory.isEmpty() || directory.endsWith(u'/') || directory.endsWith(u'\\'))
        return directory;
    return directory + u'/';
}

QString NameBackupRestoreJob(BackupRestoreJob &job, const BackupRestoreSettings &settings, const QString &server,
                             const QString &directory, const QString &databaseFile, const QString &backupFile)
{
    if (settings.DatabaseInDirectory && directory.trimmed().isEmpty())
        return QStringLiteral("Zadejte cestu k databázi.");
    if (databaseFile.trimmed().isEmpty())
        return QStringLiteral("Není známa databáze, kterou program používá.");
    if (backupFile.trimmed().isEmpty())
        return QStringLiteral("Zadejte název zálohy.");

    if (settings.DatabaseInDirectory)
        job.InUse = (server.isEmpty() ? QString() : server + u':') + WithFinalSeparator(directory) + databaseFile;
    else
        job.InUse = databaseFile;
    job.Database = job.Backup ? job.InUse : job.InUse + QStringLiteral("New");
    // A server's file is named as that server sees it; a "localhost:" before it names a file of
    // this machine. The embedded engine works in this process: a relative name means the
    // current directory here.
    const QString jobServer = JobServer(job);
    job.BackupFile = backupFile;
    if (db::ServerOnThisMachine(jobServer)) {
        const QString local = db::PathOnThisMachine(backupFile);
        if (!local.isEmpty())
            job.BackupFile = local;
        if (jobServer.isEmpty())
            job.BackupFile = QFileInfo(job.BackupFile).absoluteFilePath();
    }
    job.Staging.clear();
    return {};
}

QString JobResultFile(const BackupRestoreJob &job)
{
    return job.Backup ? job.BackupFile : db::SplitDatabaseName(job.Database).Path;
}

QString ReplaceNeededText(const QString &file)
{
    return QStringLiteral("Soubor %1 už existuje. Obnova jej nahradí, jen když je ve volbách pro správce "
                          "zaškrtnuto „Replace“.")
        .arg(QDir::toNativeSeparators(file));
}

QString BackupRestoreConflict(const BackupRestoreJob &job)
{
    const QString server = JobServer(job);
    const QString file = JobResultFile(job);
    QStringList databases{job.InUse};
    if (job.Backup)
        databases << job.Database;
    databases << db::OpenDatabaseNames();
    for (const QString &name : std::as_const(databases)) {
        const db::DatabaseAddress database = db::SplitDatabaseName(name);
        if (OneFile(server, file, database.Server, database.Path)) {
            const QString other = QDir::toNativeSeparators(database.Path);
            const QString shown = QDir::toNativeSeparators(file);
            return QStringLiteral("Soubor %1 je databáze, se kterou program pracuje nebo kterou zálohuje%2. Záloha ani obnova "
                                  "jej nesmí přepsat; zvolte jiný soubor.")
                .arg(shown, other == shown ? QString() : QStringLiteral(" (%1)").arg(other));
        }
    }
    if (!job.Backup && OneFile(server, file, server, job.BackupFile))
        return QStringLiteral("Soubor %1 je záloha, ze které se obnovuje. Obnova jej nesmí přepsat; zvolte jinou zálohu.")
            .arg(QDir::toNativeSeparators(file));
    return {};
}

QString BackupRestoreRefusal(const BackupRestoreJob &job)
{
    if (const QString conflict = BackupRestoreConflict(job); !conflict.isEmpty())
        return conflict;
    if (job.Backup)
        return {};
    if (db::ServerOnThisMachine(JobServer(job)) && !(job.RestoreOptions & db::RestoreOption::Replace) && QFileInfo::exists(JobResultFile(job)))
        return ReplaceNeededText(JobResultFile(job));
    if (!job.NoConnectionOnRestore)
        return {};
    try {
        if (db::OtherAttachmentCount(job.InUse, job.Login) > 0)
            return ExistingConnectionText;
    } catch (const db::DbError &) {
        // Nobody works in a database that cannot be opened (a restore is often made because it
        // is gone); the restore itself reports what the server has to say.
    }
    return {};
}

QString StageBackupRestoreJob(BackupRestoreJob &job)
{
    job.Staging.clear();
    const QString server = JobServer(job);
    if (!db::ServerOnThisMachine(server))
        return {}; // the server of another machine writes the file itself
    // A restore goes into the empty file too: the service replaces it with the new database.
    QString error;
    job.Staging = kv::CreateStagingFile(JobResultFile(job), !server.isEmpty(), &error);
    if (job.Staging.isEmpty())
        return QStringLiteral("Soubor %1 nelze vytvořit: %2.").arg(QDir::toNativeSeparators(JobResultFile(job)), error);
    return {};
}

QStringList RunBackupRestoreJob(const BackupRestoreJob &job, const db::ServiceOutput &output)
{
    // The restore names each table as it makes it ("gbak:restoring table T_DOKLADY").
    static const QString tableLine = QStringLiteral("gbak:restoring table ");
    QStringList tables;
    const db::ServiceOutput each = [&](const QString &line) {
        if (line.startsWith(tableLine))
            tables << line.mid(tableLine.size()).trimmed();
        if (output)
            output(line);
    };
    if (job.Backup)
        db::BackupDatabase(job.Database, job.Staging.isEmpty() ? job.BackupFile : job.Staging, job.BackupOptions, job.Login, each);
    else if (job.Staging.isEmpty())
        db::RestoreDatabase(job.BackupFile, job.Database, job.RestoreOptions, job.Login, each);
    else
        db::RestoreDatabase(job.BackupFile, StagingDatabaseName(job), job.RestoreOptions | db::RestoreOption::Replace, job.Login, each);
    return tables;
}

QString FinishBackupRestoreJob(const BackupRestoreJob &job, const QStringList &restoredTables)
{
    QString problem;
    if (!job.Backup) {
        const QString missing = MissingLedgerTables(restoredTables);
        if (!missing.isEmpty())
            problem = QStringLiteral("Obnovená databáze nemá tabulky účetnictví (%1); záloha není záloha této databáze.").arg(missing);
    }
    if (job.Staging.isEmpty())
        return problem; // the server of another machine wrote the file itself
    if (problem.isEmpty()) {
        const QString target = JobResultFile(job);
        if (!job.Backup && !(job.RestoreOptions & db::RestoreOption::Replace) && QFileInfo::exists(target))
            problem = ReplaceNeededText(target);
        else if (const QString conflict = BackupRestoreConflict(job); !conflict.isEmpty())
            problem = conflict;
        else {
            QString error;
            if (!kv::ReplaceFile(job.Staging, target, &error))
                problem = QStringLiteral("Soubor %1 nelze nahradit novým (%2).").arg(QDir::toNativeSeparators(target), error);
        }
    }
    if (!problem.isEmpty())
        DiscardBackupRestoreStaging(job);
    return problem;
}

void DiscardBackupRestoreStaging(const BackupRestoreJob &job)
{
    if (!job.Staging.isEmpty())
        QFile::remove(job.Staging);
}

QString RestoreDoneText(const BackupRestoreJob &job)
{
    const QString made = QDir::toNativeSeparators(JobResultFile(job));
    const QString inUse = QDir::toNativeSeparators(db::SplitDatabaseName(job.InUse).Path);
    return QStringLiteral("Lokální obnova provedena.\n"
                          "Ze zálohy %1 byla obnovena databáze do nového souboru %2.\n"
                          "Programy dál pracují s dosavadní databází %3, ta zůstala beze změny.\n"
                          "Chcete-li pracovat s obnovenou databází, ukončete programy u všech uživatelů, dosavadní soubor "
                          "uschovejte pod jiným názvem a obnovený soubor přejmenujte na %4.")
        .arg(QDir::toNativeSeparators(job.BackupFile), made, inUse, QFileInfo(inUse).fileName());
}

QString BackupRestoreErrorText(const BackupRestoreJob &job, const QString &serverMessage)
{
    if (!job.Backup && serverMessage.contains(QLatin1String("-REP")))
        return ReplaceNeededText(JobResultFile(job));
    return serverMessage;
}
