#pragma once
// The unit the ledger starts in: the number kvora.ini remembers, checked against t_unity. The
// database knows the unit's name and whether it pays VAT; the INI keeps only a copy, which may
// be missing or stale (a copied or damaged kvora.ini), so the unit's row decides both.
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Query;
}

// The unit's row as the unit register holds it (units::Column); none when there is no such
// unit. Raises db::DbError.
std::optional<QStringList> ReadUnitRow(db::Query &query, int unitId);
// The first unit by surname, as the register lists them; none in a database without units.
std::optional<QStringList> ReadFirstUnitRow(db::Query &query);

// The name to show for the unit: the remembered one while it still names this unit (the
// register's "<first name> <surname>/<IČ>", or the same without "/<IČ>"), else the register's.
QString StartupUnitName(const QString &rememberedName, const QStringList &row);
// 1 when the row marks a VAT payer, else 0.
int StartupUnitVatPayer(const QStringList &row);

// The message when the remembered unit is not in the database.
QString MissingUnitText(int unitId);
