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

#include <QByteArray>
#include <QDate>
#include <QIODevice>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

#include <functional>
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

// The element content of a value.
QString EscapeXmlText(const QString &value);

// Writes an export into a device as its records come, so no export is ever held whole: the
// declaration and the root's opening line at once, then each record (Record, and for an invoice
// each of its lines with Line), and Finish for the closing lines. The bytes are UTF-8 with CR LF
// line ends (a value's own line breaks become CR LF as well); they are gathered and written in
// pieces. The first previewLines lines are kept for a preview.
class ExportWriter {
public:
    ExportWriter(ExportKind kind, QIODevice &out, int previewLines = 0);
    ExportWriter(const ExportWriter &) = delete;
    ExportWriter &operator=(const ExportWriter &) = delete;

    // A record with its values in the order of its elements; it closes the record before it.
    void Record(const QStringList &values);
    // A line of the open invoice, its values in the order of the line elements.
    void Line(const QStringList &values);
    // Closes the open record and the root and writes what is gathered. False when the device
    // refused a write (its reason in ErrorString); then nothing more is written.
    bool Finish();

    bool Failed() const { return m_failed; }
    QString ErrorString() const;
    qint64 BytesWritten() const { return m_written + m_buffer.size(); }
    // The lines written so far (a line break inside a value counts).
    qint64 LineCount() const { return m_lines; }
    // The first previewLines lines, joined with '\n', and whether the export goes on past them.
    QString PreviewText() const;
    bool PreviewCut() const { return m_previewCut; }

private:
    void element(int tabs, const ExportElement &element, const QString &value);
    void indent(int tabs);
    void tagLine(int tabs, bool closing, const QString &name);
    void append(QStringView text);
    void appendValue(const QString &value);
    void endLine();
    void flush();

    QIODevice &m_out;
    ExportKind m_kind;
    QStringEncoder m_utf8{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    QByteArray m_buffer;
    QByteArray m_preview;
    int m_previewLines = 0;
    bool m_previewCut = false;
    bool m_recordOpen = false;
    bool m_failed = false;
    qint64 m_written = 0;
    qint64 m_lines = 0;
};

// Writes the rows of the open export query, read to its end, and closes the query: a document
// per row; an invoice per run of rows of one key (the query keeps an invoice's rows together),
// with a line per row. progress gets the bytes written every few hundred rows; when it answers
// false the writing stops. Returns false when stopped or when the device refused a write; the
// writer is finished either way.
bool WriteExportRows(ExportKind kind, db::Query &query, ExportWriter &writer,
                     const std::function<bool(qint64 bytes)> &progress = {});

// The period typed into the two date edits: an empty text for a valid period, with the dates in
// *from and *to; else the message that names the date that is missing or wrong.
QString CheckPeriod(const QString &fromText, const QString &toText, QDate *from, QDate *to);

} // namespace xmlexport
