/*
 * Builds the query that lists one invoice's linked payments, and picks the currency text that
 * their list shows.
 */
#include "uPayments.h"

#include "platform/os/Formats.h"

namespace payments {

Statement PaymentsOfInvoice(qint64 invoiceId)
{
    return {QStringLiteral("select dok_cis, dok_dat, dok_sum, dok_why, uct_men from t_doklady"
                           " inner join m_dokfak on mdf_dok_gid = dok_gid and mdf_fak_gid = ?"
                           " left join t_ucty on uct_gid = dok_uct_gid"
                           " order by dok_dat, dok_gid"),
            {invoiceId}};
}

QString ListCurrency(const QString &firstAccountCurrency)
{
    const QString c = firstAccountCurrency.trimmed();
    // A currency that is empty or only blanks falls back to the formats' currency text.
    return c.isEmpty() ? kv::formats().currencyText : c;
}

} // namespace payments
