#pragma once
// A download as the programs' windows run it: the file's folder is made when missing, the
// transfer shows the progress window with "Storno" (platform/ui/TransferProgress.h), and a
// failure other than a cancel is shown as "Transmission error ..." (caption "Error", error icon)
// with its reason on the next line. The target file is replaced only by a complete download.
#include "platform/net/Download.h"

#include <QString>

class QWidget;

kv::DownloadResult DownloadWithProgress(QWidget *parent, const QString &url, const QString &target,
                                        kv::DownloadOptions options = {});
