#include "Printer.h"

#include "platform/ui/Dialogs.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace kv {

QPrinter &SharedPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool PrinterSetup(QWidget *parent)
{
    QPrintDialog dialog(&SharedPrinter(), parent);
    dialog.setObjectName(QStringLiteral("dlgPrinterSetup"));
    dialog.setWindowTitle(QStringLiteral("Nastavení tiskárny"));
    // A setup chooses the printer and its paper; nothing is printed, so there is no page range.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>())
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    return ShowModal(dialog) == QDialog::Accepted;
}

} // namespace kv
