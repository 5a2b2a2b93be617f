// The four lists of the main window on a real database: columns, hidden keys, rows, widths,
// colours, alignment and the status line.
#include "test_mainwindow_support.h"

#include "ledger/core/uLedgerIni.h"
#include "ledger/shell/frmSettings.h"
#include "platform/os/Formats.h"
#include "platform/ui/ColorPanel.h"

#include <QDate>

namespace {

using mainwindowtest::MainWindowTest;

// A row written as its cells joined by '|'.
QStringList cells(const char *joined)
{
    // QString::split keeps empty parts, so "a||b" gives three cells with an empty middle one; the
    // runs of bars in the rows below stand for empty hidden cells and keep each row at its list's
    // full column count.
    return QString::fromUtf8(joined).split(u'|');
}

// One expected list per module tab: the tab index, the titled columns, the total column count, the
// rows in the order the list shows them, and the ending the status line must contain for that
// count.
struct ListCase {
    int tab;
    const char *headers; // the visible columns; the hidden ones follow without a title
    // Includes the hidden columns: tab 1 has 8 titles and 18 columns, so columns 8 to 17 are
    // expected with an empty title and width 0.
    int columns;
    std::vector<const char *> rows;
    const char *count;
};

const ListCase kLists[] = {
    {1, "Vystaveno:|Splatnost:|Zdaň.plnění:|Číslo fakt.:|Typ fakt.:|Odběratel:|Celkem bez daně|Celkem s DPH", 18,
     {"28.03.2024|11.04.2024|28.03.2024|FV0003|Faktura vydaná|Gama|500,00 Kč|500,00 Kč|3||||||3|4|0,00 Kč|Kč",
      "15.03.2024|29.03.2024|15.03.2024|FV0002|Faktura vydaná|Beta a.s.|2 000,00 EUR|2 420,00 EUR|2|2|Účet v eurech|123456789|Testovací banka|9999|2|4|420,00 EUR|EUR",
      "02.03.2024|16.03.2024|02.03.2024|FV0001|Faktura vydaná|Alfa s.r.o.|1 000,00 EUR|1 210,00 EUR|1|2|Účet v eurech|123456789|Testovací banka|9999|1|4|210,00 EUR|EUR"},
     " jsou 3 záznamy."},
    {2, "Vystaveno:|Splatnost:|Zdaň.plnění:|Číslo fakt.:|Typ fakt.:|Odběratel:|Celkem bez daně|Celkem s DPH", 18,
     {"10.03.2024|24.03.2024|10.03.2024|FP0001|Faktura přijatá|Alfa s.r.o.|300,00 Kč|300,00 Kč|4|3|Účet bez měny|555|Testovací banka|9999|1|5|0,00 Kč|Kč"},
     " je 1 záznam."},
    // The books hold every open invoice of the unit with a partner, whatever its date; the paid
    // one, the one without a partner and the other unit's are not there.
    {3, "Vystaveno:|Splatnost:|Zdaň.plnění:|Číslo fakt.:|Odběratel:|Celkem s DPH:|Uhrazeno:|Zbývá uhradit:", 9,
     {"15.03.2024|29.03.2024|15.03.2024|FV0002|Beta a.s.|2 420,00 EUR|1 210,00 EUR|1 210,00 EUR|2",
      "28.03.2024|11.04.2024|28.03.2024|FV0003|Gama|500,00 Kč|0,00 Kč|500,00 Kč|3",
      "01.12.2023|15.12.2023|01.12.2023|FV0005|Alfa s.r.o.|700,00 Kč|0,00 Kč|700,00 Kč|7"},
     " jsou 3 záznamy."},
    {4, "Vystaveno:|Splatnost:|Zdaň.plnění:|Číslo fakt.:|Odběratel:|Celkem s DPH:|Uhrazeno:|Zbývá uhradit:", 9,
     {"10.03.2024|24.03.2024|10.03.2024|FP0001|Alfa s.r.o.|300,00 Kč|0,00 Kč|300,00 Kč|4"},
     " je 1 záznam."},
    {5, "Vystaveno:|Popis dokladu:|Partner:|Poznámka:", 5,
     {"31.12.2023|Vydaný zápočet|Beta a.s.|Pátý|5", "10.03.2024|Přijatý zápočet|Alfa s.r.o.|Čtvrtý|4",
      "01.03.2024|Vydaný zápočet|Gama|Třetí|3", "15.02.2024|Přijatý zápočet|Beta a.s.|Druhý|2",
      "01.01.2024|Vydaný zápočet|Alfa s.r.o.|První|1"},
     " je 5 záznamů."},
    // Only the valid documents of March with a cash desk or account, newest first (same day:
    // higher key first); deleted, cancelled, desk-less, April's and unit 2's are not there.
    {0, "Datum:|Typ dokladu:|Číslo:|Částka s DPH:|Od koho/Pro koho:|Sazba DPH%:|bez DPH:|DP:|Účel platby", 18,
     {"20.03.2024|Výdajový pokladní doklad|VPD0001|12 100,50 Kč|Beta a.s.|21|10 000,41 Kč|A|Nákup|3|2|2|A|||1|2100,09|A",
      "20.03.2024|Bankovní příjem|BP0001|-1,00 EUR||0|-1,00 EUR|N|Vratka|2|3||N|||2|0|N",
      "05.03.2024|Příjmový pokladní doklad|PPD0001|1 210,00 Kč|Alfa s.r.o.|21|1 000,00 Kč|A|Tržba|1|1|1|A|1|Tržby za zboží|1|210|N"},
     " jsou 3 záznamy."},
};

TEST_F(MainWindowTest, EachModuleTabListsItsColumnsHiddenKeysAndRows)
{
    // Stored widths of some columns; the rest take their lists' first widths, hidden columns 0.
    kv::IniFile ini = LedgerIni();
    // Each key is a list prefix plus a column index. Bill8 is tab 0, column 8. Invoice0 serves
    // both invoice tabs (1 and 2), Books7 serves both book tabs (3 and 4), and NepPV3 is tab 5,
    // column 3.
    ini.WriteInteger(QStringLiteral("GridSettings"), QStringLiteral("Bill8"), 200);
    ini.WriteInteger(QStringLiteral("GridSettings"), QStringLiteral("Invoice0"), 120);
    ini.WriteInteger(QStringLiteral("GridSettings"), QStringLiteral("Books7"), 80);
    ini.WriteInteger(QStringLiteral("GridSettings"), QStringLiteral("NepPV3"), 90);
    // The same stored widths written as "tab/column", one entry per tab that reads them, so tabs
    // sharing a prefix appear once each.
    const QHash<QString, int> stored = {{QStringLiteral("0/8"), 200}, {QStringLiteral("1/0"), 120},
                                        {QStringLiteral("2/0"), 120}, {QStringLiteral("3/7"), 80},
                                        {QStringLiteral("4/7"), 80},  {QStringLiteral("5/3"), 90}};

    for (const ListCase &c : kLists) {
        SCOPED_TRACE(c.tab);
        mainwin::tbcDoklady(main)->setCurrentIndex(c.tab); // as a click on the tab
        ASSERT_EQ(mainwin::tbcDoklady(main)->currentIndex(), c.tab);

        const QStringList visible = cells(c.headers);
        QStringList expectedHeaders = visible;
        QList<int> expectedWidths;
        // Builds the expected titles and widths column by column. Every column past the titled
        // ones gets an empty title and width 0. A titled column takes its stored width if there is
        // one, otherwise its list's first width. Example: tab 0, column 8 expects 200; column 9
        // expects 0.
        for (int col = 0; col < c.columns; ++col) {
            if (col >= visible.size())
                expectedHeaders << QString();
            expectedWidths << (col < visible.size()
                                   ? stored.value(QStringLiteral("%1/%2").arg(c.tab).arg(col), DefaultGridWidth(GridPrefix(c.tab), col))
                                   : 0);
        }
        EXPECT_EQ(headers(), expectedHeaders);
        EXPECT_EQ(widths(), expectedWidths);

        std::vector<QStringList> expectedRows;
        for (const char *r : c.rows)
            expectedRows.push_back(cells(r));
        std::vector<QStringList> shown = rows();
        if (c.tab == 3 || c.tab == 4) { // the books have no order of their own: compare by key
            // The key is the last, hidden cell, compared as a number. Tab 3's expected rows are
            // already written in key order 2, 3, 7, so the shown rows are sorted the same way
            // before comparing.
            auto byKey = [](const QStringList &a, const QStringList &b) { return a.last().toInt() < b.last().toInt(); };
            std::sort(shown.begin(), shown.end(), byKey);
        }
        EXPECT_EQ(shown, expectedRows);
        // The global count must match the number of expected rows, and the status line must use
        // the matching Czech form, e.g. " jsou 3 záznamy." for tab 1.
        EXPECT_EQ(ListRecordCount, int(c.rows.size()));
        EXPECT_TRUE(status().contains(QString::fromUtf8(c.count))) << status().toStdString();
    }
}

TEST_F(MainWindowTest, StatusLineAndAnEmptyMonth)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // The whole status line is compared: today's date in the same dd.MM.yyyy form as the lists,
    // then the count for the three March documents of the first list.
    EXPECT_EQ(status(), QStringLiteral("Dnes je ") + today
                            + QStringLiteral(", v tabulce jsou 3 záznamy. Pro rychlé zjištění stavů stiskněte Ctrl+Q"));

    // An empty month leaves the grid with one row whose cells are all empty. That row does not
    // count: the global count stays 0 and the status line says "je 0 záznamů".
    item("mnu06")->trigger(); // June: nothing
    EXPECT_EQ(ListRecordCount, 0);
    ASSERT_EQ(mainwin::stgData(main)->RowCount(), 1);
    for (const QString &cell : mainwin::stgData(main)->RowTexts(0))
        EXPECT_TRUE(cell.isEmpty());
    EXPECT_EQ(status(), QStringLiteral("Dnes je ") + today
                            + QStringLiteral(", v tabulce je 0 záznamů. Pro rychlé zjištění stavů stiskněte Ctrl+Q"));
}

// The expected forms follow n % 10 and n % 100. A last digit of 1 outside 11 gives "je N záznam";
// 2 to 4 outside 12 to 14 gives "jsou N záznamy"; everything else gives "je N záznamů". So 21 and
// 101 take the singular, 111 and 113 take the genitive plural, and 123 takes "záznamy".
TEST(RecordCountText, CzechPluralByTheLastDigits)
{
    const std::pair<int, const char *> cases[] = {
        {0, " je 0 záznamů."},       {1, " je 1 záznam."},         {2, " jsou 2 záznamy."},    {4, " jsou 4 záznamy."},
        {5, " je 5 záznamů."},       {11, " je 11 záznamů."},      {12, " je 12 záznamů."},    {14, " je 14 záznamů."},
        {21, " je 21 záznam."},      {22, " jsou 22 záznamy."},    {24, " jsou 24 záznamy."},  {25, " je 25 záznamů."},
        {101, " je 101 záznam."},    {111, " je 111 záznamů."},    {113, " je 113 záznamů."}, {123, " jsou 123 záznamy."},
    };
    for (auto [n, text] : cases)
        EXPECT_EQ(RecordCountText(n), QString::fromUtf8(text)) << n;
}

TEST_F(MainWindowTest, AmountsAndNumbersRightLettersLeftHeadersCentred)
{
    auto *model = mainwin::stgData(main)->model();
    // Only the horizontal bits are kept, so any vertical alignment in the role does not affect the
    // comparison.
    auto align = [model](int row, int col) {
        return Qt::Alignment(model->data(model->index(row, col), Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    };
    // Row 1 is the bank receipt and row 0 is the cash voucher, as in the first list's expected
    // rows. This check makes sure the alignment cases below point at those cells.
    ASSERT_EQ(mainwin::stgData(main)->Cell(3, 1), QStringLiteral("-1,00 EUR"));
    EXPECT_EQ(align(1, 3), Qt::AlignRight); // an amount, -1 included
    EXPECT_EQ(align(0, 3), Qt::AlignRight); // "12 100,50 Kč"
    EXPECT_EQ(align(0, 5), Qt::AlignRight); // the rate "21"
    EXPECT_EQ(align(1, 1), Qt::AlignLeft);  // "Bankovní příjem"
    EXPECT_EQ(align(0, 4), Qt::AlignLeft);  // "Beta a.s."
    EXPECT_EQ(align(1, 4), Qt::AlignLeft);  // empty
    // The header alignment is compared whole, without the mask, so it must be centred both
    // horizontally and vertically.
    EXPECT_EQ(model->headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
}

TEST_F(MainWindowTest, ColoursComeFromTheSettingsPanelsOfEachList)
{
    ASSERT_NE(_frmSettings, nullptr);
    // Each list family has its own pair of panels, one for the cells and one for the fixed header.
    // Every panel gets a distinct colour so that a list reading the wrong panel shows up.
    kvtest::child<kv::ColorPanel>(_frmSettings, "pnlstgColor")->SetColor(QColor(0x10, 0x20, 0x30));
    kvtest::child<kv::ColorPanel>(_frmSettings, "pnlstgFixed")->SetColor(QColor(0x11, 0x21, 0x31));
    kvtest::child<kv::ColorPanel>(_frmSettings, "pnlStgFakColor")->SetColor(QColor(0x40, 0x50, 0x60));
    kvtest::child<kv::ColorPanel>(_frmSettings, "pnlstgFakFixed")->SetColor(QColor(0x41, 0x51, 0x61));
    kvtest::child<kv::ColorPanel>(_frmSettings, "pnlstgKnihyColor")->SetColor(QColor(0x70, 0x80, 0x90));
    kvtest::child<kv::ColorPanel>(_frmSettings, "pnlstgKnihyFixed")->SetColor(QColor(0x71, 0x81, 0x91));
    // Expected mapping: tab 2 takes the invoice panels, tab 4 the book panels, and tabs 5 and 0
    // share the general panels.
    const struct {
        int tab;
        QColor cells, header;
    } cases[] = {{2, QColor(0x40, 0x50, 0x60), QColor(0x41, 0x51, 0x61)},
                 {4, QColor(0x70, 0x80, 0x90), QColor(0x71, 0x81, 0x91)},
                 {5, QColor(0x10, 0x20, 0x30), QColor(0x11, 0x21, 0x31)},
                 {0, QColor(0x10, 0x20, 0x30), QColor(0x11, 0x21, 0x31)}};
    for (const auto &c : cases) {
        // The colours are checked after switching tabs, so each list's colours are read when it
        // becomes current.
        mainwin::tbcDoklady(main)->setCurrentIndex(c.tab);
        EXPECT_EQ(mainwin::stgData(main)->CellColor(), c.cells) << c.tab;
        EXPECT_EQ(mainwin::stgData(main)->HeaderColor(), c.header) << c.tab;
    }
}

} // namespace
