// The text rules of the detail page: options, label places, presets, page captions, decoration
// parts, grid statements and picture names.
#include "frontend/detail/uDetailRules.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace detailrules;

TEST(DetailRules, OptionsAreFoundAnywhereAndCaseCounts)
{
    // HasOption is a plain case-sensitive substring search with no word boundaries, so
    // "xxNOBORDERxx" still matches NOBORDER.
    EXPECT_TRUE(HasOption("MAXLENGTH=30 UNIQUESTR UPPER", "UPPER"));
    EXPECT_FALSE(HasOption("maxlength=30 upper", "UPPER"));
    EXPECT_TRUE(HasOption("xxNOBORDERxx", "NOBORDER"));

    struct Case {
        const char *par;
        const char *key;
        // The value OptionNumber returns when the key does not occur at all.
        int absent;
        int expected;
    };
    // Spaces after the key are skipped and digits are read up to the first non-digit, so "  12abc"
    // gives 12. With two occurrences of a key, only the first is read.
    const Case cases[] = {
        {"MAXLENGTH=30 UPPER", "MAXLENGTH=", 0, 30},
        {"UPPER MAXLENGTH=  12abc", "MAXLENGTH=", 0, 12},
        {"MAXLENGTH=x", "MAXLENGTH=", 0, 0},       // no digits: no limit
        {"UPPER", "MAXLENGTH=", 0, 0},             // not given
        {"DECIMAL=3 NOCALC", "DECIMAL=", -1, 3},
        {"NOCALC", "DECIMAL=", -1, -1},
        {"DECIMAL=0", "DECIMAL=", -1, 0},
        {"MAXLENGTH=5 MAXLENGTH=9", "MAXLENGTH=", 0, 5}, // the first one counts
    };
    for (const Case &c : cases)
        EXPECT_EQ(OptionNumber(c.par, c.key, c.absent), c.expected) << c.par;
}

TEST(DetailRules, LabelPlacesByColLab)
{
    struct Case {
        int lab;
        QPoint pos;
        bool shown;
    };
    // Each case places a label for a field at x 300, y 40.
    const Case cases[] = {
        {0, {300, 40}, false},  // at the field, never shown
        {1, {200, 42}, true},   // 100 left, 2 lower
        {60, {240, 42}, true},  // n left, 2 lower
        {-18, {300, 22}, true}, // above the field
    };
    for (const Case &c : cases) {
        // A positive lab moves the label left and 2 lower: 1 gives 100 left (x 200), 60 gives 60
        // left (x 240). A negative lab moves it up by that amount, so -18 gives y 22. Zero leaves
        // it at the field, hidden.
        const LabelPlace place = LabelPlacement(c.lab, 300, 40);
        EXPECT_EQ(place.pos, c.pos) << c.lab;
        EXPECT_EQ(place.shown, c.shown) << c.lab;
    }
}

TEST(DetailRules, PresetLaterRuleWins)
{
    // PresetValue applies its sources in order, each later one winning. col_val counts only when
    // the second argument is -2. A matching pair then overrides it, and a key field whose name
    // matches, ignoring case, overrides both.
    const QStringList pairs{"Stav=2", "Firma=ACME"};
    EXPECT_EQ(PresetValue("STAV", 0, "", pairs, "", ""), "2");          // pair, title ignoring case
    EXPECT_EQ(PresetValue("Sazba", -2, "21", pairs, "", ""), "21");     // default of new records
    EXPECT_EQ(PresetValue("Sazba", 0, "21", pairs, "", ""), "");        // col_val only with -2
    EXPECT_EQ(PresetValue("Stav", -2, "1", pairs, "", ""), "2");        // the pair overrides
    EXPECT_EQ(PresetValue("fak_gid", -2, "1", pairs, "FAK_GID", "12"), "12"); // the key value last
    EXPECT_EQ(PresetValue("Jiné", 0, "", pairs, "fak_gid", "12"), "");
    // Only the two names shown are checked here.
    EXPECT_TRUE(IsUnitGidField("par_uni_gid"));
    EXPECT_FALSE(IsUnitGidField("par_uni"));
}

TEST(DetailRules, TimestampIsCutTo30Characters)
{
    const QDateTime at(QDate(2026, 12, 1), QTime(7, 5, 9));
    // The fixed part "01.12.2026 7:05:09 " is 19 characters with an unpadded hour. The whole text
    // is cut to 30 characters, so 11 characters of the name remain.
    EXPECT_EQ(TimestampText(at, "DEMO"), "01.12.2026 7:05:09 DEMO");
    EXPECT_EQ(TimestampText(at, "Účetní jednotka DEMO s.r.o."), "01.12.2026 7:05:09 Účetní jedn");
}

TEST(DetailRules, PagesEndAtTheFirstEmptyCaption)
{
    // Captions are split on ';' and the list stops before the first empty caption after the first
    // one. An empty first caption is kept.
    EXPECT_EQ(PageCaptions("Faktura;Text faktury"), QStringList({"Faktura", "Text faktury"}));
    EXPECT_EQ(PageCaptions("A;;C"), QStringList({"A"}));
    EXPECT_EQ(PageCaptions(""), QStringList({""}));
    EXPECT_EQ(PageCaptions(";B"), QStringList({"", "B"})); // only a later empty caption ends the list
}

TEST(DetailRules, DecorationPartsUpToTheFirstEmptyPart)
{
    // Parts are KEY=value pairs split on ';'. Reading stops at the first empty part, so SHAPE
    // after ";;" is never set.
    DecorationStyle s = DecorationParts("SHAPE=stCircle;STYLE=bsClear;");
    EXPECT_EQ(s.shape, "stCircle");
    EXPECT_EQ(s.style, "bsClear");
    s = DecorationParts("STYLE=bsRaised;;SHAPE=bsBox;");
    EXPECT_EQ(s.style, "bsRaised");
    EXPECT_EQ(s.shape, "");
}

TEST(DetailRules, GridStatement)
{
    struct Case {
        const char *par;
        const char *sql;
    };
    // The statement is "SELECT" plus the text after the upper-case GRIDSELECT marker, up to the
    // first ';'. Text before the marker is dropped, and each CR LF becomes one space. Without a
    // ';' the result is empty.
    const Case cases[] = {
        {"Řádky faktury: GRIDSELECT r_gid, r_txt from lines where r_head = :HEAD_GID ;",
         "SELECT r_gid, r_txt from lines where r_head = :HEAD_GID "},
        {"GRIDSELECT a\r\nfrom t\r\nwhere b = :B;rest", "SELECT a from t where b = :B"},
        {"GRIDSELECT a from t", ""},     // no ';': no statement
        {"select a from t;", ""},        // no marker
        {"gridselect a from t;", ""},    // the marker is upper case
    };
    for (const Case &c : cases)
        EXPECT_EQ(GridStatement(QString::fromUtf8(c.par)), QString::fromUtf8(c.sql)) << c.par;
    // The width is 8 per unit, capped at 200: 4 gives 32, 8 gives 64, and 25 reaches exactly 200.
    EXPECT_EQ(GridColumnWidth(4), 32);
    EXPECT_EQ(GridColumnWidth(50), 200);
    EXPECT_EQ(GridColumnWidth(25), 200);
    EXPECT_EQ(GridColumnWidth(8), 64);
}

TEST(DetailRules, PicturesOnlyUnderTheImagesFolder)
{
    struct Case {
        const char *text;
        const char *name;
    };
    // Backslashes become slashes, outer spaces are trimmed and "." segments are removed. Any "..",
    // absolute, UNC or drive-letter name, even "c:a.bmp", gives an empty result.
    const Case cases[] = {
        {"foto.png", "foto.png"},
        {"osoby\\novak.jpg", "osoby/novak.jpg"},
        {" osoby/./novak.jpg ", "osoby/novak.jpg"},
        {"", ""},
        {"..\\kvora.ini", ""},
        {"osoby/../../DATA/KVORA.FDB", ""},
        {"/etc/passwd", ""},
        {"\\\\server\\share\\a.png", ""},
        {"C:\\Windows\\a.bmp", ""},
        {"c:a.bmp", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ImageRelativeName(c.text), c.name) << c.text;
}

TEST(DetailRules, DetailKeys)
{
    // The test field reader returns "12" for fak_gid and "7" for every other name.
    const auto field = [](const QString &name) { return name == "fak_gid" ? QString("12") : QString("7"); };
    // 0 and -1 both read the listed fields in order, while a positive number is used as the only
    // key. Each key is followed by ';'.
    EXPECT_EQ(DetailKeysFor(0, "fak_gid", field), "12;");
    EXPECT_EQ(DetailKeysFor(-1, "fak_gid;rad_gid", field), "12;7;");
    EXPECT_EQ(DetailKeysFor(55, "fak_gid", field), "55;");
    // SplitKeys drops the trailing empty part, and an empty text gives an empty list.
    EXPECT_EQ(SplitKeys("12;7;"), QStringList({"12", "7"}));
    EXPECT_EQ(SplitKeys(""), QStringList());
}
