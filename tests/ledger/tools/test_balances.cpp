// The balances window on the demo database: every line against the same sums computed here
// directly, and a unit without any document or invoice.
#include "ledger/tools/frmQForm.h"
#include "ledger/tools/uBalances.h"

#include "ledger/core/uMoney.h"
#include "tests/ledger/DemoWindowFixture.h"
#include "tests/support/Controls.h"

#include <QListWidget>

namespace {

// Fixture that opens the balances window through ShowBalances on the demo database and rebuilds
// each expected line from its own SQL sums, so the window's figures are checked against queries
// made independently of it.
class BalancesTest : public kvtest::DemoWindowTest<T_frmQForm, _frmQForm, ShowBalances> {
protected:
    // The lines of the list as the window shows them.
    QStringList shownLines()
    {
        // shownLines reads the list while the modal window is open; if lbxStatus is not found, the
        // loop stops at once and the result is empty.
        QStringList lines;
        kvtest::DialogScript dialogs;
        show(dialogs, [&](T_frmQForm &w) {
            auto *list = kvtest::child<QListWidget>(&w, "lbxStatus");
            for (int i = 0; list && i < list->count(); ++i)
                lines << list->item(i)->text();
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Stav pokladny, banky, pohledávek a závazků"));
        });
        return lines;
    }

    // A SQL sum over no rows gives an empty text, which becomes a zero Decimal, so empty units and
    // years compare as zero.
    db::Decimal sum(const QString &sql)
    {
        const QString text = scalar(sql);
        return text.isEmpty() ? db::Decimal() : *db::Decimal::parse(text);
    }

    // Income minus expense of the unit's documents of the year, by the types' letters.
    db::Decimal documents(int unitId, const char *plusTypes, const char *minusTypes)
    {
        // The query keeps two placeholders: the first arg fills %1 with the unit and leaves %2,
        // which each call below fills with a list of type letters, e.g. "5, 1" for income and "2,
        // 3" for expense. The year is fixed to 2026.
        const QString of = QStringLiteral("select sum(dok_sum) from t_doklady join t_def on def_gid = dok_def_gid "
                                          "where dok_uni_gid = %1 and extract(year from dok_dat) = 2026 and def_typ_gid in (%2)")
                               .arg(unitId);
        return sum(of.arg(QString::fromLatin1(plusTypes))) - sum(of.arg(QString::fromLatin1(minusTypes)));
    }

    // Total of fak_ccs over the unit's invoices of one type, in any year.
    db::Decimal invoices(int unitId, int type)
    {
        return sum(QStringLiteral("select sum(fak_ccs) from t_faktury join t_def on def_gid = fak_def_gid "
                                  "where fak_uni_gid = %1 and def_typ_gid = %2")
                       .arg(unitId)
                       .arg(type));
    }

    db::Decimal paid(int unitId, int type)
    {
        // Sums the documents linked through m_dokfak to the unit's invoices of the given type,
        // giving the amount already paid on them.
        return sum(QStringLiteral("select sum(d.dok_sum) from m_dokfak m join t_doklady d on d.dok_gid = m.mdf_dok_gid "
                                  "where m.mdf_fak_gid in (select fak_gid from t_faktury join t_def on def_gid = fak_def_gid "
                                  "where fak_uni_gid = %1 and def_typ_gid = %2)")
                       .arg(unitId)
                       .arg(type));
    }

    // Twelve lines: headings at 0, 2, 4 and 8; cash is types 5 and 1 minus 2 and 3, bank is 13 and
    // 11 minus 12, receivables are type 14, payables are type 15, and what is left is the total
    // minus what was paid.
    QStringList expectedLines(int unitId)
    {
        auto money = [](const db::Decimal &d) { return money::CurrencyText(QStringLiteral("Kč"), d); };
        const db::Decimal receivables = invoices(unitId, 14), received = paid(unitId, 14);
        const db::Decimal payables = invoices(unitId, 15), paidOut = paid(unitId, 15);
        return {QStringLiteral(".: POKLADNY :."),
                QStringLiteral("Stav:    ") + money(documents(unitId, "5, 1", "2, 3")),
                QStringLiteral(".: BANKY :."),
                QStringLiteral("Stav:    ") + money(documents(unitId, "13, 11", "12")),
                QStringLiteral(".: POHLEDÁVKY :."),
                QStringLiteral("Celkový stav pohledávek:    ") + money(receivables),
                QStringLiteral("Z toho uhrazeno:    ") + money(received),
                QStringLiteral("Zbývá uhradit:    ") + money(receivables - received),
                QStringLiteral(".: ZÁVAZKY :."),
                QStringLiteral("Celkový stav závazků:    ") + money(payables),
                QStringLiteral("Z toho uhrazeno:    ") + money(paidOut),
                QStringLiteral("Zbývá uhradit:    ") + money(payables - paidOut)};
    }
};

} // namespace

TEST_F(BalancesTest, DemoUnitMatchesTheSumsComputedDirectly)
{
    const QStringList lines = shownLines();
    EXPECT_EQ(lines, expectedLines(1));
    // The demo unit has something in every part, so the comparison is not one of zeros.
    EXPECT_NE(documents(1, "5, 1", "2, 3"), db::Decimal());
    EXPECT_NE(documents(1, "13, 11", "12"), db::Decimal());
    // Both invoice books have payments too, so the "Z toho uhrazeno" and "Zbývá uhradit" lines are
    // checked with real amounts.
    EXPECT_NE(paid(1, 14), db::Decimal());
    EXPECT_NE(paid(1, 15), db::Decimal());
}

TEST_F(BalancesTest, OtherYearCountsOnlyInvoices)
{
    // Cash and bank are the year's; the invoice books are not bound to a year.
    CurrentYear = QStringLiteral("2025");
    const QStringList lines = shownLines();
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[1], QStringLiteral("Stav:    0,00 Kč"));
    EXPECT_EQ(lines[3], QStringLiteral("Stav:    0,00 Kč"));
    // From index 4 on, the invoice lines match the expected ones, since those queries have no year
    // filter.
    EXPECT_EQ(lines.mid(4), expectedLines(1).mid(4));
}

TEST_F(BalancesTest, UnitWithoutRecordsShowsZeros)
{
    // Unit 2 gets no documents and no invoices, so every sum is empty.
    exec(QStringLiteral("insert into t_unity (uni_gid, uni_jme, uni_sta) values (2, 'Prázdná', '1')"));
    CurrentUnitId = 2;
    const QStringList lines = shownLines();
    ASSERT_EQ(lines.size(), 12);
    // These are the value lines; the headings at 0, 2, 4 and 8 are skipped.
    for (int i : {1, 3, 5, 6, 7, 9, 10, 11})
        EXPECT_TRUE(lines[i].endsWith(QStringLiteral(":    0,00 Kč"))) << lines[i].toStdString();
}
