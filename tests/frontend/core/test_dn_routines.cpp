// The front-end's build of the common routines: where it differs from the ledger's and the
// routines only the front-end has.
#include "frontend/core/uDNCrypting.h"
#include "frontend/core/uDNRoutines.h"

#include "platform/os/Formats.h"
#include "platform/os/Win1250.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(DnRoutines, QuoteSqlAlwaysQuotesAndNeverDoubles)
{
    // A null QString and the text "null" both give an empty literal, but the match is
    // case-sensitive: "NULL" is quoted as an ordinary value.
    EXPECT_EQ(dn::QuoteSQL(QString()), "''");
    EXPECT_EQ(dn::QuoteSQL("null"), "''");
    EXPECT_EQ(dn::QuoteSQL("NULL"), "'NULL'");
    EXPECT_EQ(dn::QuoteSQL("abc"), "'abc'");
    EXPECT_EQ(dn::QuoteSQL("O'Neil"), "'O'Neil'");
    // the save path doubles first, which gives a proper literal
    EXPECT_EQ(dn::QuoteSQL(dn::DoubleApostrophes("O'Neil''s")), "'O''Neil''''s'");
}

TEST(DnRoutines, StrToFloatLooseReadsPointAndComma)
{
    // NaN is the fallback because a failed reading can then be told apart with isnan, which
    // EXPECT_DOUBLE_EQ could not do since NaN equals nothing.
    const double none = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char *text;
        double expected;
    } cases[] = {{"1.5", 1.5}, {"1,5", 1.5}, {"-0.25", -0.25}, {"1 234,50 Kč", 1234.5}, {"12", 12}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(dn::StrToFloatLoose(QString::fromUtf8(c.text), none), c.expected) << c.text;
    // Both separators together, more than one comma, letters or an empty text each give the
    // fallback.
    for (const char *bad : {"1.234,5", "abc", "", "1,2,3"})
        EXPECT_TRUE(std::isnan(dn::StrToFloatLoose(QString::fromUtf8(bad), none))) << bad;

    // with a decimal point in the formats the comma turns into the point
    kv::formats().decimalSeparator = u'.';
    EXPECT_DOUBLE_EQ(dn::StrToFloatLoose("1,5", none), 1.5);
    EXPECT_DOUBLE_EQ(dn::StrToFloatLoose("1.5", none), 1.5);
    // The formats are shared by every later test, so they are reset here.
    kv::resetFormats();
}

TEST(DnRoutines, ReplaceAllEndsWhateverTheReplacementHolds)
{
    // "aaa" with "a" replaced by "aa" gives six letters, so the search resumes after each inserted
    // replacement instead of scanning it again; an empty search text leaves the text as it is.
    EXPECT_EQ(dn::ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(dn::ReplaceAll("select _ZARGID_ from t where x = _ZARGID_", "_ZARGID_", "12"),
              "select 12 from t where x = 12");
    EXPECT_EQ(dn::ReplaceAll("it's", "'", "''"), "it''s");
    EXPECT_EQ(dn::ReplaceAll("abc", "", "x"), "abc");
}

TEST(DnRoutines, PadDeleteAndSearchTexts)
{
    // 'R' pads on the left and 'L' on the right; a longer text is cut to its first characters, and
    // any other side letter or an already full length returns the text unchanged.
    EXPECT_EQ(dn::PadString("ab", u'R', 5, u'0'), "000ab");
    EXPECT_EQ(dn::PadString("ab", u'L', 5, u'0'), "ab000");
    EXPECT_EQ(dn::PadString("abcdef", u'L', 3, u'0'), "abc");
    EXPECT_EQ(dn::PadString("ab", u'X', 5, u'0'), "ab");
    EXPECT_EQ(dn::PadString("abc", u'R', 3, u'0'), "abc");

    // Deleting repeats until nothing matches: "aabb" loses "ab" to become "ab", which goes too; in
    // "x--y---z" three dashes leave one.
    EXPECT_EQ(dn::DeleteAll("aabb", "ab"), "");
    EXPECT_EQ(dn::DeleteAll("x--y---z", "--"), "xy-z");
    EXPECT_EQ(dn::DeleteAll("abc", ""), "abc");

    // "rss" after the last slash gives an empty name, while a bare "feed.xml" with no slash is
    // returned whole.
    EXPECT_EQ(dn::FileNameFromURL("http://example.org/news/feed.xml"), "feed.xml");
    EXPECT_EQ(dn::FileNameFromURL("http://example.org/rss"), "");
    EXPECT_EQ(dn::FileNameFromURL("feed.xml"), "feed.xml");

    // The position counts from 1, so "WHERE" starting at the 17th character gives 17; 0 means not
    // found.
    EXPECT_EQ(dn::PosNoCase("where", "select * FROM t WHERE x"), 17);
    EXPECT_EQ(dn::PosNoCase("having", "select 1"), 0);

    const QStringList lines = {"first line", "second LINE", "third line"};
    // The search is case-sensitive and counts from 0: "LINE" occurs only in the second line, index
    // 1.
    EXPECT_EQ(dn::IndexOfContaining(lines, "LINE"), 1);
    EXPECT_EQ(dn::IndexOfContaining(lines, "line"), 0);
    EXPECT_EQ(dn::IndexOfContaining(lines, "fourth"), -1);
}

TEST(DnRoutines, FontTextRoundTrip)
{
    dn::FontDef font;
    font.Font.setFamily("Arial");
    font.Font.setPointSize(12);
    font.Font.setBold(true);
    font.Font.setItalic(true);
    font.Color = 255;
    const QString text = dn::FontToString(font);
    EXPECT_EQ(text, "Arial;12;255;<BOLD><ITALIC>");

    dn::FontDef back;
    dn::StringToFont(text, back);
    EXPECT_EQ(back.Font.family(), "Arial");
    EXPECT_EQ(back.Font.pointSize(), 12);
    EXPECT_EQ(back.Color, 255);
    EXPECT_TRUE(back.Font.bold());
    EXPECT_TRUE(back.Font.italic());
    EXPECT_FALSE(back.Font.underline());
    EXPECT_EQ(dn::FontToString(back), text);

    // defaults, and style words in upper case only
    dn::FontDef plain;
    // Bold is set beforehand to show that StringToFont clears styles the text lacks; empty fields
    // take the defaults, and lower-case <bold> is ignored.
    plain.Font.setBold(true);
    dn::StringToFont(";;;<bold><UNDERLINE>", plain);
    EXPECT_EQ(plain.Font.family(), "Tahoma");
    EXPECT_EQ(plain.Font.pointSize(), 10);
    EXPECT_EQ(plain.Color, 0);
    EXPECT_FALSE(plain.Font.bold());
    EXPECT_TRUE(plain.Font.underline());
    EXPECT_EQ(dn::FontToString(plain), "Tahoma;10;0;<UNDERLINE>");
}

TEST(DnRoutines, NamesOfDecorationsAndSchemes)
{
    const struct {
        int (*routine)(const QString &);
        const char *name;
        int expected;
    } cases[] = {
        {dn::BevelShapeByName, "bsBox", 0},          {dn::BevelShapeByName, "bsSpacer", 6},
        {dn::BevelShapeByName, "bsFrame", 1},        {dn::BevelShapeByName, "bsbox", 1},
        {dn::BevelStyleByName, "bsRaised", 1},       {dn::BevelStyleByName, "bsLowered", 0},
        {dn::BevelStyleByName, "BSRAISED", 0},       {dn::ShapeTypeByName, "stRectangle", 0},
        {dn::ShapeTypeByName, "stRoundSquare", 3},   {dn::ShapeTypeByName, "stCircle", 5},
        {dn::ShapeTypeByName, "circle", 0},          {dn::BrushStyleByName, "bsSolid", 0},
        {dn::BrushStyleByName, "bsClear", 1},        {dn::BrushStyleByName, "bsDiagCross", 7},
        {dn::BrushStyleByName, "bsdiagcross", 0},    {dn::ColorSchemeIndex, "NEODESERT", 0},
        {dn::ColorSchemeIndex, "neosky", 1},         {dn::ColorSchemeIndex, "Silver", 11},
        {dn::ColorSchemeIndex, "Sun", 9},            {dn::ColorSchemeIndex, "", 4},
        {dn::ColorSchemeIndex, "Purple", 4},
    };
    // Matching is exact for the bevel, shape and brush names, where an unknown name gives 1 for
    // bevel shape and 0 for the rest; scheme names ignore case and an unknown one gives 4.
    for (const auto &c : cases)
        EXPECT_EQ(c.routine(c.name), c.expected) << c.name;
}

TEST(DnCrypting, ScrambledBytesArePrintableWithoutApostrophes)
{
    // every printable byte and a few others, scrambled many times: the key is in 32..231 and no
    // scrambled byte is a blank, a control byte or an apostrophe
    const QString plain = QStringLiteral("Heslo s mezerou, 'apostrofy' a ěščřžýáíé!");
    QSet<int> keys;
    for (int i = 0; i < 300; ++i) {
        const QByteArray scrambled = kv::toWin1250(dn::Encrypt(plain));
        // The first scrambled byte is the key, the rest the scrambled text.
        const int key = static_cast<unsigned char>(scrambled.at(0));
        keys.insert(key);
        EXPECT_GE(key, 32);
        EXPECT_LE(key, 231);
        for (qsizetype j = 1; j < scrambled.size(); ++j) {
            const auto b = static_cast<unsigned char>(scrambled.at(j));
            EXPECT_GT(b, 32) << "key " << key;
            EXPECT_NE(b, '\'') << "key " << key;
        }
        // Decrypt recovers the text whichever key was drawn.
        EXPECT_EQ(dn::Decrypt(dn::Encrypt(plain)), plain);
    }
    EXPECT_GT(keys.size(), 1); // drawn at random
}

TEST(DnCrypting, TextNoKeyFitsIsRefused)
{
    // every byte value: whatever the key, some scrambled byte is 32 or below
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    // dn::Encrypt throws ConvertError instead of producing blanks, control bytes or apostrophes.
    try {
        dn::Encrypt(kv::fromWin1250(bytes));
        ADD_FAILURE() << "no error";
    } catch (const ConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Text nelze zašifrovat: žádný klíč nedává přípustné znaky."));
    }
    // the ledger's rule still scrambles it, with any of its keys
    EXPECT_EQ(Decrypt(Encrypt(kv::fromWin1250(bytes))), kv::fromWin1250(bytes));
}

} // namespace
