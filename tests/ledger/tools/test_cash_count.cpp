// The cash count: the split of amounts into coins and notes in whole hellers, within the pieces
// available, the value of counted pieces, and the window's grid (which cells take typing, the
// balance and date shown, the rows recomputed as the user types).
#include "ledger/tools/frmVycetka.h"
#include "ledger/tools/uCashCount.h"

#include "common/uGlot.h"
#include "ledger/core/uMoney.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/EditGrid.h"
#include "tests/ledger/DemoWindowFixture.h"
#include "tests/support/Controls.h"

#include <map>

namespace {

// The split of an amount as "column:pieces" for the columns that got a number (cleared columns
// are left out), e.g. "12:1 11:1" for 150 Kč.
std::string describe(const cashcount::Split &split)
{
    std::string out;
    for (int c = cashcount::LastDenomination; c >= cashcount::FirstDenomination; --c)
        if (const auto &n = split.pieces[size_t(c)]) {
            if (!out.empty())
                out += ' ';
            out += std::to_string(c) + ':' + std::to_string(*n);
        }
    return out;
}

QStringList row(const std::map<int, QString> &cells)
{
    QStringList texts;
    for (int c = 0; c < cashcount::ColumnCount; ++c)
        texts << (cells.count(c) ? cells.at(c) : QString());
    return texts;
}

} // namespace

TEST(CashCount, DenominationsAndHeaders)
{
    const qint64 values[] = {0, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000};
    for (int c = 0; c < cashcount::ColumnCount; ++c)
        EXPECT_EQ(cashcount::DenominationValue(c), values[c]) << c;
    EXPECT_EQ(cashcount::DenominationValue(18), 0);
    EXPECT_EQ(cashcount::DenominationHeader(1), QStringLiteral("10hal"));
    EXPECT_EQ(cashcount::DenominationHeader(4), QStringLiteral("1Kč"));
    EXPECT_EQ(cashcount::DenominationHeader(17), QStringLiteral("5000Kč"));
    EXPECT_TRUE(cashcount::DenominationHeader(0).isEmpty());
}

TEST(CashCount, SplitsAmountsInWholeHellers)
{
    struct Case {
        const char *amount;
        std::map<int, QString> available;
        const char *pieces;
        qint64 rest;
    };
    const Case cases[] = {
        // The note of 50 comes before the coin of the same value; larger columns stay empty.
        {"150", {}, "12:1 11:1", 0},
        {"150", {{12, QStringLiteral("0")}}, "12:0 11:3", 0},
        {"150", {{12, QStringLiteral("5")}}, "12:1 11:1", 0},
        {"0,30", {}, "2:1 1:1", 0},
        {"0,70", {}, "3:1 2:1", 0},
        {"1 234,50 Kč", {}, "15:1 13:1 10:1 7:1 5:2 3:1", 0},
        {"8,80", {}, "6:1 5:1 4:1 3:1 2:1 1:1", 0},
        // Below 10 hellers nothing fits; a unit of hellers is rounded half away from zero.
        {"0,05", {}, "", 5},
        {"0,125", {}, "1:1", 3},
        {"", {}, "", 0},
        {"abc", {}, "", 0},
        // Not enough pieces anywhere: what no column takes is left over.
        {"100", {{12, QStringLiteral("0")}, {11, QStringLiteral("1")}, {10, QStringLiteral("0")}, {9, QStringLiteral("0")},
                 {8, QStringLiteral("0")}, {7, QStringLiteral("0")}, {6, QStringLiteral("0")}, {5, QStringLiteral("0")},
                 {4, QStringLiteral("0")}, {3, QStringLiteral("0")}, {2, QStringLiteral("0")}, {1, QStringLiteral("0")}},
         "12:0 11:1 10:0 9:0 8:0 7:0 6:0 5:0 4:0 3:0 2:0 1:0", 5000},
        // A count that is no number, or a negative one, limits nothing.
        {"40", {{10, QStringLiteral("x")}, {8, QStringLiteral("-2")}}, "10:2", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        const cashcount::Split split = cashcount::SplitAmount(cashcount::AmountHellers(QString::fromUtf8(c.amount)), row(c.available));
        EXPECT_EQ(describe(split), c.pieces);
        EXPECT_EQ(split.rest, c.rest);
    }
}

TEST(CashCount, ValueOfCountedPieces)
{
    EXPECT_EQ(cashcount::CountedValue(row({{1, QStringLiteral("3")}, {2, QStringLiteral(" 1 ")}, {17, QStringLiteral("2")}})),
              3 * 10 + 20 + 2 * 500000);
    // Texts that are no whole number count nothing; column 0 (the title) is no denomination.
    EXPECT_EQ(cashcount::CountedValue(row({{0, QStringLiteral("9")}, {4, QStringLiteral("x")}, {5, QStringLiteral("1,5")}})), 0);
    EXPECT_EQ(cashcount::CountedValue({}), 0);
}

namespace {

class CashCountWindowTest : public kvtest::DemoWindowTest<T_frmVycetka, _frmVycetka, ShowCashCount> {
protected:
    // Shows the window and lets work type into its grid.
    void showGrid(const std::function<void(kv::EditGrid &)> &work)
    {
        kvtest::DialogScript dialogs;
        show(dialogs, [&](T_frmVycetka &w) {
            auto *grid = kvtest::child<kv::EditGrid>(&w, "stgData");
            ASSERT_NE(grid, nullptr);
            work(*grid);
        });
    }
};

} // namespace

TEST_F(CashCountWindowTest, ShowsBalanceDateAndRecountsAsTheUserTypes)
{
    folder.writeFile(QStringLiteral("kvora.ini"), QByteArray("[Check]\r\nCash=30.11.2026\r\n"));
    const QString cash = scalar(QStringLiteral(
        "select sum(case when def_typ_gid in (1, 5) then dok_sum else -dok_sum end) from t_doklady "
        "join t_def on def_gid = dok_def_gid where dok_uni_gid = 1 and def_typ_gid in (1, 2, 3, 5) "
        "and dok_dat between '01.01.2026' and '31.12.2026'"));
    showGrid([&](kv::EditGrid &grid) {
        EXPECT_EQ(grid.Cell(1, T_frmVycetka::RowHeaders), QStringLiteral("10hal"));
        EXPECT_EQ(grid.Cell(17, T_frmVycetka::RowHeaders2), QStringLiteral("5000Kč"));
        EXPECT_EQ(grid.Cell(0, T_frmVycetka::RowAvailable), QStringLiteral("Dispoz."));
        EXPECT_EQ(grid.Cell(1, T_frmVycetka::RowDate), QStringLiteral("30.11.2026"));
        EXPECT_EQ(grid.Cell(1, T_frmVycetka::RowBalance), money::CurrencyText(QStringLiteral("Kč"), *db::Decimal::parse(cash)));
        EXPECT_EQ(grid.Cell(1, T_frmVycetka::RowCheck), QStringLiteral("0,00 Kč"));

        grid.item(T_frmVycetka::RowPieces, 1)->setText(QStringLiteral("3"));
        grid.item(T_frmVycetka::RowPieces, 13)->setText(QStringLiteral("2"));
        EXPECT_EQ(grid.Cell(1, T_frmVycetka::RowCheck), QStringLiteral("400,30 Kč"));

        grid.item(T_frmVycetka::RowTotal, 1)->setText(QStringLiteral("0,70"));
        EXPECT_EQ(grid.Cell(3, T_frmVycetka::RowSplit), QStringLiteral("1"));
        EXPECT_EQ(grid.Cell(2, T_frmVycetka::RowSplit), QStringLiteral("1"));
        EXPECT_EQ(grid.Cell(1, T_frmVycetka::RowSplit), QString());
        // Changing what is available splits the amount again.
        grid.item(T_frmVycetka::RowAvailable, 3)->setText(QStringLiteral("0"));
        EXPECT_EQ(grid.Cell(3, T_frmVycetka::RowSplit), QStringLiteral("0"));
        EXPECT_EQ(grid.Cell(2, T_frmVycetka::RowSplit), QStringLiteral("3"));
        EXPECT_EQ(grid.Cell(1, T_frmVycetka::RowSplit), QStringLiteral("1"));
    });
}

TEST_F(CashCountWindowTest, OnlyTheInputCellsTakeTyping)
{
    showGrid([&](kv::EditGrid &grid) {
        for (int r = 0; r < T_frmVycetka::RowCount; ++r)
            for (int c = 0; c < cashcount::ColumnCount; ++c) {
                const bool editable = grid.item(r, c)->flags().testFlag(Qt::ItemIsEditable);
                const bool expected = ((r == T_frmVycetka::RowPieces || r == T_frmVycetka::RowAvailable) && c >= 1)
                    || (r == T_frmVycetka::RowTotal && c == 1);
                EXPECT_EQ(editable, expected) << "row " << r << " col " << c;
            }
        // The coins of the rows the user fills are silver, the notes yellow.
        EXPECT_EQ(grid.item(T_frmVycetka::RowPieces, 9)->background().color(), QColor(192, 192, 192));
        EXPECT_EQ(grid.item(T_frmVycetka::RowPieces, 10)->background().color(), QColor(255, 255, 0));
        EXPECT_EQ(grid.item(T_frmVycetka::RowBalance, 1)->background().color(), QColor(255, 255, 0));
    });
}
