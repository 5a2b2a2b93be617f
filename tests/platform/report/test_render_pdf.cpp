// Painting templates over real database rows into real PDF files, read back with poppler's
// tools: the text with its formats, pagination with the page header and footer on every page,
// the summary moving to a page of its own, pictures.
#include "platform/report/Renderer.h"
#include "ReportTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

class RenderPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(out.isValid());
        registerFormatter(QStringLiteral("slovy"), [](const Value &v, const QString &) {
            return v.asNumber() && v.asNumber()->toInt() == 1235 ? QStringLiteral("jedentisícdvěstětřicetpět") : QStringLiteral("?");
        });
    }
    void TearDown() override { unregisterFormatter(QStringLiteral("slovy")); }

    Template fixture(const char *relative)
    {
        return loadTemplate(reporttest::fixtureDir() + u'/' + QString::fromUtf8(relative));
    }

    reporttest::Documents docs;
    QTemporaryDir out;
};

TEST_F(RenderPdf, CashReceiptShowsFieldsFormatsNamedValuesAndFormatters)
{
    docs.exec(QStringLiteral("insert into r_dok values (7, 'PPD-0007', '2024-03-05', 'Tržba za „rohlíky“ a koláče', 1234.50, "
                             "'Příjmový pokladní doklad')"));
    auto query = docs.open(QStringLiteral("select * from r_dok where dok_gid = 7"));
    DataSource data(*query);
    data.setValue(QStringLiteral("firma"), QStringLiteral("Pekárna Žluťoučký kůň s.r.o."));

    const QString pdf = out.filePath(QStringLiteral("doklad.pdf"));
    EXPECT_EQ(writePdf(fixture("Formuláře/Pokladní doklad.pts"), data, pdf, QStringLiteral("Doklad")), 1);
    EXPECT_EQ(reporttest::pdfPages(pdf), 1);
    const QString text = reporttest::pdfText(pdf);
    for (const char *expected : {"Příjmový pokladní doklad", "Doklad č. PPD-0007", "Datum: 05.03.2024",
                                 "Pekárna Žluťoučký kůň s.r.o.", "Tržba za „rohlíky“ a koláče", "1 234,50 Kč",
                                 "jedentisícdvěstětřicetpět", "Strana 1 z 1"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n--- PDF text:\n" << text.toStdString();
    }
    const QString info = reporttest::runTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("595 x 420 pts"))) << info.toStdString(); // A5 on its side
}

TEST_F(RenderPdf, ManyRowsFlowOntoPagesWithHeaderAndFooterOnEach)
{
    // A4, margins 15: 267 mm between them; header 20 and footer 10 leave 237 mm, so 39 rows
    // of 6 mm fit on a page. 100 rows: 39 + 39 + 22, the summary after the last row.
    docs.addNumbered(100);
    auto query = docs.open(QStringLiteral("select * from r_dok order by dok_gid"));
    DataSource data(*query);
    data.setValue(QStringLiteral("firma"), QStringLiteral("Pekárna Novák"));
    const Template t = fixture("Sestavy/Seznam dokladů.pts");

    Renderer plan(t, data);
    ASSERT_EQ(plan.pageCount(), 3);
    int expectedRow = 0;
    for (const PagePlan &page : plan.pages()) {
        EXPECT_EQ(page.placements.first().band, BandKind::Header);
        EXPECT_EQ(page.placements.last().band, BandKind::Footer);
        for (const Placement &p : page.placements) {
            if (p.band != BandKind::Detail)
                continue;
            EXPECT_EQ(p.row, expectedRow++);
            EXPECT_GE(p.y, 35 - 1e-9);
            EXPECT_LE(p.y + 6, 272 + 1e-9); // never under the footer
        }
    }
    EXPECT_EQ(expectedRow, 100);
    EXPECT_EQ(plan.pages()[2].placements[plan.pages()[2].placements.size() - 2].band, BandKind::Summary);

    const QString pdf = out.filePath(QStringLiteral("seznam.pdf"));
    EXPECT_EQ(writePdf(t, data, pdf), 3);
    EXPECT_EQ(reporttest::pdfPages(pdf), 3);
    const QString page1 = reporttest::pdfText(pdf, 1);
    const QString page2 = reporttest::pdfText(pdf, 2);
    const QString page3 = reporttest::pdfText(pdf, 3);
    for (const QString *page : {&page1, &page2, &page3})
        EXPECT_TRUE(page->contains(QStringLiteral("Seznam dokladů – Pekárna Novák"))) << page->toStdString();
    EXPECT_TRUE(page1.contains(QStringLiteral("Strana 1 z 3")));
    EXPECT_TRUE(page1.contains(QStringLiteral("P39")));
    EXPECT_FALSE(page1.contains(QStringLiteral("P40")));
    EXPECT_TRUE(page2.contains(QStringLiteral("40.")));
    EXPECT_TRUE(page2.contains(QStringLiteral("P78")));
    EXPECT_TRUE(page2.contains(QStringLiteral("Strana 2 z 3")));
    EXPECT_TRUE(page3.contains(QStringLiteral("P100")));
    EXPECT_TRUE(page3.contains(QStringLiteral("10 025,00 Kč")));  // row 100
    EXPECT_TRUE(page3.contains(QStringLiteral("Počet dokladů: 100")));
    EXPECT_TRUE(page3.contains(QStringLiteral("Celkem 506 262,50 Kč"))) << page3.toStdString(); // 100,25 * 5050
    EXPECT_TRUE(page3.contains(QStringLiteral("Strana 3 z 3")));
    EXPECT_FALSE(page1.contains(QStringLiteral("Celkem")));
}

TEST_F(RenderPdf, SummaryThatNoLongerFitsGoesToAPageOfItsOwn)
{
    struct Case {
        int rows;
        int pages;
    };
    // 78 rows fill two pages exactly, so the summary (12 mm) needs a third; 76 leave 15 mm.
    // No rows at all still give one page with the header, the summary and the footer.
    for (const Case c : {Case{78, 3}, Case{76, 2}, Case{0, 1}}) {
        SCOPED_TRACE(c.rows);
        DataSource data;
        data.setColumns({QStringLiteral("dok_cis"), QStringLiteral("dok_sum")});
        for (int i = 1; i <= c.rows; ++i)
            data.addRow({Value::fromText(QStringLiteral("P%1").arg(i)), Value::fromNumber(db::Decimal::fromInt(i))});
        const Template t = fixture("Sestavy/Seznam dokladů.pts");
        Renderer plan(t, data);
        EXPECT_EQ(plan.pageCount(), c.pages);
        const PagePlan &last = plan.pages().last();
        ASSERT_GE(last.placements.size(), 3);
        EXPECT_EQ(last.placements[last.placements.size() - 2].band, BandKind::Summary);
        if (c.rows == 78) {
            EXPECT_EQ(last.placements.size(), 3); // header, summary, footer
        }
    }
}

TEST_F(RenderPdf, PicturesAreFoundBesideTheTemplateAndMissingOnesAreReported)
{
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(out.filePath(QStringLiteral("Logo.png"))));
    Template t = parseTemplate(QStringLiteral("page A6\nheader 30\nimage 0 0 40 20 \"logo.PNG\"\n"
                                              "image 0 0 40 20 \"{obrazek}\"\ntext 0 22 80 6 \"{nic} {dok_cis:divne}\"\n"));
    t.pictureFolders = {out.path()};
    DataSource data;
    data.setColumns({QStringLiteral("dok_cis")});
    data.addRow({Value::fromText(QStringLiteral("P1"))});
    data.setValue(QStringLiteral("obrazek"), QStringLiteral("chybí.png"));

    const QString pdf = out.filePath(QStringLiteral("obrazek.pdf"));
    Renderer renderer(t, data);
    {
        QPdfWriter writer(pdf);
        ASSERT_TRUE(renderer.paint(writer));
    }
    const QString images = reporttest::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    EXPECT_EQ(images.split(u'\n', Qt::SkipEmptyParts).size(), 3) << images.toStdString(); // two heading lines, one picture
    const QStringList problems = renderer.problems();
    ASSERT_EQ(problems.size(), 3) << problems.join(u'\n').toStdString();
    EXPECT_TRUE(problems[0].contains(QStringLiteral("Obrázek „chybí.png“ nelze načíst (řádek 4 šablony)")));
    EXPECT_TRUE(problems[1].contains(QStringLiteral("Pole „{nic}“")));
    EXPECT_TRUE(problems[2].contains(QStringLiteral("Formát „divne“")));
    // Unknown fields and formats print as written, so they show in the preview.
    EXPECT_TRUE(reporttest::pdfText(pdf).contains(QStringLiteral("{nic} {dok_cis:divne}")));
}

TEST_F(RenderPdf, EmptyFieldsLeaveOutTheirLabelsAndBlanks)
{
    const Template t = parseTemplate(QStringLiteral(
        "page A6\ndetail 60\n"
        "text 0 0 80 5 \"{titul} {jmeno} {prijmeni}\"\n"
        "text 0 6 80 5 \"Zarovnáno\"\n"
        "text 0 12 80 5 if=ic \"IČ: {ic}\"\n"
        "text 0 18 40 5 if=ucet \"Bankovní účet:\"\n"
        "text 40 18 40 5 if=ucet \"{ucet}/{banka}\"\n"
        "text 0 24 80 5 if=\"{ic}{ucet}\" \"Některé z polí\"\n"
        "text 0 36 80 5 if=neni \"Neznámé pole\"\n"));
    DataSource data;
    data.setColumns({QStringLiteral("titul"), QStringLiteral("jmeno"), QStringLiteral("prijmeni"), QStringLiteral("ic"),
                     QStringLiteral("ucet"), QStringLiteral("banka")});
    data.addRow({Value::fromText(QString()), Value::fromText(QStringLiteral("Účetní")), Value::fromText(QStringLiteral("DEMO")),
                 Value::fromText(QStringLiteral("  ")), Value(), Value()});
    const QString pdf = out.filePath(QStringLiteral("prazdne.pdf"));
    Renderer renderer(t, data);
    {
        QPdfWriter writer(pdf);
        ASSERT_TRUE(renderer.paint(writer));
    }
    const QString text = reporttest::pdfText(pdf);
    for (const char *absent : {"IČ:", "Bankovní", "/", "Některé"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent << "\n" << text.toStdString();
    // A condition on a field the data lacks prints the item and says so, as fields do.
    EXPECT_TRUE(text.contains(QStringLiteral("Neznámé pole")));
    EXPECT_TRUE(renderer.problems().join(u'\n').contains(QStringLiteral("Pole „{neni}“")));
    // The empty title leaves no blank before the name.
    const QList<reporttest::Word> words = reporttest::pdfWords(pdf);
    const reporttest::Word *name = reporttest::findWord(words, QStringLiteral("Účetní"));
    const reporttest::Word *reference = reporttest::findWord(words, QStringLiteral("Zarovnáno"));
    ASSERT_TRUE(name && reference);
    EXPECT_NEAR(name->xMin, reference->xMin, 0.5);

    // With the fields filled everything prints.
    DataSource full;
    full.setColumns(data.columns());
    full.addRow({Value::fromText(QStringLiteral("Ing.")), Value::fromText(QStringLiteral("Jan")), Value::fromText(QStringLiteral("Dvořák")),
                 Value::fromText(QStringLiteral("12345678")), Value::fromText(QStringLiteral("2801234578")),
                 Value::fromText(QStringLiteral("2010"))});
    writePdf(t, full, pdf);
    const QString fullText = reporttest::pdfText(pdf);
    for (const char *present : {"Ing. Jan Dvořák", "IČ: 12345678", "Bankovní účet:", "2801234578/2010", "Některé z polí"})
        EXPECT_TRUE(fullText.contains(QString::fromUtf8(present))) << present << "\n" << fullText.toStdString();
}

TEST_F(RenderPdf, AGrowingTextWrapsWholeAndPushesWhatFollowsDown)
{
    // Lines of an invoice: the item text grows its row; the price beside it stays at the top,
    // the rule under it and the next rows move down.
    const Template t = parseTemplate(QStringLiteral("page A5\nmargins 10\n"
                                                    "detail 6\n"
                                                    "text 0 0.5 40 5 grow \"{txt}\"\n"
                                                    "text 50 0.5 30 5 align=right \"{cena}\"\n"
                                                    "line 0 6 80 6 width=0.1\n"
                                                    "summary 8\ntext 0 1 80 5 \"Konec seznamu\"\n"));
    const QString longText = QStringLiteral("Dodávka a montáž dřevěných regálů na míru včetně dopravy, vynesení do třetího "
                                            "patra a likvidace starého nábytku podle objednávky číslo 2026/41");
    DataSource data;
    data.setColumns({QStringLiteral("txt"), QStringLiteral("cena")});
    data.addRow({Value::fromText(QStringLiteral("Krátká")), Value::fromText(QStringLiteral("100"))});
    data.addRow({Value::fromText(longText), Value::fromText(QStringLiteral("200"))});
    data.addRow({Value::fromText(QStringLiteral("Poslední")), Value::fromText(QStringLiteral("300"))});

    Renderer plan(t, data);
    ASSERT_EQ(plan.pageCount(), 1);
    const QList<Placement> &placed = plan.pages().first().placements;
    ASSERT_EQ(placed.size(), 4);
    EXPECT_EQ(placed[0].extra, 0);
    EXPECT_GT(placed[1].extra, 10); // four or more lines of 40 mm
    EXPECT_EQ(placed[2].extra, 0);
    EXPECT_NEAR(placed[2].y, placed[1].y + 6 + placed[1].extra, 1e-9);

    const QString pdf = out.filePath(QStringLiteral("radky.pdf"));
    writePdf(t, data, pdf);
    // Every word of the long text is printed.
    QString printed = reporttest::pdfText(pdf).simplified();
    EXPECT_TRUE(printed.contains(longText)) << printed.toStdString();
    const QList<reporttest::Word> words = reporttest::pdfWords(pdf);
    const reporttest::Word *price = reporttest::findWord(words, QStringLiteral("200"));
    const reporttest::Word *first = reporttest::findWord(words, QStringLiteral("Dodávka"));
    const reporttest::Word *last = reporttest::findWord(words, QStringLiteral("2026/41"));
    const reporttest::Word *next = reporttest::findWord(words, QStringLiteral("Poslední"));
    ASSERT_TRUE(price && first && last && next);
    EXPECT_NEAR(price->yMin, first->yMin, 1.0); // beside the first line
    EXPECT_GT(next->yMin, last->yMax);           // the next row below the whole text
}

TEST_F(RenderPdf, AFileThatCannotBeWrittenIsACzechError)
{
    const Template t = parseTemplate(QStringLiteral("header 10\n"));
    try {
        writePdf(t, DataSource(), out.filePath(QStringLiteral("není/tisk.pdf")));
        ADD_FAILURE() << "no error";
    } catch (const ReportError &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Soubor PDF „"))) << error.message().toStdString();
    }
}

} // namespace
