// What a view window's detail page writes back, on the demo database with a second user (a
// second attachment), read back with SQL: the users' page (start 7) with a second table of
// values the page shows in forms of its own (a number rounded to its decimal places, a number
// and a text longer than their limits, a memo with CR LF), a role index its list does not
// hold, and the users' own rich memo. Only what the user changed is written; another user's
// committed change survives, or the save is refused with a Czech message.
#include "ViewWindowFixture.h"
#include "frontend/detail/frmVLChildDetailPage.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TypingLimit.h"
#include "tests/support/DialogScript.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

const QString FirstName = "GenDetailCompEDITX11412";
const QString Title = "GenDetailCompEDITX11413";
const QString Factor = "GenDetailCompCALCX11493"; // DECIMAL=2
const QString Size = "GenDetailCompCALCX11494";   // MAXLENGTH=6
const QString Code = "GenDetailCompEDITX11495";   // MAXLENGTH=5
const QString Text = "GenDetailCompMEMOX11496";   // a plain memo

const QString Busy = "Doklad je právě upravován, Vaše změny nebudou akceptovány.";

QString changedMeanwhile(const QString &titles)
{
    return "Záznam mezitím změnil jiný uživatel (" + titles
           + "); vaše změny nebyly uloženy. Zavřete záznam bez uložení a otevřete ho znovu.";
}

QString detailColumn(const char *name, const char *table, const char *column, const char *kind, int order, const char *par)
{
    return QStringLiteral("insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_ins, "
                          "col_upd, col_cmp, col_lft, col_top, col_wdt, col_hgt, col_lab, col_par, col_key, col_req, col_cop) "
                          "values (%1, 114, 1, %2, '%3', '%4', '%5', 'E', 'E', '%6', 480, %7, 120, 21, 1, '%8', 0, 0, 0)")
        .arg(11490 + order)
        .arg(40 + order)
        .arg(QString::fromUtf8(name), QLatin1String(table), QLatin1String(column), QLatin1String(kind))
        .arg(150 + 25 * order)
        .arg(QLatin1String(par));
}

class VLChildStoredValuesTest : public dntest::ViewWindowTest {
protected:
    void SetUp() override
    {
        startOn(kvtest::demoTemplateDatabase(),
                {"create table t_hodnoty (h_gid integer not null primary key, h_cis numeric(18,4), h_vel numeric(18,2), "
                 "h_kod varchar(20), h_poz blob sub_type text)",
                 "insert into t_hodnoty values (2, 1.2345, 1234567.5, 'ABCDEFGHIJ', 'Řádek 1' || ascii_char(13) || ascii_char(10) "
                 "|| 'Řádek 2')",
                 // A role index the page's list does not offer, a note of the users' rich memo.
                 "update t_uzivatele set uzi_rol = 7, uzi_poz = 'Poznámka' || ascii_char(13) || ascii_char(10) || 'druhý řádek' "
                 "where uzi_gid = 2",
                 "update dn_views set vie_sqd = replace(vie_sqd, ' from t_uzivatele where', ', h_gid, h_cis as \"Koeficient\", "
                 "h_vel as \"Velikost\", h_kod as \"Kód\", h_poz as \"Popis\" from t_uzivatele left join t_hodnoty on h_gid = "
                 "uzi_gid where') where vie_gid = 114",
                 "insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_tab, col_col, col_ins, col_upd, "
                 "col_cmp, col_key, col_req, col_cop, col_lab) values (11490, 114, 1, 40, 'h_gid', 't_hodnoty', 'h_gid', '', '', "
                 "'EDIT', -1, 0, 0, 0)",
                 detailColumn("Koeficient", "t_hodnoty", "h_cis", "CALC", 3, "DECIMAL=2"),
                 detailColumn("Velikost", "t_hodnoty", "h_vel", "CALC", 4, "MAXLENGTH=6"),
                 detailColumn("Kód", "t_hodnoty", "h_kod", "EDIT", 5, "MAXLENGTH=5"),
                 detailColumn("Popis", "t_hodnoty", "h_poz", "MEMO", 6, "WRAP")});
        other = kvtest::connect(folder.databasePath());
    }
    void TearDown() override
    {
        other.reset();
        ViewWindowTest::TearDown();
    }

    template <class T>
    T *comp(T_frmVLChild *w, const QString &name)
    {
        auto *c = w->DetailPage()->findChild<T *>(name);
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    // The users' window on Petr Dvořák (user 2).
    T_frmVLChild *openDvorak()
    {
        T_frmVLChild *w = open(7);
        for (int r = 1; r <= w->Q_Data->RecordCount(); ++r) {
            w->GoToRecord(r);
            if (w->ListFieldValue("uzi_gid") == "2")
                break;
        }
        w->actDetail->trigger();
        EXPECT_TRUE(w->DetailShown());
        return w;
    }
    // Saves and gives the messages shown.
    static QStringList save(T_frmVLChild *w)
    {
        kvtest::DialogScript dialogs;
        w->DetailPage()->actSave->trigger();
        return dialogs.texts();
    }
    // Every stored column of user 2 and of its second row, as another user reads them: texts
    // and blobs as their characters, CR LF included.
    QString stored(const QString &columns = "uzi_gid, uzi_usr_gid, uzi_pri, uzi_jme, uzi_tit, uzi_fun, uzi_log, uzi_hes, "
                                            "uzi_tel, uzi_ema, uzi_rol, uzi_brv, uzi_fot, uzi_dns, uzi_pdo, uzi_pdd, uzi_zal, "
                                            "uzi_dok, uzi_poz, h_cis, h_vel, h_kod, h_poz")
    {
        auto reader = kvtest::connect(folder.databasePath());
        db::Query q(reader.get(), reader->DefaultTransaction());
        q.SetSQL("select " + columns + " from t_uzivatele left join t_hodnoty on h_gid = uzi_gid where uzi_gid = 2");
        q.Open();
        QStringList texts;
        for (int f = 0; f < q.FieldCount(); ++f)
            texts << (q.Fields(f).IsNull() ? QStringLiteral("<null>") : QString::fromLatin1(q.Fields(f).AsBytes().toHex()));
        return texts.join(u'|');
    }
    QString text(const QString &column) { return scalar("select " + column + " from t_uzivatele left join t_hodnoty on h_gid = uzi_gid where uzi_gid = 2"); }

    std::unique_ptr<db::Database> other; // the second user
};

TEST_F(VLChildStoredValuesTest, WhatTheUserDidNotTouchIsStoredByteForByte)
{
    const QString before = stored();
    const QString withoutFirstName = before.section(u'|', 0, 2) + u'|' + before.section(u'|', 4);
    T_frmVLChild *w = openDvorak();
    // The record's own values, whole: a limit stops typing only.
    auto *code = comp<kv::MaskedEdit>(w, Code);
    EXPECT_EQ(code->Value(), "ABCDEFGHIJ");
    EXPECT_EQ(comp<kv::CalcEdit>(w, Size)->ValueText(), "1234567,5");
    EXPECT_EQ(kv::TypingLimit(*comp<kv::CalcEdit>(w, Size)), 6);
    code->end(false);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, "K");
    QApplication::sendEvent(code, &key);
    EXPECT_EQ(code->Value(), "ABCDEFGHIJ");

    comp<kv::MaskedEdit>(w, FirstName)->SetValue("Pavel");
    EXPECT_EQ(save(w), QStringList());
    EXPECT_EQ(text("uzi_jme"), "Pavel");
    const QString after = stored();
    EXPECT_EQ(after.section(u'|', 0, 2) + u'|' + after.section(u'|', 4), withoutFirstName)
        << "a rounded number, cut texts, a role the list lacks, the password and both memos stay as stored";

    // A second save with nothing changed writes nothing; a change of the rounded number writes
    // just that number, as the user typed it.
    EXPECT_EQ(save(w), QStringList());
    comp<kv::CalcEdit>(w, Factor)->SetValueText("2,5");
    EXPECT_EQ(save(w), QStringList());
    EXPECT_EQ(text("h_cis"), "2,5");
    EXPECT_EQ(text("h_vel"), "1234567,5");
}

TEST_F(VLChildStoredValuesTest, AnotherUsersCommittedChangeSurvivesOrTheSaveIsRefused)
{
    T_frmVLChild *w = openDvorak();
    // The other user changes fields this user does not touch, in both tables, the users' memo
    // too (its blob is replaced), and commits; a later read lets the engine clear the old rows.
    kvtest::exec(*other, "update t_uzivatele set uzi_tel = '777 111 222', uzi_poz = 'Jiná poznámka' where uzi_gid = 2");
    kvtest::exec(*other, "update t_hodnoty set h_kod = 'B' where h_gid = 2");
    kvtest::scalar(*other, "select count(*) from t_uzivatele where uzi_poz is not null");

    comp<kv::MaskedEdit>(w, FirstName)->SetValue("Pavel");
    comp<QTextEdit>(w, Text)->setPlainText("Nový popis\nDruhý řádek");
    EXPECT_EQ(save(w), QStringList());
    EXPECT_EQ(text("uzi_jme"), "Pavel");
    EXPECT_EQ(text("uzi_tel"), "777 111 222");
    EXPECT_EQ(text("uzi_poz"), "Jiná poznámka");
    EXPECT_EQ(text("h_kod"), "B");
    EXPECT_EQ(text("h_poz"), "Nový popis\r\nDruhý řádek") << "the memo the user wrote, its lines as the system writes them";

    // Now the other user changes what this user changes too: refused, the page stays modified.
    kvtest::exec(*other, "update t_uzivatele set uzi_jme = 'Petr B' where uzi_gid = 2");
    kvtest::exec(*other, "update t_hodnoty set h_poz = 'Popis B' where h_gid = 2");
    comp<kv::MaskedEdit>(w, FirstName)->SetValue("Jan");
    comp<QTextEdit>(w, Text)->setPlainText("Můj popis");
    EXPECT_EQ(save(w), QStringList{changedMeanwhile("Jméno")}) << "the first table refuses before the second is written";
    EXPECT_TRUE(w->DetailShown());
    EXPECT_TRUE(w->DetailPage()->DetailModified);
    EXPECT_EQ(text("uzi_jme"), "Petr B");
    EXPECT_EQ(text("h_poz"), "Popis B");
    comp<kv::MaskedEdit>(w, FirstName)->SetValue("Pavel"); // back to what the page showed
    EXPECT_EQ(save(w), QStringList{changedMeanwhile("Popis")});
    EXPECT_EQ(text("h_poz"), "Popis B");
    EXPECT_EQ(text("uzi_jme"), "Petr B");
}

TEST_F(VLChildStoredValuesTest, ARowAnotherUserHoldsIsRefusedInCzechAndNothingIsWritten)
{
    T_frmVLChild *w = openDvorak();
    db::Transaction holding(other.get());
    db::Query hold(other.get(), &holding);
    hold.SetSQL("update t_uzivatele set uzi_tel = uzi_tel where uzi_gid = 2");
    hold.ExecSQL();

    comp<kv::MaskedEdit>(w, Title)->SetValue("Ing.");
    comp<kv::MaskedEdit>(w, Code)->SetValue("C");
    EXPECT_EQ(save(w), QStringList{Busy});
    EXPECT_TRUE(w->DetailPage()->DetailModified);
    holding.Rollback();
    EXPECT_EQ(text("h_kod"), "ABCDEFGHIJ");

    // Once the other user is done the same save goes through.
    EXPECT_EQ(save(w), QStringList());
    EXPECT_EQ(text("uzi_tit"), "Ing.");
    EXPECT_EQ(text("h_kod"), "C");
}

} // namespace
