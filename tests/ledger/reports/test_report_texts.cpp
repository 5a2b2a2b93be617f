// The texts of the stored reports: the list text and its parts, the macros, the date parameters,
// the template a title names, the alignment rule, the chart's series and the export's workbook.
#include "ledger/reports/uReports.h"
#include "platform/office/Workbook.h"

#include <gtest/gtest.h>

using namespace reports;

TEST(ReportTexts, ListTextAndItsParts)
{
    // The struct holds a gid, a chapter, a title and an empty field. The list text is "chapter:
    // title", seven blanks and "č.:gid/2004".
    const QString text = ListText({12, QStringLiteral("Příjmy"), QStringLiteral("Přehled"), {}});
    EXPECT_EQ(text, QStringLiteral("Příjmy: Přehled       č.:12/2004"));
    EXPECT_EQ(ChapterOfListText(text), QStringLiteral("Příjmy"));
    EXPECT_EQ(TitleOfListText(text), QStringLiteral("Přehled"));
    // A title with a colon of its own keeps it; an empty chapter gives an empty chapter.
    const QString odd = ListText({3, QString(), QStringLiteral("Saldo: rok"), {}});
    EXPECT_EQ(ChapterOfListText(odd), QString());
    EXPECT_EQ(TitleOfListText(odd), QStringLiteral("Saldo: rok"));
}

TEST(ReportTexts, MacrosLongestFirstAndParamMarks)
{
    const ReportMacros m{7, QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("21")};
    // Longest first matters: replacing _DPH before _DPHMIN would leave "0MIN" where 10 belongs.
    EXPECT_EQ(ReplaceReportMacros(QStringLiteral("u=_ACTUNIT a=_DPHMIN b=_DPHMAX c=_DPH"), m),
              QStringLiteral("u=7 a=10 b=21 c=0"));
    EXPECT_EQ(ParamMarkCount(QStringLiteral("where d between :par1 and :par2")), 2);
    // A colon inside a quoted literal is not a parameter mark.
    EXPECT_EQ(ParamMarkCount(QStringLiteral("select 'a:b' from x")), 0);
}

TEST(ReportTexts, TemplateNameNeverLeavesTheReportFolders)
{
    const struct {
        const char *title;
        // The template name is the title with ".pts" appended. Any title holding "/", "\\" or
        // being "..", or an empty one, gets no template.
        const char *expected; // nullptr: no template
    } cases[] = {{"Přehled", "Přehled.pts"},
                 {"../../etc/passwd", nullptr},
                 {"a/b", nullptr},
                 {"a\\b", nullptr},
                 {"..", nullptr},
                 {"", nullptr}};
    for (const auto &c : cases) {
        // The chapter "K" is the same in each case, so only the title decides.
        const QString listText = ListText({1, QStringLiteral("K"), QString::fromUtf8(c.title), {}});
        const std::optional<QString> name = TemplateNameOfListText(listText);
        if (c.expected)
            EXPECT_EQ(name.value_or(QString()), QString::fromUtf8(c.expected)) << c.title;
        else
            EXPECT_FALSE(name.has_value()) << c.title;
    }
}

TEST(ReportTexts, AlignmentOfCells)
{
    EXPECT_TRUE(AlignsRight(QStringLiteral("1 234,50")));
    EXPECT_TRUE(AlignsRight(QStringLiteral("FV0001"))) << "text with digits is right-aligned";
    EXPECT_FALSE(AlignsRight(QStringLiteral("Novák")));
    // Digits alone would make "-1" right-aligned. The exact text "-1" is the one exception.
    EXPECT_FALSE(AlignsRight(QStringLiteral("-1"))) << "a cell holding exactly -1 is left-aligned";
}

TEST(ReportTexts, ChartSeriesFromNumericColumns)
{
    ReportTable t;
    t.headers = {QStringLiteral("Měsíc"), QStringLiteral("Partner"), QStringLiteral("Suma")};
    // The first column gives the labels. "Partner" holds a text that is no number, so it gives no
    // series. "Suma" becomes the one series.
    t.rows = {{QStringLiteral("9"), QStringLiteral("Novák, Jan"), QStringLiteral("1234,5")},
              {QStringLiteral("10"), QStringLiteral("Adam"), QStringLiteral("x")}};
    const ChartData c = BuildChartData(t, QStringLiteral("Titul"));
    ASSERT_EQ(c.series.size(), 1u);
    EXPECT_EQ(c.series[0].name, QStringLiteral("Suma"));
    EXPECT_EQ(c.labels, (QStringList{QStringLiteral("9"), QStringLiteral("10")}));
    // "1234,5" is read with a decimal comma.
    EXPECT_DOUBLE_EQ(c.series[0].values[0], 1234.5);
    EXPECT_DOUBLE_EQ(c.series[0].values[1], 0) << "what is no number is 0";

    ReportTable wide;
    wide.headers << QStringLiteral("A");
    QStringList row{QStringLiteral("x")};
    // Twelve numeric columns besides the label column.
    for (int i = 1; i <= 12; ++i) {
        wide.headers << QStringLiteral("S%1").arg(i);
        row << QString::number(i);
    }
    wide.rows = {row};
    const ChartData w = BuildChartData(wide, {});
    EXPECT_EQ(int(w.series.size()), MaxChartSeries);
    // Twelve columns give MaxChartSeries series, and two columns are skipped. Both expectations
    // hold together only when MaxChartSeries is 10.
    EXPECT_EQ(w.skippedColumns, 2);
    EXPECT_TRUE(ChartRefused(QStringLiteral("X: Y       č.:28/2004")));
    // Report 28 is refused by its exact number, so 128, which ends in 28, is not.
    EXPECT_FALSE(ChartRefused(QStringLiteral("X: Y       č.:128/2004")));
}

TEST(ReportTexts, ExportWorkbookLeavesNoGapAndKeepsTexts)
{
    ReportTable t;
    t.headers = {QStringLiteral("Partner"), QStringLiteral("Klíč"), QStringLiteral("Suma"), QStringLiteral("Datum"), QStringLiteral("Částka")};
    // Width 0 hides "Klíč", so the columns after it move one to the left in the workbook.
    t.widths = {160, 0, 80, 40, 40};
    t.money = {false, false, false, false, true};
    t.rows = {{QStringLiteral("Novák, Jan"), QStringLiteral("1"), QStringLiteral("1234,5"), QStringLiteral("03.09.2026"), QStringLiteral("856,40")},
              {QStringLiteral("Nová"), QStringLiteral("2"), QStringLiteral("7"), QString(), QStringLiteral("12 345,60")}};
    // The date names the sheet in the dd.mm.yyyy form.
    const office::Workbook b = BuildExportWorkbook(t, QStringLiteral("Titul"), QDate(2026, 12, 13));
    EXPECT_EQ(b.sheetName(1), QStringLiteral("13.12.2026"));
    EXPECT_EQ(b.cellText(1, 1, 1), QStringLiteral("Titul"));
    EXPECT_EQ(b.cellText(1, 2, 1), QStringLiteral("Partner"));
    EXPECT_EQ(b.cellText(1, 2, 2), QStringLiteral("Suma")) << "the hidden column leaves no gap";
    EXPECT_EQ(b.cellText(1, 3, 1), QStringLiteral("Novák, Jan"));
    EXPECT_EQ(b.cellText(1, 3, 2), QStringLiteral("1234,5"));
    // A numeric column that is not money gets "###.##". A text column stays "General".
    EXPECT_EQ(b.numberFormat(1, 3, 2), QStringLiteral("###.##"));
    EXPECT_EQ(b.numberFormat(1, 3, 1), QStringLiteral("General"));
    // Money in the lists' format, a date as a date; each column its grid width / 8 or, when
    // that is narrower, its longest text with room around it.
    EXPECT_EQ(b.numberFormat(1, 3, 4), QStringLiteral("#,##0.00"));
    EXPECT_EQ(b.numberFormat(1, 4, 4), QStringLiteral("#,##0.00"));
    EXPECT_EQ(b.numberFormat(1, 3, 3), QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(b.cellText(1, 3, 3), QStringLiteral("03.09.2026"));
    // 160/8 = 20 and 80/8 = 10 are the grid widths. "03.09.2026" has 10 characters, more than 40/8
    // = 5, and gets 12. "12 345,60" has 9 characters and gets 11, so the room is 2.
    EXPECT_DOUBLE_EQ(b.columnWidth(1, 1), 20);
    EXPECT_DOUBLE_EQ(b.columnWidth(1, 2), 10);
    EXPECT_DOUBLE_EQ(b.columnWidth(1, 3), 12);
    EXPECT_DOUBLE_EQ(b.columnWidth(1, 4), 11);
    EXPECT_TRUE(b.isBold(1, 1, 1));
    EXPECT_TRUE(b.isBold(1, 2, 2));
    EXPECT_FALSE(b.isBold(1, 3, 1));
    EXPECT_EQ(b.fillColor(1, 1, 1).value_or(-1), 0x0080FF);
    EXPECT_EQ(b.fillColor(1, 2, 1).value_or(-1), 0x80FFAA);
    EXPECT_EQ(b.fillColor(1, 3, 1).value_or(-1), 0x80FFFF);
    EXPECT_EQ(b.fillColor(1, 4, 4).value_or(-1), 0x80FFAA);
}

TEST(ReportTexts, SqlLinesJoinedWithBlanks)
{
    // CRLF becomes one blank, and a blank follows the last line too.
    EXPECT_EQ(JoinSqlLines(QStringLiteral("select 1\r\nfrom x")), QStringLiteral("select 1 from x "));
}
