#pragma once
// The current context of the ledger: what every record window reads about where the user is
// working (unit, period, VAT), the one connection and transaction all ledger windows share, and
// the module tab of the main window's list. The main window sets these; the record windows only
// read them, so they never need the main window itself.
#include <QDate>
#include <QString>

namespace db {
class Database;
class Transaction;
} // namespace db

// --- The current context ----------------------------------------------------------------------------
extern int CurrentUnitId;
extern QString CurrentUnitName;
extern QString CurrentYear; // four digits
extern int CurrentMonth;    // 1..12
extern int UnitIsVatPayer;  // 0/1
extern QDate LastEntryDate;
extern int VatRateZero;
extern int VatRateReduced;
extern int VatRateStandard;
extern int ListRecordCount;
extern QString RowCurrency;
extern QString DatabaseFileName; // "KVORA.FDB" or "KVORA.GDB"
extern QString ActiveLanguage;   // "CZ"

// The module tab of the main window's list: 0 documents, 1 issued invoices, 2 received
// invoices, 3 receivables, 4 payables, 5 non-cash documents. The invoice window takes the kind
// of invoice it holds from it.
extern int CurrentModuleTab;

// The connection IBDB and the transaction TR_Def every ledger window shares; set by the main
// window when it creates them (both null before).
struct LedgerConnection {
    db::Database *IBDB = nullptr;
    db::Transaction *TR_Def = nullptr;
};
LedgerConnection &SharedConnection();
