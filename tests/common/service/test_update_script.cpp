// The update script read into blocks and statements.
#include "common/service/uUpdateScript.h"

#include <gtest/gtest.h>

namespace {

using Kind = UpdateScriptStep::Kind;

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

TEST(UpdateScript, LinesAreTheWin1250TextSplitAtAnyLineEnd)
{
    // "\x9Eluou\xE8k\xFD" is "žluoučký"; 0x81 has no WIN1250 character and survives.
    EXPECT_EQ(UpdateScriptLines("a\r\n\x9Elu\x9Dou\xE8k\xFD\nb\rc\r\n\r\n\x81"),
              (QStringList{"a", "žluťoučký", "b", "c", "", QString(QChar(0x81))}));
    EXPECT_EQ(UpdateScriptLines("jen\r\n"), QStringList{"jen"});
    EXPECT_TRUE(UpdateScriptLines("").isEmpty());
}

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

    const QStringList statements = {"a ", " b ", " c ", ""};
    EXPECT_EQ(UpdateTextAfter(statements, 0), " b COMMIT c COMMIT");
    EXPECT_EQ(UpdateTextAfter(statements, 2), "");
    EXPECT_EQ(UpdateTextAfter(statements, 3), "");
    EXPECT_EQ(UpdateTextAfter({"jediný"}, 0), "jediný");
}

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
    EXPECT_EQ(steps[4].Sql, QStringList{"%%%%% "});

    EXPECT_TRUE(ParseUpdateScript({"create table t (x integer)", "COMMIT", "%%%%%"}).isEmpty());
}

} // namespace
