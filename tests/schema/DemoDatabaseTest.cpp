// The demo database that scripts/create_db.sh --demo builds: it must build, and its amounts
// must agree with each other the way the invoice and document windows compute them.
#include "platform/db/Database.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Processes.h"

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace db;

namespace {

// Reads a field as a Decimal and gives a default-constructed Decimal for SQL null. The running
// sums below start from that same value, so a null header total equals the sum of a rate bucket
// that no line fell into.
Decimal dec(const Field &f)
{
    return f.IsNull() ? Decimal() : f.AsDecimal();
}

// Builds the demo database once for the whole suite by running the create script. Its path, log
// and exit code live in static members that every test reads, and each test then opens its own
// connection in SetUp.
class DemoDatabaseTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The script writes into a fresh temporary
    // folder, with stdout and stderr merged so one readAll gives the whole log, and it has up to
    // 300000 ms (five minutes) to finish.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        // A program folder whose name holds an apostrophe, as a user's folder may.
        path = dir->filePath(QStringLiteral("o'Brien/DATA/KVORA.FDB"));
        QProcess script;
        script.setProcessChannelMode(QProcess::MergedChannels);
        // The script gets the database path and --demo as its arguments; KV_SOURCE_DIR places the
        // script within the source tree.
        kvtest::startWithoutInput(script, QStringLiteral("bash"), {QStringLiteral(KV_SOURCE_DIR "/scripts/create_db.sh"), path,
                                                                   QStringLiteral("--demo")});
        script.waitForFinished(300000);
        output = QString::fromUtf8(script.readAll());
        // A script that ends by crashing reports -1 instead of whatever exitCode holds, so SetUp
        // fails for it as well.
        exitCode = script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir removes the folder, and the database built in it, once the
        // suite is done.
        delete dir;
        dir = nullptr;
    }

    void SetUp() override
    {
        // A failed build fails every test here with the script's log as the message, before any
        // connection is tried.
        ASSERT_EQ(exitCode, 0) << output.toStdString();
        // One connection per test, replacing the previous test's connection.
        database = kvtest::connect(path);
    }

    QString scalar(const QString &sql) { return kvtest::scalar(*database, sql); }

    // Runs the query and hands every row to the check.
    template <typename Check>
    int forEachRow(const QString &sql, Check check)
    {
        // Each call opens its own transaction, so calls can nest: a check may run another
        // forEachRow or scalar while this query is still open. The returned count is the number of
        // rows handed to the check, and 0 for an empty result.
        Transaction tr(database.get());
        Query q(database.get(), &tr);
        q.SetSQL(sql);
        q.Open();
        int n = 0;
        for (; !q.Eof(); q.Next(), ++n)
            check(q);
        // Committed only after every row has been read and checked.
        tr.Commit();
        return n;
    }

    // Static members are shared by every test instance; inline lets them be defined inside the
    // class.
    static inline QTemporaryDir *dir = nullptr;
    static inline QString path, output;
    static inline int exitCode = -1;
    std::unique_ptr<Database> database;
};

TEST_F(DemoDatabaseTest, BuildsWithTheDemoUnitItsCashDeskAndSeries)
{
    EXPECT_EQ(scalar("select uni_jme || ' ' || uni_pri from t_unity where uni_gid = 1"), "Účetní jednotka DEMO");
    // Unit 1's account with no bank is the cash desk, and scalar expects exactly that account to
    // carry this title.
    EXPECT_EQ(scalar("select uct_tit from t_ucty where uct_uni_gid = 1 and uct_ban_gid is null"), "Hlavní pokladna");
    // Every document type has a series of the unit with a cash desk or account; the invoice
    // types have one each.
    EXPECT_EQ(scalar("select count(*) from t_typ where not exists (select 1 from t_def where def_typ_gid = typ_gid "
                     "and def_uni_gid = 1 and def_sta <> '0' and (def_uct_gid is not null or typ_typ in ('1', '2')))"),
              "0");
    // The series counters stand at the highest number drawn from them.
    forEachRow("select def_gid, def_pfx, def_rad from t_def where def_uni_gid = 1", [&](Query &q) {
        QString pfx = q.FieldByName("def_pfx").AsString();
        // A series' last number is its prefix followed by its counter text. The coalesce takes the
        // highest document number of the series and falls back to the highest invoice number when
        // the series has no documents; the two are compared as strings.
        QString last = pfx + q.FieldByName("def_rad").AsString();
        QString gid = q.FieldByName("def_gid").AsString();
        EXPECT_EQ(scalar("select coalesce((select max(dok_cis) from t_doklady where dok_def_gid = " + gid
                         + "), (select max(fak_cis) from t_faktury where fak_def_gid = " + gid + ")) from rdb$database"),
                  last)
            << pfx.toStdString();
    });
    // Keys handed out from now on follow the demo rows.
    EXPECT_GT(scalar("select gen_id(gen_t_doklady, 1) - max(dok_gid) from t_doklady").toInt(), 0);
    // gen_id with step 1 advances the generator and returns the new value. A positive difference
    // means the next key drawn lies above every demo key. Each check uses up one value of its
    // generator.
    EXPECT_GT(scalar("select gen_id(gen_t_faktury, 1) - max(fak_gid) from t_faktury").toInt(), 0);
    EXPECT_GT(scalar("select gen_id(gen_t_radky, 1) - max(rad_gid) from t_radky").toInt(), 0);
    EXPECT_GT(scalar("select gen_id(gen_t_partneri, 1) - max(par_gid) from t_partneri").toInt(), 0);
}

TEST_F(DemoDatabaseTest, CoversTheLastMonthsOfTwentyTwentySix)
{
    // Months 9 to 12 inclusive, one date range each.
    for (int month = 9; month <= 12; ++month) {
        // For month 9 this gives " between '01.09.2026' and '30.09.2026'": the month is
        // zero-padded to two digits, and the last day comes from daysInMonth.
        QString range = QString(" between '01.%1.2026' and '%2.%1.2026'")
                            .arg(month, 2, 10, QChar(u'0'))
                            .arg(QDate(2026, month, 1).daysInMonth());
        // At least three documents with status '1' and an account fall in each month.
        EXPECT_GE(scalar("select count(*) from t_doklady where dok_sta = '1' and dok_uct_gid is not null and dok_dat" + range).toInt(), 3)
            << month;
        // For each invoice type '1' and '2' (typ_typ), at least one invoice has its fak_dvy in the
        // month.
        for (const char *kind : {"1", "2"})
            EXPECT_GE(scalar(QString("select count(*) from t_faktury join t_def on def_gid = fak_def_gid join t_typ on typ_gid = "
                                     "def_typ_gid and typ_typ = '%1' where fak_dvy").arg(kind) + range).toInt(), 1)
                << month << " " << kind;
    }
    // Some invoices are open (the books are not empty), some paid.
    EXPECT_GT(scalar("select count(*) from t_faktury where not exists (select 1 from m_dokfak where mdf_fak_gid = fak_gid)").toInt(), 0);
    EXPECT_GT(scalar("select count(*) from m_dokfak").toInt(), 0);
}

TEST_F(DemoDatabaseTest, InvoiceTotalsAreTheSumsOfTheirLines)
{
    // Visits every invoice and walks its lines in a nested query. Each line's amounts are checked
    // and summed into buckets by VAT rate, then the header totals are compared with those sums.
    int invoices = forEachRow("select * from t_faktury", [&](Query &f) {
        const QString gid = f.FieldByName("fak_gid").AsString();
        Decimal cbd, cdp, cb5, cd5, cc5, cb2, cd2, cc2, cc0;
        // The invoice's own reduced, standard and zero rates. A line is bucketed by comparing its
        // rad_dan with these, not with fixed numbers.
        const Decimal reduced = dec(f.FieldByName("fak_min")), standard = dec(f.FieldByName("fak_max")),
                      zero = dec(f.FieldByName("fak_dp0"));
        int lines = forEachRow("select * from t_radky where rad_fak_gid = " + gid, [&](Query &r) {
            const Decimal lcbd = dec(r.FieldByName("rad_cbd")), lcda = dec(r.FieldByName("rad_cda")),
                          lcdp = dec(r.FieldByName("rad_cdp")), mno = dec(r.FieldByName("rad_mno")),
                          cks = dec(r.FieldByName("rad_cks"));
            // rad_dan is an integer percentage, turned into a Decimal for the arithmetic.
            const Decimal rate = Decimal::fromInt(r.FieldByName("rad_dan").AsInteger());
            // As the window computes a line: both totals rounded once, VAT their difference.
            EXPECT_EQ(lcbd, (cks * mno).rounded(2)) << gid.toStdString();
            EXPECT_EQ(lcdp, Decimal::divide(mno * cks * (rate + Decimal::fromInt(100)), Decimal::fromInt(100), 2))
                << gid.toStdString();
            EXPECT_EQ(lcdp, lcbd + lcda) << gid.toStdString();
            cbd = cbd + lcbd;
            cdp = cdp + lcdp;
            // A rate equal to reduced is counted there first. Zero-rate lines add only to cc0,
            // since they have no base or VAT bucket. Any other rate is a non-fatal failure, and
            // the line still counts in cbd and cdp.
            if (rate == reduced) { cb5 = cb5 + lcbd; cd5 = cd5 + lcda; cc5 = cc5 + lcdp; }
            else if (rate == standard) { cb2 = cb2 + lcbd; cd2 = cd2 + lcda; cc2 = cc2 + lcdp; }
            else if (rate == zero) cc0 = cc0 + lcdp;
            else ADD_FAILURE() << "a line at a rate out of force in invoice " << gid.toStdString();
        });
        // Every invoice needs at least one line.
        EXPECT_GE(lines, 1) << gid.toStdString();
        EXPECT_EQ(dec(f.FieldByName("fak_ccb")), cbd) << gid.toStdString();
        EXPECT_EQ(dec(f.FieldByName("fak_ccs")), cdp) << gid.toStdString();
        // fak_ccd is the VAT of both taxed buckets; zero-rate lines add none to it.
        EXPECT_EQ(dec(f.FieldByName("fak_ccd")), cd5 + cd2) << gid.toStdString();
        EXPECT_EQ(dec(f.FieldByName("fak_cb5")), cb5) << gid.toStdString();
        EXPECT_EQ(dec(f.FieldByName("fak_cd5")), cd5) << gid.toStdString();
        EXPECT_EQ(dec(f.FieldByName("fak_cc5")), cc5) << gid.toStdString();
        EXPECT_EQ(dec(f.FieldByName("fak_cb2")), cb2) << gid.toStdString();
        EXPECT_EQ(dec(f.FieldByName("fak_cd2")), cd2) << gid.toStdString();
        EXPECT_EQ(dec(f.FieldByName("fak_cc2")), cc2) << gid.toStdString();
        EXPECT_EQ(dec(f.FieldByName("fak_cc0")), cc0) << gid.toStdString();
        // The partner snapshot matches the partner.
        EXPECT_EQ(f.FieldByName("fak_ic").AsString(),
                  scalar("select par_ic from t_partneri where par_gid = " + f.FieldByName("fak_par_gid").AsString()));
        // A text invoice keeps its body on the header and, without the last line break, on its line.
        if (!f.FieldByName("fak_poz").IsNull()) {
            QString body = f.FieldByName("fak_poz").AsString();
            EXPECT_TRUE(body.endsWith("\r\n"));
            // chopped(2) drops the trailing "\r\n". scalar reads rad_poz from the line of this
            // invoice.
            EXPECT_EQ(scalar("select rad_poz from t_radky where rad_fak_gid = " + gid), body.chopped(2));
        }
    });
    // The demo must hold at least ten invoices.
    EXPECT_GE(invoices, 10);
}

TEST_F(DemoDatabaseTest, DocumentsSplitTheirTotalAsTheWindowDoesAndNoInvoiceIsOverpaid)
{
    int documents = forEachRow("select * from t_doklady", [&](Query &d) {
        const QString cis = d.FieldByName("dok_cis").AsString();
        const Decimal sum = dec(d.FieldByName("dok_sum")), pbd = dec(d.FieldByName("dok_pbd")),
                      pda = dec(d.FieldByName("dok_pda")), rate = dec(d.FieldByName("dok_dph"));
        // Example: a sum of 121.00 at rate 21 gives pbd = 12100/121 = 100.00, and pda must then be
        // 21.00. The base is derived from the total, and pda holds exactly the rest.
        EXPECT_EQ(pbd, Decimal::divide(sum * Decimal::fromInt(100), rate + Decimal::fromInt(100), 2)) << cis.toStdString();
        EXPECT_EQ(sum, pbd + pda) << cis.toStdString();
        // Every document has dok_slo filled, status '1' and an account.
        EXPECT_FALSE(d.FieldByName("dok_slo").AsString().isEmpty()) << cis.toStdString();
        EXPECT_EQ(d.FieldByName("dok_sta").AsString(), "1");
        EXPECT_FALSE(d.FieldByName("dok_uct_gid").IsNull()) << cis.toStdString();
    });
    // The demo must hold at least twenty documents.
    EXPECT_GE(documents, 20);

    // Sums the linked documents per invoice. Invoices with no links drop out of the join. An
    // invoice paid by several documents is checked on their combined total.
    forEachRow("select fak_cis, fak_ccs, sum(dok_sum) as paid from t_faktury join m_dokfak on mdf_fak_gid = fak_gid "
               "join t_doklady on dok_gid = mdf_dok_gid group by fak_cis, fak_ccs",
               [&](Query &q) {
                   // Paid may equal fak_ccs for a fully paid invoice but never exceed it.
                   EXPECT_LE(dec(q.FieldByName("paid")), dec(q.FieldByName("fak_ccs")))
                       << q.FieldByName("fak_cis").AsString().toStdString();
               });
    // A link pays an invoice of the document's own unit and partner.
    EXPECT_EQ(scalar("select count(*) from m_dokfak join t_doklady on dok_gid = mdf_dok_gid join t_faktury on fak_gid = mdf_fak_gid "
                     "where dok_par_gid <> fak_par_gid or dok_uni_gid <> fak_uni_gid or mdf_uni_gid <> fak_uni_gid"),
              "0");
    // The cash desk ends the year's documents with money in it.
    EXPECT_EQ(scalar("select case when sum(case when typ_gid in (5, 1) then dok_sum else -dok_sum end) > 0 then 'yes' end "
                     "from t_doklady join t_def on def_gid = dok_def_gid join t_typ on typ_gid = def_typ_gid "
                     "and typ_gid in (5, 1, 2, 3)"),
              "yes");
}

TEST_F(DemoDatabaseTest, PrintQueriesGiveOneRowPerInvoiceLine)
{
    // The two form queries are stored texts that end where a record key is appended, so faktura +
    // gid runs the invoice form for that invoice.
    const QString faktura = scalar("select ses_sql from t_sestavy where ses_typ = 'F' and ses_tit = '_frmFaktura'");
    const QString doklad = scalar("select ses_sql from t_sestavy where ses_typ = 'F' and ses_tit = '_frmDoklad'");
    forEachRow("select fak_gid, fak_ccs from t_faktury", [&](Query &f) {
        const QString gid = f.FieldByName("fak_gid").AsString();
        Decimal total;
        // The form must give one row per line; the rad_cdp values are summed over those rows.
        int rows = forEachRow(faktura + gid, [&](Query &p) { total = total + dec(p.FieldByName("rad_cdp")); });
        // The row count is compared as text with the count of the invoice's lines, and the total
        // must equal the header's fak_ccs.
        EXPECT_EQ(QString::number(rows), scalar("select count(*) from t_radky where rad_fak_gid = " + gid));
        EXPECT_EQ(total, dec(f.FieldByName("fak_ccs"))) << gid.toStdString();
    });
    forEachRow("select dok_gid, dok_sum from t_doklady", [&](Query &d) {
        // The document form must give exactly one row per document, carrying the document's
        // dok_sum and a non-empty typ_naz.
        int rows = forEachRow(doklad + d.FieldByName("dok_gid").AsString(), [&](Query &p) {
            EXPECT_EQ(dec(p.FieldByName("dok_sum")), dec(d.FieldByName("dok_sum")));
            EXPECT_FALSE(p.FieldByName("typ_naz").AsString().isEmpty());
        });
        EXPECT_EQ(rows, 1);
    });
}

} // namespace
