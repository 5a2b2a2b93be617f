// Word-processor documents: fields replaced where the word processor split them over runs, in the
// body, a table, a text box and the header, with Czech letters, apostrophes, '&', '<' and line
// breaks, read back by LibreOffice; the replace options; broken documents refused.
#include "OfficeFixtures.h"
#include "tests/support/OfficeReader.h"
#include "platform/office/OfficeError.h"
#include "platform/office/Package.h"
#include "platform/office/WordDocument.h"
#include "tests/support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using office::ErrorCode;
using office::OfficeError;
using office::ReplaceOption;
using office::WordDocument;

namespace {

// Reads the fixture template afresh on each call, so each test edits an unchanged copy; the name
// given is the one error messages quote.
WordDocument contract()
{
    return WordDocument::fromData(officetest::contractTemplate(), QStringLiteral("Soubor smlouva.docx"));
}

// Replaces every occurrence; without MatchCase the search ignores case.
const office::ReplaceOptions All = ReplaceOption::All;

} // namespace

TEST(WordDocument, FieldsAreReplacedEvenWhereTheyAreSplitOverRuns)
{
    WordDocument doc = contract();
    // The replacement holds an apostrophe, '&' and '<>', which must be escaped in the XML yet read
    // back as they are.
    EXPECT_EQ(doc.replace(QStringLiteral("<JMENO>"), QStringLiteral("Jiří O'Brien & syn <a.s.>"), All), 3); // body, text box, header
    // Found although the template writes it in lower case; the '\n' comes back in text() as a line
    // break.
    EXPECT_EQ(doc.replace(QStringLiteral("<ADRESA>"), QStringLiteral("Dlouhá 1\nPraha"), All), 1); // written "<adresa>"
    EXPECT_EQ(doc.replace(QStringLiteral("<CENA>"), QStringLiteral("1 234,50"), All), 2);   // one of them split
    // Both occurrences were replaced, and the new text holds no field.
    EXPECT_EQ(doc.replace(QStringLiteral("<CENA>"), QStringLiteral("x"), All), 0);
    // Every field is gone, while the text around them, the tab included, is unchanged.
    EXPECT_EQ(doc.text(), QStringLiteral("Kupující: Jiří O'Brien & syn <a.s.>, bytem Dlouhá 1\nPraha.\n"
                                         "Cena:\t1 234,50 Kč\nCelkem\n1 234,50\n\nPodpis: Jiří O'Brien & syn <a.s.>\nKonec smlouvy."));

    // Reads the saved data as a package to see the raw XML of each part.
    const office::Package package = office::Package::read(doc.toData(), QStringLiteral("smlouva"));
    const QString header = package.text(QStringLiteral("word/header1.xml"));
    // '&', '<' and '>' are escaped as entities; the apostrophe is not.
    EXPECT_TRUE(header.contains(QStringLiteral("Jiří O'Brien &amp; syn &lt;a.s.&gt;"))) << header.toStdString();
    const QString body = package.text(QStringLiteral("word/document.xml"));
    // The markup around the fields, such as spelling marks, bookmarks and tab stops, survives the
    // replacing.
    EXPECT_TRUE(body.contains(QStringLiteral("<w:proofErr w:type=\"spellStart\"/>"))); // the rest of the markup stays
    EXPECT_TRUE(body.contains(QStringLiteral("<w:bookmarkStart w:id=\"0\" w:name=\"jmeno\"/>")));
    EXPECT_TRUE(body.contains(QStringLiteral("<w:tabs><w:tab w:val=\"left\" w:pos=\"2835\"/></w:tabs>")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("smlouva.docx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(doc.toData());
    file.close();
    // Another program reads the saved file, so the output has to open outside this code too.
    const QString text = kvtest::readDocument(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Kupující: Jiří O'Brien & syn <a.s.>, bytem Dlouhá 1\nPraha.\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Cena:\t1 234,50 Kč\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Celkem\n1 234,50\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(u'<' + QStringLiteral("JMENO")));
}

TEST(WordDocument, ReplaceOptions)
{
    WordDocument doc = contract();
    // With MatchCase, "<ADRESA>" no longer finds the field written in lower case.
    EXPECT_EQ(doc.replace(QStringLiteral("<ADRESA>"), QStringLiteral("x"), All | ReplaceOption::MatchCase), 0);
    // Empty options replace only the first match, the body's, and still ignore case.
    EXPECT_EQ(doc.replace(QStringLiteral("<jmeno>"), QStringLiteral("první"), {}), 1); // only the first: the body's
    EXPECT_TRUE(doc.text().startsWith(QStringLiteral("Kupující: první,")));
    EXPECT_TRUE(doc.text().contains(QStringLiteral("Podpis: <JMENO>")));
    // Two fields are left after the first replace; the inserted "<JMENO><JMENO>" is not searched
    // again, so the count stays 2.
    EXPECT_EQ(doc.replace(QStringLiteral("<JMENO>"), QStringLiteral("<JMENO><JMENO>"), All), 2); // never replaced again
    EXPECT_TRUE(doc.text().contains(QStringLiteral("Podpis: <JMENO><JMENO>")));
    // An empty search text matches nothing.
    EXPECT_EQ(doc.replace(QString(), QStringLiteral("x"), All), 0);

    // What a document cannot hold is left out; what it can is kept, however long.
    EXPECT_EQ(doc.replace(QStringLiteral("Konec smlouvy."), QStringLiteral("a") + QChar(0x01) + QChar(0x1F) + QStringLiteral("b]]>\t")
                                                                 + QString(40000, u'é'),
                          All),
              1);
    // Read back from the saved bytes, so the check covers what was written, not only the edit in
    // memory.
    const WordDocument again = WordDocument::fromData(doc.toData(), QStringLiteral("znovu"));
    EXPECT_TRUE(again.text().endsWith(QStringLiteral("ab]]>\t") + QString(40000, u'é')));

    try {
        doc.replace(QStringLiteral("<*>"), QStringLiteral("x"), ReplaceOption::Wildcards);
        ADD_FAILURE() << "wildcards accepted";
    } catch (const OfficeError &e) {
        EXPECT_EQ(e.code(), ErrorCode::BadArgument);
        EXPECT_EQ(e.message(), QStringLiteral("Nahrazování se zástupnými znaky program nepodporuje."));
    }
}

TEST(WordDocument, BrokenDocumentsAreRefusedWithACzechMessage)
{
    const QByteArray good = officetest::contractTemplate();
    // A package whose relationships point at a main part that is not well-formed: the w:p is never
    // closed.
    QList<QPair<QString, QByteArray>> brokenBody = {
        {QStringLiteral("_rels/.rels"),
         QByteArray("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"rId1\" Type=\"x/officeDocument\" Target=\"word/document.xml\"/></Relationships>")},
        {QStringLiteral("word/document.xml"),
         QByteArray("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p></w:body>")}};
    // Data that is no zip, the template cut short by 100 bytes, a zip without the main part, and
    // the malformed body.
    const QList<QByteArray> broken = {QByteArray("not a document"), good.left(good.size() - 100),
                                      kvtest::zipParts({{QStringLiteral("word/other.xml"), QByteArray("<a/>")}}),
                                      kvtest::zipParts(brokenBody)};
    for (const QByteArray &data : broken) {
        try {
            WordDocument::fromData(data, QStringLiteral("Soubor smlouva.docx"));
            ADD_FAILURE() << "a broken document was read";
        } catch (const OfficeError &e) {
            EXPECT_EQ(e.code(), ErrorCode::Broken);
            // The message starts with the name given to fromData.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Soubor smlouva.docx nelze přečíst, je poškozený"))) << e.message().toStdString();
        }
    }
}
