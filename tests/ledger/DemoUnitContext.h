#pragma once
// The current context the ledger's window tests work in: unit 1 of the demo, a VAT payer with
// the rates 0, 12 and 21 %, in the month of today.
#include "ledger/core/uContext.h"

#include <QDate>

namespace kvtest {

inline void useDemoUnitContext()
{
    CurrentUnitId = 1;
    CurrentUnitName = QStringLiteral("Účetní jednotka DEMO");
    CurrentYear = QString::number(QDate::currentDate().year());
    CurrentMonth = QDate::currentDate().month();
    UnitIsVatPayer = 1;
    VatRateZero = 0;
    VatRateReduced = 12;
    VatRateStandard = 21;
    LastEntryDate = QDate::currentDate();
}

} // namespace kvtest
