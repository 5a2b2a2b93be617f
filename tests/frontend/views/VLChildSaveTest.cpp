// Saving, copying and closing the detail page of a view window on the demo database: the users
// (start 7, view 114) and the issued invoices (start 1, view 101), read back with SQL.
#include "frontend/detail/frmVLChildDetailPage.h"
#include "frontend/detail/frmVLChildFields.h"
#include "frontend/lists/uListModel.h"
#include "ViewWindowFixture.h"
#include "frontend/lists/uListModel.h"
#include "frontend/views/frmVLChildSave.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TimeEdit.h"
#include "tests/support/DialogScript.h"
#include "platform/ui/ListGrid.h"

#include <QLabel>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Tests that saving, copying and closing a view window's detail page stores what was typed,
// refuses bad input with its message, and updates the list as expected, all checked with SQL.
// VLChildSaveTest starts each test on the demo database plus whatever statements the virtual
// setup() returns; subclasses use it to add the second table t_zkouska, and a trigger that refuses
// its updates. The helpers comp, type, openUser and user find page components by their generated
// object names, type into masked edits, open the users' window (start 7) on one surname's detail
// page, and read one column of t_uzivatele by key. Each action runs with a kvtest::DialogScript in
// scope, whose texts() the tests compare and whose no(), yes(), ok() or cancel() give the answer
// to a question.
const QString Surname = "GenDetailCompEDITX11411";
const QString FirstName = "GenDetailCompEDITX11412";
const QString Title = "GenDetailCompEDITX11413";
const QString Login = "GenDetailCompEDITX11415";
const QString WorksFrom = "GenDetailCompTIMEX11423";
const QString WorksTo = "GenDetailCompTIMEX11424";
// Exists only on fixtures that add secondTableSetup()'s columns; its name ends in col_gid 11491
// after the EDIT kind, the same pattern as the other names here.
const QString SecondTableText = "GenDetailCompEDITX11491"; // the second table's text (secondTableSetup)

class VLChildSaveTest : public dntest::ViewWindowTest {
protected:
    void SetUp() override { startOn(kvtest::demoTemplateDatabase(), setup()); }
    // The base fixture adds no statements; VLChildSaveTwoTablesTest and VLChildSaveDeletedRowTest
    // override this to build on the same demo database.
    virtual QStringList setup() const { return {}; }

    template <class T>
    T *comp(T_frmVLChild *w, const QString &name)
    {
        // Searches the detail page's children by object name; a missing component is recorded as a
        // failure naming it, and null is still returned.
        auto *c = w->DetailPage()->findChild<T *>(name);
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    // Sets the value through SetValue rather than key presses, and only for MaskedEdit components.
    void type(T_frmVLChild *w, const QString &name, const QString &text) { comp<kv::MaskedEdit>(w, name)->SetValue(text); }
    // The users' window on the record of the given surname.
    T_frmVLChild *openUser(const QString &surname)
    {
        T_frmVLChild *w = open(7);
        // Record numbers start at 1, as GoToRecord takes them; the loop stops on the first row
        // with the surname.
        for (int r = 1; r <= w->Q_Data->RecordCount(); ++r) {
            w->GoToRecord(r);
            if (w->ListFieldValue("Příjmení") == surname)
                break;
        }
        // If no row matched, the last row stays current and this check fails, but the detail page
        // is still opened on that row.
        EXPECT_EQ(w->ListFieldValue("Příjmení"), surname);
        w->actDetail->trigger();
        return w;
    }
    // Both arguments are pasted into the SQL, so callers pass "count(*)" as the column and append
    // a condition to the key, e.g. gid + " and uzi_pdd is null" reads "1" when that column is
    // null.
    QString user(const QString &column, const QString &gid) { return scalar("select " + column + " from t_uzivatele where uzi_gid = " + gid); }
};

TEST_F(VLChildSaveTest, ANewUserIsInsertedWithEveryValueIntactAndThePageCloses)
{
    T_frmVLChild *w = open(7);
    const int before = scalar("select count(*) from t_uzivatele").toInt();
    w->actNew->trigger();
    ASSERT_TRUE(w->DetailShown());
    // Quotes, a statement end, a comment marker, a double quote and a percent sign; reading it
    // back unchanged shows the page stored it as a value, not as SQL.
    const QString surname = "O'Brien'); delete from t_uzivatele; -- \"%";
    type(w, Surname, surname);
    type(w, FirstName, "Eva");
    type(w, Login, "eva.o");
    // Typed without a leading zero; it reads back as "08:15:00", while WorksTo is left empty and
    // stays null.
    comp<kv::TimeEdit>(w, WorksFrom)->SetTimeText("8:15");
    {
        kvtest::DialogScript dialogs;
        w->DetailPage()->actSave->trigger();
        // On failure the unexpected messages are printed joined by " | ".
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    }
    // A new record closes its page once it is saved.
    EXPECT_FALSE(w->DetailShown());
    EXPECT_EQ(scalar("select count(*) from t_uzivatele").toInt(), before + 1);
    const QString gid = scalar("select uzi_gid from t_uzivatele where uzi_log = 'eva.o'");
    ASSERT_FALSE(gid.isEmpty());
    EXPECT_EQ(user("uzi_pri", gid), surname);
    EXPECT_EQ(user("uzi_jme", gid), "Eva");
    EXPECT_EQ(user("uzi_pdo", gid), "08:15:00");
    EXPECT_EQ(user("count(*)", gid + " and uzi_pdd is null"), "1");
    // Neither uzi_usr_gid nor uzi_dns was typed: the save sets them, the date as today's.
    EXPECT_EQ(user("uzi_usr_gid", gid), "1");
    EXPECT_EQ(user("uzi_dns", gid), QDate::currentDate().toString("dd.MM.yyyy"));
    // The list is read again: the new record's row is in it.
    bool listed = false;
    // Walks the list by record number and stops as soon as the new key is found.
    for (int r = 1; r <= w->Q_Data->RecordCount() && !listed; ++r) {
        w->GoToRecord(r);
        listed = w->ListFieldValue("uzi_gid") == gid;
    }
    EXPECT_TRUE(listed);
}

// Closing a record reads again only its own row: it shows what was saved, in its place, while
// another user's change to another row waits for Ctrl+R. A record closed unchanged leaves the
// list as it stands.
TEST_F(VLChildSaveTest, ClosingASavedRecordReadsOnlyItsRowAgain)
{
    T_frmVLChild *w = openUser("Dvořák");
    const int row = w->CurrentRecNo();
    const int rows = w->Q_Data->RecordCount();
    // Picks a row that differs from Dvořák's whichever row that is, so the two changes can be told
    // apart.
    const int otherRow = row == 1 ? 2 : 1;
    w->GoToRecord(otherRow);
    const QString otherGid = w->ListFieldValue("uzi_gid"), otherName = w->ListFieldValue("Jméno");
    w->GoToRecord(row);
    // Changed outside this window, so only a read from the database can show "Jiný".
    execElsewhere("update t_uzivatele set uzi_jme = 'Jiný' where uzi_gid = " + otherGid);

    type(w, FirstName, "Pavel");
    {
        kvtest::DialogScript dialogs;
        w->DetailPage()->actSave->trigger();
        w->DetailPage()->actExit->trigger();
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    }
    ASSERT_FALSE(w->DetailShown());
    EXPECT_EQ(w->CurrentRecNo(), row);
    EXPECT_EQ(w->ListFieldValue("Příjmení"), "Dvořák");
    EXPECT_EQ(w->ListFieldValue("Jméno"), "Pavel");
    // The model's rows start at 0 while record numbers start at 1, hence row - 1; column 2 holds
    // the first name.
    EXPECT_EQ(w->DSChild->data(w->DSChild->index(row - 1, 2)).toString(), "Pavel") << "the grid shows the row read again";
    // The row was read again in its place: the count is unchanged, so no row was added or dropped.
    EXPECT_EQ(w->Q_Data->RecordCount(), rows);
    w->GoToRecord(otherRow);
    EXPECT_EQ(w->ListFieldValue("Jméno"), otherName) << "the other rows are not read again";

    // Opened and closed unchanged: nothing is read; Ctrl+R reads every row.
    w->GoToRecord(row);
    w->actDetail->trigger();
    ASSERT_TRUE(w->DetailShown());
    // Closed without changes, so the other row still shows its old name until the refresh.
    w->DetailPage()->actExit->trigger();
    w->GoToRecord(otherRow);
    EXPECT_EQ(w->ListFieldValue("Jméno"), otherName);
    w->actRefresh->trigger();
    w->GoToRecord(otherRow);
    EXPECT_EQ(w->ListFieldValue("Jméno"), "Jiný");
}

// A new invoice's page opens without the list being read again (the list goes to its first
// row); each saved invoice's row is read by its key and put in at the current row, the last
// saved first and current. Another user's change and another user's invoice wait for Ctrl+R.
TEST_F(VLChildSaveTest, SavedNewInvoicesTakeTheirPlaceWithoutTheListReadAgain)
{
    T_frmVLChild *w = open(1);
    const int rows = w->Q_Data->RecordCount();
    // At least three rows are needed: the test goes to record 3 and later reads index 3 after two
    // rows are put in.
    ASSERT_GE(rows, 3);
    const QStringList numbers = column(w, "Číslo");
    const QString secondGid = column(w, "fak_gid")[1], secondPayment = column(w, "Úhrada")[1];
    w->GoToRecord(3);
    w->actNew->trigger();
    ASSERT_TRUE(w->DetailShown());
    // Opening a new invoice moves the list to its first row, which is where saved rows are put in.
    EXPECT_EQ(w->CurrentRecNo(), 1) << "the list goes to its first row";
    execElsewhere("update t_faktury set fak_uhr = 'Jinak' where fak_gid = " + secondGid);
    // Another user's invoice, inserted after the page opened; it must not appear until Ctrl+R.
    execElsewhere("insert into t_faktury (fak_cis, fak_dvy, fak_dsp, fak_def_gid, fak_par_gid, fak_sta, fak_uni_gid) "
                  "values ('CIZI-1', current_date, current_date, 8, 1, '1', 1)");

    // Fills the page by column title or column name through SetCompValue, using the same def and
    // partner keys as the invoice inserted above.
    auto fill = [&](const QString &number) {
        TDetailFields *fields = w->DetailFields();
        fields->SetCompValue("Řada", "FV");
        fields->SetCompValue("fak_def_gid", "8");
        fields->SetCompValue("Číslo faktury", number);
        fields->SetCompValue("Splatnost", QDate::currentDate().addDays(30).toString("dd.MM.yyyy"));
        fields->SetCompValue("Odběratel", "Nový odběratel");
        fields->SetCompValue("fak_par_gid", "1");
    };
    {
        kvtest::DialogScript dialogs;
        fill("NOVA-1");
        w->actNew->trigger(); // Ctrl+N on the page: saved, and a copy opened
        ASSERT_TRUE(w->DetailShown());
        fill("NOVA-2");
        w->DetailPage()->actSave->trigger();
        w->DetailPage()->actExit->trigger(); // the copy's page needs the close action
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    }
    ASSERT_FALSE(w->DetailShown());
    EXPECT_EQ(scalar("select count(*) from t_faktury where fak_cis in ('NOVA-1', 'NOVA-2')"), "2");
    // Both the fetched rows and the grid's model grow by exactly the two saved invoices, so the
    // list was not read again.
    EXPECT_EQ(w->Q_Data->FetchedCount(), rows + 2);
    EXPECT_EQ(w->DSChild->rowCount(), rows + 2);
    // Each saved row goes in at the current row, 1: NOVA-1 first, then NOVA-2 ahead of it, then
    // the old numbers in their order.
    EXPECT_EQ(column(w, "Číslo"), QStringList({"NOVA-2", "NOVA-1"}) + numbers);
    EXPECT_EQ(w->CurrentRecNo(), 1);
    EXPECT_EQ(w->DSChild->data(w->DSChild->index(0, 1)).toString(), "NOVA-2") << "the grid shows the rows put in";
    EXPECT_EQ(w->DSChild->data(w->DSChild->index(1, 1)).toString(), "NOVA-1");
    // The grid's current row is index 0, the last saved invoice.
    EXPECT_EQ(w->dbgChild->currentIndex().row(), 0);
    // The second row was index 1; two rows put in ahead move it to index 3, and it still shows its
    // old payment, not "Jinak".
    EXPECT_EQ(column(w, "Úhrada")[3], secondPayment) << "the other rows are not read again";

    w->actRefresh->trigger();
    EXPECT_TRUE(column(w, "Číslo").contains("CIZI-1"));
    EXPECT_TRUE(column(w, "Úhrada").contains("Jinak"));
}

TEST_F(VLChildSaveTest, AnEditedUserIsUpdatedAndStaysOpenWithNoChangesLeft)
{
    T_frmVLChild *w = openUser("Dvořák");
    const QString gid = w->DetailPage()->Q_DetailData->FieldByName("uzi_gid").AsString();
    type(w, Title, "Mgr. O'Neil");
    // An impossible time is stored as null, as the uzi_pdd check below shows.
    comp<kv::TimeEdit>(w, WorksTo)->SetTimeText("25:99"); // no time: saved as none
    EXPECT_TRUE(w->DetailPage()->DetailModified);
    {
        kvtest::DialogScript dialogs;
        w->DetailPage()->actSave->trigger();
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    }
    EXPECT_TRUE(w->DetailShown());
    // A successful save clears the modified flag and keeps the page open.
    EXPECT_FALSE(w->DetailPage()->DetailModified);
    EXPECT_TRUE(w->DetailPage()->lblSaved->text().startsWith("Uloženo v ")) << "Ctrl+S shows that it saved";
    EXPECT_EQ(user("uzi_tit", gid), "Mgr. O'Neil");
    EXPECT_EQ(user("count(*)", gid + " and uzi_pdd is null"), "1");
    EXPECT_EQ(user("uzi_pdo", gid), "08:00:00"); // untouched

    // Nothing changed since: closing asks nothing.
    kvtest::DialogScript none;
    w->DetailPage()->actExit->trigger();
    EXPECT_FALSE(w->DetailShown());
}

TEST_F(VLChildSaveTest, CtrlNSavesAndOpensACopyWithTheCarriedValues)
{
    T_frmVLChild *w = openUser("Dvořák");
    const QString gid = w->DetailPage()->Q_DetailData->FieldByName("uzi_gid").AsString();
    type(w, FirstName, "Pavel");
    comp<kv::TimeEdit>(w, WorksFrom)->SetTimeText("06:45");
    const int before = scalar("select count(*) from t_uzivatele").toInt();
    {
        kvtest::DialogScript dialogs;
        // Saves the edits to the open record, then opens a new one; the count below shows nothing
        // is inserted yet.
        w->actNew->trigger(); // Ctrl+N on the detail page
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    }
    EXPECT_EQ(user("uzi_jme", gid), "Pavel");
    EXPECT_EQ(user("uzi_pdo", gid), "06:45:00");
    EXPECT_EQ(scalar("select count(*) from t_uzivatele").toInt(), before); // no new record yet
    TDetailPage *page = w->DetailPage();
    EXPECT_TRUE(w->DetailShown());
    // The new page is in insert mode, its first name empty and its WorksFrom value carried over
    // from the saved record.
    EXPECT_EQ(page->DetailMode, "insert");
    EXPECT_EQ(comp<kv::MaskedEdit>(w, FirstName)->Value(), "");
    EXPECT_EQ(comp<kv::TimeEdit>(w, WorksFrom)->TimeText(), "06:45"); // carried
    EXPECT_TRUE(page->DetailModified);

    // Cancel on the question while switching to the list: back on the detail page, edits kept.
    type(w, Surname, "Nový"); // the focused field is required: leaving it empty has its own message
    {
        kvtest::DialogScript dialogs;
        dialogs.cancel();
        // Switching to the list tab asks whether to save; Cancel keeps the page, its mode and its
        // edits.
        w->pgcVL->setCurrentWidget(w->tbsList);
        EXPECT_EQ(dialogs.texts(), QStringList{"Uložit změny?"});
    }
    EXPECT_TRUE(w->DetailShown());
    EXPECT_TRUE(page->DetailModified);
    EXPECT_EQ(comp<kv::TimeEdit>(w, WorksFrom)->TimeText(), "06:45");
    {
        kvtest::DialogScript dialogs;
        // No discards the new record: the page closes and the count stays as before.
        dialogs.no();
        w->pgcVL->setCurrentWidget(w->tbsList);
    }
    EXPECT_FALSE(w->DetailShown());
    EXPECT_EQ(scalar("select count(*) from t_uzivatele").toInt(), before);
}

TEST_F(VLChildSaveTest, ACharacterTheDatabaseCannotHoldIsNamedNeverCalledAConflict)
{
    T_frmVLChild *w = openUser("Dvořák");
    const QString gid = w->DetailPage()->Q_DetailData->FieldByName("uzi_gid").AsString();
    const QString before = user("uzi_tit", gid);
    // Empty before any save, so its staying empty in the loop shows no save went through.
    EXPECT_TRUE(w->DetailPage()->lblSaved->text().isEmpty());
    const struct {
        QString typed;
        QString named;
    } cases[] = {
        {QString::fromUtf8("Mgr.\u200B"), "Znak U+200B nelze"},          // invisible: by its code alone
        {QString::fromUtf8("Mgr. \u2713"), "Znak „\u2713“ (U+2713) nelze"}, // shown and with its code
    };
    // Each case is typed over the title, and each save must fail with one message naming the
    // character.
    for (const auto &c : cases) {
        type(w, Title, c.typed);
        kvtest::DialogScript dialogs;
        w->DetailPage()->actSave->trigger();
        ASSERT_EQ(dialogs.texts().size(), 1);
        // The message starts with the Czech "not saved" line, CR LF, and the engine's error in
        // brackets.
        EXPECT_TRUE(dialogs.texts()[0].startsWith("Záznam nebyl uložen.\r\n(Err:")) << dialogs.texts()[0].toStdString();
        EXPECT_TRUE(dialogs.texts()[0].contains(c.named)) << dialogs.texts()[0].toStdString();
        EXPECT_TRUE(w->DetailPage()->DetailModified);
        EXPECT_TRUE(w->DetailPage()->lblSaved->text().isEmpty()) << "nothing was saved";
    }
    EXPECT_EQ(user("uzi_tit", gid), before);
    kvtest::DialogScript dialogs;
    dialogs.no();
    // The page is still modified, so closing asks; No closes without saving.
    w->close(); // the unsaved page asks as it closes
}

TEST_F(VLChildSaveTest, AnAmountThatIsNoNumberOrTooLargeIsRefusedWithAWord)
{
    T_frmVLChild *lines = open(1, false, "fak_gid=3;", 1);
    ASSERT_GT(lines->DSChild->rowCount(), 0);
    lines->actDetail->trigger();
    ASSERT_TRUE(lines->DetailShown());
    // The record opened here has a rad_gid field, so these are rows of t_radky.
    const QString line = lines->DetailPage()->Q_DetailData->FieldByName("rad_gid").AsString();
    const QString price = scalar("select rad_cks from t_radky where rad_gid = " + line);
    auto *edit = lines->DetailPage()->findChild<kv::CalcEdit *>("GenDetailCompCALCX10215");
    ASSERT_TRUE(edit);
    const struct {
        const char *typed;
        QString message;
    } cases[] = {
        {"1,2,3", "Položka \"Cena za MJ\" musí obsahovat číslo."}, // never quietly 1,23
        {"12345678901234567890", "Položka \"Cena za MJ\": číslo je příliš velké (nejvýše 15 číslic před desetinnou čárkou)."},
    };
    for (const auto &c : cases) {
        // Typed with real key presses over the selected text, so the edit sees the text as the
        // user would write it.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, c.typed);
        // The edit accepts the bad text as typed; only the save refuses it.
        EXPECT_EQ(edit->text(), c.typed);
        kvtest::DialogScript dialogs;
        lines->DetailPage()->actSave->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(scalar("select rad_cks from t_radky where rad_gid = " + line), price);
    }
    edit->selectAll();
    QTest::keyClicks(edit, "8 000,00"); // the Czech way to write it, as the quick filter reads it
    kvtest::DialogScript dialogs;
    lines->DetailPage()->actSave->trigger();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    // A blank as thousands separator and a comma as decimal point: "8 000,00" is stored as 8000.
    EXPECT_EQ(scalar("select rad_cks from t_radky where rad_gid = " + line), "8000");
}

TEST_F(VLChildSaveTest, RequiredFieldsAndConditionsStopTheSaveWithTheirMessages)
{
    T_frmVLChild *w = openUser("Dvořák");
    const QString gid = w->DetailPage()->Q_DetailData->FieldByName("uzi_gid").AsString();
    type(w, Surname, "");
    {
        kvtest::DialogScript dialogs;
        w->DetailPage()->actSave->trigger();
        // The message names the first required field left empty, after a CR LF.
        EXPECT_EQ(dialogs.texts(), QStringList{"Nejsou vyplněny všechny povinné položky. \r\nNevyplněná položka: „Příjmení“"});
    }
    EXPECT_EQ(user("uzi_pri", gid), "Dvořák");
    EXPECT_TRUE(w->DetailShown());
    EXPECT_TRUE(w->DetailPage()->DetailModified);
    // After the refusal, focus goes back to the empty required field.
    EXPECT_EQ(QApplication::focusWidget(), comp<kv::MaskedEdit>(w, Surname));
    type(w, Surname, "Dvořák");
    {
        kvtest::DialogScript dialogs;
        dialogs.no();
        w->close(); // on the detail page closing closes the record only
    }
    EXPECT_FALSE(w->DetailShown());

    T_frmVLChild *invoices = open(1);
    invoices->actDetail->trigger();
    const QString invoice = invoices->DetailPage()->Q_DetailData->FieldByName("fak_gid").AsString();
    const QString due = scalar("select fak_dsp from t_faktury where fak_gid = " + invoice);
    // A due date early enough to break the view's condition that it is not before the issue date.
    comp<kv::DateEdit>(invoices, "GenDetailCompDATEX10119")->SetDate(QDate(2000, 1, 1));
    {
        kvtest::DialogScript dialogs;
        invoices->DetailPage()->actSave->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{"Nesplněné podmínky: \r\nSplatnost>=Vystaveno\r\n"});
    }
    EXPECT_EQ(scalar("select fak_dsp from t_faktury where fak_gid = " + invoice), due);
    EXPECT_TRUE(invoices->DetailShown());
}

// The users' page with a second table t_zkouska (key zk_gid = uzi_gid, text zk_txt), holding
// the row of user 2.
QStringList secondTableSetup()
{
    // Creates t_zkouska with user 2's row and adds two columns to view 114: 11490 is zk_gid titled
    // uzi_gid and marked with col_key -1, 11491 is the text shown as SecondTableText.
    return {"create table t_zkouska (zk_gid integer, zk_txt varchar(50))",
            "insert into t_zkouska values (2, 'b')",
            "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_ins, col_upd, col_cmp, "
            "col_key, col_req, col_cop, col_lab) values (11490, 114, 1, 30, 'uzi_gid', 't_zkouska', 'zk_gid', '', '', 'EDIT', -1, 0, 0, 0)",
            "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_ins, col_upd, col_cmp, "
            "col_key, col_req, col_cop, col_lab) values (11491, 114, 1, 31, 'Titul', 't_zkouska', 'zk_txt', '', '', 'EDIT', 0, 0, 0, 0)"};
}

// The second table's rows refuse every change.
class VLChildSaveTwoTablesTest : public VLChildSaveTest {
protected:
    // Adds a row for user 1 and a before-update trigger that raises e_zkouska, so every update of
    // t_zkouska fails with "Řádek je uzamčen.".
    QStringList setup() const override
    {
        return secondTableSetup()
               + QStringList{"insert into t_zkouska values (1, 'a')", "create exception e_zkouska 'Řádek je uzamčen.'",
                             "create trigger t_zkouska_bu for t_zkouska before update as begin exception e_zkouska; end"};
    }
};

TEST_F(VLChildSaveTwoTablesTest, ASaveRefusedByTheSecondTableLeavesEveryTableAsBefore)
{
    T_frmVLChild *w = openUser("Dvořák");
    const QString gid = w->DetailPage()->Q_DetailData->FieldByName("uzi_gid").AsString();
    type(w, FirstName, "Jiný");
    type(w, SecondTableText, "c");
    {
        kvtest::DialogScript dialogs;
        w->DetailPage()->actSave->trigger();
        ASSERT_EQ(dialogs.texts().size(), 1);
        // The trigger's text alone, without the engine's error lines.
        EXPECT_EQ(dialogs.texts()[0], "Řádek je uzamčen.") << "the trigger's sentence alone";
    }
    // Still "Petr": the refused second table leaves nothing of the save in the users' table
    // either.
    EXPECT_EQ(user("uzi_jme", gid), "Petr");
    EXPECT_EQ(scalar("select zk_txt from t_zkouska where zk_gid = " + gid), "b");
    EXPECT_TRUE(w->DetailShown());
    EXPECT_TRUE(w->DetailPage()->DetailModified);

    // Closing still asks; Yes saves again, fails again, and the page stays.
    {
        kvtest::DialogScript dialogs;
        dialogs.yes();
        w->DetailPage()->actExit->trigger();
        // Two messages: the question on closing, then the trigger's refusal once more.
        EXPECT_EQ(dialogs.texts().size(), 2);
    }
    EXPECT_TRUE(w->DetailShown());
    EXPECT_EQ(user("uzi_jme", gid), "Petr");
}

TEST_F(VLChildSaveTest, ARecordDeletedMeanwhileIsNeverStoredAgainUnderNewKeys)
{
    T_frmVLChild *w = openUser("Dvořák");
    const int before = scalar("select count(*) from t_uzivatele").toInt();
    type(w, FirstName, "Jiný");
    // Deletes the record this page has open (user 2), from outside the window.
    execElsewhere("delete from t_uzivatele where uzi_gid = 2");
    // The first save finds no row to update; the second reads no row at all. Neither inserts.
    for (int attempt = 0; attempt < 2; ++attempt) {
        kvtest::DialogScript dialogs;
        w->DetailPage()->actSave->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{"Záznam mezitím smazal jiný uživatel; změny nebyly uloženy."}) << attempt;
        EXPECT_TRUE(w->DetailShown());
        EXPECT_TRUE(w->DetailPage()->DetailModified);
    }
    // Exactly one row fewer: neither attempt inserted the record again.
    EXPECT_EQ(scalar("select count(*) from t_uzivatele").toInt(), before - 1);
    EXPECT_EQ(scalar("select count(*) from t_uzivatele where uzi_jme = 'Jiný'"), "0");
}

// The second table's row may be deleted by another user.
class VLChildSaveDeletedRowTest : public VLChildSaveTest {
protected:
    // Only the second table, with no trigger, so its row can be deleted from outside.
    QStringList setup() const override { return secondTableSetup(); }
};

TEST_F(VLChildSaveDeletedRowTest, ARecordAnotherUserDeletedIsNotReportedAsSaved)
{
    T_frmVLChild *w = openUser("Dvořák");
    const QString gid = w->DetailPage()->Q_DetailData->FieldByName("uzi_gid").AsString();
    ASSERT_EQ(gid, "2");
    type(w, FirstName, "Jiný");
    type(w, SecondTableText, "c");
    // Only the second table's row goes; the users' row is still there.
    execElsewhere("delete from t_zkouska where zk_gid = 2");
    {
        kvtest::DialogScript dialogs;
        w->DetailPage()->actSave->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{"Záznam mezitím smazal jiný uživatel; změny nebyly uloženy."});
    }
    // The save fails as a whole: the change to the first name is not kept either.
    EXPECT_EQ(user("uzi_jme", gid), "Petr") << "the users' table keeps its row as it was";
    EXPECT_TRUE(w->DetailShown());
    EXPECT_TRUE(w->DetailPage()->DetailModified);
}

} // namespace
