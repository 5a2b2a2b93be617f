#pragma once
// The payments of one invoice: every cash or bank document linked to it in m_dokfak, whatever
// its status. Offset entries carry no cash desk or bank account, so the account is joined with a
// left join and they are listed all the same.
#include "ledger/core/uBoundStatement.h"

#include <QString>

namespace payments {

using Statement = BoundStatement;

// dok_cis, dok_dat, dok_sum, dok_why and the account's currency uct_men (null for an offset
// entry), oldest first.
Statement PaymentsOfInvoice(qint64 invoiceId);

// The currency text of the list: the first payment's account currency (trimmed) when it has
// one, else the formats' currency text. A bank account keeps its number in uct_cis, so the
// currency column is the one to read for cash desks and accounts alike.
QString ListCurrency(const QString &firstAccountCurrency);

} // namespace payments
