/*
 * Sets up a running ledger for the document window tests. Once the base fixture is up, SetUp
 * inserts one VAT-paying unit with a cash desk and a bank account, five document series, three
 * groups, two partners and two invoices of the first partner, then takes the window the program
 * created. Tests call openNew to reset the fields and show the window, then fillIncome, which
 * chooses a series, draws a number and picks a partner through the look-up panel using pick.
 * Controls are reached by object name, and TearDown closes a still-visible window by answering No
 * to the save question.
 */
#pragma once
// A running ledger with a VAT-paying unit 1: a cash desk, an income and an expense series, a
// bank series, document groups, two partners and an issued invoice of each, and the document
// window opened as the main window opens it for a new document.
#include "ledger/documents/frmDoklad.h"
#include "ledger/documents/uFormPrint.h"
#include "ledger/documents/uLookupPanel.h"
#include "ledger/widgets/uRecordEdits.h"
#include "platform/ui/StringGrid.h"
#include "tests/ledger/DocumentWindowsFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/DialogScript.h"

#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace kvtest {

// Fixture for the document window; every test may rely on the seed rows below and on a non-null w.
class DokladTest : public DocumentWindowsTest {
protected:
    void SetUp() override
    {
        DocumentWindowsTest::SetUp();
        // Stops here when the base fixture failed fatally, so no rows are written into an
        // unprepared database.
        if (HasFatalFailure())
            return;
        // Series 1 holds counter 0041, so the first draw yields PD20042 and stores 0042. Series 4
        // has no cash desk or account and series 5 is inactive, so the series look-up lists only
        // series 1, 2 and 3. Group P02 has uck_zdp 'N', which unticks the tax-base box when it is
        // picked, and both invoices belong to partner 1.
        for (const char *sql : {
                 "insert into t_unity (uni_gid, uni_jme, uni_pri, uni_ic, uni_dic, uni_adr, uni_obe, uni_psc, uni_dph, uni_sta) "
                 "values (1, 'Jan', 'Dvořák', '12345678', 'CZ12345678', 'Dlouhá 5', 'Tábor', '39001', '1', '1')",
                 "insert into t_ucty (uct_gid, uct_tit, uct_cis, uct_men, uct_ban_gid, uct_uni_gid) values (1, 'Hlavní pokladna', 'Kč', 'Kč', null, 1)",
                 "insert into t_ucty (uct_gid, uct_tit, uct_cis, uct_men, uct_ban_gid, uct_uni_gid) values (2, 'Běžný účet', '123456789/0100', 'Kč', 0, 1)",
                 "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad, def_sta) values (1, 1, 1, 1, 'PD 2', '0041', '1')",
                 "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad, def_sta) values (2, 2, 1, 1, 'VD', '0009', '1')",
                 "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad, def_sta) values (3, 11, 1, 2, 'BP', '0000', '1')",
                 "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad, def_sta) values (4, 14, 1, null, 'FV', '0001', '1')",
                 "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad, def_sta) values (5, 12, 1, 2, 'BV', '0000', '0')",
                 "insert into t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) values (1, 'P01', 'Tržby za služby', 'P', 'A', '1')",
                 "insert into t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) values (2, 'P02', 'Vklad podnikatele', 'P', 'N', '1')",
                 "insert into t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) values (3, 'V01', 'Nákup zboží', 'V', 'A', '1')",
                 "insert into t_partneri (par_gid, par_fir, par_ic, par_dic, par_uli, par_psc, par_obe, par_typ) "
                 "values (1, 'Novák a syn s.r.o.', '87654321', 'CZ87654321', 'Krátká 1', '11000', 'Praha', 'ODB')",
                 "insert into t_partneri (par_gid, par_fir, par_typ) values (2, 'Beta', 'DOD')",
                 "insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_dsp, fak_def_gid, fak_par_gid, fak_uni_gid, fak_ccs, fak_sta) "
                 "values (1, 'FV0001', '01.03.2024', '15.03.2024', 4, 1, 1, 1210, '1')",
                 "insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_dsp, fak_def_gid, fak_par_gid, fak_uni_gid, fak_ccs, fak_sta) "
                 "values (2, 'FV0002', '01.04.2024', '15.04.2024', 4, 1, 1, 500, '1')",
             })
            exec(QString::fromUtf8(sql));
        // Uses the global _frmDoklad and stops the test when it is null.
        w = _frmDoklad;
        ASSERT_NE(w, nullptr);
    }

    void TearDown() override
    {
        // Only a shown window is closed. The scripted No answers the save question that reject
        // raises, so closing writes nothing and the next test starts with the window hidden.
        if (w && w->isVisible()) {
            // Close without the question.
            kvtest::DialogScript closing;
            closing.no();
            w->reject();
        }
        DocumentWindowsTest::TearDown();
    }

    // The fields as the main window fills them for a new document, then the showing.
    void openNew()
    {
        // The base and VAT fields are usable only for a VAT-paying unit, and the VAT amount stays
        // read-only until recomputing is turned off with cbxCalc.
        rceCenaBD()->setEnabled(UnitIsVatPayer == 1);
        cbxDPH()->setEnabled(UnitIsVatPayer == 1);
        rceDPH()->setEnabled(UnitIsVatPayer == 1);
        rceDPH()->setReadOnly(true);
        rceDPH()->setText(QStringLiteral("0"));
        cbxCalc()->setChecked(false);
        w->setWindowTitle(QStringLiteral("Doklad č.: "));
        lblMode()->setText(QStringLiteral("Nový doklad"));
        dteDatum()->SetDate(QDate::currentDate());
        rceCenaSD()->setText(QStringLiteral("0"));
        rceCenaBD()->setText(QStringLiteral("0"));
        cbxDPH()->setText(QStringLiteral("0%"));
        memPoz()->clear();
        edtCislo()->clear();
        for (QLineEdit *e : {cbxTypDokladu(), cbxPartneri(), cbxUcKod(), edtGID(), edtPARGID(), edtTYPGID(), edtUCKGID(),
                             edtUCTGID(), edtFAKGID(), cbxFaktura()})
            e->clear();
        // The tax-base box starts ticked; choosing a group may untick it.
        chbDP()->setChecked(true);
        // Setting this before show makes the showing's first activation fill the rate list,
        // balances and print settings. That activation resets it to 0, so later activations in the
        // same showing change nothing.
        w->FillOnActivate = 1;
        w->show();
    }

    // Picks the row of the open look-up whose column holds the text, with Enter.
    void pick(int column, const QString &text)
    {
        // Fails the test when no look-up is open, since there is no grid to search.
        ASSERT_TRUE(w->pnlCombo->IsOpen()) << "no look-up open";
        kv::StringGrid *grid = w->pnlCombo->stgCombo;
        for (int r = 0; r < grid->RowCount(); ++r) {
            // The first row whose cell in the given column equals the text exactly is made current
            // and chosen as Enter would choose it, which fills the window's fields such as
            // edtTYPGID.
            if (grid->Cell(column, r) == text) {
                grid->SetRow(r);
                w->pnlCombo->ChooseCurrentRow();
                return;
            }
        }
        // Reached only when no row matched, so the failure names the missing text.
        FAIL() << "no row " << text.toStdString();
    }

    // The income series, a drawn number and a partner.
    void fillIncome()
    {
        // The order matters because the number draw on Return needs the series and cash desk that
        // the first pick sets. Without them the draw shows a message and keeps the old number.
        w->cbxTypDokladuButtonClick();
        pick(1, QStringLiteral("Příjmový pokladní doklad"));
        w->edtCisloKeyDown(Qt::Key_Return);
        w->cbxPartneriButtonClick();
        pick(1, QStringLiteral("Novák a syn s.r.o."));
    }

    // Reads a single value from the database as an int; text that is not an integer gives 0
    // through QString::toInt.
    int count(const QString &sql) { return scalar(sql).toInt(); }

    // The window's controls, by name.
    records::DateEdit *dteDatum() const { return kvtest::child<records::DateEdit>(w, "dteDatum"); }
    // Each accessor looks the control up anew by object name on every call, so these names must
    // match those the window gives its controls.
    QLineEdit *cbxTypDokladu() const { return kvtest::child<QLineEdit>(w, "cbxTypDokladu"); }
    QToolButton *btnTypDokladu() const { return kvtest::child<QToolButton>(w, "btnTypDokladu"); }
    QLineEdit *edtTYPGID() const { return kvtest::child<QLineEdit>(w, "edtTYPGID"); }
    QLineEdit *edtUCTGID() const { return kvtest::child<QLineEdit>(w, "edtUCTGID"); }
    QLineEdit *edtCislo() const { return kvtest::child<QLineEdit>(w, "edtCislo"); }
    QLabel *Label6() const { return kvtest::child<QLabel>(w, "Label6"); }
    records::CalcEdit *rceCenaSD() const { return kvtest::child<records::CalcEdit>(w, "rceCenaSD"); }
    QLineEdit *cbxDPH() const { return kvtest::child<QLineEdit>(w, "cbxDPH"); }
    QToolButton *cbbDPH() const { return kvtest::child<QToolButton>(w, "cbbDPH"); }
    QListWidget *lbxDPH() const { return kvtest::child<QListWidget>(w, "lbxDPH"); }
    records::CalcEdit *rceCenaBD() const { return kvtest::child<records::CalcEdit>(w, "rceCenaBD"); }
    records::CalcEdit *rceDPH() const { return kvtest::child<records::CalcEdit>(w, "rceDPH"); }
    QCheckBox *cbxCalc() const { return kvtest::child<QCheckBox>(w, "cbxCalc"); }
    QCheckBox *chbDP() const { return kvtest::child<QCheckBox>(w, "chbDP"); }
    QLabel *lblSlovySD() const { return kvtest::child<QLabel>(w, "lblSlovySD"); }
    QLineEdit *cbxUcKod() const { return kvtest::child<QLineEdit>(w, "cbxUcKod"); }
    QToolButton *btnUcKod() const { return kvtest::child<QToolButton>(w, "btnUcKod"); }
    QToolButton *btnZaucF1() const { return kvtest::child<QToolButton>(w, "btnZaucF1"); }
    QLineEdit *edtUCKGID() const { return kvtest::child<QLineEdit>(w, "edtUCKGID"); }
    QLineEdit *cbxPartneri() const { return kvtest::child<QLineEdit>(w, "cbxPartneri"); }
    QToolButton *btnPartneri() const { return kvtest::child<QToolButton>(w, "btnPartneri"); }
    QToolButton *btnPartneriF1() const { return kvtest::child<QToolButton>(w, "btnPartneriF1"); }
    QLineEdit *edtPARGID() const { return kvtest::child<QLineEdit>(w, "edtPARGID"); }
    QLineEdit *cbxFaktura() const { return kvtest::child<QLineEdit>(w, "cbxFaktura"); }
    QToolButton *btnFaktura() const { return kvtest::child<QToolButton>(w, "btnFaktura"); }
    QLineEdit *edtFAKGID() const { return kvtest::child<QLineEdit>(w, "edtFAKGID"); }
    QPlainTextEdit *memPoz() const { return kvtest::child<QPlainTextEdit>(w, "memPoz"); }
    QLineEdit *edtGID() const { return kvtest::child<QLineEdit>(w, "edtGID"); }
    QGroupBox *GroupBox1() const { return kvtest::child<QGroupBox>(w, "GroupBox1"); }
    QGroupBox *GroupBox2() const { return kvtest::child<QGroupBox>(w, "GroupBox2"); }
    QLabel *lblStatPokl() const { return kvtest::child<QLabel>(w, "lblStatPokl"); }
    QLabel *lblStatBan() const { return kvtest::child<QLabel>(w, "lblStatBan"); }
    QLabel *lblMode() const { return kvtest::child<QLabel>(w, "lblMode"); }
    formprint::PrintButton *btnPrint() const { return kvtest::child<formprint::PrintButton>(w, "btnPrint"); }
    QPushButton *btnReport() const { return kvtest::child<QPushButton>(w, "btnReport"); }
    QPushButton *btnScan() const { return kvtest::child<QPushButton>(w, "btnScan"); }

    // Not owned by the fixture; it is null before SetUp, which is why TearDown checks it before
    // closing.
    T_frmDoklad *w = nullptr;
};

} // namespace kvtest
