#pragma once
// The progress window of a transfer that runs on the main thread (a download, an upload): the
// transfer calls Update from its progress callback, which keeps the program's windows painted
// and lets the user press "Storno". The window appears only when the transfer takes longer than
// half a second, shows the kilobytes moved (a bar when the whole size is known) and goes away
// with the object. While it exists the transfer counts as long work (kv::LongWork): a program
// told to end waits for it, and Update stops it at once (platform/os/TerminationSignals.h).
#include "platform/os/TerminationSignals.h"

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

#include <memory>

class QProgressDialog;
class QWidget;

namespace kv {

class TransferProgress {
public:
    TransferProgress(QWidget *parent, const QString &text);
    ~TransferProgress();
    TransferProgress(const TransferProgress &) = delete;
    TransferProgress &operator=(const TransferProgress &) = delete;

    // Bytes moved so far and the whole size (0 while unknown). False once "Storno" was pressed
    // or the program was told to end: the transfer should stop.
    bool Update(qint64 done, qint64 total);
    bool Cancelled() const;

    // The window (hidden until the transfer has run for a while); tests press its button.
    QProgressDialog &Dialog() { return *m_dialog; }

private:
    LongWork m_longWork;
    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_clock;
};

} // namespace kv
