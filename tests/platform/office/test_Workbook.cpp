// Workbooks made and changed in-process, read back by LibreOffice: values, Czech texts, numbers
// and dates with their formats, bold rows, fills and widths, sheets added, moved and deleted, a
// template filled with its formatting and formulas kept, rows and blocks inserted, and hostile
// input refused with a Czech message.
#include "OfficeFixtures.h"
#include "OfficeTestSupport.h"
#include "tests/support/OfficeReader.h"
#include "platform/office/CellInput.h"
#include "platform/office/OfficeError.h"
#include "platform/office/Package.h"
#include "platform/office/Workbook.h"
#include "tests/support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using office::ErrorCode;
using office::OfficeError;
using office::Workbook;
using officetest::errorOf;
using kvtest::ReadSheet;

namespace {

const QString Czech = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy ĚŠČŘŽÝÁÍÉÚŮŤĎŇ");

// Writes data to name inside dir and returns its path. The QFile closes, and so flushes, when it
// goes out of scope at the return, before any caller opens the path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
    return path;
}

// Serializes the workbook into sešit.xlsx in a temporary folder and has it read back. The folder
// is removed when this function returns, so the reading has to finish inside the return
// expression, as it does here.
QList<ReadSheet> readBack(const Workbook &workbook)
{
    QTemporaryDir dir;
    return kvtest::readWorkbook(writeFile(dir, QStringLiteral("sešit.xlsx"), workbook.toData()));
}

// Collects the sheet names in the order they were read, so comparing the list checks sheet order
// as well as names.
QStringList names(const QList<ReadSheet> &sheets)
{
    QStringList list;
    for (const ReadSheet &s : sheets)
        list.append(s.name);
    return list;
}

// Loads the fixture invoice template with its sheets Faktura and Šablona. The second argument is
// the file name that error messages begin with, as the broken-file checks at the end show.
Workbook invoice()
{
    return Workbook::fromData(officetest::invoiceTemplate(), QStringLiteral("Soubor faktura.xlsx"));
}

} // namespace

TEST(Workbook, WhatIsWrittenReadsBackInLibreOffice)
{
    Workbook w;
    // A sheet name that reads like a date must stay a plain name; it comes back unchanged as the
    // first sheet's name.
    w.setSheetName(1, QStringLiteral("15.03.2024"));
    // Bold is set per row: isBold on column 7 of row 2 below is true although nothing was written
    // there.
    w.setRowBold(1, 1, true);
    w.setRowBold(1, 2, true);
    w.setColumnWidth(1, 1, 40);
    // Markup, an escaped entity, both quote kinds, the control characters U+0001 and U+001F, and
    // text shaped like the spreadsheet format's _xHHHH_ escape must all come back exactly as
    // given, not interpreted.
    const QString hostile = QStringLiteral("<b>&amp; \"uvozovky\" 'apostrofy' & < > ") + QChar(0x01) + QChar(0x1F) + QStringLiteral("_x0041_");
    // The longest text a cell accepts, made of a letter that takes two bytes in UTF-8, so its byte
    // length is twice its character count.
    const QString longest(office::MaxCellText, u'ž');
    const QStringList texts = {Czech, QStringLiteral("1 234,50"), QStringLiteral("12.5"), QStringLiteral("15.03.2024"),
                               QStringLiteral("007"), QStringLiteral("=1+1"), QStringLiteral("první\ndruhý"), hostile, longest,
                               QStringLiteral("Cena 12 € – 𝄞 ✓")}; // characters of three and four bytes
    // Text i goes into row 3, column i + 1, so texts[0] is A3 and texts[9] is J3.
    for (int i = 0; i < texts.size(); ++i)
        w.setCellText(1, 3, i + 1, texts[i]);
    w.setCellText(1, 1, 1, QStringLiteral("Přehled tržeb"));
    // The format is set before the text. The text that follows keeps it, so LibreOffice sees
    // ###.## on A4 rather than a format picked from the text.
    w.setNumberFormat(1, 4, 1, QStringLiteral("###.##"));
    w.setCellText(1, 4, 1, QStringLiteral("12.5"));
    // The colour integer carries red in its low byte and blue in its high one: 0x80FFFF reads back
    // as #FFFF80 and 0x0080FF as #FF8000.
    w.setRowColor(1, 3, 0x80FFFF);
    w.setRowColor(1, 4, 0x0080FF);
    // addSheet returns the position the new sheet took, here 2, after the single existing sheet.
    EXPECT_EQ(w.addSheet(2), 2);
    w.setSheetName(2, QStringLiteral("Příjmy"));
    w.setCellText(2, 1, 1, QStringLiteral("1.1.2026"));

    // Our own reading gives back what was written.
    const Workbook again = Workbook::fromData(w.toData(), QStringLiteral("sešit"));
    // Only the texts that stay texts are compared here. 1 234,50, 12.5 and 15.03.2024 (indexes 1
    // to 3) become a number or a date and are checked on their own below.
    for (const int i : {0, 4, 5, 6, 7, 8, 9})
        EXPECT_EQ(again.cellText(1, 3, i + 1), texts[i]) << i;
    // 1 234,50 is stored as the number 1234.5. cellText shows it with a decimal comma and without
    // the trailing zero, while the format chosen for it keeps grouping and two decimals.
    EXPECT_EQ(again.cellText(1, 3, 2), QStringLiteral("1234,5"));
    EXPECT_EQ(again.cellText(1, 3, 4), QStringLiteral("15.03.2024"));
    EXPECT_EQ(again.numberFormat(1, 3, 2), QStringLiteral("#,##0.00"));
    EXPECT_TRUE(again.isBold(1, 2, 7));
    // A row fill reaches far past the written cells: column 20 of row 3 has it too.
    EXPECT_EQ(again.fillColor(1, 3, 20), 0x80FFFF);
    EXPECT_DOUBLE_EQ(again.columnWidth(1, 1), 40);

    const QList<ReadSheet> sheets = readBack(w);
    ASSERT_EQ(names(sheets), (QStringList{QStringLiteral("15.03.2024"), QStringLiteral("Příjmy")}));
    const ReadSheet &s = sheets[0];
    EXPECT_EQ(s.text(1, 1), QStringLiteral("Přehled tržeb"));
    EXPECT_TRUE(s.cell(1, 1).bold);
    EXPECT_EQ(s.text(3, 1), Czech);
    EXPECT_EQ(s.cell(3, 2).value, QStringLiteral("1234.5"));
    EXPECT_EQ(s.cell(3, 2).format, QStringLiteral("#,##0.00"));
    EXPECT_EQ(s.cell(3, 3).value, QStringLiteral("12.5"));
    // The date is stored as the day number 45366 with a day-month-year format. The format is
    // compared upper-cased because its letters may come back in either case.
    EXPECT_EQ(s.cell(3, 4).value, QStringLiteral("45366"));
    EXPECT_EQ(s.cell(3, 4).format.toUpper(), QStringLiteral("DD.MM.YYYY"));
    EXPECT_EQ(s.text(3, 5), QStringLiteral("007"));
    // The leading zero keeps 007 a text: it has a displayed text but no numeric value.
    EXPECT_TRUE(s.cell(3, 5).value.isEmpty());
    // Text beginning with an equals sign stays text and is not turned into a formula.
    EXPECT_EQ(s.text(3, 6), QStringLiteral("=1+1"));
    EXPECT_EQ(s.text(3, 7), QStringLiteral("první\ndruhý"));
    EXPECT_EQ(s.text(3, 8), hostile);
    EXPECT_EQ(s.text(3, 9), longest);
    EXPECT_EQ(s.text(3, 10), texts[9]);
    EXPECT_EQ(s.cell(3, 1).background, QStringLiteral("#FFFF80"));
    EXPECT_EQ(s.cell(4, 1).background, QStringLiteral("#FF8000"));
    EXPECT_EQ(s.cell(4, 1).format, QStringLiteral("###.##"));
    // 1.1.2026 on the second sheet becomes a date as well, day number 46023.
    EXPECT_EQ(sheets[1].cell(1, 1).value, QStringLiteral("46023"));
}

TEST(Workbook, DatesOfAWorkbookCountingFrom1904LandOnTheirDay)
{
    // A workbook of the 1904 date system, as an old Mac spreadsheet saves it.
    office::Package package = office::Package::read(Workbook().toData(), QStringLiteral("x"));
    // The date system is switched by inserting a workbookPr element before bookViews. This relies
    // on the freshly written workbook.xml having a bookViews element; without one the text would
    // stay unchanged.
    QString book = package.text(QStringLiteral("xl/workbook.xml"));
    book.replace(QStringLiteral("<bookViews>"), QStringLiteral("<workbookPr date1904=\"1\"/><bookViews>"));
    package.setText(QStringLiteral("xl/workbook.xml"), book);
    Workbook w = Workbook::fromData(package.write(), QStringLiteral("šablona 1904.xlsx"));

    w.setCellText(1, 1, 1, QStringLiteral("15.03.2024"));
    w.setCellText(1, 2, 1, QStringLiteral("1.1.1904 12:30"));
    w.setCellText(1, 3, 1, QStringLiteral("31.12.1903")); // before the workbook's first day
    EXPECT_EQ(w.cellText(1, 1, 1), QStringLiteral("15.03.2024"));
    // No day number exists before the 1904 system's first day, so this text stays as typed and
    // reads back unchanged.
    EXPECT_EQ(w.cellText(1, 3, 1), QStringLiteral("31.12.1903"));
    EXPECT_EQ(w.formula(1, 3, 1), QString());

    const QList<ReadSheet> sheets = readBack(w);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].text(1, 1), QStringLiteral("15.03.2024")) << "not four years and a day late";
    // The stored day number is the 1900-system number 45366 less office::Date1904Offset. Storing
    // 45366 unchanged would make LibreOffice, counting from 1904, show a later date.
    EXPECT_EQ(sheets[0].cell(1, 1).value, QString::number(45366 - office::Date1904Offset));
    EXPECT_EQ(sheets[0].text(2, 1), QStringLiteral("1.1.1904 12:30"));
    EXPECT_EQ(sheets[0].text(3, 1), QStringLiteral("31.12.1903"));
    EXPECT_TRUE(sheets[0].cell(3, 1).value.isEmpty()) << "kept as text";

    // Read again from the file, a 1904 workbook's dates read as their days.
    EXPECT_EQ(Workbook::fromData(w.toData(), QStringLiteral("x")).cellText(1, 1, 1), QStringLiteral("15.03.2024"));
}

TEST(Workbook, TemplateKeepsItsFormattingAndFormulas)
{
    Workbook w = invoice();
    EXPECT_EQ(w.sheetCount(), 2);
    // Sheet lookup by name ignores case: šablona finds Šablona, sheet 2.
    EXPECT_EQ(w.sheetNumber(QStringLiteral("šablona")), 2);
    EXPECT_EQ(w.cellText(1, 1, 1), QStringLiteral("Faktura č."));
    EXPECT_EQ(w.cellText(1, 2, 1), QStringLiteral("Odběratel: viz níže"));
    EXPECT_EQ(w.formula(1, 8, 2), QStringLiteral("SUM(B5:B7)"));
    EXPECT_EQ(w.formula(1, 9, 3), QStringLiteral("B9*2")); // a shared formula, each cell its own
    EXPECT_EQ(w.cellText(2, 1, 1), QStringLiteral("2;3"));
    // A width the template sets is read to its full fraction.
    EXPECT_DOUBLE_EQ(w.columnWidth(1, 3), 15.7109375);
    EXPECT_DOUBLE_EQ(w.columnWidth(1, 4), 8.43);

    // Characters with XML meaning are escaped on writing, and LibreOffice shows them as typed.
    w.setCellText(1, 2, 2, QStringLiteral("Jan Novák & syn <s.r.o.>"));
    w.setCellText(1, 5, 1, QStringLiteral("Konzultace"));
    // B5 already has a currency format in the template. The number written into it keeps that
    // format, instead of getting #,##0.00 from the text as in a fresh workbook.
    w.setCellText(1, 5, 2, QStringLiteral("1 234,50"));
    w.setCellText(1, 6, 2, QStringLiteral("100"));
    w.setCellText(1, 7, 2, QStringLiteral("2.5"));
    EXPECT_EQ(w.numberFormat(1, 5, 2), QStringLiteral("#,##0.00\\ \"Kč\"")); // the template's own stays

    const QByteArray data = w.toData();
    const office::Package package = office::Package::read(data, QStringLiteral("výsledek"));
    // The written package drops xl/calcChain.xml but keeps the template's other parts: document
    // properties, the defined name Faktura!$A$1:$C$9, the page header and the x14ac:dyDescent row
    // attribute.
    EXPECT_FALSE(package.contains(QStringLiteral("xl/calcChain.xml")));
    EXPECT_TRUE(package.contains(QStringLiteral("docProps/core.xml")));
    EXPECT_TRUE(package.text(QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("Faktura!$A$1:$C$9")));
    EXPECT_TRUE(package.text(QStringLiteral("xl/worksheets/sheet1.xml")).contains(QStringLiteral("<oddHeader>&amp;CFaktura</oddHeader>")));
    EXPECT_TRUE(package.text(QStringLiteral("xl/worksheets/sheet1.xml")).contains(QStringLiteral("x14ac:dyDescent=\"0.3\"")));

    const QList<ReadSheet> sheets = readBack(w);
    ASSERT_EQ(names(sheets), (QStringList{QStringLiteral("Faktura"), QStringLiteral("Šablona")}));
    const ReadSheet &s = sheets[0];
    EXPECT_EQ(s.text(1, 1), QStringLiteral("Faktura č."));
    EXPECT_TRUE(s.cell(1, 1).bold);
    EXPECT_EQ(s.cell(1, 1).columnSpan, 3);
    EXPECT_EQ(s.text(2, 1), QStringLiteral("Odběratel: viz níže"));
    EXPECT_EQ(s.text(2, 2), QStringLiteral("Jan Novák & syn <s.r.o.>"));
    EXPECT_EQ(s.cell(4, 1).background, QStringLiteral("#FFFF00"));
    EXPECT_EQ(s.cell(5, 2).value, QStringLiteral("1234.5"));
    EXPECT_TRUE(s.cell(5, 2).format.contains(QStringLiteral("Kč"))) << s.cell(5, 2).format.toStdString();
    // SUM(B5:B7) adds the three written prices: 1234.5 + 100 + 2.5 = 1337.
    EXPECT_EQ(s.cell(8, 2).value, QStringLiteral("1337"));
    // C8 doubles B8, so 1337 × 2 = 2674. C9 doubles the empty B9 and gives 0.
    EXPECT_EQ(s.cell(8, 3).value, QStringLiteral("2674"));
    EXPECT_EQ(s.cell(9, 3).value, QStringLiteral("0"));
}

TEST(Workbook, RowsAndBlocksInsertedMoveCellsFormulasAndMergesDown)
{
    Workbook w = invoice();
    // A cell in column D, outside the template's block, shows which inserts move whole rows and
    // which move only columns A to C.
    w.setCellText(1, 9, 4, QStringLiteral("beside"));
    // Whole rows before the prices' second row: the total takes them in.
    w.insertRows(1, 6, 2);
    // insertRows(1, 6, 2) puts two empty rows before row 6. SUM(B5:B7) moves from row 8 to row 10
    // and, because its range spans the inserted rows, becomes SUM(B5:B9). C8's B8*2 becomes C10's
    // B10*2.
    EXPECT_EQ(w.formula(1, 10, 2), QStringLiteral("SUM(B5:B9)"));
    EXPECT_EQ(w.formula(1, 10, 3), QStringLiteral("B10*2"));
    EXPECT_EQ(w.cellText(1, 11, 4), QStringLiteral("beside"));
    EXPECT_TRUE(w.cellText(1, 6, 2).isEmpty());
    EXPECT_EQ(w.numberFormat(1, 6, 2), w.numberFormat(1, 5, 2)); // the format of the row above
    // Rows 5 to 9 get the values 5 to 9, so the total becomes 35 and the doubled total 70, as
    // checked at the end.
    for (int r = 5; r <= 9; ++r)
        w.setCellText(1, r, 2, QString::number(r));

    // The template block (A1:C2 of "Šablona") inserted at the top of the invoice twice, as the
    // report runner lays out one block per record; only columns A to C move down.
    const office::CellRange block = *office::parseRange(u"A1:C2");
    // Each pass inserts A1:C2 of sheet 2 at the top of sheet 1 and fills its second row. The
    // second pass pushes the first copy down two rows, so Židle ends in rows 1–2, Stůl in rows
    // 3–4, the title in row 5 and the total in row 14.
    for (const char *name : {"Stůl", "Židle"}) {
        w.insertCopy(2, block, 1, 1, 1);
        w.setCellText(1, 2, 1, QString::fromUtf8(name));
        w.setCellText(1, 2, 2, QStringLiteral("10,5"));
    }
    // The copied formula follows its copy: B2*2 in the newer block and B4*2 in the block pushed
    // down.
    EXPECT_EQ(w.formula(1, 2, 3), QStringLiteral("B2*2"));
    EXPECT_EQ(w.formula(1, 4, 3), QStringLiteral("B4*2"));
    // The total's range moves with its rows, four rows down, from B5:B9 to B9:B13.
    EXPECT_EQ(w.formula(1, 14, 2), QStringLiteral("SUM(B9:B13)"));
    EXPECT_EQ(w.cellText(1, 11, 4), QStringLiteral("beside")); // column D did not move
    EXPECT_EQ(w.cellText(1, 5, 1), QStringLiteral("Faktura č."));
    EXPECT_EQ(w.cellText(2, 2, 1), QStringLiteral("##NAZEV")); // the source stays as it was

    const QList<ReadSheet> sheets = readBack(w);
    ASSERT_EQ(sheets.size(), 2);
    const ReadSheet &s = sheets[0];
    EXPECT_EQ(s.text(2, 1), QStringLiteral("Židle"));
    EXPECT_EQ(s.text(4, 1), QStringLiteral("Stůl"));
    EXPECT_EQ(s.cell(2, 3).value, QStringLiteral("21"));
    EXPECT_EQ(s.cell(4, 3).value, QStringLiteral("21"));
    EXPECT_EQ(s.text(5, 1), QStringLiteral("Faktura č."));
    EXPECT_EQ(s.cell(5, 1).columnSpan, 3);                    // the merged title moved with its cells
    EXPECT_EQ(s.cell(14, 2).value, QStringLiteral("35"));     // 5 + 6 + 7 + 8 + 9
    EXPECT_EQ(s.cell(14, 3).value, QStringLiteral("70"));
}

TEST(Workbook, SheetsAreAddedMovedDeletedAndSelected)
{
    Workbook w = invoice();
    // Adding at position 1 pushes Faktura to 2 and Šablona to 3. The new sheet takes the next
    // default name.
    EXPECT_EQ(w.addSheet(1), 1);
    EXPECT_EQ(w.sheetName(1), QStringLiteral("List1"));
    w.setCellText(1, 1, 1, QStringLiteral("první")); // LibreOffice's HTML leaves empty sheets out
    EXPECT_EQ(w.addSheet(4), 4);
    EXPECT_EQ(w.sheetName(4), QStringLiteral("List2"));
    w.setCellText(4, 1, 1, QStringLiteral("poslední"));
    // The order before is List1, Faktura, Šablona, List2. Moving 2 to 4 gives List1, Šablona,
    // List2, Faktura, and deleting 2 leaves List1, List2, Faktura.
    w.moveSheet(2, 4); // "Faktura" to the end
    w.deleteSheet(2);  // "Šablona"
    w.selectSheet(3);
    EXPECT_EQ(w.sheetCount(), 3);
    EXPECT_EQ(w.selectedSheet(), 3);
    EXPECT_EQ(w.sheetName(3), QStringLiteral("Faktura"));

    const office::Package package = office::Package::read(w.toData(), QStringLiteral("výsledek"));
    const QString workbook = package.text(QStringLiteral("xl/workbook.xml"));
    // Positions in the API count from 1 and those in workbook.xml from 0. The selected third sheet
    // is activeTab 2, and Faktura's defined name now points to localSheetId 2.
    EXPECT_TRUE(workbook.contains(QStringLiteral("localSheetId=\"2\">Faktura!$A$1:$C$9<"))) << workbook.toStdString();
    EXPECT_TRUE(workbook.contains(QStringLiteral("activeTab=\"2\"")));
    EXPECT_FALSE(package.contains(QStringLiteral("xl/worksheets/sheet2.xml")));

    const QList<ReadSheet> sheets = readBack(w);
    EXPECT_EQ(names(sheets), (QStringList{QStringLiteral("List1"), QStringLiteral("List2"), QStringLiteral("Faktura")}));
    ASSERT_EQ(sheets.size(), 3);
    EXPECT_EQ(sheets[1].text(1, 1), QStringLiteral("poslední"));
    EXPECT_EQ(sheets[2].text(1, 1), QStringLiteral("Faktura č."));
}

TEST(Workbook, AChartSheetIsKeptAndNotCounted)
{
    Workbook w = Workbook::fromData(officetest::invoiceTemplate(true), QStringLiteral("Soubor graf.xlsx"));
    // The chart sheet Graf is kept in the file but not counted, so positions 1 and 2 are Faktura
    // and Šablona.
    ASSERT_EQ(w.sheetCount(), 2);
    EXPECT_EQ(w.sheetName(2), QStringLiteral("Šablona"));
    // The new sheet gets the next sheetId, 4, and a new relationship id. The existing sheets keep
    // their sheetIds and r:ids.
    w.addSheet(1);
    w.selectSheet(3);
    const QString workbook = office::Package::read(w.toData(), QStringLiteral("x")).text(QStringLiteral("xl/workbook.xml"));
    // The chart sheet counts in workbook.xml. With List1, Faktura, Graf and Šablona at indexes 0
    // to 3, worksheet 3 (Šablona) becomes activeTab 3, and the local names of Faktura and Šablona
    // point to 1 and 3.
    EXPECT_TRUE(workbook.contains(QStringLiteral("<sheet name=\"List1\" sheetId=\"4\" r:id=\"rId7\"/><sheet name=\"Faktura\" sheetId=\"1\" r:id=\"rId1\"/>"
                                                 "<sheet name=\"Graf\" sheetId=\"3\" r:id=\"rId6\"/><sheet name=\"Šablona\"")))
        << workbook.toStdString();
    EXPECT_TRUE(workbook.contains(QStringLiteral("localSheetId=\"1\">Faktura!")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("localSheetId=\"3\">'Šablona'!")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("activeTab=\"3\"")));
}

TEST(Workbook, HostileInputIsRefusedWithACzechMessageAndChangesNothing)
{
    Workbook w = invoice();

    // Text of 40000 characters is over the cell limit. The error names the limit, and the cell
    // keeps its template text.
    OfficeError e = errorOf([&] { w.setCellText(1, 1, 1, QString(40000, u'x')); });
    EXPECT_EQ(e.code(), ErrorCode::BadArgument);
    EXPECT_TRUE(e.message().contains(QStringLiteral("nejvýše 32767 znaků"))) << e.message().toStdString();
    EXPECT_EQ(w.cellText(1, 1, 1), QStringLiteral("Faktura č."));

    // Sheets are numbered from 1, so both 5 of 2 and 0 are refused as NoSuchSheet. The message
    // gives the number asked for and the count.
    e = errorOf([&] { w.setCellText(5, 1, 1, QStringLiteral("x")); });
    EXPECT_EQ(e.code(), ErrorCode::NoSuchSheet);
    EXPECT_EQ(e.message(), QStringLiteral("Sešit nemá list číslo 5 (má 2 listů)."));
    EXPECT_EQ(errorOf([&] { w.cellText(0, 1, 1); }).code(), ErrorCode::NoSuchSheet);
    // Row 0 and column 16385, one past the last of 16384 columns, are refused as BadArgument.
    EXPECT_EQ(errorOf([&] { w.setCellText(1, 0, 1, QStringLiteral("x")); }).code(), ErrorCode::BadArgument);
    EXPECT_EQ(errorOf([&] { w.setCellText(1, 1, 16385, QStringLiteral("x")); }).code(), ErrorCode::BadArgument);
    // A slash cannot appear in a sheet name. A new name is compared with the others ignoring case,
    // so ŠABLONA clashes with Šablona.
    EXPECT_EQ(errorOf([&] { w.setSheetName(1, QStringLiteral("a/b")); }).code(), ErrorCode::BadArgument);
    EXPECT_EQ(errorOf([&] { w.setSheetName(1, QStringLiteral("ŠABLONA")); }).message(),
              QStringLiteral("List s názvem „ŠABLONA“ už v sešitu je."));
    // 32 characters is one more than a sheet name may have.
    EXPECT_EQ(errorOf([&] { w.setSheetName(1, QString(32, u'a')); }).code(), ErrorCode::BadArgument);
    // A width of 300 is out of range, and inserting MaxRows rows at row 1 would push its contents
    // past the last row.
    EXPECT_EQ(errorOf([&] { w.setColumnWidth(1, 1, 300); }).code(), ErrorCode::BadArgument);
    EXPECT_EQ(errorOf([&] { w.insertRows(1, 1, office::MaxRows); }).code(), ErrorCode::BadArgument);
    // After Šablona is deleted one sheet is left, and deleting the last sheet is refused.
    w.deleteSheet(2);
    EXPECT_EQ(errorOf([&] { w.deleteSheet(1); }).code(), ErrorCode::BadArgument);
    EXPECT_EQ(w.sheetCount(), 1);

    // Broken files: each a message naming the file, never a crash.
    const QByteArray good = officetest::invoiceTemplate();
    // This package gets as far as its sheet. The relationship target s.xml resolves against xl/ to
    // xl/s.xml, whose XML has an unclosed c element.
    QByteArray brokenSheet = kvtest::zipParts({{QStringLiteral("[Content_Types].xml"), QByteArray("<Types/>")},
                                                   {QStringLiteral("xl/workbook.xml"),
                                                    QByteArray("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\""
                                                               " xmlns:r=\"r\"><sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")},
                                                   {QStringLiteral("xl/_rels/workbook.xml.rels"),
                                                    QByteArray("<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"s.xml\"/></Relationships>")},
                                                   {QStringLiteral("xl/s.xml"), QByteArray("<worksheet><sheetData><row><c></row></worksheet>")}});
    // The broken inputs are a ZIP signature followed by junk, the template cut in half, plain
    // text, a valid ZIP with no workbook in it, and the package above.
    const QList<QByteArray> broken = {
        QByteArray("PK\x03\x04 not really a zip", 22),
        good.left(good.size() / 2),
        QByteArray("just text"),
        kvtest::zipParts({{QStringLiteral("a.txt"), QByteArray("hello")}}),
        brokenSheet,
    };
    for (const QByteArray &data : broken) {
        // Each is reported as Broken, with a message that starts with the name passed to fromData.
        const OfficeError error = errorOf([&] { Workbook::fromData(data, QStringLiteral("Soubor šablona.xlsx")); });
        EXPECT_EQ(error.code(), ErrorCode::Broken);
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Soubor šablona.xlsx nelze přečíst, je poškozený"))) << error.message().toStdString();
    }
}
