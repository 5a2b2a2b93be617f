// The update script read into blocks and statements.
#include "common/service/uUpdateScript.h"

#include <gtest/gtest.h>

namespace {

using Kind = UpdateScriptStep::Kind;

// The header must start with "*****" in the first column. The tests show fixed columns: the number
// starts at column 6 and is up to 8 characters, and the description starts at column 15. Both are
// kept as they stand, trailing blanks included; shorter lines give shorter or empty fields, and a
// 70-character description comes back as 65.
TEST(UpdateScript, HeaderGivesNumberAndDescriptionAsTheyStand)
{
    struct Case {
        QString line;
        bool header;
        QString number, description;
    };
    const Case cases[] = {
        {"***** 00000012 Nové sloupce faktur", true, "00000012", "Nové sloupce faktur"},
        {"*****-12      -Popis s apostrofem ' ", true, "12      ", "Popis s apostrofem ' "},
        {"***** 0000", true, "0000", ""},
        {"*****", true, "", ""},
        {"***** 00000001 " + QString(70, u'x'), true, "00000001", QString(65, u'x')},
        {" ***** 00000001 odsazená", false, {}, {}},
        {"**** 00000001 čtyři hvězdičky", false, {}, {}},
    };
    for (const Case &c : cases) {
        const auto header = ParseUpdateHeader(c.line);
        ASSERT_EQ(header.has_value(), c.header) << c.line.toStdString();
        if (header) {
            EXPECT_EQ(header->Number, c.number) << c.line.toStdString();
            EXPECT_EQ(header->Description, c.description) << c.line.toStdString();
        }
    }
}

// Input with a byte-order mark is read as UTF-8 when the bytes after it are UTF-8, and otherwise
// as WIN1250 with the mark dropped. Input that is valid UTF-8 without a mark is read as UTF-8.
// Lines split at CR LF, LF or CR; a final line end adds no empty line, but "c\r\n\r\n" still
// yields "c" and "".
TEST(UpdateScript, LinesAreTheTextSplitAtAnyLineEndAndCleaned)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    };
    // The control-character case gives its length, 36, because the bytes contain a NUL that would
    // otherwise end the literal early.
    const Case cases[] = {
        // "\x9Elu\x9Dou\xE8k\xFD" is "žluťoučký" in WIN1250.
        {"WIN1250, every line end", "a\r\n\x9Elu\x9Dou\xE8k\xFD\nb\rc\r\n\r\n", {"a", "žluťoučký", "b", "c", ""}},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF***** 1\r\n\xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD\r\n", {"***** 1", "žluťoučký"}},
        {"UTF-8 without a mark", "k\xC5\xAF\xC5\x88", {"kůň"}},
        {"a mark before WIN1250", "\xEF\xBB\xBF\xE8\xED\x9Aka", {"číška"}},
        {"the last line without an end", "jen\r\n", {"jen"}},
        {"nothing", "", {}},
        // Tabs between words become one blank, at either end they go; NUL, the other control
        // bytes and the WIN1250 bytes without a character (0x81) go.
        {"control characters", QByteArray("\tinsert\t\tinto t values ('a\x00" "b\x01" "c\x81')\t\r\n", 36),
         {"insert into t values ('abc')"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UpdateScriptLines(c.bytes), c.lines);
    }
}

// The text is split at every upper-case COMMIT, even inside a word or a quoted string, while
// lower-case commit stays. The lines are joined with blanks, and there is always one more piece
// than COMMITs: no lines give one empty piece, and "COMMITCOMMIT" gives three.
TEST(UpdateScript, StatementsSplitAtCapitalCommitWhereverItStands)
{
    struct Case {
        QStringList lines;
        QStringList statements;
    };
    const Case cases[] = {
        {{"ALTER TABLE T", "ADD C INTEGER", "COMMIT"}, {"ALTER TABLE T ADD C INTEGER ", ""}},
        {{"update t set a = 1"}, {"update t set a = 1"}},
        {{"insert into t values ('recommit')", "commit"}, {"insert into t values ('recommit') commit"}},
        {{"update t set s = 'COMMITTED'", "COMMIT", "delete from t"}, {"update t set s = '", "TED' ", " delete from t"}},
        {{"COMMITCOMMIT"}, {"", "", ""}},
        {{}, {""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitUpdateStatements(c.lines), c.statements) << c.lines.join(u'|').toStdString();

}

// Lines before the first header, after the last end mark, and any end mark before a header are
// ignored. A header with no end is followed by its Header step only, and its lines are dropped.
// Line is the zero-based index, so the first header, the third line, is 2.
TEST(UpdateScript, StepsFollowHeadersAndBlockEnds)
{
    const QStringList script = {
        "drop table t_nikdy",           // before the first header
        "%%%%%",                        // an end before any header
        "***** 00000001 Bez konce",
        "create table t_zapomenuta (x integer)",
        "***** 00000002 Druhý",         // clears the first block's lines
        "create table t_a (x integer)",
        "COMMIT",
        "%%%%%",
        "***** 00000003 Hned další",
        "%%%%% ",                       // not exactly the end mark: an SQL line
        "%%%%%",
        "drop table t_a",               // after the last end
    };
    const QList<UpdateScriptStep> steps = ParseUpdateScript(script);
    // Headers 00000001, 00000002 and 00000003, plus the ends of the second and third blocks.
    ASSERT_EQ(steps.size(), 5);
    EXPECT_EQ(steps[0].kind, Kind::Header);
    EXPECT_EQ(steps[0].Line, 2);
    EXPECT_EQ(steps[0].Text, "***** 00000001 Bez konce");
    EXPECT_EQ(steps[1].kind, Kind::Header);
    EXPECT_EQ(steps[1].Header.Number, "00000002");
    EXPECT_EQ(steps[2].kind, Kind::BlockEnd);
    EXPECT_EQ(steps[2].Line, 7);
    EXPECT_EQ(steps[2].Header.Description, "Druhý");
    EXPECT_EQ(steps[2].Sql, (QStringList{"create table t_a (x integer)", "COMMIT"}));
    EXPECT_EQ(steps[3].Header.Number, "00000003");
    EXPECT_EQ(steps[4].kind, Kind::BlockEnd);
    // "%%%%% " with a trailing blank is not the end mark, so it stays as the third block's only
    // SQL line.
    EXPECT_EQ(steps[4].Sql, QStringList{"%%%%% "});

    // With no header, even a complete block body and end mark give no steps.
    EXPECT_TRUE(ParseUpdateScript({"create table t (x integer)", "COMMIT", "%%%%%"}).isEmpty());
}

} // namespace
