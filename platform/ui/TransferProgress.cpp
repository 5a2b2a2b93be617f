/*
 * Wraps a QProgressDialog that stays hidden until a transfer has run half a second; Update fills
 * it in kilobytes, runs the event loop and reports cancellation.
 */
#include "TransferProgress.h"

#include "platform/os/TerminationSignals.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <limits>

namespace kv {

namespace {
constexpr qint64 ShowAfterMs = 500;
}

TransferProgress::TransferProgress(QWidget *parent, const QString &text)
    : m_dialog(std::make_unique<QProgressDialog>(text, QStringLiteral("Storno"), 0, 0, parent))
{
    m_dialog->setObjectName(QStringLiteral("TransferProgress"));
    m_dialog->setWindowTitle(text);
    m_dialog->setWindowModality(Qt::WindowModal);
    // Reaching the maximum neither hides nor resets the dialog.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    // Shown by Update only: the dialog's own timer would show it on the first event loop turn.
    m_dialog->setMinimumDuration(std::numeric_limits<int>::max());
    m_dialog->hide();
    m_clock.start();
}

TransferProgress::~TransferProgress() = default;

bool TransferProgress::Update(qint64 done, qint64 total)
{
    if (!m_dialog->isVisible() && !m_dialog->wasCanceled() && m_clock.elapsed() >= ShowAfterMs)
        m_dialog->show();
    // Kilobytes: the bar's range is an int.
    m_dialog->setMaximum(total > 0 ? int(total / 1024) + 1 : 0);
    m_dialog->setValue(total > 0 ? int(done / 1024) : 0);
    m_dialog->setLabelText(m_dialog->windowTitle() + QStringLiteral("\n%1 kB").arg(done / 1024));
    // Lets a Storno click arrive before the cancel state is read.
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled() && !StopRequested();
}

bool TransferProgress::Cancelled() const
{
    return m_dialog->wasCanceled();
}

} // namespace kv
