/*
 * Reads a unit's row from t_unity, or the first row of the register's own listing, and derives the
 * starting name and VAT flag from that row. Both readers go through firstRow, which opens a bound
 * statement, takes at most one row and closes the query; a database error while opening reaches
 * the caller.
 */
#include "uStartupUnit.h"

#include "ledger/core/uBoundStatement.h"
#include "ledger/registers/uUnits.h"
#include "platform/db/Database.h"

namespace {

std::optional<QStringList> firstRow(db::Query &query, const BoundStatement &select)
{
    OpenBound(query, select);
    std::optional<QStringList> row;
    if (!query.Eof())
        row = units::UnitRowFromQuery(query);
    query.Close();
    return row;
}

} // namespace

std::optional<QStringList> ReadUnitRow(db::Query &query, int unitId)
{
    return firstRow(query, {QStringLiteral("select * from t_unity where uni_gid = ?"), {BoundKey(unitId)}});
}

std::optional<QStringList> ReadFirstUnitRow(db::Query &query)
{
    return firstRow(query, {units::UnitsSelectSql(), {}});
}

QString StartupUnitName(const QString &rememberedName, const QStringList &row)
{
    const QString full = units::UnitDisplayName(row);
    // With Jmeno "Jan" and Prijmeni "Novák" this gives "Jan Novák"; an empty first name gives
    // "Novák" after trimming, so a remembered name of only the surname still matches.
    const QString withoutNumber = (row.value(units::Jmeno) + u' ' + row.value(units::Prijmeni)).trimmed();
    const QString remembered = rememberedName.trimmed();
    if (!remembered.isEmpty() && (remembered == full || remembered == withoutNumber))
        return rememberedName;
    return full;
}

int StartupUnitVatPayer(const QStringList &row)
{
    // Only the exact text "1" after trimming counts; "2", "ano" or an empty column give 0.
    return row.value(units::DPH).trimmed() == QLatin1String("1") ? 1 : 0;
}

QString MissingUnitText(int unitId)
{
    return QStringLiteral("Účetní jednotka číslo %1, se kterou se naposledy pracovalo (soubor kvora.ini), v databázi není. "
                          "Vyberte prosím účetní jednotku.")
        .arg(unitId);
}
