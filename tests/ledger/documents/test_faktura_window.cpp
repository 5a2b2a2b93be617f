// The invoice window on a real database: lines and their keys, the recapitulation, the text
// invoice, the dates, saving (insert, update, all or nothing), the lock on closing, printing.
#include "ledger/documents/frmFaktura.h"
#include "ledger/documents/uLookupPanel.h"
#include "ledger/widgets/uRecordEdits.h"

#include "ledger/core/uLedgerIni.h"
#include "ledger/documents/uFormPrint.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditGrid.h"
#include "platform/ui/StringGrid.h"
#include "tests/ledger/DocumentWindowsFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/DialogScript.h"

#include <QPushButton>
#include <QToolButton>
#include "tests/support/Fixtures.h"
#include "tests/support/PdfText.h"

#include <QApplication>
#include <QClipboard>
#include <QToolTip>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Grid column indexes in the order the grid shows them: the item text, quantity, VAT rate and unit
// price without VAT, then the computed base, VAT and total, and finally the line key. The tests
// use these values both to index grid cells and to pick from the parallel arrays below, so the
// order has to match the grid.
enum Col { Text = 0, Qty, Rate, Price, Without, Vat, With, Id };

// Each test drives the program's real invoice window against a real database. SetUp stores the
// shared rows. openNew and openStored put the window into the state that the list's openers leave
// it in. The tests then act through keys, direct handler calls and scripted dialog answers.
class FakturaWindow : public kvtest::DocumentWindowsTest {
protected:
    void SetUp() override
    {
        DocumentWindowsTest::SetUp();
        // If the base SetUp failed fatally there may be no database, so no inserts are attempted.
        if (HasFatalFailure())
            return;
        // The own unit 1. The account and both series rows below point to it, and the printed
        // invoice is expected to show it as the issuer.
        exec(u8("insert into t_unity (uni_gid, uni_jme, uni_pri, uni_tit, uni_ic, uni_dic, uni_reg, uni_adr, uni_obe, uni_psc, "
                "uni_dph, uni_sta) values (1, 'Jana', 'Dvořáková', 'Ing.', '12345678', 'CZ12345678', 'Živnostenský rejstřík', "
                "'Hlavní 1', 'Jihlava', '58601', '1', '1')"));
        // Account 101 belongs to unit 1 and bank 1. The lookup test expects this account to fill
        // in bank code 0100, and the print test expects it to print as "2801234578/0100".
        exec(u8("insert into t_ucty (uct_gid, uct_tit, uct_cis, uct_men, uct_ban_gid, uct_uni_gid) values "
                "(101, 'Běžný účet', '2801234578', 'Kč', 1, 1)"));
        // Series 201 has prefix 'FV' and counter '0008'. Enter in the number field is expected to
        // draw FV0009 from it, and openNew uses it for module tab 1.
        exec(u8("insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_pfx, def_rad, def_sta) values (201, 14, 1, 'FV', '0008', '1')"));
        // Series 202 has prefix 'FP' and is what openNew uses for module tab 2.
        exec(u8("insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_pfx, def_rad, def_sta) values (202, 15, 1, 'FP', '041', '1')"));
        // Partner 301 has type 'ODB'. It is the only row the partner lookup lists on an issued
        // invoice, and its seat, DIC and contacts are copied into the window's partner fields when
        // it is picked.
        exec(u8("insert into t_partneri (par_gid, par_fir, par_ic, par_dic, par_sid, par_uli, par_psc, par_obe, par_tel, par_ema, "
                "par_typ) values (301, 'Kavárna U Mostu s.r.o.', '04943210', 'CZ04943210', 'Karlova 15, Praha 1', 'Karlova 15', "
                "'11000', 'Praha', '224 215 330', 'kavarna@example.cz', 'ODB')"));
        // Partner 302 has type 'DOD' and is the only row listed when the window is opened for tab
        // 2.
        exec(u8("insert into t_partneri (par_gid, par_fir, par_ic, par_dic, par_uli, par_psc, par_obe, par_typ) values "
                "(302, 'Energie Vysočina a.s.', '28154690', 'CZ28154690', 'Havlíčkova 110', '58601', 'Jihlava', 'DOD')"));
        // Module tab 1 is the side that openNew pairs with series 201. Individual tests switch to
        // 2 for the received side.
        CurrentModuleTab = 1;
        // A single window instance serves every test and every reopening within a test. That is
        // why the openers reset all the fields they rely on instead of assuming a fresh window.
        w = _frmFaktura;
        ASSERT_NE(w, nullptr);
    }

    // A new invoice as the list's "new" opener fills it.
    void openNew(int page, int tab = 1)
    {
        // The module tab is set before the window is shown, so lookups made while it is open use
        // that side. The partner list differs between tab 1 and tab 2.
        CurrentModuleTab = tab;
        // Every line edit is cleared, including the hidden key fields such as edtGID. A gid left
        // over from an earlier opening would turn the next save into an update of that invoice.
        for (QLineEdit *e : w->findChildren<QLineEdit *>())
            e->clear();
        // 'I' means a new invoice. SaveAsNew is reset as well, because CopyIsStoredAsANewInvoice
        // sets it on this same shared window.
        w->EditMode = u'I';
        w->SaveAsNew = false;
        // Tab 1 gets the issued type with series 201; any other tab gets the received type with
        // series 202.
        cbxTypDokladu()->setText(tab == 1 ? u8("Faktura vydaná") : u8("Faktura přijatá"));
        edtTYPGID()->setText(tab == 1 ? QStringLiteral("201") : QStringLiteral("202"));
        // The issue date is today. The due and taxable dates are then expected to follow from it,
        // as NewInvoiceTakesItsDatesFromItsOwnIssueDate checks.
        dteVys()->SetDate(QDate::currentDate());
        edtMena()->setText(u8("Kč"));
        // The text body and the three total labels are not line edits, so the loop above does not
        // clear them. Without these lines they would keep the previous invoice's text and totals.
        memText()->clear();
        lblSUM()->clear();
        lblCMP()->clear();
        lblDPH()->clear();
        // Page 0 is the line invoice and page 1 is the text invoice.
        pgcFaktura()->setCurrentIndex(page);
        show();
    }

    // A stored invoice as the list's "edit" opener fills it; mode 'U' takes the lock first.
    void openStored(const QString &gid, QChar mode)
    {
        // The query runs on the program's own connection and default transaction. That way the
        // lock row below is one the window itself can find and remove when it closes.
        db::Query q(IBDB, TR_Def);
        // Only mode 'U' takes a lock. The row in s_cache for table t_faktury and this gid is what
        // the lock tests count, and they expect closing in that mode to delete it.
        if (mode == u'U') {
            q.SetSQL(QStringLiteral("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', %1)").arg(gid));
            q.ExecSQL();
        }
        // The join adds the series' type name for the type field. The gid is appended unquoted
        // because every caller passes a numeric key.
        q.SetSQL(QStringLiteral("select f.*, typ_naz from t_faktury f join t_def on def_gid = fak_def_gid "
                                "join t_typ on typ_gid = def_typ_gid where fak_gid = ")
                 + gid);
        q.Open();
        // A missing invoice stops the test here instead of showing a window filled with empty
        // fields.
        ASSERT_FALSE(q.Eof());
        w->EditMode = mode;
        w->SaveAsNew = false;
        edtGID()->setText(gid);
        cbxTypDokladu()->setText(q.FieldByName(QStringLiteral("typ_naz")).AsString());
        edtTYPGID()->setText(q.FieldByName(QStringLiteral("fak_def_gid")).AsString());
        edtCislo()->setText(q.FieldByName(QStringLiteral("fak_cis")).AsString());
        // Dates are set as the text the database returns rather than through SetDate. The window
        // then parses the database's own date format.
        dteVys()->setText(q.FieldByName(QStringLiteral("fak_dvy")).AsString());
        dteSpl()->setText(q.FieldByName(QStringLiteral("fak_dsp")).AsString());
        dteZdp()->setText(q.FieldByName(QStringLiteral("fak_dzd")).AsString());
        edtPARGID()->setText(q.FieldByName(QStringLiteral("fak_par_gid")).AsString());
        edtUCTGID()->setText(q.FieldByName(QStringLiteral("fak_uct_gid")).AsString());
        // The stored totals are shown in the window's money format. The lines themselves are not
        // put into the grid here; the tests find the stored lines in it once show() has run.
        edtMena()->setText(u8("Kč"));
        lblSUM()->setText(invoice::MoneyText(u8("Kč"), q.FieldByName(QStringLiteral("fak_ccb")).AsDecimal()));
        lblCMP()->setText(invoice::MoneyText(u8("Kč"), q.FieldByName(QStringLiteral("fak_ccs")).AsDecimal()));
        lblDPH()->setText(invoice::MoneyText(u8("Kč"), q.FieldByName(QStringLiteral("fak_ccd")).AsDecimal()));
        edtDodani()->setText(q.FieldByName(QStringLiteral("fak_dod")).AsString());
        cbxPlatba()->setText(q.FieldByName(QStringLiteral("fak_uhr")).AsString());
        cbxKS()->setText(q.FieldByName(QStringLiteral("fak_ksy")).AsString());
        edtUlice()->setText(q.FieldByName(QStringLiteral("fak_uli")).AsString());
        // The text body starts empty. TextInvoiceWithTypedOverTotal expects the stored text to be
        // back in it after showing, so the window reads the text itself.
        memText()->clear();
        // The page is chosen from fak_poz: empty text means the line page 0, anything else means
        // the text page 1. ALineInvoiceGivenATextElsewhereIsShownAndKeptByItsLines expects the
        // window to switch back to page 0 when the invoice has lines.
        pgcFaktura()->setCurrentIndex(q.FieldByName(QStringLiteral("fak_poz")).AsString().isEmpty() ? 0 : 1);
        q.Close();
        show();
    }

    void show()
    {
        // FillOnActivate is set before every showing, after the openers have set the fields.
        // processEvents then handles the events queued by show() before any test reads a control.
        w->FillOnActivate = true;
        w->show();
        QApplication::processEvents();
    }

    // Types a line into a grid row and presses Tab in its price cell.
    void typeLine(int row, const QString &text, const QString &qty, const QString &rate, const QString &price)
    {
        kv::EditGrid *g = stgRadky();
        // The row count only grows when the row lies past the end. Typing into an existing row
        // overwrites its four typed cells and leaves the computed cells for Tab to refresh.
        if (g->RowCount() <= row)
            g->SetRowCount(row + 1);
        g->SetCell(Text, row, text);
        g->SetCell(Qty, row, qty);
        g->SetCell(Rate, row, rate);
        g->SetCell(Price, row, price);
        // The current cell has to be the price cell. TabComputesTheLineAndOnlyTab shows that Tab
        // computes the line only there, while Down and plain cell changes do not.
        g->SetCurrentCell(Price, row);
        pressKey(g, Qt::Key_Tab);
    }

    // Only a KeyPress is sent, with no release. sendEvent delivers it synchronously, so whatever
    // the handler does, including a modal question, has finished when this returns.
    static void pressKey(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
    }

    // A stored line invoice written straight into the tables.
    QString storeLineInvoice()
    {
        // Invoice 501 with two 21 % lines whose figures add up: bases 1700 + 185 = 1885, VAT 357 +
        // 39 = 396, totals 2057 + 224 = 2281. All of it goes into the 21 % columns (cb2, cd2,
        // cc2).
        exec(u8("insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_dsp, fak_dzd, fak_def_gid, fak_par_gid, fak_ccs, "
                "fak_ccb, fak_ccd, fak_cc0, fak_cc5, fak_cc2, fak_cb5, fak_cb2, fak_cd5, fak_cd2, fak_sta, fak_uli, fak_dod, "
                "fak_dp0, fak_max, fak_min, fak_uct_gid, fak_uni_gid) values (501, 'FV0001', '04.09.2026', '18.09.2026', "
                "'04.09.2026', 201, 301, 2281.00, 1885.00, 396.00, 0, 0, 2281.00, 0, 1885.00, 0, 396.00, '1', 'Karlova 15', "
                "'Osobně', 0, 21, 12, 101, 1)"));
        exec(u8("insert into t_radky (rad_gid, rad_fak_gid, rad_txt, rad_mno, rad_dan, rad_cks, rad_cdp, rad_cbd, rad_cda, "
                "rad_sta) values (601, 501, 'Konzultace', 2, 21, 850, 2057, 1700, 357, '1')"));
        exec(u8("insert into t_radky (rad_gid, rad_fak_gid, rad_txt, rad_mno, rad_dan, rad_cks, rad_cdp, rad_cbd, rad_cda, "
                "rad_sta) values (602, 501, 'Doprava', 1, 21, 185, 224, 185, 39, '1')"));
        return QStringLiteral("501");
    }

    // Everything stored of an invoice, for comparing before and after.
    QString snapshot(db::Database &database, const QString &gid)
    {
        // The function opens its own transaction on whichever database it is given. The same
        // snapshot can therefore be taken through the window's connection or another one, and the
        // other one only sees committed rows.
        QString out;
        db::Transaction tr(&database);
        db::Query q(&database, &tr);
        q.SetSQL(QStringLiteral("select * from t_faktury where fak_gid = ") + gid);
        q.Open();
        // The header is written as name=value pairs. If the invoice is missing, Eof stops the loop
        // at once and the header part stays empty.
        for (int i = 0; !q.Eof() && i < q.FieldCount(); ++i)
            out += q.Fields(i).FieldName() + u'=' + q.Fields(i).AsString() + u';';
        // Lines are written as values only, ordered by gid. A line that was deleted and inserted
        // again under a new gid therefore changes the text even if its amounts stayed the same.
        q.SetSQL(QStringLiteral("select * from t_radky where rad_fak_gid = ") + gid + QStringLiteral(" order by rad_gid"));
        q.Open();
        while (!q.Eof()) {
            out += u'\n';
            for (int i = 0; i < q.FieldCount(); ++i)
                out += q.Fields(i).AsString() + u';';
            q.Next();
        }
        // The reading transaction is committed before the text is returned, so the snapshot holds
        // no open transaction afterwards.
        tr.Commit();
        return out;
    }

    // The window's controls, by name.
    QLineEdit *cbxTypDokladu() const { return kvtest::child<QLineEdit>(w, "cbxTypDokladu"); }
    // Each accessor looks its control up by object name on every call, so no pointers are kept
    // between tests that reopen the window.
    QLineEdit *edtTYPGID() const { return kvtest::child<QLineEdit>(w, "edtTYPGID"); }
    QToolButton *btnTyp() const { return kvtest::child<QToolButton>(w, "btnTyp"); }
    QLineEdit *edtCislo() const { return kvtest::child<QLineEdit>(w, "edtCislo"); }
    QLineEdit *cbxPartneri() const { return kvtest::child<QLineEdit>(w, "cbxPartneri"); }
    QLineEdit *edtPARGID() const { return kvtest::child<QLineEdit>(w, "edtPARGID"); }
    QToolButton *btnPartneri() const { return kvtest::child<QToolButton>(w, "btnPartneri"); }
    QToolButton *btnPartneriF1() const { return kvtest::child<QToolButton>(w, "btnPartneriF1"); }
    records::DateEdit *dteVys() const { return kvtest::child<records::DateEdit>(w, "dteVys"); }
    records::DateEdit *dteSpl() const { return kvtest::child<records::DateEdit>(w, "dteSpl"); }
    records::DateEdit *dteZdp() const { return kvtest::child<records::DateEdit>(w, "dteZdp"); }
    QSpinBox *speSplatnost() const { return kvtest::child<QSpinBox>(w, "speSplatnost"); }
    QSpinBox *speZDP() const { return kvtest::child<QSpinBox>(w, "speZDP"); }
    QLineEdit *edtIC() const { return kvtest::child<QLineEdit>(w, "edtIC"); }
    QLineEdit *edtDIC() const { return kvtest::child<QLineEdit>(w, "edtDIC"); }
    QLineEdit *edtUlice() const { return kvtest::child<QLineEdit>(w, "edtUlice"); }
    QLineEdit *edtPSC() const { return kvtest::child<QLineEdit>(w, "edtPSC"); }
    QLineEdit *edtObec() const { return kvtest::child<QLineEdit>(w, "edtObec"); }
    QLineEdit *edtEmail() const { return kvtest::child<QLineEdit>(w, "edtEmail"); }
    QLineEdit *edtTelefon() const { return kvtest::child<QLineEdit>(w, "edtTelefon"); }
    QLineEdit *edtSidlo() const { return kvtest::child<QLineEdit>(w, "edtSidlo"); }
    QLineEdit *Edit1() const { return kvtest::child<QLineEdit>(w, "Edit1"); }
    QLineEdit *edtGID() const { return kvtest::child<QLineEdit>(w, "edtGID"); }
    QLineEdit *edtUCTGID() const { return kvtest::child<QLineEdit>(w, "edtUCTGID"); }
    QLineEdit *cbxUcet() const { return kvtest::child<QLineEdit>(w, "cbxUcet"); }
    QToolButton *btnUcet() const { return kvtest::child<QToolButton>(w, "btnUcet"); }
    QToolButton *btnUcetF1() const { return kvtest::child<QToolButton>(w, "btnUcetF1"); }
    QLineEdit *edtCisloUctu() const { return kvtest::child<QLineEdit>(w, "edtCisloUctu"); }
    QLineEdit *edtKodBanky() const { return kvtest::child<QLineEdit>(w, "edtKodBanky"); }
    QLineEdit *edtBanka() const { return kvtest::child<QLineEdit>(w, "edtBanka"); }
    QLineEdit *edtMena() const { return kvtest::child<QLineEdit>(w, "edtMena"); }
    QLineEdit *cbxKS() const { return kvtest::child<QLineEdit>(w, "cbxKS"); }
    QLineEdit *cbxPlatba() const { return kvtest::child<QLineEdit>(w, "cbxPlatba"); }
    QLineEdit *edtDodani() const { return kvtest::child<QLineEdit>(w, "edtDodani"); }
    QToolButton *btnKS() const { return kvtest::child<QToolButton>(w, "btnKS"); }
    QToolButton *btnPlatba() const { return kvtest::child<QToolButton>(w, "btnPlatba"); }
    // Tab 0 holds the line grid and tab 1 holds the text body with its base, rate and total
    // fields.
    QTabWidget *pgcFaktura() const { return kvtest::child<QTabWidget>(w, "pgcFaktura"); }
    QWidget *tbsRadkova() const { return kvtest::child<QWidget>(w, "tbsRadkova"); }
    QWidget *tbsTextova() const { return kvtest::child<QWidget>(w, "tbsTextova"); }
    kv::EditGrid *stgRadky() const { return kvtest::child<kv::EditGrid>(w, "stgRadky"); }
    QPlainTextEdit *memText() const { return kvtest::child<QPlainTextEdit>(w, "memText"); }
    QLineEdit *edtCenaBD() const { return kvtest::child<QLineEdit>(w, "edtCenaBD"); }
    QLineEdit *edtDan() const { return kvtest::child<QLineEdit>(w, "edtDan"); }
    QLineEdit *edtCenaDP() const { return kvtest::child<QLineEdit>(w, "edtCenaDP"); }
    QLabel *lblSUM() const { return kvtest::child<QLabel>(w, "lblSUM"); }
    QLabel *lblCMP() const { return kvtest::child<QLabel>(w, "lblCMP"); }
    QLabel *lblDPH() const { return kvtest::child<QLabel>(w, "lblDPH"); }
    QPushButton *btnRecalc() const { return kvtest::child<QPushButton>(w, "btnRecalc"); }
    kv::StringGrid *stgSouhrn() const { return kvtest::child<kv::StringGrid>(w, "stgSouhrn"); }
    formprint::PrintButton *btnPrint() const { return kvtest::child<formprint::PrintButton>(w, "btnPrint"); }
    QPushButton *btnReport() const { return kvtest::child<QPushButton>(w, "btnReport"); }
    QPushButton *btnScan() const { return kvtest::child<QPushButton>(w, "btnScan"); }

    // Set in SetUp from the program's window instance. The fixture only points to it.
    T_frmFaktura *w = nullptr;
};

} // namespace

TEST_F(FakturaWindow, TabComputesTheLineAndOnlyTab)
{
    // Dialog answers are queued before the action that asks, and the script records every message
    // shown.
    kvtest::DialogScript dialogs;
    openNew(0);
    kv::EditGrid *g = stgRadky();
    EXPECT_EQ(g->Header(Text), u8("Položka:"));
    // The key column is hidden by a zero width. It holds a stored line's gid, or "0" for a line
    // not yet stored.
    EXPECT_EQ(g->ColWidth(Id), 0);

    // Typed cells and Down on the last line: a new line, nothing computed.
    g->SetCell(Text, 0, u8("Káva"));
    g->SetCell(Qty, 0, QStringLiteral("3"));
    g->SetCell(Rate, 0, QStringLiteral("21"));
    g->SetCell(Price, 0, QStringLiteral("10,99"));
    g->SetCurrentCell(Price, 0);
    // Down on the last line that has text appends a row whose key is "0" and moves there. The line
    // left behind is not computed, so its total stays empty.
    pressKey(g, Qt::Key_Down);
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cell(Id, 1), QStringLiteral("0"));
    EXPECT_EQ(g->Row(), 1);
    EXPECT_TRUE(g->Cell(With, 0).isEmpty());
    // Down on a last line without text adds none.
    pressKey(g, Qt::Key_Down);
    EXPECT_EQ(g->RowCount(), 2);

    // Tab in the price cell computes the line, then moves on.
    g->SetCurrentCell(Price, 0);
    // Tab in the price cell computes the line: 3 × 10,99 = 32,97 base, 21 % of which is 6,9237,
    // rounded to 6,92, giving a total of 39,89.
    pressKey(g, Qt::Key_Tab);
    EXPECT_EQ(g->Cell(With, 0), u8("39,89 Kč"));
    EXPECT_EQ(g->Cell(Without, 0), u8("32,97 Kč"));
    EXPECT_EQ(g->Cell(Vat, 0), u8("6,92 Kč"));
    // After computing, the cursor moves one column right, from the price to the base column.
    EXPECT_EQ(g->Col(), Without);
    // With a single line the three labels equal that line. Recap column 5 holds the 21 % total.
    EXPECT_EQ(lblSUM()->text(), u8("32,97 Kč"));
    EXPECT_EQ(lblCMP()->text(), u8("39,89 Kč"));
    EXPECT_EQ(lblDPH()->text(), u8("6,92 Kč"));
    EXPECT_EQ(stgSouhrn()->Cell(5, 0), u8("39,89 Kč"));

    // Tab while a cell is being edited: the typed text counts before the grid moves on.
    g->SetCurrentCell(Qty, 0);
    // A real cell editor is opened so the test can check that an edit still in progress is
    // committed before Tab computes the line.
    g->editItem(g->item(0, Qty));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    // The editor is not always the focus widget, for example when the window is not active, so it
    // is looked for in the viewport instead.
    if (!editor)
        editor = g->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("4"));
    pressKey(editor, Qt::Key_Tab);
    EXPECT_EQ(g->Cell(Qty, 0), QStringLiteral("4"));
    EXPECT_EQ(g->Cell(With, 0), u8("53,19 Kč")); // 4 x 10,99 x 1,21 = 53,1916
    // From the quantity cell, Tab commits the 4 and moves to the rate column next to it.
    EXPECT_EQ(g->Col(), Rate);

    // Delete asks, then removes the line and recomputes.
    dialogs.yes();
    g->SetCurrentCell(Text, 0);
    pressKey(g, Qt::Key_Delete);
    EXPECT_TRUE(dialogs.wasShown(u8("Chcete vymazat řádek? ")));
    // Removing the only line leaves one empty row rather than none, and the totals drop to 0,00.
    EXPECT_EQ(g->RowCount(), 1);
    EXPECT_TRUE(g->Cell(Text, 0).isEmpty());
    EXPECT_EQ(lblSUM()->text(), u8("0,00 Kč"));

    // No answers the closing question, so the test invoice is discarded and the window closes.
    dialogs.no();
    w->reject();
}

// Lines at 12, 21, 0 and 10 % plus one with quantity 0. The recap columns, the labels and the
// stored header all have to come from the same figures.
TEST_F(FakturaWindow, RecapitulationOverAllRatesIsStored)
{
    kvtest::DialogScript dialogs;
    openNew(0);
    // Columns 0–2 hold the 12 % VAT, base and total, columns 3–5 the same for 21 %, and column 6
    // the 0 % total. No column exists for any other rate.
    const QStringList headers = {u8("DPH 12 %:"), u8("Bez DPH 12 %:"), u8("S DPH 12 %:"), u8("DPH 21 %:"),
                                 u8("Bez DPH 21 %:"), u8("S DPH 21 %:"), u8("S DPH 0 %:")};
    for (int col = 0; col < 7; ++col)
        EXPECT_EQ(stgSouhrn()->Header(col), headers[col]);

    typeLine(0, u8("Káva zrnková"), QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("389"));
    typeLine(1, u8("Čaj"), QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("50,50"));
    typeLine(2, u8("Servis"), QStringLiteral("3"), QStringLiteral("21"), QStringLiteral("10,99"));
    typeLine(3, u8("Kniha"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("420"));
    typeLine(4, u8("Jiná sazba"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("1000"));
    // Quantity 0 makes the line count for nothing. It is left out of every total and not stored.
    typeLine(5, u8("Nepočítaná"), QStringLiteral("0"), QStringLiteral("21"), QStringLiteral("99"));

    // For 12 %, 2 × 389 + 50,50 = 828,50 base, 12 % of which is 99,42, giving 927,92. For 21 %:
    // 32,97, 6,92 and 39,89. For 0 %: 420,00. The 10 % line has no column here.
    const QStringList expected = {u8("99,42 Kč"), u8("828,50 Kč"), u8("927,92 Kč"), u8("6,92 Kč"),
                                  u8("32,97 Kč"), u8("39,89 Kč"), u8("420,00 Kč")};
    for (int col = 0; col < 7; ++col)
        EXPECT_EQ(stgSouhrn()->Cell(col, 0), expected[col]) << col;
    // The labels include the 10 % line. The base is 828,50 + 32,97 + 420 + 1000 = 2 281,47, the
    // total is 927,92 + 39,89 + 420 + 1100 = 2 487,81, and the VAT is 99,42 + 6,92 + 100 = 106,34.
    EXPECT_EQ(lblSUM()->text(), u8("2 281,47 Kč"));
    EXPECT_EQ(lblCMP()->text(), u8("2 487,81 Kč"));
    EXPECT_EQ(lblDPH()->text(), u8("106,34 Kč"));

    edtCislo()->setText(QStringLiteral("FV0100"));
    // SaveInvoice is called directly. InvoiceSaveFailed reports the result, and on success edtGID
    // holds the new invoice's gid.
    w->SaveInvoice();
    ASSERT_FALSE(w->InvoiceSaveFailed);
    const QString gid = edtGID()->text();
    // The pipes join the 12 % VAT, base and total, the 21 % VAT, base and total, the 0 % total,
    // the base, total and VAT of the whole invoice, then fak_min, fak_max and fak_dp0. Money comes
    // back with two decimal places.
    EXPECT_EQ(scalar("select fak_cd5 || '|' || fak_cb5 || '|' || fak_cc5 || '|' || fak_cd2 || '|' || fak_cb2 || '|' || "
                     "fak_cc2 || '|' || fak_cc0 || '|' || fak_ccb || '|' || fak_ccs || '|' || fak_ccd || '|' || fak_min || '|' || "
                     "fak_max || '|' || fak_dp0 from t_faktury where fak_gid = "
                     + gid),
              QStringLiteral("99.42|828.50|927.92|6.92|32.97|39.89|420.00|2281.47|2487.81|106.34|12.00|21.00|0.00"));
    // The line with quantity 0 is not stored.
    EXPECT_EQ(scalar("select count(*) from t_radky where rad_fak_gid = " + gid), QStringLiteral("5"));
    // The stored line has the unit price 10.99, base 32.97, VAT 6.92, total 39.89, quantity with
    // three decimals and the rate as a whole number.
    EXPECT_EQ(scalar("select rad_cks || '|' || rad_cbd || '|' || rad_cda || '|' || rad_cdp || '|' || rad_mno || '|' || rad_dan "
                     "from t_radky where rad_txt = 'Servis' and rad_fak_gid = "
                     + gid),
              QStringLiteral("10.99|32.97|6.92|39.89|3.000|21"));

    dialogs.no();
    w->reject();
}

// In a text invoice the base and rate give the total. A total typed over the computed one is kept
// as typed, and the VAT becomes total minus base.
TEST_F(FakturaWindow, TextInvoiceWithTypedOverTotal)
{
    kvtest::DialogScript dialogs;
    openNew(1);
    memText()->setPlainText(u8("Fakturujeme Vám 'grafické' práce\ndle objednávky č. 41"));
    edtDan()->setText(QStringLiteral("21"));
    edtCenaBD()->setText(QStringLiteral("1000"));
    // The exit handler is called the way leaving the field would call it. It formats the base and
    // computes 1 000 × 1,21 = 1 210 with 210 VAT.
    w->edtCenaBDExit();
    EXPECT_EQ(edtCenaBD()->text(), u8("1 000,00 Kč"));
    EXPECT_EQ(edtCenaDP()->text(), u8("1 210,00 Kč"));
    EXPECT_EQ(lblDPH()->text(), u8("210,00 Kč"));
    EXPECT_EQ(stgSouhrn()->Cell(3, 0), u8("210,00 Kč"));
    EXPECT_EQ(stgSouhrn()->Cell(4, 0), u8("1 000,00 Kč"));
    EXPECT_EQ(stgSouhrn()->Cell(5, 0), u8("1 210,00 Kč"));

    // The total typed over is taken as it stands.
    edtCenaDP()->setText(QStringLiteral("1 200"));
    // The typed total "1 200" is kept unformatted. The VAT is 1 200 − 1 000 = 200.
    w->btnRecalcClick();
    EXPECT_EQ(lblCMP()->text(), QStringLiteral("1 200"));
    EXPECT_EQ(lblDPH()->text(), u8("200,00 Kč"));
    EXPECT_EQ(stgSouhrn()->Cell(5, 0), QStringLiteral("1 200"));

    // The rate 0 sends the total to the zero-rate column.
    edtDan()->setText(QStringLiteral("0"));
    // At rate 0 the total equals the base and moves from column 5 to the zero-rate column 6, so
    // column 5 is emptied.
    w->edtDanExit();
    EXPECT_EQ(edtCenaDP()->text(), u8("1 000,00 Kč"));
    EXPECT_EQ(stgSouhrn()->Cell(6, 0), u8("1 000,00 Kč"));
    EXPECT_TRUE(stgSouhrn()->Cell(5, 0).isEmpty());
    // The 21 % rate and the typed total are restored, so the closing save stores 1 200 at 21 %.
    edtDan()->setText(QStringLiteral("21"));
    w->edtDanExit();
    edtCenaDP()->setText(QStringLiteral("1 200"));
    w->btnRecalcClick();

    edtCislo()->setText(QStringLiteral("FV0101"));
    // Yes to the closing question saves and closes. The window keeps the new gid in edtGID after
    // closing, which the query below uses.
    dialogs.yes();
    w->reject();
    EXPECT_FALSE(w->isVisible());
    const QString gid = edtGID()->text();
    ASSERT_FALSE(gid.isEmpty());
    db::Query q(IBDB, TR_Def);
    q.SetSQL(QStringLiteral("select * from t_faktury join t_radky on rad_fak_gid = fak_gid where fak_gid = ") + gid);
    q.Open();
    ASSERT_FALSE(q.Eof());
    // fak_poz ends every line, including the last, with CRLF. rad_poz has the same text without
    // the final CRLF, and rad_txt takes only the first line.
    EXPECT_EQ(q.FieldByName(QStringLiteral("fak_poz")).AsString(),
              u8("Fakturujeme Vám 'grafické' práce\r\ndle objednávky č. 41\r\n"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("fak_ccs")).AsString(), QStringLiteral("1200"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("fak_ccd")).AsString(), QStringLiteral("200"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("fak_cc2")).AsString(), QStringLiteral("1200"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("rad_poz")).AsString(), u8("Fakturujeme Vám 'grafické' práce\r\ndle objednávky č. 41"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("rad_txt")).AsString(), u8("Fakturujeme Vám 'grafické' práce"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("rad_mno")).AsString(), QStringLiteral("1"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("rad_dan")).AsString(), QStringLiteral("21"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("rad_cbd")).AsString(), QStringLiteral("1000"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("rad_cdp")).AsString(), QStringLiteral("1200"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("rad_cda")).AsString(), QStringLiteral("200"));
    // A text invoice is stored as exactly one line.
    q.Next();
    EXPECT_TRUE(q.Eof());
    q.Close();

    // Opened again it is a text invoice: its text back, the line page unusable.
    openStored(gid, QChar(u'U'));
    EXPECT_EQ(pgcFaktura()->currentIndex(), 1);
    EXPECT_FALSE(pgcFaktura()->isTabEnabled(0));
    EXPECT_EQ(pgcFaktura()->tabText(0), u8("Řádková faktura (nepoužitelná)"));
    EXPECT_EQ(memText()->toPlainText(), u8("Fakturujeme Vám 'grafické' práce\ndle objednávky č. 41"));
    // The total that was typed over comes back in money format.
    EXPECT_EQ(edtCenaDP()->text(), u8("1 200,00 Kč"));
    EXPECT_EQ(stgSouhrn()->Cell(5, 0), u8("1 200,00 Kč"));
    dialogs.no();
    w->reject();
}

// The day counts come from the ini. The due date is the issue date plus Splatnost, and the taxable
// date is counted onward from the due date.
TEST_F(FakturaWindow, DueAndTaxableDatesFollowTheIniDays)
{
    kvtest::DialogScript dialogs;
    WriteSplatnost(14);
    WriteZDP(3);
    openNew(0);
    EXPECT_EQ(speSplatnost()->value(), 14);
    EXPECT_EQ(speZDP()->value(), 3);

    // An issue date five days back is within a month of today, so no warning is expected.
    const QDate issue = QDate::currentDate().addDays(-5);
    dteVys()->SetDate(issue);
    w->dteVysExit();
    // −5 + 14 puts the due date 9 days ahead, and 3 more days give the taxable date.
    EXPECT_EQ(dteSpl()->Date(), issue.addDays(14));
    EXPECT_EQ(dteZdp()->Date(), issue.addDays(17)); // counted from the due date
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // A date more than a month ahead warns.
    dteVys()->SetDate(QDate::currentDate().addDays(31));
    w->dteVysExit();
    EXPECT_TRUE(dialogs.wasShown(u8("Datum je více než o měsíc před dneškem")));

    // The days are written back on closing.
    speSplatnost()->setValue(10);
    speZDP()->setValue(0);
    dialogs.no();
    w->reject();
    EXPECT_EQ(ReadSplatnost(), 10);
    EXPECT_EQ(ReadZDP(), 0);
}

// Two saves in one showing: the first inserts and the second updates the same gid, replaces its
// lines and keeps apostrophes in every text intact.
TEST_F(FakturaWindow, InsertThenUpdateKeepsTextsIntact)
{
    kvtest::DialogScript dialogs;
    openNew(0);
    // Enter in the number field draws the next number of the series and commits it.
    pressKey(edtCislo(), Qt::Key_Return);
    EXPECT_EQ(edtCislo()->text(), QStringLiteral("FV0009"));
    {
        // Another connection already sees the new counter. The scope closes that connection before
        // the window goes on.
        auto other = kvtest::connect(folder.databasePath());
        EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select def_rad from t_def where def_gid = 201")), QStringLiteral("0009"));
    }
    edtPARGID()->setText(QStringLiteral("301"));
    cbxPartneri()->setText(u8("Kavárna U Mostu s.r.o."));
    // Quotes in street, delivery, line text and, later, the number check that every text reaches
    // the database unchanged.
    edtUlice()->setText(u8("Karlova 'Na rohu' 15"));
    edtDodani()->setText(u8("Osobně 'v sídle'"));
    cbxPlatba()->setText(u8("Převodem"));
    cbxKS()->setText(QStringLiteral("0308"));
    typeLine(0, u8("Kniha 'Dřevo a nábytek'"), QStringLiteral("2"), QStringLiteral("21"), QStringLiteral("100"));

    w->SaveInvoice();
    ASSERT_FALSE(w->InvoiceSaveFailed);
    const QString gid = edtGID()->text();
    EXPECT_EQ(scalar("select count(*) from t_faktury"), QStringLiteral("1"));
    EXPECT_EQ(scalar("select fak_dod from t_faktury where fak_gid = " + gid), u8("Osobně 'v sídle'"));
    EXPECT_EQ(scalar("select fak_uli from t_faktury where fak_gid = " + gid), u8("Karlova 'Na rohu' 15"));
    EXPECT_EQ(scalar("select rad_txt from t_radky where rad_fak_gid = " + gid), u8("Kniha 'Dřevo a nábytek'"));
    // After a save, the global CurrentYear is this year.
    EXPECT_EQ(CurrentYear, QString::number(QDate::currentDate().year()));
    // The first line's gid is kept to show later that the lines are replaced rather than updated
    // in place.
    const QString firstLine = scalar("select rad_gid from t_radky where rad_fak_gid = " + gid);

    // A second save in the same showing updates the same invoice and replaces its lines.
    stgRadky()->SetCell(Qty, 0, QStringLiteral("3"));
    stgRadky()->SetCurrentCell(Price, 0);
    pressKey(stgRadky(), Qt::Key_Tab);
    typeLine(1, u8("Doprava"), QStringLiteral("1"), QStringLiteral("21"), QStringLiteral("150"));
    edtCislo()->setText(u8("FV0009'A"));
    // The second save goes through the closing question. The invoice keeps its gid and remains the
    // only one.
    dialogs.yes();
    w->reject();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(edtGID()->text(), gid);
    EXPECT_EQ(scalar("select count(*) from t_faktury"), QStringLiteral("1"));
    EXPECT_EQ(scalar("select fak_cis || '|' || fak_ccs || '|' || fak_ccb from t_faktury where fak_gid = " + gid),
              u8("FV0009'A|544.50|450.00"));
    EXPECT_EQ(scalar("select count(*) from t_radky where rad_fak_gid = " + gid), QStringLiteral("2"));
    // The old line's gid is gone: the lines were deleted and inserted again.
    EXPECT_EQ(scalar("select count(*) from t_radky where rad_gid = " + firstLine), QStringLiteral("0"));
    // The doubled quote is how SQL writes a quote inside a literal.
    EXPECT_EQ(scalar("select rad_mno from t_radky where rad_txt = 'Kniha ''Dřevo a nábytek''' and rad_fak_gid = " + gid),
              QStringLiteral("3"));
}

// The line grid shows quantities with the decimal comma and prices as the lists show money, the
// numbers right-aligned, and every column whole: the item takes the room the numbers leave.
TEST_F(FakturaWindow, LinesShowNumbersAsTheListsWithEveryColumnWhole)
{
    kvtest::DialogScript dialogs;
    const QString gid = storeLineInvoice();
    // A third line with a fractional quantity and a six-digit price: 1,5 × 125 000 = 187 500 base,
    // 21 % of which is 39 375, giving 226 875. It sets the widest cells.
    exec(u8("insert into t_radky (rad_gid, rad_fak_gid, rad_txt, rad_mno, rad_dan, rad_cks, rad_cdp, rad_cbd, rad_cda, "
            "rad_sta) values (603, 501, 'Mlýnek', 1.5, 21, 125000, 226875, 187500, 39375, '1')"));
    // Mode 'S' opens for viewing only, so no lock is taken and no question comes on closing.
    openStored(gid, u'S');
    kv::EditGrid *g = stgRadky();
    ASSERT_EQ(g->RowCount(), 3);
    // Quantity and rate appear without a unit, the unit price is grouped with two decimals and no
    // currency, and the computed cells carry the currency.
    const QStringList stored[] = {{u8("Konzultace"), "2", "21", u8("850,00"), u8("1 700,00 Kč"), u8("357,00 Kč"), u8("2 057,00 Kč")},
                                  {u8("Doprava"), "1", "21", u8("185,00"), u8("185,00 Kč"), u8("39,00 Kč"), u8("224,00 Kč")},
                                  {u8("Mlýnek"), "1,5", "21", u8("125 000,00"), u8("187 500,00 Kč"), u8("39 375,00 Kč"), u8("226 875,00 Kč")}};
    for (int row = 0; row < 3; ++row)
        for (int col = Text; col < Id; ++col)
            EXPECT_EQ(g->Cell(col, row), stored[row][col]) << row << "/" << col;

    // Typed numbers the line can store take the same form when Tab computes the line; one it
    // cannot store stays as typed, for the save to name it.
    typeLine(3, u8("Filtr"), QStringLiteral("0.125"), QStringLiteral("21"), QStringLiteral("1250"));
    EXPECT_EQ(g->Cell(Qty, 3), QStringLiteral("0,125"));
    EXPECT_EQ(g->Cell(Price, 3), u8("1 250,00"));
    EXPECT_EQ(g->Cell(With, 3), u8("189,06 Kč"));
    // A price with three decimals cannot be stored, as
    // TypedLineNumbersAreStoredExactlyOrRefusedByName checks, so Tab leaves it as typed.
    typeLine(4, u8("Těsnění"), QStringLiteral("2"), QStringLiteral("21"), QStringLiteral("10,999"));
    EXPECT_EQ(g->Cell(Price, 4), QStringLiteral("10,999"));

    // Every column shows its caption and its longest text whole, inside the grid.
    const QHeaderView *header = g->horizontalHeader();
    // Each numeric column is right-aligned, at least as wide as its caption's size hint and wider
    // than every cell's text in the grid's font.
    for (int col = Qty; col < Id; ++col) {
        EXPECT_EQ(g->ColAlignment(col), Qt::AlignRight | Qt::AlignVCenter) << col;
        EXPECT_GE(header->sectionSize(col), header->sectionSizeHint(col)) << g->Header(col).toStdString();
        for (int row = 0; row < g->RowCount(); ++row)
            EXPECT_GT(header->sectionSize(col), g->fontMetrics().horizontalAdvance(g->Cell(col, row))) << row << "/" << col;
    }
    // The last visible column ends inside the viewport, so nothing needs horizontal scrolling.
    EXPECT_LE(header->sectionViewportPosition(With) + header->sectionSize(With), g->viewport()->width()) << "\"Celkem:\" cut";
    // The item column gets the room the numbers leave, more than 100 pixels here.
    EXPECT_GT(header->sectionSize(Text), 100);
    w->reject();
}

// The one-line fields take one line of printable text (what reaches the print and the exports)
// and no more than their column holds, refusing a longer paste with a note instead of cutting it.
TEST_F(FakturaWindow, OneLineFieldsTakeOneLineThatFitsTheirColumn)
{
    openNew(0);
    // Each field comes with its column name for messages and the length limit the test expects.
    const std::tuple<QLineEdit *, const char *, int> fields[] = {
        {edtCislo(), "fak_cis", 30}, {edtUlice(), "fak_uli", 100}, {edtPSC(), "fak_psc", 10}, {cbxKS(), "fak_ksy", 10}};
    for (const auto &[edit, column, size] : fields) {
        edit->setFocus();
        edit->clear();
        // One character too many: the whole paste is refused, the field stays empty and a tooltip
        // names the limit.
        QApplication::clipboard()->setText(QString(size + 1, u'9'));
        edit->paste();
        EXPECT_EQ(edit->text(), QString()) << column;
        EXPECT_EQ(QToolTip::text(), u8("Do pole se vejde nejvýše %1 znaků.").arg(size)) << column;
        // CR LF, Tab and Escape: each line break and the tab become one space and the control
        // character is dropped, giving "1 2 3".
        QApplication::clipboard()->setText(QStringLiteral("1\r\n2\t3\x1b"));
        edit->paste();
        EXPECT_EQ(edit->text(), QStringLiteral("1 2 3")) << column;
    }
    // A valid save follows, to show that the cleaned texts are what gets stored.
    edtPARGID()->setText(QStringLiteral("301"));
    typeLine(0, u8("Káva"), QStringLiteral("1"), QStringLiteral("21"), QStringLiteral("100"));
    w->SaveInvoice();
    ASSERT_FALSE(w->InvoiceSaveFailed);
    EXPECT_EQ(scalar("select fak_uli || '|' || fak_psc from t_faktury where fak_gid = " + edtGID()->text()), QStringLiteral("1 2 3|1 2 3"));
}

TEST_F(FakturaWindow, ViewModeClosesWithoutQuestionAndLeavesTheOtherLock)
{
    const QString gid = storeLineInvoice();
    const QString before = snapshot(*IBDB, gid);
    auto other = kvtest::connect(folder.databasePath());
    // Another connection holds a lock row for invoice 501, as a second user editing it would.
    kvtest::exec(*other, QStringLiteral("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', 501)"));

    kvtest::DialogScript dialogs; // no question may come
    openStored(gid, QChar(u'S'));
    EXPECT_EQ(stgRadky()->RowCount(), 2);
    EXPECT_EQ(stgRadky()->Cell(Text, 1), u8("Doprava"));
    // In view mode a changed number is neither saved nor asked about.
    edtCislo()->setText(QStringLiteral("ZMĚNA"));
    w->reject();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // The other user's lock row survives the close, and the stored invoice matches the snapshot
    // taken before.
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select count(*) from s_cache where cac_tgi = 501")), QStringLiteral("1"));
    EXPECT_EQ(snapshot(*other, gid), before);
}

TEST_F(FakturaWindow, EditModeKeepsItsLockUntilItCloses)
{
    const QString gid = storeLineInvoice();
    kvtest::DialogScript dialogs;
    openStored(gid, QChar(u'U'));

    // Yes with an empty number: nothing saved, the window and its lock stay.
    edtCislo()->clear();
    dialogs.yes();
    w->reject();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(dialogs.wasShown(u8("Nelze uložit fakturu bez jejího čísla.")));
    EXPECT_EQ(scalar("select count(*) from s_cache where cac_tgi = 501"), QStringLiteral("1"));

    // Cancel keeps it open; No closes and releases the lock for everybody.
    dialogs.cancel();
    w->reject();
    EXPECT_TRUE(w->isVisible());
    dialogs.no();
    w->reject();
    EXPECT_FALSE(w->isVisible());
    auto other = kvtest::connect(folder.databasePath());
    // After No, the whole s_cache table is empty and the number was never saved.
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select count(*) from s_cache")), QStringLiteral("0"));
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select fak_cis from t_faktury where fak_gid = 501")), QStringLiteral("FV0001"));
}

// Two saves fail partway through. Each must leave the stored invoice and the lock as they were,
// and the window open.
TEST_F(FakturaWindow, RefusedSaveChangesNothing)
{
    const QString gid = storeLineInvoice();
    auto other = kvtest::connect(folder.databasePath());
    // The trigger is created through another connection and refuses, with the test's exception,
    // any line whose text is 'CHYBA' while new lines are inserted.
    kvtest::exec(*other, QStringLiteral("create exception e_kv_test 'Řádek odmítnut'"));
    kvtest::exec(*other, QStringLiteral("create trigger t_radky_kv_test for t_radky active before insert position 10 as "
                                        "begin if (new.rad_txt = 'CHYBA') then exception e_kv_test; end"));
    // The snapshot is taken from the other connection, so it is the committed state before any
    // save.
    const QString before = snapshot(*other, gid);

    struct Case {
        const char *name;
        std::function<void()> prepare, release;
    };
    // Both are kept outside the cases so that the release step can end the other connection's
    // transaction after the checks.
    std::unique_ptr<db::Transaction> holder;
    std::unique_ptr<db::Query> holding;
    const Case cases[] = {
        // the new lines are refused after the header was updated and the old lines deleted
        {"line refused by the database", [&] { typeLine(0, QStringLiteral("CHYBA"), QStringLiteral("1"), QStringLiteral("21"), QStringLiteral("5")); },
         [] {}},
        // another user holds one of the old lines: their removal is refused
        {"old line locked by another user",
         [&] {
             holder = std::make_unique<db::Transaction>(other.get());
             holding = std::make_unique<db::Query>(other.get(), holder.get());
             holding->SetSQL(QStringLiteral("update t_radky set rad_txt = rad_txt where rad_gid = 602"));
             holding->ExecSQL();
             typeLine(0, QStringLiteral("Nový řádek"), QStringLiteral("1"), QStringLiteral("21"), QStringLiteral("5"));
         },
         [&] {
             // The query is reset before its transaction because it was built with the
             // transaction's pointer.
             holding.reset();
             holder->Rollback();
             holder.reset();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kvtest::DialogScript dialogs;
        openStored(gid, QChar(u'U'));
        // The number and delivery changes are real changes, so Yes attempts a save, and that save
        // fails.
        edtCislo()->setText(QStringLiteral("FV-ZMENA"));
        edtDodani()->setText(QStringLiteral("jinak"));
        c.prepare();
        dialogs.yes();
        w->reject();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(dialogs.texts().join(u'\n').contains(u8("Fakturu se nepodařilo uložit"))) << dialogs.texts().join(u'\n').toStdString();
        EXPECT_EQ(edtGID()->text(), gid);
        // Our own view: the old invoice and its lines; the lock is still held.
        EXPECT_EQ(snapshot(*IBDB, gid), before);
        EXPECT_EQ(scalar("select fak_cis || '|' || fak_dod from t_faktury where fak_gid = 501"), QStringLiteral("FV0001|Osobně"));
        EXPECT_EQ(scalar("select count(*) from t_radky where rad_fak_gid = 501"), QStringLiteral("2"));
        EXPECT_EQ(scalar("select count(*) from s_cache where cac_tgi = 501"), QStringLiteral("1"));
        c.release();

        // No then discards the invoice and closes the window. The other connection sees no change
        // and no lock rows.
        dialogs.no();
        w->reject();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(snapshot(*other, gid), before);
        EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select count(*) from s_cache")), QStringLiteral("0"));
    }
}

TEST_F(FakturaWindow, PrintedInvoicesShowNumberPartnerLinesAndRecapitulation)
{
    // The delivered templates, as the program folder holds them.
    ASSERT_TRUE(folder.copyDeliveredFiles());
    auto textOf = [](const QString &pdf) { return kvtest::pdfText(pdf); };

    kvtest::DialogScript dialogs;
    // An issued line invoice.
    openNew(0, 1);
    edtCislo()->setText(QStringLiteral("FV2026-17"));
    edtPARGID()->setText(QStringLiteral("301"));
    edtIC()->setText(QStringLiteral("04943210"));
    edtUlice()->setText(QStringLiteral("Karlova 15"));
    edtUCTGID()->setText(QStringLiteral("101"));
    typeLine(0, u8("Káva zrnková 1 kg"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("389"));
    typeLine(1, u8("Konzultace 'espresso'"), QStringLiteral("3"), QStringLiteral("21"), QStringLiteral("10,99"));
    const QString issued = folder.path(QStringLiteral("vydana.pdf"));
    // PrintToPdf writes the file. The template name is the type name plus "_" and the page, 0 for
    // lines and 1 for text.
    ASSERT_TRUE(w->PrintToPdf(issued));
    EXPECT_EQ(w->PrintTemplateName(), u8("Faktura vydaná_0"));
    QString text = textOf(issued);
    // 10 × 389 = 3 890 base at 12 %, 466,80 VAT and 4 356,80 total. 21 %: 32,97, 6,92, 39,89.
    // Totals 3 922,97, 473,72 and 4 396,69. The account prints with its bank code.
    for (const char *expected : {"FAKTURA", "FV2026-17", "Kavárna U Mostu s.r.o.", "Jana Dvořáková", "Káva zrnková 1 kg",
                                 "Konzultace 'espresso'", "Rekapitulace DPH", "12 %", "3 890,00", "466,80", "4 356,80",
                                 "21 %", "32,97", "6,92", "39,89", "3 922,97", "473,72", "4 396,69", "2801234578/0100"})
        EXPECT_TRUE(text.contains(u8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_LT(text.indexOf(u8("Káva zrnková")), text.indexOf(u8("Konzultace"))); // in the order entered
    dialogs.no();
    w->reject();

    // A received text invoice.
    openNew(1, 2);
    // The type text is set again after openNew for the received text invoice.
    cbxTypDokladu()->setText(u8("Faktura přijatá"));
    edtCislo()->setText(QStringLiteral("FP-2026/88"));
    edtPARGID()->setText(QStringLiteral("302"));
    memText()->setPlainText(u8("Vyúčtování elektřiny\nza listopad 2026"));
    edtDan()->setText(QStringLiteral("21"));
    edtCenaBD()->setText(QStringLiteral("2500"));
    w->edtCenaBDExit();
    const QString received = folder.path(QStringLiteral("prijata.pdf"));
    ASSERT_TRUE(w->PrintToPdf(received));
    EXPECT_EQ(w->PrintTemplateName(), u8("Faktura přijatá_1"));
    text = textOf(received);
    // 2 500 at 21 % gives 525 VAT and 3 025 total.
    for (const char *expected : {"PŘIJATÁ FAKTURA", "FP-2026/88", "Energie Vysočina a.s.", "Vyúčtování elektřiny",
                                 "za listopad 2026", "Rekapitulace DPH", "2 500,00", "525,00", "3 025,00"})
        EXPECT_TRUE(text.contains(u8(expected))) << expected << "\n" << text.toStdString();
    dialogs.no();
    w->reject();
}

TEST_F(FakturaWindow, LookUpsFillTheFieldsOfTheInvoiceKind)
{
    kvtest::DialogScript dialogs;
    // Series 203 has the same type but status '0', so it must not be listed. One row is expected.
    exec(u8("insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_pfx, def_rad, def_sta) values (203, 14, 1, 'X', '1', '0')"));
    openNew(0, 1);
    // One lookup panel and its grid serve every lookup field.
    auto *grid = w->pnlCombo->stgCombo;

    // Series: the active issued-invoice series of the unit.
    cbxTypDokladu()->clear();
    edtTYPGID()->clear();
    // Return in the emptied type field opens the panel with the active series.
    pressKey(cbxTypDokladu(), Qt::Key_Return);
    ASSERT_TRUE(w->pnlCombo->IsOpen());
    EXPECT_EQ(grid->RowCount(), 1);
    // Return in the grid takes the row into the name and key fields and closes the panel.
    pressKey(grid, Qt::Key_Return);
    EXPECT_FALSE(w->pnlCombo->IsOpen());
    EXPECT_EQ(cbxTypDokladu()->text(), u8("Faktura vydaná"));
    EXPECT_EQ(edtTYPGID()->text(), QStringLiteral("201"));

    // Partners: customers only on an issued invoice; the whole snapshot is taken.
    pressKey(cbxPartneri(), Qt::Key_Return);
    ASSERT_TRUE(w->pnlCombo->IsOpen());
    EXPECT_EQ(grid->RowCount(), 1);
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(cbxPartneri()->text(), u8("Kavárna U Mostu s.r.o."));
    EXPECT_EQ(edtPARGID()->text(), QStringLiteral("301"));
    EXPECT_EQ(edtUlice()->text(), QStringLiteral("Karlova 15"));
    EXPECT_EQ(edtDIC()->text(), QStringLiteral("CZ04943210"));
    EXPECT_EQ(edtSidlo()->text(), QStringLiteral("Karlova 15, Praha 1"));
    // Backspace drops the partner but keeps the snapshot.
    pressKey(cbxPartneri(), Qt::Key_Backspace);
    EXPECT_TRUE(cbxPartneri()->text().isEmpty());
    EXPECT_TRUE(edtPARGID()->text().isEmpty());
    EXPECT_EQ(edtUlice()->text(), QStringLiteral("Karlova 15"));

    // Own account with its bank and currency; leaving the field sets the payment method.
    cbxPlatba()->setText(u8("Dobírkou"));
    pressKey(cbxUcet(), Qt::Key_Return);
    ASSERT_TRUE(w->pnlCombo->IsOpen());
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(edtUCTGID()->text(), QStringLiteral("101"));
    EXPECT_EQ(edtCisloUctu()->text(), QStringLiteral("2801234578"));
    EXPECT_EQ(edtKodBanky()->text(), QStringLiteral("0100"));
    EXPECT_EQ(edtMena()->text(), u8("Kč"));
    // Leaving with an account sets "Převodem". After Delete clears the account, leaving sets "V
    // hotovosti".
    w->cbxUcetExit();
    EXPECT_EQ(cbxPlatba()->text(), u8("Převodem"));
    pressKey(cbxUcet(), Qt::Key_Delete);
    w->cbxUcetExit();
    EXPECT_EQ(cbxPlatba()->text(), u8("V hotovosti"));

    // Constant symbol: only the code is taken.
    pressKey(cbxKS(), Qt::Key_Return);
    ASSERT_TRUE(w->pnlCombo->IsOpen());
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(cbxKS()->text(), QStringLiteral("0008"));
    EXPECT_TRUE(Edit1()->text().isEmpty());

    // On a received invoice the partners are the suppliers.
    dialogs.no();
    w->reject();
    openNew(0, 2);
    pressKey(cbxPartneri(), Qt::Key_Return);
    ASSERT_TRUE(w->pnlCombo->IsOpen());
    EXPECT_EQ(grid->RowCount(), 1);
    // Grid column 1 holds the partner's name.
    EXPECT_EQ(grid->Cell(1, 0), u8("Energie Vysočina a.s."));
    // Escape closes the panel without taking anything.
    pressKey(grid, Qt::Key_Escape);
    EXPECT_FALSE(w->pnlCombo->IsOpen());
    dialogs.no();
    w->reject();
}

TEST_F(FakturaWindow, CopyIsStoredAsANewInvoice)
{
    const QString gid = storeLineInvoice();
    const QString before = snapshot(*IBDB, gid);
    kvtest::DialogScript dialogs;
    // Mode 'I' with a stored invoice's fields and lines, and SaveAsNew set, makes the save insert
    // a new invoice with the lines shown.
    openStored(gid, QChar(u'I'));
    w->SaveAsNew = true;
    edtCislo()->setText(QStringLiteral("FV0002"));
    EXPECT_EQ(stgRadky()->RowCount(), 2);
    dialogs.yes();
    w->reject();
    EXPECT_FALSE(w->isVisible());
    const QString copy = edtGID()->text();
    EXPECT_NE(copy, gid);
    // SaveAsNew is cleared after the copy is saved.
    EXPECT_FALSE(w->SaveAsNew);
    EXPECT_EQ(scalar("select fak_cis from t_faktury where fak_gid = " + copy), QStringLiteral("FV0002"));
    EXPECT_EQ(scalar("select count(*) from t_radky where rad_fak_gid = " + copy), QStringLiteral("2"));
    // The original is untouched, and no lock exists because mode 'I' never takes one.
    EXPECT_EQ(snapshot(*IBDB, gid), before);
    EXPECT_EQ(scalar("select count(*) from s_cache"), QStringLiteral("0"));
}

TEST_F(FakturaWindow, TypedLineNumbersAreStoredExactlyOrRefusedByName)
{
    struct Case {
        int column;
        const char *text;
        const char *stored;  // the stored column's value, or nullptr: refused
        const char *message; // a part of the refusal
    };
    // Accepted are a point or space for thousands with a decimal comma, a comma for thousands with
    // a decimal point, a short fraction padded out, and a rate with a leading zero. Refused are an
    // inner sign, a lone sign, twenty digits, an exponent, a fractional rate and a price with
    // three decimals.
    const Case cases[] = {
        {Price, "1.210,50", "1210.50", nullptr},
        {Price, "1,000.50", "1000.50", nullptr},
        {Price, "1 210,5", "1210.50", nullptr},
        {Qty, "1,5", "1.500", nullptr},
        {Rate, "021", "21", nullptr},
        {Price, "10-5", nullptr, "Řádek 1, Cena BD/ks: „10-5“ není číslo."},
        {Price, "+", nullptr, "Řádek 1, Cena BD/ks: „+“ není číslo."},
        {Price, "12345678901234567890", nullptr, "Řádek 1, Cena BD/ks: číslo „12345678901234567890“ je příliš velké"},
        {Qty, "1e3", nullptr, "Řádek 1, Množství: „1e3“ není číslo."},
        {Rate, "10,5", nullptr, "Řádek 1, Sazba DPH: „10,5“ není sazba DPH v celých procentech."},
        {Price, "10,999", nullptr, "Řádek 1, Cena BD/ks: číslo „10,999“ má víc desetinných míst"},
    };
    // The stored column for each grid column, indexed by Col from Text to Price.
    const char *const storedColumn[] = {"rad_txt", "rad_mno", "rad_dan", "rad_cks"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        kvtest::DialogScript dialogs;
        openNew(0);
        // The defaults form a valid line, and only the case's cell is replaced.
        QString cells[] = {u8("Položka"), QStringLiteral("1"), QStringLiteral("21"), QStringLiteral("100")};
        cells[c.column] = u8(c.text);
        typeLine(0, cells[0], cells[1], cells[2], cells[3]);
        edtCislo()->setText(QStringLiteral("FV0100"));
        w->SaveInvoice();
        if (c.stored) {
            EXPECT_FALSE(w->InvoiceSaveFailed);
            // Concatenating with '' returns the column as text with its stored decimals, so
            // 1210.50 and 1.500 compare exactly.
            EXPECT_EQ(scalar(QStringLiteral("select %1 || '' from t_radky").arg(QString::fromLatin1(storedColumn[c.column]))), u8(c.stored));
            // Both tables are emptied so the next case's counts start from nothing.
            exec(QStringLiteral("delete from t_radky"));
            exec(QStringLiteral("delete from t_faktury"));
        } else {
            // A refused number stores nothing and leaves edtGID empty. The message names the row,
            // the column and the text.
            EXPECT_TRUE(w->InvoiceSaveFailed);
            EXPECT_TRUE(dialogs.texts().join(u'\n').contains(u8(c.message))) << dialogs.texts().join(u'\n').toStdString();
            EXPECT_TRUE(edtGID()->text().isEmpty());
            EXPECT_EQ(scalar("select count(*) from t_faktury"), QStringLiteral("0"));
            EXPECT_EQ(scalar("select count(*) from t_radky"), QStringLiteral("0"));
            // The typed text is still there to correct.
            EXPECT_EQ(stgRadky()->Cell(c.column, 0), u8(c.text));
        }
        dialogs.no();
        w->reject();
    }
}

TEST_F(FakturaWindow, TextInvoiceRateAndTotalAreReadAsNumbers)
{
    kvtest::DialogScript dialogs;
    openNew(1);
    memText()->setPlainText(u8("Práce"));
    // Leaving the base with an empty rate writes "0"; typing 21 behind it gives "021".
    edtCenaBD()->setText(QStringLiteral("1000"));
    w->edtCenaBDExit();
    EXPECT_EQ(edtDan()->text(), QStringLiteral("0"));
    // "021" is read as 21: 1 000 × 1,21 = 1 210, with 210 VAT.
    edtDan()->setText(QStringLiteral("021"));
    w->edtDanExit();
    EXPECT_EQ(edtCenaDP()->text(), u8("1 210,00 Kč"));
    EXPECT_EQ(stgSouhrn()->Cell(3, 0), u8("210,00 Kč"));
    EXPECT_EQ(stgSouhrn()->Cell(5, 0), u8("1 210,00 Kč"));
    // A total typed over with a point for thousands is read as typed.
    edtCenaDP()->setText(QStringLiteral("1.200,50"));
    w->btnRecalcClick();
    EXPECT_EQ(lblDPH()->text(), u8("200,50 Kč"));
    edtCislo()->setText(QStringLiteral("FV0102"));
    w->SaveInvoice();
    ASSERT_FALSE(w->InvoiceSaveFailed);
    const QString gid = edtGID()->text();
    // The same figures also fill the 21 % columns: cc2 1200.50, cb2 1000.00, cd2 200.50.
    EXPECT_EQ(scalar("select fak_ccs || '|' || fak_ccd || '|' || fak_cc2 || '|' || fak_cb2 || '|' || fak_cd2 from t_faktury where fak_gid = " + gid),
              QStringLiteral("1200.50|200.50|1200.50|1000.00|200.50"));
    EXPECT_EQ(scalar("select rad_dan || '|' || rad_cdp from t_radky where rad_fak_gid = " + gid), QStringLiteral("21|1200.50"));

    // A total or base that is no number is refused by name; nothing is changed.
    const QString before = snapshot(*IBDB, gid);
    // Each bad value is left through the handler that leaving its own field calls.
    const std::function<void()> recalc = [&] { w->btnRecalcClick(); }, baseExit = [&] { w->edtCenaBDExit(); },
                                rateExit = [&] { w->edtDanExit(); };
    for (const auto &[edit, text, message, leave] :
         {std::tuple{edtCenaDP(), "10-5", "Cena včetně DPH: „10-5“ není číslo.", recalc},
          std::tuple{edtCenaBD(), "1e3", "Cena bez DPH: „1e3“ není číslo.", baseExit},
          std::tuple{edtDan(), "abc", "Sazba DPH %: „abc“ není sazba DPH v celých procentech.", rateExit}}) {
        SCOPED_TRACE(text);
        // The earlier value is restored after each case, so the next one starts from a valid
        // invoice.
        const QString kept = edit->text();
        edit->setText(u8(text));
        leave();
        EXPECT_EQ(edit->text(), u8(text)); // never turned into 0
        w->SaveInvoice();
        EXPECT_TRUE(w->InvoiceSaveFailed);
        EXPECT_TRUE(dialogs.wasShown(u8(message))) << dialogs.texts().join(u'\n').toStdString();
        EXPECT_EQ(snapshot(*IBDB, gid), before);
        edit->setText(kept);
    }
    dialogs.no();
    w->reject();
}

TEST_F(FakturaWindow, TypedDatesAreCheckedBeforeAnythingIsSent)
{
    struct Case {
        const char *edit; // the date edit, by name
        const char *text;
        const char *message;
    };
    // Year 1, 31 February and month 13 are each invalid in a different date field.
    const Case cases[] = {
        {"dteSpl", "1.1.1", "Datum splatnosti: „1.1.1“ není platné datum"},
        {"dteVys", "31.02.2024", "Datum vystavení: „31.02.2024“ není platné datum"},
        {"dteZdp", "1.13.2024", "Datum zdanitelného plnění: „1.13.2024“ není platné datum"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        kvtest::DialogScript dialogs;
        openNew(0);
        typeLine(0, u8("Káva"), QStringLiteral("1"), QStringLiteral("21"), QStringLiteral("100"));
        edtCislo()->setText(QStringLiteral("FV0103"));
        // The text is set directly, bypassing SetDate, as typing would.
        kvtest::child<records::DateEdit>(w, c.edit)->setText(u8(c.text));
        dialogs.yes();
        w->reject();
        // Yes does not save: the window stays open with the message, and no invoice exists.
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(dialogs.texts().join(u'\n').contains(u8(c.message))) << dialogs.texts().join(u'\n').toStdString();
        EXPECT_EQ(scalar("select count(*) from t_faktury"), QStringLiteral("0"));
        dialogs.no();
        w->reject();
    }
    // A date typed without leading zeros is stored in full.
    kvtest::DialogScript dialogs;
    openNew(0);
    edtCislo()->setText(QStringLiteral("FV0104"));
    // Dates without leading zeros are padded. The database returns them as ISO text when
    // concatenated.
    dteVys()->setText(QStringLiteral("5.3.2026"));
    dteSpl()->setText(QStringLiteral("19.3.2026"));
    w->SaveInvoice();
    ASSERT_FALSE(w->InvoiceSaveFailed);
    EXPECT_EQ(scalar("select fak_dvy || '|' || fak_dsp from t_faktury"), QStringLiteral("2026-03-05|2026-03-19"));
    dialogs.no();
    w->reject();
}

TEST_F(FakturaWindow, NewInvoiceTakesItsDatesFromItsOwnIssueDate)
{
    WriteSplatnost(14);
    WriteZDP(2);
    // The stored due date 18.09.2026 is kept when the invoice opens in mode 'I'.
    const QString gid = storeLineInvoice(); // due 18.09.2026
    kvtest::DialogScript dialogs;
    openStored(gid, QChar(u'I'));
    EXPECT_EQ(dteSpl()->text(), QStringLiteral("18.09.2026"));
    dialogs.no();
    w->reject();

    // The next new invoice: both dates from its issue date at once, not the invoice's before.
    const QDate issue = QDate::currentDate();
    openNew(0);
    EXPECT_EQ(dteSpl()->Date(), issue.addDays(14));
    EXPECT_EQ(dteZdp()->Date(), issue.addDays(16));
    // And again whenever the issue date changes, without leaving the field.
    dteVys()->SetDate(issue.addDays(-3));
    EXPECT_EQ(dteSpl()->Date(), issue.addDays(11));
    EXPECT_EQ(dteZdp()->Date(), issue.addDays(13));
    dialogs.no();
    w->reject();
}

TEST_F(FakturaWindow, LongTextInvoiceBodyIsStoredAsItIs)
{
    kvtest::DialogScript dialogs;
    openNew(1);
    QString body;
    // Numbered lines of about forty-five characters are added until the text is at least 70 000
    // long.
    for (int i = 0; body.size() < 70000; ++i)
        body += QStringLiteral("Řádek %1: položka 'dle smlouvy' za 100,- Kč\n").arg(i);
    memText()->setPlainText(body);
    edtDan()->setText(QStringLiteral("21"));
    edtCenaBD()->setText(QStringLiteral("1000"));
    w->edtCenaBDExit();
    edtCislo()->setText(QStringLiteral("FV0105"));
    w->SaveInvoice();
    ASSERT_FALSE(w->InvoiceSaveFailed) << dialogs.texts().join(u'\n').toStdString();
    const QString gid = edtGID()->text();
    QString stored = body;
    // The stored text has CRLF line ends. Its line's rad_poz lacks the final CRLF, hence the chop.
    stored.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    // A separate connection reads it, so the long text was committed.
    auto other = kvtest::connect(folder.databasePath());
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select fak_poz from t_faktury where fak_gid = ") + gid), stored);
    stored.chop(2);
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select rad_poz from t_radky where rad_fak_gid = ") + gid), stored);
    dialogs.no();
    w->reject();
}

TEST_F(FakturaWindow, PrintedRecapitulationHasARowForEveryRateAndAddsUp)
{
    // The delivered .pts templates are copied from the source tree into the folder's own forms
    // directory.
    const QDir delivered(QStringLiteral(KV_SOURCE_DIR "/dist/") + u8("Formuláře"));
    QDir(folder.dir()).mkpath(u8("Formuláře"));
    for (const QString &file : delivered.entryList({QStringLiteral("*.pts")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(delivered.filePath(file), folder.path(u8("Formuláře/") + file)));
    kvtest::DialogScript dialogs;
    openNew(0, 1);
    edtCislo()->setText(QStringLiteral("FV2026-18"));
    typeLine(0, u8("Servis"), QStringLiteral("3"), QStringLiteral("21"), QStringLiteral("10,99"));
    typeLine(1, u8("Kniha"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("1000"));
    const QString pdf = folder.path(QStringLiteral("rekap.pdf"));
    ASSERT_TRUE(w->PrintToPdf(pdf)) << dialogs.texts().join(u'\n').toStdString();
    const QString text = kvtest::pdfText(pdf, 0, true);
    // The 10 % line has its own row; the VAT total is that of every row.
    for (const char *expected : {"12 % 0,00 0,00 0,00", "21 % 32,97 6,92 39,89", "10 % 1 000,00 100,00 1 100,00",
                                 "Celkem bez DPH: 1 032,97", "DPH celkem: 106,92", "Celkem k úhradě: 1 139,89"})
        EXPECT_TRUE(text.contains(u8(expected))) << expected << "\n" << text.toStdString();
    // The 0 % row may print with or without a space before the percent sign.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b0 ?% 0,00 0,00 0,00")))) << text.toStdString();
    dialogs.no();
    w->reject();
}

namespace {

// The program's real message boxes, each answered by one key sent through the event loop the
// box runs, as a user answers it: the nested event loop of a real box and the focus it takes
// included.
class KeyAnsweredDialogs : public kv::DialogBackend {
public:
    // The constructor installs this object as the dialog backend and keeps the previous one, which
    // the destructor restores. Instances must therefore end in the reverse order they were made.
    explicit KeyAnsweredDialogs(int key) : m_key(key), m_previous(kv::setDialogBackend(this)) {}
    ~KeyAnsweredDialogs() override { kv::setDialogBackend(m_previous); }

    kv::Button message(kv::MsgKind kind, const QString &caption, const QString &text, kv::Buttons buttons) override
    {
        // The text is recorded before the box runs, so the test can count the messages even if a
        // key closes them early.
        texts << text;
        std::unique_ptr<QMessageBox> box = kv::makeMessageBox(kind, caption, text, buttons);
        // The QPointer is the timer's context: if the box is gone before the timer fires, the call
        // is skipped.
        QPointer<QMessageBox> target(box.get());
        // A zero timer fires inside the nested loop that exec() starts, so the key arrives while
        // the box is really running.
        QTimer::singleShot(0, target, [target, key = m_key] {
            // The box takes the focus from the widget that had it, as on a real display.
            QApplication::setActiveWindow(target);
            target->setFocus(Qt::ActiveWindowFocusReason);
            // The key goes to the box's focus widget, usually its default button, and otherwise to
            // the box itself.
            QWidget *receiver = target->focusWidget() ? target->focusWidget() : target.data();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(receiver, &press);
        });
        box->exec();
        // The button the key triggered is turned into the backend's answer.
        return kv::messageBoxAnswer(*box, buttons);
    }
    // Text queries are always refused, and other dialogs run as they would.
    bool query(const QString &, const QString &, QString &, bool) override { return false; }
    int modal(QDialog &dialog) override { return dialog.exec(); }

    QStringList texts;

private:
    int m_key;
    kv::DialogBackend *m_previous;
};

} // namespace

TEST_F(FakturaWindow, NoTextTypedIntoALineCellEndsTheWindow)
{
    struct Case {
        int column;
        const char *text;
    };
    // Exponents, letters and signs in the quantity, rate and price columns.
    const Case cases[] = {{Qty, "1e3"}, {Qty, "abc"}, {Rate, "1e3"}, {Price, "1e3"}, {Price, "--"}};
    for (const Case &c : cases) {
        // Each text is tried twice, once answering the message with Enter and once with Escape.
        for (int answer : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
            SCOPED_TRACE(std::string(c.text) + (answer == Qt::Key_Return ? " Enter" : " Esc"));
            openNew(0);
            kv::EditGrid *g = stgRadky();
            g->SetCell(Text, 0, u8("Položka"));
            g->setFocus();
            g->SetCurrentCell(c.column, 0);
            // edit() opens the real cell editor, which the test then finds in the viewport.
            g->edit(g->model()->index(0, c.column));
            auto *editor = g->viewport()->findChild<QLineEdit *>();
            ASSERT_NE(editor, nullptr);
            editor->setFocus();
            editor->setText(u8(c.text));
            {
                // The key-answering backend is active only inside this scope, for the Tab press.
                KeyAnsweredDialogs dialogs(answer);
                pressKey(editor, Qt::Key_Tab);
                QApplication::processEvents();
                // Exactly one message is expected: the refusal does not repeat after it is
                // answered.
                ASSERT_EQ(dialogs.texts.size(), 1);
                EXPECT_TRUE(dialogs.texts.first().contains(u8("není číslo"))) << dialogs.texts.first().toStdString();
            }
            // The window lives on with what was typed, the line without amounts.
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(g->Cell(c.column, 0), u8(c.text));
            // The text stays in the cell and the line has no computed total.
            EXPECT_TRUE(g->Cell(With, 0).isEmpty());
            // The script backend takes over once the key backend's scope has ended.
            kvtest::DialogScript script;
            script.no();
            w->reject();
            EXPECT_FALSE(w->isVisible());
        }
    }
}

TEST_F(FakturaWindow, ALineInvoiceGivenATextElsewhereIsShownAndKeptByItsLines)
{
    const QString gid = storeLineInvoice();
    // The text another program wrote into the invoice.
    exec(u8("update t_faktury set fak_poz = 'Poznámka k faktuře' where fak_gid = 501"));
    const QString before = snapshot(*IBDB, gid);

    // The opener picks the text page by the text; the window shows the invoice's lines anyway,
    // and closed without a change with the default answer it writes nothing.
    kvtest::DialogScript dialogs;
    openStored(gid, QChar(u'U'));
    // The window switches back to the line page because the invoice has lines, and the text page
    // is disabled.
    EXPECT_EQ(pgcFaktura()->currentIndex(), 0);
    EXPECT_FALSE(pgcFaktura()->isTabEnabled(1));
    EXPECT_EQ(stgRadky()->RowCount(), 2);
    EXPECT_EQ(stgRadky()->Cell(Text, 1), u8("Doprava"));
    // Yes with no change writes nothing, and closing still releases the lock.
    dialogs.yes();
    w->reject();
    EXPECT_FALSE(w->isVisible());
    auto other = kvtest::connect(folder.databasePath());
    EXPECT_EQ(snapshot(*other, gid), before);
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select count(*) from s_cache")), QStringLiteral("0"));

    // A change stores the lines shown and keeps the text.
    openStored(gid, QChar(u'U'));
    edtDodani()->setText(u8("Poštou"));
    dialogs.yes();
    w->reject();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select fak_dod || '|' || fak_poz from t_faktury where fak_gid = 501")),
              u8("Poštou|Poznámka k faktuře"));
    // The lines shown are stored again: 2057 + 224 = 2281.00, and the text is kept.
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select count(*) || '|' || sum(rad_cdp) from t_radky where rad_fak_gid = 501")),
              QStringLiteral("2|2281.00"));

    // Printing an unchanged invoice writes nothing either.
    const QString printed = snapshot(*other, gid);
    openStored(gid, QChar(u'U'));
    // SaveInvoice on an unchanged invoice succeeds without writing anything.
    w->SaveInvoice();
    EXPECT_FALSE(w->InvoiceSaveFailed);
    EXPECT_EQ(snapshot(*IBDB, gid), printed);
    dialogs.no();
    w->reject();
}

TEST_F(FakturaWindow, ASaveRefusesWhatAnotherUserCommittedMeanwhile)
{
    const QString gid = storeLineInvoice();
    kvtest::DialogScript dialogs;
    openStored(gid, QChar(u'U'));
    // Another user changed the invoice after the window showed it (its lock was released by
    // "Uvolnit záznamy" meanwhile, say).
    auto other = kvtest::connect(folder.databasePath());
    // The other connection commits its change after the window has read the invoice.
    kvtest::exec(*other, u8("update t_faktury set fak_dod = 'Kurýrem' where fak_gid = 501"));
    const QString theirs = snapshot(*other, gid);

    edtCislo()->setText(QStringLiteral("FV-ZMENA"));
    dialogs.yes();
    w->reject();
    EXPECT_TRUE(w->isVisible()) << "the window stays open with the user's values";
    EXPECT_TRUE(dialogs.texts().join(u'\n').contains(u8("Fakturu mezitím změnil jiný uživatel"))) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(edtCislo()->text(), QStringLiteral("FV-ZMENA"));
    dialogs.no();
    w->reject();
    // The other user's committed change survives the refused save and the discarding close.
    EXPECT_EQ(snapshot(*other, gid), theirs);
}
