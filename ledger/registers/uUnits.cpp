/*
 * Builds the SQL text and bound parameter lists for the unit register; nothing here runs a
 * statement. UnitTable lists the t_unity columns in the order of the Column enum, so the registers
 * helpers can map grid cells to columns by index. Reads go through UnitsSelectSql and
 * UnitRowFromQuery, and writes through UnitInsert or UnitUpdate. Removal goes through UnitDeletes,
 * and a new unit's cash desk and series come from CashDeskInsert and SeriesInsert.
 */
#include "uUnits.h"

#include "common/uRoutines.h"
#include "platform/db/Database.h"

#include <cstdlib>

namespace units {

const registers::RegisterTable &UnitTable()
{
    // A function-local static, built on the first call and returned by every later one. The
    // fifteen names stand in the Column enum's order (uni_ic at IC, uni_gid at Gid, uni_dph at
    // DPH), so reordering either list breaks the index mapping.
    static const registers::RegisterTable table{
        QStringLiteral("t_unity"),
        {QStringLiteral("uni_ic"), QStringLiteral("uni_jme"), QStringLiteral("uni_pri"), QStringLiteral("uni_gid"),
         QStringLiteral("uni_dic"), QStringLiteral("uni_tit"), QStringLiteral("uni_mob"), QStringLiteral("uni_tel"),
         QStringLiteral("uni_adr"), QStringLiteral("uni_obe"), QStringLiteral("uni_psc"), QStringLiteral("uni_poz"),
         QStringLiteral("uni_ema"), QStringLiteral("uni_dph"), QStringLiteral("uni_reg")},
        Gid};
    return table;
}

QString UnitsSelectSql()
{
    return registers::SelectSql(UnitTable(), QStringLiteral(" order by uni_pri"));
}

QStringList UnitRowFromQuery(db::Query &query)
{
    QStringList row = registers::RowFromQuery(UnitTable(), query);
    // Tested on the query field itself, not on the row text, so only a NULL column becomes "0"; a
    // stored empty string stays as read.
    if (query.FieldByName(QStringLiteral("uni_dph")).IsNull())
        row[DPH] = QStringLiteral("0");
    return row;
}

int GidOf(const QStringList &row)
{
    // "-7" gives -7 and " 12 " gives 12. Text that is not a number gives the default 0, and so
    // does a short row, because value() then returns an empty string.
    return StrToIntDefTrim(row.value(Gid), 0);
}

QString UnitDisplayName(const QStringList &row)
{
    // Cells "Jan", "Novák" and "12345678" give "Jan Novák/12345678"; missing cells come out empty,
    // so a blank row gives " /".
    return row.value(Jmeno) + u' ' + row.value(Prijmeni) + u'/' + row.value(IC);
}

BoundStatement UnitInsert(const QStringList &row)
{
    BoundStatement s;
    s.sql = QStringLiteral("insert into t_unity (uni_gid, uni_jme, uni_pri, uni_tit, uni_ic, uni_dic, uni_adr, uni_obe, "
                           "uni_psc, uni_ema, uni_tel, uni_reg, uni_mob, uni_sta, uni_dph, uni_poz) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // A new unit's Gid cell holds its negated gid, for example -7, and abs writes the key 7; a
    // positive gid passes unchanged.
    s.params << BoundKey(std::abs(GidOf(row)));
    // These twelve texts fill the placeholders from uni_jme to uni_mob one by one; this order must
    // match the insert's column list.
    for (int c : {Jmeno, Prijmeni, Titul, IC, DIC, Ulice, Obec, PSC, Email, Tel, Reg, Mobil})
        s.params << BoundText(row.value(c));
    // uni_sta, uni_dph and uni_poz come last; the status is the literal "1", not a cell of the
    // row.
    s.params << BoundText(QStringLiteral("1")) << BoundText(row.value(DPH)) << BoundText(row.value(Poznamka));
    return s;
}

BoundStatement UnitUpdate(const QStringList &row, const QStringList &loaded)
{
    return registers::ChangedColumnsUpdate(UnitTable(), row, loaded);
}

QList<BoundStatement> UnitDeletes(int gid)
{
    QList<BoundStatement> out;
    // One statement per table, each taking the same gid as its only parameter, kept in the list in
    // the order given here.
    for (const char *sql : {"delete from t_unity where uni_gid = ?", "delete from t_faktury where fak_uni_gid = ?",
                            "delete from t_doklady where dok_uni_gid = ?", "delete from t_def where def_uni_gid = ?"})
        out << BoundStatement{QString::fromLatin1(sql), {BoundKey(gid)}};
    return out;
}

BoundStatement UnitExistsSelect(int gid)
{
    return {QStringLiteral("select uni_gid from t_unity where uni_gid = ?"), {BoundKey(gid)}};
}

QString ActiveTypesSelectSql()
{
    return QStringLiteral("select typ_naz, typ_gid from t_typ where typ_sta<>'0' order by typ_naz");
}

BoundStatement CashDeskInsert(int cashDeskId, int unitId, const QString &title, const QString &currency)
{
    return {QStringLiteral("insert into t_ucty (uct_gid, uct_tit, uct_cis, uct_uni_gid, uct_men) values (?, ?, ?, ?, ?)"),
            {BoundKey(cashDeskId), BoundText(title), BoundText(currency), BoundKey(unitId), BoundText(currency)}};
}

BoundStatement SeriesInsert(int typeId, int unitId, int cashDeskId)
{
    // Types 11 to 15 inclusive get the insert without def_uct_gid, so cashDeskId is ignored for
    // them. For example, type 12 leaves def_uct_gid unset while type 16 binds it.
    if (typeId >= 11 && typeId <= 15)
        return {QStringLiteral("insert into t_def (def_sta, def_typ_gid, def_uni_gid, def_rad) values ('1', ?, ?, ?)"),
                {BoundKey(typeId), BoundKey(unitId), BoundText(QStringLiteral("0000"))}};
    return {QStringLiteral("insert into t_def (def_sta, def_typ_gid, def_uni_gid, def_rad, def_uct_gid) values ('1', ?, ?, ?, ?)"),
            {BoundKey(typeId), BoundKey(unitId), BoundText(QStringLiteral("0000")), BoundKey(cashDeskId)}};
}

} // namespace units
