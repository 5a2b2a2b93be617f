// The field rules of a detail page without widgets: expressions over field titles, change rules
// cascading through a table of fields, the checks on leaving a field, the uniqueness statement.
#include "frontend/calc/uCalcul.h"
#include "frontend/detail/uFieldRules.h"

#include <gtest/gtest.h>

#include <map>

using namespace fieldrules;
using meta::ControlKind;

namespace {

QString Q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A page of fields in a table: a write stores the value and, like a control's change event on a
// control without the focus, runs the target's rules.
class TablePage : public FieldPage {
public:
    struct Row {
        PageField field;
        QString value;
    };
    std::vector<Row> rows;
    ChangeRules *rules = nullptr;
    int writes = 0;

    void add(int gid, const QString &title, ControlKind kind, const QString &value, const QString &chg = {})
    {
        rows.push_back({PageField{gid, title, kind, chg}, value});
    }
    QString value(const QString &title) const
    {
        for (const Row &r : rows)
            if (r.field.title == title)
                return r.value;
        return QStringLiteral("<none>");
    }

    QList<PageField> PageFields() const override
    {
        QList<PageField> out;
        for (const Row &r : rows)
            out << r.field;
        return out;
    }
    std::optional<QString> ControlValue(int gid, bool) const override
    {
        for (const Row &r : rows)
            if (r.field.gid == gid)
                return r.field.kind == ControlKind::Memo || r.field.kind == ControlKind::Image ? std::nullopt
                                                                                               : std::optional(r.value);
        return std::nullopt;
    }
    int GidOfLabel(const QString &title) const override
    {
        for (const Row &r : rows)
            if (r.field.title.compare(title, Qt::CaseInsensitive) == 0)
                return r.field.gid;
        return -1;
    }
    void WriteValue(int gid, const QString &value) override
    {
        for (Row &r : rows)
            if (r.field.gid == gid) {
                ++writes;
                if (r.value == value)
                    return; // no change, no change event
                r.value = value;
                if (rules)
                    rules->Run(gid);
            }
    }
};

class FieldRulesTest : public ::testing::Test {
protected:
    TablePage page;
    TCalcul calcul;
};

TEST_F(FieldRulesTest, ExpressionsOverFieldTitles)
{
    page.add(1, "Cena", ControlKind::Calc, "100,5");
    page.add(2, "Pocet", ControlKind::Calc, "2");
    page.add(3, "Datum", ControlKind::Date, "12.01.2024");
    page.add(4, Q("Jméno"), ControlKind::Edit, Q("Novák"));
    page.add(5, Q("Poznámka"), ControlKind::Memo, "");
    page.add(6, "Foto", ControlKind::Image, "");
    page.add(7, "Cena celkem", ControlKind::Calc, "999");

    struct Case {
        const char *expression;
        const char *result;
    } cases[] = {
        {"Cena*Pocet", "201"},
        {"cena*pocet", "201"},             // titles ignore letter case
        {"Cena/4", "25,125"},              // the decimal comma comes back
        {"(Cena+Pocet)*2", "205"},
        {"Cena * 2", ""},                  // a blank after the title: no title, a failed computation
        {"Cena", "100,5"},                 // one title: its value copied, not computed
        {"Jméno", "Novák"},                // a text copied unchanged
        {"abc", "ABC"},                    // no title: upper case, not computed
        {"DATE(Datum)+14", "26.01.2024"},  // a date read as its day number and back
        {"DATE(Datum)-12", "31.12.2023"},
        {"DATE(Datum)", "12.01.2024"},
        {"DATE(Pocet)+1", ""},             // no date inside: a failed computation
        {"Poznámka", ""},                  // MEMO and IMAGE give no value, never another field's
        {"Foto", ""},
        {"Cena celkem", "999"},            // Cena is no title here: a blank follows it
        {"Cena+Cena celkem", ""},          // Cena is, and is replaced inside Cena celkem too
        {"Pocet/0", "0"},
        {"5/0", "5/0"},                    // no title: not computed either
    };
    for (const Case &c : cases)
        EXPECT_EQ(EvalFieldExpr(page, calcul, Q(c.expression), true), Q(c.result)) << c.expression;
}

TEST_F(FieldRulesTest, ChangeRulesParsed)
{
    const QList<Assignment> a = ParseChangeRules(Q("Splatnost = DATE(Vystaveno)+14; DUZP  =  Vystaveno;x;;A=B=C;\r\n Dph = 1"));
    ASSERT_EQ(a.size(), 6);
    EXPECT_EQ(a[0].target, "Splatnost");
    EXPECT_EQ(a[0].expression, "DATE(Vystaveno)+14");
    EXPECT_EQ(a[1].target, "DUZP");
    EXPECT_EQ(a[1].expression, "Vystaveno");
    EXPECT_EQ(a[2].target, "");  // no "=": evaluated, written nowhere
    EXPECT_EQ(a[3].expression, "");
    EXPECT_EQ(a[4].target, "A");
    EXPECT_EQ(a[4].expression, "B=C");
    EXPECT_EQ(a[5].target, "Dph"); // a blank or a line break after ";" belongs to no title
    EXPECT_TRUE(ParseChangeRules("").isEmpty());
}

TEST_F(FieldRulesTest, RulesCascadeAndSeeEarlierResults)
{
    // The invoice dates of the demo: the due date and the tax date follow the issue date.
    page.add(1, "Vystaveno", ControlKind::Date, "12.01.2024", Q("Splatnost = DATE(Vystaveno)+14;DUZP = Vystaveno"));
    page.add(2, "Splatnost", ControlKind::Date, "");
    page.add(3, "DUZP", ControlKind::Date, "");
    // A chain of three: Cena sets Celkem, Celkem (its own rule) sets Dph, Dph sets Zaokrouhleno;
    // the second assignment of Cena sees the first one's result.
    page.add(4, "Cena", ControlKind::Calc, "100", Q("Celkem = Cena*Pocet; Kontrola = Celkem+1"));
    page.add(5, "Pocet", ControlKind::Calc, "3");
    page.add(6, "Celkem", ControlKind::Calc, "", Q("Dph = Celkem*0,21"));
    page.add(7, "Dph", ControlKind::Calc, "", Q("Zaokrouhleno = trunc(Dph)"));
    page.add(8, "Zaokrouhleno", ControlKind::Calc, "");
    page.add(9, "Kontrola", ControlKind::Calc, "");
    ChangeRules rules(page, calcul);
    page.rules = &rules;

    EXPECT_TRUE(rules.Run(1));
    EXPECT_EQ(page.value("Splatnost"), "26.01.2024");
    EXPECT_EQ(page.value("DUZP"), "12.01.2024");

    EXPECT_TRUE(rules.Run(4));
    EXPECT_EQ(page.value("Celkem"), "300");
    EXPECT_EQ(page.value("Dph"), "63");
    EXPECT_EQ(page.value("Zaokrouhleno"), "63");
    EXPECT_EQ(page.value("Kontrola"), "301");
    EXPECT_FALSE(rules.Running(4));
}

TEST_F(FieldRulesTest, RulesInACycleStop)
{
    page.add(1, "A", ControlKind::Calc, "1", "B = A+1");
    page.add(2, "B", ControlKind::Calc, "0", "A = B+1");
    page.add(3, "C", ControlKind::Calc, "0", "C = C+1"); // a rule on its own field
    ChangeRules rules(page, calcul);
    page.rules = &rules;

    EXPECT_TRUE(rules.Run(1));
    // A sets B, B's rule sets A, and A's rules, running already, are not started again.
    EXPECT_EQ(page.value("A"), "3");
    EXPECT_EQ(page.value("B"), "2");
    EXPECT_EQ(page.writes, 2);
    EXPECT_FALSE(rules.Running(1));
    EXPECT_FALSE(rules.Running(2));

    EXPECT_TRUE(rules.Run(3));
    EXPECT_EQ(page.value("C"), "1");
    // The guard is released: the next change runs the rules again.
    EXPECT_TRUE(rules.Run(3));
    EXPECT_EQ(page.value("C"), "2");
}

TEST_F(FieldRulesTest, SetCompValueFindsTheLabelIgnoringCase)
{
    page.add(1, Q("Číslo"), ControlKind::Edit, "");
    SetCompValue(page, Q("ČÍSLO"), "7");
    EXPECT_EQ(page.value(Q("Číslo")), "7");
    SetCompValue(page, "Nic", "8"); // no label: nothing written
    EXPECT_EQ(page.writes, 1);
    EXPECT_EQ(FieldKindByTitle(page, Q("Číslo")), ControlKind::Edit);
    EXPECT_EQ(FieldKindByTitle(page, Q("ČÍSLO")), ControlKind::None); // exact title only
}

TEST_F(FieldRulesTest, LookupRowCopiedIntoTargets)
{
    page.add(1, "Firma", ControlKind::Combo, "");
    page.add(2, "Od", ControlKind::Time, "");
    page.add(3, "Do", ControlKind::Time, "");
    page.add(4, "Pozn", ControlKind::Edit, "");
    const std::map<QString, QString> row = {{"par_jme", "ACME"}, {"od", "9:30:00"}, {"do", "16:45:00"}, {"x", "12345678"}};
    CopyLookupRow(page, listsql::ParseLookupSpec("Partneri;Firma=par_jme;Od=od;Do=do;Pozn=x"),
                  [&](const QString &name) { return row.at(name); });
    EXPECT_EQ(page.value("Firma"), "ACME");
    EXPECT_EQ(page.value("Od"), "9:30");
    EXPECT_EQ(page.value("Do"), "16:45");
    EXPECT_EQ(page.value("Pozn"), "12345678");
}

TEST(FieldLeaveChecks, MessagesByKind)
{
    const auto unique = [] { return true; };
    const auto taken = [] { return false; };
    EXPECT_EQ(MaskedLeaveMessage("", -1, false, unique), RequiredText());
    EXPECT_EQ(MaskedLeaveMessage("F1", -1, true, taken), NotUniqueText());
    EXPECT_EQ(MaskedLeaveMessage("F1", -1, true, unique), "");
    EXPECT_EQ(MaskedLeaveMessage("", 0, true, taken), RequiredText());
    EXPECT_EQ(MaskedLeaveMessage("", 0, false, taken), "");

    struct DateCase {
        const char *text;
        int tag;
        bool bad;
        const char *message;
    } dates[] = {
        {"12.01.2024", 1, false, ""},
        {"1.2.2024", 1, false, ""},
        {"", 1, false, "Tato položka je povinná"},
        {"  .  .    ", 1, false, "Tato položka je povinná"},
        {"  .  .    ", 0, false, ""},
        {"31.02.2024", 0, true, ""},
        {"abc", 1, true, "Tato položka je povinná"}, // cleared, then required
    };
    for (const DateCase &c : dates) {
        const DateLeave leave = DateLeaveCheck(Q(c.text), c.tag);
        EXPECT_EQ(leave.badFormat, c.bad) << c.text;
        EXPECT_EQ(leave.message, Q(c.message)) << c.text;
    }

    EXPECT_EQ(CalcLeaveMessage("", 1), RequiredText());
    EXPECT_EQ(CalcLeaveMessage("0", 1), RequiredText());
    EXPECT_EQ(CalcLeaveMessage("0,00", 1), RequiredText());
    EXPECT_EQ(CalcLeaveMessage("0,5", 1), "");
    EXPECT_EQ(CalcLeaveMessage("0", 0), "");
}

TEST(FieldLeaveChecks, UniquenessStatementBindsAndLeavesTheRecordOut)
{
    UniqueQuery q = UniqueCountQuery("t_faktury", "fak_cis", {});
    ASSERT_TRUE(q.ok);
    EXPECT_EQ(q.sql, "select count(*) from t_faktury where fak_cis = ?");
    EXPECT_TRUE(q.keyValues.isEmpty());

    q = UniqueCountQuery("t_faktury", "fak_cis", {{"fak_gid", " 12 "}});
    EXPECT_EQ(q.sql, "select count(*) from t_faktury where fak_cis = ? and not (fak_gid is not null and fak_gid = ?)");
    EXPECT_EQ(q.keyValues, QStringList({"12"}));

    q = UniqueCountQuery("t", "c", {{"k1", "1"}, {"k2", "2"}});
    EXPECT_EQ(q.sql, "select count(*) from t where c = ? and not (k1 is not null and k1 = ? and k2 is not null and k2 = ?)");
    EXPECT_EQ(q.keyValues, QStringList({"1", "2"}));

    // A key without its value (a new record) leaves nothing out.
    EXPECT_EQ(UniqueCountQuery("t", "c", {{"k1", "1"}, {"k2", ""}}).sql, "select count(*) from t where c = ?");

    for (const char *bad : {"", "t;drop table x", "t x", "1t", "t.c", "t--"}) {
        EXPECT_FALSE(UniqueCountQuery(bad, "c", {}).ok) << bad;
        EXPECT_FALSE(UniqueCountQuery("t", bad, {}).ok) << bad;
        EXPECT_FALSE(UniqueCountQuery("t", "c", {{bad, "1"}}).ok) << bad;
    }
    EXPECT_FALSE(UniqueCountQuery("t", "", {}).message.isEmpty());
}

} // namespace
