// The register of accounting units and its type choice on the demo database, read back with
// SQL: the current unit, a new unit with its cash desk and series, edits stored at closing
// (only what changed, so a second user's edits survive), a refused write or removal that keeps
// everything, a unit deleted meanwhile, closing without saving after a refused write, and units
// that are not stored never becoming current.
#include "ledger/documents/uNumbering.h"
#include "platform/ui/StringGrid.h"
#include "tests/ledger/RegisterWindowsFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString SecondUnit = QStringLiteral("insert into t_unity (uni_gid, uni_jme, uni_pri, uni_ic, uni_tel, uni_dph, uni_sta) "
                                          "values (50, 'Jana', 'Adamová', '12345678', '111', '0', '1')");

} // namespace

class UnitsTest : public kvtest::RegisterWindowsTest {
protected:
    // How much of unit g the database holds: units, invoices, documents, series, cash desks.
    QString unitParts(int g)
    {
        const QString n = QString::number(g);
        return rows(QStringLiteral("select (select count(*) from t_unity where uni_gid = %1), "
                                   "(select count(*) from t_faktury where fak_uni_gid = %1), "
                                   "(select count(*) from t_doklady where dok_uni_gid = %1), "
                                   "(select count(*) from t_def where def_uni_gid = %1), "
                                   "(select count(*) from t_ucty where uct_uni_gid = %1) from rdb$database")
                        .arg(n))
            .value(0);
    }
};

TEST_F(UnitsTest, OpeningShowsTheCurrentUnitAndClosingMakesTheChosenOneCurrent)
{
    exec(SecondUnit);
    kvtest::DialogScript dialogs;
    dialogs.modal<TfrmUJ>([&](TfrmUJ &w) {
        EXPECT_EQ(w.objectName(), QStringLiteral("frmUJ"));
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&w, "stgData")->ColCount(), 15);
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&w, "stgData")->Header(0), QStringLiteral("IČ"));
        EXPECT_GE(kvtest::child<kv::StringGrid>(&w, "stgData")->ColWidth(2), 202);
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&w, "stgData")->ColWidth(3), 0);
        // By surname: Adamová, DEMO; the current unit 1 is selected and shown.
        ASSERT_EQ(w.Rows().RowCount(), 2);
        EXPECT_EQ(w.SelectedUnitRow, 1);
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&w, "stgData")->Row(), 1);
        EXPECT_EQ(kvtest::child<QLineEdit>(&w, "edtPrijmeni")->text(), QStringLiteral("DEMO"));
        EXPECT_EQ(kvtest::child<QLineEdit>(&w, "edtIC")->text(), QStringLiteral("27165400"));
        EXPECT_TRUE(kvtest::child<QCheckBox>(&w, "cbxDPH")->isChecked());
        EXPECT_TRUE(kvtest::child<QPlainTextEdit>(&w, "memPoz")->toPlainText().startsWith(QStringLiteral("Ukázková")));

        kvtest::child<kv::StringGrid>(&w, "stgData")->SetRow(0);
        EXPECT_EQ(w.SelectedUnitRow, 0);
        EXPECT_EQ(kvtest::child<QLineEdit>(&w, "edtPrijmeni")->text(), QStringLiteral("Adamová"));
        EXPECT_FALSE(kvtest::child<QCheckBox>(&w, "cbxDPH")->isChecked());
        w.reject();
    });
    saved(dialogs);
    kv::ShowModal(*frmUJ);

    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Nastavena ÚJ: Jana Adamová/12345678 jako aktuální.")));
    EXPECT_EQ(CurrentUnitId, 50);
    EXPECT_EQ(CurrentUnitName, QStringLiteral("Jana Adamová/12345678"));
    EXPECT_EQ(UnitIsVatPayer, 0);

    // A current unit that is not there any more: the first one is shown.
    CurrentUnitId = 999;
    dialogs.modal<TfrmUJ>([&](TfrmUJ &w) {
        EXPECT_EQ(w.SelectedUnitRow, 0);
        EXPECT_EQ(kvtest::child<QLineEdit>(&w, "edtPrijmeni")->text(), QStringLiteral("Adamová"));
        w.reject();
    });
    saved(dialogs);
    kv::ShowModal(*frmUJ);
    EXPECT_EQ(CurrentUnitId, 50);
}

// What a new user sees: the desktop's colours, every name whole in columns that fill the grid,
// and a note when "Uložit" has taken the panel into the list.
TEST_F(UnitsTest, TheRegisterIsQuietReadsWholeAndSaysWhatSavingDid)
{
    kvtest::DialogScript dialogs;
    dialogs.modal<TfrmUJ>([&](TfrmUJ &w) {
        kvtest::expectDesktopColours(w, {"pnlEdit", "lblHeading", "grpKontakt"});
        kvtest::expectColumnsReadWhole(*kvtest::child<kv::StringGrid>(&w, "stgData"));

        auto *note = kvtest::child<QLabel>(&w, "lblSaved");
        EXPECT_TRUE(note->text().isEmpty());
        kvtest::child<QLineEdit>(&w, "edtTlf")->setText(QStringLiteral("567 999 000"));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        EXPECT_EQ(note->text(), QStringLiteral("Uloženo do seznamu. Do databáze se zapíše při zavření okna."));
        EXPECT_TRUE(note->isVisible());
        kvtest::child<QPushButton>(&w, "btnNew")->click();
        EXPECT_TRUE(note->text().isEmpty()) << "a new entry starts without the note";
        w.reject();
    });
    saved(dialogs);
    kv::ShowModal(*frmUJ);
    EXPECT_EQ(rows(QStringLiteral("select uni_tel from t_unity where uni_gid = 1")), QStringList{QStringLiteral("567 999 000")});
}

TEST_F(UnitsTest, NewUnitGetsItsCashDeskAndFourDigitSeries)
{
    int newGid = 0;
    kvtest::DialogScript dialogs;
    dialogs.modal<TfrmUJ>([&](TfrmUJ &w) {
        kvtest::child<QPushButton>(&w, "btnNew")->click();
        EXPECT_FALSE(kvtest::child<QPushButton>(&w, "btnNew")->isEnabled());
        ASSERT_EQ(w.Rows().RowCount(), 2);
        EXPECT_EQ(w.SelectedUnitRow, 1);
        EXPECT_TRUE(kvtest::child<QLineEdit>(&w, "edtPrijmeni")->text().isEmpty());
        // The note and the VAT box still show the previous unit's values.
        EXPECT_TRUE(kvtest::child<QPlainTextEdit>(&w, "memPoz")->toPlainText().startsWith(QStringLiteral("Ukázková")));
        EXPECT_TRUE(kvtest::child<QCheckBox>(&w, "cbxDPH")->isChecked());

        kvtest::child<QLineEdit>(&w, "edtJmeno")->setText(QStringLiteral("Jan"));
        kvtest::child<QLineEdit>(&w, "edtPrijmeni")->setText(QStringLiteral("O'Brien"));
        kvtest::child<QLineEdit>(&w, "edtIC")->setText(QStringLiteral("87654321"));
        kvtest::child<QLineEdit>(&w, "edtUlice")->setText(QStringLiteral("Na Příkopě 1"));
        kvtest::child<QPlainTextEdit>(&w, "memPoz")->setPlainText(QStringLiteral("Poznámka s 'apostrofy'"));
        kvtest::child<QCheckBox>(&w, "cbxDPH")->setChecked(false);
        // A click on another row while the new unit is entered keeps the grid on the new row.
        kvtest::child<kv::StringGrid>(&w, "stgData")->SetRow(0);
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&w, "stgData")->Row(), 1);
        EXPECT_EQ(kvtest::child<QLineEdit>(&w, "edtPrijmeni")->text(), QStringLiteral("O'Brien"));

        kvtest::child<QPushButton>(&w, "btnSave")->click();
        EXPECT_TRUE(kvtest::child<QPushButton>(&w, "btnNew")->isEnabled());
        EXPECT_EQ(w.Rows().Cell(3, 0), QStringLiteral("1")) << "the other unit keeps its gid";
        EXPECT_EQ(w.Rows().Cell(3, 1), u'-' + QString::number(newGid));
        // Not in t_unity before the window closes.
        EXPECT_EQ(unitParts(newGid), QStringLiteral("0|0|0|7|1"));
        w.reject();
    });
    dialogs.modal<T_frmUcKod>([&](T_frmUcKod &c) {
        EXPECT_EQ(c.objectName(), QStringLiteral("_frmUcKod"));
        newGid = c.NewUnitGid;
        QStringList names;
        for (int i = 0; i < kvtest::child<QListWidget>(&c, "clbUcKody")->count(); ++i) {
            names << kvtest::child<QListWidget>(&c, "clbUcKody")->item(i)->text();
            EXPECT_EQ(kvtest::child<QListWidget>(&c, "clbUcKody")->item(i)->checkState(), Qt::Checked);
        }
        EXPECT_EQ(names, rows(QStringLiteral("select typ_naz from t_typ where typ_sta <> '0' order by typ_naz")));
        for (int i = 0; i < kvtest::child<QListWidget>(&c, "clbUcKody")->count(); ++i)
            if (names[i] == QStringLiteral("Tankování") || names[i] == QStringLiteral("Faktura přijatá"))
                kvtest::child<QListWidget>(&c, "clbUcKody")->item(i)->setCheckState(Qt::Unchecked);
        c.reject();
    });
    saved(dialogs);
    kv::ShowModal(*frmUJ);

    ASSERT_GT(newGid, 1);
    const QString g = QString::number(newGid);
    EXPECT_EQ(rows(QStringLiteral("select uni_jme, uni_pri, uni_ic, uni_adr, uni_poz, uni_dph, uni_sta from t_unity where uni_gid = ") + g),
              QStringList{QStringLiteral("Jan|O'Brien|87654321|Na Příkopě 1|Poznámka s 'apostrofy'|0|1")});
    EXPECT_EQ(rows(QStringLiteral("select uct_tit, uct_cis, uct_men, uct_ban_gid from t_ucty where uct_uni_gid = ") + g),
              QStringList{QStringLiteral("Hlavní pokladna|Kč|Kč|<null>")});
    const QString desk = scalar(QStringLiteral("select uct_gid from t_ucty where uct_uni_gid = ") + g);
    EXPECT_EQ(rows(QStringLiteral("select def_typ_gid, def_rad, def_pfx, def_uct_gid, def_sta from t_def where def_uni_gid = ") + g
                   + QStringLiteral(" order by def_typ_gid")),
              (QStringList{"1|0000|<null>|" + desk + "|1", "2|0000|<null>|" + desk + "|1", "5|0000|<null>|" + desk + "|1",
                           "11|0000|<null>|<null>|1", "12|0000|<null>|<null>|1", "13|0000|<null>|<null>|1",
                           "14|0000|<null>|<null>|1"}));
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Nastavena ÚJ: Jan O'Brien/87654321 jako aktuální.")));
    EXPECT_EQ(CurrentUnitId, newGid);
    EXPECT_EQ(UnitIsVatPayer, 0);

    // The new series numbers with four digits.
    db::Query q(IBDB, TR_Def);
    const numbering::DrawnNumber n =
        numbering::DrawSeriesNumber(q, {QStringLiteral("Příjmový pokladní doklad"), newGid, desk}, numbering::DrawCommit::Retaining);
    EXPECT_TRUE(n.stored);
    EXPECT_EQ(n.number, QStringLiteral("0001"));
}

TEST_F(UnitsTest, EditsAreStoredAtClosingAndTwoUsersKeepTheirChanges)
{
    exec(SecondUnit);
    auto b = other();
    TfrmUJ second(b.get(), b->DefaultTransaction());
    const QString demoEmail = scalar(QStringLiteral("select uni_ema from t_unity where uni_gid = 1"));

    kvtest::DialogScript dialogs;
    dialogs.modal<TfrmUJ>([&](TfrmUJ &w) {
        // A: the demo unit's phone, confirmed: the grid only.
        ASSERT_EQ(kvtest::child<QLineEdit>(&w, "edtPrijmeni")->text(), QStringLiteral("DEMO"));
        kvtest::child<QLineEdit>(&w, "edtTlf")->setText(QStringLiteral("567 000 111"));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        EXPECT_EQ(w.Rows().Cell(7, 1), QStringLiteral("567 000 111"));
        EXPECT_EQ(kvtest::scalar(*b, QStringLiteral("select uni_tel from t_unity where uni_gid = 1")), QStringLiteral("567 123 456"));
        // A's title is typed but not confirmed: closing stores it all the same.
        kvtest::child<QLineEdit>(&w, "edtTitul")->setText(QStringLiteral("Ing."));

        // B, in its own window on its own attachment, edits the other unit and another column
        // of the demo unit, and closes first.
        kv::ShowModal(second);
        w.reject();
    });
    dialogs.modal<TfrmUJ>([&](TfrmUJ &w) {
        EXPECT_EQ(&w, &second);
        kvtest::child<QLineEdit>(&w, "edtEmail")->setText(QStringLiteral("ucetni@example.cz"));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        kvtest::child<kv::StringGrid>(&w, "stgData")->SetRow(0);
        ASSERT_EQ(kvtest::child<QLineEdit>(&w, "edtPrijmeni")->text(), QStringLiteral("Adamová"));
        kvtest::child<QLineEdit>(&w, "edtPrijmeni")->setText(QStringLiteral("Adamová-Nová"));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        kvtest::child<kv::StringGrid>(&w, "stgData")->SetRow(1); // the demo unit is current again
        w.reject();
    });
    saved(dialogs); // B
    saved(dialogs); // A
    kv::ShowModal(*frmUJ);

    EXPECT_NE(demoEmail, QStringLiteral("ucetni@example.cz"));
    EXPECT_EQ(rows(QStringLiteral("select uni_tit, uni_tel, uni_ema from t_unity where uni_gid = 1")),
              QStringList{QStringLiteral("Ing.|567 000 111|ucetni@example.cz")});
    EXPECT_EQ(rows(QStringLiteral("select uni_pri, uni_tel from t_unity where uni_gid = 50")),
              QStringList{QStringLiteral("Adamová-Nová|111")});
    EXPECT_EQ(CurrentUnitId, 1);
}

TEST_F(UnitsTest, RefusedWriteKeepsTheWindowOpenWithEverythingTyped)
{
    // B holds the demo unit (an update it has not committed): A's write is refused at once.
    auto b = other();
    db::Transaction bt(b.get());
    db::Query bq(b.get(), &bt);
    bq.SetSQL(QStringLiteral("update t_unity set uni_tel = uni_tel where uni_gid = 1"));
    bq.ExecSQL();

    const QString name = CurrentUnitName;
    kvtest::DialogScript dialogs;
    dialogs.modal<TfrmUJ>([&](TfrmUJ &w) {
        kvtest::child<QLineEdit>(&w, "edtPrijmeni")->setText(QStringLiteral("DEMO s.r.o."));
        kvtest::child<QPlainTextEdit>(&w, "memPoz")->setPlainText(QStringLiteral("nová poznámka"));
        w.reject();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(kvtest::child<QLineEdit>(&w, "edtPrijmeni")->text(), QStringLiteral("DEMO s.r.o."));
        EXPECT_EQ(kvtest::child<QPlainTextEdit>(&w, "memPoz")->toPlainText(), QStringLiteral("nová poznámka"));
        EXPECT_FALSE(dialogs.wasShown(QStringLiteral("Data byla uložena")));
        // The error, then the question whether to go on editing, answered yes.
        const QList<kv::ShownDialog> &shown = dialogs.shown();
        ASSERT_GE(shown.size(), 2);
        EXPECT_EQ(shown[shown.size() - 2].kind, kv::MsgKind::Error);
        EXPECT_TRUE(shown[shown.size() - 2].text.startsWith(QStringLiteral("Účetní jednotky se nepodařilo uložit:")));
        EXPECT_EQ(shown.back().text, QStringLiteral("Změny nelze uložit. Pokračovat v úpravách? (Ne zavře okno bez uložení změn.)"));
        EXPECT_EQ(shown.back().answer, QStringLiteral("Ano"));
        EXPECT_EQ(CurrentUnitName, name);

        bt.Rollback();
        w.reject();
        EXPECT_FALSE(w.isVisible());
    });
    dialogs.yes(); // "Pokračovat v úpravách?"
    saved(dialogs);
    kv::ShowModal(*frmUJ);
    EXPECT_EQ(rows(QStringLiteral("select uni_pri, uni_poz from t_unity where uni_gid = 1")),
              QStringList{QStringLiteral("DEMO s.r.o.|nová poznámka")});
    EXPECT_EQ(CurrentUnitName, QStringLiteral("Účetní jednotka DEMO s.r.o./27165400"));
}

TEST_F(UnitsTest, AUnitDeletedMeanwhileIsNamedAndTheWindowClosesWithoutSaving)
{
    exec(SecondUnit);
    auto b = other();
    const QString name = CurrentUnitName;
    kvtest::DialogScript dialogs;
    dialogs.modal<TfrmUJ>([&](TfrmUJ &w) {
        // The demo unit (written second) and Jana Adamová (written first) are edited; B deletes
        // the demo unit meanwhile.
        ASSERT_EQ(kvtest::child<QLineEdit>(&w, "edtPrijmeni")->text(), QStringLiteral("DEMO"));
        kvtest::child<QLineEdit>(&w, "edtTlf")->setText(QStringLiteral("567 000 111"));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        kvtest::child<kv::StringGrid>(&w, "stgData")->SetRow(0);
        ASSERT_EQ(kvtest::child<QLineEdit>(&w, "edtPrijmeni")->text(), QStringLiteral("Adamová"));
        kvtest::child<QLineEdit>(&w, "edtPrijmeni")->setText(QStringLiteral("Adamová-Nová"));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        kvtest::exec(*b, QStringLiteral("delete from t_unity where uni_gid = 1"));

        w.reject();
        EXPECT_FALSE(w.isVisible());
    });
    dialogs.no(); // "Pokračovat v úpravách?"
    kv::ShowModal(*frmUJ);

    const QList<kv::ShownDialog> &shown = dialogs.shown();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[1].kind, kv::MsgKind::Error);
    EXPECT_EQ(shown[1].text, QStringLiteral("Účetní jednotky se nepodařilo uložit:\nZáznam „Účetní jednotka DEMO/27165400“ "
                                            "mezitím smazal jiný uživatel; změny nebyly uloženy."));
    EXPECT_EQ(shown[2].text, QStringLiteral("Změny nelze uložit. Pokračovat v úpravách? (Ne zavře okno bez uložení změn.)"));
    // Nothing of the write stays, and the current unit is the one before.
    EXPECT_EQ(rows(QStringLiteral("select uni_pri, uni_tel from t_unity order by uni_gid")), QStringList{QStringLiteral("Adamová|111")});
    EXPECT_EQ(CurrentUnitName, name);
}

TEST_F(UnitsTest, TypeChoiceWhoseWriteIsRefusedStaysOpenOrClosesWithoutSaving)
{
    // A series row B stored under the number the next series of A draws: A's write is refused.
    auto b = other();
    const auto block = [&] {
        kvtest::exec(*b, QStringLiteral("insert into t_def (def_gid, def_typ_gid, def_uni_gid) values (gen_id(gen_t_def, 0) + 1, 0, 0)"));
    };
    int newGid = 0;
    kvtest::DialogScript dialogs;
    dialogs.modal<TfrmUJ>([&](TfrmUJ &w) {
        kvtest::child<QPushButton>(&w, "btnNew")->click();
        kvtest::child<QLineEdit>(&w, "edtPrijmeni")->setText(QStringLiteral("Nová"));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        w.reject();
    });
    dialogs.modal<T_frmUcKod>([&](T_frmUcKod &c) {
        newGid = c.NewUnitGid;
        QListWidget *types = kvtest::child<QListWidget>(&c, "clbUcKody");
        types->item(0)->setCheckState(Qt::Unchecked);
        block();
        c.reject(); // refused; "No": the window stays with the choice made
        EXPECT_TRUE(c.isVisible());
        EXPECT_EQ(types->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(types->item(1)->checkState(), Qt::Checked);
        block();
        c.reject(); // refused again; "No": closed without the cash desk and series
        EXPECT_FALSE(c.isVisible());
    });
    dialogs.yes().no();
    saved(dialogs);
    kv::ShowModal(*frmUJ);

    QStringList texts;
    for (const kv::ShownDialog &d : dialogs.shown())
        if (d.type == kv::ShownDialog::Type::Message && d.kind != kv::MsgKind::Information)
            texts << d.text.section(u'\n', 0, 0) + u' ' + d.answer;
    const QString refused = QStringLiteral("Pokladnu a řady dokladů nové ÚJ se nepodařilo uložit: OK");
    EXPECT_EQ(texts, (QStringList{refused, QStringLiteral("Změny nelze uložit. Pokračovat v úpravách? (Ne zavře okno bez uložení změn.) Ano"), refused,
                                  QStringLiteral("Změny nelze uložit. Pokračovat v úpravách? (Ne zavře okno bez uložení změn.) Ne")}));
    ASSERT_GT(newGid, 1);
    EXPECT_EQ(unitParts(newGid), QStringLiteral("1|0|0|0|0"));
}

TEST_F(UnitsTest, RemovalIsAllOrNothing)
{
    kvtest::DialogScript dialogs;
    // The last unit cannot go.
    dialogs.modal<TfrmUJ>([&](TfrmUJ &w) {
        kvtest::child<QPushButton>(&w, "btnDelete")->click();
        EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Nelze zrušit poslední ÚJ.")));
        w.reject();
    });
    saved(dialogs);
    kv::ShowModal(*frmUJ);

    exec(SecondUnit);
    const QString demo = unitParts(1);
    EXPECT_EQ(demo.split(u'|').value(0), QStringLiteral("1"));
    EXPECT_NE(demo.split(u'|').value(2), QStringLiteral("0")) << "the demo unit has documents";

    // B holds the demo unit's documents: the removal fails at its third statement.
    auto b = other();
    db::Transaction bt(b.get());
    db::Query bq(b.get(), &bt);
    bq.SetSQL(QStringLiteral("update t_doklady set dok_why = dok_why where dok_uni_gid = 1"));
    bq.ExecSQL();

    dialogs.clearShown();
    dialogs.modal<TfrmUJ>([&](TfrmUJ &w) {
        ASSERT_EQ(kvtest::child<kv::StringGrid>(&w, "stgData")->Row(), 1);
        kvtest::child<QPushButton>(&w, "btnDelete")->click(); // Cancel
        EXPECT_EQ(unitParts(1), demo);

        kvtest::child<QPushButton>(&w, "btnDelete")->click(); // OK, refused half-way
        EXPECT_EQ(dialogs.shown().back().kind, kv::MsgKind::Error);
        EXPECT_TRUE(dialogs.shown().back().text.startsWith(QStringLiteral("Účetní jednotku se nepodařilo zrušit")));
        EXPECT_EQ(unitParts(1), demo) << "the unit and its invoices are whole again";
        EXPECT_EQ(w.Rows().RowCount(), 2);

        bt.Rollback();
        kvtest::child<QPushButton>(&w, "btnDelete")->click(); // OK
        EXPECT_EQ(unitParts(1), QStringLiteral("0|0|0|0|2")) << "its cash desks and accounts stay";
        ASSERT_EQ(w.Rows().RowCount(), 1);
        EXPECT_EQ(w.SelectedUnitRow, 0);
        EXPECT_EQ(kvtest::child<QLineEdit>(&w, "edtPrijmeni")->text(), QStringLiteral("Adamová"));
        w.reject();
    });
    dialogs.cancel().ok().ok();
    saved(dialogs);
    kv::ShowModal(*frmUJ);
    EXPECT_EQ(CurrentUnitId, 50);
    EXPECT_EQ(kvtest::scalar(*b, QStringLiteral("select count(*) from t_doklady where dok_uni_gid = 1")), QStringLiteral("0"));
}

TEST_F(UnitsTest, UnitsThatAreNotStoredNeverBecomeCurrent)
{
    const QString units = scalar(QStringLiteral("select count(*) from t_unity"));
    kvtest::DialogScript dialogs;
    // Closed while the new unit is typed (no "Uložit", so no gid): nothing is stored and the
    // current unit stays.
    dialogs.modal<TfrmUJ>([&](TfrmUJ &w) {
        kvtest::child<QPushButton>(&w, "btnNew")->click();
        kvtest::child<QLineEdit>(&w, "edtPrijmeni")->setText(QStringLiteral("Rozepsaná"));
        w.reject();
    });
    saved(dialogs);
    kv::ShowModal(*frmUJ);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_unity")), units);
    EXPECT_EQ(CurrentUnitId, 1);
    EXPECT_FALSE(dialogs.texts().join(u'\n').contains(QStringLiteral("Nastavena ÚJ")));

    // A unit another user removed meanwhile is not made current either.
    exec(SecondUnit);
    dialogs.clearShown();
    dialogs.modal<TfrmUJ>([&](TfrmUJ &w) {
        kvtest::child<kv::StringGrid>(&w, "stgData")->SetRow(0);
        ASSERT_EQ(kvtest::child<QLineEdit>(&w, "edtPrijmeni")->text(), QStringLiteral("Adamová"));
        auto b = other();
        kvtest::exec(*b, QStringLiteral("delete from t_unity where uni_gid = 50"));
        w.reject();
    });
    saved(dialogs);
    kv::ShowModal(*frmUJ);
    EXPECT_EQ(CurrentUnitId, 1);
    EXPECT_EQ(dialogs.shown().back().kind, kv::MsgKind::Warning);
}
