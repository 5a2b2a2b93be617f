#pragma once
// The statements of the accounting-unit register and of its type choice, as plain functions:
// the grid columns of the register and the t_unity column behind each, the insert of a unit
// created in the window, the removal of a unit, and the main cash desk and document series a
// new unit receives. Every value is a bound parameter.
#include "uRegister.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace units {

// The grid columns of the register, in their order. Columns from Gid on are hidden. Gid holds
// uni_gid, or for a unit created in the window and not yet written "-" + its new gid.
enum Column { IC, Jmeno, Prijmeni, Gid, DIC, Titul, Mobil, Tel, Ulice, Obec, PSC, Poznamka, Email, DPH, Reg, ColumnCount };

// t_unity behind the grid.
const registers::RegisterTable &UnitTable();
// Every unit, by surname.
QString UnitsSelectSql();
// The grid row of the query's current unit; a VAT flag that cannot be read is "0".
QStringList UnitRowFromQuery(db::Query &query);

// The key of a row's Gid cell: the unit's gid, its negative for a unit not yet written, 0 for
// a row without one.
int GidOf(const QStringList &row);
// The text a unit is known by: "<first name> <surname>/<IČ>".
QString UnitDisplayName(const QStringList &row);

// The insert of a unit created in the window (its Gid cell made positive), active (uni_sta '1').
BoundStatement UnitInsert(const QStringList &row);
// The update of the columns changed since the row was read; empty when none was.
BoundStatement UnitUpdate(const QStringList &row, const QStringList &loaded);
// The removal of a unit: the unit, its invoices, its documents and its series, in this order.
// Its cash desks and accounts stay.
QList<BoundStatement> UnitDeletes(int gid);

// Does the unit exist (one row when it does)?
BoundStatement UnitExistsSelect(int gid);

// The active document types the type choice offers, by name.
QString ActiveTypesSelectSql();
// The unit's main cash desk.
BoundStatement CashDeskInsert(int cashDeskId, int unitId, const QString &title, const QString &currency);
// A series of the type for the unit, active, counter "0000" (four-digit numbers) and no prefix;
// bank and invoice types (11 to 15) take no cash desk, every other type the unit's main one.
BoundStatement SeriesInsert(int typeId, int unitId, int cashDeskId);

} // namespace units
