/*
 * Tests the XML export of documents and invoices: the text escaping function, the writer that
 * produces the file line by line with a preview, the period check and its bound query, and the
 * export window driven through a scripted modal dialog. The fixture adds records whose texts hold
 * markup characters and every kind of line break. Each export to a file is then checked three
 * ways: by its raw bytes, by xmllint's validation and XPath reads, and by a Qt stream parse. The
 * parse is compared record by record with rows the test selects from the database in the export's
 * order.
 */
#include "ledger/transfers/frmExportXML.h"
#include "ledger/transfers/uXmlExport.h"

#include "tests/ledger/transfers/TransfersFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/DialogScript.h"
#include "tests/support/Processes.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <map>

using namespace xmlexport;

namespace {

// Texts that an XML file must carry exactly: markup characters, line breaks of every kind,
// a tab, quotes, and what looks like an entity or the end of a CDATA section.
const QString kPurpose = QStringLiteral("Nákup \"A & B\" <s.r.o.> ]]> 'x' &amp;");
// The purpose and this note must come back unchanged through XPath and the stream parse. That
// holds only if the writer escapes the literal "&amp;" rather than passing it on, and encodes each
// carriage return as a character reference, because a parser turns raw CR and CRLF into LF. The
// trailing blank stays because element text is not trimmed.
const QString kNote = QStringLiteral("první řádek\r\n\tdruhý\ntřetí\rčtvrtý ");

// One record as a parser reads it: element name -> text, and the lines' elements.
struct ParsedRecord {
    // Keyed by element name. A repeated element keeps only its last text, and an element missing
    // from the file is missing from the map, just as expectedFields leaves out empty values.
    std::map<QString, QString> fields;
    // One map per Radek element, in the order the file gives them.
    std::vector<std::map<QString, QString>> lines;
};

// Reads the export file with Qt's XML reader.
std::vector<ParsedRecord> parse(const QByteArray &xml, const QString &root, const QString &record)
{
    std::vector<ParsedRecord> records;
    QXmlStreamReader reader(xml);
    // The XML declaration is not an element, so the first start element read must be the root.
    EXPECT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.name().toString(), root);
    // Returns false at the root's end element, which ends the loop over records.
    while (reader.readNextStartElement()) {
        EXPECT_EQ(reader.name().toString(), record);
        ParsedRecord r;
        // Walks the record's children and returns false at the record's end element.
        while (reader.readNextStartElement()) {
            // A Radek child is entered one level deeper, and its own children become one line map.
            if (reader.name() == QLatin1String("Radek")) {
                std::map<QString, QString> line;
                // readElementText leaves the reader on the child's end tag, so the next call moves
                // to the following sibling or stops at Radek's end.
                while (reader.readNextStartElement())
                    line[reader.name().toString()] = reader.readElementText();
                r.lines.push_back(line);
            } else {
                const QString name = reader.name().toString();
                // readElementText resolves entities and character references, so the map holds the
                // text a parser sees, not the escaped form.
                r.fields[name] = reader.readElementText();
            }
        }
        records.push_back(r);
    }
    // A parse error ends every loop early. The message then shows where the file broke, and the
    // records read so far are still returned.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return records;
}

// The values the database holds, as the export's elements name them: what a parser must read.
std::map<QString, QString> expectedFields(db::Query &q, const std::vector<ExportElement> &elements, int first = 0)
{
    std::map<QString, QString> fields;
    // Column first + k of the current row pairs with elements[k]. The first argument skips leading
    // columns the caller selects for itself, such as fak_gid at index 0 in the invoice test.
    for (size_t k = 0; k < elements.size(); ++k) {
        const QString value = q.Fields(first + int(k)).AsString();
        // An empty value yields no element: in the writer test the empty second value of a record
        // writes nothing. A parser therefore finds no such element, so none is expected.
        if (!value.isEmpty())
            fields[elements[k].name] = value;
    }
    return fields;
}

// xmllint's exit code for the file, and the text of an XPath expression in it.
int xmllint(const QStringList &arguments, QString *output = nullptr)
{
    // Runs xmllint with the given arguments, waiting at most 30 seconds.
    QProcess p;
    kvtest::startWithoutInput(p, QStringLiteral("xmllint"), arguments);
    // Returns -1 both when the wait times out and when the process could not be started.
    if (!p.waitForFinished(30000))
        return -1;
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput());
    // The exit code is only meaningful after a normal exit, so a crash also reports -1.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

class XmlExportTest : public kvtest::DemoLedgerTest {
protected:
    void SetUp() override
    {
        // The base setup runs first, so the demo ledger and its connection exist before these rows
        // go in.
        kvtest::DemoLedgerTest::SetUp();
        // A document whose purpose and note test the escaping.
        execBound(QStringLiteral("insert into t_doklady (dok_gid, dok_cis, dok_dat, dok_def_gid, dok_uni_gid, dok_uck_gid, dok_uct_gid, "
                                 "dok_why, dok_poz, dok_sum, dok_sta) values (1001, 'VPD9001', '20.12.2026', 2, 1, 10, 1, ?, ?, 12.5, '1')"),
                  {kPurpose, kNote});
        // Two invoices with one number, next to each other in the order, and a note with line breaks.
        for (int gid : {1001, 1002})
            execBound(QStringLiteral("insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_def_gid, fak_par_gid, fak_uct_gid, fak_uni_gid, "
                                     "fak_ccs, fak_poz, fak_sta) values (?, 'FV9999', '21.12.2026', 8, 1, 2, 1, ?, ?, '1')"),
                      {gid, gid, kNote});
        // Invoice 1001's only line carries the purpose and the note. Both invoices share a date
        // and the order is gid descending, so 1001 is exported second, as parsed[1].
        execBound(QStringLiteral("insert into t_radky (rad_gid, rad_fak_gid, rad_txt, rad_mno, rad_dan, rad_cks, rad_poz, rad_sta) "
                                 "values (1001, 1001, ?, 1.5, 21, 10, ?, '1')"),
                  {kPurpose, kNote});
        // Invoice 1002 gets two plain lines, 1002 and 1003, so the invoice exported first must
        // hold two Radek elements.
        for (int gid : {1002, 1003})
            execBound(QStringLiteral("insert into t_radky (rad_gid, rad_fak_gid, rad_txt, rad_mno, rad_sta) values (?, 1002, 'řádek', 2, '1')"),
                      {gid});
    }

    // Opens the export window, types the period and runs "Vytvořit XML" and "Uložit" into `file`.
    void exportToFile(ExportKind kind, const QString &from, const QString &to, const QString &file)
    {
        // ShowExport opens the window modally, and DialogScript runs the lambda on it once it is
        // shown.
        T_frmExportXML w(IBDB, TR_Def);
        kvtest::DialogScript dialogs;
        dialogs.modal<T_frmExportXML>([&](T_frmExportXML &w) {
            kvtest::child<QLineEdit>(&w, "dteOd")->setText(from);
            kvtest::child<QLineEdit>(&w, "dteDo")->setText(to);
            // Before it is replaced, the file name field must hold the kind's default name.
            EXPECT_EQ(kvtest::child<QLineEdit>(&w, "edtFileName")->text(),
                      kind == ExportKind::Documents ? QStringLiteral("Doklady.XML") : QStringLiteral("Faktury.XML"));
            kvtest::child<QLineEdit>(&w, "edtFileName")->setText(file);
            // Button1 creates the XML and BitBtn1 saves it, clicked in that order. After a
            // successful save the window closes accepted.
            QTest::mouseClick(kvtest::child<QPushButton>(&w, "Button1"), Qt::LeftButton);
            QTest::mouseClick(kvtest::child<QPushButton>(&w, "BitBtn1"), Qt::LeftButton);
        });
        EXPECT_EQ(w.ShowExport(kind), QDialog::Accepted);
        // Exactly one window may count as shown. Any message box raised while creating or saving
        // fails here, and the joined texts of the shown dialogs name it.
        EXPECT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join(u'|').toStdString();
    }
};

} // namespace

TEST(XmlExport, EscapesWhatMarkupWouldReadOtherwise)
{
    // Each pair is an input and the exact text EscapeXmlText must return.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("A & B"), QStringLiteral("A &amp; B")},
        {QStringLiteral("<b>x</b>"), QStringLiteral("&lt;b&gt;x&lt;/b&gt;")},
        {QStringLiteral("]]>"), QStringLiteral("]]&gt;")},
        {QStringLiteral("\"'"), QStringLiteral("\"'")},
        {QStringLiteral("a\r\nb\nc\rd\te"), QStringLiteral("a&#13;\nb\nc&#13;d\te")},
        {QString(QChar(1)) + QStringLiteral("x") + QChar(0x1F) + QChar(0xFFFF), QStringLiteral("x")},
        {QStringLiteral("😀") + QChar(0xD800), QStringLiteral("😀")},
        {QStringLiteral("žluťoučký"), QStringLiteral("žluťoučký")},
    };
    // The failing input is printed so that the broken case can be seen.
    for (const auto &[value, escaped] : cases)
        EXPECT_EQ(EscapeXmlText(value), escaped) << value.toStdString();
}

// What the writer puts into a device, as text.
QString written(ExportKind kind, const std::function<void(ExportWriter &)> &fill, int previewLines = 0, QString *preview = nullptr,
                bool *cut = nullptr)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // The writer puts its bytes into the buffer as records and lines are given. Finish must
    // succeed before the data is read.
    ExportWriter writer(kind, out, previewLines);
    fill(writer);
    EXPECT_TRUE(writer.Finish());
    // BytesWritten must count exactly the bytes the device received.
    EXPECT_EQ(writer.BytesWritten(), out.data().size());
    if (preview)
        *preview = writer.PreviewText();
    if (cut)
        *cut = writer.PreviewCut();
    return QString::fromUtf8(out.data());
}

TEST(XmlExport, TheWriterGivesTheFileLineByLine)
{
    // With no records the file is the declaration and an empty root, each line ending in CRLF.
    EXPECT_EQ(written(ExportKind::Invoices, [](ExportWriter &) {}),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<Faktury>\r\n</Faktury>\r\n"));
    const auto twoInvoices = [](ExportWriter &w) {
        // Values go to elements by position. For a record, the first is CisFaktury, the second
        // DatVydani and the third DatSplatnosti, so the empty second value is skipped and "x"
        // lands in DatSplatnosti.
        w.Record({QStringLiteral("1"), QString(), QStringLiteral("x")});
        // Line adds a Radek to the last record given, with RadekText first and RadekDPH third.
        w.Line({QStringLiteral("t"), QString(), QStringLiteral("21")});
        // The LF inside "a\nb" becomes CRLF in the file.
        w.Record({QStringLiteral("2"), QStringLiteral("a\nb")});
    };
    QString preview;
    bool cut = true;
    EXPECT_EQ(written(ExportKind::Invoices, twoInvoices, 100, &preview, &cut),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<Faktury>\r\n\t<Faktura>\r\n\t\t<CisFaktury>1</CisFaktury>\r\n"
                             "\t\t<DatSplatnosti>x</DatSplatnosti>\r\n\t\t<Radek>\r\n\t\t\t<RadekText>t</RadekText>\r\n"
                             "\t\t\t<RadekDPH>21</RadekDPH>\r\n\t\t</Radek>\r\n\t</Faktura>\r\n\t<Faktura>\r\n\t\t<CisFaktury>2</CisFaktury>\r\n"
                             "\t\t<DatVydani>a\r\nb</DatVydani>\r\n\t</Faktura>\r\n</Faktury>\r\n"));
    EXPECT_FALSE(cut) << "the preview holds it all";
    // The file has 16 lines: the value "a\r\nb" counts as two. The preview joins them with LF and
    // no final break, which gives 15 line feeds.
    EXPECT_EQ(preview.count(u'\n'), 15);
    // A preview of the first lines only; the device gets everything.
    written(ExportKind::Invoices, twoInvoices, 4, &preview, &cut);
    // With a limit of 4 lines, the preview is cut while the buffer still receives the whole file;
    // the byte count check inside written confirms this.
    EXPECT_TRUE(cut);
    // The first 4 lines joined by LF, again with no trailing break.
    EXPECT_EQ(preview, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Faktury>\n\t<Faktura>\n\t\t<CisFaktury>1</CisFaktury>"));
}

TEST(XmlExport, ThePeriodIsBoundAndMustBeTwoDates)
{
    const BoundStatement s = ExportSelect(ExportKind::Documents, 7, QDate(2026, 9, 1), QDate(2026, 9, 30));
    // Values never appear in the SQL text; the unit and both dates go as placeholders.
    EXPECT_TRUE(s.sql.contains(QStringLiteral("where dok_uni_gid = ? and dok_sta = '1' and dok_dat >= ? and dok_dat <= ?")));
    // The unit is bound as a 64-bit integer and the dates as QDate values, in placeholder order.
    EXPECT_EQ(s.params, (QVariantList{QVariant::fromValue<qint64>(7), QDate(2026, 9, 1), QDate(2026, 9, 30)}));

    QDate from, to;
    // An empty result means the period was accepted. The day and month may have one digit or two.
    EXPECT_TRUE(CheckPeriod(QStringLiteral("1.9.2026"), QStringLiteral("30.09.2026"), &from, &to).isEmpty());
    EXPECT_EQ(from, QDate(2026, 9, 1));
    EXPECT_EQ(to, QDate(2026, 9, 30));
    // Each case is refused with the message for the field named in the third column. The cases are
    // an empty field, an impossible date, the blank mask, the ISO form, and a date followed by
    // more SQL.
    for (const auto &[a, b, refused] : {std::tuple{"", "30.09.2026", "od"}, std::tuple{"31.02.2026", "30.09.2026", "od"},
                                        std::tuple{"1.9.2026", "  .  .    ", "do"}, std::tuple{"1.9.2026", "2026-09-30", "do"},
                                        std::tuple{"1.9.2026'; drop table t_doklady; --", "30.09.2026", "od"}})
        EXPECT_EQ(CheckPeriod(QString::fromUtf8(a), QString::fromUtf8(b), &from, &to),
                  QStringLiteral("Zadejte platné datum %1 (dd.mm.rrrr).").arg(QString::fromUtf8(refused)))
            << a << " / " << b;
}

TEST_F(XmlExportTest, DocumentsParseWithEveryValueAsTheDatabaseHoldsIt)
{
    exportToFile(ExportKind::Documents, QStringLiteral("1.9.2026"), QStringLiteral("31.12.2026"), QStringLiteral("Doklady.XML"));
    const QString path = folder.path(QStringLiteral("Doklady.XML"));
    const QByteArray xml = folder.readFile(QStringLiteral("Doklady.XML"));
    // The file starts with the declaration, the root and then the fixture document, which has the
    // latest date in the period.
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<Doklady>\r\n\t<Doklad>\r\n\t\t<CisDokl>VPD9001</CisDokl>\r\n"));
    EXPECT_TRUE(xml.endsWith("\t</Doklad>\r\n</Doklady>\r\n"));
    // Validity comes first, so the XPath reads below run only on a file xmllint accepts.
    ASSERT_EQ(xmllint({QStringLiteral("--noout"), path}), 0) << "xmllint refuses the file";
    // xmllint reads the values as they were written (it ends its answer with a line break).
    for (const auto &[element, value] : {std::pair{"Ucel", kPurpose}, std::pair{"Poznamka", kNote}}) {
        QString read;
        // string() gives the text of the first document's element with references resolved.
        ASSERT_EQ(xmllint({QStringLiteral("--xpath"), QStringLiteral("string(/Doklady/Doklad[1]/%1)").arg(QLatin1String(element)), path}, &read), 0);
        // xmllint's output must equal the stored text, carriage returns included, which proves
        // they were written as character references.
        EXPECT_EQ(read, value + u'\n') << element;
    }

    const std::vector<ParsedRecord> parsed = parse(xml, QStringLiteral("Doklady"), QStringLiteral("Doklad"));
    db::Query q(IBDB, TR_Def);
    QStringList columns;
    for (const ExportElement &e : DocumentElements())
        columns << e.column;
    // The test selects the export's columns with its own joins and order. Partners and codes are
    // left joins, so documents without them still count.
    q.SetSQL(QStringLiteral("select ") + columns.join(u',')
             + QStringLiteral(" from t_doklady left join t_partneri on par_gid = dok_par_gid join t_def on def_gid = dok_def_gid "
                              "join t_typ on typ_gid = def_typ_gid join t_ucty on uct_gid = dok_uct_gid left join t_uckody on uck_gid = dok_uck_gid "
                              "where dok_uni_gid = 1 and dok_sta = '1' and dok_dat between '01.09.2026' and '31.12.2026' "
                              "order by dok_dat desc, dok_gid desc"));
    q.Open();
    size_t n = 0;
    for (; !q.Eof(); q.Next(), ++n) {
        ASSERT_LT(n, parsed.size());
        // Record n must match row n, so a different order, or a missing or extra record, fails
        // here or at the count check.
        EXPECT_EQ(parsed[n].fields, expectedFields(q, DocumentElements())) << "document " << n;
    }
    EXPECT_EQ(n, parsed.size());
    // More than 30 documents in the period ensures that the comparison covers the demo data, not
    // only the fixture row.
    EXPECT_GT(n, 30u);
    EXPECT_EQ(parsed[0].fields.at(QStringLiteral("Poznamka")), kNote);
    // The stored amount 12.5 is written with a decimal comma.
    EXPECT_EQ(parsed[0].fields.at(QStringLiteral("CelkemKc")), QStringLiteral("12,5"));
    EXPECT_EQ(parsed[0].fields.at(QStringLiteral("DatVystaveni")), QStringLiteral("20.12.2026"));
}

TEST_F(XmlExportTest, InvoicesAreGroupedByTheirKeyWithTheirLines)
{
    // A file named with its whole path.
    exportToFile(ExportKind::Invoices, QStringLiteral("01.09.2026"), QStringLiteral("31.12.2026"), folder.path(QStringLiteral("f.xml")));
    // Passed as a whole path, the name is used as given.
    const QString path = folder.path(QStringLiteral("f.xml"));
    ASSERT_EQ(xmllint({QStringLiteral("--noout"), path}), 0);
    QString count;
    ASSERT_EQ(xmllint({QStringLiteral("--xpath"), QStringLiteral("count(/Faktury/Faktura[CisFaktury='FV9999'])"), path}, &count), 0);
    // Invoices sharing a number are separate records, not merged.
    EXPECT_EQ(count.trimmed(), QStringLiteral("2")) << "two invoices of one number stay two";

    const std::vector<ParsedRecord> parsed = parse(folder.readFile(QStringLiteral("f.xml")), QStringLiteral("Faktury"), QStringLiteral("Faktura"));
    db::Query invoices(IBDB, TR_Def), lines(IBDB, TR_Def);
    QStringList header;
    for (const ExportElement &e : InvoiceElements())
        header << e.column;
    // fak_gid comes first only to look up each invoice's lines, so the header columns start at
    // index 1. The exists clause keeps only invoices with lines, and the count check requires the
    // export to do the same.
    invoices.SetSQL(QStringLiteral("select fak_gid, ") + header.join(u',')
                    + QStringLiteral(" from t_faktury left join t_partneri on par_gid = fak_par_gid left join t_ucty on uct_gid = fak_uct_gid "
                                     "left join t_banky on ban_gid = uct_ban_gid join t_def on def_gid = fak_def_gid "
                                     "join t_typ on typ_gid = def_typ_gid where fak_uni_gid = 1 and fak_dvy between '01.09.2026' and '31.12.2026' "
                                     "and exists (select 1 from t_radky where rad_fak_gid = fak_gid) order by fak_dvy desc, fak_gid desc"));
    QStringList lineColumns;
    for (const ExportElement &e : InvoiceLineElements())
        lineColumns << e.column;
    invoices.Open();
    size_t n = 0;
    for (; !invoices.Eof(); invoices.Next(), ++n) {
        ASSERT_LT(n, parsed.size());
        EXPECT_EQ(parsed[n].fields, expectedFields(invoices, InvoiceElements(), 1)) << "invoice " << n;
        // Column 0 holds the current invoice's fak_gid. Its lines are compared in rad_gid order.
        lines.SetSQL(QStringLiteral("select ") + lineColumns.join(u',') + QStringLiteral(" from t_radky where rad_fak_gid = ")
                     + invoices.Fields(0).AsString() + QStringLiteral(" order by rad_gid"));
        lines.Open();
        size_t k = 0;
        for (; !lines.Eof(); lines.Next(), ++k) {
            ASSERT_LT(k, parsed[n].lines.size());
            EXPECT_EQ(parsed[n].lines[k], expectedFields(lines, InvoiceLineElements())) << "invoice " << n << " line " << k;
        }
        EXPECT_EQ(k, parsed[n].lines.size());
        // Closed so that the next invoice's SetSQL and Open start a new result.
        lines.Close();
    }
    EXPECT_EQ(n, parsed.size());
    ASSERT_GE(parsed.size(), 2u);
    // Invoice 1002 comes first, with its two lines, and invoice 1001 follows with the escaping
    // texts.
    EXPECT_EQ(parsed[0].lines.size(), 2u);
    EXPECT_EQ(parsed[1].fields.at(QStringLiteral("Poznamka")), kNote);
    EXPECT_EQ(parsed[1].lines[0].at(QStringLiteral("RadekText")), kPurpose);
    // The quantity 1.5 is written with a decimal comma.
    EXPECT_EQ(parsed[1].lines[0].at(QStringLiteral("RadekMnozstvi")), QStringLiteral("1,5"));
}

TEST_F(XmlExportTest, ABadPeriodIsRefusedAndAnUnwritableFileKeepsTheWindowOpen)
{
    T_frmExportXML w(IBDB, TR_Def);
    // A directory named like the output file makes the save fail.
    ASSERT_TRUE(QDir(folder.dir()).mkdir(QStringLiteral("adresar.xml")));
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmExportXML>([&](T_frmExportXML &w) {
        auto *preview = kvtest::child<QPlainTextEdit>(&w, "synXML");
        kvtest::child<QLineEdit>(&w, "dteDo")->setText(QStringLiteral("31.12.2026"));
        // Only the end date is filled, so creating refuses the empty start date and leaves the
        // preview empty.
        w.Button1Click();
        EXPECT_TRUE(preview->toPlainText().isEmpty());
        kvtest::child<QLineEdit>(&w, "dteOd")->setText(QStringLiteral("1.1.2030"));
        // A start date after the end date passes the check and selects nothing, so the preview
        // shows only an empty root.
        w.Button1Click();
        EXPECT_EQ(preview->toPlainText(), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Doklady>\n</Doklady>"));
        kvtest::child<QLineEdit>(&w, "edtFileName")->setText(QStringLiteral("adresar.xml"));
        // The save fails on the directory. The window stays open, with the error message shown.
        w.BitBtn1Click();
        EXPECT_TRUE(w.isVisible()) << "nothing was saved, the text stays";
        kvtest::child<QLineEdit>(&w, "edtFileName")->clear();
        // An empty name is refused before anything is written.
        w.BitBtn1Click();
        EXPECT_TRUE(w.isVisible());
        // Closing the window by rejecting it makes ShowExport return Rejected.
        w.reject();
    });
    EXPECT_EQ(w.ShowExport(ExportKind::Documents), QDialog::Rejected);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Zadejte platné datum od (dd.mm.rrrr).")));
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Zadejte název výstupního souboru.")));
    EXPECT_TRUE(dialogs.texts().join(u'|').contains(QStringLiteral("Soubor se nepodařilo uložit: "))) << dialogs.texts().join(u'|').toStdString();
    // No file appears under the default name either.
    EXPECT_FALSE(folder.exists(QStringLiteral("Doklady.XML")));
}

TEST_F(XmlExportTest, TheFileHoldsTheStoredTextsByteForByteWhileThePreviewShowsItsFirstLines)
{
    // No-break spaces, a soft hyphen, dashes and quotes of the Windows code page, as stored texts hold them.
    const QString purpose = QStringLiteral("Nákup\u00A0zboží – „dárek“ 10\u00A0000\u00A0Kč, před\u00ADplatné");
    // Document 1002 carries the stored typographic characters.
    execBound(QStringLiteral("insert into t_doklady (dok_gid, dok_cis, dok_dat, dok_def_gid, dok_uni_gid, dok_uct_gid, dok_why, dok_sum, dok_sta) "
                             "values (1002, 'VPD9002', '30.11.2026', 2, 1, 1, ?, 100, '1')"),
              {purpose});
    // More documents than the preview shows lines.
    execBound(QStringLiteral("execute block as declare i integer = 2000; begin while (i < 2150) do begin "
                             "insert into t_doklady (dok_gid, dok_cis, dok_dat, dok_def_gid, dok_uni_gid, dok_uct_gid, dok_why, dok_sum, dok_sta) "
                             "values (:i, 'VPD' || :i, '15.10.2026', 2, 1, 1, 'Nákup ' || :i, :i, '1'); i = i + 1; end end"),
              {});
    // The block inserts documents 2000 to 2149, all dated inside the period.
    T_frmExportXML w(IBDB, TR_Def);
    kvtest::DialogScript dialogs;
    QString preview, note;
    bool noteShown = false;
    dialogs.modal<T_frmExportXML>([&](T_frmExportXML &w) {
        kvtest::child<QLineEdit>(&w, "dteOd")->setText(QStringLiteral("1.9.2026"));
        kvtest::child<QLineEdit>(&w, "dteDo")->setText(QStringLiteral("31.12.2026"));
        QTest::mouseClick(kvtest::child<QPushButton>(&w, "Button1"), Qt::LeftButton);
        // The text as shown (toPlainText would turn the no-break spaces into blanks).
        preview = kvtest::child<QPlainTextEdit>(&w, "synXML")->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
        // Read inside the lambda, while the window is still shown.
        noteShown = kvtest::child<QLabel>(&w, "lblPreview")->isVisibleTo(&w);
        note = kvtest::child<QLabel>(&w, "lblPreview")->text();
        QTest::mouseClick(kvtest::child<QPushButton>(&w, "BitBtn1"), Qt::LeftButton);
    });
    ASSERT_EQ(w.ShowExport(ExportKind::Documents), QDialog::Accepted);

    const QByteArray xml = folder.readFile(QStringLiteral("Doklady.XML"));
    const QString path = folder.path(QStringLiteral("Doklady.XML"));
    // The UTF-8 of the stored text must appear between the tags unchanged, with no references.
    EXPECT_TRUE(xml.contains("\t\t<Ucel>" + purpose.toUtf8() + "</Ucel>\r\n")) << "the stored text, byte for byte";
    ASSERT_EQ(xmllint({QStringLiteral("--noout"), path}), 0);
    QString read;
    ASSERT_EQ(xmllint({QStringLiteral("--xpath"), QStringLiteral("string(/Doklady/Doklad[CisDokl='VPD9002']/Ucel)"), path}, &read), 0);
    EXPECT_EQ(read, purpose + u'\n');
    QString count;
    ASSERT_EQ(xmllint({QStringLiteral("--xpath"), QStringLiteral("count(/Doklady/Doklad)"), path}, &count), 0);
    // The number of exported documents must equal the count with the same inner joins, unit, state
    // and period.
    EXPECT_EQ(count.trimmed(), scalar(QStringLiteral("select count(*) from t_doklady join t_ucty on uct_gid = dok_uct_gid "
                                                     "join t_def on def_gid = dok_def_gid where dok_uni_gid = 1 and dok_sta = '1' "
                                                     "and dok_dat between '01.09.2026' and '31.12.2026'")));

    // The preview: the file's first lines, and a note that there is more.
    EXPECT_EQ(preview.count(u'\n') + 1, T_frmExportXML::kPreviewLines);
    // The file with LF line ends, cut to the preview's length. The preview must be exactly this
    // prefix.
    QString firstLines = QString::fromUtf8(xml).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    firstLines.truncate(preview.size());
    EXPECT_EQ(preview, firstLines);
    EXPECT_TRUE(noteShown);
    // The note begins with the number of lines shown.
    EXPECT_TRUE(note.startsWith(QStringLiteral("Náhled ukazuje prvních 1"))) << note.toStdString();
}
