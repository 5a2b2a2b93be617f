#include "uInvoice.h"

#include "uMoney.h"
#include "uRecordEdits.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "ledger/core/uSavepoint.h"
#include "platform/db/Database.h"

#include "common/uRoutines.h"
#include "platform/os/Formats.h"

#include <QRegularExpression>

namespace invoice {

namespace {

using db::Decimal;

// Adds an amount to a running cell: the running text read back by its digits, the sum
// formatted again.
void addTo(QString &cell, const Decimal &amount, const QString &currency)
{
    cell = MoneyText(currency, money::DigitsOrDefault(cell) + amount);
}

QString rateText(int rate)
{
    return QString::number(rate);
}

// A date edit's text as a literal: null when it holds no digits.
QString dateLiteral(const QString &text)
{
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    if (!text.contains(digit))
        return QStringLiteral("null");
    return TextToSQL(text.trimmed());
}

// A key held by a hidden edit: null when empty, else a whole number.
QString keyLiteral(const QString &text)
{
    return KeyToSQL(text, true);
}

// A shown amount as a number literal (its digits, rounded to hellers).
QString amountLiteral(const QString &text)
{
    return money::AmountToSQL(money::DigitsOrDefault(text));
}

} // namespace

QString MoneyText(const QString &currency, const db::Decimal &amount)
{
    const kv::Formats &f = kv::formats();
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
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += f.thousandSeparator;
        grouped += whole.at(i);
    }
    return (negative ? QStringLiteral("-") : QString()) + grouped + f.decimalSeparator + fraction + u' ' + currency;
}

LineTexts ComputeLine(const QString &quantity, const QString &rate, const QString &unitPrice, const QString &currency)
{
    const money::VatAmounts a = money::FromUnitPrice(money::AmountOrDefault(quantity), money::AmountOrDefault(unitPrice),
                                                     money::AmountOrDefault(rate));
    return {MoneyText(currency, a.base), MoneyText(currency, a.vat), MoneyText(currency, a.total)};
}

QStringList RecapHeaders(const InvoiceRates &rates)
{
    const QString r = rateText(rates.reduced);
    const QString s = rateText(rates.standard);
    return {QStringLiteral("DPH ") + r + QStringLiteral(" %:"),     QStringLiteral("Bez DPH ") + r + QStringLiteral(" %:"),
            QStringLiteral("S DPH ") + r + QStringLiteral(" %:"),   QStringLiteral("DPH ") + s + QStringLiteral(" %:"),
            QStringLiteral("Bez DPH ") + s + QStringLiteral(" %:"), QStringLiteral("S DPH ") + s + QStringLiteral(" %:"),
            QStringLiteral("S DPH ") + rateText(rates.zero) + QStringLiteral(" %:")};
}

Recap LineRecap(const std::vector<RecapLine> &lines, const InvoiceRates &rates, const QString &currency)
{
    Recap r;
    const QString reduced = rateText(rates.reduced);
    const QString standard = rateText(rates.standard);
    for (const RecapLine &line : lines) {
        const Decimal without = money::DigitsOrDefault(line.withoutVat);
        const Decimal vat = money::DigitsOrDefault(line.vat);
        const Decimal with = money::DigitsOrDefault(line.withVat);
        addTo(r.sum, without, currency);
        addTo(r.withVat, with, currency);
        if (line.rate == reduced) {
            addTo(r.cells[0], vat, currency);
            addTo(r.cells[1], without, currency);
            addTo(r.cells[2], with, currency);
            addTo(r.vat, vat, currency);
        }
        if (line.rate == standard) {
            addTo(r.cells[3], vat, currency);
            addTo(r.cells[4], without, currency);
            addTo(r.cells[5], with, currency);
            addTo(r.vat, vat, currency);
        }
        if (StrToIntDefTrim(line.rate, rates.zero) == rates.zero)
            addTo(r.cells[6], with, currency);
    }
    return r;
}

Recap TextRecap(const QString &base, const QString &rate, const QString &total, const InvoiceRates &rates,
                const QString &currency)
{
    Recap r;
    r.sum = base;
    r.withVat = total;
    r.vat = MoneyText(currency, money::DigitsOrDefault(total) - money::DigitsOrDefault(base));
    if (rate == rateText(rates.standard)) {
        r.cells[3] = r.vat;
        r.cells[4] = base;
        r.cells[5] = total;
    }
    if (rate == rateText(rates.reduced)) {
        r.cells[0] = r.vat;
        r.cells[1] = base;
        r.cells[2] = total;
    }
    if (StrToIntDefTrim(rate, rates.zero) == rates.zero)
        r.cells[6] = total;
    return r;
}

bool RecapCellRightAligned(const QString &text)
{
    return DigitsToFloat(text, -1) != -1 || StrToFloatLoose(text, -1) != -1 || StrToIntDefTrim(text, -1) != -1;
}

QString TextInvoiceTotal(const QString &base, const QString &rate, const QString &currency)
{
    const money::VatAmounts a =
        money::FromBase(money::DigitsOrDefault(base), Decimal::fromInt(StrToIntDefTrim(rate, 0)));
    return MoneyText(currency, a.total);
}

QString WithoutFinalLineBreak(const QString &text)
{
    QString t = text;
    if (t.size() > 1 && t.endsWith(u'\n')) {
        t.chop(1);
        if (t.endsWith(u'\r'))
            t.chop(1);
    }
    return t;
}

QString TextInvoiceItem(const QString &text)
{
    QString first = text.section(u'\n', 0, 0);
    if (first.endsWith(u'\r'))
        first.chop(1);
    return first.left(500);
}

InvoiceDates DatesFromIssue(const QDate &issue, int daysToDue, int daysDueToTaxable)
{
    InvoiceDates d;
    d.due = issue.addDays(daysToDue);
    d.taxable = d.due.addDays(daysDueToTaxable);
    return d;
}

QString DateWarning(const QDate &date, const QDate &today)
{
    return DateWarnings(date, today).value(0);
}

// --- look-ups -------------------------------------------------------------------------------------------

QString SeriesLookupSql(int unitId, int moduleTab)
{
    return QStringLiteral("select def_gid, typ_naz, typ_typ from t_def inner join t_typ on typ_gid = def_typ_gid "
                          " where def_uni_gid = ")
        + QString::number(unitId) + QStringLiteral(" and def_sta <> '0' and  typ_typ = '") + QString::number(moduleTab)
        + QStringLiteral("' order by typ_naz");
}

QString PartnerLookupSql(int moduleTab)
{
    QString kinds;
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
    const QStringList values = {
        keyLiteral(h.gid),
        TextToSQL(h.number),
        dateLiteral(h.issued),
        dateLiteral(h.due),
        dateLiteral(h.taxable),
        keyLiteral(h.seriesId),
        keyLiteral(h.partnerId),
        amountLiteral(h.withVat),
        amountLiteral(h.withoutVat),
        amountLiteral(h.vat),
        amountLiteral(h.recap[6]),
        amountLiteral(h.recap[2]),
        amountLiteral(h.recap[5]),
        amountLiteral(h.recap[1]),
        amountLiteral(h.recap[4]),
        amountLiteral(h.recap[0]),
        amountLiteral(h.recap[3]),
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
        QuoteSQL(h.memo),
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
    const std::pair<const char *, QString> set[] = {
        {" fak_cis = ", TextToSQL(h.number)},
        {" fak_dvy = ", dateLiteral(h.issued)},
        {" fak_dsp = ", dateLiteral(h.due)},
        {" fak_dzd = ", dateLiteral(h.taxable)},
        {" fak_par_gid = ", keyLiteral(h.partnerId)},
        {" fak_uct_gid = ", keyLiteral(h.accountId)},
        {" fak_def_gid = ", keyLiteral(h.seriesId)},
        {" fak_ccs = ", amountLiteral(h.withVat)},
        {" fak_ccb = ", amountLiteral(h.withoutVat)},
        {" fak_ccd = ", amountLiteral(h.vat)},
        {" fak_cc0 = ", amountLiteral(h.recap[6])},
        {" fak_cc5 = ", amountLiteral(h.recap[2])},
        {" fak_cc2 = ", amountLiteral(h.recap[5])},
        {" fak_cb5 = ", amountLiteral(h.recap[1])},
        {" fak_cb2 = ", amountLiteral(h.recap[4])},
        {" fak_cd5 = ", amountLiteral(h.recap[0])},
        {" fak_cd2 = ", amountLiteral(h.recap[3])},
        {" fak_sta = ", QStringLiteral("'1'")},
        {" fak_ic = ", QuoteSQL(h.ic)},
        {" fak_uli = ", QuoteSQL(h.street)},
        {" fak_psc = ", QuoteSQL(h.zip)},
        {" fak_obe = ", QuoteSQL(h.town)},
        {" fak_dod = ", QuoteSQL(h.delivery)},
        {" fak_poz = ", QuoteSQL(h.memo)},
        {" fak_uhr = ", QuoteSQL(h.payment)},
        {" fak_ksy = ", QuoteSQL(h.constantSymbol)},
        {" fak_dic = ", QuoteSQL(h.dic)},
    };
    QStringList parts;
    for (const auto &[column, value] : set)
        parts.append(QString::fromLatin1(column) + value);
    return QStringLiteral("update t_faktury set ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" where fak_gid = ")
        + keyLiteral(h.gid);
}

QString LinesDeleteSql(const QString &invoiceId)
{
    return QStringLiteral("delete from t_radky where rad_fak_gid = ") + keyLiteral(invoiceId);
}

bool LineIsStored(const InvoiceLine &line)
{
    return !money::AmountOrDefault(line.quantity).isZero();
}

QString LineInsertSql(const QString &invoiceId, const InvoiceLine &line)
{
    const QStringList values = {
        keyLiteral(invoiceId),
        TextToSQL(line.text),
        money::AmountOrDefault(line.quantity).toString(u'.'),
        QString::number(StrToIntDefTrim(line.rate, 0)),
        amountLiteral(line.unitPrice),
        amountLiteral(line.withVat),
        amountLiteral(line.withoutVat),
        amountLiteral(line.vat),
        QStringLiteral("'1'"),
    };
    return QStringLiteral("insert into t_radky (rad_fak_gid, rad_txt, rad_mno, rad_dan, rad_cks, rad_cdp, rad_cbd, "
                          "rad_cda, rad_sta) values (")
        + values.join(QStringLiteral(", ")) + u')';
}

QString TextLineInsertSql(const QString &invoiceId, const TextLine &line)
{
    const QStringList values = {
        keyLiteral(invoiceId),
        TextToSQL(TextInvoiceItem(line.memo)),
        QStringLiteral("1"),
        QString::number(StrToIntDefTrim(line.rate, 0)),
        amountLiteral(line.base),
        amountLiteral(line.withVat),
        amountLiteral(line.base),
        amountLiteral(line.vat),
        QuoteSQL(WithoutFinalLineBreak(line.memo)),
        QStringLiteral("'1'"),
    };
    return QStringLiteral("insert into t_radky (rad_fak_gid, rad_txt, rad_mno, rad_dan, rad_cks, rad_cdp, rad_cbd, "
                          "rad_cda, rad_poz, rad_sta) values (")
        + values.join(QStringLiteral(", ")) + u')';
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

QString StoreInvoice(db::Query &query, db::StoredProc &insertProc, db::Transaction &transaction, InvoiceHeader header,
                     bool insert, const std::function<QStringList(const QString &invoiceId)> &lineStatements)
{
    auto run = [&](const QString &sql) { ExecQuerySQL(query, sql); };
    WithinSavepoint(query, QStringLiteral("KV_FAKTURA_SAVE"), [&] {
        if (insert) {
            insertProc.SetStoredProcName(QStringLiteral("SP_FAK_INS"));
            insertProc.ExecProc();
            header.gid = insertProc.ParamByName(QStringLiteral("ID")).AsString();
            run(InvoiceInsertSql(header));
        } else {
            run(InvoiceUpdateSql(header));
            if (query.RowsAffected() == 0)
                throw db::DbError(Translate(QStringLiteral("Faktura už v databázi není (mezitím ji někdo smazal).")));
        }
        const QString id = header.gid.trimmed();
        run(LinesDeleteSql(id));
        for (const QString &sql : lineStatements(id))
            run(sql);
    });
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
    return QStringLiteral("delete from s_cache");
}

bool TakeEditLock(db::Query &query, db::Transaction &transaction, const QString &invoiceId)
{
    try {
        SetQuerySQL(query, LockInsertSql(invoiceId));
        query.ExecSQL();
        transaction.CommitRetaining();
        return true;
    } catch (const db::DbError &e) {
        if (e.IsLockConflict() || e.IsUniqueViolation())
            return false;
        throw;
    }
}

// --- the invoice lists ---------------------------------------------------------------------------------

InvoiceListRow InvoiceListRowFrom(const QStringList &c)
{
    auto at = [&](InvoiceColumn column) { return c.value(int(column)); };
    using C = InvoiceColumn;
    return {at(C::Issued),      at(C::Due),           at(C::Taxable),  at(C::Number),   at(C::TypeName), at(C::Partner),
            at(C::WithoutVat),  at(C::WithVat),       at(C::Gid),      at(C::AccountId), at(C::AccountName),
            at(C::AccountNumber), at(C::BankName),    at(C::BankCode), at(C::PartnerId), at(C::SeriesId), at(C::Vat),
            at(C::Currency)};
}

QString InvoiceListSql(int unitId, int month, int year, int moduleTab)
{
    return QStringLiteral("select fak_dvy, fak_dsp, fak_dzd, fak_cis, typ_naz, par_fir, fak_ccb, fak_ccs, fak_gid, uct_gid, uct_tit, uct_cis, ban_tit, ban_kod, par_gid, def_gid, fak_ccd, uct_men from t_faktury")
        + QStringLiteral(" left join t_partneri on par_gid = fak_par_gid ")
        + QStringLiteral(" left join t_ucty on uct_gid = fak_uct_gid ")
        + QStringLiteral(" left join t_banky on ban_gid = uct_ban_gid ")
        + QStringLiteral(" inner join t_def on def_gid = fak_def_gid ")
        + QStringLiteral(" inner join t_typ on typ_gid = def_typ_gid and typ_typ = '") + QString::number(moduleTab == 2 ? 2 : 1)
        + QStringLiteral("'") + QStringLiteral(" where fak_uni_gid = ") + QString::number(unitId)
        + QStringLiteral(" and fak_dvy >= ") + DateToSQL(FirstDayOfMonth(month, year))
        + QStringLiteral(" and fak_dvy<= ") + DateToSQL(LastDayOfMonth(month, year))
        + QStringLiteral(" order by fak_dvy desc, fak_gid desc");
}

QString BooksListSql(int unitId, int moduleTab)
{
    return QStringLiteral("select fak_gid, fak_dvy, fak_dsp, fak_dzd, fak_cis, par_fir, fak_ccs, uct_men, sum(dok_sum) as \"Uhrazeno\" from t_faktury left join m_dokfak on mdf_fak_gid = fak_gid  left join t_doklady on dok_gid = mdf_dok_gid  inner join t_def on def_gid = fak_def_gid  left join t_ucty on uct_gid = fak_uct_gid  inner join t_typ on typ_gid = def_typ_gid and typ_typ = '")
        + QString::number(moduleTab == 4 ? 2 : 1) + QStringLiteral("'")
        + QStringLiteral(" inner join t_partneri on par_gid = fak_par_gid ")
        + QStringLiteral(" where fak_uni_gid = ") + QString::number(unitId)
        + QStringLiteral(" group by fak_gid, fak_dvy, fak_dsp, fak_dzd, fak_cis, par_fir, fak_ccs, uct_men ")
        + QStringLiteral(" having (fak_ccs<>sum(dok_sum)) or (sum(dok_sum) is null) ");
}

} // namespace invoice
