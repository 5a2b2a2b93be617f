/*
 * Gives the translated not-available text and shows it as an information message.
 */
#include "ledger/core/uNotAvailable.h"

#include "common/uGlot.h"
#include "platform/ui/Dialogs.h"

QString NotAvailableText()
{
    return Translate(QStringLiteral("Toto okno zatím není v programu k dispozici."));
}

void ShowNotAvailable()
{
    kv::ShowInformation(NotAvailableText());
}
