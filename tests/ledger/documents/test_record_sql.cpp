// The statements of the document and invoice windows and of the lists they are opened from, as
// texts: every value through the safe literal routines, a key that is no whole number refused.
#include "ledger/core/uSavepoint.h"
#include "ledger/documents/uDocument.h"
#include "ledger/documents/uInvoice.h"

#include "common/uRoutines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A named check of one generated statement against its exact expected text.
struct SqlCase {
    const char *what;
    QString actual;
    QString expected;
};

// The comparison is exact, so double spaces and missing spaces in the statements are part of each
// expectation. The case name tells which statement failed.
void expectTexts(const std::vector<SqlCase> &cases)
{
    for (const SqlCase &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

// Header values in display form: a purpose with a quote, a base with a thousands space and
// currency, and a rate with a percent sign. The insert below shows how each is turned into a
// literal.
DocumentHeader document()
{
    DocumentHeader h;
    h.gid = QStringLiteral("41");
    h.seriesId = QStringLiteral("1");
    h.partnerId = QStringLiteral("7");
    h.cashDeskId = QStringLiteral("2");
    h.date = QDate(2024, 3, 5);
    h.number = QStringLiteral("PD 20041");
    h.purpose = QStringLiteral("Tržba 'U Mostu'");
    h.words = QStringLiteral("Tisícdvěstědesetkorun");
    h.rate = QStringLiteral("21%");
    h.total = QStringLiteral("1210");
    h.base = QStringLiteral("1 000,00 Kč");
    h.vat = QStringLiteral("210");
    h.inTax = true;
    h.unitId = 3;
    return h;
}

} // namespace

TEST(DocumentSql, StoreAndLinkStatements)
{
    const DocumentHeader h = document();
    // Worked values: 'U Mostu' gets doubled quotes, "1 000,00 Kč" becomes 1000.00, "21%" becomes
    // 21, 1210 becomes 1210.00, inTax gives 'A' and the date becomes '05.03.2024'. With no group
    // set, dok_uck_gid is null.
    expectTexts({
        {"insert", DocumentInsertSql(h),
         "insert into t_doklady (dok_gid, dok_pda, dok_zdp, dok_sta, dok_slo, dok_def_gid, dok_par_gid, dok_uni_gid, dok_dat,dok_why, "
         "dok_dph, dok_sum, dok_cis, dok_uck_gid, dok_uct_gid, dok_cac, dok_pbd) values (41, 210.00, 'A', '1', 'Tisícdvěstědesetkorun', "
         "1, 7, 3, '05.03.2024', 'Tržba ''U Mostu''', 21, 1210.00, 'PD 20041', null, 2, 'N', 1000.00)"},
        {"update", DocumentUpdateSql(h),
         "update t_doklady set  dok_zdp = 'A',  dok_cis = 'PD 20041',  dok_dat = '05.03.2024',  dok_def_gid = 1,  dok_par_gid = 7,  "
         "dok_cac = 'N',  dok_uck_gid = null,  dok_uct_gid = 2,  dok_why = 'Tržba ''U Mostu''',  dok_slo = 'Tisícdvěstědesetkorun',  "
         "dok_dph = 21,  dok_sum = 1210.00,  dok_pda = 210.00,  dok_pbd = 1000.00 where dok_gid = 41"},
        {"delete", DocumentDeleteSql(QStringLiteral(" 41 ")), "delete from t_doklady where dok_gid = 41"},
        {"links", InvoiceLinksDeleteSql(QStringLiteral("41"), 3), "delete from m_dokfak where mdf_dok_gid = 41 and mdf_uni_gid = 3"},
        {"link", InvoiceLinkDeleteSql(QStringLiteral("41"), QStringLiteral("9"), 3),
         "delete from m_dokfak where mdf_dok_gid =41 and mdf_fak_gid = 9 and mdf_uni_gid = 3"},
        {"new link", InvoiceLinkInsertSql(QStringLiteral("41"), QStringLiteral("9"), 3),
         "insert into m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) values (41, 9, 3)"},
        {"linked invoice", LinkedInvoiceSql(QStringLiteral("41"), 3),
         "select mdf_fak_gid, fak_cis from m_dokfak inner join t_faktury on fak_gid = mdf_fak_gid  where mdf_dok_gid = 41 and "
         "mdf_uni_gid = 3"},
    });

    // A key that is no whole number never reaches a statement.
    DocumentHeader bad = h;
    // A key with text after the number is refused with ConvertError by both insert and update.
    bad.partnerId = QStringLiteral("7 or 1=1");
    EXPECT_THROW(DocumentInsertSql(bad), ConvertError);
    EXPECT_THROW(DocumentUpdateSql(bad), ConvertError);
    bad = h;
    // An empty series key is refused as well, since the series is required.
    bad.seriesId.clear(); // required
    EXPECT_THROW(DocumentInsertSql(bad), ConvertError);
    // The delete statement trims " 41 " above, but refuses letters.
    EXPECT_THROW(DocumentDeleteSql(QStringLiteral("x")), ConvertError);
    EXPECT_THROW(LinkedInvoiceSql(QString(), 3), ConvertError);
}

TEST(DocumentSql, BalancesLookUpsAndList)
{
    // The year goes in as quoted text, while type 5 and unit 3 go in as plain numbers.
    expectTexts({
        {"balance", BalanceSql(5, 3, QStringLiteral("2024")),
         " SELECT cast(SUM(DOK_SUM) as numeric(15,2)) FROM T_doklady  inner join t_def on dok_def_gid=def_gid  inner join t_typ on "
         "typ_gid = def_typ_gid and typ_gid=5  and dok_uni_gid= 3 and extract(year from dok_dat)='2024' GROUP BY dok_uni_gid "},
        {"series", SeriesLookupSql(3),
         "select def_gid, typ_naz, uct_tit, typ_typ, uct_gid from t_def inner join t_typ on typ_gid = def_typ_gid  inner join t_ucty on "
         "uct_gid = def_uct_gid  where def_uni_gid = 3 and def_sta <> '0' and  not(typ_typ between '0' and '9') order by typ_naz"},
        {"partners", PartnerLookupSql(), "select par_gid, par_fir from t_partneri order by par_fir"},
        {"groups", GroupLookupSql(QStringLiteral("4")),
         "select uck_gid, uck_naz, uck_zdp from t_uckody inner join t_typ on typ_typ = uck_typ  inner join t_def on def_typ_gid = "
         "typ_gid and def_gid = 4 where uck_sta<>'0' order by uck_naz"},
        {"groups without series", GroupLookupSql(QStringLiteral("x")), ""},
        {"type letter", InvoiceTypeLetterSql(QStringLiteral("4")),
         "select typ_typ from t_typ inner join t_def on def_typ_gid = typ_gid where def_gid = 4"},
        {"invoices", InvoiceLookupSql(3, u'1', QStringLiteral("7")),
         "select fak_gid, fak_cis, fak_ccs, fak_dsp from t_faktury  inner join t_partneri on par_gid = fak_par_gid  and fak_uni_gid = 3 "
         "inner join t_def on def_gid = fak_def_gid  inner join t_typ on typ_gid = def_typ_gid and typ_typ = '1' and par_gid = 7 order "
         "by fak_dsp desc "},
        {"invoices of no class", InvoiceLookupSql(3, u'3', QStringLiteral("7")), ""},
        {"document list", DocumentListSql(3, 2, 2024),
         "select * from t_doklady left join t_partneri on par_gid = dok_par_gid  inner join t_def on def_gid = dok_def_gid  inner join "
         "t_typ on typ_gid = def_typ_gid  inner join t_ucty on uct_gid = dok_uct_gid  left join t_uckody on uck_gid = dok_uck_gid  "
         "where dok_uni_gid = 3 and dok_sta='1' and dok_dat >= '01.02.2024' and dok_dat<= '29.02.2024' order by dok_dat desc, dok_gid "
         "desc"},
    });
}

// Filling each cell with its own index ("c0", "c1", …) shows that every named field reads its own
// column. DocumentListCells then rebuilds the same list.
TEST(DocumentSql, ListRowsByNamedColumns)
{
    QStringList cells;
    for (int c = 0; c < int(DocumentColumn::Count); ++c)
        cells << QStringLiteral("c%1").arg(c);
    const DocumentListRow row = DocumentListRowFrom(cells);
    EXPECT_EQ(row.gid, cells[int(DocumentColumn::Gid)]);
    EXPECT_EQ(row.groupName, cells[int(DocumentColumn::GroupName)]);
    EXPECT_EQ(row.vatByHand, cells[int(DocumentColumn::VatByHand)]);
    EXPECT_EQ(DocumentListCells(row), cells);
    // A short row (an empty list keeps one empty row) reads as empty cells.
    EXPECT_TRUE(DocumentListRowFrom({}).gid.isEmpty());

    // The invoice list row is checked the same way, through InvoiceColumn indices.
    QStringList invoiceCells;
    for (int c = 0; c < int(invoice::InvoiceColumn::Count); ++c)
        invoiceCells << QStringLiteral("i%1").arg(c);
    const invoice::InvoiceListRow inv = invoice::InvoiceListRowFrom(invoiceCells);
    EXPECT_EQ(inv.gid, invoiceCells[int(invoice::InvoiceColumn::Gid)]);
    EXPECT_EQ(inv.partnerId, invoiceCells[int(invoice::InvoiceColumn::PartnerId)]);
    EXPECT_EQ(inv.currency, invoiceCells[int(invoice::InvoiceColumn::Currency)]);
    EXPECT_EQ(inv.bankCode, invoiceCells[int(invoice::InvoiceColumn::BankCode)]);
}

// Invoice statements: keys go in unquoted as whole numbers, table names stay fixed text, and
// savepoint names are inserted as given.
TEST(InvoiceSql, ReadDeleteLockAndListStatements)
{
    expectTexts({
        {"invoice", invoice::InvoiceSelectSql(QStringLiteral("12")), "select * from t_faktury where fak_gid = 12"},
        {"lines", invoice::LinesSelectSql(QStringLiteral("12")), "select * from t_radky where rad_fak_gid = 12 order by rad_gid"},
        {"partner", invoice::PartnerSelectSql(QStringLiteral("7")), "select * from t_partneri where par_gid = 7"},
        {"delete", invoice::InvoiceDeleteSql(QStringLiteral("12")), "delete from t_faktury where fak_gid = 12"},
        {"lock", invoice::LockInsertSql(QStringLiteral("12")), "insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', 12)"},
        {"release", invoice::LockReleaseSql(QStringLiteral("12")), "delete from s_cache where cac_tab = 't_faktury' and cac_tgi = 12"},
        {"release all", invoice::ReleaseAllLocksSql(), "delete from s_cache"},
        {"issued list", invoice::InvoiceListSql(3, 12, 2023, 1),
         "select fak_dvy, fak_dsp, fak_dzd, fak_cis, typ_naz, par_fir, fak_ccb, fak_ccs, fak_gid, uct_gid, uct_tit, uct_cis, ban_tit, "
         "ban_kod, par_gid, def_gid, fak_ccd, uct_men from t_faktury left join t_partneri on par_gid = fak_par_gid  left join t_ucty "
         "on uct_gid = fak_uct_gid  left join t_banky on ban_gid = uct_ban_gid  inner join t_def on def_gid = fak_def_gid  inner join "
         "t_typ on typ_gid = def_typ_gid and typ_typ = '1' where fak_uni_gid = 3 and fak_dvy >= '01.12.2023' and fak_dvy<= "
         "'31.12.2023' order by fak_dvy desc, fak_gid desc"},
        {"payables", invoice::BooksListSql(3, 4),
         "select fak_gid, fak_dvy, fak_dsp, fak_dzd, fak_cis, par_fir, fak_ccs, uct_men, sum(dok_sum) as \"Uhrazeno\" from t_faktury "
         "left join m_dokfak on mdf_fak_gid = fak_gid  left join t_doklady on dok_gid = mdf_dok_gid  inner join t_def on def_gid = "
         "fak_def_gid  left join t_ucty on uct_gid = fak_uct_gid  inner join t_typ on typ_gid = def_typ_gid and typ_typ = '2' inner "
         "join t_partneri on par_gid = fak_par_gid  where fak_uni_gid = 3 group by fak_gid, fak_dvy, fak_dsp, fak_dzd, fak_cis, "
         "par_fir, fak_ccs, uct_men  having (fak_ccs<>sum(dok_sum)) or (sum(dok_sum) is null) "},
        {"savepoint", SavepointSql(QStringLiteral("KV_FAKTURA_SAVE")), "SAVEPOINT KV_FAKTURA_SAVE"},
        {"back", RollbackToSavepointSql(QStringLiteral("KV_FAKTURA_SAVE")), "ROLLBACK TO SAVEPOINT KV_FAKTURA_SAVE"},
        {"release savepoint", ReleaseSavepointSql(QStringLiteral("KV_FAKTURA_SAVE")), "RELEASE SAVEPOINT KV_FAKTURA_SAVE"},
    });
    // The last argument selects the type letter: 1 gives '1' above and 2 gives '2'. A month of 12
    // gives the range 01.12.2023 to 31.12.2023.
    EXPECT_TRUE(invoice::InvoiceListSql(3, 3, 2024, 2).contains(QStringLiteral("typ_typ = '2'")));
    // One invoice's row: the list's statement with its key.
    EXPECT_EQ(invoice::InvoiceListRowSql(3, 12, 2023, 1, 77),
              QString(invoice::InvoiceListSql(3, 12, 2023, 1)).replace(QStringLiteral(" order by"), QStringLiteral(" and fak_gid = 77 order by")));
    // BooksListSql maps its second argument to the opposite letter: 4 gives '2' above and 3 gives
    // '1'. Its having clause keeps invoices whose paid sum differs from fak_ccs or that have no
    // payments.
    EXPECT_TRUE(invoice::BooksListSql(3, 3).contains(QStringLiteral("typ_typ = '1'")));
    // Three kinds of bad key: extra text, empty and a decimal. Each is refused by select, lock and
    // delete alike.
    for (const QString &bad : {QStringLiteral("12 or 1=1"), QString(), QStringLiteral("1.5")}) {
        EXPECT_THROW(invoice::InvoiceSelectSql(bad), ConvertError);
        EXPECT_THROW(invoice::LockInsertSql(bad), ConvertError);
        EXPECT_THROW(invoice::InvoiceDeleteSql(bad), ConvertError);
    }
}
