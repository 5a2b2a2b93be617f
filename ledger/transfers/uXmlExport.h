#pragma once
// The XML exports of the current unit: its cash and bank documents ("Doklady", one element
// "Doklad" each) or its invoices with their lines ("Faktury", "Faktura" with a "Radek" per line)
// dated within a period. The file is UTF-8, its lines end with CR LF and are indented by tabs:
//
//     <?xml version="1.0" encoding="UTF-8" ?>
//     <Faktury>
//     	<Faktura>
//     		<CisFaktury>2026001</CisFaktury>
//     		<Radek>
//     			<RadekText>Konzultace</RadekText>
//     		</Radek>
//     	</Faktura>
//     </Faktury>
//
// Each value is the field's text (dates "dd.MM.yyyy", numbers with the decimal comma) as the
// element's content: '&', '<', '>' escaped and a carriage return written "&#13;", so an XML
// parser reads every value exactly as the database holds it (line breaks included); characters
// XML cannot carry at all (control characters other than tab and line breaks) are left out. A
// field with an empty text gives no element.
#include "ledger/core/uBoundStatement.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Query;
}

namespace xmlexport {

enum class ExportKind { Documents, Invoices };

// An element and the column of the export's query that fills it.
struct ExportElement {
    QString name;
    QString column;
};

// The elements in file order: 22 of a document, 26 of an invoice's header, 7 of a line.
const std::vector<ExportElement> &DocumentElements();
const std::vector<ExportElement> &InvoiceElements();
const std::vector<ExportElement> &InvoiceLineElements();

// "Doklady" / "Faktury", "Doklad" / "Faktura".
QString RootName(ExportKind kind);
QString RecordName(ExportKind kind);

// The export's query for the unit and the period (both ends included, bound as dates): the
// columns of the elements in order, the newest first. Documents only of status '1'; invoices one
// row per line (an invoice without lines gives none), its lines in their order, and the
// invoice's key as the last column.
BoundStatement ExportSelect(ExportKind kind, int unitId, const QDate &from, const QDate &to);

// One exported record: its values in the order of its elements, and an invoice's lines.
struct ExportRecord {
    QStringList values;
    std::vector<QStringList> lines;
};

// The records of the open export query, read to its end (the query is closed): a document per
// row; the rows of one invoice, found by its key, gathered into one record in the order of the
// first row of each invoice.
std::vector<ExportRecord> ReadExportRecords(ExportKind kind, db::Query &query);

// The element content of a value.
QString EscapeXmlText(const QString &value);

// The file's lines (a value's own line breaks stay inside its line).
QStringList ExportXmlLines(ExportKind kind, const std::vector<ExportRecord> &records);

// The period typed into the two date edits: an empty text for a valid period, with the dates in
// *from and *to; else the message that names the date that is missing or wrong.
QString CheckPeriod(const QString &fromText, const QString &toText, QDate *from, QDate *to);

} // namespace xmlexport
