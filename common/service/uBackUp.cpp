#include "uBackUp.h"

#include "common/uGlot.h"

#include <QFileInfo>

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
    // The embedded engine works in this process: a relative name means the current directory
    // here. A server's file is named as that server sees it.
    job.BackupFile = db::SplitDatabaseName(job.InUse).Server.isEmpty() ? QFileInfo(backupFile).absoluteFilePath()
                                                                       : backupFile;
    return {};
}

QString BackupRestoreRefusal(const BackupRestoreJob &job)
{
    if (job.Backup || !job.NoConnectionOnRestore)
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

void RunBackupRestoreJob(const BackupRestoreJob &job, const db::ServiceOutput &output)
{
    if (job.Backup)
        db::BackupDatabase(job.Database, job.BackupFile, job.BackupOptions, job.Login, output);
    else
        db::RestoreDatabase(job.BackupFile, job.Database, job.RestoreOptions, job.Login, output);
}
