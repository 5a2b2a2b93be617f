#include "uLists.h"

#include "common/uRoutines.h"
#include "ledger/core/uContext.h"
#include "ledger/core/uMoney.h"
#include "ledger/documents/uDocument.h"
#include "ledger/documents/uInvoice.h"
#include "platform/db/Database.h"
#include "platform/os/Formats.h"

namespace {

// The currency of the row being read; the formats' currency text when the row names none.
void takeRowCurrency(const QString &currency)
{
    RowCurrency = currency.trimmed();
    if (RowCurrency.isEmpty())
        RowCurrency = kv::formats().currencyText;
}

// An amount of a list: currency formatting with the row's currency. An amount of hellers
// (every NUMERIC(15,2) below 100 million) is written from its exact value, which is what the
// formatting of its double gives; anything else goes through that formatting.
QString money(const db::Field &f)
{
    const db::Decimal amount = f.AsDecimal();
    constexpr std::int64_t kExact = 10'000'000'000; // hellers of ten digits
    if (amount.scale() == 2 && amount.units() > -kExact && amount.units() < kExact)
        return money::CurrencyText(RowCurrency, amount);
    return FormatCurrency(RowCurrency, amount.toDouble());
}

ListDescription documents()
{
    ListDescription d;
    d.headers = {QStringLiteral("Datum:"), QStringLiteral("Typ dokladu:"), QStringLiteral("Číslo:"), QStringLiteral("Částka s DPH:"),
                 QStringLiteral("Od koho/Pro koho:"), QStringLiteral("Sazba DPH%:"), QStringLiteral("bez DPH:"), QStringLiteral("DP:"),
                 QStringLiteral("Účel platby")};
    while (d.headers.size() < int(DocumentColumn::Count))
        d.headers << QString();
    d.widthPrefix = QStringLiteral("Bill");
    d.storedWidths = 9;
    d.hiddenFrom = 9;
    d.prepareBeforeOpen = false;
    d.followsPeriod = true;
    d.colorTab = 0;
    d.sql = DocumentListSql(CurrentUnitId, CurrentMonth, CurrentYear.toInt());
    d.rowReader = [](db::Query &q) -> std::function<void(QStringList &)> {
        auto field = [&q](const char *name) { return &q.FieldByName(QString::fromLatin1(name)); };
        db::Field *dat = field("dok_dat"), *typ = field("typ_naz"), *cis = field("dok_cis"), *sum = field("dok_sum"),
                  *fir = field("par_fir"), *dph = field("dok_dph"), *pbd = field("dok_pbd"), *zdp = field("dok_zdp"),
                  *why = field("dok_why"), *gid = field("dok_gid"), *def = field("dok_def_gid"), *par = field("dok_par_gid"),
                  *uck = field("dok_uck_gid"), *uckNaz = field("uck_naz"), *uct = field("dok_uct_gid"), *pda = field("dok_pda"),
                  *cac = field("dok_cac"), *men = field("uct_men");
        return [=](QStringList &cells) {
            using C = DocumentColumn;
            takeRowCurrency(men->AsString());
            cells.resize(int(C::Count));
            const auto put = [&cells](C column, QString text) { cells[int(column)] = std::move(text); };
            put(C::Date, dat->AsString());
            put(C::TypeName, typ->AsString());
            put(C::Number, cis->AsString());
            put(C::Total, money(*sum));
            put(C::Partner, fir->AsString());
            put(C::Rate, dph->AsString());
            put(C::Base, money(*pbd));
            put(C::InTax, zdp->AsString());
            put(C::Purpose, why->AsString());
            put(C::Gid, gid->AsString());
            put(C::SeriesId, def->AsString());
            put(C::PartnerId, par->AsString());
            put(C::InTaxFlag, cells[int(C::InTax)]);
            QString group;
            try {
                group = uck->AsString();
            } catch (const db::DbError &) {
            }
            put(C::GroupId, std::move(group));
            put(C::GroupName, uckNaz->AsString());
            put(C::CashDeskId, uct->AsString());
            put(C::Vat, pda->AsString());
            put(C::VatByHand, cac->AsString());
        };
    };
    return d;
}

ListDescription invoices(int tab)
{
    using C = invoice::InvoiceColumn;
    ListDescription d;
    d.headers = {QStringLiteral("Vystaveno:"), QStringLiteral("Splatnost:"), QStringLiteral("Zdaň.plnění:"), QStringLiteral("Číslo fakt.:"),
                 QStringLiteral("Typ fakt.:"), QStringLiteral("Odběratel:"), QStringLiteral("Celkem bez daně"), QStringLiteral("Celkem s DPH")};
    while (d.headers.size() < int(C::Count))
        d.headers << QString();
    d.widthPrefix = QStringLiteral("Invoice");
    d.storedWidths = 8;
    d.hiddenFrom = 8;
    d.followsPeriod = true;
    d.colorTab = tab;
    d.sql = invoice::InvoiceListSql(CurrentUnitId, CurrentMonth, CurrentYear.toInt(), tab);
    // The statement's columns are the list's, in the same order.
    d.rowReader = [](db::Query &q) -> std::function<void(QStringList &)> {
        return [&q](QStringList &cells) {
            RowCurrency = q.Fields(int(C::Currency)).AsString();
            if (RowCurrency.isEmpty())
                RowCurrency = kv::formats().currencyText;
            cells.resize(int(C::Count));
            for (int c = 0; c < int(C::Count); ++c) {
                const bool amount = c == int(C::WithoutVat) || c == int(C::WithVat) || c == int(C::Vat);
                cells[c] = c == int(C::Currency) ? RowCurrency : amount ? money(q.Fields(c)) : q.Fields(c).AsString();
            }
        };
    };
    return d;
}

ListDescription books(int tab)
{
    ListDescription d;
    d.headers = {QStringLiteral("Vystaveno:"), QStringLiteral("Splatnost:"), QStringLiteral("Zdaň.plnění:"), QStringLiteral("Číslo fakt.:"),
                 QStringLiteral("Odběratel:"), QStringLiteral("Celkem s DPH:"), QStringLiteral("Uhrazeno:"), QStringLiteral("Zbývá uhradit:"),
                 QString()};
    d.widthPrefix = QStringLiteral("Books");
    d.storedWidths = 8;
    d.hiddenFrom = 8;
    d.colorTab = tab;
    d.sql = invoice::BooksListSql(CurrentUnitId, tab);
    d.rowReader = [](db::Query &q) -> std::function<void(QStringList &)> {
        auto field = [&q](const char *name) { return &q.FieldByName(QString::fromLatin1(name)); };
        db::Field *gid = field("fak_gid"), *dvy = field("fak_dvy"), *dsp = field("fak_dsp"), *dzd = field("fak_dzd"),
                  *cis = field("fak_cis"), *fir = field("par_fir"), *ccs = field("fak_ccs"), *paid = field("Uhrazeno"),
                  *men = field("uct_men");
        return [=](QStringList &cells) {
            takeRowCurrency(men->AsString());
            // Exact arithmetic on the amounts; a missing paid sum counts as 0.
            const db::Decimal total = ccs->AsDecimal();
            const db::Decimal paidSum = paid->IsNull() ? db::Decimal() : paid->AsDecimal();
            // In the order of invoice::BooksColumn.
            cells = QStringList{dvy->AsString(), dsp->AsString(), dzd->AsString(), cis->AsString(), fir->AsString(),
                               FormatCurrency(RowCurrency, total.toDouble()), FormatCurrency(RowCurrency, paidSum.toDouble()),
                               FormatCurrency(RowCurrency, (total - paidSum).toDouble()), gid->AsString()};
        };
    };
    return d;
}

ListDescription nonCash()
{
    ListDescription d;
    d.headers = {QStringLiteral("Vystaveno:"), QStringLiteral("Popis dokladu:"), QStringLiteral("Partner:"), QStringLiteral("Poznámka:"),
                 QString()};
    d.widthPrefix = QStringLiteral("NepPV");
    d.storedWidths = 4;
    d.hiddenFrom = 4;
    d.colorTab = 5;
    d.sql = NonCashListSql(CurrentUnitId);
    d.rowReader = [](db::Query &q) -> std::function<void(QStringList &)> {
        auto field = [&q](const char *name) { return &q.FieldByName(QString::fromLatin1(name)); };
        db::Field *dat = field("nep_dat"), *tit = field("ntd_tit"), *fir = field("par_fir"), *poz = field("nep_poz"),
                  *gid = field("nep_gid");
        return [=](QStringList &cells) { cells = {dat->AsString(), tit->AsString(), fir->AsString(), poz->AsString(), gid->AsString()}; };
    };
    return d;
}

} // namespace

QString NonCashListSql(int unitId)
{
    return QStringLiteral("select nep_dat, par_fir, ntd_tit, nep_poz, nep_gid from t_nepdok ")
        + QStringLiteral(" inner join t_unity on uni_gid = nep_uni_gid ")
        + QStringLiteral(" inner join t_partneri on par_gid = nep_par_gid ")
        + QStringLiteral(" inner join t_neptypdok on ntd_gid = nep_ntd_gid ")
        + QStringLiteral(" where nep_uni_gid = ") + QString::number(unitId) + QStringLiteral(" order by nep_gid desc");
}

QString UpdateHistorySql()
{
    return QStringLiteral("select upd_dat, upd_cis, upd_pop from s_updates order by 2 desc,1 desc");
}

ListDescription ListOfModuleTab(int moduleTab)
{
    switch (moduleTab) {
    case 1:
    case 2:
        return invoices(moduleTab);
    case 3:
    case 4:
        return books(moduleTab);
    case 5:
        return nonCash();
    default:
        return documents();
    }
}
