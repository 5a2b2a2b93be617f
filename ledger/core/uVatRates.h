#pragma once
// The three VAT rates as s_info keeps them: one row per rate, the rate as text in inf_usr.
#include <QString>

namespace db {
class Query;
}

// The s_info keys of the three VAT rates.
inline const QString VatZeroKey = QStringLiteral("DPH nulová");
inline const QString VatReducedKey = QStringLiteral("DPH Snížená");
inline const QString VatStandardKey = QStringLiteral("DPH Zvýšená");

// "select inf_usr from s_info where inf_txt = '<key>'".
QString VatRateSelectSql(const QString &key);
// "update s_info set inf_usr = '<rate>' where inf_txt = '<key>'", both as safe literals.
QString VatRateUpdateSql(const QString &rate, const QString &key);
// Whether a rate edit's value differs from the stored text read at the showing (unknown when
// the read failed: then it is written).
bool VatRateChanged(const QString &stored, bool known, int value);
// The stored rate text of a key (empty when there is no row). Raises db::DbError.
QString ReadVatRate(db::Query &query, const QString &key);
