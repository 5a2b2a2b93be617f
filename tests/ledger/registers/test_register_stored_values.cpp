// What the register windows store of values they did not change, on the demo database read back
// with SQL: values longer than the old edits allowed, notes with CR LF, flags and kind codes the
// panel shows in its own form all stay byte for byte; every edit takes as much as its column
// holds; and a write whose commit the database refuses, then abandoned with "Ne", leaves the
// next commit of the shared transaction nothing to store (units, the new unit's type choice,
// the code-list editor).
#include "ledger/registers/frmTable.h"
#include "ledger/registers/frmTableDetail.h"
#include "ledger/registers/uPartners.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TypingLimit.h"
#include "tests/ledger/RegisterWindowsFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString RefusedText = QStringLiteral("Potvrzení odmítnuto.");

void typeInto(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

} // namespace

class RegisterStoredValuesTest : public kvtest::RegisterWindowsTest {};

TEST_F(RegisterStoredValuesTest, UnitsKeepWhatNobodyChangedAndEditsTakeTheirColumnsSize)
{
    // Values the front-end or an import stored: a post code of six characters, a note with CR LF,
    // no VAT flag at all.
    const QString note = QStringLiteral("Řádek 1\r\nŘádek 2\r\n");
    exec(QStringLiteral("update t_unity set uni_psc = '586 01', uni_dph = null, uni_poz = '") + note + QStringLiteral("' where uni_gid = 1"));
    const QString unit = QStringLiteral("select uni_psc, uni_dph, uni_poz, uni_tel from t_unity where uni_gid = 1");
    const QStringList before = storedRows(unit);
    ASSERT_EQ(before, QStringList{QStringLiteral("586 01|<null>|") + note + QStringLiteral("|567 123 456")});

    kvtest::DialogScript dialogs;
    dialogs.modal<TfrmUJ>([&](TfrmUJ &w) {
        auto *psc = kvtest::child<QLineEdit>(&w, "edtPSC");
        EXPECT_EQ(psc->text(), QStringLiteral("586 01"));
        EXPECT_EQ(kv::TypingLimit(*psc), 10);
        EXPECT_EQ(kv::TypingLimit(*kvtest::child<QLineEdit>(&w, "edtTitul")), 10);
        EXPECT_EQ(kv::TypingLimit(*kvtest::child<QLineEdit>(&w, "edtDIC")), 20);
        EXPECT_FALSE(kvtest::child<QCheckBox>(&w, "cbxDPH")->isChecked());
        w.reject();
    });
    saved(dialogs);
    kv::ShowModal(*frmUJ);
    EXPECT_EQ(storedRows(unit), before) << "opening and closing changes nothing";

    // An edit of the note keeps the note's CR LF; the phone typed up to its column's 50
    // characters; the rest stays.
    const QString longPhone = QStringLiteral("+420 485 110 220, +420 485 110 221, +420 485 110 2");
    dialogs.modal<TfrmUJ>([&](TfrmUJ &w) {
        auto *memo = kvtest::child<QPlainTextEdit>(&w, "memPoz");
        memo->setPlainText(memo->toPlainText() + QStringLiteral("Řádek 3"));
        auto *phone = kvtest::child<QLineEdit>(&w, "edtTlf");
        phone->clear();
        typeInto(phone, longPhone + QStringLiteral("22"));
        EXPECT_EQ(phone->text(), longPhone);
        w.reject();
    });
    saved(dialogs);
    kv::ShowModal(*frmUJ);
    EXPECT_EQ(storedRows(unit), QStringList{QStringLiteral("586 01|<null>|") + note + QStringLiteral("Řádek 3|") + longPhone});
}

TEST_F(RegisterStoredValuesTest, AnEditedPartnerKeepsItsOtherValuesWhole)
{
    exec(QStringLiteral("update t_partneri set par_tel = '+420 485 110 220', par_psc = '460 01', par_typ = 'XYZ', par_dph = null "
                        "where par_gid = 1"));
    const QString firm = storedRows(QStringLiteral("select par_fir from t_partneri where par_gid = 1")).value(0);
    const QString partner = QStringLiteral("select par_tel, par_psc, par_typ, par_dph, par_ema from t_partneri where par_gid = 1");

    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmPartneri>([&](T_frmPartneri &w) {
        for (int r = 0; r < w.Rows().RowCount(); ++r)
            if (w.Rows().Cell(partners::Firma, r) == firm)
                kvtest::child<kv::StringGrid>(&w, "stgPartneri")->SetRow(r);
        ASSERT_EQ(kvtest::child<QLineEdit>(&w, "edtFirma")->text(), firm);
        EXPECT_EQ(kvtest::child<QLineEdit>(&w, "edtTelefon")->text(), QStringLiteral("+420 485 110 220"));
        EXPECT_EQ(kvtest::child<QLineEdit>(&w, "edtPSC")->text(), QStringLiteral("460 01"));
        EXPECT_EQ(kv::TypingLimit(*kvtest::child<QLineEdit>(&w, "edtTelefon")), 20);
        kvtest::child<QLineEdit>(&w, "edtEmail")->setText(QStringLiteral("info@example.cz"));
        kvtest::child<QPushButton>(&w, "btnSave")->click();
        w.reject();
    });
    saved(dialogs);
    kv::ShowModal(*_frmPartneri);
    EXPECT_EQ(storedRows(partner), QStringList{QStringLiteral("+420 485 110 220|460 01|XYZ|<null>|info@example.cz")});
}

TEST_F(RegisterStoredValuesTest, UnitsAbandonedAfterARefusedCommitLeaveNothingPending)
{
    refuseCommitsWhile(QStringLiteral("exists (select * from t_unity where uni_tel = 'odmítnout')"));
    const QString unit = QStringLiteral("select uni_tel, uni_pri from t_unity where uni_gid = 1");
    const QStringList before = storedRows(unit);

    kvtest::DialogScript dialogs;
    dialogs.modal<TfrmUJ>([&](TfrmUJ &w) {
        kvtest::child<QLineEdit>(&w, "edtTlf")->setText(QStringLiteral("odmítnout"));
        kvtest::child<QLineEdit>(&w, "edtPrijmeni")->setText(QStringLiteral("DEMO nová"));
        w.reject();
    });
    dialogs.no(); // "Pokračovat v úpravách?": close without saving
    kv::ShowModal(*frmUJ);
    EXPECT_TRUE(dialogs.texts().join(u'\n').contains(RefusedText)) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_FALSE(frmUJ->isVisible());

    // The ledger's next commit has nothing of the abandoned write to store.
    EXPECT_NO_THROW(TR_Def->Commit());
    EXPECT_EQ(storedRows(unit), before);
}

TEST_F(RegisterStoredValuesTest, ATypeChoiceAbandonedAfterARefusedCommitLeavesNothingPending)
{
    refuseCommitsWhile(QStringLiteral("exists (select * from t_ucty where uct_uni_gid = 777)"));
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmUcKod>([&](T_frmUcKod &c) { c.reject(); });
    dialogs.no();
    _frmUcKod->NewUnitGid = 777;
    kv::ShowModal(*_frmUcKod);
    EXPECT_TRUE(dialogs.texts().join(u'\n').contains(QStringLiteral("Pokladnu a řady dokladů nové ÚJ se nepodařilo uložit:")));
    EXPECT_FALSE(_frmUcKod->isVisible());

    EXPECT_NO_THROW(TR_Def->Commit());
    EXPECT_EQ(storedRows(QStringLiteral("select (select count(*) from t_ucty where uct_uni_gid = 777), "
                                        "(select count(*) from t_def where def_uni_gid = 777) from rdb$database")),
              QStringList{QStringLiteral("0|0")});
}

TEST_F(RegisterStoredValuesTest, TheCodeListEditorWritesOnlyChangedFieldsAndARefusedCommitLeavesNothing)
{
    // A constant symbol whose description is stored as an empty text (not NULL).
    exec(QStringLiteral("insert into t_ks (ks_gid, ks_kod, ks_txt) values (901, '0999', '')"));
    refuseCommitsWhile(QStringLiteral("exists (select * from t_ks where ks_kod = 'NE')"));
    const QString symbol = QStringLiteral("select ks_kod, coalesce(ks_txt, '<null>') from t_ks where ks_gid = 901");
    auto edit = [&](const QString &code, const std::function<void()> &meanwhile) {
        kvtest::DialogScript dialogs;
        dialogs.modal<T_frmTable>([&](T_frmTable &t) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            t.SearchBox(0)->setText(QStringLiteral("0999"));
            QApplication::sendEvent(t.SearchBox(0), &enter);
            auto *grid = kvtest::child<kv::StringGrid>(&t, "dbgData");
            ASSERT_EQ(grid->RowCount(), 1);
            QApplication::sendEvent(grid, &enter);
            if (t.isVisible())
                t.reject();
        });
        dialogs.modal<T_frmTableDetail>([&](T_frmTableDetail &e) {
            ASSERT_EQ(e.FieldControl(1)->text(), QStringLiteral("0999"));
            meanwhile();
            e.FieldControl(1)->setText(code);
            kvtest::child<QPushButton>(&e, "btnOK")->click();
        });
        const auto l = MenuCodeList(QStringLiteral("mnuKS"), 1);
        ShowCodeList(*l, 1);
        return dialogs.texts();
    };

    // Another user describes the symbol while this one changes its code: both stand.
    edit(QStringLiteral("0998"), [&] { kvtest::exec(*other(), QStringLiteral("update t_ks set ks_txt = 'Popis' where ks_gid = 901")); });
    EXPECT_EQ(storedRows(symbol), QStringList{QStringLiteral("0998|Popis")});

    exec(QStringLiteral("update t_ks set ks_kod = '0999', ks_txt = '' where ks_gid = 901"));
    const QStringList texts = edit(QStringLiteral("NE"), [] {});
    EXPECT_TRUE(texts.join(u'\n').contains(RefusedText)) << texts.join(u'\n').toStdString();
    EXPECT_NO_THROW(TR_Def->Commit());
    EXPECT_EQ(storedRows(symbol), QStringList{QStringLiteral("0999|")});
}
