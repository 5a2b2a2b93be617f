/*
 * Builds the select and update statements for one rate row of s_info, with key and rate quoted by
 * QuoteSQL. It also reads a stored rate text and decides whether an edited rate must be written.
 */
#include "ledger/core/uVatRates.h"

#include "common/uIBConsts.h"
#include "common/uRoutines.h"
#include "platform/db/Database.h"

QString VatRateSelectSql(const QString &key)
{
    return QStringLiteral("select inf_usr from s_info where inf_txt = ") + QuoteSQL(key);
}

QString VatRateUpdateSql(const QString &rate, const QString &key)
{
    return QStringLiteral("update s_info set inf_usr = ") + QuoteSQL(rate) + QStringLiteral(" where inf_txt = ") + QuoteSQL(key);
}

bool VatRateChanged(const QString &stored, bool known, int value)
{
    if (!known)
        return true;
    bool ok = false;
    const int storedValue = stored.trimmed().toInt(&ok);
    // A stored text that is no whole number counts as changed: " 21 " against 21 is unchanged,
    // while "21,0" or an empty text is changed.
    return !ok || storedValue != value;
}

QString ReadVatRate(db::Query &query, const QString &key)
{
    SetQuerySQL(query, VatRateSelectSql(key));
    query.Open();
    const QString rate = query.Eof() ? QString() : query.FieldByName(QStringLiteral("inf_usr")).AsString();
    query.Close();
    return rate;
}
