// Series numbers: the counter rule, and draws of two users on one series that never share a
// number (two attachments of one database, interleaved at the worst moments).
#include "ledger/documents/uNumbering.h"

#include "platform/db/Database.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace numbering;

TEST(Numbering, CounterAndPrefix)
{
    const struct {
        const char *stored, *next;
    } cases[] = {
        {"0041", "0042"}, {"0099", "0100"}, {"999", "1000"}, {"9999", "10000"},
        {"", "1"},        {"ab", "01"},     {"0000", "0001"}, {" 7", "08"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NextCounterText(QString::fromLatin1(c.stored)), QString::fromLatin1(c.next)) << c.stored;
    EXPECT_EQ(SeriesPrefix(QStringLiteral("PD 2")), QStringLiteral("PD2"));
    EXPECT_EQ(SeriesPrefix(QStringLiteral("F ")), QStringLiteral("F"));
    EXPECT_EQ(SeriesPrefix(QString()), QString());
}

TEST(Numbering, SelectUsesSafeLiteralsAndIntegerKeys)
{
    SeriesChoice c{QStringLiteral("Kniha 'A'"), 3, QStringLiteral(" 12 ")};
    const QString sql = SeriesSelectSql(c);
    EXPECT_TRUE(sql.contains(QStringLiteral("typ_naz = 'Kniha ''A'''"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("def_uni_gid = 3")));
    EXPECT_TRUE(sql.contains(QStringLiteral("def_uct_gid = 12")));
    c.cashDeskId = QStringLiteral("1 or 1=1");
    EXPECT_THROW(SeriesSelectSql(c), NumberDrawError);
    c.cashDeskId = QString();
    EXPECT_THROW(SeriesSelectSql(c), NumberDrawError);
    c.cashDeskId.reset(); // invoices: no cash-desk condition
    EXPECT_FALSE(SeriesSelectSql(c).contains(QStringLiteral("def_uct_gid")));
}

namespace {

// One database with a unit, a cash desk and series, opened by two users.
class TwoUsers : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto setup = kvtest::connect(database.path());
        kvtest::exec(*setup, QStringLiteral("insert into t_unity (uni_gid, uni_jme, uni_dph, uni_sta) values (7, 'Test', '1', '1')"));
        kvtest::exec(*setup, QStringLiteral("insert into t_ucty (uct_gid, uct_tit, uct_cis, uct_uni_gid) values (70, 'Pokladna', 'Kč', 7)"));
        kvtest::exec(*setup, QStringLiteral("insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) "
                                            "values (700, 1, 7, 70, 'PD 2', '0041')"));
        kvtest::exec(*setup, QStringLiteral("insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) "
                                            "values (701, 14, 7, null, 'F ', '0099')"));
        setup.reset();
        a = kvtest::connect(database.path());
        b = kvtest::connect(database.path());
        qa = std::make_unique<db::Query>(a.get(), a->DefaultTransaction());
        qb = std::make_unique<db::Query>(b.get(), b->DefaultTransaction());
    }

    QString counter(int series)
    {
        auto c = kvtest::connect(database.path());
        return kvtest::scalar(*c, QStringLiteral("select def_rad from t_def where def_gid = %1").arg(series));
    }

    SeriesChoice cash{QStringLiteral("Příjmový pokladní doklad"), 7, QStringLiteral("70")};
    kvtest::TempDatabase database;
    std::unique_ptr<db::Database> a, b;
    std::unique_ptr<db::Query> qa, qb;
};

} // namespace

TEST_F(TwoUsers, DrawStoresAndCommitsTheCounter)
{
    DrawnNumber n = DrawSeriesNumber(*qa, cash, DrawCommit::Retaining);
    EXPECT_EQ(n.number, QStringLiteral("PD20042"));
    EXPECT_TRUE(n.stored);
    EXPECT_EQ(counter(700), QStringLiteral("0042")); // visible to another attachment at once

    // Invoices: no cash desk, full commit.
    n = DrawSeriesNumber(*qb, SeriesChoice{QStringLiteral("Faktura vydaná"), 7, std::nullopt}, DrawCommit::Full);
    EXPECT_EQ(n.number, QStringLiteral("F0100"));
    EXPECT_EQ(counter(701), QStringLiteral("0100"));

    // No series of that name for the unit and cash desk: 1, nothing written.
    n = DrawSeriesNumber(*qa, SeriesChoice{QStringLiteral("Bankovní příjem"), 7, QStringLiteral("70")}, DrawCommit::Retaining);
    EXPECT_EQ(n.number, QStringLiteral("1"));
    EXPECT_FALSE(n.stored);
}

TEST_F(TwoUsers, ADrawInBetweenMakesTheFirstUserDrawTheNextNumber)
{
    // User A reads 0041; before A writes, user B draws (and commits) 0042. A must not store
    // 0042 again: it reads the counter again and gets 0043.
    bool once = true;
    QString numberOfB;
    const DrawnNumber first = DrawSeriesNumber(*qa, cash, DrawCommit::Retaining, [&] {
        if (!once)
            return;
        once = false;
        numberOfB = DrawSeriesNumber(*qb, cash, DrawCommit::Retaining).number;
    });
    EXPECT_EQ(numberOfB, QStringLiteral("PD20042"));
    EXPECT_EQ(first.number, QStringLiteral("PD20043"));
    EXPECT_EQ(counter(700), QStringLiteral("0043"));
}

TEST_F(TwoUsers, AnUncommittedDrawRefusesTheOtherUserAtOnce)
{
    // B has written the counter but not committed yet when A writes: A is refused at once
    // (no waiting) with a message, and nothing of A's draw is stored; drawing again after B's
    // commit gives A the next number.
    db::Transaction *trb = b->DefaultTransaction();
    try {
        DrawSeriesNumber(*qa, cash, DrawCommit::Retaining, [&] {
            qb->SetSQL(QStringLiteral("update t_def set def_rad = '0042' where def_gid = 700"));
            qb->ExecSQL();
        });
        FAIL() << "the draw was not refused";
    } catch (const NumberDrawError &e) {
        EXPECT_EQ(e.Message(), SeriesBusyMessage());
    }
    trb->Commit();
    EXPECT_EQ(DrawSeriesNumber(*qa, cash, DrawCommit::Retaining).number, QStringLiteral("PD20043"));
}

TEST_F(TwoUsers, InterleavedDrawsNeverShareANumber)
{
    // Every second draw of A is interrupted by a draw of B; numbers stay unique and gap-free.
    std::set<QString> numbers;
    int drawsOfB = 0;
    for (int i = 0; i < 20; ++i) {
        bool interrupt = i % 2 == 0;
        const DrawnNumber n = DrawSeriesNumber(*qa, cash, DrawCommit::Retaining, [&] {
            if (!interrupt)
                return;
            interrupt = false;
            EXPECT_TRUE(numbers.insert(DrawSeriesNumber(*qb, cash, DrawCommit::Retaining).number).second);
            ++drawsOfB;
        });
        EXPECT_TRUE(numbers.insert(n.number).second) << n.number.toStdString();
        if (i % 3 == 0) {
            EXPECT_TRUE(numbers.insert(DrawSeriesNumber(*qb, cash, DrawCommit::Full).number).second);
        }
    }
    const int total = int(numbers.size());
    EXPECT_EQ(total, 20 + drawsOfB + 7);
    EXPECT_EQ(*numbers.begin(), QStringLiteral("PD20042"));
    EXPECT_EQ(*numbers.rbegin(), QStringLiteral("PD2%1").arg(41 + total, 4, 10, QChar(u'0')));
}
