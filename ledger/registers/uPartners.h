#pragma once
// The statements of the partner register and of the tax-number conversion, as plain functions:
// the grid columns of the register and the t_partneri column behind each, the partner kinds,
// the insert of a partner entered in the window, and the conversion of old-style tax numbers
// ("155-1234567891") into the EU form ("CZ1234567891"). Every value is a bound parameter.
#include "uRegister.h"

#include <QString>
#include <QStringList>

namespace partners {

// The grid columns of the register, in their order. Columns from DIC on are hidden; Gid is
// empty for a partner entered in the window and not yet written.
enum Column { IC, Typ, Firma, DIC, Sidlo, Telefon, Email, Gid, Ulice, Obec, PSC, DPH, Reg, ColumnCount };

// The kind codes of par_typ and the texts the kind combo shows for them.
inline const QString Customer = QStringLiteral("ODB");  // "Odběratel"
inline const QString Supplier = QStringLiteral("DOD");  // "Dodavatel"
inline const QString Both = QStringLiteral("OBO");      // "Obojí"
// The untranslated text of a code ("" for an empty or unknown code).
QString KindText(const QString &code);

// t_partneri behind the grid.
const registers::RegisterTable &PartnerTable();
// Every partner, grouped by kind code, then by firm.
QString PartnersSelectSql();

// A row entered in the window holds no text at all (only a kind or the VAT box): there is no
// partner to write.
bool IsBlank(const QStringList &row);
// The insert of a partner entered in the window; the database gives it its gid.
BoundStatement PartnerInsert(const QStringList &row);
// The update of the columns changed since the row was read; empty when none was.
BoundStatement PartnerUpdate(const QStringList &row, const QStringList &loaded);

// The conversion: every tax number of three characters, a hyphen and the rest becomes the
// country code followed by its characters 5 to 14.
BoundStatement TaxNumberConversion(const QString &countryCode);
// Firm and tax number of the partners whose tax number does (or does not) begin with the
// country code; a partner without a tax number is in neither list.
BoundStatement ConvertedSelect(const QString &countryCode);
BoundStatement NotConvertedSelect(const QString &countryCode);

} // namespace partners
