/*
 * Builds the SQL for the invoice sums of one class and unit, reads them together with the year's
 * document balances, and turns the result into the text lines of the list. ReadUnitBalances runs
 * every read on the one query it is given: first the document balances, then a total and a paid
 * sum for receivables and then for payables. BalanceLines only formats the filled UnitBalances.
 * The unit id enters the SQL as a number, and the class is forced to one of the two constants.
 */
#include "uBalances.h"

#include "ledger/core/uMoney.h"

#include "common/uGlot.h"

namespace balances {

namespace {

QString invoicesOf(QChar invoiceClass)
{
    // Keeps the invoices whose series type has typ_typ equal to the class. Any class other than
    // Payables becomes Receivables, so for example 'x' selects the issued invoices.
    return QStringLiteral(" from t_faktury inner join t_def on def_gid = fak_def_gid inner join t_typ on typ_gid = def_typ_gid "
                          "and typ_typ = '")
        + (invoiceClass == Payables ? Payables : Receivables) + u'\'';
}

InvoiceBalance readInvoices(db::Query &query, QChar invoiceClass, int unitId)
{
    // The total comes first and what was paid second.
    return {ReadSum(query, InvoiceTotalSql(invoiceClass, unitId)), ReadSum(query, InvoicePaidSql(invoiceClass, unitId))};
}

QString title(const char *text)
{
    // For example, "POKLADNY" becomes ".: " + its translation + " :.".
    return QStringLiteral(".: ") + Translate(QString::fromUtf8(text)) + QStringLiteral(" :.");
}

QString amountLine(const char *label, const db::Decimal &amount)
{
    return Translate(QString::fromUtf8(label)) + QStringLiteral(":    ")
        + money::CurrencyText(Translate(QStringLiteral("Kč")), amount);
}

} // namespace

QString InvoiceTotalSql(QChar invoiceClass, int unitId)
{
    return QStringLiteral("select sum(fak_ccs)") + invoicesOf(invoiceClass) + QStringLiteral(" where fak_uni_gid = ")
        + QString::number(unitId);
}

QString InvoicePaidSql(QChar invoiceClass, int unitId)
{
    // The left joins add the dok_sum of every document linked to each invoice, so an invoice with
    // two payments counts both. An unpaid invoice brings only a null, which sum skips.
    return QStringLiteral("select sum(dok_sum)") + invoicesOf(invoiceClass)
        + QStringLiteral(" left join m_dokfak on mdf_fak_gid = fak_gid left join t_doklady on dok_gid = mdf_dok_gid"
                         " where fak_uni_gid = ")
        + QString::number(unitId);
}

UnitBalances ReadUnitBalances(db::Query &query, int unitId, const QString &year)
{
    UnitBalances b;
    b.documents = ReadDocumentBalances(query, unitId, year);
    b.receivables = readInvoices(query, Receivables, unitId);
    b.payables = readInvoices(query, Payables, unitId);
    return b;
}

QStringList BalanceLines(const UnitBalances &b)
{
    // Twelve lines: four titles, each followed by its amounts; "Zbývá uhradit" is rest(), the
    // total minus what was paid.
    return {title("POKLADNY"),
            amountLine("Stav", b.documents.cash),
            title("BANKY"),
            amountLine("Stav", b.documents.bank),
            title("POHLEDÁVKY"),
            amountLine("Celkový stav pohledávek", b.receivables.total),
            amountLine("Z toho uhrazeno", b.receivables.paid),
            amountLine("Zbývá uhradit", b.receivables.rest()),
            title("ZÁVAZKY"),
            amountLine("Celkový stav závazků", b.payables.total),
            amountLine("Z toho uhrazeno", b.payables.paid),
            amountLine("Zbývá uhradit", b.payables.rest())};
}

} // namespace balances
