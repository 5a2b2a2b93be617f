// Running a save and a delete on the demo database: all or nothing, read back with SQL.
#include "frontend/detail/uSaveRun.h"

#include "common/uGlot.h"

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

namespace {

// Each test gets its own copy of the demo template database and a connection to it. It also gets a
// transaction for the save and the smallest user and partner gids to work on.
class SaveRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = kvtest::connect(temp.path());
        detail = std::make_unique<db::Transaction>(database.get());
        user = kvtest::scalar(*database, Q("select min(uzi_gid) from t_uzivatele"));
        partner = kvtest::scalar(*database, Q("select min(par_gid) from t_partneri"));
        // Later SQL appends these gids to its text, so a template without users or partners stops
        // the test here.
        ASSERT_FALSE(user.isEmpty());
        ASSERT_FALSE(partner.isEmpty());
    }
    // Reads one value of a query; this is how every test checks what reached the database.
    QString value(const QString &sql) { return kvtest::scalar(*database, sql); }

    // The page of a user and a partner, saved together: the second table may refuse.
    SavePlan twoTablePlan(const QString &surname, const QString &partnerName)
    {
        // Fields 1 and 3 are keys holding existing gids, so both tables get an update. Field 5 is
        // a history control on list ZKOUSKA, so a save also records its value Hotově.
        TablePage page;
        page.values = {{2, surname}, {4, partnerName}, {5, Q("Hotově")}};
        SaveField history = Field(5, Q("Úhrada"), Q("t_partneri"), Q("par_ema"), CK::History);
        history.historyList = Q("ZKOUSKA");
        const QList<SaveField> fields{KeyField(1, Q("t_uzivatele"), Q("uzi_gid"), user),
                                      Field(2, Q("Příjmení"), Q("t_uzivatele"), Q("uzi_pri"), CK::Edit),
                                      KeyField(3, Q("t_partneri"), Q("par_gid"), partner),
                                      Field(4, Q("Firma"), Q("t_partneri"), Q("par_fir"), CK::Edit), history};
        // Both keys are filled, so no new key is drawn and the drawer's 0 is not used.
        return BuildSave(fields, SaveMode::Edit, page, [](const QString &) -> qint64 { return 0; });
    }

    // It is declared before database, so the copy exists before the connection opens. Members are
    // destroyed in reverse order, so the copy also outlives the connection.
    kvtest::TempDatabase temp{kvtest::demoTemplateDatabase()};
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Transaction> detail;
    QString user, partner;
};

} // namespace

TEST_F(SaveRun, ASaveWritesEveryTableAndItsHistoryOnce)
{
    // An apostrophe, double quotes, a semicolon and a comment marker, all expected back unchanged.
    const QString text = Q("Kat'a \"a\" ; --");
    // Saving the same plan twice must still leave a single history row for the same list and
    // value.
    for (int i = 0; i < 2; ++i) {
        const RunResult r = RunSave(*detail, twoTablePlan(text, Q("Firma s.r.o.")));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
    // After a successful run the transaction is no longer active.
    EXPECT_FALSE(detail->Active());
    EXPECT_EQ(value(Q("select uzi_pri from t_uzivatele where uzi_gid = ") + user), text);
    EXPECT_EQ(value(Q("select par_fir from t_partneri where par_gid = ") + partner), Q("Firma s.r.o."));
    // One row, not two, although the value was saved twice.
    EXPECT_EQ(value(Q("select count(*) from dn_history where his_par = 'ZKOUSKA' and his_val = 'Hotově'")), Q("1"));
}

// A new record whose key the database supplies: the insert returns it for the key's field.
TEST_F(SaveRun, ANewRecordsKeyComesBackFromTheDatabase)
{
    TablePage page;
    // The key field is empty and names no procedure, so the insert ends with returning uzi_gid.
    page.values = {{2, Q("Nováček")}, {3, Q("Jan")}, {4, Q("novacek")}};
    const QList<SaveField> fields{KeyField(1, Q("t_uzivatele"), Q("uzi_gid"), QString()),
                                  Field(2, Q("Příjmení"), Q("t_uzivatele"), Q("uzi_pri"), CK::Edit),
                                  Field(3, Q("Jméno"), Q("t_uzivatele"), Q("uzi_jme"), CK::Edit),
                                  Field(4, Q("Login"), Q("t_uzivatele"), Q("uzi_log"), CK::Edit)};
    const SavePlan plan = BuildSave(fields, SaveMode::Insert, page, [](const QString &) -> qint64 { return 0; });
    const RunResult r = RunSave(*detail, plan);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // returnedKeys pairs the key field's gid, 1, with the key the database gave.
    ASSERT_EQ(r.returnedKeys.size(), 1);
    EXPECT_EQ(r.returnedKeys[0].first, 1);
    EXPECT_EQ(r.returnedKeys[0].second, value(Q("select uzi_gid from t_uzivatele where uzi_log = 'novacek'")));
    // The new key is larger than the smallest key that already existed.
    EXPECT_GT(r.returnedKeys[0].second.toLongLong(), user.toLongLong());
}

TEST_F(SaveRun, ASaveRefusedByTheSecondTableLeavesEveryTableAsBefore)
{
    // The trigger refuses any update of t_partneri, so the plan's second statement fails after the
    // first has changed t_uzivatele.
    kvtest::exec(*database, Q("create exception e_zkouska 'Partner je uzamčen.'"));
    kvtest::exec(*database, Q("create trigger t_partneri_zkouska for t_partneri before update as begin exception e_zkouska; end"));
    // Read before the save, to prove afterwards that the first table's change was undone.
    const QString surname = value(Q("select uzi_pri from t_uzivatele where uzi_gid = ") + user);

    const RunResult r = RunSave(*detail, twoTablePlan(Q("Nové"), Q("Nová firma")));
    EXPECT_FALSE(r.ok);
    // A trigger's refusal is no lock conflict: its own sentence, without the engine's lines.
    EXPECT_EQ(r.message, Q("Partner je uzamčen."));
    EXPECT_FALSE(detail->Active());
    // The surname is back as it was, so the whole save was rolled back.
    EXPECT_EQ(value(Q("select uzi_pri from t_uzivatele where uzi_gid = ") + user), surname);
    // No history row either: a refused save records no history.
    EXPECT_EQ(value(Q("select count(*) from dn_history where his_par = 'ZKOUSKA'")), Q("0"));
}

TEST_F(SaveRun, AFailedInsertRollsBackAndARefusedPlanRunsNothing)
{
    // The row count before the run shows that the failed insert left no row.
    const QString before = value(Q("select count(*) from t_uzivatele"));
    // Built by hand: an update that would succeed, then an insert whose key already exists and
    // must fail.
    SavePlan plan;
    plan.statements << SaveStatement{Q("t_uzivatele"), false, Q("update t_uzivatele set uzi_tit = :v1 where uzi_gid = :k"),
                                     {{Q("v1"), SqlValue::Text(Q("Dr. Zkouška"))}, {Q("k"), SqlValue{SqlValue::Kind::Integer, user.toLongLong()}}},
                                     {}, {}};
    plan.statements << SaveStatement{Q("t_uzivatele"), true, Q("insert into t_uzivatele (uzi_gid) values (:v1)"),
                                     {{Q("v1"), SqlValue{SqlValue::Kind::Integer, user.toLongLong()}}}, {}, {}}; // a key that exists
    const RunResult r = RunSave(*detail, plan);
    EXPECT_FALSE(r.ok);
    // A failing statement gives a fixed first sentence, followed by the engine's error, which
    // starts with (Err:.
    EXPECT_TRUE(r.message.startsWith(Q("Záznam nebyl uložen.\r\n(Err:"))) << r.message.toStdString();
    EXPECT_EQ(value(Q("select count(*) from t_uzivatele where uzi_tit = 'Dr. Zkouška'")), Q("0"));
    EXPECT_EQ(value(Q("select count(*) from t_uzivatele")), before);

    // A plan that carries an error runs none of its statements and returns that error as its
    // message.
    SavePlan refused = plan;
    refused.error = NotNumberText(Q("Cena"));
    EXPECT_EQ(RunSave(*detail, refused).message, NotNumberText(Q("Cena")));
    // Nothing ran, yet the transaction is left inactive, as after any run.
    EXPECT_FALSE(detail->Active());
}

TEST_F(SaveRun, ADeleteThatFailsHalfWayLeavesTheRecordWhole)
{
    // A table pointing at the user, whose trigger refuses every delete.
    kvtest::exec(*database, Q("create table t_zkouska (zk_gid integer, zk_uzi_gid integer)"));
    kvtest::exec(*database, Q("insert into t_zkouska values (1, ") + user + Q(")"));
    kvtest::exec(*database, Q("create exception e_zkouska 'Nelze.'"));
    kvtest::exec(*database, Q("create trigger t_zkouska_bd for t_zkouska before delete as begin exception e_zkouska; end"));
    // A separate transaction for the deletes; the test commits it after each one before reading
    // back.
    db::Transaction list(database.get());

    // Each entry names a table, its key column and the key. The user row goes first, then
    // t_zkouska refuses.
    const RunResult r = RunDelete(list, {{Q("t_uzivatele"), Q("uzi_gid"), user}, {Q("t_zkouska"), Q("zk_uzi_gid"), user}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, Q("Nelze.")); // the trigger's sentence alone
    list.Commit();
    // The user row deleted first is still there, so the whole delete was undone.
    EXPECT_EQ(value(Q("select count(*) from t_uzivatele where uzi_gid = ") + user), Q("1"));
    EXPECT_EQ(value(Q("select count(*) from t_zkouska")), Q("1"));

    // A key text that is no number is bound as a text and deletes nothing.
    EXPECT_FALSE(RunDelete(list, {{Q("t_uzivatele"), Q("uzi_gid"), Q("0 or 1=1")}}).ok);
    // Without the t_zkouska entry, the same user is deleted.
    const RunResult done = RunDelete(list, {{Q("t_uzivatele"), Q("uzi_gid"), user}});
    EXPECT_TRUE(done.ok) << done.message.toStdString();
    list.Commit();
    EXPECT_EQ(value(Q("select count(*) from t_uzivatele where uzi_gid = ") + user), Q("0"));
    // Only that user went; the other users remain.
    EXPECT_NE(value(Q("select count(*) from t_uzivatele")), Q("0"));
}

TEST_F(SaveRun, AnUpdateOfARecordAnotherUserDeletedFailsTheWholeSave)
{
    // The partner the page shows, deleted and committed by another attachment after it was read.
    kvtest::exec(*database, Q("insert into t_partneri (par_gid, par_fir) values (-77, 'Smazaná firma')"));
    // Read first, to show that the user table's update is undone.
    const QString surname = value(Q("select uzi_pri from t_uzivatele where uzi_gid = ") + user);
    // twoTablePlan reads partner, so its plan now updates the row about to vanish.
    partner = Q("-77");
    const SavePlan plan = twoTablePlan(Q("Nové"), Q("Nová firma"));
    {
        // A second connection deletes the row, and leaving the block closes that connection.
        auto other = kvtest::connect(temp.path());
        kvtest::exec(*other, Q("delete from t_partneri where par_gid = -77"));
    }

    // The plan's partner update finds no row, which fails the whole save with RecordDeletedText.
    const RunResult r = RunSave(*detail, plan);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, RecordDeletedText());
    EXPECT_FALSE(detail->Active());
    EXPECT_EQ(value(Q("select uzi_pri from t_uzivatele where uzi_gid = ") + user), surname) << "the first table's update is undone";
    // The row stays gone; the save did not put it back as a new row.
    EXPECT_EQ(value(Q("select count(*) from t_partneri where par_gid = -77")), Q("0"));
    EXPECT_EQ(value(Q("select count(*) from dn_history where his_par = 'ZKOUSKA'")), Q("0"));
}

TEST_F(SaveRun, ATextKeyIsComparedAsTextAndADeleteThatFindsNoRowFails)
{
    // Two rows whose keys differ as texts but are equal as numbers.
    kvtest::exec(*database, Q("create table t_kody (kod_id varchar(10), kod_txt varchar(20))"));
    kvtest::exec(*database, Q("insert into t_kody values ('007', 'a')"));
    kvtest::exec(*database, Q("insert into t_kody values ('7', 'b')"));
    db::Transaction list(database.get());

    // Without the numeric flag the key is bound as text, so only 007 matches.
    const RunResult text = RunDelete(list, {{Q("t_kody"), Q("kod_id"), Q("007")}});
    EXPECT_TRUE(text.ok) << text.message.toStdString();
    list.Commit();
    // Only b remains, so the row with key 7 was left alone.
    EXPECT_EQ(value(Q("select list(kod_txt) from t_kody")), Q("b"));

    // Gone meanwhile: nothing is deleted and that is said, not reported as done.
    const RunResult none = RunDelete(list, {{Q("t_kody"), Q("kod_id"), Q("007")}});
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message, Q("Záznam v tabulce t_kody nebyl nalezen; nic nebylo smazáno."));

    // A numeric key is bound as a number; a further table without a row does not fail it.
    const RunResult numeric = RunDelete(list, {{Q("t_uzivatele"), Q("uzi_gid"), user, true}, {Q("t_kody"), Q("kod_id"), Q("x")}});
    EXPECT_TRUE(numeric.ok) << numeric.message.toStdString();
    list.Commit();
    // The user row is gone, so the missing t_kody row did not stop the delete.
    EXPECT_EQ(value(Q("select count(*) from t_uzivatele where uzi_gid = ") + user), Q("0"));

    // An empty list deletes nothing and fails.
    EXPECT_FALSE(RunDelete(list, {}).ok);
}

// The translations the program keeps are forgotten once it writes dn_vocabulary itself (a view
// over that table), by a save or a delete; a write of any other table keeps them.
TEST_F(SaveRun, AWriteOfTheVocabularyForgetsTheKeptTranslations)
{
    // Gives the vocabulary a column to write to in this copy of the database.
    kvtest::exec(*database, Q("alter table dn_vocabulary add voc_en varchar(1000)"));
    kvtest::exec(*database, Q("insert into dn_vocabulary (voc_cz, voc_en) values ('Uložit', 'Save')"));
    // Kept so that the end of the test can put back the translations held before it.
    const QHash<QString, QString> saved = GlotContext().Answers;
    auto keepOne = [] { GlotContext().Answers = {{Q("Uložit"), Q("Save")}}; };
    auto forgotten = [] { return GlotContext().Answers.isEmpty(); };

    // A save of two other tables must leave the kept translation alone.
    keepOne();
    ASSERT_TRUE(RunSave(*detail, twoTablePlan(Q("Novák"), Q("Firma"))).ok);
    EXPECT_FALSE(forgotten());

    TablePage page;
    page.values = {{2, Q("Store")}};
    // The table is named in capitals with a trailing space and still counts as dn_vocabulary.
    SaveField key = KeyField(1, Q("DN_VOCABULARY "), Q("voc_cz"), Q("Uložit"));
    // voc_cz holds words, so the key is treated as text.
    key.dataKind = db::FieldKind::String;
    const QList<SaveField> fields{key, Field(2, Q("Anglicky"), Q("DN_VOCABULARY "), Q("voc_en"), CK::Edit)};
    const RunResult save = RunSave(*detail, BuildSave(fields, SaveMode::Edit, page, [](const QString &) -> qint64 { return 0; }));
    ASSERT_TRUE(save.ok) << save.message.toStdString();
    EXPECT_EQ(value(Q("select voc_en from dn_vocabulary where voc_cz = 'Uložit'")), Q("Store"));
    EXPECT_TRUE(forgotten());

    keepOne();
    db::Transaction list(database.get());
    // A delete from the vocabulary forgets the translations as well.
    ASSERT_TRUE(RunDelete(list, {{Q("dn_vocabulary"), Q("voc_cz"), Q("Uložit")}}).ok);
    list.Commit();
    EXPECT_TRUE(forgotten());
    // Restores the translations saved at the start.
    GlotContext().Answers = saved;
}
