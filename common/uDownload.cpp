/*
 * The target's folder is created first, then kv::DownloadFile runs under a wait cursor with a
 * progress window. Any failure except a cancel is shown to the user, and the result is returned
 * either way.
 */
#include "uDownload.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/TransferProgress.h"
#include "platform/ui/WaitCursor.h"

#include <QDir>
#include <QFileInfo>

kv::DownloadResult DownloadWithProgress(QWidget *parent, const QString &url, const QString &target,
                                        kv::DownloadOptions options)
{
    kv::DownloadResult result;
    // When the folder cannot be made, no transfer is tried, and the File error is shown below like
    // any other failure.
    if (!QDir().mkpath(QFileInfo(target).path())) {
        result.Error = kv::DownloadError::File;
        result.Message = QStringLiteral("Složku %1 nelze vytvořit.").arg(QFileInfo(target).path());
    } else {
        const kv::WaitCursor wait;
        kv::TransferProgress progress(parent, QStringLiteral("Stahování ..."));
        // Any Progress the caller set is replaced; the reference to progress stays valid because
        // DownloadFile returns before progress goes out of scope.
        options.Progress = [&progress](qint64 done, qint64 total) { return progress.Update(done, total); };
        result = kv::DownloadFile(url, target, options);
    }
    if (!result.Ok() && result.Error != kv::DownloadError::Cancelled)
        kv::ShowError(QStringLiteral("Transmission error ...\n") + result.Message, QStringLiteral("Error"));
    return result;
}
