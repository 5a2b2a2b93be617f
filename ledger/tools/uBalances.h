#pragma once
// The balances of an accounting unit as the balances window lists them: cash and bank of the
// year (the document sums of the fixed types, the same as the document window's), and the
// receivables and payables over all the unit's invoices with what the linked documents paid.
#include "ledger/documents/uDocument.h"
#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>

namespace db {
class Query;
}

namespace balances {

// The invoice classes: '1' issued invoices (receivables), '2' received ones (payables).
inline constexpr QChar Receivables = u'1';
inline constexpr QChar Payables = u'2';

// The sum of fak_ccs of the unit's invoices of the class.
QString InvoiceTotalSql(QChar invoiceClass, int unitId);
// The sum of dok_sum of the documents linked to those invoices.
QString InvoicePaidSql(QChar invoiceClass, int unitId);

struct InvoiceBalance {
    db::Decimal total;
    db::Decimal paid;
    db::Decimal rest() const { return total - paid; }
};

struct UnitBalances {
    DocumentBalances documents; // cash and bank of the year
    InvoiceBalance receivables;
    InvoiceBalance payables;
};

// Reads every sum (an empty sum counts 0). Raises db::DbError.
UnitBalances ReadUnitBalances(db::Query &query, int unitId, const QString &year);

// The lines of the list: a title line ".: POKLADNY :." and its amounts for each part, the titles
// translated, the amounts with the translated currency text.
QStringList BalanceLines(const UnitBalances &balances);

} // namespace balances
