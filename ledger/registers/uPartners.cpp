/*
 * Bound statements of the partner register. They cover the table behind the grid, the read of all
 * partners, the insert of a new row, the update of its changed columns through
 * registers::ChangedColumnsUpdate, and the tax-number conversion with its two check SELECTs. A
 * grid row is a QStringList indexed by the Column enum, so PartnerTable's column list must keep
 * the enum's order, with par_gid at Gid as the key.
 */
#include "uPartners.h"

namespace partners {

namespace {

// The pattern of the tax numbers that begin with the country code. The code is a value like any
// other: bound, never part of the text.
QVariant countryPattern(const QString &countryCode)
{
    // "CZ" becomes the like pattern "CZ%".
    return BoundText(countryCode + u'%');
}

} // namespace

QString KindText(const QString &code)
{
    // The codes are compared exactly, so a lower-case or padded code gives "".
    if (code == Customer)
        return QStringLiteral("Odběratel");
    if (code == Supplier)
        return QStringLiteral("Dodavatel");
    if (code == Both)
        return QStringLiteral("Obojí");
    return {};
}

const registers::RegisterTable &PartnerTable()
{
    static const registers::RegisterTable table{
        QStringLiteral("t_partneri"),
        {QStringLiteral("par_ic"), QStringLiteral("par_typ"), QStringLiteral("par_fir"), QStringLiteral("par_dic"),
         QStringLiteral("par_sid"), QStringLiteral("par_tel"), QStringLiteral("par_ema"), QStringLiteral("par_gid"),
         QStringLiteral("par_uli"), QStringLiteral("par_obe"), QStringLiteral("par_psc"), QStringLiteral("par_dph"),
         QStringLiteral("par_reg")},
        Gid};
    return table;
}

QString PartnersSelectSql()
{
    return registers::SelectSql(PartnerTable(), QStringLiteral(" order by par_typ, par_fir"));
}

bool IsBlank(const QStringList &row)
{
    // Typ, DPH and Gid are not checked, and trimming makes a cell of blanks count as empty.
    for (int c : {IC, Firma, DIC, Sidlo, Telefon, Email, Ulice, Obec, PSC, Reg})
        if (!row.value(c).trimmed().isEmpty())
            return false;
    return true;
}

BoundStatement PartnerInsert(const QStringList &row)
{
    BoundStatement s;
    s.sql = QStringLiteral("insert into t_partneri (par_ic, par_dic, par_fir, par_sid, par_tel, par_ema, par_obe, par_uli, "
                           "par_psc, par_reg, par_dph, par_typ) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // This order must match the column list of the insert text; par_gid is not listed.
    for (int c : {IC, DIC, Firma, Sidlo, Telefon, Email, Obec, Ulice, PSC, Reg, DPH, Typ})
        s.params << BoundText(row.value(c));
    return s;
}

BoundStatement PartnerUpdate(const QStringList &row, const QStringList &loaded)
{
    return registers::ChangedColumnsUpdate(PartnerTable(), row, loaded);
}

BoundStatement TaxNumberConversion(const QString &countryCode)
{
    // Example: "155-1234567891" with "CZ" keeps substr from character 5 for 14 characters,
    // "1234567891", giving "CZ1234567891". '___-%' matches any three characters followed by a
    // hyphen.
    return {QStringLiteral("update t_partneri set par_dic = cast(? as varchar(20)) || substr(par_dic, 5, 14) "
                           "where par_dic like '___-%'"),
            {BoundText(countryCode)}};
}

BoundStatement ConvertedSelect(const QString &countryCode)
{
    return {QStringLiteral("select par_dic, par_fir from t_partneri where (par_dic like ?)"), {countryPattern(countryCode)}};
}

BoundStatement NotConvertedSelect(const QString &countryCode)
{
    // A NULL par_dic makes the like unknown here as well, so not() leaves it out too.
    return {QStringLiteral("select par_dic, par_fir from t_partneri where not(par_dic like ?)"), {countryPattern(countryCode)}};
}

} // namespace partners
