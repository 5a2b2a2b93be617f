// The statements of a detail page's save: tables of field definitions and values in, statement
// texts and their typed parameters out; then one plan run on the real engine and read back.
#include "frontend/detail/uSaveStatements.h"

#include "tests/frontend/detail/SaveTestSupport.h"
#include "tests/support/Fixtures.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace savesql;
using savetest::Field;
using savetest::Q;
using savetest::KeyField;
using savetest::TablePage;
using CK = meta::ControlKind;
using FK = db::FieldKind;
using VK = SqlValue::Kind;

namespace {

// Shortens expected values in the cases to a kind and its value.
SqlValue V(VK kind, const QVariant &value)
{
    return SqlValue{kind, value};
}

// Names a parameter from a literal, the way the statements name theirs, without the colon.
SqlParam P(const char *name, const SqlValue &value)
{
    return SqlParam{QString::fromLatin1(name), value};
}

// A key drawer that hands out 100, 101, ... and notes the procedures it was asked for.
struct Keys {
    // Each procedure name a key was asked from, in order.
    QStringList asked;
    // The next key handed out.
    qint64 next = 100;
    // The drawer keeps a pointer to this object, so the Keys must live while BuildSave runs.
    KeyDrawer drawer()
    {
        return [this](const QString &procedure) {
            asked << procedure;
            return next++;
        };
    }
};

} // namespace

// --- one table ------------------------------------------------------------------------------------

TEST(SaveStatements, UpdateOfOneTableBindsEveryValueByItsColumnType)
{
    TablePage page;
    QList<SaveField> fields{KeyField(1, Q("t_uzivatele"), Q("uzi_gid"), Q("7")),
                            Field(2, Q("Příjmení"), Q("t_uzivatele"), Q("uzi_pri"), CK::Edit),
                            Field(3, Q("Titul"), Q("t_uzivatele"), Q("uzi_tit"), CK::Edit),
                            Field(4, Q("Role"), Q("t_uzivatele"), Q("uzi_rol"), CK::Drop, FK::Integer),
                            Field(5, Q("Cena"), Q("t_uzivatele"), Q("uzi_cen"), CK::Calc, FK::Number),
                            Field(6, Q("Kurz"), Q("t_uzivatele"), Q("uzi_krz"), CK::Calc, FK::Float),
                            Field(7, Q("Nástup"), Q("t_uzivatele"), Q("uzi_dns"), CK::Date, FK::Date),
                            Field(8, Q("Pracuje od"), Q("t_uzivatele"), Q("uzi_pdo"), CK::Time, FK::Time),
                            Field(9, Q("Pracuje do"), Q("t_uzivatele"), Q("uzi_pdd"), CK::Time, FK::Time),
                            Field(10, Q("Obrázek"), Q("t_uzivatele"), Q("uzi_fot"), CK::Image)};
    // Field 3's empty value becomes NULL, and 1 234,5 loses its grouping space and takes a decimal
    // point. The bare time mask __:__ becomes NULL, and the picture in field 10 gets no column at
    // all.
    page.values = {{2, Q("O'Brien; drop table x --")}, {3, QString()}, {4, Q("2")}, {5, Q("1 234,5")},
                   {6, Q("12.25")}, {7, Q("01.02.2024")}, {8, Q("09:30")}, {9, Q("__:__")}, {10, Q("foto.png")}};
    Keys keys;
    // Edit mode with the key 7 already known: one update and no key drawn.
    const SavePlan plan = BuildSave(fields, SaveMode::Edit, page, keys.drawer());

    ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
    ASSERT_EQ(plan.statements.size(), 1);
    const SaveStatement &st = plan.statements[0];
    EXPECT_FALSE(st.insert);
    // Values are numbered v1, v2 and so on in field order, and the key is bound last as :k.
    EXPECT_EQ(st.sql, Q("update t_uzivatele set uzi_pri = :v1, uzi_tit = :v2, uzi_rol = :v3, uzi_cen = :v4, uzi_krz = :v5, "
                        "uzi_dns = :v6, uzi_pdo = :v7, uzi_pdd = :v8 where uzi_gid = :k"));
    const QList<SqlParam> expected{P("v1", SqlValue::Text(Q("O'Brien; drop table x --"))), // bound as typed, not doubled
                                   P("v2", SqlValue::Null()),
                                   P("v3", V(VK::Integer, qint64(2))),
                                   P("v4", V(VK::Decimal, Q("1234.5"))),
                                   P("v5", V(VK::Float, 12.25)),
                                   P("v6", V(VK::Date, QDate(2024, 2, 1))),
                                   P("v7", V(VK::Time, QTime(9, 30))),
                                   P("v8", SqlValue::Null()),
                                   P("k", V(VK::Integer, qint64(7)))};
    EXPECT_EQ(st.params, expected);
    // A filled key draws no new one.
    EXPECT_TRUE(keys.asked.isEmpty());
    // A plain update writes no value back into the page.
    EXPECT_TRUE(page.written.isEmpty());
}

TEST(SaveStatements, InsertTakesItsKeyFromTheNamedProcedureOrLeavesItToTheDatabase)
{
    struct Case {
        const char *procedure;
        const char *sql;
        QStringList asked;
        QStringList written;
    };
    // With a procedure, the drawn key 100 is the first value and is written into the page as
    // fak_gid=100. Without one, the key column is left out and the database returns the key.
    const Case cases[] = {
        {"SP_FAK_INS", "insert into t_faktury (fak_gid, fak_cis) values (:v1, :v2)", {Q("SP_FAK_INS")}, {Q("fak_gid=100")}},
        {"", "insert into t_faktury (fak_cis) values (:v1) returning fak_gid", {}, {}},
    };
    for (const Case &c : cases) {
        TablePage page;
        page.values = {{2, Q("2024001")}};
        // Insert mode: the record query may still hold the record opened last; its key is not used.
        const QList<SaveField> fields{KeyField(1, Q("t_faktury"), Q("fak_gid"), Q("12"), Q(c.procedure)),
                                      Field(2, Q("Číslo"), Q("t_faktury"), Q("fak_cis"), CK::Edit)};
        Keys keys;
        const SavePlan plan = BuildSave(fields, SaveMode::Insert, page, keys.drawer());
        ASSERT_EQ(plan.statements.size(), 1) << c.procedure;
        EXPECT_TRUE(plan.statements[0].insert);
        EXPECT_EQ(plan.statements[0].sql, Q(c.sql));
        // The key the database gives comes back for the key's field.
        EXPECT_EQ(plan.statements[0].returnedKeyGid, *c.procedure ? 0 : 1);
        // The first value is either the drawn key or, without a procedure, the first field's text.
        EXPECT_EQ(plan.statements[0].params.first().value, *c.procedure ? V(VK::Integer, qint64(100)) : SqlValue::Text(Q("2024001")));
        EXPECT_EQ(keys.asked, c.asked);
        EXPECT_EQ(page.written, c.written);
        // newKeyTables stays empty in insert mode; the edit case below fills it.
        EXPECT_TRUE(plan.newKeyTables.isEmpty());
    }
}

// --- two tables -----------------------------------------------------------------------------------

TEST(SaveStatements, TwoTablesGiveTwoUpdatesEachWithItsOwnKey)
{
    TablePage page;
    page.values = {{2, Q("A")}, {4, Q("B")}};
    // Field 4 names its table T_B with a trailing space, yet it joins the statement of t_b, since
    // table names are matched without case or outer spaces.
    const QList<SaveField> fields{KeyField(1, Q("t_a"), Q("a_gid"), Q("5")), Field(2, Q("Název"), Q("t_a"), Q("a_naz"), CK::Edit),
                                  KeyField(3, Q("t_b"), Q("b_gid"), Q("9")), Field(4, Q("Popis"), Q("T_B "), Q("b_pop"), CK::Edit)};
    Keys keys;
    const SavePlan plan = BuildSave(fields, SaveMode::Edit, page, keys.drawer());
    ASSERT_EQ(plan.statements.size(), 2);
    EXPECT_EQ(plan.statements[0].sql, Q("update t_a set a_naz = :v1 where a_gid = :k"));
    // Each update's last parameter is its own table's key.
    EXPECT_EQ(plan.statements[0].params.last().value, V(VK::Integer, qint64(5)));
    EXPECT_EQ(plan.statements[1].sql, Q("update t_b set b_pop = :v1 where b_gid = :k"));
    EXPECT_EQ(plan.statements[1].params.last().value, V(VK::Integer, qint64(9)));
    EXPECT_TRUE(keys.asked.isEmpty());
}

TEST(SaveStatements, ARowTheEditedRecordLacksGetsANewKeyAndAnInsert)
{
    // Run once with the default key procedure and once with a named one.
    for (const char *procedure : {"", "SP_MY_KEY"}) {
        TablePage page;
        // Lets the drawn key be written back into field 3, found by the name b_gid.
        page.gids = {{Q("b_gid"), 3}};
        page.values = {{2, Q("A")}, {4, Q("B")}};
        // t_a has its key 5 and gets an update. t_b's key is empty, so in edit mode it gets a new
        // key and an insert.
        const QList<SaveField> fields{KeyField(1, Q("t_a"), Q("a_gid"), Q("5")), Field(2, Q("Název"), Q("t_a"), Q("a_naz"), CK::Edit),
                                      KeyField(3, Q("t_b"), Q("b_gid"), QString(), Q(procedure)),
                                      Field(4, Q("Popis"), Q("t_b"), Q("b_pop"), CK::Edit)};
        Keys keys;
        const SavePlan plan = BuildSave(fields, SaveMode::Edit, page, keys.drawer());
        ASSERT_EQ(plan.statements.size(), 2) << procedure;
        EXPECT_EQ(plan.statements[0].sql, Q("update t_a set a_naz = :v1 where a_gid = :k"));
        EXPECT_TRUE(plan.statements[1].insert);
        EXPECT_EQ(plan.statements[1].sql, Q("insert into t_b (b_gid, b_pop) values (:v1, :v2)"));
        EXPECT_EQ(plan.statements[1].params,
                  (QList<SqlParam>{P("v1", V(VK::Integer, qint64(100))), P("v2", SqlValue::Text(Q("B")))}));
        // Without a named procedure the key comes from SP_GEN_ plus the table name plus _ID, here
        // SP_GEN_t_b_ID.
        EXPECT_EQ(keys.asked, QStringList{*procedure ? Q(procedure) : Q("SP_GEN_t_b_ID")});
        EXPECT_EQ(page.written, QStringList{Q("b_gid=100")});
        // The drawn key replaces the empty key value on the page.
        EXPECT_EQ(page.values.value(3), Q("100"));
        // newKeyTables lists the tables that got a new row during an edit.
        EXPECT_EQ(plan.newKeyTables, QStringList{Q("t_b")});
    }
}

TEST(SaveStatements, AnUpdateWritesWhatChangedGuardedByItsStoredValuesAndAnInsertWritesAll)
{
    // The page as it showed the record: a rounded number, a password typed anew each time it is
    // scrambled, a memo; the second table has no row yet and gets one.
    TablePage page;
    // Field 6, b_gid, receives the new key drawn for t_b.
    page.gids = {{Q("b_gid"), 6}};
    // Field 2 shows 1,23 as before, and field 4 holds a newly scrambled text, so only field 3
    // differs from what was shown.
    page.values = {{2, Q("1,23")}, {3, Q("Nový")}, {4, Q("*scrambled again*")}, {7, Q("B")}};
    // The password is compared by its plain text, which matches the shown one, so the new
    // scrambling alone is no change.
    page.plain = {{4, Q("heslo")}};
    page.memos = {{5, Q("Řádek\r\nDruhý")}};
    QList<SaveField> fields{KeyField(1, Q("t_a"), Q("a_gid"), Q("5")),
                            Field(2, Q("Koeficient"), Q("t_a"), Q("a_cis"), CK::Calc, FK::Number),
                            Field(3, Q("Název"), Q("t_a"), Q("a_naz"), CK::Edit),
                            Field(4, Q("Heslo"), Q("t_a"), Q("a_hes"), CK::Pwd),
                            Field(5, Q("Popis"), Q("t_a"), Q("a_poz"), CK::Memo, FK::TextBlob),
                            KeyField(6, Q("t_b"), Q("b_gid"), QString()),
                            Field(7, Q("Text"), Q("t_b"), Q("b_txt"), CK::Edit)};
    // What a_naz must still hold in the database for the update to go ahead.
    const StoredValue stored{false, QByteArray("Starý")};
    fields[1].shownValue = Q("1,23");
    fields[2].shownValue = Q("Starý");
    fields[2].storedValue = stored;
    fields[3].shownValue = Q("heslo");
    fields[4].shownValue = Q("Řádek\r\nDruhý");
    fields[6].shownValue = Q("B");
    Keys keys;
    // Only Název changed in t_a, so its update sets that column alone.
    const SavePlan plan = BuildSave(fields, SaveMode::Edit, page, keys.drawer());
    ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
    ASSERT_EQ(plan.statements.size(), 2);
    EXPECT_EQ(plan.statements[0].sql, Q("update t_a set a_naz = :v1 where a_gid = :k"));
    // The guard reads the changed columns of the same row with a lock. expected lists, by title,
    // the stored value each column must still have.
    EXPECT_EQ(plan.statements[0].guardSql, Q("select a_naz from t_a where a_gid = :k with lock"));
    ASSERT_EQ(plan.statements[0].expected.size(), 1);
    EXPECT_EQ(plan.statements[0].expected[0].title, Q("Název"));
    EXPECT_EQ(plan.statements[0].expected[0].value, stored);
    EXPECT_EQ(plan.statements[1].sql, Q("insert into t_b (b_gid, b_txt) values (:v1, :v2)")) << "a new row takes every value";
    EXPECT_TRUE(plan.statements[1].guardSql.isEmpty());
    // written lists the gids of the fields sent: the changed field 3 and both fields of the new
    // row.
    EXPECT_EQ(plan.written, (QList<int>{3, 6, 7}));

    // Nothing changed: nothing to write.
    page.values[3] = Q("Starý");
    // The t_b key now has a stored value, so that row counts as read and is no longer new.
    fields[5].recordText = Q("100");
    const SavePlan none = BuildSave(fields, SaveMode::Edit, page, keys.drawer());
    // No field differs from what was shown, so there are no statements.
    EXPECT_TRUE(none.statements.isEmpty());
    // A new record writes every field, with no guard.
    const SavePlan insert = BuildSave(fields, SaveMode::Insert, page, keys.drawer());
    ASSERT_EQ(insert.statements.size(), 2);
    // The key 5 is ignored and no procedure is named, so the database supplies a_gid; the memo
    // goes as a blob parameter.
    EXPECT_EQ(insert.statements[0].sql, Q("insert into t_a (a_cis, a_naz, a_hes, a_poz) values (:v1, :v2, :v3, :pBlob0) returning a_gid"));
}

TEST(SaveStatements, NewKeyTablesAreComparedWholeIgnoringCase)
{
    // t_radky gets a new key; t_rad, whose name is part of it, is still updated.
    TablePage page;
    // t_rad has key 5. T_RADKY has an empty key, so it alone gets a new key and an insert.
    page.values = {{2, Q("x")}, {4, Q("y")}};
    const QList<SaveField> fields{KeyField(1, Q("t_rad"), Q("r_gid"), Q("5")), Field(2, Q("R"), Q("t_rad"), Q("r_txt"), CK::Edit),
                                  KeyField(3, Q("T_RADKY"), Q("rad_gid"), QString()),
                                  Field(4, Q("S"), Q("t_radky"), Q("rad_txt"), CK::Edit)};
    Keys keys;
    const SavePlan plan = BuildSave(fields, SaveMode::Edit, page, keys.drawer());
    ASSERT_EQ(plan.statements.size(), 2);
    EXPECT_FALSE(plan.statements[0].insert);
    EXPECT_EQ(plan.statements[0].sql, Q("update t_rad set r_txt = :v1 where r_gid = :k"));
    EXPECT_TRUE(plan.statements[1].insert);
    // The insert keeps the table name as its key field wrote it.
    EXPECT_EQ(plan.statements[1].sql, Q("insert into T_RADKY (rad_gid, rad_txt) values (:v1, :v2)"));

    // Outer spaces and case are ignored.
    EXPECT_TRUE(HasTable({Q("t_radky")}, Q(" T_Radky ")));
    // A name that is only the start of another does not match, in either direction.
    EXPECT_FALSE(HasTable({Q("t_radky")}, Q("t_rad")));
    EXPECT_FALSE(HasTable({Q("t_rad")}, Q("t_radky")));
}

// --- values ---------------------------------------------------------------------------------------

TEST(SaveStatements, FieldToSQLValueByColumnType)
{
    struct Case {
        FK kind;
        const char *value;
        const char *record;
        std::optional<SqlValue> expected; // nullopt: refused
    };
    // Strings: an empty text becomes NULL but a space is kept, and doubled apostrophes pass as
    // they are. NULL typed in capitals keeps the stored value from recordText, or becomes NULL
    // without one; lower-case null is plain text. Integers are trimmed and accept a zero fraction
    // such as 21,00, but refuse 1,5.
    const Case cases[] = {
        {FK::String, "", "", SqlValue::Null()},
        {FK::String, " ", "", SqlValue::Text(Q(" "))},
        {FK::String, "a''b", "", SqlValue::Text(Q("a''b"))},
        {FK::String, "NULL", "stored", SqlValue::Text(Q("stored"))},
        {FK::String, "NULL", "", SqlValue::Null()},
        {FK::String, "null", "stored", SqlValue::Text(Q("null"))},
        {FK::TextBlob, "long text", "", SqlValue::Text(Q("long text"))},
        {FK::Integer, "42", "", V(VK::Integer, qint64(42))},
        {FK::Integer, " -3 ", "", V(VK::Integer, qint64(-3))},
        {FK::Integer, "21,00", "", V(VK::Integer, qint64(21))},
        {FK::Integer, "1,5", "", std::nullopt},
        {FK::Integer, "1 or 1=1", "", std::nullopt},
        {FK::Integer, "NULL", "8", V(VK::Integer, qint64(8))},
        {FK::Integer, "", "", SqlValue::Null()},
        {FK::Number, "12,5", "", V(VK::Decimal, Q("12.5"))},
        {FK::Number, "1 234,56", "", V(VK::Decimal, Q("1234.56"))},
        {FK::Number, "12.5", "", V(VK::Decimal, Q("12.5"))},
        {FK::Number, "12,5,1", "", std::nullopt},
        {FK::Number, "8 000,00", "", V(VK::Decimal, Q("8000"))},
        {FK::Number, "1.210,50", "", V(VK::Decimal, Q("1210.5"))},
        {FK::Number, "1,2,3", "", std::nullopt},
        {FK::Number, "0);delete from t_x", "", std::nullopt},
        {FK::Number, "NULL", "3,5", V(VK::Decimal, Q("3.5"))},
        {FK::Float, "0,125", "", V(VK::Float, 0.125)},
        {FK::Float, "abc", "", std::nullopt},
        {FK::Boolean, "False", "", V(VK::Boolean, false)},
        {FK::Boolean, "True", "", V(VK::Boolean, true)},
        {FK::Boolean, "", "", SqlValue::Null()},
        {FK::Date, "1.2.2024", "", V(VK::Date, QDate(2024, 2, 1))},
        {FK::Date, "", "", SqlValue::Null()},
        {FK::Date, "  .  .    ", "", SqlValue::Null()},
        {FK::Date, "30.12.1899", "", SqlValue::Null()},
        {FK::Date, "31.02.2024", "", std::nullopt},
        {FK::Date, "NULL", "05.05.2020", V(VK::Date, QDate(2020, 5, 5))},
        {FK::Time, "09:30", "", V(VK::Time, QTime(9, 30))},
        {FK::Time, "7:05:10", "", V(VK::Time, QTime(7, 5, 10))},
        {FK::Time, "25:99", "", SqlValue::Null()},
        {FK::Time, "__:__", "", SqlValue::Null()},
        {FK::Time, "", "", SqlValue::Null()},
        {FK::DateTime, "01.02.2024 08:15:00", "", V(VK::DateTime, QDateTime(QDate(2024, 2, 1), QTime(8, 15)))},
        {FK::DateTime, "01.02.2024", "", V(VK::DateTime, QDateTime(QDate(2024, 2, 1), QTime(0, 0)))},
        {FK::DateTime, "30.12.1899", "", SqlValue::Null()},
        {FK::DateTime, "01.02.2024 Jan Novák", "", std::nullopt},
        {FK::Unknown, "5", "", SqlValue::Text(Q("5"))},
    };
    // Numbers take a decimal comma or point and drop grouping spaces or points, so 1.210,50
    // becomes 1210.5 and 8 000,00 becomes 8000; a second comma refuses. A bare date mask or
    // 30.12.1899 becomes NULL, and an impossible date refuses. An impossible time only becomes
    // NULL. A date and time given without its time is taken at midnight.
    for (const Case &c : cases) {
        // Each case starts from an Edit field with the case's column kind and stored value.
        SaveField f = Field(1, Q("Pole"), Q("t"), Q("c"), CK::Edit, c.kind);
        f.recordText = Q(c.record);
        QString message;
        // The message is expected only when the value is refused.
        const auto got = FieldToSQLValue(f, Q(c.value), &message);
        // Refusal is checked first, so a case that should fail compares no values.
        EXPECT_EQ(got.has_value(), c.expected.has_value()) << int(c.kind) << " " << c.value;
        if (got && c.expected) {
            EXPECT_EQ(*got, *c.expected) << int(c.kind) << " " << c.value;
        }
        // Every refusal leaves a message to show.
        if (!got) {
            EXPECT_FALSE(message.isEmpty()) << c.value;
        }
    }
}

TEST(SaveStatements, ANumberRefusedSaysWhetherItIsTooLargeOrNoNumber)
{
    const struct {
        FK kind;
        const char *value;
        QString message;
    } cases[] = {
        {FK::Number, "12345678901234567890", Q("Položka \"Cena\": číslo je příliš velké (nejvýše 15 číslic před desetinnou čárkou).")},
        {FK::Integer, "-12 345 678 901 234 567 890", Q("Položka \"Cena\": číslo je příliš velké (nejvýše 15 číslic před desetinnou čárkou).")},
        {FK::Number, "1,2,3", NotNumberText(Q("Cena"))},
        {FK::Float, "12a", NotNumberText(Q("Cena"))},
    };
    // Twenty digits are too large for both kinds, even with grouping spaces and a sign. A
    // malformed text gives NotNumberText instead.
    for (const auto &c : cases) {
        QString message;
        // The message comes back through the pointer and names the field by its title, Cena.
        EXPECT_FALSE(FieldToSQLValue(Field(1, Q("Cena"), Q("t"), Q("c"), CK::Calc, c.kind), Q(c.value), &message)) << c.value;
        EXPECT_EQ(message, c.message) << c.value;
    }
}

TEST(SaveStatements, AFieldTheRecordDoesNotShowIsTakenByItsControl)
{
    // The column's kind is unknown here, so the control decides how the text is read.
    struct Case {
        CK kind;
        const char *value;
        std::optional<SqlValue> expected;
    };
    const Case cases[] = {
        {CK::Calc, "12,5", V(VK::Decimal, Q("12.5"))},
        {CK::Calc, "x", std::nullopt},
        {CK::Date, "01.02.2024", V(VK::Date, QDate(2024, 2, 1))},
        {CK::Time, "7:30", V(VK::Time, QTime(7, 30))},
        {CK::Edit, "12,5", SqlValue::Text(Q("12,5"))},
    };
    for (const Case &c : cases) {
        // Called without a message pointer.
        const auto got = FieldToSQLValue(Field(1, Q("Pole"), Q("t"), Q("c"), c.kind, FK::Unknown), Q(c.value));
        EXPECT_EQ(got, c.expected) << c.value;
    }
}

TEST(SaveStatements, AValueThatIsNoNumberRefusesTheWholeSave)
{
    TablePage page;
    // Field 2 is fine; field 3 is no number.
    page.values = {{2, Q("ok")}, {3, Q("12a")}};
    const QList<SaveField> fields{KeyField(1, Q("t_a"), Q("a_gid"), Q("5")), Field(2, Q("Název"), Q("t_a"), Q("a_naz"), CK::Edit),
                                  Field(3, Q("Cena"), Q("t_a"), Q("a_cen"), CK::Calc, FK::Number)};
    Keys keys;
    const SavePlan plan = BuildSave(fields, SaveMode::Edit, page, keys.drawer());
    // One bad value refuses the whole save: the error names that field, and there are no
    // statements.
    EXPECT_EQ(plan.error, NotNumberText(Q("Cena")));
    EXPECT_TRUE(plan.statements.isEmpty());
}

TEST(SaveStatements, TimeFieldsOnATextColumnSaveOnlyATime)
{
    TablePage page;
    // 12:3_ is a time not fully typed; 08:00 is complete.
    page.values = {{2, Q("12:3_")}, {3, Q("08:00")}};
    const QList<SaveField> fields{KeyField(1, Q("t_a"), Q("a_gid"), Q("5")), Field(2, Q("Od"), Q("t_a"), Q("a_od"), CK::Time),
                                  Field(3, Q("Do"), Q("t_a"), Q("a_do"), CK::Time)};
    Keys keys;
    const SavePlan plan = BuildSave(fields, SaveMode::Edit, page, keys.drawer());
    ASSERT_EQ(plan.statements.size(), 1);
    // The incomplete time is saved as NULL, and the complete one as the text 08:00, not as a time
    // value.
    EXPECT_EQ(plan.statements[0].params[0].value, SqlValue::Null());
    EXPECT_EQ(plan.statements[0].params[1].value, SqlValue::Text(Q("08:00")));
}

// --- computed fields, memos, history, carried values ------------------------------------------------

TEST(SaveStatements, AComputedFieldIsWrittenIntoThePageBeforeItIsSaved)
{
    TablePage page;
    // Maps the title Celkem to field 4, where the computed result is written.
    page.gids = {{Q("Celkem"), 4}};
    // Field 4 shows 0, which must not be what gets saved.
    page.values = {{2, Q("2")}, {3, Q("12,75")}, {4, Q("0")}};
    QStringList evaluated;
    page.evaluate = [&](const QString &expression) {
        evaluated << expression;
        return Q("25,5");
    };
    SaveField total = Field(4, Q("Celkem"), Q("t_radky"), Q("rad_cdp"), CK::Calc, FK::Number);
    // Marked as computed, so its formula is evaluated before the values are collected.
    total.key = meta::ComputedValue;
    total.formula = Q("Počet*Cena");
    const QList<SaveField> fields{KeyField(1, Q("t_radky"), Q("rad_gid"), Q("3")),
                                  Field(2, Q("Počet"), Q("t_radky"), Q("rad_mno"), CK::Calc, FK::Number),
                                  Field(3, Q("Cena"), Q("t_radky"), Q("rad_cks"), CK::Calc, FK::Number), total};
    Keys keys;
    const SavePlan plan = BuildSave(fields, SaveMode::Edit, page, keys.drawer());
    // The formula is evaluated once, exactly as written.
    EXPECT_EQ(evaluated, QStringList{Q("Počet*Cena")});
    // The result is written into the page under the field's title.
    EXPECT_EQ(page.written, QStringList{Q("Celkem=25,5")});
    ASSERT_EQ(plan.statements.size(), 1);
    // The saved value is the computed 25,5, read as the decimal 25.5, not the 0 the page held.
    EXPECT_EQ(plan.statements[0].params[2], P("v3", V(VK::Decimal, Q("25.5"))));
}

TEST(SaveStatements, MemosAreBlobsNumberedInFieldOrderAndPicturesAreNotSaved)
{
    TablePage page;
    // Memo texts come from memos, not from values; field 4's memo is empty.
    page.memos = {{2, Q("{\\rtf1 a}")}, {4, QString()}, {5, Q("plain")}};
    page.values = {{3, Q("pic.png")}};
    const QList<SaveField> fields{KeyField(1, Q("t_a"), Q("a_gid"), Q("5")),
                                  Field(2, Q("M1"), Q(" t_a "), Q("a_m1"), CK::Memo, FK::TextBlob),
                                  Field(3, Q("Foto"), Q("t_a"), Q("a_fot"), CK::Image),
                                  Field(4, Q("M2"), Q("t_a"), Q("a_m2"), CK::Memo, FK::TextBlob),
                                  Field(5, Q("M3"), Q("t_a"), Q("a_m3"), CK::Memo, FK::TextBlob)};
    Keys keys;
    const SavePlan plan = BuildSave(fields, SaveMode::Edit, page, keys.drawer());
    ASSERT_EQ(plan.statements.size(), 1);
    // Blob parameters are numbered from 0 in field order, and the picture in field 3 takes no
    // column.
    EXPECT_EQ(plan.statements[0].sql, Q("update t_a set a_m1 = :pBlob0, a_m2 = :pBlob1, a_m3 = :pBlob2 where a_gid = :k"));
    EXPECT_EQ(plan.statements[0].params[0], P("pBlob0", V(VK::TextBlob, Q("{\\rtf1 a}"))));
    // An empty memo is still written, as an empty blob.
    EXPECT_EQ(plan.statements[0].params[1], P("pBlob1", V(VK::TextBlob, QString())));
    EXPECT_EQ(plan.statements[0].params[2], P("pBlob2", V(VK::TextBlob, Q("plain"))));
}

TEST(SaveStatements, HistoryValuesAndCarriedValues)
{
    TablePage page;
    // Fields 2 and 4 hold the same text.
    page.values = {{2, Q("Převodem")}, {3, QString()}, {4, Q("Převodem")}, {5, Q("21")}};
    SaveField pay = Field(2, Q("Úhrada"), Q("t_a"), Q("a_uhr"), CK::History);
    pay.historyList = Q("ZPUSOB_UHRADY");
    pay.carry = true;
    SaveField delivery = Field(3, Q("Dodání"), Q("t_a"), Q("a_dod"), CK::History);
    delivery.historyList = Q("DODANI");
    // A copy of pay under gid 4, on the same list but not carried.
    SaveField again = pay;
    again.gid = 4;
    again.carry = false;
    SaveField rate = Field(5, Q("Sazba"), Q("t_a"), Q("a_dan"), CK::Calc, FK::Integer);
    rate.carry = true;
    SaveField memo = Field(6, Q("Text"), Q("t_a"), Q("a_poz"), CK::Memo);
    memo.carry = true;
    const QList<SaveField> fields{KeyField(1, Q("t_a"), Q("a_gid"), Q("5")), pay, delivery, again, rate, memo};
    Keys keys;
    const SavePlan plan = BuildSave(fields, SaveMode::Edit, page, keys.drawer());
    // Only non-empty history values make entries, and the same list with the same value gives a
    // single entry.
    EXPECT_EQ(plan.history, (QList<HistoryEntry>{{Q("ZPUSOB_UHRADY"), Q("Převodem")}}));
    // Carried values follow field order. The memo has no value on the page and is carried as an
    // empty text.
    EXPECT_EQ(plan.carry, (QStringList{Q("Převodem"), Q("21"), QString()}));
}

// --- refusals -------------------------------------------------------------------------------------

TEST(SaveStatements, AKeyWithoutTableOrWithoutNewKeyRefusesTheSave)
{
    TablePage page;
    page.values = {{2, Q("x")}};
    Keys keys;
    // A key field without a table refuses the save with MissingTableText.
    const SavePlan noTable =
        BuildSave({KeyField(1, QString(), Q("a_gid"), Q("5")), Field(2, Q("N"), Q("t_a"), Q("a_naz"), CK::Edit)}, SaveMode::Edit, page,
                  keys.drawer());
    EXPECT_EQ(noTable.error, MissingTableText());
    EXPECT_TRUE(noTable.statements.isEmpty());

    // The key is empty, so a key is drawn, and this drawer throws.
    const SavePlan noKey = BuildSave({KeyField(1, Q("t_a"), Q("a_gid"), QString()), Field(2, Q("N"), Q("t_a"), Q("a_naz"), CK::Edit)},
                                     SaveMode::Edit, page, [](const QString &) -> qint64 { throw db::DbError(Q("procedure unknown")); });
    // The error names the procedure that failed and carries the database's message.
    EXPECT_TRUE(noKey.error.contains(Q("SP_GEN_t_a_ID"))) << noKey.error.toStdString();
    EXPECT_TRUE(noKey.error.contains(Q("procedure unknown")));
    EXPECT_TRUE(noKey.statements.isEmpty());
}

TEST(SaveStatements, AnEditWithoutTheRecordsRowIsRefusedAndDrawsNoKey)
{
    // The row was deleted meanwhile: every key reads empty, yet nothing may be stored as new.
    TablePage page;
    page.values = {{3, Q("x")}, {4, Q("y")}};
    QList<SaveField> fields{KeyField(1, Q("t_a"), Q("a_gid"), QString()), KeyField(2, Q("t_b"), Q("b_gid"), QString()),
                            Field(3, Q("N"), Q("t_a"), Q("a_naz"), CK::Edit), Field(4, Q("M"), Q("t_b"), Q("b_naz"), CK::Edit)};
    // Every field reports that the record's row could not be read.
    for (SaveField &f : fields)
        f.recordMissing = true;
    Keys keys;
    const SavePlan plan = BuildSave(fields, SaveMode::Edit, page, keys.drawer());
    EXPECT_EQ(plan.error, Q("Záznam mezitím smazal jiný uživatel; změny nebyly uloženy."));
    EXPECT_TRUE(plan.statements.isEmpty());
    // The refusal comes before any key is drawn.
    EXPECT_TRUE(keys.asked.isEmpty());

    // With the row read, only the table whose key is empty (no row of its own yet) gets a new one.
    for (SaveField &f : fields)
        f.recordMissing = false;
    // Field 1 now has its stored key, so t_a counts as read; t_b's key stays empty.
    fields[0].recordText = Q("5");
    const SavePlan read = BuildSave(fields, SaveMode::Edit, page, keys.drawer());
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    // Only t_b asks for a key.
    EXPECT_EQ(keys.asked, QStringList{Q("SP_GEN_t_b_ID")});
    ASSERT_EQ(read.statements.size(), 2);
    EXPECT_FALSE(read.statements[0].insert);
    EXPECT_TRUE(read.statements[1].insert);
}

TEST(SaveStatements, AValueOfATableWithoutKeyColumnRefusesTheSave)
{
    TablePage page;
    page.values = {{2, Q("x")}, {3, Q("y")}};
    for (SaveMode mode : {SaveMode::Edit, SaveMode::Insert}) {
        Keys keys;
        // Field 3 belongs to t_b, which has no key field on the page.
        const SavePlan plan = BuildSave({KeyField(1, Q("t_a"), Q("a_gid"), Q("5")), Field(2, Q("N"), Q("t_a"), Q("a_naz"), CK::Edit),
                                         Field(3, Q("M"), Q(" t_b "), Q("b_naz"), CK::Edit)},
                                        mode, page, keys.drawer());
        // The table name appears trimmed in the message.
        EXPECT_EQ(plan.error, Q("Tabulka t_b nemá na stránce klíčový sloupec; záznam nelze uložit."));
        EXPECT_TRUE(plan.statements.isEmpty());
    }
}

// --- on the engine --------------------------------------------------------------------------------

TEST(SaveStatementsOnEngine, APlanRunsAndEveryValueReadsBackIntact)
{
    // A fresh copy of the demo database, apart from the other tests.
    kvtest::TempDatabase temp(kvtest::demoTemplateDatabase());
    auto database = kvtest::connect(temp.path());
    // Apostrophes, a statement separator, a comment marker, a double quote, a parameter-like :v1
    // and a percent sign, all expected back exactly as typed.
    const QString text = Q("O'Brien'; delete from t_uzivatele; -- \" :v1 %");

    TablePage page;
    // Lets the drawn key be written back into field 1, found by its column name.
    page.gids = {{Q("uzi_gid"), 1}};
    // The time 99:99 cannot exist, so it is saved as NULL.
    page.values = {{2, text}, {3, Q("2")}, {4, Q("15.03.2024")}, {5, Q("07:45")}, {6, Q("99:99")}};
    page.memos = {{7, Q("Poznámka s 'apostrofy'")}};
    QList<SaveField> fields{KeyField(1, Q("t_uzivatele"), Q("uzi_gid"), QString(), Q("SP_GEN_T_UZIVATELE_ID")),
                            Field(2, Q("Příjmení"), Q("t_uzivatele"), Q("uzi_pri"), CK::Edit),
                            Field(3, Q("Role"), Q("t_uzivatele"), Q("uzi_rol"), CK::Drop, FK::Integer),
                            Field(4, Q("Nástup"), Q("t_uzivatele"), Q("uzi_dns"), CK::Date, FK::Date),
                            Field(5, Q("Pracuje od"), Q("t_uzivatele"), Q("uzi_pdo"), CK::Time, FK::Time),
                            Field(6, Q("Pracuje do"), Q("t_uzivatele"), Q("uzi_pdd"), CK::Time, FK::Time),
                            Field(7, Q("Poznámka"), Q("t_uzivatele"), Q("uzi_poz"), CK::Memo, FK::TextBlob)};
    db::StoredProc sp(database.get(), database->DefaultTransaction());
    // Runs the named procedure and returns its ID output as the new key.
    auto drawKey = [&](const QString &procedure) {
        sp.SetStoredProcName(procedure);
        sp.ExecProc();
        return sp.ParamByName(Q("ID")).AsInteger();
    };
    // Executes the plan's statements in order on the default transaction, then commits it.
    auto run = [&](const SavePlan &plan) {
        ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
        db::Query q(database.get(), database->DefaultTransaction());
        for (const SaveStatement &st : plan.statements) {
            q.SetSQL(st.sql);
            q.Prepare();
            BindParams(q, st.params);
            q.ExecSQL();
        }
        database->DefaultTransaction()->Commit();
    };
    const int before = kvtest::scalar(*database, Q("select count(*) from t_uzivatele")).toInt();
    run(BuildSave(fields, SaveMode::Insert, page, drawKey));
    // The key drawn during BuildSave was written into the page as field 1's value.
    const QString gid = page.values.value(1);
    ASSERT_FALSE(gid.isEmpty());
    EXPECT_EQ(kvtest::scalar(*database, Q("select count(*) from t_uzivatele")).toInt(), before + 1);
    const QString where = Q(" from t_uzivatele where uzi_gid = ") + gid;
    EXPECT_EQ(kvtest::scalar(*database, Q("select uzi_pri") + where), text);
    EXPECT_EQ(kvtest::scalar(*database, Q("select uzi_rol") + where), Q("2"));
    EXPECT_EQ(kvtest::scalar(*database, Q("select uzi_dns") + where), Q("15.03.2024"));
    // The time reads back with seconds.
    EXPECT_EQ(kvtest::scalar(*database, Q("select uzi_pdo") + where), Q("07:45:00"));
    EXPECT_EQ(kvtest::scalar(*database, Q("select count(*)") + where + Q(" and uzi_pdd is null")), Q("1"));
    EXPECT_EQ(kvtest::scalar(*database, Q("select uzi_poz") + where), Q("Poznámka s 'apostrofy'"));

    // Edit: the typed NULL keeps the stored surname, an empty date clears the date.
    fields[0].recordText = gid;
    // The stored surname is what a typed NULL keeps.
    fields[1].recordText = text;
    page.values[2] = Q("NULL");
    page.values[4] = Q("  .  .    ");
    page.values[6] = Q("16:00");
    run(BuildSave(fields, SaveMode::Edit, page, drawKey));
    EXPECT_EQ(kvtest::scalar(*database, Q("select uzi_pri") + where), text);
    EXPECT_EQ(kvtest::scalar(*database, Q("select count(*)") + where + Q(" and uzi_dns is null")), Q("1"));
    EXPECT_EQ(kvtest::scalar(*database, Q("select uzi_pdd") + where), Q("16:00:00"));
    // Still one row more than at the start, so the edit updated the row rather than adding one.
    EXPECT_EQ(kvtest::scalar(*database, Q("select count(*) from t_uzivatele")).toInt(), before + 1);
}
