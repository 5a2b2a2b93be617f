// The text, SQL literal, number, date and file routines.
#include "common/uIBConsts.h"
#include "common/uRoutines.h"

#include "platform/os/Formats.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

#include <vector>

namespace {

// One table row: the text given to the routine and the text it must return.
struct TextCase {
    QString in;
    QString out;
};

// --- SQL literals ---------------------------------------------------------------------------------

TEST(QuoteSQL, GivesSafeLiterals)
{
    // QuoteSQL turns an empty text into the bare word null rather than two apostrophes. Every
    // apostrophe is doubled inside the outer pair, so a single "'" becomes four apostrophes and
    // the injection text stays inside one literal.
    const std::vector<TextCase> cases = {
        {"", "null"},
        {"abc", "'abc'"},
        {"O'Brien", "'O''Brien'"},
        {"'", "''''"},
        {"a''b", "'a''''b'"},
        {"x' or 1=1 --", "'x'' or 1=1 --'"},
        {" ", "' '"},
        {"Žluťoučký kůň", "'Žluťoučký kůň'"},
    };
    // Streaming the input after the assertion names the failing row in the test output.
    for (const auto &c : cases)
        EXPECT_EQ(QuoteSQL(c.in), c.out) << c.in.toStdString();
}

// NumberToSQL trims outer blanks, turns the decimal comma into a dot and keeps a leading sign,
// including "+". A separator may stand at either end, so ",5" gives ".5" and "5," gives "5.".
TEST(NumberToSQL, GivesNumberLiterals)
{
    const std::vector<TextCase> cases = {
        {"", "null"},   {"1,5", "1.5"},   {"1.5", "1.5"},   {"-12", "-12"}, {"+3", "+3"},
        {" 7 ", "7"},   {"0,25", "0.25"}, {",5", ".5"},     {"5,", "5."},   {"-,5", "-.5"},
        {"0", "0"},     {"123456789012", "123456789012"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberToSQL(c.in), c.out) << c.in.toStdString();
}

TEST(NumberToSQL, RefusesAnythingButANumber)
{
    // Each of these is refused: a second separator, digit grouping, letters, an exponent, hex, a
    // lone sign or separator, a currency suffix and a leading tab. The tab is refused although
    // outer spaces were trimmed above.
    const QStringList bad = {"1.234,5", "1,2,3", "abc", "1;drop table t_doklady", "12a", "1 000", "-",
                             ",", "1e5", "--1", "0x10", "1,5 Kč", "\t1", "1)"};
    for (const QString &text : bad) {
        // ADD_FAILURE is non-fatal, so one accepted text is reported and the loop still checks the
        // rest.
        try {
            NumberToSQL(text);
            ADD_FAILURE() << "accepted " << text.toStdString();
        } catch (const ConvertError &e) {
            // The message quotes the text exactly as it was passed in, untrimmed.
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' není platné číslo.").arg(text));
        }
    }
}

// --- texts -------------------------------------------------------------------------------------------

TEST(KeyToSQL, GivesWholeNumbersAndRefusesEverythingElse)
{
    // Whole numbers of up to 18 digits pass, with outer blanks trimmed. KeyOf must give the same
    // value; -999 is only what an empty optional turns into, so that case would fail the
    // comparison.
    const std::vector<TextCase> keys = {{"12", "12"}, {" 7 ", "7"}, {"-3", "-3"}, {"0", "0"}, {"123456789012345678", "123456789012345678"}};
    for (const auto &c : keys) {
        EXPECT_EQ(KeyToSQL(c.in), c.out) << c.in.toStdString();
        EXPECT_EQ(KeyOf(c.in).value_or(-999), c.out.toLongLong()) << c.in.toStdString();
    }
    // With the second argument true, an empty or blank key becomes null. Without it, an empty key
    // throws, as the check two lines below shows.
    EXPECT_EQ(KeyToSQL(QString(), true), QStringLiteral("null"));
    EXPECT_EQ(KeyToSQL(QStringLiteral("  "), true), QStringLiteral("null"));
    EXPECT_THROW(KeyToSQL(QString()), ConvertError);
    // Never silently 0: a key that is no whole number is refused, also where it may be missing.
    for (const char *bad : {"abc", "1.5", "1,5", "12a", "1 2", "0x10", "1; delete from t_faktury", "1234567890123456789"}) {
        // KeyOf gives no value for anything but a whole number. That includes a 19-digit text,
        // although 18 digits pass above.
        EXPECT_FALSE(KeyOf(QString::fromUtf8(bad)).has_value()) << bad;
        // Allowing a missing key does not loosen the check on a key that is present.
        EXPECT_THROW(KeyToSQL(QString::fromUtf8(bad), true), ConvertError) << bad;
    }
}

TEST(TextToSQL, KeepsAnEmptyTextAndDoublesApostrophes)
{
    // Unlike QuoteSQL, TextToSQL keeps an empty text as two apostrophes instead of null.
    const std::vector<TextCase> cases = {{"", "''"}, {"abc", "'abc'"}, {"O'Brien", "'O''Brien'"}, {"x' or 1=1 --", "'x'' or 1=1 --'"}};
    for (const auto &c : cases)
        EXPECT_EQ(TextToSQL(c.in), c.out) << c.in.toStdString();
    // DateToSQL writes day.month.year with two-digit day and month inside apostrophes. An invalid
    // QDate gives null.
    EXPECT_EQ(DateToSQL(QDate(2024, 3, 5)), QStringLiteral("'05.03.2024'"));
    EXPECT_EQ(DateToSQL(QDate()), QStringLiteral("null"));
}

TEST(TagText, TakesTheTextOfTheFirstElement)
{
    // TagText takes the text between the first '>' and the '<' after it. With no '<' after the '>'
    // it gives an empty text. Attributes in the opening tag do not matter.
    const std::vector<TextCase> cases = {
        {"<Rate>25,5</Rate>", "25,5"},
        {"abc", ""},
        {"", ""},
        {"<a>x", ""},
        {"ab<c", "ab"},          // no '>': the text up to the first '<'
        {"<a><b>1</b></a>", ""}, // the first '>' is followed at once by '<'
        {"<Kurz mena=\"EUR\">24,3</Kurz>", "24,3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TagText(c.in), c.out) << c.in.toStdString();
}

TEST(GetToken, SplitsAtSeparatorsOfAnyLength)
{
    struct Case {
        QString text, sep;
        int n;
        QString out;
    };
    // Tokens are numbered from 1. A number of 0, a negative one or one past the last token gives
    // an empty text. Adjacent separators enclose an empty token. A separator is matched left to
    // right without overlap, so "x---y" split at "--" gives "-y" as token 2. An empty separator
    // leaves the whole text as token 1.
    const std::vector<Case> cases = {
        {"a;b;c", ";", 1, "a"},     {"a;b;c", ";", 2, "b"},       {"a;b;c", ";", 3, "c"},
        {"a;b;c", ";", 4, ""},      {"a;;c", ";", 2, ""},         {"a;;c", ";", 3, "c"},
        {"", ";", 1, ""},           {"a;b", ";", 0, ""},          {"a;b", ";", -1, ""},
        {"abc", ";", 1, "abc"},     {"abc", ";", 2, ""},          {"a;", ";", 2, ""},
        {";a", ";", 1, ""},         {"x--y--z", "--", 2, "y"},    {"x--y--z", "--", 3, "z"},
        {"x---y", "--", 2, "-y"},   {"aaa", "aa", 2, "a"},        {"abc", "", 1, "abc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetToken(c.text, c.sep, c.n), c.out)
            << c.text.toStdString() << " / " << c.sep.toStdString() << " / " << c.n;
}

TEST(ReplaceAll, ReplacesEveryOccurrenceOnce)
{
    struct Case {
        QString text, searched, replacement, out;
    };
    // Scanning resumes after each inserted replacement, so "a" to "aa" does not loop. Matches do
    // not overlap: "aaa" with "aa" gives "ba". An empty searched text changes nothing, and
    // matching is case-sensitive.
    const std::vector<Case> cases = {
        {"1,2,3", ",", ".", "1.2.3"},
        {"a'b'c", "'", "''", "a''b''c"}, // every apostrophe doubled
        {"'", "'", "''", "''"},
        {"aXa", "a", "aa", "aaXaa"},     // the replacement holds the searched text
        {"aXa", "a", "bab", "babXbab"},
        {"aaa", "aa", "b", "ba"},
        {"abc", "", "x", "abc"},
        {"abc", "x", "y", "abc"},
        {"", "a", "b", ""},
        {"Abc", "a", "x", "Abc"},        // case matters
        {"_ZARGID_ a _ZARGID_", "_ZARGID_", "12", "12 a 12"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.searched, c.replacement), c.out) << c.text.toStdString();
}

TEST(ReplaceEach, ReplacesInOnePassWithoutSearchingAReplacementAgain)
{
    // The order of the pairs matters, and the pair with an empty search text must never be
    // applied.
    const QList<QPair<QString, QString>> pairs = {{"_A_", "[_B_]"}, {"_B_", "(b)"}, {"_A", "y"}, {"", "never"}};
    struct Case {
        QString text, out;
    };
    // At each position the pairs are tried in list order. Inserted text is not searched again. In
    // "_A_B_" both "_A_" and "_A" begin at 0; the first pair wins, giving "[_B_]", and the
    // remaining "B_" is copied unchanged.
    const std::vector<Case> cases = {
        {"_A_ _B_", "[_B_] (b)"}, // the first replacement's _B_ stays
        {"_A__B_", "[_B_](b)"},
        {"_AX_A", "yXy"},         // "_A" where "_A_" does not begin
        {"_A_B_", "[_B_]B_"},     // the earlier pair wins where both begin
        {"", ""},
        {"nothing", "nothing"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReplaceEach(c.text, pairs), c.out) << c.text.toStdString();
}

TEST(ColumnOfAlias, FindsTheExpressionBehindAQuotedAlias)
{
    // The aliases hold accented capitals, so the case-insensitive match below must also fold
    // letters like Č and Á.
    const QString sql = QStringLiteral("select p.x_nam as \"Název\", x_ico as \"IČO\" from t p");
    struct Case {
        QString sql, alias, out;
    };
    // The result is the expression right before ` as "alias"`, upper-cased. It must be separated
    // from "as" by exactly one blank and start after a blank or a comma. An expression at the very
    // start of the text, two blanks, or an alias that is absent gives an empty text.
    const std::vector<Case> cases = {
        {sql, "Název", "P.X_NAM"},
        {sql, "název", "P.X_NAM"},
        {sql, "NÁZEV", "P.X_NAM"},
        {sql, "IČO", "X_ICO"},
        {sql, "iČo", "X_ICO"},
        {sql, "DIČ", ""},
        {"select a,b.c as \"X\" from t", "X", "B.C"},       // a comma ends the expression
        {"x_nam as \"N\" from t", "N", ""},               // the expression starts the text
        {"select x  as \"N\" from t", "N", ""},           // two blanks: a blank where the expression should end
        {"select upper(x) as \"U\" from t", "U", "UPPER(X)"},
        {"\"N\"", "N", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColumnOfAlias(c.sql, c.alias), c.out) << c.sql.toStdString() << " / " << c.alias.toStdString();
}

// --- numbers ---------------------------------------------------------------------------------------

class WithFormats : public ::testing::Test {
protected:
    // Several tests change the shared formats (decimal separator, currency text, thousand
    // separator). Resetting here keeps those changes from leaking into later tests.
    void TearDown() override { kv::resetFormats(); }
};

struct FloatCase {
    QString in;
    double out;
};

TEST_F(WithFormats, StrToFloatLooseReadsTypedAmounts)
{
    // StrToFloatLoose drops blanks as grouping, so "1 2 3" gives 123. It strips the currency text
    // once, in any case, before or after the number; "5 Kč Kč" therefore fails. It accepts the
    // decimal comma with an exponent ("1,5e2" gives 150). A dot, a tab, a second comma or nothing
    // left returns the default -1.
    const std::vector<FloatCase> cases = {
        {"1 234,50 Kč", 1234.5}, {"kč 5", 5},       {"KČ5", 5},        {"x", -1},
        {"", -1},                {"Kč", -1},         {"12", 12},        {"-3,25", -3.25},
        {"1.5", -1},             {"1,5e2", 150},     {"5 Kč Kč", -1},   {"1\t2", -1},
        {"+7", 7},               {"1 2 3", 123},     {"1,2,3", -1},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(StrToFloatLoose(c.in, -1), c.out) << c.in.toStdString();
}

TEST_F(WithFormats, DigitsToFloatReadsFormattedCells)
{
    // DigitsToFloat reads the grid texts. The sign, grouping blanks, the currency and a percent
    // sign are handled. Parentheses are dropped without making the number negative, so "(1
    // 000,00)" gives 1000. A minus inside the number is refused.
    const std::vector<FloatCase> cases = {
        {"-1 234,50 Kč", -1234.5}, {"1.5", -1}, {"abc", -1}, {"", -1}, {"12 %", 12}, {"1-2", -1},
        {"(1 000,00)", 1000},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(DigitsToFloat(c.in, -1), c.out) << c.in.toStdString();

    // Changing the decimal separator to a dot swaps which of "1.5" and "1,5" reads as a number.
    kv::formats().decimalSeparator = u'.';
    EXPECT_DOUBLE_EQ(DigitsToFloat(QStringLiteral("1.5"), -1), 1.5);
    EXPECT_DOUBLE_EQ(DigitsToFloat(QStringLiteral("1,5"), -1), -1);
}

TEST_F(WithFormats, StrToFloatLooseFollowsTheCurrencyText)
{
    // The currency text comes from the formats and is matched case-insensitively. Once it is EUR,
    // "Kč" is no longer stripped and the text is refused.
    kv::formats().currencyText = QStringLiteral("EUR");
    EXPECT_DOUBLE_EQ(StrToFloatLoose(QStringLiteral("12,5 eur"), -1), 12.5);
    EXPECT_DOUBLE_EQ(StrToFloatLoose(QStringLiteral("12,5 Kč"), -1), -1);
}

TEST(StrToIntDefTrim, ReadsWholeNumbersWithoutBlanks)
{
    struct Case {
        QString in;
        int out;
    };
    // Blanks anywhere are removed, so " 1 2 " gives 12, but a tab is refused. The range is that of
    // a 32-bit int: 2147483647 passes and one more gives the default. Leading zeros are allowed,
    // and a text of only blanks gives the default.
    const std::vector<Case> cases = {
        {" 1 2 ", 12}, {"12a", -1},     {"", -1},         {"-5", -5},        {"+5", 5},
        {"1,5", -1},   {"\t12", -1},    {"2147483647", 2147483647}, {"2147483648", -1},
        {"007", 7},    {" ", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StrToIntDefTrim(c.in, -1), c.out) << c.in.toStdString();
}

TEST_F(WithFormats, FormatCurrencyWritesMoney)
{
    struct Case {
        QString currency;
        double value;
        QString out;
    };
    // Two decimals, blank grouping and the currency after a blank. Rounding is half away from zero
    // on the decimal digits, so 2.675, whose double lies just below, still gives 2,68. A value
    // that rounds to zero loses its minus sign (-0.001 gives "0,00"). 999.999 carries into "1
    // 000,00". Only ten significant digits are kept, so 123456789.126 becomes 123456789.1 and is
    // printed as "...,10".
    const std::vector<Case> cases = {
        {"Kč", 1234.5, "1 234,50 Kč"},
        {"EUR", -1234.5, "-1 234,50 EUR"},
        {"Kč", 0, "0,00 Kč"},
        {"Kč", 0.605, "0,61 Kč"},      // halves away from zero on the decimal digits
        {"Kč", 2.675, "2,68 Kč"},
        {"Kč", -0.005, "-0,01 Kč"},
        {"Kč", -0.001, "0,00 Kč"},
        {"Kč", 999.999, "1 000,00 Kč"},
        {"Kč", 1234567.891, "1 234 567,89 Kč"},
        {"Kč", 123456789.126, "123 456 789,10 Kč"}, // ten significant digits
        {"Kč", 100, "100,00 Kč"},
        {"Kč", 1000, "1 000,00 Kč"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatCurrency(c.currency, c.value), c.out) << c.value;
    // What the grids show reads back.
    EXPECT_DOUBLE_EQ(DigitsToFloat(FormatCurrency(QStringLiteral("Kč"), -98765.43), 0), -98765.43);
}

TEST_F(WithFormats, FormatAmountGroupsHellers)
{
    // FormatAmount takes whole hellers, hundredths of the unit: 199050 splits into 1990 and 50.
    // The minimum qint64, whose negation does not fit in a qint64, must still print all of its
    // digits.
    const std::vector<std::pair<qint64, QString>> cases = {
        {199050, "1 990,50"}, {0, "0,00"},       {5, "0,05"},          {-5, "-0,05"},
        {99999, "999,99"},    {100000, "1 000,00"}, {-123456789, "-1 234 567,89"},
        {std::numeric_limits<qint64>::min(), "-92 233 720 368 547 758,08"},
    };
    for (const auto &[hellers, out] : cases)
        EXPECT_EQ(FormatAmount(hellers), out) << hellers;
    // The lists' money is the same number with the currency after it.
    EXPECT_EQ(FormatCurrency(QStringLiteral("Kč"), 1990.5), FormatAmount(199050) + QStringLiteral(" Kč"));
    // The thousand separator comes from the formats; here it is a no-break space.
    kv::formats().thousandSeparator = QChar(0x00A0);
    EXPECT_EQ(FormatAmount(199050), QStringLiteral("1\u00A0990,50"));
}

// --- dates ---------------------------------------------------------------------------------------

TEST(MonthDays, FirstAndLastDayOfMonth)
{
    // The month comes first and the year second.
    EXPECT_EQ(FirstDayOfMonth(2, 2008), QDate(2008, 2, 1));
    struct Case {
        int month, year, last;
    };
    // Leap years follow the Gregorian rules: 2000 and 2024 have 29 February days, while 1900 and
    // 2007 have 28.
    const std::vector<Case> cases = {
        {2, 2008, 29}, {2, 2000, 29}, {2, 1900, 28}, {2, 2007, 28}, {2, 2024, 29}, {1, 2007, 31},
        {4, 2007, 30}, {12, 2007, 31}, {9, 2007, 30},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LastDayOfMonth(c.month, c.year), QDate(c.year, c.month, c.last)) << c.month << "/" << c.year;
}

TEST(MonthDays, MonthOutsideTheYearIsAConversionError)
{
    // A month outside 1 to 12, including 0 and negatives, throws ConvertError from both routines.
    for (int month : {0, 13, -1}) {
        EXPECT_THROW(FirstDayOfMonth(month, 2008), ConvertError) << month;
        EXPECT_THROW(LastDayOfMonth(month, 2008), ConvertError) << month;
    }
    try {
        FirstDayOfMonth(13, 2008);
    } catch (const ConvertError &e) {
        // The message shows the date it tried to build, day 1, then the month, then the year,
        // without zero padding.
        EXPECT_EQ(e.Message(), QStringLiteral("'1.13.2008' není platné datum."));
    }
}

// --- files ---------------------------------------------------------------------------------------

// A device that records the size of every write and takes at most `limit` bytes of each.
class RecordingDevice : public QIODevice {
public:
    // The device opens itself write-only so that write() reaches writeData. A negative limit means
    // every byte of every write is taken.
    explicit RecordingDevice(qint64 limit = -1) : m_limit(limit) { open(QIODevice::WriteOnly); }
    // Size asked for in each writeData call, in call order.
    std::vector<qint64> writes;
    // Only the bytes actually taken, so it differs from the source after a short write.
    QByteArray data;

protected:
    // Reading is not supported; returning -1 reports an error to any reader.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *bytes, qint64 size) override
    {
        writes.push_back(size);
        const qint64 taken = m_limit < 0 ? size : std::min(size, m_limit);
        data.append(bytes, taken);
        // Returning fewer bytes than were offered is a short write, which CopyBlocks must treat as
        // a failure.
        return taken;
    }

private:
    qint64 m_limit;
};

// Deterministic bytes that vary along the buffer, 3, 10, 17 and so on, wrapping at 256, so lost or
// reordered blocks change the content.
QByteArray patternBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + 3) % 256);
    return bytes;
}

TEST(CopyFileBlocks, CopiesInBlocksOf8196Bytes)
{
    const QByteArray content = patternBytes(20000);
    QBuffer source;
    source.setData(content);
    source.open(QIODevice::ReadOnly);
    RecordingDevice target;
    EXPECT_TRUE(CopyBlocks(source, target));
    // 20000 bytes are 8196 + 8196 + 3608, so the last block carries only the remainder.
    EXPECT_EQ(target.writes, (std::vector<qint64>{8196, 8196, 3608}));
    EXPECT_EQ(target.data, content);
}

TEST(CopyFileBlocks, AShortWriteIsAFailure)
{
    QBuffer source;
    source.setData(patternBytes(20000));
    source.open(QIODevice::ReadOnly);
    // A limit of 100 makes the very first write of 8196 bytes short.
    RecordingDevice target(100);
    EXPECT_FALSE(CopyBlocks(source, target));
    // After the short write no further block is attempted.
    EXPECT_EQ(target.writes.size(), 1u); // stops at the short write
}

TEST(CopyFileBlocks, CopiesFiles)
{
    QTemporaryDir dir;
    const QString src = dir.filePath("a.bin"), dst = dir.filePath("b.bin");
    const QByteArray content = patternBytes(20000);
    {
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    {
        // The 30000-byte target is longer than the 20000-byte source. Equal content afterwards
        // shows the target was truncated, not merely overwritten at the start.
        QFile f(dst); // an older, longer target is overwritten
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(30000, 'x'));
    }
    EXPECT_TRUE(CopyFileBlocks(src, dst));
    QFile f(dst);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), content);

    // An empty source gives an empty target.
    QFile(dir.filePath("empty")).open(QIODevice::WriteOnly);
    // An empty source still yields a target file, of size 0.
    EXPECT_TRUE(CopyFileBlocks(dir.filePath("empty"), dir.filePath("empty2")));
    EXPECT_EQ(QFileInfo(dir.filePath("empty2")).size(), 0);
}

TEST(CopyFileBlocks, FailuresGiveFalse)
{
    QTemporaryDir dir;
    const QString src = dir.filePath("a.bin");
    const QByteArray content = patternBytes(20000);
    {
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // A missing source gives false and must not create the target.
    EXPECT_FALSE(CopyFileBlocks(dir.filePath("missing"), dir.filePath("b.bin")));
    EXPECT_FALSE(QFile::exists(dir.filePath("b.bin")));
    EXPECT_FALSE(CopyFileBlocks(src, dir.filePath("no/such/folder/b.bin")));
    // On Unix-like systems every write to /dev/full fails for lack of space.
    EXPECT_FALSE(CopyFileBlocks(src, QStringLiteral("/dev/full"))); // disk full

    // The same file, by its own name, another spelling of the path, a link: never emptied.
    EXPECT_FALSE(CopyFileBlocks(src, src));
    EXPECT_FALSE(CopyFileBlocks(src, dir.path() + "/./a.bin"));
    ASSERT_TRUE(QFile::link(src, dir.filePath("link.bin")));
    EXPECT_FALSE(CopyFileBlocks(src, dir.filePath("link.bin")));
    QFile f(src);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), content);
}

} // namespace
