#pragma once
// Offset settlement of invoices, apart from the widgets: the queries of the open invoices that
// can be set off against each other, the running total of a draft, the statements that book
// the offset entries with their invoice links and store the agreement, the agreement's text and
// its print.
//
// An offset settles one open invoice of the unit (the source) against open invoices in the
// opposite direction with the same firm (the targets). Every checked target is paid by an entry
// of status 'D' in t_doklady linked to it through m_dokfak; the confirmation books the total on
// the source as an entry of status 'S' and stores the agreement in t_nepdok. Amounts are exact
// decimals from the database to the statements; every value travels as a bound parameter.
#include "uFormPrint.h"

#include "ledger/core/uBoundStatement.h"

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Query;
}

namespace offset {

// The print template of the agreement ("Formuláře/Smlouva o zápočtu.pts").
inline const QString AgreementTemplate = QStringLiteral("Smlouva o zápočtu");

// The non-cash document types (t_neptypdok): 1 an issued offset, 2 a received one.
inline constexpr int IssuedOffsetType = 1;
inline constexpr int ReceivedOffsetType = 2;

// One open invoice as the offset window lists it.
struct OpenInvoice {
    QString firm;   // par_fir
    QString number; // fak_cis
    QDate issued;   // fak_dvy (invalid when the invoice has none)
    db::Decimal total;                // fak_ccs
    std::optional<db::Decimal> paid;  // the linked documents' sum; nothing when none is linked
    qint64 invoiceId = 0;             // fak_gid
    qint64 partnerId = 0;             // par_gid
    QString currency;                 // uct_men of its bank account (not used for amounts)

    // What is left to pay: total - paid.
    db::Decimal open() const;
};

// The open invoices of the unit whose partner is of kind 'OBO', of issued invoices (type class
// '1') for an issued offset, of received ones ('2') for a received offset: the sources. An
// invoice is open when its linked documents do not sum to its total or it has none. Ordered by
// firm, then number.
BoundStatement SourceInvoicesSql(bool issuedOffset, int unitId);
// The counter-invoices of a source: the open invoices in the other direction of the unit whose
// partner carries the source's firm name, whatever the partner's kind.
BoundStatement TargetInvoicesSql(bool issuedOffset, int unitId, const QString &firm);
// The current row of an open query of the two above.
OpenInvoice ReadOpenInvoice(db::Query &query);
// Runs one of the two above on the query and reads every row. Raises db::DbError.
QList<OpenInvoice> ReadOpenInvoices(db::Query &query, const BoundStatement &statement);

// The amount as the offset window shows it ("7 350,75 Kč").
QString Money(const db::Decimal &amount, const QString &currency);

// The text of a target in the list: "Č. fak.: " number "; Vydána: " date "; Uhradit: " open
// amount "; GID: " key.
QString TargetItemText(const OpenInvoice &target, const QString &currency);
// The first three parts of that text joined without separator: the target's line of the
// agreement ("Č. fak.: FP0007 Vydána: 08.12.2026 Uhradit: 7 350,75 Kč").
QString TargetLine(const OpenInvoice &target, const QString &currency);

// Checking a target: what it books and the new running total. The target gets its whole open
// amount while the total stays within the amount to settle; the target that would cross it gets
// only the rest (crossed), and every target checked after that gets 0.
struct CheckStep {
    db::Decimal booked;
    db::Decimal total;
    bool crossed = false;
};
CheckStep CheckTarget(const db::Decimal &total, const db::Decimal &targetAmount, const db::Decimal &open);

// What the agreement says.
struct CheckedTarget {
    OpenInvoice invoice;
    db::Decimal booked;
};
struct AgreementInput {
    QDate date;
    bool issuedOffset = true;
    QString unitName;     // the current unit
    OpenInvoice source;
    db::Decimal targetAmount; // the source's open amount
    db::Decimal total;        // booked so far
    QList<CheckedTarget> targets; // in the list's order
    QString currency;
};
// The lines of the agreement: the title, the parties (the unit first for an issued offset, the
// source's firm first for a received one), the source invoice with its total, one line per
// checked target (a target booked for less than its open amount shows " do zápočtu: " and the
// booked amount), then what is left to pay and the signatures, or the signatures alone when the
// total reaches the amount to settle.
QStringList ComposeAgreement(const AgreementInput &input);
// The signature block: two empty lines and "Podpis za: " for the source's firm, then for the unit.
QStringList Signatures(const QString &sourceFirm, const QString &unitName);

// --- statements ----------------------------------------------------------------------------------

// The entry of status 'D' (a target paid by the offset) or 'S' (the offset booked on the source):
// key from SP_DOK_INS, the source's partner and number, the date, the status, the amount, the
// unit. No series, cash desk, group, purpose or VAT: these entries exist only as payments.
BoundStatement EntryInsert(qint64 entryId, qint64 partnerId, const QString &sourceNumber, const QDate &date,
                                QChar status, const db::Decimal &amount, int unitId);
// The entry's link to the invoice it pays.
BoundStatement LinkInsert(qint64 entryId, qint64 invoiceId, int unitId);
// The stored agreement. The text is bound as the WIN1250 bytes of a text blob (a character WIN1250
// cannot hold raises db::DbError here, before anything is sent).
BoundStatement AgreementInsert(const QDate &date, int typeId, qint64 partnerId, const QString &sourceNumber,
                                    int unitId, const QString &text);
BoundStatement AgreementUpdate(qint64 agreementId, const QString &text);
BoundStatement AgreementSelect(qint64 agreementId);
// The kinds of non-cash documents the type picker offers, in their order.
QString NonCashTypesSql();

// The agreement as t_nepdok keeps it: every line followed by CR LF.
QString AgreementText(const QStringList &lines);
// Its lines again (CR LF or LF; the last line end makes no empty line).
QStringList AgreementLines(const QString &text);
// The lines of a memo's plain text; none for an empty memo.
QStringList MemoLines(const QString &plainText);

// Prints the agreement through the print template: one row per line (field "radek"), and the
// named values "firma", "faktura", "datum" and "jednotka". With a pdfPath the print goes into
// that file without asking. Returns true when something was printed, shown or written.
struct AgreementPrint {
    QStringList lines;
    QString firm;
    QString invoiceNumber;
    QString date;
    QString unitName;
};
bool PrintAgreement(const AgreementPrint &agreement, formprint::PrintState state, const QString &pdfPath = {});

} // namespace offset
