// The plain part of the offset settlement: the open-invoice queries and their bound values, the
// running total of a draft in exact decimals, the agreement's text and the statements that book
// and store an offset.
#include "ledger/documents/uOffset.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

using db::Decimal;

namespace {

Decimal d(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

offset::OpenInvoice invoice(const char *firm, const char *number, const char *total, std::optional<const char *> paid = {})
{
    offset::OpenInvoice i;
    i.firm = QString::fromUtf8(firm);
    i.number = QString::fromUtf8(number);
    i.issued = QDate(2026, 12, 8);
    i.total = d(total);
    if (paid)
        i.paid = d(*paid);
    i.invoiceId = 15;
    i.partnerId = 5;
    return i;
}

const QString Kc = QStringLiteral("Kč");

} // namespace

TEST(OffsetSql, SourcesAndTargetsAreTheOpenInvoicesOfOppositeClassesWithBoundValues)
{
    struct Case {
        bool issued;
        const char *sourceClass;
        const char *targetClass;
    } cases[] = {{true, "typ_typ = '1'", "typ_typ = '2'"}, {false, "typ_typ = '2'", "typ_typ = '1'"}};
    for (const Case &c : cases) {
        const BoundStatement source = offset::SourceInvoicesSql(c.issued, 7);
        EXPECT_TRUE(source.sql.contains(QString::fromLatin1(c.sourceClass))) << source.sql.toStdString();
        EXPECT_TRUE(source.sql.contains(QStringLiteral("where fak_uni_gid = ? and par_typ = ? group by")));
        EXPECT_TRUE(source.sql.endsWith(QStringLiteral("having (fak_ccs<>sum(dok_sum)) or (sum(dok_sum) is null) order by 1, 2")));
        EXPECT_EQ(source.params, (QVariantList{7, QStringLiteral("OBO")}));

        // The firm is a value, whatever it holds.
        const QString firm = QStringLiteral("Kovárna O'Neill s.r.o.");
        const BoundStatement target = offset::TargetInvoicesSql(c.issued, 7, firm);
        EXPECT_TRUE(target.sql.contains(QString::fromLatin1(c.targetClass))) << target.sql.toStdString();
        EXPECT_TRUE(target.sql.contains(QStringLiteral("where fak_uni_gid = ? and par_fir = ? group by")));
        EXPECT_FALSE(target.sql.contains(QStringLiteral("O'Neill")));
        EXPECT_FALSE(target.sql.contains(QStringLiteral("par_typ")));
        EXPECT_EQ(target.params, (QVariantList{7, firm}));
    }
}

TEST(OffsetSql, RunningTotalIsExactAndTheCrossingTargetGetsTheRest)
{
    struct Case {
        const char *total, *target, *open;
        const char *booked, *newTotal;
        bool crossed;
    } cases[] = {
        {"0", "1000", "300", "300", "300", false},
        {"300", "1000", "700", "700", "1000", false},      // reaching the amount exactly is no crossing
        {"700", "1000", "500", "300", "1000", true},       // only the rest
        {"1000", "1000", "200", "0", "1000", true},        // after the amount is reached: 0
        {"0.10", "0.30", "0.20", "0.20", "0.30", false},   // no binary neighbour of 0,30
        {"0.20", "0.30", "0.11", "0.10", "0.30", true},
        {"0", "6897.00", "7350.75", "6897.00", "6897.00", true},
        {"0", "9680.00", "2843.50", "2843.50", "2843.50", false},
    };
    for (const Case &c : cases) {
        const offset::CheckStep step = offset::CheckTarget(d(c.total), d(c.target), d(c.open));
        EXPECT_EQ(step.booked, d(c.booked)) << c.total << " " << c.target << " " << c.open;
        EXPECT_EQ(step.total, d(c.newTotal)) << c.total << " " << c.target << " " << c.open;
        EXPECT_EQ(step.crossed, c.crossed) << c.total << " " << c.target << " " << c.open;
    }
}

TEST(OffsetSql, TargetTextsCarryTheOpenAmount)
{
    const offset::OpenInvoice t = invoice("Stavebniny Horák s.r.o.", "FP0007", "7350.75", "1000");
    EXPECT_EQ(t.open(), d("6350.75"));
    EXPECT_EQ(offset::TargetItemText(t, Kc), QStringLiteral("Č. fak.: FP0007; Vydána: 08.12.2026; Uhradit: 6 350,75 Kč; GID: 15"));
    EXPECT_EQ(offset::TargetLine(t, Kc), QStringLiteral("Č. fak.: FP0007 Vydána: 08.12.2026 Uhradit: 6 350,75 Kč"));
    EXPECT_EQ(invoice("A", "1", "12.5").open(), d("12.5")); // nothing paid yet
}

TEST(OffsetSql, AgreementNamesThePartiesTheTargetsAndWhatIsLeft)
{
    offset::AgreementInput in;
    in.date = QDate(2026, 12, 12);
    in.unitName = QStringLiteral("Účetní jednotka DEMO");
    in.source = invoice("Reklamní studio Kolář s.r.o.", "FV0008", "9680");
    in.targetAmount = d("9680");
    in.currency = Kc;
    const offset::OpenInvoice a = invoice("Reklamní studio Kolář s.r.o.", "FP0006", "2843.50");
    in.targets = {{a, d("2843.50")}};
    in.total = d("2843.50");
    const QStringList head{QString(),
                           QString(),
                           QStringLiteral("SMLOUVA O ZÁPOČTU"),
                           QString(),
                           QStringLiteral("Dne 12.12.2026 byl dohodnut mezi firmami "),
                           QStringLiteral("Účetní jednotka DEMO"),
                           QStringLiteral("a"),
                           QStringLiteral("Reklamní studio Kolář s.r.o."),
                           QString(),
                           QStringLiteral("zápočet faktury číslo FV0008 v celkové výši 9 680,00 Kč takto: "),
                           QString(),
                           QString()};
    const QStringList signatures = offset::Signatures(QStringLiteral("Reklamní studio Kolář s.r.o."), QStringLiteral("Účetní jednotka DEMO"));
    const QStringList expectedSignatures{QString(), QString(), QStringLiteral("Podpis za: Reklamní studio Kolář s.r.o."),
                                         QString(), QString(), QStringLiteral("Podpis za: Účetní jednotka DEMO")};
    EXPECT_EQ(signatures, expectedSignatures);

    // In part: what is left to pay, then the signatures.
    const QStringList partLines{QStringLiteral("Č. fak.: FP0006 Vydána: 08.12.2026 Uhradit: 2 843,50 Kč"), QString(), QString(),
                                QStringLiteral("Zbývá uhradit: 6 836,50 Kč")};
    EXPECT_EQ(offset::ComposeAgreement(in), head + partLines + signatures);

    // A received offset names the firm first.
    in.issuedOffset = false;
    const QStringList received = offset::ComposeAgreement(in);
    EXPECT_EQ(received[5], QStringLiteral("Reklamní studio Kolář s.r.o."));
    EXPECT_EQ(received[7], QStringLiteral("Účetní jednotka DEMO"));
    in.issuedOffset = true;

    // In full: the target that crossed the amount shows its part; a later one its zero.
    in.targetAmount = d("2000");
    in.total = d("2000");
    const offset::OpenInvoice b = invoice("Reklamní studio Kolář s.r.o.", "FP0010", "100");
    in.targets = {{a, d("2000")}, {b, d("0")}};
    const QStringList fullLines{QStringLiteral("       Č. fak.: FP0006 Vydána: 08.12.2026 Uhradit: 2 843,50 Kč do zápočtu: 2 000,00 Kč"),
                                QStringLiteral("       Č. fak.: FP0010 Vydána: 08.12.2026 Uhradit: 100,00 Kč do zápočtu: 0,00 Kč")};
    EXPECT_EQ(offset::ComposeAgreement(in), head + fullLines + signatures);

    // Nothing checked yet: the whole amount is left.
    in.targets.clear();
    in.total = d("0");
    const QStringList empty = offset::ComposeAgreement(in);
    EXPECT_EQ(empty.mid(head.size(), 3), (QStringList{QString(), QString(), QStringLiteral("Zbývá uhradit: 2 000,00 Kč")}));
}

TEST(OffsetSql, StatementsBindEveryValue)
{
    const QDate today(2026, 12, 12);
    const BoundStatement entry = offset::EntryInsert(101, 5, QStringLiteral("FV'06"), today, u'D', d("6897"), 1);
    EXPECT_EQ(entry.sql, QStringLiteral("insert into t_doklady (dok_gid, dok_par_gid, dok_cis, dok_dat, dok_sta, dok_sum, dok_uni_gid) "
                                        "values (?, ?, ?, ?, ?, ?, ?)"));
    ASSERT_EQ(entry.params.size(), 7);
    EXPECT_EQ(entry.params[2], QStringLiteral("FV'06"));
    EXPECT_EQ(entry.params[3], today);
    EXPECT_EQ(entry.params[4], QStringLiteral("D"));
    // The amount is an exact decimal with its hellers.
    ASSERT_EQ(entry.params[5].metaType(), QMetaType::fromType<Decimal>());
    EXPECT_EQ(entry.params[5].value<Decimal>().toString(u'.', true), QStringLiteral("6897.00"));

    EXPECT_EQ(offset::LinkInsert(101, 15, 1).params, (QVariantList{qint64(101), qint64(15), 1}));
    const BoundStatement stored = offset::AgreementInsert(today, 2, 5, QStringLiteral("FP0007"), 1, QStringLiteral("x\r\n"));
    EXPECT_EQ(stored.sql, QStringLiteral("insert into t_nepdok (nep_dat, nep_ntd_gid, nep_par_gid, nep_poz, nep_uni_gid, nep_txt) "
                                         "values (?, ?, ?, ?, ?, ?)"));
    // The agreement goes as the bytes of a text blob, of any length.
    EXPECT_EQ(stored.params.last(), QVariant(QByteArray("x\r\n")));
    EXPECT_THROW(offset::AgreementUpdate(3, QStringLiteral("Smlouva 漢字")), db::DbError);
    EXPECT_EQ(offset::AgreementUpdate(3, QStringLiteral("y")).sql, QStringLiteral("update t_nepdok set nep_txt = ? where nep_gid = ?"));
    EXPECT_EQ(offset::NonCashTypesSql(), QStringLiteral("select * from t_neptypdok order by ntd_gid"));
}

TEST(OffsetSql, AgreementTextKeepsItsLines)
{
    struct Case {
        QStringList lines;
        QString text;
    } cases[] = {
        {{}, {}},
        {{QString()}, QStringLiteral("\r\n")},
        {{QStringLiteral("a"), QString(), QStringLiteral("\tb ")}, QStringLiteral("a\r\n\r\n\tb \r\n")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(offset::AgreementText(c.lines), c.text);
        EXPECT_EQ(offset::AgreementLines(c.text), c.lines);
    }
    // Texts written elsewhere: LF alone, no final line end.
    EXPECT_EQ(offset::AgreementLines(QStringLiteral("a\nb")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(offset::MemoLines(QString()), QStringList());
    EXPECT_EQ(offset::MemoLines(QStringLiteral("a\n")), (QStringList{QStringLiteral("a"), QString()}));
}
