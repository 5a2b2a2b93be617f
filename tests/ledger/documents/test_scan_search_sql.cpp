// The rules and statements of the payments list, the scanned copies and the search window, as
// text and bound values.
#include "ledger/documents/uPayments.h"
#include "ledger/documents/uScan.h"
#include "ledger/documents/uSearch.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Evaluated during static initialisation and dereferenced unchecked, so SpecForTab(0, 3) must
// yield a spec before any test runs. BuildWhere receives this select text with the conditions, and
// a caption it cannot match, such as "Neznámý", is refused.
const QString DocumentSelect = search::SpecForTab(0, 3)->SelectSql;

// Dereferences the parse result without a check, so it is only for literals known to parse. These
// literals use a dot as the decimal separator, e.g. "1234.50".
db::Decimal dec(const char *text)
{
    return *db::Decimal::parse(QString::fromLatin1(text));
}

} // namespace

// The invoice id is bound as a qint64 parameter and never pasted into the SQL. The left join to
// t_ucty keeps documents without an account. ListCurrency trims " EUR " to "EUR" and falls back to
// "Kč" for an empty value.
TEST(PaymentsRules, EveryLinkedDocumentWithItsAccountCurrency)
{
    const BoundStatement s = payments::PaymentsOfInvoice(42);
    EXPECT_EQ(s.sql, QStringLiteral("select dok_cis, dok_dat, dok_sum, dok_why, uct_men from t_doklady"
                                    " inner join m_dokfak on mdf_dok_gid = dok_gid and mdf_fak_gid = ?"
                                    " left join t_ucty on uct_gid = dok_uct_gid order by dok_dat, dok_gid"));
    EXPECT_EQ(s.params, QVariantList{qint64(42)});
    EXPECT_EQ(payments::ListCurrency(QStringLiteral(" EUR ")), QStringLiteral("EUR"));
    EXPECT_EQ(payments::ListCurrency(QString()), QStringLiteral("Kč"));
}

TEST(ScanRules, FileNamesAndExtensions)
{
    // For kind 'F', id 1532 and ".jpg", the path is "SCAN/", the letter, an underscore, the id and
    // the extension.
    EXPECT_EQ(scan::RelativePath(u'F', 1532, QStringLiteral(".jpg")), QStringLiteral("SCAN/F_1532.jpg"));
    // Only the dot in the file name counts: the dot of the folder "a.b" is ignored. The case is
    // kept, and a name without a dot gives an empty string.
    EXPECT_EQ(scan::ExtensionOf(QStringLiteral("/tmp/a.b/Sken.JPEG")), QStringLiteral(".JPEG"));
    EXPECT_EQ(scan::ExtensionOf(QStringLiteral("/tmp/a.b/bez")), QString());

    // The table bears out an accepted extension as a dot and then one to five letters or digits:
    // ".a" and ".tiff1" pass, and ".jpeg12" (six) fails. A missing or lone dot fails, as do two
    // dots, a space, an apostrophe, a slash, a newline or a character outside ASCII.
    const struct {
        const char *ext;
        bool ok;
    } cases[] = {{".jpg", true},     {".JPEG", true},  {".png", true},    {".a", true},       {".tiff1", true},
                 {"", false},        {".", false},     {"jpg", false},    {".jpeg12", false}, {"./../x", false},
                 {".j g", false},    {".jp'g", false}, {".jpg/", false},  {"..jpg", false},   {".jpg\n", false},
                 {".\xc5\xbe", false}};
    for (const auto &c : cases)
        EXPECT_EQ(scan::IsValidExtension(QString::fromUtf8(c.ext)), c.ok) << c.ext;
}

// Every value goes out as a ? placeholder, bound in the order of the placeholders: the kind as a
// one-letter string and the ids as qint64.
TEST(ScanRules, StatementsBindEveryValue)
{
    const auto select = scan::SelectRow(u'D', 77);
    EXPECT_EQ(select.sql, QStringLiteral("select sca_gid, sca_dat, sca_ext from p_scan where sca_typ = ? and sca_for_gid = ?"));
    EXPECT_EQ(select.params, (QVariantList{QStringLiteral("D"), qint64(77)}));

    // The time stamp is passed in as text that is already formatted; it is bound as given, not
    // parsed.
    const auto insert = scan::InsertRow(u'F', 5, QStringLiteral("01.02.2026 10:11:12"), QStringLiteral(".png"));
    EXPECT_EQ(insert.sql, QStringLiteral("insert into p_scan (sca_typ, sca_for_gid, sca_dat, sca_ext) values (?, ?, ?, ?)"));
    EXPECT_EQ(insert.params,
              (QVariantList{QStringLiteral("F"), qint64(5), QStringLiteral("01.02.2026 10:11:12"), QStringLiteral(".png")}));

    // A replaced copy changes its time stamp and extension together.
    const auto update = scan::UpdateRow(9, QStringLiteral("t"), QStringLiteral(".gif"));
    EXPECT_EQ(update.sql, QStringLiteral("update p_scan set sca_dat = ?, sca_ext = ? where sca_gid = ?"));
    EXPECT_EQ(update.params, (QVariantList{QStringLiteral("t"), QStringLiteral(".gif"), qint64(9)}));

    // The format is day.month.year and hours:minutes:seconds with leading zeros: 4 March 2026 at
    // 5:06:07 gives "04.03.2026 05:06:07".
    EXPECT_EQ(scan::TimeStamp(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))), QStringLiteral("04.03.2026 05:06:07"));
}

TEST(SearchRules, TabsCaptionsAndValueLists)
{
    const auto docs = search::SpecForTab(0, 3);
    ASSERT_TRUE(docs);
    // The unit id 3 given to SpecForTab is bound as a parameter, not written into the fixed
    // condition.
    EXPECT_EQ(docs->FixedWhere.sql, QStringLiteral("dok_uni_gid = ?"));
    EXPECT_EQ(docs->FixedWhere.params, QVariantList{qint64(3)});
    // Newest first; documents of the same date come by id, descending.
    EXPECT_EQ(docs->OrderBySql, QStringLiteral(" order by dok_dat desc,dok_gid desc"));
    const auto issued = search::SpecForTab(1, 3);
    const auto received = search::SpecForTab(2, 3);
    ASSERT_TRUE(issued && received);
    // Only the issued-invoice tab lists the payment method. The two invoice tabs also differ in
    // the type id of their fixed condition, 14 against 15.
    EXPECT_TRUE(issued->SelectSql.contains(QStringLiteral("fak_uhr as \"Způsob úhrady\"")));
    EXPECT_FALSE(received->SelectSql.contains(QStringLiteral("fak_uhr")));
    EXPECT_TRUE(issued->FixedWhere.sql.contains(QStringLiteral("typ_gid=14")));
    EXPECT_TRUE(received->FixedWhere.sql.contains(QStringLiteral("typ_gid=15")));
    // Tabs 3 to 5 and negative tabs have no spec, which is how the window knows there is no search
    // for them.
    for (int tab : {3, 4, 5, -1})
        EXPECT_FALSE(search::SpecForTab(tab, 3)) << tab;

    // In this example the shortcut "Ctrl-F2" and its space are dropped, and the rest gets the
    // fixed prefix.
    EXPECT_EQ(search::Caption(QStringLiteral("Ctrl-F2 Faktury vydané")), QStringLiteral("Objekt vyhledávání: Faktury vydané"));

    // DistinctListSql gives the query that fills a field's drop-down list. Fields 1 and 6 of the
    // documents tab have none, so the result is an empty string.
    const struct {
        int index;
        const char *sql;
    } lists[] = {
        {2, "select distinct typ_typ from t_typ where typ_typ in ('P','N','V') order by 1"},
        {3, "select distinct typ_naz from t_typ where typ_typ in ('P','N','V') order by 1"},
        {10, "select distinct par_fir from t_partneri order by 1"},
        {11, "select distinct uck_naz from t_uckody order by 1"},
        {12, "select distinct dok_zdp from t_doklady order by 1"},
        {1, ""},
        {6, ""},
    };
    for (const auto &l : lists)
        EXPECT_EQ(search::DistinctListSql(docs->DistinctSpec, l.index), QString::fromUtf8(l.sql)) << l.index;
    EXPECT_EQ(search::DistinctListSql(issued->DistinctSpec, 8),
              QStringLiteral("select distinct inf_usr from s_info where inf_txt='MC Platba' order by 1"));
}

// The fixed condition comes first, joined by a lowercase " and ", and the typed conditions follow,
// joined by " AND ". The parameters come in the same order. A condition with an empty value is
// skipped.
TEST(SearchRules, ConditionsAreBoundInFieldOrder)
{
    using search::FieldType;
    const BoundStatement fixed{QStringLiteral("dok_uni_gid = ?"), {qint64(3)}};
    const struct {
        const char *name;
        std::vector<search::Condition> conditions;
        const char *where;
        QVariantList params;
    } cases[] = {
        {"nothing typed: the unit alone", {{"Celkem", FieldType::Number, " = ", ""}}, " where dok_uni_gid = ?", {qint64(3)}},
        {"the documented example, values bound",
         {{"Celkem", FieldType::Number, " > ", "1000"}, {"Partner", FieldType::Text, "začíná", "Alfa"}},
         " where dok_uni_gid = ? and DOK_SUM > ? AND PAR_FIR like cast(? as varchar(5))",
         {qint64(3), QVariant::fromValue(dec("1000")), QStringLiteral("Alfa%")}},
        {"an apostrophe stays in the value",
         {{"Účel", FieldType::Text, "obsahuje", "O'Neill"}},
         " where dok_uni_gid = ? and DOK_WHY like cast(? as varchar(9))",
         {qint64(3), QStringLiteral("%O'Neill%")}},
        {"ends with", {{"Číslo", FieldType::Text, "končí", "01"}}, " where dok_uni_gid = ? and DOK_CIS like cast(? as varchar(3))", {qint64(3), QStringLiteral("%01")}},
        {"a Czech number with grouping and decimal comma",
         {{"Celkem", FieldType::Number, " >= ", " 1 234,50 "}},
         " where dok_uni_gid = ? and DOK_SUM >= ?",
         {qint64(3), QVariant::fromValue(dec("1234.50"))}},
        {"a date range as dates",
         {{"Datum", FieldType::Date, " >= ", "1.3.2024"}, {"Celkem", FieldType::Number, " <> ", "0"}},
         " where dok_uni_gid = ? and DOK_DAT >= ? AND DOK_SUM <> ?",
         {qint64(3), QDate(2024, 3, 1), QVariant::fromValue(dec("0"))}},
    };
    for (const auto &c : cases) {
        const auto r = search::BuildWhere(DocumentSelect, fixed, c.conditions);
        EXPECT_TRUE(r.error.isEmpty()) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(r.where.sql, QString::fromUtf8(c.where)) << c.name;
        EXPECT_EQ(r.where.params, c.params) << c.name;
    }

    // InitialWhere appends the extra text unbound after " and ". The extra text begins with a
    // space of its own, which is why the expected SQL has two spaces there. Only the unit id is a
    // parameter.
    const auto full = search::SearchStatement(DocumentSelect, search::InitialWhere(fixed, QStringLiteral(" dok_gid = -1")),
                                              QStringLiteral(" order by 1"));
    EXPECT_EQ(full.sql, DocumentSelect + QStringLiteral(" where dok_uni_gid = ? and  dok_gid = -1 order by 1"));
    EXPECT_EQ(full.params, QVariantList{qint64(3)});
    // With no fixed condition and no extra text there is no where clause at all.
    EXPECT_EQ(search::InitialWhere({}, QString()).sql, QString());
}

// A refused condition yields a message naming the problem, the caption and the value or the
// trimmed operator. The where stays empty, so no partial statement can run. Operators are checked
// per field type: " = " is refused for text, and an operator carrying SQL is refused whole.
TEST(SearchRules, RefusedConditionsSayWhy)
{
    using search::FieldType;
    const struct {
        search::Condition condition;
        const char *message;
    } cases[] = {
        {{"Celkem", FieldType::Number, " = ", "12,3,4"}, "Hodnota není číslo: Celkem: 12,3,4"},
        {{"Celkem", FieldType::Number, " = ", "1000 or 1=1"}, "Hodnota není číslo: Celkem: 1000 or 1=1"},
        {{"Datum", FieldType::Date, " = ", "31.2.2024"}, "Hodnota není platné datum: Datum: 31.2.2024"},
        {{"Celkem", FieldType::Number, " = 1 or 1 = ", "1"}, "Neznámý operátor podmínky: Celkem: = 1 or 1 ="},
        {{"Partner", FieldType::Text, " = ", "x"}, "Neznámý operátor podmínky: Partner: ="},
        {{"Neznámý", FieldType::Text, "začíná", "x"}, "Ve sloupci nelze vyhledávat: Neznámý"},
    };
    for (const auto &c : cases) {
        const auto r = search::BuildWhere(DocumentSelect, {}, {c.condition});
        EXPECT_EQ(r.error, QString::fromUtf8(c.message));
        EXPECT_TRUE(r.where.sql.isEmpty());
    }
}

TEST(SearchRules, SumsAndTheCorrectedDate)
{
    // Only Decimal values are added: the null, the text and even the qint64 2 are skipped, so
    // 0.605 + 1234.50 = 1237.105.
    EXPECT_EQ(search::ColumnSum({QVariant::fromValue(dec("0.605")), QVariant::fromValue(dec("1234.50")), QVariant(),
                                 QStringLiteral("Alfa"), QVariant(qint64(2))}),
              dec("1237.105"));
    // The sum is written with a decimal comma and without trailing zeros: 1237.10 becomes
    // "1237,1". An empty Decimal is written as 0.
    EXPECT_EQ(search::SumText(QStringLiteral("Celkem"), dec("1237.10")), QStringLiteral("Součet ve sloupci Celkem: 1237,1"));
    EXPECT_EQ(search::SumText(QStringLiteral("Partner"), {}), QStringLiteral("Součet ve sloupci Partner: 0"));

    // Surrounding spaces are trimmed. 30.12.1899 is the earliest date accepted, and 29.12.1899 is
    // refused along with impossible dates and other forms.
    EXPECT_EQ(search::CorrectedDate(QStringLiteral(" 3.9.2026 ")), QDate(2026, 9, 3));
    EXPECT_EQ(search::CorrectedDate(QStringLiteral("30.12.1899")), QDate(1899, 12, 30));
    for (const char *bad : {"29.12.1899", "31.2.2026", "", "2026-09-03'", "zítra"})
        EXPECT_FALSE(search::CorrectedDate(QString::fromUtf8(bad))) << bad;

    // Tab 0 corrects dok_dat in t_doklady and tab 2 corrects fak_dvy in t_faktury; the date and
    // the id are bound in that order.
    const auto doc = search::DateCorrection(0, 7, QDate(2026, 9, 3));
    EXPECT_EQ(doc.sql, QStringLiteral("update t_doklady set dok_dat = ? where dok_gid = ?"));
    EXPECT_EQ(doc.params, (QVariantList{QDate(2026, 9, 3), qint64(7)}));
    EXPECT_EQ(search::DateCorrection(2, 5, QDate(2026, 9, 3)).sql, QStringLiteral("update t_faktury set fak_dvy = ? where fak_gid = ?"));
    // The lock row names its table in the SQL text and binds only the invoice id; the unlock binds
    // the same id.
    EXPECT_EQ(search::InvoiceLock(5).sql, QStringLiteral("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', ?)"));
    EXPECT_EQ(search::InvoiceUnlock(5).params, QVariantList{qint64(5)});
}
