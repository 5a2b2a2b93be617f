#include "OutsideClose.h"

#include "platform/os/TerminationSignals.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>

namespace kv {

namespace {

void closeStep(const std::function<bool()> &closeMain, int attempt)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && attempt < 50) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        QTimer::singleShot(0, qApp, [closeMain, attempt] { closeStep(closeMain, attempt + 1); });
        return;
    }
    if (closeMain() && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::quit();
}

} // namespace

void CloseModalsThen(std::function<bool()> closeMain)
{
    // A box that waits for an answer goes at once, whatever work showed it: work that waits
    // behind a box would otherwise hold the close for good. Long work under way then stops at its
    // next step and rolls back before anything closes.
    CloseWaitingBoxes();
    AfterLongWork([closeMain = std::move(closeMain)] { closeStep(closeMain, 0); });
}

} // namespace kv
