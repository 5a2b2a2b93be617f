#pragma once
// The arithmetic and the statements of the invoice window, as plain functions: invoice lines,
// the text invoice, the VAT recapitulation with its totals, the due and taxable-supply dates,
// the look-up queries and the statements that store an invoice with its lines.
//
// The window keeps every amount as the text it shows ("1 234,50 Kč"); these functions read
// those texts exactly (no binary rounding), compute in decimals and round to hellers with
// halves away from zero.
#include "ledger/registers/uCodeList.h"
#include "platform/db/Decimal.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Query;
class StoredProc;
class Transaction;
} // namespace db

namespace invoice {

// The zero, reduced and standard VAT rates (whole percents) the window works with: copies of
// the rates of the current context taken when the window is shown.
struct InvoiceRates {
    int zero = 0;
    int reduced = 0;
    int standard = 0;
};

// An amount as the invoice window shows it: grouped thousands, the decimal separator, two
// decimals and the currency text after a blank ("-1 234,50 Kč"). The amount is rounded to
// hellers, halves away from zero.
QString MoneyText(const QString &currency, const db::Decimal &amount);

// --- lines ---------------------------------------------------------------------------------------

// The three computed cells of a line, formatted with the invoice's currency.
struct LineTexts {
    QString withoutVat; // quantity x unit price, rounded once
    QString vat;        // with VAT - without VAT
    QString withVat;    // quantity x unit price x (1 + rate / 100), rounded once
};

// A line from the texts typed into its quantity, rate and unit-price cells (money::ReadAmount;
// an empty cell is 0). A cell that is no number raises ConvertError naming it (with the line
// number when one is given); numbers too large to compute raise db::DbError.
// Example: 3 x 10,99 at 21 gives 32,97 / 6,92 / 39,89.
LineTexts ComputeLine(const QString &quantity, const QString &rate, const QString &unitPrice, const QString &currency,
                      int lineNumber = 0);
// The name of a cell of a line in messages: "Řádek 2, Množství" (the column alone for line 0).
QString LineField(int lineNumber, const QString &column);

// The quantity and the unit price of a line as the grid shows them: the quantity with the
// decimal comma and no trailing zeros ("2", "1,5"), the unit price as the lists show money
// ("5 000,00"). A typed text becomes that only when it is a number the line can store; any other
// text (empty, no number, too many decimals) stays as typed, so the save names it.
QString QuantityCellText(const db::Decimal &quantity);
QString UnitPriceCellText(const db::Decimal &unitPrice);
QString QuantityCellText(const QString &typed);
QString UnitPriceCellText(const QString &typed);

// --- recapitulation ---------------------------------------------------------------------------------

// The captions of the seven recapitulation columns: VAT, base and total at the reduced rate,
// VAT, base and total at the standard rate, the total at the zero rate ("DPH 12 %:", ...).
QStringList RecapHeaders(const InvoiceRates &rates);

// The recapitulation row and the three totals, as the window shows them. A cell that received
// nothing stays empty.
struct Recap {
    std::array<QString, 7> cells; // 0 DPH r, 1 base r, 2 total r, 3 DPH s, 4 base s, 5 total s, 6 total 0
    QString sum;     // "Celkem bez daně:"
    QString withVat; // "Celkem s daní:"
    QString vat;     // "Celkem DPH:"
};

// One line of the grid as the recapitulation reads it: the rate as typed and the three
// computed cells as shown.
struct RecapLine {
    QString rate;
    QString withoutVat;
    QString vat;
    QString withVat;
};

// The recapitulation of a line invoice. Rates are compared as numbers ("021" and "21 " are 21).
// Every line counts in the two totals; a line at the reduced or the standard rate counts in that
// rate's three columns and in the VAT total; a line at the zero rate (an empty or non-numeric
// rate included) counts in the zero-rate column. A line at any other rate counts in the two
// totals only.
Recap LineRecap(const std::vector<RecapLine> &lines, const InvoiceRates &rates, const QString &currency);

// The recapitulation of a text invoice: base and total as shown, the VAT their difference (left
// empty when one of them is no amount); the rate, compared as a number, chooses the columns
// (standard, reduced, or the zero-rate total).
Recap TextRecap(const QString &base, const QString &rate, const QString &total, const InvoiceRates &rates,
                const QString &currency);

// Whether a recapitulation value is drawn right-aligned: when it reads as a number other than
// -1 by any of the three readings (digits only, a typed amount, a whole number).
bool RecapCellRightAligned(const QString &text);

// --- the printed recapitulation -------------------------------------------------------------------------

// A stored line as the print reads it: its rate and its three amounts.
struct PrintedLine {
    int rate = 0;
    db::Decimal base, vat, total;
};
// One row of the printed VAT recapitulation.
struct PrintRecapRow {
    int rate = 0;
    db::Decimal base, vat, total;
};
// The printed recapitulation: a row for the reduced, the standard and the zero rate (always, in
// that order, as the window shows them) and one for every other rate present in the lines (by
// rate, before the zero rate), so that the rows add up to the invoice's totals whatever rates
// the lines carry.
std::vector<PrintRecapRow> PrintRecap(const std::vector<PrintedLine> &lines, const InvoiceRates &rates);
// The values a print template shows the recapitulation with, one line per row ("12 %\n21 %\n
// 0 %"): rekap_sazby, rekap_zaklady, rekap_dph, rekap_celkem (amounts "1 234,50"), and the sums
// of the rows rekap_zaklad_celkem, rekap_dph_celkem and rekap_s_dph_celkem.
QList<QPair<QString, QString>> PrintRecapValues(const std::vector<PrintRecapRow> &rows);

// --- text invoice -------------------------------------------------------------------------------------

// The total with VAT of a text invoice: base x (rate / 100 + 1), formatted. Nothing when the
// base is no amount or the rate no whole number of percents (an empty rate is 0).
std::optional<QString> TextInvoiceTotal(const QString &base, const QString &rate, const QString &currency);

// The text of a text invoice as its line keeps it: one final line break (LF or CR LF) removed
// when the text is longer than one character.
QString WithoutFinalLineBreak(const QString &text);

// The item text of a text invoice's line: its first text line, at most 500 characters.
QString TextInvoiceItem(const QString &text);

// --- dates -------------------------------------------------------------------------------------------

// The due date (issue + days to due) and the taxable-supply date (due + days to supply).
struct InvoiceDates {
    QDate due;
    QDate taxable;
};
InvoiceDates DatesFromIssue(const QDate &issue, int daysToDue, int daysDueToTaxable);

// The warning a date deserves (DateWarnings of the record edits): more than 3650 days before
// today "Datum je starší jak deset let", more than 30 days after today "Datum je více než o
// měsíc před dneškem"; empty otherwise.
QString DateWarning(const QDate &date, const QDate &today);

// --- look-ups -------------------------------------------------------------------------------------------

// Series of the unit for the invoice kind (module tab 1 issued, 2 received).
QString SeriesLookupSql(int unitId, int moduleTab);
// Partners for the invoice kind: customers and both for issued invoices, suppliers and both for
// received ones. Empty for any other tab (no list can be offered).
QString PartnerLookupSql(int moduleTab);
// Own bank accounts of the unit (cash desks are not offered).
QString AccountLookupSql(int unitId);
QString PaymentLookupSql();
QString ConstantSymbolLookupSql();

// The code list of own accounts (F1 in the account field, with the currency column; the button
// beside it without). The unit condition is the list's filter part, so searches typed in the
// list are added to it.
using OwnAccountsList = CodeListSpec;
OwnAccountsList OwnAccountsCodeList(int unitId, bool withCurrency);

// --- storing -------------------------------------------------------------------------------------------

// The header of an invoice as the window holds it: texts of its controls.
struct InvoiceHeader {
    QString gid;       // fak_gid (after SP_FAK_INS for a new invoice)
    QString number;    // edtCislo
    QString issued, due, taxable; // date edits' texts
    QString seriesId, partnerId, accountId;
    QString withVat, withoutVat, vat; // the total labels
    std::array<QString, 7> recap;     // the recapitulation cells
    QString ic, dic, street, zip, town;
    QString delivery, payment, constantSymbol;
    QString memo; // the text of a text invoice; empty for a line invoice
    InvoiceRates rates;
    int unitId = 0;
    QString currency; // the currency text the amounts are shown with (edtMena)
};

// The statements; every value is a safe literal: texts quoted with their apostrophes doubled,
// amounts and keys as numbers, dates "dd.MM.yyyy" (a key, amount or date that cannot be stored
// raises ConvertError naming it). The memo is the parameter :fak_poz, bound by the caller to
// InvoiceHeader::memo (null when empty), so a text of any length is stored as it is.
QString InvoiceInsertSql(const InvoiceHeader &header);
QString InvoiceUpdateSql(const InvoiceHeader &header);
QString LinesDeleteSql(const QString &invoiceId);

// One line of the grid: the typed texts and the three computed cells.
struct InvoiceLine {
    QString text, quantity, rate, unitPrice, withoutVat, vat, withVat;
    QString currency; // of the computed cells
};
// Whether a line is stored: its quantity is not 0 (an empty quantity is 0; one that is no number
// is kept, for the checks to refuse).
bool LineIsStored(const InvoiceLine &line);
QString LineInsertSql(const QString &invoiceId, const InvoiceLine &line);

// The single line of a text invoice.
struct TextLine {
    QString memo;      // the whole text, as the memo holds it
    QString rate;      // edtDan
    QString base;      // edtCenaBD
    QString withVat;   // edtCenaDP
    QString vat;       // lblDPH
    QString currency;
};
// The line of a text invoice; its text is the parameter :rad_poz, bound by the caller to
// TextLineMemo(line).
QString TextLineInsertSql(const QString &invoiceId, const TextLine &line);
QString TextLineMemo(const TextLine &line);

// Checks before anything is stored: the first problem as a Czech message naming the field, or an
// empty text. Dates: a text with digits must be a date (day.month.year). Lines (only those that
// are stored): quantity, rate in whole percents, unit price and the computed cells. Text invoice:
// base, rate and total.
QString InvoiceDatesProblem(const QString &issued, const QString &due, const QString &taxable);
QString InvoiceLinesProblem(const std::vector<InvoiceLine> &lines);
QString TextLineProblem(const TextLine &line);

// The stored invoice, its lines in the order they were entered, its partner, its delete.
QString InvoiceSelectSql(const QString &invoiceId);
QString LinesSelectSql(const QString &invoiceId);
QString PartnerSelectSql(const QString &partnerId);
QString InvoiceDeleteSql(const QString &invoiceId);

// Stores an invoice with its lines, all or nothing, and commits: the header (a new invoice, or
// a copy saved as new, takes its key from SP_FAK_INS first), the removal of the stored lines and
// the new ones: the text line of a text invoice, else the grid's lines that are stored. The
// texts of a text invoice are bound as :fak_poz and :rad_poz. On any failure nothing of it
// stays, other pending work of the transaction (the edit lock) is kept, and the error goes on.
// Returns the invoice's key.
// An update first reads the stored invoice again, locked (InvoiceStateSql), and refuses with a
// Czech message when it is no longer storedState, the invoice as the window showed it: another
// user's committed change is never written over. Without a storedState only the row's existence
// is checked.
QString StoreInvoice(db::Query &query, db::StoredProc &insertProc, db::Transaction &transaction, InvoiceHeader header,
                     bool insert, const std::optional<TextLine> &textLine, const std::vector<InvoiceLine> &lines,
                     const std::optional<QString> &storedState = std::nullopt);

// The stored invoice as the save writes it: its header (InvoiceStateSql, "with lock" locks the
// row) and its lines (LinesStateSql), as one text; nothing when there is no such invoice. Read
// when the window shows an invoice and again, locked, just before it saves.
QString InvoiceStateSql(const QString &invoiceId, bool lock);
QString LinesStateSql(const QString &invoiceId);
std::optional<QString> ReadInvoiceState(db::Query &query, const QString &invoiceId, bool lock = false);

// Whether a stored invoice is a text invoice: it keeps a text (fak_poz) and the single line that
// the text page stores, holding its text (rad_poz). Every other invoice is shown by its lines,
// also a line invoice that another program gave a text: its lines are never hidden behind an
// empty text page.
QString InvoiceKindSql(const QString &invoiceId);
bool IsTextInvoice(db::Query &query, const QString &invoiceId);

// --- the edit lock ----------------------------------------------------------------------------------

// The lock row of an invoice open for editing, its release, and the release of every lock.
QString LockInsertSql(const QString &invoiceId);
QString LockReleaseSql(const QString &invoiceId);
QString ReleaseAllLocksSql();

// Takes the invoice's lock: inserts its row and commits it at once (retaining), so every user
// sees it as soon as the window opens, then claims the row with a transaction of its own that
// stays open until ReleaseEditLock (an uncommitted update of the row). The database refuses other
// connections' changes of the invoice while the claim lasts, and takes a lock nobody claims (its
// holder's program ended) as free. False when another user holds the lock; other errors go on.
bool TakeEditLock(db::Query &query, db::Transaction &transaction, const QString &invoiceId);
// Ends this program's claim of the invoice's lock and deletes the lock row on the query's
// transaction (stored with its next commit).
void ReleaseEditLock(db::Query &query, const QString &invoiceId);

// --- the invoice lists ---------------------------------------------------------------------------------

// The columns of the main window's invoice lists (issued and received), in their order: the
// loader writes a row by these, the reader of the current row reads it by them. Cells from Gid
// on are hidden.
enum class InvoiceColumn {
    Issued,       // fak_dvy
    Due,          // fak_dsp
    Taxable,      // fak_dzd
    Number,       // fak_cis
    TypeName,     // typ_naz
    Partner,      // par_fir
    WithoutVat,   // fak_ccb, as money
    WithVat,      // fak_ccs, as money
    Gid,          // fak_gid
    AccountId,    // uct_gid
    AccountName,  // uct_tit
    AccountNumber, // uct_cis
    BankName,     // ban_tit
    BankCode,     // ban_kod
    PartnerId,    // par_gid
    SeriesId,     // def_gid
    Vat,          // fak_ccd, as money
    Currency,     // uct_men, or the default currency text
    Count
};

struct InvoiceListRow {
    QString issued, due, taxable, number, typeName, partner, withoutVat, withVat;
    QString gid, accountId, accountName, accountNumber, bankName, bankCode, partnerId, seriesId, vat, currency;
};
InvoiceListRow InvoiceListRowFrom(const QStringList &cells);

// The invoice list of a unit's month: module tab 1 issued, 2 received; newest first.
QString InvoiceListSql(int unitId, int month, int year, int moduleTab);
// The row of one invoice in that list: the same statement for the invoice's key alone, so it
// gives no row once the invoice left the list (another month, type or unit, or deleted).
QString InvoiceListRowSql(int unitId, int month, int year, int moduleTab, qint64 invoiceKey);
// The book of receivables (module tab 3) or payables (4): invoices of the unit not paid in full.
QString BooksListSql(int unitId, int moduleTab);
// The columns of the books' lists, in their order (the key hidden).
enum class BooksColumn { Issued, Due, Taxable, Number, Partner, WithVat, Paid, Rest, Gid, Count };

} // namespace invoice
