// Deleting the current list record of a view window on the demo database: the question by the
// view's warning, the deletes of every key column, all or nothing, read back with SQL.
#include "frontend/lists/uListModel.h"
#include "tests/support/DialogScript.h"
#include "ViewWindowFixture.h"
#include "platform/ui/ListGrid.h"

#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class VLChildDeleteTest : public dntest::ViewWindowTest {
protected:
    // The users' list (start 7): one key column, uzi_gid. Its surname column is made a second
    // key column of a table whose rows refuse to be deleted, when asked.
    void SetUp() override
    {
        startOn(kvtest::demoTemplateDatabase(),
                {"create table t_zkouska (zk_pri varchar(50))", "create exception e_zkouska 'Řádek je chráněn.'",
                 "create trigger t_zkouska_bd for t_zkouska before delete as begin exception e_zkouska; end"});
    }
    QString users() { return scalar("select count(*) from t_uzivatele"); }
};

TEST_F(VLChildDeleteTest, TheQuestionDecidesAndTheRecordGoes)
{
    T_frmVLChild *w = open(7);
    ASSERT_GT(w->CurrentRecNo(), 0);
    const QString gid = w->ListFieldValue("uzi_gid");
    const QString before = users();
    {
        kvtest::DialogScript dialogs;
        dialogs.cancel();
        w->actDelete->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{"Chcete opravdu řádek smazat?"});
    }
    EXPECT_EQ(users(), before);
    {
        kvtest::DialogScript dialogs;
        dialogs.ok();
        w->actDelete->trigger();
    }
    EXPECT_EQ(scalar("select count(*) from t_uzivatele where uzi_gid = " + gid), "0");
    EXPECT_EQ(users().toInt(), before.toInt() - 1);
    EXPECT_NE(w->ListFieldValue("uzi_gid"), gid); // the row left the list
}

// The deleted row leaves the list without the list being read again: the row after it becomes
// current, and another user's change and another user's new row wait for Ctrl+R.
TEST_F(VLChildDeleteTest, TheDeletedRowLeavesTheListWithoutAReload)
{
    for (const QString &name : {QStringLiteral("Adamová"), QStringLiteral("Beneš")})
        execElsewhere("insert into t_uzivatele (uzi_pri, uzi_jme, uzi_log, uzi_usr_gid) values ('" + name + "', 'Jan', '" + name + "', 1)");
    T_frmVLChild *w = open(7);
    const QStringList gids = column(w, "uzi_gid"), names = column(w, "Jméno");
    ASSERT_GE(gids.size(), 4);
    execElsewhere("update t_uzivatele set uzi_jme = 'Jiný' where uzi_gid = " + gids[0]);
    execElsewhere("insert into t_uzivatele (uzi_pri, uzi_jme, uzi_log, uzi_usr_gid) values ('Cizí', 'Eva', 'cizi', 1)");
    for (const int row : {2, int(gids.size()) - 1}) { // a row inside the list, then its last row
        w->GoToRecord(row);
        const QStringList before = column(w, "uzi_gid");
        {
            kvtest::DialogScript dialogs;
            dialogs.ok();
            w->actDelete->trigger();
        }
        QStringList expected = before;
        expected.removeAt(row - 1);
        EXPECT_EQ(column(w, "uzi_gid"), expected);
        EXPECT_EQ(w->DSChild->rowCount(), expected.size());
        const int current = std::min(row, int(expected.size()));
        EXPECT_EQ(w->CurrentRecNo(), current);
        EXPECT_EQ(w->dbgChild->currentIndex().row(), current - 1);
        EXPECT_EQ(w->DSChild->data(w->DSChild->index(current - 1, 0)).toString(), expected[current - 1]);
    }
    EXPECT_EQ(column(w, "Jméno")[0], names[0]) << "the other rows are not read again";
    EXPECT_FALSE(column(w, "Příjmení").contains("Cizí"));
    EXPECT_TRUE(w->actDelete->isEnabled());

    w->actRefresh->trigger();
    EXPECT_EQ(column(w, "Jméno")[0], "Jiný");
    EXPECT_TRUE(column(w, "Příjmení").contains("Cizí"));
}

TEST_F(VLChildDeleteTest, AWarningStandsAboveTheQuestionAndMinusOneAsksNothing)
{
    execElsewhere("update dn_views set vie_wng_gid = 2 where vie_gid = 114");
    T_frmVLChild *w = open(7);
    {
        kvtest::DialogScript dialogs;
        dialogs.cancel();
        w->actDelete->trigger();
        EXPECT_EQ(dialogs.texts(),
                  QStringList{"Partner může být uveden na dokladech a fakturách, ty si ho ponechají bez názvu.\r\n"
                              "Chcete opravdu řádek smazat?"});
    }
    // The warning is read at every delete: another user's new text is asked, and a warning row
    // gone gives the plain question.
    execElsewhere("update dn_warnings set wng_txt = 'Smazáním zmizí i historie.' where wng_gid = 2");
    {
        kvtest::DialogScript dialogs;
        dialogs.cancel();
        w->actDelete->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{"Smazáním zmizí i historie.\r\nChcete opravdu řádek smazat?"});
    }
    execElsewhere("delete from dn_warnings where wng_gid = 2");
    {
        kvtest::DialogScript dialogs;
        dialogs.cancel();
        w->actDelete->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{"Chcete opravdu řádek smazat?"});
    }
    w->close();
    execElsewhere("update dn_views set vie_wng_gid = -1 where vie_gid = 114");
    T_frmVLChild *quiet = open(7);
    const QString before = users();
    kvtest::DialogScript none;
    quiet->actDelete->trigger();
    EXPECT_EQ(users().toInt(), before.toInt() - 1);
}

TEST_F(VLChildDeleteTest, ADeleteRefusedHalfWayLeavesTheRecordWhole)
{
    execElsewhere("update dn_columns set col_key = -1, col_tab = 't_zkouska', col_col = 'zk_pri' where col_gid = 11402");
    T_frmVLChild *w = open(7);
    const QString gid = w->ListFieldValue("uzi_gid");
    const QString surname = w->ListFieldValue("Příjmení");
    execElsewhere("insert into t_zkouska (zk_pri) values ('" + surname + "')");
    {
        kvtest::DialogScript dialogs;
        dialogs.ok(); // the error box needs no answer
        w->actDelete->trigger();
        ASSERT_EQ(dialogs.texts().size(), 2);
        EXPECT_EQ(dialogs.texts()[1], "Řádek je chráněn.") << "the trigger's sentence alone";
    }
    EXPECT_EQ(scalar("select count(*) from t_uzivatele where uzi_gid = " + gid), "1");
    EXPECT_EQ(scalar("select count(*) from t_zkouska"), "1");
    EXPECT_EQ(w->ListFieldValue("uzi_gid"), gid);
}

// The users' list with a second table (its whole-number key zk_gid, left joined): a user without
// a row there lists an empty key.
class VLChildDeleteSecondTableTest : public dntest::ViewWindowTest {
protected:
    void SetUp() override
    {
        startOn(kvtest::demoTemplateDatabase(),
                {"create table t_druha (zk_gid integer not null primary key, zk_txt varchar(20))",
                 "insert into t_druha values (2, 'b')",
                 "update dn_views set vie_sql = 'select uzi_gid, uzi_pri as \"Příjmení\", uzi_jme as \"Jméno\", uzi_fun as "
                 "\"Funkce\", uzi_log as \"Přihlašovací jméno\", uzi_tel as \"Telefon\", uzi_ema as \"E-mail\", uzi_uni_gid, "
                 "zk_gid from (select t_uzivatele.*, uzi_usr_gid as uzi_uni_gid from t_uzivatele) u left join t_druha on "
                 "zk_gid = uzi_gid order by 2, 3' where vie_gid = 114",
                 "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_sel, col_wdt, "
                 "col_var, col_key, col_mnu) values (11499, 114, 0, 8, 'zk_gid', 't_druha', 'zk_gid', '', 0, 'INT', -1, 0)"});
    }
};

TEST_F(VLChildDeleteSecondTableTest, AnEmptySecondKeyDeletesNothingThereAndTheRecordGoes)
{
    T_frmVLChild *w = open(7);
    // A user without a row in the second table, and one with a row there.
    for (const QString &gid : {scalar("select min(uzi_gid) from t_uzivatele where uzi_gid <> 2"), QString("2")}) {
        int row = 0;
        for (int r = 1; r <= w->Q_Data->RecordCount() && row == 0; ++r) {
            w->GoToRecord(r);
            if (w->ListFieldValue("uzi_gid") == gid)
                row = r;
        }
        ASSERT_GT(row, 0) << gid.toStdString();
        EXPECT_EQ(w->ListFieldValue("zk_gid").isEmpty(), gid != "2");
        kvtest::DialogScript dialogs;
        dialogs.ok();
        w->actDelete->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{"Chcete opravdu řádek smazat?"}) << gid.toStdString();
        EXPECT_EQ(scalar("select count(*) from t_uzivatele where uzi_gid = " + gid), "0") << gid.toStdString();
    }
    EXPECT_EQ(scalar("select count(*) from t_druha"), "0");
}

// A delete of a user is refused only when its transaction commits.
class VLChildDeleteCommitTest : public dntest::ViewWindowTest {
protected:
    void SetUp() override
    {
        startOn(kvtest::demoTemplateDatabase(),
                {"create exception e_potvrzeni 'Smazání odmítnuto při potvrzení.'",
                 "create trigger t_uzivatele_ad for t_uzivatele after delete as declare variable r integer; "
                 "begin r = rdb$set_context('USER_TRANSACTION', 'KV_SMAZANO', '1'); end",
                 "create trigger kv_potvrzeni on transaction commit as begin "
                 "if (rdb$get_context('USER_TRANSACTION', 'KV_SMAZANO') = '1') then exception e_potvrzeni; end"});
    }
};

TEST_F(VLChildDeleteCommitTest, ADeleteWhoseCommitFailsIsShownAndTheRecordStays)
{
    T_frmVLChild *w = open(7);
    const QString gid = w->ListFieldValue("uzi_gid");
    const QString before = scalar("select count(*) from t_uzivatele");
    {
        kvtest::DialogScript dialogs;
        dialogs.ok();
        w->actDelete->trigger();
        ASSERT_EQ(dialogs.texts().size(), 2);
        EXPECT_TRUE(dialogs.texts()[1].startsWith("Záznam nelze smazat.\r\n(Err:")) << dialogs.texts()[1].toStdString();
        EXPECT_TRUE(dialogs.texts()[1].contains("Smazání odmítnuto při potvrzení.")) << dialogs.texts()[1].toStdString();
    }
    EXPECT_EQ(scalar("select count(*) from t_uzivatele where uzi_gid = " + gid), "1");
    EXPECT_EQ(scalar("select count(*) from t_uzivatele"), before);
    EXPECT_EQ(w->ListFieldValue("uzi_gid"), gid) << "the refreshed list still shows the record";
}

} // namespace
