// The flow of saving, copying and closing a detail page over a scripted window, and the delete
// question of a list record.
#include "frontend/detail/uDetailSave.h"

#include "frontend/calc/uCalcul.h"
#include "frontend/detail/uSaveChecks.h"
#include "tests/frontend/detail/SaveTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace detailsave;
using savesql::SaveMode;
using savetest::Q;
using CK = meta::ControlKind;

namespace {

// A window whose calls are written into a log; its answers are scripted.
class ScriptedHost : public SaveHost {
public:
    // The three save fields are the key field (gid 1, column a_gid, value "5"), a required text
    // field (gid 2) and a carried number field (gid 3); the page values fill gids 2 and 3, so by
    // default every check passes and the Edit mode turns the save into the update in Update.
    ScriptedHost()
    {
        savesql::SaveField name = savetest::Field(2, Q("Název"), Q("t_a"), Q("a_naz"), CK::Edit);
        name.required = true;
        savesql::SaveField amount = savetest::Field(3, Q("Množství"), Q("t_a"), Q("a_mno"), CK::Calc, db::FieldKind::Number);
        // Because only this field is carried, a successful save is expected to leave exactly its
        // page value, "2", in the carry list.
        amount.carry = true;
        fields = {savetest::KeyField(1, Q("t_a"), Q("a_gid"), Q("5")), name, amount};
        page.values = {{2, Q("Zboží")}, {3, Q("2")}};
    }

    bool DetailOpen() const override { return open; }
    SaveMode Mode() const override { return mode; }
    QList<savesql::SaveField> SaveFields() override { return fields; }
    savesql::SavePage &Page() override { return page; }
    TCalcul &Calcul() override { return calcul; }
    // The amount check uses this fixed condition text, so a page value of "0" for gid 3 fails it.
    QString Conditions() const override { return Q("Množství>0"); }
    // Empty by default; a non-empty text is expected to stop the save and be shown in the relation
    // message.
    QString SomeRelation() override { return relation; }
    qint64 DrawKey(const QString &) override { return 1; }
    savesql::RunResult RunSave(const savesql::SavePlan &plan) override
    {
        // Logs the first statement's SQL, or the plan's error when there is no statement, so tests
        // compare whole statement texts against Update and Insert.
        log << Q("run ") + (plan.statements.isEmpty() ? plan.error : plan.statements.first().sql);
        return runResult;
    }
    bool Modified() const override { return modified; }
    void SetModified(bool on) override { modified = on; }
    void SetCarryList(const QStringList &list) override { carry = list; }
    void ShowMessage(const QString &text) override { log << Q("message ") + text; }
    Answer AskSaveChanges() override
    {
        log << Q("ask");
        return answer;
    }
    void FocusField(int gid) override { log << Q("focus %1").arg(gid); }
    void ReopenDetail() override {}
    // The log tells apart a close that keeps the carried values from a plain one, and the page
    // counts as closed afterwards.
    void TakeDownDetail(bool keepCarry) override
    {
        log << (keepCarry ? Q("close keeping carry") : Q("close"));
        open = false;
    }
    // Behaves like a freshly opened insert page: it is modified exactly when the carry list is
    // non-empty, so carried values count as unsaved changes.
    void OpenCopy() override
    {
        log << Q("open copy");
        open = true;
        mode = SaveMode::Insert;
        modified = !carry.isEmpty();
    }
    void ShowDetailPage() override { log << Q("detail page"); }
    void ShowListPage() override { log << Q("list page"); }
    bool DetailActionEnabled() const override { return detailEnabled; }
    void OpenCurrentRecord() override
    {
        log << Q("open record");
        open = true;
    }
    void NewRecord() override { log << Q("new record"); }

    QList<savesql::SaveField> fields;
    savetest::TablePage page;
    TCalcul calcul;
    QString relation;
    savesql::RunResult runResult;
    // Yes by default, so a close question leads to a save unless a test scripts otherwise.
    Answer answer = Answer::Yes;
    bool open = true;
    // Starts modified, so closing asks the save question and a save has something to clear.
    bool modified = true;
    bool detailEnabled = true;
    SaveMode mode = SaveMode::Edit;
    QStringList carry;
    QStringList log;
};

// Expected log lines: the update binds the key in its where clause, and the insert returns the new
// a_gid.
const QString Update = Q("run update t_a set a_naz = :v1, a_mno = :v2 where a_gid = :k");
const QString Insert = Q("run insert into t_a (a_naz, a_mno) values (:v1, :v2) returning a_gid");

} // namespace

// In Edit mode the save is expected to run only the update, leave the page open, clear the
// modified mark and hand the carried field's value "2" to the carry list; in Insert mode the same
// save runs the insert and then closes the page.
TEST(DetailSaveFlow, AnEditedRecordIsSavedAndStaysOpenANewOneCloses)
{
    ScriptedHost host;
    DetailSaveFlow flow(host);
    EXPECT_TRUE(flow.Save());
    EXPECT_EQ(host.log, QStringList{Update});
    EXPECT_TRUE(host.open);
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(host.carry, QStringList{Q("2")});

    ScriptedHost fresh;
    fresh.mode = SaveMode::Insert;
    DetailSaveFlow insert(fresh);
    EXPECT_TRUE(insert.Save());
    EXPECT_EQ(fresh.log, (QStringList{Insert, Q("close")}));
    EXPECT_FALSE(fresh.open);
}

// The key the database gave a new record goes into its key field, and what is to be done with the
// stored record (a report's parameters) runs while its page still shows it, before it closes; a
// refused save runs nothing of it.
TEST(DetailSaveFlow, ANewRecordTakesItsKeyAndIsSeenStoredBeforeItsPageCloses)
{
    ScriptedHost host;
    host.mode = SaveMode::Insert;
    // Maps column a_gid to gid 1, so the key "41" returned for gid 1 is written into field 1 and
    // recorded as "a_gid=41".
    host.page.gids = {{Q("a_gid"), 1}};
    host.runResult.returnedKeys = {{1, Q("41")}};
    DetailSaveFlow flow(host);
    QString seen;
    // The callback reads field 1 and logs "stored"; the expected log puts it between the insert
    // and the close, so it sees the new key on the still open page.
    EXPECT_TRUE(flow.Save([&] {
        seen = host.page.values.value(1);
        host.log << Q("stored");
    }));
    EXPECT_EQ(seen, Q("41"));
    EXPECT_EQ(host.page.written, QStringList{Q("a_gid=41")});
    EXPECT_EQ(host.log, (QStringList{Insert, Q("stored"), Q("close")}));
    EXPECT_FALSE(host.modified) << "the key written is no change of the user's";

    ScriptedHost refused;
    // A failed run with its message; the callback passed to Save must then not run at all.
    refused.runResult = savesql::RunResult{false, Q("Záznam nebyl uložen.")};
    DetailSaveFlow failing(refused);
    bool ran = false;
    EXPECT_FALSE(failing.Save([&] { ran = true; }));
    EXPECT_FALSE(ran);
}

TEST(DetailSaveFlow, ChecksStopTheSaveWithTheirMessages)
{
    struct Case {
        QMap<int, QString> values;
        QString relation;
        QStringList log;
    };
    const Case cases[] = {
        {{{2, QString()}, {3, Q("2")}}, {}, {Q("message Nejsou vyplněny všechny povinné položky. \r\nNevyplněná položka: „Název“"), Q("focus 2")}},
        {{{2, Q("x")}, {3, Q("0")}}, {}, {Q("message Nesplněné podmínky: \r\nMnožství>0\r\n")}},
        {{{2, Q("x")}, {3, Q("1")}}, Q("CHYBA: x"), {Q("message Nesplněné vazby: \r\nCHYBA: x")}},
    };
    for (const Case &c : cases) {
        ScriptedHost host;
        host.page.values = c.values;
        host.relation = c.relation;
        DetailSaveFlow flow(host);
        EXPECT_FALSE(flow.Save());
        // A refused check leaves ValidationOk false and the page open and modified, with no
        // statement run.
        EXPECT_FALSE(flow.ValidationOk);
        EXPECT_EQ(host.log, c.log);
        EXPECT_TRUE(host.open);
        EXPECT_TRUE(host.modified);
    }
}

TEST(DetailSaveFlow, AFailedSaveKeepsThePageOpenAndModifiedEvenAfterYes)
{
    ScriptedHost host;
    host.mode = SaveMode::Insert;
    host.runResult = {false, Q("Záznam nebyl uložen.\r\n(Err:x)")};
    DetailSaveFlow flow(host);
    EXPECT_FALSE(flow.Save());
    EXPECT_TRUE(host.open);
    EXPECT_TRUE(host.modified);

    host.log.clear();
    // CloseDetail asks, the Yes answer saves, the insert fails again and its message is shown; the
    // close returns false and nothing is taken down.
    EXPECT_FALSE(flow.CloseDetail()); // "Uložit změny?" Yes, and the save fails again
    EXPECT_EQ(host.log, (QStringList{Q("ask"), Insert, Q("message Záznam nebyl uložen.\r\n(Err:x)")}));
    EXPECT_TRUE(host.open);
    EXPECT_TRUE(host.modified);
}

TEST(DetailSaveFlow, SaveAndCopyOpensANewRecordThatRefusesTheFirstQuietClose)
{
    ScriptedHost host;
    DetailSaveFlow flow(host);
    // SaveCopy of an edited record runs the update and opens the copy with no close in between,
    // sets CopyOpened and switches the mode to Insert.
    flow.SaveCopy();
    EXPECT_EQ(host.log, (QStringList{Update, Q("open copy")}));
    EXPECT_TRUE(flow.CopyOpened);
    EXPECT_EQ(host.mode, SaveMode::Insert);
    EXPECT_TRUE(host.modified); // carried values

    // Ctrl+S on the copy inserts and stays open; a further Ctrl+N inserts again and reopens.
    host.log.clear();
    EXPECT_TRUE(flow.Save());
    EXPECT_EQ(host.log, QStringList{Insert});
    EXPECT_TRUE(host.open);
    host.log.clear();
    // The flag is set again before Ctrl+N, so the new-record key takes the copy path: insert, then
    // another copy.
    flow.CopyOpened = true;
    flow.NewRecordKey();
    EXPECT_EQ(host.log, (QStringList{Insert, Q("open copy")}));

    // Unchanged: the tab to the list is refused once and the detail page comes back.
    host.modified = false;
    host.log.clear();
    // With the page unmodified, the first move to the list is refused and shows the detail page
    // again; only the second call closes it, without asking.
    flow.PageChanged(true);
    EXPECT_EQ(host.log, QStringList{Q("detail page")});
    flow.PageChanged(true);
    EXPECT_EQ(host.log, (QStringList{Q("detail page"), Q("close")}));
    EXPECT_FALSE(host.open);
}

TEST(DetailSaveFlow, SaveAndCopyOfANewRecordKeepsTheCarriedValuesThroughItsClosing)
{
    ScriptedHost host;
    host.mode = SaveMode::Insert;
    DetailSaveFlow flow(host);
    flow.SaveCopy();
    // For a record in Insert mode, the copy is preceded by a close that keeps the carried values.
    EXPECT_EQ(host.log, (QStringList{Insert, Q("close keeping carry"), Q("open copy")}));
    EXPECT_TRUE(host.open);
}

TEST(DetailSaveFlow, TheCloseActionClosesACopyAtOnceAndKeepsNothingUnasked)
{
    ScriptedHost host;
    host.modified = false;
    DetailSaveFlow flow(host);
    flow.CopyOpened = true;
    // With CopyOpened set and nothing modified, Exit closes at once and asks nothing.
    flow.Exit();
    EXPECT_EQ(host.log, QStringList{Q("close")});
}

TEST(DetailSaveFlow, TheQuestionOnClosing)
{
    struct Case {
        Answer answer;
        QStringList log;
        bool open;
    };
    // Yes saves then closes, No closes without a statement, Cancel returns to the detail page and
    // keeps the page open.
    const Case cases[] = {
        {Answer::Yes, {Q("ask"), Update, Q("close")}, false},
        {Answer::No, {Q("ask"), Q("close")}, false},
        {Answer::Cancel, {Q("ask"), Q("detail page")}, true}, // back to the detail page, edits kept
    };
    for (const Case &c : cases) {
        ScriptedHost host;
        host.answer = c.answer;
        DetailSaveFlow flow(host);
        flow.PageChanged(true);
        EXPECT_EQ(host.log, c.log);
        EXPECT_EQ(host.open, c.open);
    }
}

TEST(DetailSaveFlow, CtrlNOnTheDetailPageNeverDropsItsEdits)
{
    ScriptedHost host;
    host.runResult = {false, Q("chyba")};
    DetailSaveFlow flow(host);
    // On an open detail, Ctrl+N first saves; a failed save shows its message, keeps the edits
    // marked and starts no new record.
    flow.NewRecordKey();
    EXPECT_EQ(host.log, (QStringList{Update, Q("message chyba")}));
    EXPECT_TRUE(host.modified);

    ScriptedHost list;
    list.open = false;
    DetailSaveFlow onList(list);
    // With no detail open, Ctrl+N goes straight to a new record.
    onList.NewRecordKey();
    EXPECT_EQ(list.log, QStringList{Q("new record")});
}

TEST(DetailSaveFlow, TheDetailTabOpensTheRecordWhenAllowed)
{
    for (bool enabled : {true, false}) {
        ScriptedHost host;
        host.open = false;
        host.detailEnabled = enabled;
        DetailSaveFlow flow(host);
        // Moving to the detail tab with no detail open opens the current record if the detail
        // action is enabled, otherwise the list page is shown again.
        flow.PageChanged(false);
        EXPECT_EQ(host.log, QStringList{enabled ? Q("open record") : Q("list page")});
    }
}

TEST(DetailSaveFlow, DeleteQuestionAndKeys)
{
    // Only gid 3 has a warning text; every other gid gives an empty one.
    auto warning = [](int gid) { return gid == 3 ? Q("Spolu s fakturou se smažou její řádky.") : QString(); };
    struct Case {
        const char *wng;
        bool ask;
        const char *text;
    };
    // An empty or "0" setting asks the plain question, "-1" asks nothing and gives an empty text,
    // "3" puts its warning and a CRLF before the question, and "9", whose warning is empty, gives
    // the plain question.
    const Case cases[] = {
        {"", true, "Chcete opravdu řádek smazat?"},
        {"0", true, "Chcete opravdu řádek smazat?"},
        {"-1", false, ""},
        {"3", true, "Spolu s fakturou se smažou její řádky.\r\nChcete opravdu řádek smazat?"},
        {"9", true, "Chcete opravdu řádek smazat?"},
    };
    for (const Case &c : cases) {
        bool ask = false;
        EXPECT_EQ(DeleteQuestion(Q(c.wng), warning, &ask), Q(c.text)) << c.wng;
        EXPECT_EQ(ask, c.ask) << c.wng;
    }

    // plain stays a default column, which is not a key column; second copies key and changes only
    // table and column.
    meta::DnColumn key, plain, second;
    key.col_key = meta::KeyColumn;
    key.col_tab = Q("t_faktury");
    key.col_col = Q("fak_gid");
    second = key;
    second.col_tab = Q("t_radky");
    second.col_col = Q("rad_fak_gid");
    // Columns, values and kinds are parallel lists; only the two key columns give keys, the
    // Integer one numeric and the String one keeping "007" as text with its leading zeros.
    const auto keys = DeleteKeysOf({key, plain, second}, {Q("12"), Q("x"), Q("007")},
                                   {db::FieldKind::Integer, db::FieldKind::String, db::FieldKind::String});
    ASSERT_EQ(keys.size(), 2);
    EXPECT_TRUE(keys[0].numeric);
    EXPECT_EQ(keys[1].table, Q("t_radky"));
    EXPECT_EQ(keys[1].value, Q("007"));
    EXPECT_FALSE(keys[1].numeric) << "a text key stays a text";

    // A key column on the page lets the delete go; a table with no key column is refused, its name
    // shown without the trailing blank.
    EXPECT_EQ(DeleteRefusal({plain, key}), QString());
    plain.col_tab = Q("t_partneri ");
    EXPECT_EQ(DeleteRefusal({plain}), Q("Tabulka t_partneri nemá na stránce klíčový sloupec; záznam nelze smazat."));
}
