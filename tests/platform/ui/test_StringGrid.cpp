// The text grid with its rows packed: the texts come back exactly as they went in, across blocks
// and in any order of reading, and every operation of the grid gives what it gives on rows kept
// as texts.
#include "platform/ui/PackedRows.h"
#include "platform/ui/StringGrid.h"

#include <QAbstractItemModel>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Texts of every kind a list holds: plain ASCII, Czech, empty, long enough for a two-byte length,
// a character outside the basic plane.
QStringList rowOf(int i)
{
    return {QStringLiteral("%1.03.2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
            i % 3 == 0 ? QStringLiteral("Příjmový pokladní doklad") : QStringLiteral("Výdajový doklad"),
            QStringLiteral("DOK%1").arg(i, 6, 10, QLatin1Char('0')),
            QStringLiteral("%1,%2 Kč").arg((i * 7919) % 20000).arg(i % 100, 2, 10, QLatin1Char('0')),
            i % 5 == 0 ? QString() : QStringLiteral("Žluťoučký kůň %1 ").repeated(1 + i % 12),
            i % 50 == 0 ? QStringLiteral("Poznámka \U0001F600") : QStringLiteral("x"),
            QString::number(i)};
}

TEST(PackedRows, TextsComeBackExactlyInAnyOrderOfReading)
{
    // Several full blocks and a part of one still open; more blocks than are kept unpacked.
    constexpr int kRows = 1000;
    kv::PackedRows packed;
    for (int i = 0; i < kRows; ++i)
        packed.Append(rowOf(i));
    packed.Append({}); // a row without cells
    ASSERT_EQ(packed.Size(), kRows + 1);

    // Forwards, backwards and jumping between distant blocks.
    std::vector<int> reads;
    for (int i = 0; i < kRows; ++i)
        reads.push_back(i);
    for (int i = kRows - 1; i >= 0; --i)
        reads.push_back(i);
    for (int i = 0; i < kRows; ++i)
        reads.push_back((i * 389) % kRows);
    for (int i : reads) {
        const QStringList expected = rowOf(i);
        ASSERT_EQ(packed.Row(i), expected) << i;
        ASSERT_EQ(packed.Cell(i, 4), expected[4]) << i;
    }
    EXPECT_EQ(packed.Row(kRows), QStringList());
    EXPECT_EQ(packed.Cell(3, 7), QString()); // past the row's last cell
    EXPECT_EQ(packed.Cell(kRows, 0), QString());
    EXPECT_EQ(packed.Row(kRows + 1), QStringList());
}

// Two grids with the same rows, one given them as texts and one packed.
struct GridPair {
    kv::StringGrid texts, packed;

    explicit GridPair(int rows)
    {
        std::vector<QStringList> plain;
        kv::PackedRows compact;
        for (int i = 0; i < rows; ++i) {
            plain.push_back(rowOf(i));
            compact.Append(rowOf(i));
        }
        // One cell more than the grid has columns: it is kept, as SetRows keeps it.
        for (kv::StringGrid *g : {&texts, &packed})
            g->SetColCount(6);
        texts.SetRows(std::move(plain));
        packed.SetRows(std::move(compact));
    }

    void expectSame(const char *step) const
    {
        SCOPED_TRACE(step);
        ASSERT_EQ(packed.RowCount(), texts.RowCount());
        ASSERT_EQ(packed.model()->rowCount(), packed.RowCount()); // the view was told
        for (int r = 0; r < texts.RowCount(); ++r) {
            ASSERT_EQ(packed.RowTexts(r), texts.RowTexts(r)) << r;
            for (int c = 0; c < 8; ++c)
                ASSERT_EQ(packed.Cell(c, r), texts.Cell(c, r)) << r << ", " << c;
            ASSERT_EQ(packed.model()->index(r, 2).data().toString(), texts.Cell(2, r)) << r;
        }
    }
};

TEST(StringGridPacked, EveryOperationGivesWhatTheTextRowsGive)
{
    const std::pair<const char *, std::function<void(kv::StringGrid &)>> steps[] = {
        {"filled", [](kv::StringGrid &) {}},
        {"sorted by a number column", [](kv::StringGrid &g) { g.SortByColumn(6, Qt::DescendingOrder); }},
        {"sorted by a text column", [](kv::StringGrid &g) { g.SortByColumn(4, Qt::AscendingOrder); }},
        {"a row removed after sorting", [](kv::StringGrid &g) { g.RemoveRow(17); }},
        {"rows given new texts, one of them twice", [](kv::StringGrid &g) {
             g.SetRowTexts(3, {QStringLiteral("01.02.2026"), QStringLiteral("nový"), QStringLiteral("x")});
             g.SetRowTexts(300, {QStringLiteral("a"), QStringLiteral("b")});
             g.SetRowTexts(300, {QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f")});
         }},
        {"sorted after the new texts", [](kv::StringGrid &g) { g.SortByColumn(1, Qt::AscendingOrder); }},
        {"the first and last rows removed", [](kv::StringGrid &g) {
             g.RemoveRow(0);
             g.RemoveRow(g.RowCount() - 1);
         }},
        {"fewer columns, then more again", [](kv::StringGrid &g) {
             g.SetColCount(3);
             g.SetColCount(7);
         }},
        {"sorted by a date column", [](kv::StringGrid &g) { g.SortByColumn(0, Qt::AscendingOrder); }},
        {"a cell changed", [](kv::StringGrid &g) { g.SetCell(1, 5, QStringLiteral("změněno")); }},
    };
    GridPair grids(700);
    for (const auto &[name, step] : steps) {
        step(grids.texts);
        step(grids.packed);
        grids.expectSame(name);
    }

    GridPair cut(700);
    for (kv::StringGrid *g : {&cut.texts, &cut.packed}) {
        g->SetRowCount(1);
        g->ClearRow(0);
    }
    cut.expectSame("cut to one empty row");
    for (kv::StringGrid *g : {&cut.texts, &cut.packed})
        g->SetRows(kv::PackedRows());
    cut.expectSame("emptied");
}

} // namespace
