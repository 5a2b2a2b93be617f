// The rich-text codec: hand-written samples of each feature, Czech text, every control word the
// reader knows, broken and random input, and round trips through the writer.
#include "platform/office/RtfReader.h"
#include "platform/office/RtfWriter.h"

#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <random>

namespace {

// Every accented Czech letter in both cases, so each one has to go through code page 1250 on the
// way out and back; the writer test checks only the escapes of its first words.
const QString Czech = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy. ĚŠČŘŽÝÁÍÉÚŮŤĎŇ");

// The document's text with its paragraphs joined by '\n', line breaks (U+2028) and no-break
// blanks left as they are.
QString textOf(const QTextDocument &doc)
{
    QStringList blocks;
    // Blocks run from first to last and a block's text holds no paragraph separator, so joining
    // with '\n' leaves no trailing newline. An empty paragraph shows as an empty line: blocks "a"
    // and "" give "a\n".
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        blocks.append(b.text());
    return blocks.join(u'\n');
}

// Reads the RTF into a fresh document each time, so every case starts from default formats, and
// returns only its text; formats are checked through formatAt.
QString plain(const QByteArray &rtf)
{
    QTextDocument doc;
    kv::RtfToDocument(rtf, doc);
    return textOf(doc);
}

// The format of the character at a position of the document's text.
QTextCharFormat formatAt(const QTextDocument &doc, int position)
{
    // QTextCursor takes a non-const document; this cursor only reads, so the cast lets formatAt
    // take a const reference.
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    // A cursor's charFormat is that of the character before its position, so position + 1 gives
    // the character at position: formatAt(doc, 0) puts the cursor at 1 and reads the first
    // character.
    c.setPosition(position + 1);
    return c.charFormat();
}

// Accepts printable ASCII from 0x20 to 0x7E, plus CR and LF; a raw tab or any code above 0x7E
// fails, so written RTF passes only if tabs go as \tab and other characters as escapes.
bool isAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7E || (c.unicode() < 0x20 && c != u'\r' && c != u'\n'))
            return false;
    return true;
}

} // namespace

TEST(RtfWriter, PlainTextBecomesRtfTheRichEditReads)
{
    // Braces, a backslash, a tab and an empty line besides the Czech letters, so every kind of
    // escaping and an empty paragraph go through the writer.
    const QString text = Czech + QStringLiteral("\nDruhý řádek\t{závorky} a \\ lomítko\n\nPo prázdném");
    const QString rtf = kv::PlainTextToRtf(text, QFont(QStringLiteral("Arial"), 10));
    // The header names ANSI with code page 1250 and font 0 as the default font.
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}}")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("P\\'f8\\'edli\\'9a \\'9elu\\'9dou\\'e8k\\'fd")));
    // \fs counts half points, so the 10-point font is written as \fs20.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\f0\\fs20")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\{z\\'e1vorky\\} a \\\\ lom")));
    EXPECT_TRUE(rtf.endsWith(u'}'));
    EXPECT_TRUE(isAscii(rtf));
    // Subtracting the \pard count leaves only paragraph ends: three for the '\n' in the text and
    // one closing the last paragraph, which the reader drops again because a final \par opens
    // nothing.
    EXPECT_EQ(rtf.count(QStringLiteral("\\par")) - rtf.count(QStringLiteral("\\pard")), 4);
    // The round trip gives back the text exactly, the empty line included.
    EXPECT_EQ(kv::RtfToPlainText(rtf), text);

    // Characters outside code page 1250 go as \uN with a replacement.
    const QString wide = QStringLiteral("€ Ω 😀");
    // Without a font argument the writer uses its default font.
    const QString rtf2 = kv::PlainTextToRtf(wide);
    EXPECT_TRUE(rtf2.contains(QStringLiteral("\\'80 \\u937? \\u-10179?\\u-8704?")));
    EXPECT_EQ(kv::RtfToPlainText(rtf2), wide);
    // Empty text gives a document that reads back empty.
    EXPECT_EQ(kv::RtfToPlainText(kv::PlainTextToRtf(QString())), QString());
}

TEST(RtfReader, CodePagesAndUnicode)
{
    struct Case {
        const char *rtf, *text;
    } cases[] = {
        {"{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\\f0\\fs20 P\\'f8\\'edli\\'9a "
         "\\'9elu\\'9dou\\'e8k\\'fd k\\'f9\\'f2\\par\r\n}",
         "Příliš žluťoučký kůň"},
        {"{\\rtf1\\ansi P\\'F8\\'ED}", "Pří"},                                  // upper-case hex, 1250 by default
        {"{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\'80}", "café €"},              // the document's code page
        {"{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset238 Arial CE;}}"
         "\\f0 caf\\'e9 \\f1 \\'e8\\par}",
         "café č"},                                                           // each font's character set
        {"{\\rtf1\\uc1 \\u269?\\u345?ep\\u283?\\par}", "čřepě"},
        {"{\\rtf1\\ansi\\uc1\\u345\\'f8ka}", "řka"},                           // the replacement is a \\'xx
        {"{\\rtf1\\uc2\\u8364 XYZ}", "€Z"},                                   // skip count 2
        {"{\\rtf1\\uc0\\u8364 E}", "€E"},                                     // skip count 0
        {"{\\rtf1\\uc0\\u-10179\\u-8704}", "😀"},                              // a surrogate pair, negative
        {"{\\rtf1\\uc3\\u269{a}b}", "čab"},                                   // a group ends the skipping
        {"{\\rtf1{\\uc2 \\u269 ab}{\\u345 xy}}", "čřy"},                        // \\uc is scoped to its group
        {"{\\rtf1\\uc1\\u269\\b x}", "čx"},                                    // a control word counts as one
        {"P\xf8\xedli\x9a", "Příliš"},                                         // no RTF: plain text in 1250
    };
    // A failure prints the RTF, so the failing case can be told apart.
    for (const Case &c : cases)
        EXPECT_EQ(plain(c.rtf), QString::fromUtf8(c.text)) << c.rtf;

    // Raw 8-bit text inside RTF is read in the code page too.
    EXPECT_EQ(plain("{\\rtf1\\ansi\\ansicpg1250 \xe8\xe1p}"), QStringLiteral("čáp"));
    // A text as the database gives it: each character stands for its byte.
    EXPECT_EQ(kv::RtfToPlainText(QStringLiteral("{\\rtf1\\ansi\\ansicpg1250 \\'e8 č}")), QStringLiteral("č č"));
    // Input without an RTF header is plain text: CR LF and a lone CR both become '\n'.
    EXPECT_EQ(kv::RtfToPlainText(QStringLiteral("prostý text\r\ndruhý\rtřetí")), QStringLiteral("prostý text\ndruhý\ntřetí"));

    // \fcharset204 selects code page 1251 for the font; the case runs only where the Qt build can
    // decode that code page.
    if (QStringDecoder("windows-1251").isValid()) {
        EXPECT_EQ(plain("{\\rtf1{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'cf\\'f0\\'e8}"), QStringLiteral("При"));
    }
}

TEST(RtfReader, FontAndColourTablesAndCharacterFormats)
{
    QTextDocument doc;
    // \deff1 makes Arial CE the default font, and the \*\panose group inside its entry must be
    // skipped so that the name stays whole. The entry for \f2 has no braces of its own and still
    // counts. The colour table starts with an empty entry at index 0, and the letters a to o sit
    // at positions 0 to 14, one per format change.
    kv::RtfToDocument(QByteArray("{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss\\fcharset238{\\*\\panose 020b}Arial CE;}"
                                 "\\f2\\fnil Courier;}"
                                 "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
                                 "a\\b b\\b0 c\\i d\\i0\\ul e\\ulnone\\ul f\\ul0 g\\strike h\\strike0\\f0\\fs36 i\\f2 j"
                                 "\\cf1 k\\cf2 l\\cf0 m\\cf9 n\\plain o}"),
                      doc);
    // Asserted first, since every later check indexes the text by position.
    ASSERT_EQ(textOf(doc), QStringLiteral("abcdefghijklmno"));
    const QTextCharFormat a = formatAt(doc, 0);
    EXPECT_EQ(a.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial CE")}); // \deff1
    // With no \fs the size is 24 half points, so 12 points.
    EXPECT_EQ(a.fontPointSize(), 12.0); // no \fs: 24 half points
    EXPECT_EQ(a.fontWeight(), QFont::Normal);
    EXPECT_EQ(formatAt(doc, 1).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(doc, 2).fontWeight(), QFont::Normal);
    EXPECT_TRUE(formatAt(doc, 3).fontItalic());
    EXPECT_FALSE(formatAt(doc, 4).fontItalic());
    EXPECT_TRUE(formatAt(doc, 4).fontUnderline());
    EXPECT_TRUE(formatAt(doc, 5).fontUnderline());
    EXPECT_FALSE(formatAt(doc, 6).fontUnderline());
    EXPECT_TRUE(formatAt(doc, 7).fontStrikeOut());
    EXPECT_EQ(formatAt(doc, 8).fontFamilies().toStringList(), QStringList{QStringLiteral("Times New Roman")});
    EXPECT_EQ(formatAt(doc, 8).fontPointSize(), 18.0);
    EXPECT_EQ(formatAt(doc, 9).fontFamilies().toStringList(), QStringList{QStringLiteral("Courier")});
    EXPECT_EQ(formatAt(doc, 10).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatAt(doc, 11).foreground().color(), QColor(0, 128, 0));
    // \cf0 points at the empty first entry of the colour table, which sets no colour.
    EXPECT_FALSE(formatAt(doc, 12).hasProperty(QTextFormat::ForegroundBrush)); // \cf0: automatic
    // \cf9 lies past the two colours in the table and sets none.
    EXPECT_FALSE(formatAt(doc, 13).hasProperty(QTextFormat::ForegroundBrush)); // no such colour
    // \plain returns size and font to the document's defaults: 12 points and the \deff1 font, not
    // Courier from \f2.
    EXPECT_EQ(formatAt(doc, 14).fontPointSize(), 12.0);                         // \plain
    EXPECT_EQ(formatAt(doc, 14).fontFamilies().toStringList(), QStringList{QStringLiteral("Arial CE")});

    // Formatting inside a group ends with the group.
    kv::RtfToDocument(QByteArray("{\\rtf1 a{\\b b{\\i c}d}e}"), doc);
    EXPECT_EQ(formatAt(doc, 2).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(doc, 2).fontItalic());
    EXPECT_FALSE(formatAt(doc, 3).fontItalic());
    EXPECT_EQ(formatAt(doc, 4).fontWeight(), QFont::Normal);
}

TEST(RtfReader, ParagraphsAlignmentAndBreaks)
{
    QTextDocument doc;
    // Each \pard returns the paragraph to left alignment before its own \q word; the last two
    // paragraphs have no \pard and keep the fourth one's left alignment.
    kv::RtfToDocument(QByteArray("{\\rtf1\\pard\\qc na st\\'f8ed\\par\r\n\\pard\\qr vpravo\\par\\pard\\qj do bloku\\par"
                                 "\\pard vlevo\\line dal\\'9a\\'ed\\tab sloupec\\par\\par posledn\\'ed\\par}"),
                      doc);
    // \line stays inside its paragraph as U+2028, and \par\par leaves an empty paragraph between.
    EXPECT_EQ(textOf(doc), QStringLiteral("na střed\nvpravo\ndo bloku\nvlevo\u2028další\tsloupec\n\nposlední"));
    // Six blocks, because the empty paragraph counts as one.
    ASSERT_EQ(doc.blockCount(), 6);
    const Qt::Alignment expected[] = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft};
    int i = 0;
    // Only the horizontal bits are compared, so a vertical flag on the block would not fail the
    // check.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next(), ++i)
        EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, expected[i]) << i;

    // A final \par closes the last paragraph and opens none; text after it is one more.
    EXPECT_EQ(plain("{\\rtf1 a\\par}"), QStringLiteral("a"));
    EXPECT_EQ(plain("{\\rtf1 a\\par b}"), QStringLiteral("a\nb"));
    // Two final \par words leave one empty paragraph, shown as the trailing '\n'.
    EXPECT_EQ(plain("{\\rtf1 a\\par\\par}"), QStringLiteral("a\n"));
    // A backslash before a line end acts as \par.
    EXPECT_EQ(plain("{\\rtf1 a\\\r\nb}"), QStringLiteral("a\nb"));         // \ and a line end
    // Raw CR and LF are dropped, but a raw tab is kept as text.
    EXPECT_EQ(plain("{\\rtf1 a\r\nb\tc}"), QStringLiteral("ab\tc"));       // raw line ends are no text
    // \sect, \page and \row break the paragraph as \par does; \cell gives a tab, as \tab does.
    EXPECT_EQ(plain("{\\rtf1 a\\sect b\\page c\\row d\\cell e}"), QStringLiteral("a\nb\nc\nd\te"));
}

// One sample for each control word and symbol the reader knows, and for each kind it skips.
TEST(RtfReader, EveryKnownControlWord)
{
    // \bin3 takes the three bytes after its space as data, so the unbalanced brace among them
    // neither opens nor closes a group. Of a field only the \fldrslt text is kept. Groups such as
    // \pict, \header or \info and every \* group are skipped whole. An unknown word is dropped
    // with its number, so \x9 leaves nothing.
    struct Case {
        const char *rtf, *text;
    } cases[] = {
        {"{\\rtf1\\ansi\\ansicpg1250\\deff0 x}", "x"},
        {"{\\rtf1{\\fonttbl{\\f0\\fcharset238 A;}}{\\colortbl;\\red1\\green2\\blue3;}\\f0\\fs20\\cf1 x}", "x"},
        {"{\\rtf1\\plain\\pard\\b\\b0\\i\\i0\\ul\\ul0\\ulnone\\strike\\strike0\\ql\\qr\\qc\\qj x}", "x"},
        {"{\\rtf1\\uc1\\u382?}", "ž"},
        {"{\\rtf1 a\\par b\\sect c\\page d\\row e}", "a\nb\nc\nd\ne"},
        {"{\\rtf1 a\\line b\\tab c\\cell d}", "a\u2028b\tc\td"},
        {"{\\rtf1\\emdash\\endash\\emspace\\enspace\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}",
         "\u2014\u2013\u2003\u2002\u2018\u2019\u201C\u201D\u2022"},
        {"{\\rtf1 a\\~b\\-c\\_d\\{\\}\\\\\\|\\:e}", "a\u00A0bc\u2011d{}\\e"},
        {"{\\rtf1 a\\bin3 {}}b}", "ab"},
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt odkaz}}}", "odkaz"},
        {"{\\rtf1 a{\\*\\generator Riched20;}{\\*\\unknown x}b}", "ab"},
        {"{\\rtf1 a{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}b}", "ab"},
        {"{\\rtf1 a{\\pict\\wmetafile8\\picw10 0a0b0c}{\\object x}b}", "ab"},
        {"{\\rtf1 a{\\header h}{\\footer f}{\\headerl h}{\\headerr h}{\\headerf h}{\\footerl f}{\\footerr f}{\\footerf f}b}", "ab"},
        {"{\\rtf1 a{\\footnote n}{\\annotation n}{\\listtable l}{\\listoverridetable l}b}", "ab"},
        {"{\\rtf1 a{\\revtbl r}{\\rsidtbl r}{\\filetbl f}{\\xmlnstbl x}b}", "ab"},
        {"{\\rtf1 a{\\pntext\\f0 1.\\tab}{\\pntxta .}{\\pntxtb (}b}", "ab"},
        {"{\\rtf1 a{\\themedata 00}{\\colorschememapping 00}{\\latentstyles x}{\\datastore 00}{\\fldinst x}b}", "ab"},
        {"{\\rtf1 a\\unknownword b\\unknown-12 c\\x9 d}", "abcd"},
    };
    // A failure prints the RTF of its case.
    for (const Case &c : cases)
        EXPECT_EQ(plain(c.rtf), QString::fromUtf8(c.text)) << c.rtf;
}

TEST(RtfReader, BrokenInputGivesWhatCanBeRead)
{
    // QByteArray rather than a char pointer, so that the last case can hold a NUL byte.
    struct Case {
        QByteArray rtf;
        const char *text;
    } cases[] = {
        {"{\\rtf1 abc", "abc"},                              // never closed
        {"{\\rtf1 a}}}}b", "ab"},                            // closed too often
        {"{\\rtf1 a\\", "a"},
        {"{\\rtf1 a\\'", "a"},
        {"{\\rtf1 a\\'g1x}", "ag1x"},                        // no hex digits
        {"{\\rtf1 a\\'4}", "a"},                              // one hex digit, a control character: dropped
        {"{\\rtf1 \\u}", ""},
        {"{\\rtf1 \\u99999999999999999?x}", "\xEF\xBF\xBDx"}, // out of range: the replacement character
        {"{\\rtf1 \\u-10240?x}", "\xEF\xBF\xBDx"},           // half a surrogate pair
        {"{\\rtf1 \\fs-5 a\\fs999999999999 b}", "ab"},
        {"{\\rtf1 \\cf-3 a\\f-1 b\\f99999 c\\uc99999\\u269 defghijklmn}", "abcčn"},
        {"{\\rtf1 {\\colortbl \\red999\\green-1;", ""},
        {"{\\rtf1 {\\fonttbl{\\f0 Arial", ""},
        {"{\\rtf1\\bin999999999 a}", ""},
        {"{\\rtf1\\bin-5 a}", "a"},
        {"{\\rtf1 a\\abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz b}", "ab"}, // an over-long word
        {QByteArrayLiteral("{\\rtf1 \x01\x02 a\x00 b}"), " a b"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(plain(c.rtf), QString::fromUtf8(c.text)) << c.rtf.toHex().constData();

    // Deep nesting is no deep recursion and still gives its text.
    QByteArray deep = "{\\rtf1 ";
    // 200000 opening braces, then \b x, then as many closing ones: bold has to reach x and be
    // undone by the closings before y.
    deep += QByteArray(200000, '{') + "\\b x" + QByteArray(200000, '}') + "y}";
    QTextDocument doc;
    kv::RtfToDocument(deep, doc);
    EXPECT_EQ(textOf(doc), QStringLiteral("xy"));
    EXPECT_EQ(formatAt(doc, 0).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(doc, 1).fontWeight(), QFont::Normal);
}

TEST(RtfReader, RandomInputNeverFailsAndItsTextSurvivesTheWriter)
{
    // The pieces cut control words, hex escapes, \bin and the tables off in the middle, mixed with
    // high bytes and a NUL.
    const QByteArray pieces[] = {
        "{", "}", "\\", "\\par", "\\b", "\\b0", "\\i", "\\ul", "\\fs", "\\f", "\\cf", "\\u", "\\uc", "\\'",
        "\\*", "\\bin", "\\fonttbl", "\\colortbl", "\\red", ";", " ", "-", "1", "9", "e8", "ff", "a", "Z",
        "\\pict", "\\line", "\\tab", "\\qc", "\\plain", "\\~", "\r\n", "\x9a", "\xe8", QByteArray(1, '\0'), "\\rtf1",
    };
    // A fixed seed makes each run try the same inputs, so a failure repeats.
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> piece(0, int(std::size(pieces)) - 1), length(0, 120), byte(0, 255);
    for (int round = 0; round < 1500; ++round) {
        QByteArray rtf = "{\\rtf1 ";
        const int n = length(random);
        for (int i = 0; i < n; ++i)
            rtf += i % 7 == 3 ? QByteArray(1, char(byte(random))) : pieces[piece(random)];
        QTextDocument doc;
        kv::RtfToDocument(rtf, doc);
        // Whatever the reader made of the input, the writer must give ASCII, and its plain text
        // must read back unchanged; the input's hex is printed on failure.
        const QString written = kv::DocumentToRtf(doc);
        ASSERT_TRUE(isAscii(written)) << rtf.toHex().constData();
        EXPECT_EQ(kv::RtfToPlainText(written), doc.toPlainText()) << rtf.toHex().constData();
    }
}

TEST(RtfWriter, FormatsSurviveARoundTrip)
{
    QTextDocument doc;
    // Runs without a font or size of their own take the default, Tahoma at 10 points, which the
    // checks below expect the read-back document to name.
    doc.setDefaultFont(QFont(QStringLiteral("Tahoma"), 10));
    QTextCursor c(&doc);
    QTextCharFormat plainFormat;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italicRed;
    italicRed.setFontItalic(true);
    italicRed.setForeground(QColor(200, 0, 0));
    QTextCharFormat underlineBig;
    underlineBig.setFontUnderline(true);
    underlineBig.setFontPointSize(16);
    underlineBig.setFontFamilies({QStringLiteral("Courier New")});
    QTextCharFormat strike;
    strike.setFontStrikeOut(true);
    strike.setForeground(QColor(0, 0, 255));
    c.insertText(QStringLiteral("Obyčejný "), plainFormat);
    c.insertText(QStringLiteral("tučný "), bold);
    c.insertText(QStringLiteral("kurzíva "), italicRed);
    c.insertText(QStringLiteral("podtržený"), underlineBig);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centred);
    c.insertText(QStringLiteral("přeškrtnutý\tmodrý"), strike);
    // A line separator, a character outside code page 1250, a surrogate pair, braces and a
    // backslash, all in one plain run.
    c.insertText(QStringLiteral("\u2028€ 😀 {}\\"), plainFormat);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    // The new block at the end is empty and right-aligned, which makes three blocks in all.
    c.insertBlock(right);

    const QString rtf = kv::DocumentToRtf(doc);
    // Courier New is the second font, \f1.
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\f1\\fnil\\fcharset238 Courier New;}")));
    // The colours follow the empty automatic entry in the order the runs use them: red before
    // blue.
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\colortbl ;\\red200\\green0\\blue0;\\red0\\green0\\blue255;}")));
    QTextDocument back;
    kv::RtfToDocument(rtf, back);
    EXPECT_EQ(textOf(back), textOf(doc));
    ASSERT_EQ(back.blockCount(), 3);
    EXPECT_EQ(back.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(back.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // characterCount includes the final paragraph separator, which has no character to compare.
    for (int pos = 0; pos < doc.characterCount() - 1; ++pos) {
        const QTextCharFormat a = formatAt(doc, pos), b = formatAt(back, pos);
        // textOf gives the same positions as the cursor, since a block separator takes one
        // position in each.
        if (textOf(doc).at(pos) == u'\n')
            continue; // a paragraph end
        SCOPED_TRACE(pos);
        // RTF has only \b, so weight is compared as bold or not.
        EXPECT_EQ(a.fontWeight() >= QFont::DemiBold, b.fontWeight() >= QFont::DemiBold);
        EXPECT_EQ(a.fontItalic(), b.fontItalic());
        EXPECT_EQ(a.fontUnderline(), b.fontUnderline());
        EXPECT_EQ(a.fontStrikeOut(), b.fontStrikeOut());
        // A size left unset reads as 0 in the source and comes back as the 10-point default,
        // written out.
        EXPECT_EQ(a.fontPointSize() > 0 ? a.fontPointSize() : 10.0, b.fontPointSize());
        EXPECT_EQ(a.hasProperty(QTextFormat::ForegroundBrush), b.hasProperty(QTextFormat::ForegroundBrush));
        if (a.hasProperty(QTextFormat::ForegroundBrush)) {
            EXPECT_EQ(a.foreground().color(), b.foreground().color());
        }
        const QStringList fa = a.fontFamilies().toStringList();
        // An empty family list stands for the default, which comes back named as Tahoma.
        EXPECT_EQ(fa.isEmpty() ? QStringLiteral("Tahoma") : fa.first(), b.fontFamilies().toStringList().value(0));
    }

    // Written twice, the same text: the writer depends on nothing but the document.
    EXPECT_EQ(kv::DocumentToRtf(back).toStdString(), rtf.toStdString());
}

// What the rich edit of the Windows programs writes: a font with its alternative name, a symbol
// font for bullets, a generator group, view and language words, a bulleted paragraph.
TEST(RtfReader, ARichEditDocument)
{
    // Bytes as the rich edit writes them, with CR LF between groups; the \*\fname alternative name
    // must not replace Arial CE.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1029{\\fonttbl{\\f0\\fswiss\\fcharset238{\\*\\fname Arial;}Arial CE;}"
        "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "{\\*\\generator Msftedit 5.41.15.1515;}\\viewkind4\\uc1\\pard\\lang1029\\f0\\fs20 Dobr\\'fd den,\\par\r\n"
        "\\b tu\\'e8n\\'e9\\b0  a \\cf1\\i \\'e8erven\\'e1 kurz\\'edva\\cf0\\i0\\par\r\n"
        "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-720\\li720 polo\\'9eka\\par\r\n"
        "}\r\n";
    QTextDocument doc;
    kv::RtfToDocument(rtf, doc);
    // The \pntext bullet and its tab are not text, and the \*\pn group is skipped, so the third
    // paragraph reads only "položka".
    EXPECT_EQ(textOf(doc), QStringLiteral("Dobrý den,\ntučné a červená kurzíva\npoložka"));
    EXPECT_EQ(formatAt(doc, 0).fontFamilies().toStringList(), QStringList{QStringLiteral("Arial CE")});
    EXPECT_EQ(formatAt(doc, 0).fontPointSize(), 10.0);
    // "Dobrý den," has ten characters and its paragraph end sits at 10, so 11 is the first letter
    // of the second paragraph.
    EXPECT_EQ(formatAt(doc, 11).fontWeight(), QFont::Bold);               // "t" of tučné
    const int red = int(textOf(doc).indexOf(QStringLiteral("červená")));
    EXPECT_EQ(formatAt(doc, red).foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(formatAt(doc, red).fontItalic());

    // Edited and written back, it reads the same.
    QTextDocument back;
    // Written with DocumentToRtf and read again, colour and italics must survive.
    kv::RtfToDocument(kv::DocumentToRtf(doc), back);
    EXPECT_EQ(textOf(back), textOf(doc));
    EXPECT_EQ(formatAt(back, red).foreground().color(), QColor(255, 0, 0));
}
