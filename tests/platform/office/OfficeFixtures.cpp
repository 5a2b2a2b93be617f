/*
 * Builds in-memory OOXML packages for the office tests: a small workbook with two worksheets, and
 * optionally a chart sheet between them, plus a one-section word-processing document. Each part is
 * an XML string that part() prefixes with the same XML declaration. The name/content pairs are
 * then handed to kvtest::zipParts, whose bytes the builders return. The fixtures bundle shared
 * strings, rich text, shared formulas, a calculation chain, merged cells, print areas, a text box
 * and placeholders broken across runs into one file, so code that reads or rewrites these packages
 * meets them together.
 */
#include "OfficeFixtures.h"

#include "tests/support/OfficeReader.h"

namespace officetest {

namespace {

// The declaration ends with CRLF and is identical on every part, so every part begins with the
// same bytes.
const QByteArray Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// The part name is converted with fromLatin1, so names passed here must stay within Latin-1. Every
// name used below is plain ASCII.
QPair<QString, QByteArray> part(const char *name, const QByteArray &xml)
{
    return {QString::fromLatin1(name), Declaration + xml};
}

} // namespace

// When withChartSheet is true, a chart sheet named "Graf" is placed second in the sheet order.
// This shifts the template sheet "Šablona" from index 1 to index 2.
QByteArray invoiceTemplate(bool withChartSheet)
{
    // The chart sheet keeps sheetId 3 but sits between the two worksheets. Its r:id of rId6
    // follows the five relationships already in the workbook rels.
    const QByteArray chartSheet = withChartSheet ? QByteArray("<sheet name=\"Graf\" sheetId=\"3\" r:id=\"rId6\"/>") : QByteArray();
    // Empty when there is no chart sheet, so the rels list ends after rId5. Otherwise it adds the
    // rId6 relationship to chartsheets/sheet1.xml.
    const QByteArray chartRel = withChartSheet ? QByteArray("<Relationship Id=\"rId6\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet\" Target=\"chartsheets/sheet1.xml\"/>") : QByteArray();
    // The shared-string table has eight entries, indexed 0 to 7. Sheet 1 uses entries 0 to 4
    // (entry 1 is rich text in two runs), and sheet 2 uses entries 5 to 7 ("2;3", "##NAZEV",
    // "##CENA"). Cell styles index cellXfs: 1 is the bold 14-point font, 2 is the solid fill with
    // thin borders, and 3 is custom number format 164 with borders. The localSheetId of the second
    // print area follows the sheet order: "1" without the chart sheet, "2" with it. In calcChain,
    // i="1" applies to B8 and is carried on to C8 and C9, which share formula si 0 over C8:C9; C2
    // then switches to sheet 2.
    QList<QPair<QString, QByteArray>> parts = {
        part("[Content_Types].xml",
             "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
             "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
             "<Override PartName=\"/xl/worksheets/sheet2.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
             "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
             "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
             "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/>"
             "<Override PartName=\"/docProps/core.xml\" ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
             "<Override PartName=\"/docProps/app.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
             "</Types>"),
        part("_rels/.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" Target=\"docProps/app.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
             "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
             "</Relationships>"),
        part("docProps/app.xml",
             "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\"><Application>Microsoft Excel</Application></Properties>"),
        part("docProps/core.xml",
             "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
             "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:creator>Účetní</dc:creator></cp:coreProperties>"),
        part("xl/workbook.xml",
             "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
             "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" mc:Ignorable=\"x15\" "
             "xmlns:x15=\"http://schemas.microsoft.com/office/spreadsheetml/2010/11/main\">"
             "<fileVersion appName=\"xl\" lastEdited=\"7\" lowestEdited=\"7\" rupBuild=\"22228\"/>"
             "<workbookPr defaultThemeVersion=\"166925\"/>"
             "<bookViews><workbookView xWindow=\"0\" yWindow=\"0\" windowWidth=\"28800\" windowHeight=\"12300\" activeTab=\"0\"/></bookViews>"
             "<sheets><sheet name=\"Faktura\" sheetId=\"1\" r:id=\"rId1\"/>" + chartSheet + "<sheet name=\"Šablona\" sheetId=\"2\" r:id=\"rId2\"/></sheets>"
             "<definedNames><definedName name=\"_xlnm.Print_Area\" localSheetId=\"0\">Faktura!$A$1:$C$9</definedName>"
             "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"" + QByteArray(withChartSheet ? "2" : "1") + "\">'Šablona'!$A$1:$C$2</definedName></definedNames>"
             "<calcPr calcId=\"191029\"/>"
             "</workbook>"),
        part("xl/_rels/workbook.xml.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet2.xml\"/>"
             "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
             "<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
             "<Relationship Id=\"rId5\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain\" Target=\"calcChain.xml\"/>"
             + chartRel + "</Relationships>"),
        part("xl/styles.xml",
             "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" mc:Ignorable=\"x14ac\" "
             "xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\">"
             "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"#,##0.00\\ &quot;Kč&quot;\"/></numFmts>"
             "<fonts count=\"2\" x14ac:knownFonts=\"1\">"
             "<font><sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/><family val=\"2\"/><charset val=\"238\"/><scheme val=\"minor\"/></font>"
             "<font><b/><sz val=\"14\"/><color theme=\"1\"/><name val=\"Calibri\"/><family val=\"2\"/><charset val=\"238\"/><scheme val=\"minor\"/></font>"
             "</fonts>"
             "<fills count=\"3\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>"
             "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFFFF00\"/><bgColor indexed=\"64\"/></patternFill></fill></fills>"
             "<borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>"
             "<border><left style=\"thin\"><color indexed=\"64\"/></left><right style=\"thin\"><color indexed=\"64\"/></right>"
             "<top style=\"thin\"><color indexed=\"64\"/></top><bottom style=\"thin\"><color indexed=\"64\"/></bottom><diagonal/></border></borders>"
             "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
             "<cellXfs count=\"4\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
             "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
             "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"2\" borderId=\"1\" xfId=\"0\" applyFill=\"1\" applyBorder=\"1\"/>"
             "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyNumberFormat=\"1\" applyBorder=\"1\"/></cellXfs>"
             "<cellStyles count=\"1\"><cellStyle name=\"Normální\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
             "<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium2\" defaultPivotStyle=\"PivotStyleLight16\"/>"
             "</styleSheet>"),
        part("xl/sharedStrings.xml",
             "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"8\" uniqueCount=\"8\">"
             "<si><t>Faktura č.</t></si>"
             "<si><r><t xml:space=\"preserve\">Odběratel: </t></r><r><rPr><b/><sz val=\"11\"/><rFont val=\"Calibri\"/></rPr><t>viz níže</t></r></si>"
             "<si><t>Položka</t></si><si><t>Cena</t></si><si><t>Celkem</t></si>"
             "<si><t>2;3</t></si><si><t>##NAZEV</t></si><si><t>##CENA</t></si>"
             "</sst>"),
        part("xl/calcChain.xml",
             "<calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><c r=\"B8\" i=\"1\"/><c r=\"C8\"/><c r=\"C9\"/><c r=\"C2\" i=\"2\"/></calcChain>"),
        part("xl/worksheets/sheet1.xml",
             "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
             "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" mc:Ignorable=\"x14ac\" "
             "xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\">"
             "<dimension ref=\"A1:C9\"/>"
             "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"><selection activeCell=\"B5\" sqref=\"B5\"/></sheetView></sheetViews>"
             "<sheetFormatPr defaultRowHeight=\"15\" x14ac:dyDescent=\"0.25\"/>"
             "<cols><col min=\"1\" max=\"1\" width=\"30.7109375\" customWidth=\"1\"/><col min=\"2\" max=\"3\" width=\"15.7109375\" customWidth=\"1\"/></cols>"
             "<sheetData>"
             "<row r=\"1\" spans=\"1:3\" ht=\"18.75\" x14ac:dyDescent=\"0.3\"><c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\"/><c r=\"C1\" s=\"1\"/></row>"
             "<row r=\"2\" spans=\"1:3\" x14ac:dyDescent=\"0.25\"><c r=\"A2\" t=\"s\"><v>1</v></c></row>"
             "<row r=\"4\" spans=\"1:3\" x14ac:dyDescent=\"0.25\"><c r=\"A4\" s=\"2\" t=\"s\"><v>2</v></c><c r=\"B4\" s=\"2\" t=\"s\"><v>3</v></c></row>"
             "<row r=\"5\" spans=\"1:3\" x14ac:dyDescent=\"0.25\"><c r=\"A5\" s=\"2\"/><c r=\"B5\" s=\"3\"/></row>"
             "<row r=\"6\" spans=\"1:3\" x14ac:dyDescent=\"0.25\"><c r=\"A6\" s=\"2\"/><c r=\"B6\" s=\"3\"/></row>"
             "<row r=\"7\" spans=\"1:3\" x14ac:dyDescent=\"0.25\"><c r=\"A7\" s=\"2\"/><c r=\"B7\" s=\"3\"/></row>"
             "<row r=\"8\" spans=\"1:3\" x14ac:dyDescent=\"0.25\"><c r=\"A8\" s=\"1\" t=\"s\"><v>4</v></c>"
             "<c r=\"B8\" s=\"3\"><f>SUM(B5:B7)</f><v>0</v></c><c r=\"C8\"><f t=\"shared\" ref=\"C8:C9\" si=\"0\">B8*2</f><v>0</v></c></row>"
             "<row r=\"9\" spans=\"1:3\" x14ac:dyDescent=\"0.25\"><c r=\"C9\"><f t=\"shared\" si=\"0\"/><v>0</v></c></row>"
             "</sheetData>"
             "<mergeCells count=\"1\"><mergeCell ref=\"A1:C1\"/></mergeCells>"
             "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.78740157499999996\" bottom=\"0.78740157499999996\" header=\"0.3\" footer=\"0.3\"/>"
             "<pageSetup paperSize=\"9\" orientation=\"portrait\"/>"
             "<headerFooter><oddHeader>&amp;CFaktura</oddHeader></headerFooter>"
             "</worksheet>"),
        part("xl/worksheets/sheet2.xml",
             "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<dimension ref=\"A1:C2\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
             "<sheetFormatPr defaultRowHeight=\"15\"/>"
             "<sheetData>"
             "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>"
             "<row r=\"2\"><c r=\"A2\" s=\"2\" t=\"s\"><v>6</v></c><c r=\"B2\" s=\"3\" t=\"s\"><v>7</v></c><c r=\"C2\" s=\"3\"><f>B2*2</f><v>0</v></c></row>"
             "</sheetData>"
             "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
             "</worksheet>"),
    };
    // The chart-sheet part is appended only when the workbook lists the sheet and its
    // relationship, so the three pieces appear or vanish together.
    if (withChartSheet)
        parts.append(part("xl/chartsheets/sheet1.xml",
                          "<chartsheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                          "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews></chartsheet>"));
    // The part list is passed to kvtest::zipParts in the order built above, with the chart sheet,
    // when present, last.
    return kvtest::zipParts(parts);
}

// The contract document spreads its placeholders in different ways. In the body, <JMENO> is split
// over four runs, separated by proofErr markers and a bookmark around "NO". In the header it is
// split over two runs, and in the table cell <CENA> is split over two runs. Single runs hold
// <adresa> and "<CENA> Kč" after a tab, and a text box inside an mc:AlternateContent choice holds
// another <JMENO>.
QByteArray contractTemplate()
{
    // The shared set of namespace declarations, spliced into the root elements of styles, header
    // and document. It marks the w14 prefix as ignorable through mc:Ignorable.
    const QByteArray w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                         "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
                         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                         "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\" "
                         "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
                         "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" mc:Ignorable=\"w14\"";
    // The document rels reach the header as rId2, and the section properties at the end of the
    // body refer back to it through that same id as the default header.
    return kvtest::zipParts({
        part("[Content_Types].xml",
             "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
             "<Override PartName=\"/word/header1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>"
             "<Override PartName=\"/word/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
             "</Types>"),
        part("_rels/.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
             "</Relationships>"),
        part("word/_rels/document.xml.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" Target=\"header1.xml\"/>"
             "</Relationships>"),
        part("word/styles.xml",
             "<w:styles " + w + "><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\"/>"
             "<w:sz w:val=\"22\"/><w:lang w:val=\"cs-CZ\"/></w:rPr></w:rPrDefault></w:docDefaults>"
             "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style></w:styles>"),
        part("word/header1.xml",
             "<w:hdr " + w + "><w:p><w:r><w:t xml:space=\"preserve\">Smlouva pro </w:t></w:r><w:r><w:t>&lt;JMENO</w:t></w:r>"
             "<w:r><w:t>&gt;</w:t></w:r></w:p></w:hdr>"),
        part("word/document.xml",
             "<w:document " + w + "><w:body>"
             "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"2835\"/></w:tabs></w:pPr>"
             "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Kupující: </w:t></w:r>"
             "<w:r><w:t>&lt;</w:t></w:r><w:proofErr w:type=\"spellStart\"/><w:r><w:rPr><w:i/></w:rPr><w:t>JME</w:t></w:r>"
             "<w:bookmarkStart w:id=\"0\" w:name=\"jmeno\"/><w:r><w:rPr><w:i/></w:rPr><w:t>NO</w:t></w:r><w:bookmarkEnd w:id=\"0\"/>"
             "<w:proofErr w:type=\"spellEnd\"/><w:r><w:t>&gt;</w:t></w:r><w:r><w:t xml:space=\"preserve\">, bytem </w:t></w:r>"
             "<w:r><w:t>&lt;adresa&gt;</w:t></w:r><w:r><w:t>.</w:t></w:r></w:p>"
             "<w:p><w:r><w:t>Cena:</w:t></w:r><w:r><w:tab/><w:t>&lt;CENA&gt; Kč</w:t></w:r></w:p>"
             "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"4500\"/><w:gridCol w:w=\"4500\"/></w:tblGrid>"
             "<w:tr><w:tc><w:p><w:r><w:t>Celkem</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>&lt;CE</w:t></w:r><w:r><w:t>NA&gt;</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
             "<w:p><w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" "
             "simplePos=\"0\" relativeHeight=\"1\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/>"
             "<wp:positionH relativeFrom=\"column\"><wp:posOffset>0</wp:posOffset></wp:positionH>"
             "<wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>0</wp:posOffset></wp:positionV><wp:extent cx=\"2000000\" cy=\"500000\"/>"
             "<wp:wrapNone/><wp:docPr id=\"1\" name=\"Textové pole 1\"/><a:graphic><a:graphicData uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\">"
             "<wps:wsp><wps:cNvSpPr txBox=\"1\"/><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"2000000\" cy=\"500000\"/></a:xfrm>"
             "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></wps:spPr><wps:txbx><w:txbxContent><w:p><w:r><w:t>Podpis: &lt;JMENO&gt;</w:t></w:r></w:p>"
             "</w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></mc:Choice>"
             "<mc:Fallback><w:pict/></mc:Fallback></mc:AlternateContent></w:r></w:p>"
             "<w:p><w:r><w:t>Konec smlouvy.</w:t></w:r></w:p>"
             "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId2\"/><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
             "<w:pgMar w:top=\"1417\" w:right=\"1417\" w:bottom=\"1417\" w:left=\"1417\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/></w:sectPr>"
             "</w:body></w:document>"),
    });
}

} // namespace officetest
