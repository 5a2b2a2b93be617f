#include "uDocument.h"

#include "uDocumentState.h"
#include "ledger/core/uMoney.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "common/uRoutines.h"
#include "ledger/core/uSavepoint.h"
#include "platform/db/Database.h"

#include <stdexcept>

namespace {

QString cell(const QStringList &cells, DocumentColumn column)
{
    return cells.value(int(column));
}

QString flagLiteral(bool on)
{
    return on ? QStringLiteral("'A'") : QStringLiteral("'N'");
}

// An amount as its field stores it (a ConvertError naming the field when it cannot).
QString amountLiteral(const char *field, const QString &text)
{
    return money::AmountToSQL(money::StoredAmount(QString::fromUtf8(field), text));
}

QString rateLiteral(const QString &rate)
{
    return money::RateOfText(rate).toString(u'.');
}

// The invoice a document is linked to: none for an empty text or 0.
std::optional<qint64> linkedInvoice(const QString &text)
{
    if (StrToIntDefTrim(text, 0) == 0)
        return std::nullopt;
    return KeyOf(text);
}

} // namespace

// --- the document list ---------------------------------------------------------------------------

DocumentListRow DocumentListRowFrom(const QStringList &c)
{
    using C = DocumentColumn;
    return {cell(c, C::Date),      cell(c, C::TypeName),  cell(c, C::Number),     cell(c, C::Total),    cell(c, C::Partner),
            cell(c, C::Rate),      cell(c, C::Base),      cell(c, C::InTax),      cell(c, C::Purpose),  cell(c, C::Gid),
            cell(c, C::SeriesId),  cell(c, C::PartnerId), cell(c, C::InTaxFlag),  cell(c, C::GroupId),  cell(c, C::GroupName),
            cell(c, C::CashDeskId), cell(c, C::Vat),      cell(c, C::VatByHand)};
}

QStringList DocumentListCells(const DocumentListRow &r)
{
    return {r.date,      r.typeName,  r.number,    r.total,   r.partner,   r.rate,       r.base,
            r.inTax,     r.purpose,   r.gid,       r.seriesId, r.partnerId, r.inTaxFlag, r.groupId,
            r.groupName, r.cashDeskId, r.vat,      r.vatByHand};
}

QString DocumentListSql(int unitId, int month, int year)
{
    return QStringLiteral("select * from t_doklady")
        + QStringLiteral(" left join t_partneri on par_gid = dok_par_gid ")
        + QStringLiteral(" inner join t_def on def_gid = dok_def_gid ")
        + QStringLiteral(" inner join t_typ on typ_gid = def_typ_gid ")
        + QStringLiteral(" inner join t_ucty on uct_gid = dok_uct_gid ")
        + QStringLiteral(" left join t_uckody on uck_gid = dok_uck_gid ")
        + QStringLiteral(" where dok_uni_gid = ") + QString::number(unitId) + QStringLiteral(" and dok_sta='1'")
        + QStringLiteral(" and dok_dat >= ") + DateToSQL(FirstDayOfMonth(month, year))
        + QStringLiteral(" and dok_dat<= ") + DateToSQL(LastDayOfMonth(month, year))
        + QStringLiteral(" order by dok_dat desc, dok_gid desc");
}

// --- balances and look-ups ----------------------------------------------------------------------------

QString BalanceSql(int typeId, int unitId, const QString &year)
{
    return QStringLiteral(" SELECT cast(SUM(DOK_SUM) as numeric(15,2)) FROM T_doklady  inner join t_def on dok_def_gid=def_gid "
                          " inner join t_typ on typ_gid = def_typ_gid and typ_gid=")
        + QString::number(typeId) + QStringLiteral("  and dok_uni_gid= ") + QString::number(unitId)
        + QStringLiteral(" and extract(year from dok_dat)=") + QuoteSQL(year) + QStringLiteral(" GROUP BY dok_uni_gid ");
}

DocumentBalances ReadDocumentBalances(db::Query &query, int unitId, const QString &year)
{
    auto sum = [&](int typeId) {
        SetQuerySQL(query, BalanceSql(typeId, unitId, year));
        query.Open();
        db::Decimal value;
        if (!query.Eof() && !query.Fields(0).IsNull())
            value = query.Fields(0).AsDecimal();
        query.Close();
        return value;
    };
    DocumentBalances b;
    b.cash = sum(5) + sum(1) - sum(2) - sum(3);
    b.bank = sum(13) + sum(11) - sum(12);
    return b;
}

QString SeriesLookupSql(int unitId)
{
    return QStringLiteral("select def_gid, typ_naz, uct_tit, typ_typ, uct_gid from t_def inner join t_typ on typ_gid = def_typ_gid "
                          " inner join t_ucty on uct_gid = def_uct_gid  where def_uni_gid = ")
        + QString::number(unitId) + QStringLiteral(" and def_sta <> '0' and  not(typ_typ between '0' and '9') order by typ_naz");
}

QString PartnerLookupSql()
{
    return QStringLiteral("select par_gid, par_fir from t_partneri order by par_fir");
}

QString GroupLookupSql(const QString &seriesId)
{
    const auto id = KeyOf(seriesId);
    if (!id)
        return {};
    return QStringLiteral("select uck_gid, uck_naz, uck_zdp from t_uckody inner join t_typ on typ_typ = uck_typ "
                          " inner join t_def on def_typ_gid = typ_gid and def_gid = ")
        + QString::number(*id) + QStringLiteral(" where uck_sta<>'0' order by uck_naz");
}

QString InvoiceTypeLetterSql(const QString &seriesId)
{
    const auto id = KeyOf(seriesId);
    if (!id)
        return {};
    return QStringLiteral("select typ_typ from t_typ inner join t_def on def_typ_gid = typ_gid where def_gid = ") + QString::number(*id);
}

QString InvoiceLookupSql(int unitId, QChar invoiceClass, const QString &partnerId)
{
    const auto partner = KeyOf(partnerId);
    if (!partner || (invoiceClass != u'1' && invoiceClass != u'2'))
        return {};
    return QStringLiteral("select fak_gid, fak_cis, fak_ccs, fak_dsp from t_faktury  inner join t_partneri on par_gid = fak_par_gid "
                          " and fak_uni_gid = ")
        + QString::number(unitId) + QStringLiteral(" inner join t_def on def_gid = fak_def_gid ")
        + QStringLiteral(" inner join t_typ on typ_gid = def_typ_gid and typ_typ = '") + invoiceClass
        + QStringLiteral("' and par_gid = ") + QString::number(*partner) + QStringLiteral(" order by fak_dsp desc ");
}

QString LinkedInvoiceSql(const QString &documentId, int unitId)
{
    return QStringLiteral("select mdf_fak_gid, fak_cis from m_dokfak inner join t_faktury on fak_gid = mdf_fak_gid "
                          " where mdf_dok_gid = ")
        + KeyToSQL(documentId) + QStringLiteral(" and mdf_uni_gid = ") + QString::number(unitId);
}

// --- storing ----------------------------------------------------------------------------------------

QString DocumentInsertSql(const DocumentHeader &h)
{
    const QStringList values{KeyToSQL(h.gid),
                             amountLiteral("Hodnota DPH", h.vat),
                             flagLiteral(h.inTax),
                             QStringLiteral("'1'"),
                             TextToSQL(h.words),
                             KeyToSQL(h.seriesId),
                             KeyToSQL(h.partnerId, true),
                             QString::number(h.unitId),
                             DateToSQL(h.date),
                             TextToSQL(h.purpose),
                             rateLiteral(h.rate),
                             amountLiteral("Cena včetně DPH", h.total),
                             TextToSQL(h.number),
                             KeyToSQL(h.groupId, true),
                             KeyToSQL(h.cashDeskId, true),
                             flagLiteral(h.vatByHand),
                             amountLiteral("Cena bez DPH", h.base)};
    return QStringLiteral("insert into t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, "
                          "dok_uni_gid, dok_dat,dok_why, dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, "
                          "dok_pbd) values (")
        + values.join(QStringLiteral(", ")) + u')';
}

QString DocumentUpdateSql(const DocumentHeader &h)
{
    const QStringList sets{QStringLiteral(" dok_zdp = ") + flagLiteral(h.inTax),
                           QStringLiteral(" dok_cis = ") + TextToSQL(h.number),
                           QStringLiteral(" dok_dat = ") + DateToSQL(h.date),
                           QStringLiteral(" dok_def_gid = ") + KeyToSQL(h.seriesId),
                           QStringLiteral(" dok_par_gid = ") + KeyToSQL(h.partnerId, true),
                           QStringLiteral(" dok_cac = ") + flagLiteral(h.vatByHand),
                           QStringLiteral(" dok_uck_gid = ") + KeyToSQL(h.groupId, true),
                           QStringLiteral(" dok_uct_gid = ") + KeyToSQL(h.cashDeskId, true),
                           QStringLiteral(" dok_why = ") + TextToSQL(h.purpose),
                           QStringLiteral(" dok_slo = ") + TextToSQL(h.words),
                           QStringLiteral(" dok_dph = ") + rateLiteral(h.rate),
                           QStringLiteral(" dok_sum = ") + amountLiteral("Cena včetně DPH", h.total),
                           QStringLiteral(" dok_pda = ") + amountLiteral("Hodnota DPH", h.vat),
                           QStringLiteral(" dok_pbd = ") + amountLiteral("Cena bez DPH", h.base)};
    return QStringLiteral("update t_doklady set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where dok_gid = ")
        + KeyToSQL(h.gid);
}

QString DocumentDeleteSql(const QString &documentId)
{
    return QStringLiteral("delete from t_doklady where dok_gid = ") + KeyToSQL(documentId);
}

QString InvoiceLinksDeleteSql(const QString &documentId, int unitId)
{
    return QStringLiteral("delete from m_dokfak where mdf_dok_gid = ") + KeyToSQL(documentId) + QStringLiteral(" and mdf_uni_gid = ")
        + QString::number(unitId);
}

QString InvoiceLinkDeleteSql(const QString &documentId, const QString &invoiceId, int unitId)
{
    return QStringLiteral("delete from m_dokfak where mdf_dok_gid =") + KeyToSQL(documentId) + QStringLiteral(" and mdf_fak_gid = ")
        + KeyToSQL(invoiceId) + QStringLiteral(" and mdf_uni_gid = ") + QString::number(unitId);
}

QString InvoiceLinkInsertSql(const QString &documentId, const QString &invoiceId, int unitId)
{
    return QStringLiteral("insert into m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) values (") + KeyToSQL(documentId)
        + QStringLiteral(", ") + KeyToSQL(invoiceId) + QStringLiteral(", ") + QString::number(unitId) + u')';
}

QString StoreDocument(db::Query &query, db::StoredProc &insertProc, const DocumentHeader &header,
                      const std::optional<QString> &storedState)
{
    // Every key is checked before a new key is drawn for nothing.
    for (const QString &key : {header.partnerId, header.groupId, header.cashDeskId})
        KeyToSQL(key, true);
    KeyToSQL(header.seriesId);
    const std::optional<qint64> invoice = linkedInvoice(header.linkedInvoiceId);

    DocumentHeader h = header;
    const bool inserting = h.gid.trimmed().isEmpty();
    auto run = [&](const QString &sql) { ExecQuerySQL(query, sql); };
    // The document and its link are stored together or not at all.
    WithinSavepoint(query, QStringLiteral("DOKLAD_SAVE"), [&] {
        if (inserting) {
            insertProc.SetStoredProcName(QStringLiteral("SP_DOK_INS"));
            insertProc.ExecProc();
            h.gid = insertProc.ParamByName(QStringLiteral("ID")).AsString();
            run(DocumentInsertSql(h));
        } else {
            const QString update = DocumentUpdateSql(h);
            // Locked until the shared transaction ends, so nobody changes the row between this
            // check and the update.
            const std::optional<QString> now = ReadDocumentState(query, *KeyOf(h.gid), true);
            if (now && storedState && *now != *storedState)
                throw std::runtime_error(
                    Translate(QStringLiteral("Doklad mezitím změnil jiný uživatel, vaše úpravy nebyly uloženy. "
                                             "Zavřete okno bez uložení a otevřete doklad znovu."))
                        .toStdString());
            run(update);
            if (query.RowsAffected() == 0)
                throw std::runtime_error(
                    Translate(QStringLiteral("Doklad už v databázi není: mezitím ho smazal jiný uživatel.")).toStdString());
        }
        if (invoice) {
            run(InvoiceLinksDeleteSql(h.gid, h.unitId));
            run(InvoiceLinkInsertSql(h.gid, QString::number(*invoice), h.unitId));
        }
    });
    return h.gid;
}
