// The code-list items of the menu "Číselníky" on the demo database: each opens its list with
// its caption, columns, widths and buttons, and sorts by every title as the database does.
#include "ledger/registers/frmTable.h"
#include "platform/ui/StringGrid.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/DialogScript.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

struct MenuCase {
    const char *item;
    const char *caption;
    QStringList titles;
    QList<int> widths; // empty: as the grid makes them
    bool buttons;
};

std::vector<QStringList> gridRows(const kv::StringGrid &g)
{
    std::vector<QStringList> rows;
    for (int r = 0; r < g.RowCount(); ++r)
        rows.push_back(g.RowTexts(r));
    return rows;
}

QStringList headers(const kv::StringGrid &g)
{
    QStringList out;
    for (int c = 0; c < g.ColCount(); ++c)
        out << g.Header(c);
    return out;
}

} // namespace

class CodeListMenuTest : public kvtest::LedgerWindowTest {
protected:
    void SetUp() override
    {
        folder.useDemoDatabase();
        LedgerWindowTest::SetUp();
    }

    // The list's rows as the database orders them (the key column left out when hidden).
    std::vector<QStringList> rowsOf(const QString &sql, int skip)
    {
        db::Query q(main->IBDB, main->TR_Def);
        q.SetSQL(sql);
        q.Open();
        std::vector<QStringList> rows;
        for (; !q.Eof(); q.Next()) {
            QStringList r;
            for (int f = skip; f < q.FieldCount(); ++f)
                r << q.Fields(f).AsString();
            rows.push_back(r);
        }
        return rows;
    }

    void trigger(const char *item)
    {
        QAction *a = main->MenuItem(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
    }
};

TEST_F(CodeListMenuTest, EveryItemShowsItsListAndSortsByEachTitle)
{
    const std::vector<MenuCase> cases = {
        {"mnuTypy", ".: Typy dokladů :.", {"Typ dokladu", "Prefix", "Řada", "Účet/Pokladna", "DEF_TYP_GID", "DEF_UCT_GID"},
         {300, 70, 70, 300, 0, 0}, true},
        {"mnuUctKody", ".:Skupiny dokladů:.", {"Kód skupiny", "Název", "Příjem/Výdej", "Zahrnout do DP", "Aktivní"}, {}, true},
        {"mnuPSC", ".: Obce, pošty, PSČ:.", {"PSČ", "Obec", "Pošta", "Kód okresu", "Okres"}, {}, true},
        {"mnuDICFU", ".:DIČ / FÚ:.", {"Kód DIČ", "FÚ"}, {}, false},
        {"mnuBanky", ".: Banky a jiné peněžní ústavy :.", {"Kód", "Zkratka", "Název"}, {}, true},
        {"mnuUcty", ".: Vlastní účty :.", {"Číslo", "Název účtu", "Banka", "Měna", "UCT_BAN_GID"}, {150, 250, 200, 50, 0}, true},
        {"mnuKS", ".: Konstantní symboly (platba mezi tuzemci) :.", {"KS", "Popis"}, {}, true},
        {"Pokladny1", ".: Pokladny :.", {"Měna", "Název pokladny"}, {}, true},
    };
    for (const MenuCase &c : cases) {
        SCOPED_TRACE(c.item);
        kvtest::DialogScript dialogs;
        dialogs.modal<T_frmTable>([&](T_frmTable &t) {
            EXPECT_EQ(t.windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(headers(*kvtest::child<kv::StringGrid>(&t, "dbgData")), c.titles);
            EXPECT_EQ(kvtest::child<QFrame>(&t, "pnlButtons")->isVisible(), c.buttons);
            EXPECT_TRUE(kvtest::child<QLabel>(&t, "lblStatus")->text().isEmpty()) << kvtest::child<QLabel>(&t, "lblStatus")->text().toStdString();
            // The given widths; the last shown column takes the room the others leave.
            const kv::StringGrid &grid = *kvtest::child<kv::StringGrid>(&t, "dbgData");
            int lastShown = -1;
            for (int i = 0; i < grid.ColCount(); ++i)
                if (grid.ColWidth(i) > 0)
                    lastShown = i;
            for (int i = 0; i < c.widths.size(); ++i) {
                if (i == lastShown)
                    EXPECT_GE(grid.ColWidth(i), c.widths[i]) << "column " << i;
                else
                    EXPECT_EQ(grid.ColWidth(i), c.widths[i]) << "column " << i;
            }
            // A search box over every shown column, as wide as its column but a 2 px gap.
            for (int i = 0; i < grid.ColCount(); ++i) {
                QLineEdit *box = t.SearchBox(i);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->isVisibleTo(&t), grid.ColWidth(i) > 0) << "column " << i;
                if (grid.ColWidth(i) > 0) {
                    EXPECT_EQ(box->width(), grid.ColWidth(i) - 2) << "column " << i;
                }
            }
            const int skip = c.buttons ? 1 : 0; // the key column, hidden where the list has one
            const QString base = t.SelectSql + t.WhereSql;
            const auto all = rowsOf(base + t.OrderBySql, skip);
            EXPECT_GT(all.size(), 0u);
            EXPECT_EQ(gridRows(*kvtest::child<kv::StringGrid>(&t, "dbgData")), all);
            // Each title sorts by the column under it, one way and then the other.
            for (int col = 0; col < kvtest::child<kv::StringGrid>(&t, "dbgData")->ColCount(); ++col) {
                const QString byIt = QStringLiteral(" order by ") + QString::number(col + skip + 1);
                // A list already ordered by the column turns round at the first click.
                const bool wasByIt = t.OrderBySql == byIt;
                t.dbgDataTitleClick(col);
                EXPECT_EQ(t.OrderBySql, byIt + (wasByIt ? QStringLiteral(" desc") : QStringLiteral(" asc")));
                EXPECT_EQ(gridRows(*kvtest::child<kv::StringGrid>(&t, "dbgData")), rowsOf(base + t.OrderBySql, skip)) << "first click on column " << col;
                t.dbgDataTitleClick(col);
                EXPECT_EQ(t.OrderBySql, byIt + (wasByIt ? QStringLiteral(" asc") : QStringLiteral(" desc")));
                EXPECT_EQ(gridRows(*kvtest::child<kv::StringGrid>(&t, "dbgData")), rowsOf(base + t.OrderBySql, skip)) << "second click on column " << col;
            }
            // The record's own fields under the grid.
            const int row = kvtest::child<kv::StringGrid>(&t, "dbgData")->RowCount() - 1;
            kvtest::child<kv::StringGrid>(&t, "dbgData")->SetRow(row);
            const QStringList current = kvtest::child<kv::StringGrid>(&t, "dbgData")->RowTexts(row);
            QStringList expected;
            for (int i = 0; i < c.titles.size(); ++i)
                if (!c.titles[i].contains(u'_'))
                    expected << c.titles[i] + QStringLiteral(": ") + current[i];
            QStringList shown;
            for (int i = 0; i < kvtest::child<QListWidget>(&t, "lbxData")->count(); ++i)
                shown << kvtest::child<QListWidget>(&t, "lbxData")->item(i)->text();
            EXPECT_EQ(shown, expected);
            t.reject();
        });
        trigger(c.item);
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("_frmTable")});
    }
    // "Partneři" belongs to the partner register (tests/ledger/shell/test_register_menu.cpp).
    EXPECT_FALSE(MenuCodeList(QStringLiteral("mnuPartneri"), 1).has_value());
}

TEST_F(CodeListMenuTest, ClosingTheSeriesShowsTheDocumentListAgain)
{
    main->SelectModuleTab(2);
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmTable>([](T_frmTable &t) { t.reject(); });
    trigger("mnuTypy");
    EXPECT_EQ(mainwin::tbcDoklady(main)->currentIndex(), 0);
    EXPECT_EQ(mainwin::stgData(main)->Header(0), QStringLiteral("Datum:"));
    // Other lists leave the module alone.
    main->SelectModuleTab(2);
    dialogs.modal<T_frmTable>([](T_frmTable &t) { t.reject(); });
    trigger("mnuBanky");
    EXPECT_EQ(mainwin::tbcDoklady(main)->currentIndex(), 2);
}
