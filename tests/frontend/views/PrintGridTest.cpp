// Printing a list grid: the layout on a recording canvas (column scaling, cells, page breaks,
// more columns than fit, no width at all), the printer dialog, and the list of a demo view
// printed to PDF.
#include "frontend/views/uPrintGrid.h"
#include "frontend/lists/uListModel.h"
#include "ViewWindowFixture.h"
#include "tests/support/DialogScript.h"
#include "tests/support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPrinter>
#include <QRegularExpression>
#include <QStatusBar>
#include <QAction>
#include <QDate>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Draws nothing; records every call. A text is 5 units per point per character wide and 10
// units per point high, so positions are easy to work out.
class RecordingCanvas : public GridCanvas {
public:
    struct Text {
        int x, y;
        QString text;
        PrintFont font;
        int page;
    };
    QList<Text> texts;
    QList<QRect> fills;
    QList<QLine> lines;
    int pages = 1;
    PrintFont font;

    void SetFont(const PrintFont &f) override { font = f; }
    int TextWidth(const QString &text) override { return int(text.size() * font.Size * 5); }
    int TextHeight(const QString &) override { return int(font.Size * 10); }
    void FillRect(const QRect &rect, const QColor &) override { fills << rect; }
    void Line(int x1, int y1, int x2, int y2) override { lines << QLine(x1, y1, x2, y2); }
    void TextOut(int x, int y, const QString &text) override { texts << Text{x, y, text, font, pages}; }
    void NewPage() override { ++pages; }

    const Text *find(const QString &text) const
    {
        for (const Text &t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
    QStringList onPage(int page) const
    {
        QStringList out;
        for (const Text &t : texts)
            if (t.page == page)
                out << t.text;
        return out;
    }
};

// A grid of `rows` rows over columns of the given widths, in a 10 point font.
struct TestGrid {
    QStandardItemModel model;
    QTableView view;
    TestGrid(int rows, const QList<int> &widths)
    {
        model.setColumnCount(int(widths.size()));
        for (int c = 0; c < widths.size(); ++c)
            model.setHeaderData(c, Qt::Horizontal, QStringLiteral("Sloupec %1").arg(c + 1));
        for (int r = 0; r < rows; ++r) {
            QList<QStandardItem *> items;
            for (int c = 0; c < widths.size(); ++c)
                items << new QStandardItem(QStringLiteral("r%1c%2").arg(r + 1).arg(c + 1));
            model.appendRow(items);
        }
        view.setModel(&model);
        const QFont font(QStringLiteral("Arial"), 10);
        view.setFont(font);
        view.horizontalHeader()->setFont(font);
        view.horizontalHeader()->setMinimumSectionSize(0);
        for (int c = 0; c < widths.size(); ++c)
            view.setColumnWidth(c, widths[c]);
    }
};

QList<QPair<int, int>> spans(const TPrintGrid &print)
{
    QList<QPair<int, int>> out;
    for (const TColumnRect &c : print.ColumnRects())
        out << qMakePair(c.Left, c.Right);
    return out;
}

TEST(PrintGridLayout, ColumnsScaleToThePageWidth)
{
    TestGrid grid(5, {100, 50, 50});
    TPrintGrid print;
    print.SetDBGrid(&grid.view);

    print.RowNumbers = false;
    RecordingCanvas canvas;
    print.PrintTo(canvas, 4800, 6800);
    // (4800 - 240 - 60) / 200 = 22.5
    EXPECT_EQ(spans(print), (QList<QPair<int, int>>{{240, 2490}, {2490, 3615}, {3615, 4740}}));
    EXPECT_EQ(print.RowHeight(), 102);
    EXPECT_EQ(print.TitleHeight(), 102);
    EXPECT_EQ(print.ColumnRects()[1].ColumnTitle, "Sloupec 2");

    // With row numbers a 30 wide "Num" column comes first: scale 4500 / 230.
    print.RowNumbers = true;
    RecordingCanvas numbered;
    print.PrintTo(numbered, 4800, 6800);
    EXPECT_EQ(spans(print), (QList<QPair<int, int>>{{240, 826}, {826, 2782}, {2782, 3760}, {3760, 4738}}));
    EXPECT_EQ(print.ColumnRects()[0].ColumnTitle, "Num");
    for (const char *n : {"1", "2", "3", "4", "5"})
        EXPECT_TRUE(numbered.find(QString::fromLatin1(n))) << n;

    // Positions: page number right-aligned at y 50 (8 pt Times New Roman), the title row at 200,
    // the cells' texts centred vertically and 2 units right of the left rule.
    const RecordingCanvas::Text *page = numbered.find("Strana 1");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->x, 4800 - 8 * 5 * 8 - 60);
    EXPECT_EQ(page->y, 50);
    EXPECT_EQ(page->font.Name, "Times New Roman");
    const RecordingCanvas::Text *title = numbered.find("Sloupec 1");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->x, 826 + 2);
    EXPECT_EQ(title->y, 200 + 102 / 2 - 50);
    const RecordingCanvas::Text *cell = numbered.find("r2c3");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->x, 3760 + 2);
    EXPECT_EQ(cell->y, 200 + 102 + 102 + 102 / 2 - 50);
    EXPECT_TRUE(numbered.fills.contains(QRect(QPoint(827, 201), QPoint(2781, 301))));
    EXPECT_TRUE(numbered.lines.contains(QLine(240, 200, 240, 302))) << "the left rule of the title row";
}

TEST(PrintGridLayout, HeaderAndFooterLines)
{
    TestGrid grid(2, {100});
    TPrintGrid print;
    print.SetDBGrid(&grid.view);
    print.RowNumbers = false;
    print.HeaderLines.AddLine(0, "Titulek", 12, fsBold, taLeftJustify);
    print.HeaderLines.AddLine(0, "Vpravo", 8, 0, taRightJustify);
    print.HeaderLines.AddLine(1, "Střed", 8, 0, taCenter);
    print.FooterLines.AddLine(0, "Konec sestavy", 8, fsBold, taLeftJustify);
    RecordingCanvas canvas;
    print.PrintTo(canvas, 4800, 6800);

    const auto *left = canvas.find("Titulek");
    const auto *right = canvas.find("Vpravo");
    const auto *centre = canvas.find("Střed");
    ASSERT_TRUE(left && right && centre);
    EXPECT_EQ(QPoint(left->x, left->y), QPoint(240, 200));
    EXPECT_EQ(left->font.Style, fsBold);
    EXPECT_EQ(QPoint(right->x, right->y), QPoint(4800 - 60 - 6 * 40, 200));
    // Line 0 is as high as its tallest text (12 pt: 120).
    EXPECT_EQ(QPoint(centre->x, centre->y), QPoint(4500 / 2 + 240 - 5 * 40 / 2, 320));
    // The table 10 below the header lines; the footer a row and 10 below the last row.
    EXPECT_EQ(canvas.find("Sloupec 1")->y, 400 + 10 + 51 - 50);
    EXPECT_EQ(canvas.find("Konec sestavy")->y, 410 + 3 * 102 + 102 + 10);
    EXPECT_EQ(print.HeaderLines.MaxLine(), 1);
}

TEST(PrintGridLayout, TextsAreCutToTheirCell)
{
    // A 10 pt text is 50 per character; a cell keeps room for one "A" beside its text.
    TestGrid grid(1, {100, 50, 50});
    grid.model.item(0, 1)->setText(QString(40, u'x'));
    TPrintGrid print;
    print.SetDBGrid(&grid.view);
    print.RowNumbers = false;
    RecordingCanvas canvas;
    print.PrintTo(canvas, 4800, 6800);
    // Cell 2490-3615: 1125 - 50 leaves 21 characters.
    EXPECT_TRUE(canvas.find(QString(21, u'x')));
    EXPECT_FALSE(canvas.find(QString(22, u'x')));
}

TEST(PrintGridLayout, PagesBreakBeforeARowThatWouldNotFit)
{
    // Title row 200-302, rows of 102: five rows end at 812 = 972 - 160, exactly filling the page.
    TestGrid grid(5, {100});
    TPrintGrid print;
    print.SetDBGrid(&grid.view);
    print.RowNumbers = false;
    QList<int> begun;
    print.OnNextPageEvent = [&](TPrintGrid *sender, int page) {
        EXPECT_EQ(sender, &print);
        begun << page;
    };
    RecordingCanvas full;
    print.PrintTo(full, 4800, 972);
    EXPECT_EQ(begun, QList<int>{2});
    EXPECT_EQ(full.pages, 2);
    EXPECT_EQ(full.onPage(1), (QStringList{"Strana 1", "Sloupec 1", "r1c1", "r2c1", "r3c1", "r4c1", "r5c1"}));
    EXPECT_EQ(full.onPage(2), (QStringList{"Strana 2", "Sloupec 1"})) << "the full page is followed by one with its title";

    // One unit more: the rows go on over three pages of two rows.
    TestGrid more(5, {100});
    print.SetDBGrid(&more.view);
    begun.clear();
    RecordingCanvas small;
    print.PrintTo(small, 4800, 200 + 102 * 3 + 160 + 50);
    EXPECT_EQ(begun, (QList<int>{2, 3}));
    EXPECT_EQ(small.onPage(2), (QStringList{"Strana 2", "Sloupec 1", "r3c1", "r4c1"}));
    EXPECT_EQ(small.onPage(3), (QStringList{"Strana 3", "Sloupec 1", "r5c1"}));
    EXPECT_EQ(print.LogLines().count("Page number output"), 3 + 2);
}

TEST(PrintGridLayout, MoreColumnsThanFitAndNoWidthAtAll)
{
    // 35 columns of 40: "Num" and 29 of them, scaled over 29 * 40 + 30.
    TestGrid wide(2, QList<int>(35, 40));
    TPrintGrid print;
    print.SetDBGrid(&wide.view);
    RecordingCanvas canvas;
    print.PrintTo(canvas, 4800, 6800);
    const QList<TColumnRect> columns = print.ColumnRects();
    ASSERT_EQ(columns.size(), TPrintGrid::MaxColumns);
    EXPECT_EQ(columns.last().ColumnTitle, "Sloupec 29");
    EXPECT_EQ(columns.last().Right, 240 + int(4500.0 / 1190 * 30) + 29 * int(4500.0 / 1190 * 40));
    EXPECT_LE(columns.last().Right, 4740);
    EXPECT_TRUE(print.LogLines().contains("Columns beyond 30 left out: 6"));
    EXPECT_FALSE(canvas.find("r1c30"));

    // Every column hidden: no table, no division by zero, the footer still prints.
    TestGrid hidden(3, {100, 50});
    hidden.view.setColumnHidden(0, true);
    hidden.view.setColumnHidden(1, true);
    TPrintGrid empty;
    empty.SetDBGrid(&hidden.view);
    empty.RowNumbers = false;
    empty.FooterLines.AddLine(0, "Konec sestavy", 8, fsBold, taLeftJustify);
    RecordingCanvas none;
    empty.PrintTo(none, 4800, 6800);
    EXPECT_TRUE(empty.ColumnRects().isEmpty());
    EXPECT_EQ(none.onPage(1), (QStringList{"Strana 1", "Konec sestavy"}));

    // Columns of no width: the texts are cut to nothing and the table still ends.
    TestGrid zero(2, {0, 0});
    TPrintGrid narrow;
    narrow.SetDBGrid(&zero.view);
    narrow.RowNumbers = false;
    RecordingCanvas flat;
    narrow.PrintTo(flat, 4800, 6800);
    EXPECT_EQ(spans(narrow), (QList<QPair<int, int>>{{240, 240}, {240, 240}}));
    EXPECT_FALSE(flat.find("r1c1"));
    EXPECT_TRUE(flat.find(""));
}

TEST(PrintGridLayout, ProgressMessagesReachTheLogPanelAndHandler)
{
    TestGrid grid(2, {100});
    TPrintGrid print;
    print.SetDBGrid(&grid.view);
    QStringList seen;
    print.OnLogChangeEvent = [&](const QStringList &log, const QString &message) {
        EXPECT_EQ(log.last(), message);
        seen << message;
    };
    RecordingCanvas canvas;
    print.PrintTo(canvas, 4800, 6800);
    EXPECT_EQ(seen, (QStringList{"Preparing to output image", "Page number output",
                                 "Computing number of visible columns and width of table",
                                 "Calculating the coefficient of compression/stretch",
                                 "If there is an auto-number field, add one more column", "Calculating row coordinates",
                                 "Table title output", "Preparing rows for output", "Formatting row output",
                                 "Formatting row output"}));
}

TEST(PrintGridPrinter, ACancelledDialogPrintsNothing)
{
    QTemporaryDir dir;
    TestGrid grid(3, {100});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("grid.pdf"));
    TPrintGrid print;
    print.SetDBGrid(&grid.view);
    print.SetPrinter(&printer);
    print.PrintDialog = true;
    kvtest::DialogScript dialogs;
    dialogs.modal([](QDialog &d) { d.done(QDialog::Rejected); }, "dlgPrintGrid");
    EXPECT_FALSE(print.Print());
    EXPECT_EQ(print.LogLines().last(), "Printing cancelled");
    EXPECT_FALSE(print.LogLines().contains("Formatting complete and job sent to printer"));
    EXPECT_FALSE(QFile::exists(dir.filePath("grid.pdf")));
}

QString pdfText(const QString &path)
{
    return kvtest::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

class PrintGridDemoTest : public dntest::ViewWindowTest {
protected:
    void SetUp() override { startOn(kvtest::demoTemplateDatabase()); }
};

TEST_F(PrintGridDemoTest, TheListOfIssuedInvoicesToPdf)
{
    QTemporaryDir dir;
    T_frmVLChild *w = open(1);
    ASSERT_EQ(w->Q_Data->RecordCount(), 8);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath("faktury.pdf");
    printer.setOutputFileName(pdf);
    w->PrintGrid1->SetPrinter(&printer);
    // Row numbers and a page of about five rows, so that the list runs over pages.
    w->PrintGrid1->RowNumbers = true;
    w->PrintGrid1->BottomMargin = 6100;
    w->GoToRecord(3);

    kvtest::DialogScript dialogs;
    // done(), not accept(): the dialog would put its own printer in place of the PDF file.
    dialogs.modal([](QDialog &d) { d.done(QDialog::Accepted); }, "dlgPrintGrid");
    w->actPrint->trigger();
    EXPECT_EQ(w->PrintGrid1->LogLines().last(), "Formatting complete and job sent to printer");
    EXPECT_EQ(w->stbChild->currentMessage(), "Formatting complete and job sent to printer");
    EXPECT_EQ(w->CurrentRecNo(), 3) << "the list stays on its row";
    ASSERT_GE(w->PrintGrid1->PageCount(), 2);
    ASSERT_LT(w->PrintGrid1->PageCount(), 8) << "several rows to a page";

    const QStringList pages = pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), w->PrintGrid1->PageCount());
    EXPECT_TRUE(pages[0].contains("1. Faktury vydané"));
    EXPECT_TRUE(pages[0].contains("Vytištěno dne: " + QDate::currentDate().toString("d.M.yyyy")));
    EXPECT_TRUE(pages.last().contains("Konec sestavy"));
    QString all;
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Strana %1").arg(i + 1))) << i;
        // "Num" in its 30 units keeps room for an "A": "Nu".
        EXPECT_TRUE(pages[i].contains("Nu ")) << "the title row on page " << i + 1;
        EXPECT_TRUE(pages[i].contains("Číslo")) << i;
        all += pages[i];
    }
    int at = 0;
    for (const char *number : {"FV0008", "FV0007", "FV0006", "FV0005", "FV0004", "FV0003", "FV0002", "FV0001"}) {
        const int next = all.indexOf(QString::fromLatin1(number), at);
        EXPECT_GT(next, at) << number << " in list order";
        at = std::max(at, next);
    }
    EXPECT_TRUE(QRegularExpression("(^|\\n)\\s*8\\s+FV0001").match(all).hasMatch()) << qPrintable(all);

    // Printed again: the header and footer once each time.
    dialogs.modal([](QDialog &d) { d.done(QDialog::Accepted); }, "dlgPrintGrid");
    w->actPrint->trigger();
    EXPECT_EQ(w->PrintGrid1->HeaderLines.Count(), 2);
    EXPECT_EQ(w->PrintGrid1->FooterLines.Count(), 2);
    EXPECT_EQ(pdfText(pdf).count("Konec sestavy"), 1);
}

// A list longer than the grid fetches at once: every row is printed, fetched through the grid's
// model, and the footer follows the last one.
class PrintGridLongListTest : public dntest::ViewWindowTest {
protected:
    void SetUp() override
    {
        startOn(kvtest::demoTemplateDatabase(),
                {QStringLiteral("execute block as declare i integer = 1000; begin while (i < 1600) do begin "
                                "insert into t_ks (ks_gid, ks_kod, ks_txt) values (:i, 'K' || :i, 'Symbol ' || :i); i = i + 1; end end")});
    }
};

TEST_F(PrintGridLongListTest, EveryRowIsPrintedNotOnlyTheFetchedOnes)
{
    QTemporaryDir dir;
    T_frmVLChild *w = open(110, true);
    ASSERT_LT(w->DSChild->rowCount(), 609) << "the grid holds its first rows only";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath("symboly.pdf");
    printer.setOutputFileName(pdf);
    w->PrintGrid1->SetPrinter(&printer);
    w->PrintGrid1->RowNumbers = true;
    kvtest::DialogScript dialogs;
    dialogs.modal([](QDialog &d) { d.done(QDialog::Accepted); }, "dlgPrintGrid");
    w->actPrint->trigger();
    EXPECT_EQ(w->DSChild->rowCount(), 609) << "the grid shows every row printed";

    const QString all = pdfText(pdf);
    for (int row : {1, 256, 257, 258, 400, 609})
        EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|\\n)\\s*%1\\s+\\S").arg(row)).match(all).hasMatch()) << "row " << row;
    const qsizetype last = all.indexOf("K1599");
    ASSERT_GE(last, 0) << "the last row (in code order)";
    EXPECT_GT(all.indexOf("Konec sestavy"), last) << "the footer after the last row";
    EXPECT_EQ(all.count("Konec sestavy"), 1);
}

} // namespace
