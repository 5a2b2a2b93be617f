#pragma once
// The statements of the cash and bank document window, as plain functions: the year's cash and
// bank balances, the look-up queries, the row of the document list it is opened from, and the
// statements that store a document with its invoice link. The window copies its controls into
// a DocumentHeader; everything that reaches SQL goes through the safe literal routines.
#include "ledger/registers/uCodeList.h"
#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Query;
class StoredProc;
} // namespace db

// --- the document list ---------------------------------------------------------------------------

// The columns of the main window's document list, in their order: the loader writes a row by
// these, the reader of the current row reads it by them. Cells from Gid on are hidden.
enum class DocumentColumn {
    Date,       // dok_dat
    TypeName,   // typ_naz
    Number,     // dok_cis
    Total,      // dok_sum, as money
    Partner,    // par_fir
    Rate,       // dok_dph
    Base,       // dok_pbd, as money
    InTax,      // dok_zdp, shown
    Purpose,    // dok_why
    Gid,        // dok_gid
    SeriesId,   // dok_def_gid
    PartnerId,  // dok_par_gid
    InTaxFlag,  // dok_zdp, 'A' or 'N'
    GroupId,    // dok_uck_gid
    GroupName,  // uck_naz
    CashDeskId, // dok_uct_gid
    Vat,        // dok_pda
    VatByHand,  // dok_cac, 'A' or 'N'
    Count
};

// One row of the document list with its named cells, as the list shows them.
struct DocumentListRow {
    QString date, typeName, number, total, partner, rate, base, inTax, purpose;
    QString gid, seriesId, partnerId, inTaxFlag, groupId, groupName, cashDeskId, vat, vatByHand;
};
DocumentListRow DocumentListRowFrom(const QStringList &cells);
QStringList DocumentListCells(const DocumentListRow &row);

// The document list of a unit's month: valid documents (status '1') with a series, a type and a
// cash desk or account, newest first.
QString DocumentListSql(int unitId, int month, int year);

// --- balances and look-ups ----------------------------------------------------------------------------

// The year's sum of dok_sum of one fixed document type for a unit (every status).
QString BalanceSql(int typeId, int unitId, const QString &year);
struct DocumentBalances {
    db::Decimal cash; // 5 + 1 - 2 - 3
    db::Decimal bank; // 13 + 11 - 12
};
// Reads the seven sums. Raises db::DbError.
DocumentBalances ReadDocumentBalances(db::Query &query, int unitId, const QString &year);

// The look-up queries of the window (keys as the hidden edits hold them; a key that is no whole
// number gives an empty text: the look-up cannot run).
QString SeriesLookupSql(int unitId);
QString PartnerLookupSql();
QString GroupLookupSql(const QString &seriesId);
QString InvoiceTypeLetterSql(const QString &seriesId);
QString InvoiceLookupSql(int unitId, QChar invoiceClass, const QString &partnerId);

// The invoice a document pays: its key and number (mdf_fak_gid, fak_cis).
QString LinkedInvoiceSql(const QString &documentId, int unitId);

// --- storing ----------------------------------------------------------------------------------------

// A document as the window holds it: the texts and states of its controls.
struct DocumentHeader {
    QString gid;            // edtGID: empty for a new document
    QString seriesId;       // edtTYPGID (required)
    QString partnerId, groupId, cashDeskId; // may be empty
    QDate date;
    QString number, purpose, words;
    QString rate;           // cbxDPH ("21%")
    QString total, base, vat; // the amount edits' texts
    bool inTax = false;     // chbDP
    bool vatByHand = false; // cbxCalc
    QString linkedInvoiceId; // edtFAKGID: empty or 0 for no link
    int unitId = 0;
};

// The statements; a key that is no whole number raises ConvertError.
QString DocumentInsertSql(const DocumentHeader &header);
QString DocumentUpdateSql(const DocumentHeader &header);
QString DocumentDeleteSql(const QString &documentId);
// The link of a document to the invoice it pays: all links of the document, one link, a new one.
QString InvoiceLinksDeleteSql(const QString &documentId, int unitId);
QString InvoiceLinkDeleteSql(const QString &documentId, const QString &invoiceId, int unitId);
QString InvoiceLinkInsertSql(const QString &documentId, const QString &invoiceId, int unitId);

// Stores a document and its invoice link together or not at all, on the queries' shared
// transaction and without a commit. A new document takes its key from SP_DOK_INS; the key is
// returned (header.gid for an existing one). An existing document is first read again, locked
// (uDocumentState): when it differs from storedState (the row as the window read it), another
// user changed it meanwhile and nothing is written. That, and a document that is no longer in
// the database, raise std::runtime_error; refused statements raise their db::DbError or
// ConvertError (an amount its field cannot store names the field); nothing of the step stays.
QString StoreDocument(db::Query &query, db::StoredProc &insertProc, const DocumentHeader &header,
                      const std::optional<QString> &storedState = std::nullopt);
