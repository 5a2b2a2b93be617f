/*
 * Converts the invoice window's texts to and from stored rows: amount formatting and reading, VAT
 * recaps for itemised and text invoices, the print recap, and the SQL for look-ups, lists and
 * writes to t_faktury and t_radky. StoreInvoice runs inside one savepoint. A new invoice gets its
 * key from SP_FAK_INS. An existing one is compared, under a row lock, with the state read when the
 * window loaded it, and then updated. The lines are then deleted and written again before the
 * commit. An edit lock is an s_cache row plus a separate transaction, kept per database and
 * invoice, that holds an update on that row.
 */
#include "uInvoice.h"

#include "uDocumentState.h"

#include "ledger/core/uMoney.h"
#include "ledger/widgets/uRecordEdits.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "ledger/core/uSavepoint.h"
#include "platform/db/Database.h"

#include "common/uRoutines.h"
#include "platform/os/Formats.h"

#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace invoice {

namespace {

using db::Decimal;

// Adds an amount to a running cell: the running text read back, the sum formatted again.
void addTo(QString &cell, const Decimal &amount, const QString &currency)
{
    // An empty or unreadable cell counts as zero, so the first addition starts the running sum; a
    // cell holding 100.00 plus 50 is rewritten as 150.00 in MoneyText form.
    cell = MoneyText(currency, money::ReadAmount(cell, currency).value_or(Decimal()) + amount);
}

// The rate a line or a text invoice counts at: its whole percents ("021" and "21 " are 21);
// an empty rate, or one that is no whole number, counts as the zero rate.
int countedRate(const QString &rate, const InvoiceRates &rates)
{
    if (rate.trimmed().isEmpty())
        return rates.zero;
    return money::ReadWholeRate(rate).value_or(rates.zero);
}

QString rateText(int rate)
{
    return QString::number(rate);
}

bool hasDigit(const QString &text)
{
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    return text.contains(digit);
}

// A date edit's text as a literal: null when it holds no digits, else the date written
// "dd.MM.yyyy"; a text that is no date raises ConvertError.
QString dateLiteral(const QString &text)
{
    // A text with no digit at all, such as an empty date mask, is stored as null rather than
    // failing to parse.
    if (!hasDigit(text))
        return QStringLiteral("null");
    const QDate date = records::ParseDateText(text);
    if (!date.isValid())
        throw ConvertError(QStringLiteral("„%1“ není platné datum.").arg(text.trimmed()));
    // The date is written back in day.month.year form whatever form the user typed it in, and
    // TextToSQL then quotes it.
    return TextToSQL(date.toString(QStringLiteral("dd.MM.yyyy")));
}

// A key held by a hidden edit: null when empty, else a whole number.
QString keyLiteral(const QString &text)
{
    return KeyToSQL(text, true);
}

// A shown amount as a number literal; a ConvertError naming the field when it is no amount.
QString amountLiteral(const char *field, const QString &text, const QString &currency)
{
    // StoredAmount checks the text against MoneyLimits for the currency and throws a ConvertError
    // naming the field; the check and the literal come from the same reading.
    return money::AmountToSQL(money::StoredAmount(QString::fromUtf8(field), text, money::MoneyLimits, currency));
}

// The whole percents of a rate; a ConvertError naming the field when it is none.
int wholeRate(const char *field, const QString &rate)
{
    const auto value = money::ReadWholeRate(rate);
    if (!value)
        throw ConvertError(money::RateProblem(QString::fromUtf8(field), rate));
    return *value;
}

// The seven recap cells in Recap::cells order: VAT, base and total at the reduced rate (0–2), the
// same three at the standard rate (3–5), and the total at the zero rate (6). These names label
// conversion errors.
const char *const RecapFields[7] = {"DPH snížená sazba", "Bez DPH snížená sazba", "S DPH snížená sazba",
                                    "DPH základní sazba", "Bez DPH základní sazba", "S DPH základní sazba",
                                    "S DPH nulová sazba"};

} // namespace

QString MoneyText(const QString &currency, const db::Decimal &amount)
{
    const kv::Formats &f = kv::formats();
    // The amount is rounded to cents first. Its text is then split at the point, and the whole
    // part is grouped in threes from the right.
    const Decimal cents = money::RoundCents(amount);
    QString digits = cents.toString(u'.', true); // "-1234.50"
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    const qsizetype point = digits.indexOf(u'.');
    const QString whole = digits.left(point);
    const QString fraction = digits.mid(point + 1);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A separator goes before a digit when the number of digits from it to the end is a
        // multiple of three: with separator T, "1234567" becomes 1T234T567.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += f.thousandSeparator;
        grouped += whole.at(i);
    }
    // The sign is removed before grouping and restored in front, so a separator cannot follow the
    // minus sign. With an empty currency the text ends in a space, which PrintRecapValues trims.
    return (negative ? QStringLiteral("-") : QString()) + grouped + f.decimalSeparator + fraction + u' ' + currency;
}

QString LineField(int lineNumber, const QString &column)
{
    // A line number of zero or less gives the bare column name, for fields outside the lines
    // table; LineField(3, "DPH") gives "Řádek 3, DPH".
    return lineNumber > 0 ? QStringLiteral("Řádek %1, %2").arg(lineNumber).arg(column) : column;
}

QString QuantityCellText(const Decimal &quantity)
{
    return quantity.toString(kv::formats().decimalSeparator);
}

QString UnitPriceCellText(const Decimal &unitPrice)
{
    // The unit price is rounded to cents and brought to money::AmountScale before FormatAmount
    // shows it.
    return FormatAmount(money::RoundCents(unitPrice).withScale(money::AmountScale).units());
}

namespace {

// The typed text shown by `shown` when the field can store it, else as typed.
QString storableCellText(const QString &typed, const money::AmountLimits &limits, QString (*shown)(const Decimal &))
{
    // An empty text, or one that fails the field's limits, is returned unchanged so the cell keeps
    // what the user typed and the save can name the problem. The dereference below relies on this
    // check having passed.
    if (typed.trimmed().isEmpty() || !money::AmountProblem(QString(), typed, limits).isEmpty())
        return typed;
    return shown(*money::ReadAmount(typed));
}

} // namespace

QString QuantityCellText(const QString &typed)
{
    return storableCellText(typed, money::QuantityLimits, &QuantityCellText);
}

QString UnitPriceCellText(const QString &typed)
{
    return storableCellText(typed, money::PriceLimits, &UnitPriceCellText);
}

LineTexts ComputeLine(const QString &quantity, const QString &rate, const QString &unitPrice, const QString &currency,
                      int lineNumber)
{
    // Each input must read as a number. The first that does not throws a ConvertError naming the
    // line and the column, checked in the order quantity, rate, unit price.
    auto read = [&](const QString &text, const char *column) {
        const auto value = money::ReadAmount(text);
        if (!value)
            throw ConvertError(QStringLiteral("%1: „%2“ není číslo.").arg(LineField(lineNumber, QString::fromUtf8(column)), text.trimmed()));
        return *value;
    };
    const Decimal q = read(quantity, "Množství");
    const Decimal r = read(rate, "Sazba DPH");
    const Decimal p = read(unitPrice, "Cena BD/ks");
    // The base, VAT and total come from money::FromUnitPrice, each shown in the invoice currency.
    const money::VatAmounts a = money::FromUnitPrice(q, p, r);
    return {MoneyText(currency, a.base), MoneyText(currency, a.vat), MoneyText(currency, a.total)};
}

QStringList RecapHeaders(const InvoiceRates &rates)
{
    const QString r = rateText(rates.reduced);
    const QString s = rateText(rates.standard);
    // Headers follow Recap::cells order; with reduced 12, standard 21 and zero 0 they read "DPH 12
    // %:" through "S DPH 0 %:".
    return {QStringLiteral("DPH ") + r + QStringLiteral(" %:"),     QStringLiteral("Bez DPH ") + r + QStringLiteral(" %:"),
            QStringLiteral("S DPH ") + r + QStringLiteral(" %:"),   QStringLiteral("DPH ") + s + QStringLiteral(" %:"),
            QStringLiteral("Bez DPH ") + s + QStringLiteral(" %:"), QStringLiteral("S DPH ") + s + QStringLiteral(" %:"),
            QStringLiteral("S DPH ") + rateText(rates.zero) + QStringLiteral(" %:")};
}

Recap LineRecap(const std::vector<RecapLine> &lines, const InvoiceRates &rates, const QString &currency)
{
    Recap r;
    for (const RecapLine &line : lines) {
        const Decimal without = money::ReadAmount(line.withoutVat, currency).value_or(Decimal());
        const Decimal vat = money::ReadAmount(line.vat, currency).value_or(Decimal());
        const Decimal with = money::ReadAmount(line.withVat, currency).value_or(Decimal());
        // Sum and withVat take every line, but r.vat takes only reduced-rate and standard-rate
        // lines. A line at any other rate adds to both totals but to no cell.
        const int rate = countedRate(line.rate, rates);
        addTo(r.sum, without, currency);
        addTo(r.withVat, with, currency);
        if (rate == rates.reduced) {
            addTo(r.cells[0], vat, currency);
            addTo(r.cells[1], without, currency);
            addTo(r.cells[2], with, currency);
            addTo(r.vat, vat, currency);
        }
        if (rate == rates.standard) {
            addTo(r.cells[3], vat, currency);
            addTo(r.cells[4], without, currency);
            addTo(r.cells[5], with, currency);
            addTo(r.vat, vat, currency);
        }
        // Zero-rate lines add only their total, to the last cell.
        if (rate == rates.zero)
            addTo(r.cells[6], with, currency);
    }
    return r;
}

Recap TextRecap(const QString &base, const QString &rate, const QString &total, const InvoiceRates &rates,
                const QString &currency)
{
    Recap r;
    // The base and total texts are copied as typed, not reformatted; only the VAT is computed, as
    // total minus base: base 1000 and total 1210 give VAT 210.
    r.sum = base;
    r.withVat = total;
    const auto baseValue = money::ReadAmount(base, currency);
    const auto totalValue = money::ReadAmount(total, currency);
    // An amount that is no number leaves the VAT open; the save names the field.
    if (baseValue && totalValue)
        r.vat = MoneyText(currency, *totalValue - *baseValue);
    const int counted = countedRate(rate, rates);
    if (counted == rates.standard) {
        r.cells[3] = r.vat;
        r.cells[4] = base;
        r.cells[5] = total;
    }
    if (counted == rates.reduced) {
        r.cells[0] = r.vat;
        r.cells[1] = base;
        r.cells[2] = total;
    }
    if (counted == rates.zero)
        r.cells[6] = total;
    return r;
}

bool RecapCellRightAligned(const QString &text)
{
    // A cell is right-aligned when any of the three parsers reads it as a number; each is given -1
    // as its failure default.
    return DigitsToFloat(text, -1) != -1 || StrToFloatLoose(text, -1) != -1 || StrToIntDefTrim(text, -1) != -1;
}

std::vector<PrintRecapRow> PrintRecap(const std::vector<PrintedLine> &lines, const InvoiceRates &rates)
{
    // Rows come out in this order: reduced, standard, any other rates found on lines in ascending
    // order, then zero. The reduced, standard and zero rows appear even when no line uses them,
    // with zero amounts.
    std::vector<int> order{rates.reduced, rates.standard};
    std::vector<int> others;
    for (const PrintedLine &line : lines)
        if (line.rate != rates.reduced && line.rate != rates.standard && line.rate != rates.zero
            && std::find(others.begin(), others.end(), line.rate) == others.end())
            others.push_back(line.rate);
    std::sort(others.begin(), others.end());
    order.insert(order.end(), others.begin(), others.end());
    order.push_back(rates.zero);
    std::vector<PrintRecapRow> rows;
    for (int rate : order) {
        // The first occurrence keeps its place; with reduced and zero both set to 0 there is one
        // row at 0, in the reduced position.
        if (std::any_of(rows.begin(), rows.end(), [rate](const PrintRecapRow &r) { return r.rate == rate; }))
            continue; // two of the rates are the same number
        PrintRecapRow row;
        row.rate = rate;
        for (const PrintedLine &line : lines) {
            if (line.rate != rate)
                continue;
            row.base = row.base + line.base;
            row.vat = row.vat + line.vat;
            row.total = row.total + line.total;
        }
        rows.push_back(row);
    }
    return rows;
}

QList<QPair<QString, QString>> PrintRecapValues(const std::vector<PrintRecapRow> &rows)
{
    // MoneyText with an empty currency ends in a space; trimming leaves the bare number.
    auto number = [](const Decimal &amount) { return MoneyText(QString(), amount).trimmed(); };
    QStringList rates, bases, vats, totals;
    Decimal base, vat, total;
    for (const PrintRecapRow &row : rows) {
        rates << QString::number(row.rate) + QStringLiteral(" %");
        bases << number(row.base);
        vats << number(row.vat);
        totals << number(row.total);
        base = base + row.base;
        vat = vat + row.vat;
        total = total + row.total;
    }
    const QString lineBreak = QStringLiteral("\n");
    // The per-rate lists are joined by line breaks, so their entries line up row by row; the three
    // overall totals are sums over the same rows.
    return {{QStringLiteral("rekap_sazby"), rates.join(lineBreak)},
            {QStringLiteral("rekap_zaklady"), bases.join(lineBreak)},
            {QStringLiteral("rekap_dph"), vats.join(lineBreak)},
            {QStringLiteral("rekap_celkem"), totals.join(lineBreak)},
            {QStringLiteral("rekap_zaklad_celkem"), number(base)},
            {QStringLiteral("rekap_dph_celkem"), number(vat)},
            {QStringLiteral("rekap_s_dph_celkem"), number(total)}};
}

std::optional<QString> TextInvoiceTotal(const QString &base, const QString &rate, const QString &currency)
{
    // Returns nothing unless the base reads as an amount and the rate as whole percents. Base 1000
    // at rate 21 gives the total that FromBase computes, shown in the currency.
    const auto baseValue = money::ReadAmount(base, currency);
    const auto rateValue = money::ReadWholeRate(rate);
    if (!baseValue || !rateValue)
        return std::nullopt;
    const money::VatAmounts a = money::FromBase(*baseValue, Decimal::fromInt(*rateValue));
    return MoneyText(currency, a.total);
}

QString WithoutFinalLineBreak(const QString &text)
{
    QString t = text;
    // A lone "\n" is kept because its size is 1. Otherwise one final line break is removed, with
    // "\r\n" taken as a pair: "a\r\n" becomes "a" and "a\n\n" becomes "a\n".
    if (t.size() > 1 && t.endsWith(u'\n')) {
        t.chop(1);
        if (t.endsWith(u'\r'))
            t.chop(1);
    }
    return t;
}

QString TextInvoiceItem(const QString &text)
{
    // The item is the first line without its trailing carriage return, cut to 500 characters:
    // "Work\r\nmore" gives "Work".
    QString first = text.section(u'\n', 0, 0);
    if (first.endsWith(u'\r'))
        first.chop(1);
    return first.left(500);
}

InvoiceDates DatesFromIssue(const QDate &issue, int daysToDue, int daysDueToTaxable)
{
    InvoiceDates d;
    // The taxable date counts from the due date, not the issue date: issue day D with 14 and -14
    // gives due D+14 and taxable D.
    d.due = issue.addDays(daysToDue);
    d.taxable = d.due.addDays(daysDueToTaxable);
    return d;
}

QString DateWarning(const QDate &date, const QDate &today)
{
    // Only the first warning DateWarnings gives is kept; an empty list gives an empty text.
    return DateWarnings(date, today).value(0);
}

// --- look-ups -------------------------------------------------------------------------------------------

QString SeriesLookupSql(int unitId, int moduleTab)
{
    // typ_typ is compared as text, so moduleTab goes in quoted; series with def_sta '0' are left
    // out.
    return QStringLiteral("select def_gid, typ_naz, typ_typ from t_def inner join t_typ on typ_gid = def_typ_gid "
                          " where def_uni_gid = ")
        + QString::number(unitId) + QStringLiteral(" and def_sta <> '0' and  typ_typ = '") + QString::number(moduleTab)
        + QStringLiteral("' order by typ_naz");
}

QString PartnerLookupSql(int moduleTab)
{
    QString kinds;
    // Tab 1 offers partners of types ODB and OBO, tab 2 those of DOD and OBO; any other tab gives
    // an empty text instead of a statement.
    if (moduleTab == 1)
        kinds = QStringLiteral("'ODB', 'OBO'");
    else if (moduleTab == 2)
        kinds = QStringLiteral("'DOD', 'OBO'");
    if (kinds.isEmpty())
        return {};
    return QStringLiteral("select par_gid, par_fir, par_uli, par_psc, par_obe,  par_ema, par_dic, par_ic, par_tel, par_sid "
                          "from t_partneri  where par_typ in (")
        + kinds + QStringLiteral(") order by par_fir");
}

QString AccountLookupSql(int unitId)
{
    return QStringLiteral("select uct_gid, uct_tit, uct_cis, ban_kod, ban_tit, uct_men from t_ucty  inner join t_banky "
                          "on ban_gid = uct_ban_gid  where uct_uni_gid =")
        + QString::number(unitId);
}

QString PaymentLookupSql()
{
    return QStringLiteral("select inf_usr from s_info where inf_txt = 'MC Platba' order by inf_usr");
}

QString ConstantSymbolLookupSql()
{
    return QStringLiteral("select ks_kod, ks_txt from t_ks order by ks_kod ");
}

OwnAccountsList OwnAccountsCodeList(int unitId, bool withCurrency)
{
    OwnAccountsList l;
    l.Caption = QStringLiteral(".: ") + Translate(QStringLiteral("Vlastní účty")) + QStringLiteral(" :.");
    // The currency column comes after the bank, so in both forms the bank stays at index 3, which
    // LookupSpec refers to; ColumnSpec gains one entry for it.
    l.SelectSql = withCurrency
        ? QStringLiteral("select uct_gid, uct_cis as \"Číslo\", uct_tit as \"Název účtu\", ban_tit as \"Banka\", "
                         "uct_men as \"Měna\", uct_ban_gid as \"UCT_BAN_GID\" from t_ucty left join t_banky on "
                         "ban_gid = uct_ban_gid ")
        : QStringLiteral("select uct_gid, uct_cis as \"Číslo\", uct_tit as \"Název účtu\", ban_tit as \"Banka\", "
                         "uct_ban_gid as \"UCT_BAN_GID\" from t_ucty left join t_banky on ban_gid = uct_ban_gid ");
    l.WhereSql = QStringLiteral(" where uct_uni_gid = ") + QString::number(unitId);
    l.OrderBySql = QStringLiteral(" order by 2");
    l.ColumnSpec = withCurrency ? QStringLiteral("1:150;2:250;3:200;4:50;5:-3") : QStringLiteral("1:150;2:300;3:200;4:-3");
    l.LookupSpec = QStringLiteral("3:select ban_gid, ban_tit as \"Název\", ban_kod as \"Kód\" from t_banky");
    l.ColumnPrefix = QStringLiteral("UCT_");
    l.Hint = QStringLiteral("T_UCTY");
    return l;
}

// --- storing -------------------------------------------------------------------------------------------

QString InvoiceInsertSql(const InvoiceHeader &h)
{
    const QString &c = h.currency;
    // The values must stay in step with the column list below, one literal per column. The recap
    // cells go in column order fak_cc0, cc5, cc2, cb5, cb2, cd5, cd2, which is indexes 6, 2, 5, 1,
    // 4, 0, 3. A conversion error throws before any SQL exists.
    const QStringList values = {
        keyLiteral(h.gid),
        TextToSQL(h.number),
        dateLiteral(h.issued),
        dateLiteral(h.due),
        dateLiteral(h.taxable),
        keyLiteral(h.seriesId),
        keyLiteral(h.partnerId),
        amountLiteral("Celkem s daní", h.withVat, c),
        amountLiteral("Celkem bez daně", h.withoutVat, c),
        amountLiteral("Celkem DPH", h.vat, c),
        amountLiteral(RecapFields[6], h.recap[6], c),
        amountLiteral(RecapFields[2], h.recap[2], c),
        amountLiteral(RecapFields[5], h.recap[5], c),
        amountLiteral(RecapFields[1], h.recap[1], c),
        amountLiteral(RecapFields[4], h.recap[4], c),
        amountLiteral(RecapFields[0], h.recap[0], c),
        amountLiteral(RecapFields[3], h.recap[3], c),
        QStringLiteral("'1'"),
        QuoteSQL(h.ic),
        QuoteSQL(h.dic),
        QuoteSQL(h.street),
        QuoteSQL(h.zip),
        QuoteSQL(h.town),
        QuoteSQL(h.delivery),
        QuoteSQL(h.payment),
        QuoteSQL(h.constantSymbol),
        QString::number(h.rates.zero),
        QString::number(h.rates.standard),
        QString::number(h.rates.reduced),
        QStringLiteral(":fak_poz"),
        keyLiteral(h.accountId),
        QString::number(h.unitId),
    };
    return QStringLiteral("insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_dsp, fak_dzd, "
                          "fak_def_gid, fak_par_gid, fak_ccs, fak_ccb, fak_ccd, fak_cc0, fak_cc5, fak_cc2,"
                          "fak_cb5, fak_cb2, fak_cd5, fak_cd2, fak_sta, fak_ic, fak_dic,"
                          "fak_uli, fak_psc, fak_obe, fak_dod, fak_uhr, fak_ksy, fak_dp0, fak_max, fak_min,"
                          "fak_poz, fak_uct_gid, fak_uni_gid) values (")
        + values.join(QStringLiteral(", ")) + u')';
}

QString InvoiceUpdateSql(const InvoiceHeader &h)
{
    const QString &c = h.currency;
    // Same columns as the insert except the key, the unit and the three rate columns (fak_dp0,
    // fak_max, fak_min), which an update leaves as stored. The order here matches
    // InvoiceStateSql's column list.
    const std::pair<const char *, QString> set[] = {
        {" fak_cis = ", TextToSQL(h.number)},
        {" fak_dvy = ", dateLiteral(h.issued)},
        {" fak_dsp = ", dateLiteral(h.due)},
        {" fak_dzd = ", dateLiteral(h.taxable)},
        {" fak_par_gid = ", keyLiteral(h.partnerId)},
        {" fak_uct_gid = ", keyLiteral(h.accountId)},
        {" fak_def_gid = ", keyLiteral(h.seriesId)},
        {" fak_ccs = ", amountLiteral("Celkem s daní", h.withVat, c)},
        {" fak_ccb = ", amountLiteral("Celkem bez daně", h.withoutVat, c)},
        {" fak_ccd = ", amountLiteral("Celkem DPH", h.vat, c)},
        {" fak_cc0 = ", amountLiteral(RecapFields[6], h.recap[6], c)},
        {" fak_cc5 = ", amountLiteral(RecapFields[2], h.recap[2], c)},
        {" fak_cc2 = ", amountLiteral(RecapFields[5], h.recap[5], c)},
        {" fak_cb5 = ", amountLiteral(RecapFields[1], h.recap[1], c)},
        {" fak_cb2 = ", amountLiteral(RecapFields[4], h.recap[4], c)},
        {" fak_cd5 = ", amountLiteral(RecapFields[0], h.recap[0], c)},
        {" fak_cd2 = ", amountLiteral(RecapFields[3], h.recap[3], c)},
        {" fak_sta = ", QStringLiteral("'1'")},
        {" fak_ic = ", QuoteSQL(h.ic)},
        {" fak_uli = ", QuoteSQL(h.street)},
        {" fak_psc = ", QuoteSQL(h.zip)},
        {" fak_obe = ", QuoteSQL(h.town)},
        {" fak_dod = ", QuoteSQL(h.delivery)},
        {" fak_poz = ", QStringLiteral(":fak_poz")},
        {" fak_uhr = ", QuoteSQL(h.payment)},
        {" fak_ksy = ", QuoteSQL(h.constantSymbol)},
        {" fak_dic = ", QuoteSQL(h.dic)},
    };
    QStringList parts;
    for (const auto &[column, value] : set)
        parts.append(QString::fromLatin1(column) + value);
    // The key goes through keyLiteral, so an empty gid gives "fak_gid = null", which matches no
    // row.
    return QStringLiteral("update t_faktury set ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" where fak_gid = ")
        + keyLiteral(h.gid);
}

QString LinesDeleteSql(const QString &invoiceId)
{
    return QStringLiteral("delete from t_radky where rad_fak_gid = ") + keyLiteral(invoiceId);
}

bool LineIsStored(const InvoiceLine &line)
{
    // A quantity that is no number is not dropped: the save refuses it by name.
    const auto quantity = money::ReadAmount(line.quantity);
    // A quantity of "0" drops the line; "abc" keeps it, so that the save can refuse it.
    return !quantity || !quantity->isZero();
}

QString LineInsertSql(const QString &invoiceId, const InvoiceLine &line)
{
    const QString &c = line.currency;
    const QStringList values = {
        keyLiteral(invoiceId),
        TextToSQL(line.text),
        money::StoredAmount(QStringLiteral("Množství"), line.quantity, money::QuantityLimits).toString(u'.'),
        QString::number(wholeRate("Sazba DPH", line.rate)),
        money::AmountToSQL(money::StoredAmount(QStringLiteral("Cena BD/ks"), line.unitPrice, money::PriceLimits)),
        amountLiteral("Celkem", line.withVat, c),
        amountLiteral("Sum bez DPH", line.withoutVat, c),
        amountLiteral("DPH", line.vat, c),
        QStringLiteral("'1'"),
    };
    return QStringLiteral("insert into t_radky (rad_fak_gid, rad_txt, rad_mno, rad_dan, rad_cks, rad_cdp, rad_cbd, "
                          "rad_cda, rad_sta) values (")
        + values.join(QStringLiteral(", ")) + u')';
}

QString TextLineInsertSql(const QString &invoiceId, const TextLine &line)
{
    const QString &c = line.currency;
    // A text invoice stores one line with quantity 1. Its base fills both the unit-price and base
    // columns; rad_txt holds the memo's first line, and the memo itself goes to the :rad_poz
    // parameter.
    const QStringList values = {
        keyLiteral(invoiceId),
        TextToSQL(TextInvoiceItem(line.memo)),
        QStringLiteral("1"),
        QString::number(wholeRate("Sazba DPH %", line.rate)),
        amountLiteral("Cena bez DPH", line.base, c),
        amountLiteral("Cena včetně DPH", line.withVat, c),
        amountLiteral("Cena bez DPH", line.base, c),
        amountLiteral("Celkem DPH", line.vat, c),
        QStringLiteral(":rad_poz"),
        QStringLiteral("'1'"),
    };
    return QStringLiteral("insert into t_radky (rad_fak_gid, rad_txt, rad_mno, rad_dan, rad_cks, rad_cdp, rad_cbd, "
                          "rad_cda, rad_poz, rad_sta) values (")
        + values.join(QStringLiteral(", ")) + u')';
}

QString TextLineMemo(const TextLine &line)
{
    return WithoutFinalLineBreak(line.memo);
}

// --- checks before storing ------------------------------------------------------------------------

QString InvoiceDatesProblem(const QString &issued, const QString &due, const QString &taxable)
{
    // Dates are checked in the order issue, due, taxable, and the first bad one is reported; a
    // text with no digit passes, as dateLiteral stores it as null.
    const std::pair<const char *, const QString *> dates[] = {
        {"Datum vystavení", &issued}, {"Datum splatnosti", &due}, {"Datum zdanitelného plnění", &taxable}};
    for (const auto &[field, text] : dates) {
        if (hasDigit(*text) && !records::ParseDateText(*text).isValid())
            return QStringLiteral("%1: „%2“ není platné datum (den.měsíc.rok, například 05.03.2024).")
                .arg(QString::fromUtf8(field), text->trimmed());
    }
    return {};
}

QString InvoiceLinesProblem(const std::vector<InvoiceLine> &lines)
{
    // Lines the save will drop are skipped, but the reported number is the line's 1-based position
    // among all lines, dropped ones included.
    for (size_t i = 0; i < lines.size(); ++i) {
        const InvoiceLine &line = lines[i];
        if (!LineIsStored(line))
            continue;
        const int number = int(i) + 1;
        const QString problems[] = {
            money::AmountProblem(LineField(number, QStringLiteral("Množství")), line.quantity, money::QuantityLimits),
            money::RateProblem(LineField(number, QStringLiteral("Sazba DPH")), line.rate),
            money::AmountProblem(LineField(number, QStringLiteral("Cena BD/ks")), line.unitPrice, money::PriceLimits),
            money::AmountProblem(LineField(number, QStringLiteral("Sum bez DPH")), line.withoutVat, money::MoneyLimits, line.currency),
            money::AmountProblem(LineField(number, QStringLiteral("DPH")), line.vat, money::MoneyLimits, line.currency),
            money::AmountProblem(LineField(number, QStringLiteral("Celkem")), line.withVat, money::MoneyLimits, line.currency),
        };
        for (const QString &problem : problems)
            if (!problem.isEmpty())
                return problem;
    }
    return {};
}

QString TextLineProblem(const TextLine &line)
{
    const QString problems[] = {
        money::AmountProblem(QStringLiteral("Cena bez DPH"), line.base, money::MoneyLimits, line.currency),
        money::RateProblem(QStringLiteral("Sazba DPH %"), line.rate),
        money::AmountProblem(QStringLiteral("Cena včetně DPH"), line.withVat, money::MoneyLimits, line.currency),
    };
    for (const QString &problem : problems)
        if (!problem.isEmpty())
            return problem;
    return {};
}

QString InvoiceSelectSql(const QString &invoiceId)
{
    return QStringLiteral("select * from t_faktury where fak_gid = ") + KeyToSQL(invoiceId);
}

QString LinesSelectSql(const QString &invoiceId)
{
    return QStringLiteral("select * from t_radky where rad_fak_gid = ") + KeyToSQL(invoiceId) + QStringLiteral(" order by rad_gid");
}

QString PartnerSelectSql(const QString &partnerId)
{
    return QStringLiteral("select * from t_partneri where par_gid = ") + KeyToSQL(partnerId);
}

QString InvoiceDeleteSql(const QString &invoiceId)
{
    return QStringLiteral("delete from t_faktury where fak_gid = ") + KeyToSQL(invoiceId);
}

QString InvoiceStateSql(const QString &invoiceId, bool lock)
{
    // The header's columns as the update writes them.
    return QStringLiteral("select fak_cis, fak_dvy, fak_dsp, fak_dzd, fak_par_gid, fak_uct_gid, fak_def_gid, fak_ccs, fak_ccb, "
                          "fak_ccd, fak_cc0, fak_cc5, fak_cc2, fak_cb5, fak_cb2, fak_cd5, fak_cd2, fak_sta, fak_ic, fak_uli, "
                          "fak_psc, fak_obe, fak_dod, fak_poz, fak_uhr, fak_ksy, fak_dic from t_faktury where fak_gid = ")
        + KeyToSQL(invoiceId) + (lock ? QStringLiteral(" with lock") : QString());
}

QString LinesStateSql(const QString &invoiceId)
{
    // Every line, its key included: lines replaced by another save count as a change.
    return QStringLiteral("select rad_gid, rad_txt, rad_mno, rad_dan, rad_cks, rad_cdp, rad_cbd, rad_cda, rad_poz, rad_sta "
                          "from t_radky where rad_fak_gid = ")
        + KeyToSQL(invoiceId) + QStringLiteral(" order by rad_gid");
}

std::optional<QString> ReadInvoiceState(db::Query &query, const QString &invoiceId, bool lock)
{
    // Lines are read only when the header row exists, so a missing invoice gives nothing. The
    // lines text follows the header text after a third separator character, and is empty for an
    // invoice without lines.
    std::optional<QString> state = ReadRecordState(query, InvoiceStateSql(invoiceId, lock));
    if (state)
        *state += QChar(0x1d) + ReadRecordState(query, LinesStateSql(invoiceId)).value_or(QString());
    return state;
}

QString InvoiceKindSql(const QString &invoiceId)
{
    const QString key = KeyToSQL(invoiceId);
    // Three values: the memo's length, the number of lines, and the number of lines with a
    // non-null rad_poz.
    return QStringLiteral("select char_length(coalesce(fak_poz, '')), (select count(*) from t_radky where rad_fak_gid = fak_gid), "
                          "(select count(rad_poz) from t_radky where rad_fak_gid = fak_gid) from t_faktury where fak_gid = ")
        + key;
}

bool IsTextInvoice(db::Query &query, const QString &invoiceId)
{
    SetQuerySQL(query, InvoiceKindSql(invoiceId));
    query.Open();
    // A text invoice has a non-empty memo and exactly one line carrying rad_poz, which is the
    // shape a save with a text line and a memo leaves.
    const bool text = !query.Eof() && query.Fields(0).AsInteger() > 0 && query.Fields(1).AsInteger() == 1
        && query.Fields(2).AsInteger() == 1;
    query.Close();
    return text;
}

QString StoreInvoice(db::Query &query, db::StoredProc &insertProc, db::Transaction &transaction, InvoiceHeader header,
                     bool insert, const std::optional<TextLine> &textLine, const std::vector<InvoiceLine> &lines,
                     const std::optional<QString> &storedState)
{
    auto run = [&](const QString &sql) { ExecQuerySQL(query, sql); };
    // The text of a text invoice is bound as a parameter: any length, as it is.
    auto runWithMemo = [&](const QString &sql, const QString &name, const QString &memo) {
        SetQuerySQL(query, sql);
        db::Param &param = query.ParamByName(name);
        // An empty memo clears the parameter instead of binding an empty blob.
        if (memo.isEmpty())
            param.Clear();
        else
            param.SetTextBlob(memo);
        query.ExecSQL();
    };
    // The commit below is reached only when this block returns normally; a throw from any step,
    // the conflict checks included, skips it.
    WithinSavepoint(query, QStringLiteral("KV_FAKTURA_SAVE"), [&] {
        if (insert) {
            insertProc.SetStoredProcName(QStringLiteral("SP_FAK_INS"));
            insertProc.ExecProc();
            // The new key is taken as text from the procedure's ID output and set on the header
            // before the insert SQL is built.
            header.gid = insertProc.ParamByName(QStringLiteral("ID")).AsString();
            runWithMemo(InvoiceInsertSql(header), QStringLiteral("fak_poz"), header.memo);
        } else {
            // The update text is built before the locked read, so a conversion error in the header
            // throws before any row is locked.
            const QString update = InvoiceUpdateSql(header);
            // Locked until the transaction ends, so nobody changes the invoice between this check
            // and the update.
            const std::optional<QString> now = ReadInvoiceState(query, header.gid, true);
            // The comparison is skipped when either state is missing. With no current row, the
            // update then affects nothing and the save reports the invoice deleted; with no stored
            // state, the save goes ahead unchecked.
            if (now && storedState && *now != *storedState)
                throw db::DbError(Translate(QStringLiteral("Fakturu mezitím změnil jiný uživatel, vaše úpravy nebyly uloženy. "
                                                           "Zavřete okno bez uložení a otevřete fakturu znovu.")));
            runWithMemo(update, QStringLiteral("fak_poz"), header.memo);
            if (query.RowsAffected() == 0)
                throw db::DbError(Translate(QStringLiteral("Faktura už v databázi není (mezitím ji někdo smazal).")));
        }
        // All stored lines of the invoice are deleted and the current ones inserted again, using
        // the trimmed key.
        const QString id = header.gid.trimmed();
        run(LinesDeleteSql(id));
        // A text line, when given, replaces the itemised lines; the lines vector is then ignored.
        if (textLine) {
            runWithMemo(TextLineInsertSql(id, *textLine), QStringLiteral("rad_poz"), TextLineMemo(*textLine));
        } else {
            for (const InvoiceLine &line : lines)
                if (LineIsStored(line))
                    run(LineInsertSql(id, line));
        }
    });
    // The commit ends the transaction, which also releases the row lock taken by the locked state
    // read.
    transaction.Commit();
    return header.gid.trimmed();
}

QString LockInsertSql(const QString &invoiceId)
{
    return QStringLiteral("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', ") + KeyToSQL(invoiceId) + u')';
}

QString LockReleaseSql(const QString &invoiceId)
{
    return QStringLiteral("delete from s_cache where cac_tab = 't_faktury' and cac_tgi = ") + keyLiteral(invoiceId);
}

QString ReleaseAllLocksSql()
{
    // Deletes every row of s_cache, for all tables, not only invoice locks.
    return QStringLiteral("delete from s_cache");
}

namespace {

// The claims this program holds, by attachment and invoice: each a transaction that keeps its
// lock row updated, owned by the attachment (so it cannot outlive it).
std::map<std::pair<db::Database *, QString>, QPointer<db::Transaction>> &claims()
{
    static std::map<std::pair<db::Database *, QString>, QPointer<db::Transaction>> held;
    return held;
}

QString lockClaimSql(const QString &invoiceId)
{
    // The update changes nothing, but it makes the claim transaction hold a write lock on the lock
    // row; another transaction's update or delete of that row conflicts until the claim ends.
    return QStringLiteral("update s_cache set cac_att = cac_att where cac_tab = 't_faktury' and cac_tgi = ") + keyLiteral(invoiceId);
}

void endClaim(db::Database *database, const QString &invoiceId)
{
    const auto it = claims().find({database, invoiceId.trimmed()});
    if (it == claims().end())
        return;
    // The QPointer is null when the transaction object is already gone; then only the map entry is
    // removed.
    if (db::Transaction *claim = it->second) {
        try {
            claim->Rollback();
        } catch (const db::DbError &) {
            // The claim ends with its transaction whichever way.
        }
        delete claim;
    }
    claims().erase(it);
}

} // namespace

bool TakeEditLock(db::Query &query, db::Transaction &transaction, const QString &invoiceId)
{
    // The s_cache row is inserted and committed with the transaction kept open. A lock conflict or
    // a duplicate row means someone else holds the invoice, and false is returned.
    try {
        SetQuerySQL(query, LockInsertSql(invoiceId));
        query.ExecSQL();
        transaction.CommitRetaining();
    } catch (const db::DbError &e) {
        if (e.IsLockConflict() || e.IsUniqueViolation())
            return false;
        throw;
    }
    db::Database *database = transaction.DefaultDatabase();
    // This program's earlier claim on the same database and invoice is ended before a new one is
    // made, so the map holds at most one claim per pair.
    endClaim(database, invoiceId);
    auto *claim = new db::Transaction(database, database);
    try {
        db::Query update(database, claim);
        update.SetSQL(lockClaimSql(invoiceId));
        update.ExecSQL();
        // Another user took the lock over between the commit and the claim (it was free to them).
        if (update.RowsAffected() != 1) {
            delete claim;
            return false;
        }
    } catch (const db::DbError &e) {
        delete claim;
        if (e.IsLockConflict())
            return false;
        throw;
    }
    // The map key uses the trimmed id, as endClaim does, so " 12" and "12" name the same claim.
    claims()[{database, invoiceId.trimmed()}] = claim;
    return true;
}

void ReleaseEditLock(db::Query &query, const QString &invoiceId)
{
    // The claim ends before the row is deleted; while its transaction still held the update, the
    // delete would conflict with it.
    endClaim(query.DatabaseObj(), invoiceId);
    ExecQuerySQL(query, LockReleaseSql(invoiceId));
}

// --- the invoice lists ---------------------------------------------------------------------------------

InvoiceListRow InvoiceListRowFrom(const QStringList &c)
{
    // Missing columns give empty texts through QStringList::value; the brace order has to follow
    // InvoiceListRow's field order, as aggregate initialisation requires.
    auto at = [&](InvoiceColumn column) { return c.value(int(column)); };
    using C = InvoiceColumn;
    return {at(C::Issued),      at(C::Due),           at(C::Taxable),  at(C::Number),   at(C::TypeName), at(C::Partner),
            at(C::WithoutVat),  at(C::WithVat),       at(C::Gid),      at(C::AccountId), at(C::AccountName),
            at(C::AccountNumber), at(C::BankName),    at(C::BankCode), at(C::PartnerId), at(C::SeriesId), at(C::Vat),
            at(C::Currency)};
}

namespace {

QString invoiceListSql(int unitId, int month, int year, int moduleTab, const QString &condition)
{
    // Tab 2 selects type 2 and any other tab type 1. The issue-date range covers the whole month,
    // both end days included, and the condition goes in before the ordering.
    return QStringLiteral("select fak_dvy, fak_dsp, fak_dzd, fak_cis, typ_naz, par_fir, fak_ccb, fak_ccs, fak_gid, uct_gid, uct_tit, uct_cis, ban_tit, ban_kod, par_gid, def_gid, fak_ccd, uct_men from t_faktury")
        + QStringLiteral(" left join t_partneri on par_gid = fak_par_gid ")
        + QStringLiteral(" left join t_ucty on uct_gid = fak_uct_gid ")
        + QStringLiteral(" left join t_banky on ban_gid = uct_ban_gid ")
        + QStringLiteral(" inner join t_def on def_gid = fak_def_gid ")
        + QStringLiteral(" inner join t_typ on typ_gid = def_typ_gid and typ_typ = '") + QString::number(moduleTab == 2 ? 2 : 1)
        + QStringLiteral("'") + QStringLiteral(" where fak_uni_gid = ") + QString::number(unitId)
        + QStringLiteral(" and fak_dvy >= ") + DateToSQL(FirstDayOfMonth(month, year))
        + QStringLiteral(" and fak_dvy<= ") + DateToSQL(LastDayOfMonth(month, year)) + condition
        + QStringLiteral(" order by fak_dvy desc, fak_gid desc");
}

} // namespace

QString InvoiceListSql(int unitId, int month, int year, int moduleTab)
{
    return invoiceListSql(unitId, month, year, moduleTab, QString());
}

QString InvoiceListRowSql(int unitId, int month, int year, int moduleTab, qint64 invoiceKey)
{
    // The same list narrowed to one invoice; an invoice issued outside the month gives no row.
    return invoiceListSql(unitId, month, year, moduleTab, QStringLiteral(" and fak_gid = ") + QString::number(invoiceKey));
}

QString BooksListSql(int unitId, int moduleTab)
{
    // Lists invoices whose payments from linked documents do not add up to their total, including
    // those with no linked payment. Tab 4 selects type 2 and any other tab type 1.
    return QStringLiteral("select fak_gid, fak_dvy, fak_dsp, fak_dzd, fak_cis, par_fir, fak_ccs, uct_men, sum(dok_sum) as \"Uhrazeno\" from t_faktury left join m_dokfak on mdf_fak_gid = fak_gid  left join t_doklady on dok_gid = mdf_dok_gid  inner join t_def on def_gid = fak_def_gid  left join t_ucty on uct_gid = fak_uct_gid  inner join t_typ on typ_gid = def_typ_gid and typ_typ = '")
        + QString::number(moduleTab == 4 ? 2 : 1) + QStringLiteral("'")
        + QStringLiteral(" inner join t_partneri on par_gid = fak_par_gid ")
        + QStringLiteral(" where fak_uni_gid = ") + QString::number(unitId)
        + QStringLiteral(" group by fak_gid, fak_dvy, fak_dsp, fak_dzd, fak_cis, par_fir, fak_ccs, uct_men ")
        + QStringLiteral(" having (fak_ccs<>sum(dok_sum)) or (sum(dok_sum) is null) ");
}

} // namespace invoice
