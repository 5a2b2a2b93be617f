// Reading print templates: the whole format in one template, each kind of error with the line it
// stands on, and the file's encoding.
#include "platform/report/Template.h"
#include "ReportTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

TEST(TemplateParse, ReadsPageMarginsFontBandsItemsAndPlaceholders)
{
    const QString text = QStringLiteral(
        "# komentář\r\n"
        "page A5 landscape\r\n"
        "margins 12 8,5 12 8\r\n"
        "font \"Liberation Serif\" 11 bold\r\n"
        "\r\n"
        "header 20\r\n"
        "  text 0 0 100 8 size=14 italic align=center valign=middle color=#336699 \"Doklad č. {dok_cis} {{kopie}}\"\r\n"
        "  line 0 10 100 12 width=0.5 color=red\r\n"
        "detail 6\r\n"
        "  text 10 0 30 6 font=\"Liberation Mono\" align=right wrap \"{dok_sum:money} / {DOK_DAT:date:d. M. yyyy hh:mm}\"\r\n"
        "  box 0 0 120 6 width=0 fill=#eeeeee\r\n"
        "summary 10\r\n"
        "  text 0 0 50 6 \"{sum( dok_sum ):number:1}\\n\\\"řádek\\\" \\\\\"\r\n"
        "footer 8\r\n"
        "  image 0 0 20 8 stretch \"logo\\\\firma.png\"\r\n");
    const Template t = parseTemplate(text);

    EXPECT_EQ(t.pageSize.id(), QPageSize::A5);
    EXPECT_EQ(t.orientation, QPageLayout::Landscape);
    EXPECT_NEAR(t.pageSizeMM().width(), 210, 0.01);
    EXPECT_NEAR(t.pageSizeMM().height(), 148, 0.01);
    EXPECT_DOUBLE_EQ(t.marginTop, 8.5);
    EXPECT_DOUBLE_EQ(t.marginBottom, 8);
    EXPECT_EQ(t.font.family, QStringLiteral("Liberation Serif"));
    EXPECT_DOUBLE_EQ(t.font.size, 11);
    EXPECT_TRUE(t.font.bold);

    const Band &header = t.band(BandKind::Header);
    ASSERT_TRUE(header.present);
    EXPECT_EQ(header.line, 6);
    ASSERT_EQ(header.items.size(), 2);
    const Item &title = header.items[0];
    EXPECT_EQ(title.kind, ItemKind::Text);
    EXPECT_EQ(title.line, 7);
    EXPECT_EQ(title.fontSize.value_or(0), 14);
    EXPECT_TRUE(title.italic.value_or(false));
    EXPECT_FALSE(title.bold.has_value()); // taken from the template's font
    EXPECT_EQ(title.align, Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(title.color, QColor(0x33, 0x66, 0x99));
    ASSERT_EQ(title.text.size(), 3);
    EXPECT_EQ(title.text[0].literal, QStringLiteral("Doklad č. "));
    ASSERT_TRUE(title.text[1].field.has_value());
    EXPECT_EQ(title.text[1].field->name, QStringLiteral("dok_cis"));
    EXPECT_EQ(title.text[2].literal, QStringLiteral(" {kopie}"));

    const Item &line = header.items[1];
    EXPECT_EQ(line.kind, ItemKind::Line);
    EXPECT_DOUBLE_EQ(line.w, 100);
    EXPECT_DOUBLE_EQ(line.h, 2);
    EXPECT_DOUBLE_EQ(line.penWidth, 0.5);
    EXPECT_EQ(line.color, QColor(Qt::red));

    const Band &detail = t.band(BandKind::Detail);
    ASSERT_EQ(detail.items.size(), 2);
    const Item &amount = detail.items[0];
    EXPECT_EQ(amount.fontFamily.value_or(QString()), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(amount.wrap);
    EXPECT_EQ(amount.align, Qt::AlignRight | Qt::AlignTop);
    ASSERT_EQ(amount.text.size(), 3);
    EXPECT_EQ(amount.text[0].field->format, QStringLiteral("money"));
    EXPECT_EQ(amount.text[2].field->name, QStringLiteral("DOK_DAT"));
    EXPECT_EQ(amount.text[2].field->format, QStringLiteral("date"));
    EXPECT_EQ(amount.text[2].field->argument, QStringLiteral("d. M. yyyy hh:mm"));
    EXPECT_EQ(detail.items[1].fill, QColor(0xee, 0xee, 0xee));
    EXPECT_DOUBLE_EQ(detail.items[1].penWidth, 0);

    const Item &total = t.band(BandKind::Summary).items[0];
    ASSERT_EQ(total.text.size(), 2);
    EXPECT_TRUE(total.text[0].field->sum);
    EXPECT_EQ(total.text[0].field->name, QStringLiteral("dok_sum"));
    EXPECT_EQ(total.text[0].field->argument, QStringLiteral("1"));
    EXPECT_EQ(total.text[1].literal, QStringLiteral("\n\"řádek\" \\"));

    const Item &picture = t.band(BandKind::Footer).items[0];
    EXPECT_EQ(picture.kind, ItemKind::Image);
    EXPECT_TRUE(picture.stretch);
    EXPECT_EQ(picture.text[0].literal, QStringLiteral("logo\\firma.png"));
}

TEST(TemplateParse, ConditionsAndGrowingTexts)
{
    const Template t = parseTemplate(QStringLiteral("detail 6\n"
                                                    "text 0 0 40 5 if=par_ic \"IČ: {par_ic}\"\n"
                                                    "text 0 0 40 5 if=fak_cis:vs \"{fak_cis:vs}\"\n"
                                                    "text 0 0 40 5 grow \"{rad_txt}\"\n"
                                                    "line 0 6 40 6 if=\"{uct_cis}{ban_kod}\"\n"
                                                    "box 0 0 4 4 IF=x fill=red\n"
                                                    "image 0 0 4 4 if=logo stretch \"{logo}\"\n"));
    const QList<Item> &items = t.band(BandKind::Detail).items;
    ASSERT_EQ(items.size(), 6);
    auto condition = [&](int i) {
        QStringList parts;
        for (const TextPart &part : items[i].condition)
            parts << (part.field ? part.field->name + u'|' + part.field->format : part.literal);
        return parts.join(u',');
    };
    EXPECT_EQ(condition(0), QStringLiteral("par_ic|"));
    EXPECT_EQ(condition(1), QStringLiteral("fak_cis|vs"));
    EXPECT_TRUE(items[2].condition.isEmpty());
    EXPECT_TRUE(items[2].grow);
    EXPECT_TRUE(items[2].wrap); // a growing text wraps
    EXPECT_FALSE(items[0].grow);
    EXPECT_EQ(condition(3), QStringLiteral("uct_cis|,ban_kod|"));
    EXPECT_EQ(condition(4), QStringLiteral("x|"));
    EXPECT_EQ(condition(5), QStringLiteral("logo|"));
    EXPECT_TRUE(items[5].stretch);
}

TEST(TemplateParse, DefaultsAndCustomPageSize)
{
    const Template empty = parseTemplate(QString());
    EXPECT_EQ(empty.pageSize.id(), QPageSize::A4);
    EXPECT_EQ(empty.orientation, QPageLayout::Portrait);
    EXPECT_FALSE(empty.band(BandKind::Detail).present);

    const Template custom = parseTemplate(QStringLiteral("PAGE 210x99\nMargins 5\n"));
    EXPECT_NEAR(custom.pageSizeMM().width(), 210, 0.01);
    EXPECT_NEAR(custom.pageSizeMM().height(), 99, 0.01);
    EXPECT_DOUBLE_EQ(custom.marginLeft, 5);
    EXPECT_DOUBLE_EQ(custom.marginBottom, 5);
}

TEST(TemplateParse, ErrorsNameTheLineAndTheProblemInCzech)
{
    struct Case {
        const char *text;
        int line;
        const char *problem; // a part of the message
    };
    const Case cases[] = {
        {"page A4\n\ntex 0 0 10 10 \"x\"\n", 3, "Neznámý příkaz „tex“"},
        {"header 10\ntext 0 0 10 \"x\"\n", 2, "potřebuje hned za svým jménem čtyři čísla"},
        {"header 10\ntext 0 0 10 5\n", 2, "potřebuje text v uvozovkách"},
        {"header 10\ntext 0 0 10 5 \"neukončený\n", 2, "není ukončen uvozovkami"},
        {"text 0 0 10 5 \"x\"\n", 1, "musí ležet v pásu"},
        {"detail 5\ndetail 6\n", 2, "už je v šabloně na řádku 1"},
        {"header 10\nbox 0 0 10 5 fill=modrozelená\n", 2, "Neznámá barva „modrozelená“"},
        {"header 10\ntext 0 0 10 5 blink \"x\"\n", 2, "nezná volbu „blink“"},
        {"header 10\ntext 0 0 10 5 \"Celkem {dok_sum:money\"\n", 2, "chybí jeho konec „}“"},
        {"header 10\ntext 0 0 10 5 \"{:money}\"\n", 2, "nemá jméno"},
        {"header 10\ntext 0 0 -10 5 \"x\"\n", 2, "nesmí být záporné"},
        {"page A7\n", 1, "Neznámý formát stránky „A7“"},
        {"page A4 naležato\n", 1, "portrait"},
        {"margins 10 10\n", 1, "margins levý horní pravý dolní"},
        {"# A5 na šířku: 148 mm, mezi okraji 128 mm\npage A5 landscape\nheader 60\nfooter 20\ndetail 50\n", 5,
         "Pás „detail“ se nevejde na stránku"},
        {"page A5 landscape\nmargins 80\n", 2, "Okraje nenechávají"},
        {"header abc\n", 1, "„abc“ není číslo"},
        {"margins -5\n", 1, "Hodnota „-5“ nesmí být záporná (okraj)."},
        {"detail nan\n", 1, "„nan“ není číslo"},
        {"margins inf\n", 1, "„inf“ není číslo"},
        {"header 10\ntext 0 0 inf 5 \"x\"\n", 2, "potřebuje hned za svým jménem čtyři čísla"},
        {"page 1e9x1e9\n", 1, "Neznámý formát stránky „1e9x1e9“"},
        {"\"text\" 0 0 1 1\n", 1, "musí začínat příkazem"},
        {"header 10\ntext 0 0 10 5 grow \"{x}\"\n", 2, "Volba grow zvětšuje pás detail nebo summary"},
        {"footer 10\ntext 0 0 10 5 grow \"{x}\"\n", 2, "pás záhlaví ani zápatí se zvětšit nemůže"},
        {"detail 10\ntext 0 0 10 5 if= \"x\"\n", 2, "Volba if= potřebuje jméno pole"},
        {"detail 10\nline 0 0 10 0 grow\n", 2, "nezná volbu „grow“"},
        {"detail 10\nimage 0 0 10 5 fill=red \"a.png\"\n", 2, "(zná: if=, stretch)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parseTemplate(QString::fromUtf8(c.text));
            ADD_FAILURE() << "no error";
        } catch (const TemplateError &error) {
            EXPECT_EQ(error.line(), c.line);
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("Řádek %1: ").arg(c.line))) << error.message().toStdString();
            EXPECT_TRUE(error.problem().contains(QString::fromUtf8(c.problem))) << error.problem().toStdString();
        }
    }
}

TEST(TemplateParse, FilesAreUtf8WithOrWithoutByteOrderMark)
{
    QTemporaryDir dir;
    const QString withBom = dir.filePath(QStringLiteral("bom.pts"));
    const QString latin = dir.filePath(QStringLiteral("latin.pts"));
    {
        QFile f(withBom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBFheader 10\ntext 0 0 50 5 \"\xC5\x98\xC3\xAD\x7B" "firma}\"\n");
    }
    {
        QFile f(latin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("header 10\ntext 0 0 50 5 \"\xD8\xED\"\n"); // "Ří" in Windows-1250
    }
    const Template t = loadTemplate(withBom);
    EXPECT_EQ(t.band(BandKind::Header).items[0].text[0].literal, QStringLiteral("Ří"));
    EXPECT_EQ(t.pictureFolders, QStringList{QFileInfo(withBom).absolutePath()});

    try {
        loadTemplate(latin);
        ADD_FAILURE() << "no error";
    } catch (const TemplateError &error) {
        EXPECT_EQ(error.line(), 0);
        EXPECT_TRUE(error.message().contains(QStringLiteral("není text v kódování UTF-8"))) << error.message().toStdString();
    }
    EXPECT_THROW(loadTemplate(dir.filePath(QStringLiteral("není.pts"))), TemplateError);
}

TEST(TemplateParse, SampleTemplatesAreSound)
{
    for (const char *name : {"Formuláře/Pokladní doklad.pts", "Sestavy/Seznam dokladů.pts"}) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(loadTemplate(reporttest::fixtureDir() + u'/' + QString::fromUtf8(name)));
    }
}

} // namespace
