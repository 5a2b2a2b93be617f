/*
 * Defines the context globals with their starting values and the single LedgerConnection that
 * SharedConnection creates on its first call and keeps for the rest of the run.
 */
#include "ledger/core/uContext.h"

int CurrentUnitId = 1;
QString CurrentUnitName;
QString CurrentYear;
int CurrentMonth = 1;
int UnitIsVatPayer = 0;
QDate LastEntryDate;
int VatRateZero = 0;
int VatRateReduced = 0;
int VatRateStandard = 0;
int ListRecordCount = 0;
QString RowCurrency;
QString DatabaseFileName = QStringLiteral("KVORA.FDB");
QString ActiveLanguage = QStringLiteral("CZ");
int CurrentModuleTab = 0;

LedgerConnection &SharedConnection()
{
    static LedgerConnection connection;
    return connection;
}
