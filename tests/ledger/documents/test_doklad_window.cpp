// The document window on a real database: activation, look-ups, number draw, VAT, saving,
// invoice link, closing, required fields, date warnings.
#include "test_doklad_support.h"
#include "ledger/registers/frmTable.h"

#include "ledger/core/uLedgerIni.h"
#include "ledger/documents/uFormPrint.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

using kvtest::DokladTest;

TEST_F(DokladTest, ActivationFillsRatesBalancesWordsAndPrintSettings)
{
    const QString year = CurrentYear;
    exec(QStringLiteral("insert into t_doklady (dok_gid, dok_def_gid, dok_uni_gid, dok_dat, dok_sum, dok_sta) values (901, 1, 1, '01.01.%1', 1000.50, '1')").arg(year));
    exec(QStringLiteral("insert into t_doklady (dok_gid, dok_def_gid, dok_uni_gid, dok_dat, dok_sum, dok_sta) values (902, 2, 1, '02.01.%1', 200.25, '1')").arg(year));
    exec(QStringLiteral("insert into t_doklady (dok_gid, dok_def_gid, dok_uni_gid, dok_dat, dok_sum, dok_sta) values (903, 3, 1, '02.01.%1', 5000, 'D')").arg(year));
    // Another year and another unit do not count.
    exec(QStringLiteral("insert into t_doklady (dok_gid, dok_def_gid, dok_uni_gid, dok_dat, dok_sum, dok_sta) values (904, 1, 1, '02.01.2001', 7, '1')"));
    exec(QStringLiteral("insert into t_doklady (dok_gid, dok_def_gid, dok_uni_gid, dok_dat, dok_sum, dok_sta) values (905, 1, 2, '02.01.%1', 9, '1')").arg(year));

    kvtest::DialogScript dialogs;
    openNew();
    rceCenaSD()->setText(QStringLiteral("1210"));
    w->FillOnActivate = 1;
    w->FormActivate();
    EXPECT_EQ(w->FillOnActivate, 0);
    ASSERT_EQ(lbxDPH()->count(), 3);
    EXPECT_EQ(lbxDPH()->item(0)->text(), QStringLiteral("0%"));
    EXPECT_EQ(lbxDPH()->item(1)->text(), QStringLiteral("21%"));
    EXPECT_EQ(lbxDPH()->item(2)->text(), QStringLiteral("12%"));
    EXPECT_EQ(lblStatPokl()->text(), QStringLiteral("800,25 Kč"));
    EXPECT_EQ(lblStatBan()->text(), QStringLiteral("5 000,00 Kč")); // every status counts
    EXPECT_EQ(lblSlovySD()->text(), QStringLiteral("Jedentisícdvěstědesetkorun"));
    EXPECT_TRUE(btnPrint()->isEnabled());
    EXPECT_FALSE(DocumentPrintSql.isEmpty());

    // A later activation in the same showing changes nothing.
    rceCenaSD()->setText(QStringLiteral("5"));
    w->FormActivate();
    EXPECT_EQ(lblSlovySD()->text(), QStringLiteral("Jedentisícdvěstědesetkorun"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(DokladTest, NewIncomeDocumentIsDrawnComputedSavedUpdatedLinkedAndUnlinked)
{
    kvtest::DialogScript dialogs;
    openNew();

    // Series look-up: only active document series of the unit with a cash desk or account.
    w->cbxTypDokladuButtonClick();
    ASSERT_TRUE(w->pnlCombo->IsOpen());
    EXPECT_EQ(w->pnlCombo->stgCombo->RowCount(), 3); // income, expense, bank income; not the invoice or the hidden series
    pick(1, QStringLiteral("Příjmový pokladní doklad"));
    EXPECT_EQ(cbxTypDokladu()->text(), QStringLiteral("Příjmový pokladní doklad"));
    EXPECT_EQ(edtTYPGID()->text(), QStringLiteral("1"));
    EXPECT_EQ(edtUCTGID()->text(), QStringLiteral("1"));

    // Number: drawn and committed at once; a second draw asks first.
    w->edtCisloKeyDown(Qt::Key_Return);
    EXPECT_EQ(edtCislo()->text(), QStringLiteral("PD20042"));
    EXPECT_EQ(scalar(QStringLiteral("select def_rad from t_def where def_gid = 1")), QStringLiteral("0042"));
    dialogs.cancel();
    w->edtCisloKeyDown(Qt::Key_Return);
    EXPECT_EQ(edtCislo()->text(), QStringLiteral("PD20042"));
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Doklad má již přidělené číslo. Chcete přidělit další?")));
    w->edtCisloExit();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Doklad č.: PD20042"));

    // VAT from the total, then a rate from the list, then from the base.
    cbxDPH()->setText(QStringLiteral("21%"));
    rceCenaSD()->setText(QStringLiteral("1000"));
    w->rceCenaSDExit();
    EXPECT_EQ(rceCenaBD()->text(), QStringLiteral("826,45"));
    EXPECT_EQ(rceDPH()->text(), QStringLiteral("173,55"));
    EXPECT_EQ(lblSlovySD()->text(), QStringLiteral("Jedentisíckorun"));
    w->cbxDPHButtonClick();
    ASSERT_TRUE(lbxDPH()->isVisible());
    EXPECT_EQ(lbxDPH()->currentItem()->text(), QStringLiteral("21%"));
    lbxDPH()->setCurrentRow(0);
    w->lbxDPHKeyDown(Qt::Key_Return);
    EXPECT_FALSE(lbxDPH()->isVisible());
    EXPECT_EQ(cbxDPH()->text(), QStringLiteral("0%"));
    EXPECT_EQ(rceCenaBD()->text(), QStringLiteral("1 000,00"));
    EXPECT_EQ(rceDPH()->text(), QString());
    cbxDPH()->setText(QStringLiteral("21%"));
    rceCenaBD()->setText(QStringLiteral("1000,5"));
    w->rceCenaBDExit();
    EXPECT_EQ(rceCenaSD()->text(), QStringLiteral("1 210,61")); // 1210,605 half away from zero
    EXPECT_EQ(rceDPH()->text(), QStringLiteral("210,11"));
    EXPECT_EQ(lblSlovySD()->text(), QStringLiteral("Jedentisícdvěstědesetkorunšedesátjedenhaléř"));

    // Partner and group (the group's "include in the tax base" ticks the box).
    w->cbxPartneriButtonClick();
    pick(1, QStringLiteral("Novák a syn s.r.o."));
    EXPECT_EQ(edtPARGID()->text(), QStringLiteral("1"));
    w->cbxUcKodButtonClick();
    EXPECT_EQ(w->pnlCombo->stgCombo->RowCount(), 2); // income groups only
    pick(1, QStringLiteral("Vklad podnikatele"));
    EXPECT_EQ(edtUCKGID()->text(), QStringLiteral("2"));
    EXPECT_FALSE(chbDP()->isChecked());
    memPoz()->setPlainText(QStringLiteral("Záloha na 'velkou' zakázku"));

    // First save: an insert with the key from the procedure.
    w->SaveDocument();
    ASSERT_FALSE(DocumentSaveFailed) << dialogs.texts().join(u'\n').toStdString();
    const QString key = edtGID()->text();
    ASSERT_FALSE(key.isEmpty());
    const QString row = QStringLiteral("select dok_cis || '|' || dok_dat || '|' || dok_why || '|' || dok_sum || '|' || dok_pbd || '|' || "
                                       "dok_pda || '|' || dok_dph || '|' || dok_zdp || '|' || dok_cac || '|' || dok_sta || '|' || "
                                       "dok_def_gid || '|' || dok_par_gid || '|' || dok_uck_gid || '|' || dok_uct_gid || '|' || "
                                       "dok_uni_gid || '|' || dok_slo from t_doklady where dok_gid = ")
        + key;
    const QDate today = QDate::currentDate();
    EXPECT_EQ(scalar(row), QStringLiteral("PD20042|%1|Záloha na 'velkou' zakázku|1210.61|1000.50|210.11|21.00|N|N|1|1|1|2|1|1|"
                                          "Jedentisícdvěstědesetkorunšedesátjedenhaléř")
                               .arg(today.toString(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_EQ(CurrentYear, QString::number(today.year()));
    EXPECT_EQ(CurrentMonth, today.month());

    // Link to an invoice of the partner (the newest due date first), the purpose line on leaving.
    w->btnFakturaClick();
    ASSERT_TRUE(w->pnlCombo->IsOpen());
    EXPECT_EQ(w->pnlCombo->stgCombo->Cell(1, 0), QStringLiteral("FV0002"));
    pick(1, QStringLiteral("FV0001"));
    EXPECT_EQ(edtFAKGID()->text(), QStringLiteral("1"));
    w->cbxFakturaExit();
    EXPECT_TRUE(memPoz()->toPlainText().endsWith(QStringLiteral("\nÚhrada faktury č.:FV0001")));

    // Second save in the same showing: an update of the same row, and the link.
    dialogs.yes();
    w->reject();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_doklady")), 1);
    EXPECT_EQ(edtGID()->text(), key);
    EXPECT_TRUE(scalar(QStringLiteral("select dok_why from t_doklady where dok_gid = ") + key).endsWith(QStringLiteral("FV0001")));
    EXPECT_EQ(scalar(QStringLiteral("select mdf_fak_gid || '/' || mdf_uni_gid from m_dokfak where mdf_dok_gid = ") + key),
              QStringLiteral("1/1"));

    // Editing it again: another invoice replaces the link; Backspace removes it at once.
    w->FillOnActivate = 1;
    w->show();
    w->btnFakturaClick();
    pick(1, QStringLiteral("FV0002"));
    w->SaveDocument();
    EXPECT_EQ(count(QStringLiteral("select count(*) from m_dokfak where mdf_dok_gid = ") + key), 1);
    EXPECT_EQ(scalar(QStringLiteral("select mdf_fak_gid from m_dokfak where mdf_dok_gid = ") + key), QStringLiteral("2"));
    w->cbxFakturaKeyDown(Qt::Key_Backspace);
    EXPECT_TRUE(cbxFaktura()->text().isEmpty());
    EXPECT_TRUE(edtFAKGID()->text().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from m_dokfak")), 0);
    dialogs.no();
    w->reject();
    EXPECT_EQ(count(QStringLiteral("select count(*) from m_dokfak")), 0);
}

TEST_F(DokladTest, AmountsShowTheListFormatWhenTheFieldIsLeft)
{
    kvtest::DialogScript dialogs;
    openNew();
    QApplication::setActiveWindow(w);
    cbxDPH()->setText(QStringLiteral("21%"));
    rceCenaSD()->setFocus();
    ASSERT_TRUE(rceCenaSD()->hasFocus());
    rceCenaSD()->setText(QStringLiteral("1990,5"));
    memPoz()->setFocus(); // leaving the total computes the base and VAT
    EXPECT_EQ(rceCenaSD()->text(), QStringLiteral("1 990,50"));
    EXPECT_EQ(rceCenaBD()->text(), QStringLiteral("1 645,04"));
    EXPECT_EQ(rceDPH()->text(), QStringLiteral("345,46"));
    // Back in the field the amount is plain text to type over; it reads the same.
    rceCenaSD()->setFocus();
    EXPECT_EQ(rceCenaSD()->text(), QStringLiteral("1990,5"));
    memPoz()->setFocus();
    EXPECT_EQ(rceCenaSD()->text(), QStringLiteral("1 990,50"));
    EXPECT_EQ(rceCenaSD()->Value(), *db::Decimal::parse(QStringLiteral("1990.5")));
    // Text that is no amount stays for the user to mend.
    rceCenaSD()->setFocus();
    rceCenaSD()->setText(QStringLiteral("1,2,3"));
    memPoz()->setFocus();
    EXPECT_EQ(rceCenaSD()->text(), QStringLiteral("1,2,3"));
}

TEST_F(DokladTest, InvoiceLookupNeedsSeriesAndPartner)
{
    kvtest::DialogScript dialogs;
    openNew();
    w->btnFakturaClick(); // no series
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("V dokladu nejsou vyplněny všechny potřebné položky.")});
    EXPECT_FALSE(w->pnlCombo->IsOpen());

    w->cbxTypDokladuButtonClick();
    pick(1, QStringLiteral("Příjmový pokladní doklad"));
    cbxFaktura()->setText(QStringLiteral("FV0009"));
    edtFAKGID()->setText(QStringLiteral("9"));
    w->btnFakturaClick(); // no partner: the field and its key are emptied
    EXPECT_FALSE(w->pnlCombo->IsOpen());
    EXPECT_TRUE(cbxFaktura()->text().isEmpty());
    EXPECT_TRUE(edtFAKGID()->text().isEmpty());

    // The group look-up without a series cannot run.
    dialogs.clearShown();
    edtTYPGID()->clear();
    w->cbxUcKodButtonClick();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("V dokladu nejsou vyplněny všechny nutné položky.")});

    // Leaving the invoice field with text appends the line each time.
    memPoz()->setPlainText(QStringLiteral("Platba"));
    cbxFaktura()->setText(QStringLiteral("FV0001"));
    for (int i = 0; i < 3; ++i)
        w->cbxFakturaExit();
    EXPECT_EQ(memPoz()->toPlainText().count(QStringLiteral("Úhrada faktury č.:FV0001")), 3);
}

TEST_F(DokladTest, RequiredFieldsInOrderAndClosingYesNoCancel)
{
    kvtest::DialogScript dialogs;
    openNew();
    dteDatum()->clear();

    const struct {
        std::function<void()> fill;
        const char *message;
    } steps[] = {
        {[] {}, "Nelze uložit doklad bez data vystavení."},
        {[&] { dteDatum()->setText(QStringLiteral("  .  .    ")); }, "Nelze uložit doklad bez data vystavení."},
        {[&] { dteDatum()->SetDate(QDate::currentDate()); }, "Nelze uložit doklad bez určení jeho typu."},
        {[&] {
             w->cbxTypDokladuButtonClick();
             pick(1, QStringLiteral("Výdajový pokladní doklad"));
         },
         "Nelze uložit doklad bez jeho čísla."},
    };
    for (const auto &step : steps) {
        step.fill();
        dialogs.clearShown();
        dialogs.yes();
        w->reject(); // Yes: the save fails, the window stays open
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(DocumentSaveFailed);
        EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Uložit změny?"), QString::fromUtf8(step.message)}));
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_doklady")), 0);

    // Cancel keeps the window open and saves nothing.
    edtCislo()->setText(QStringLiteral("VD77"));
    dialogs.cancel();
    w->reject();
    EXPECT_TRUE(w->isVisible());
    // No closes without saving.
    dialogs.no();
    w->reject();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_doklady")), 0);

    // Yes with everything filled saves and closes.
    openNew();
    w->cbxTypDokladuButtonClick();
    pick(1, QStringLiteral("Výdajový pokladní doklad"));
    edtCislo()->setText(QStringLiteral("VD'78"));
    dialogs.yes();
    w->reject();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("select dok_cis || '/' || dok_why || '/' || coalesce(dok_par_gid, 'null') || '/' || dok_sum from t_doklady")),
              QStringLiteral("VD'78//null/0.00")); // empty purpose is '' (not null); no partner is null
}

TEST_F(DokladTest, RefusedStatementsLeaveNothingAndTheNextSaveInsertsAgain)
{
    kvtest::DialogScript dialogs;
    openNew();
    fillIncome();
    // A number longer than the column: the insert is refused.
    edtCislo()->setText(QString(40, u'9'));
    w->SaveDocument();
    EXPECT_TRUE(DocumentSaveFailed);
    EXPECT_TRUE(edtGID()->text().isEmpty()); // no key that looks stored
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_TRUE(dialogs.shown().last().text.startsWith(QStringLiteral("Doklad se nepodařilo uložit.")));
    EXPECT_EQ(CurrentMonth, QDate::currentDate().month());
    edtCislo()->setText(QStringLiteral("PD20042"));
    w->SaveDocument();
    ASSERT_FALSE(DocumentSaveFailed);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_doklady where dok_gid = ") + edtGID()->text()), 1);

    // A link that the database refuses: reported, the save failed, the window stays open, and
    // neither the document change nor the link is kept.
    exec(QStringLiteral("alter table m_dokfak add constraint ck_test_link check (mdf_fak_gid < 1000)"));
    const QString key = edtGID()->text();
    memPoz()->setPlainText(QStringLiteral("změna"));
    edtFAKGID()->setText(QStringLiteral("5000"));
    cbxFaktura()->setText(QStringLiteral("X"));
    dialogs.clearShown();
    dialogs.yes();
    w->reject();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(DocumentSaveFailed);
    EXPECT_EQ(edtGID()->text(), key);
    EXPECT_TRUE(dialogs.shown().last().text.startsWith(QStringLiteral("Doklad se nepodařilo uložit.")));
    EXPECT_EQ(scalar(QStringLiteral("select dok_why from t_doklady where dok_gid = ") + key), QString());
    EXPECT_EQ(count(QStringLiteral("select count(*) from m_dokfak")), 0);

    // A new document whose link is refused keeps no row and no key.
    dialogs.no();
    w->reject();
    openNew();
    fillIncome();
    edtFAKGID()->setText(QStringLiteral("5000"));
    cbxFaktura()->setText(QStringLiteral("X"));
    w->SaveDocument();
    EXPECT_TRUE(DocumentSaveFailed);
    EXPECT_TRUE(edtGID()->text().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_doklady")), 1);
}

TEST_F(DokladTest, NumberDrawWithoutAMatchingSeriesOrCashDesk)
{
    kvtest::DialogScript dialogs;
    openNew();
    // A type name that no series of the unit and cash desk carries: 1, nothing written.
    cbxTypDokladu()->setText(QStringLiteral("Bankovní příjem"));
    edtUCTGID()->setText(QStringLiteral("1"));
    w->edtCisloKeyDown(Qt::Key_Return);
    EXPECT_EQ(edtCislo()->text(), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select def_rad from t_def where def_gid = 3")), QStringLiteral("0000"));
    // No cash desk: a message, and the number stays as it was.
    edtUCTGID()->clear();
    dialogs.ok();
    w->edtCisloKeyDown(Qt::Key_Return);
    EXPECT_EQ(edtCislo()->text(), QStringLiteral("1"));
    ASSERT_EQ(dialogs.texts().size(), 2);
    EXPECT_EQ(dialogs.texts().at(1), QStringLiteral("V dokladu není vybrána řada dokladů s pokladnou nebo účtem."));
}

TEST_F(DokladTest, DateWarnings)
{
    const QDate today(2024, 5, 10);
    EXPECT_TRUE(DateWarnings(today.addDays(30), today).isEmpty());
    EXPECT_EQ(DateWarnings(today.addDays(31), today), QStringList{QStringLiteral("Datum je více než o měsíc před dneškem")});
    EXPECT_TRUE(DateWarnings(today.addDays(-3650), today).isEmpty());
    EXPECT_EQ(DateWarnings(today.addDays(-3651), today), QStringList{QStringLiteral("Datum je starší jak deset let")});
    EXPECT_TRUE(DateWarnings(QDate(), today).isEmpty());

    kvtest::DialogScript dialogs;
    openNew();
    dteDatum()->SetDate(QDate::currentDate().addDays(31));
    w->dteDatumExit();
    dteDatum()->SetDate(QDate::currentDate().addDays(-3651));
    w->dteDatumExit();
    dteDatum()->SetDate(QDate::currentDate());
    w->dteDatumExit();
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Datum je více než o měsíc před dneškem"),
                                            QStringLiteral("Datum je starší jak deset let")}));
}

TEST_F(DokladTest, NoRecomputingLeavesTypedAmountsAndEscClosesListThenWindow)
{
    kvtest::DialogScript dialogs;
    openNew();
    cbxDPH()->setText(QStringLiteral("21%"));
    rceCenaSD()->setText(QStringLiteral("1000"));
    w->rceCenaSDExit();
    cbxCalc()->setChecked(true);
    w->cbxCalcClick();
    EXPECT_FALSE(rceDPH()->isReadOnly());
    rceCenaSD()->setText(QStringLiteral("500"));
    w->rceCenaSDExit();
    w->cbxDPHButtonClick();
    lbxDPH()->setCurrentRow(0);
    w->lbxDPHKeyDown(Qt::Key_Return);
    EXPECT_EQ(rceCenaBD()->text(), QStringLiteral("826,45"));
    EXPECT_EQ(rceDPH()->text(), QStringLiteral("173,55"));
    EXPECT_EQ(lblSlovySD()->text(), QStringLiteral("Jedentisíckorun"));
    cbxCalc()->setChecked(false);
    w->cbxCalcClick();
    EXPECT_TRUE(rceDPH()->isReadOnly());

    // Esc with the rate list open leaves only the list; the next Esc asks about closing.
    w->cbxDPHButtonClick();
    ASSERT_TRUE(lbxDPH()->isVisible());
    w->Action1Execute();
    EXPECT_FALSE(lbxDPH()->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(rceCenaBD()->text(), QStringLiteral("500,00")); // leaving the list recomputes at 0 %
    dialogs.no();
    w->Action1Execute();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Uložit změny?")});
}

// The rate list takes a rate by the mouse as by Enter: one click chooses it, and a double click
// chooses it once.
TEST_F(DokladTest, OneClickOnARateTakesIt)
{
    kvtest::DialogScript dialogs;
    openNew();
    cbxDPH()->setText(QStringLiteral("21%"));
    rceCenaSD()->setText(QStringLiteral("1000"));
    w->rceCenaSDExit();
    auto clickRate = [this](int row, bool twice) {
        QTest::mouseClick(cbbDPH(), Qt::LeftButton);
        ASSERT_TRUE(lbxDPH()->isVisible());
        const QPoint at = lbxDPH()->visualItemRect(lbxDPH()->item(row)).center();
        QTest::mouseClick(lbxDPH()->viewport(), Qt::LeftButton, {}, at);
        if (twice) { // the second press of a double click comes as a double click, then its release
            QTest::mouseDClick(lbxDPH()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(lbxDPH()->viewport(), Qt::LeftButton, {}, at);
        }
    };

    clickRate(0, false);
    EXPECT_FALSE(lbxDPH()->isVisible());
    EXPECT_EQ(cbxDPH()->text(), QStringLiteral("0%"));
    EXPECT_EQ(rceCenaBD()->text(), QStringLiteral("1 000,00"));
    EXPECT_EQ(rceDPH()->text(), QString());

    clickRate(1, true);
    EXPECT_FALSE(lbxDPH()->isVisible());
    EXPECT_EQ(cbxDPH()->text(), QStringLiteral("21%"));
    EXPECT_EQ(rceCenaBD()->text(), QStringLiteral("826,45"));
    EXPECT_EQ(rceDPH()->text(), QStringLiteral("173,55"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(DokladTest, PrintModeAndStoredPrintQuery)
{
    kvtest::DialogScript dialogs;
    WritePrintMode(QStringLiteral("Editace"));
    openNew();
    EXPECT_FALSE(btnReport()->isHidden());
    EXPECT_EQ(btnPrint()->State(), formprint::PrintState::Edit);

    // The query is edited in the print query window and stored on closing.
    const QString edited = QStringLiteral("select dok_cis, 'it''s' as x from t_doklady where dok_gid = ");
    dialogs.modal([&](QDialog &d) {
        auto *memo = d.findChild<QPlainTextEdit *>(QStringLiteral("memGenSQL"));
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->toPlainText(), DocumentPrintSql);
        memo->setPlainText(edited);
        d.findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
    });
    w->btnReportClick();
    EXPECT_EQ(DocumentPrintSql, edited);
    btnPrint()->SetState(formprint::PrintState::Print);
    dialogs.no();
    w->reject();
    EXPECT_EQ(scalar(QStringLiteral("select ses_sql from t_sestavy where ses_typ = 'F' and ses_tit = '_frmDoklad'")), edited);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_sestavy where ses_tit = '_frmDoklad'")), 1);
    EXPECT_EQ(ReadPrintMode(), QStringLiteral("Print"));

    // "Edit" (the report window's word) keeps the button's state and hides the SQL button.
    WritePrintMode(QStringLiteral("Edit"));
    openNew();
    EXPECT_TRUE(btnReport()->isHidden());
    EXPECT_EQ(btnPrint()->State(), formprint::PrintState::Print);
    dialogs.no();
    w->reject();

    // Without a row of its own the query is stored as a new row; an empty query is not stored.
    exec(QStringLiteral("delete from t_sestavy where ses_tit = '_frmDoklad'"));
    WritePrintMode(QStringLiteral("Editace"));
    openNew();
    EXPECT_FALSE(btnPrint()->isEnabled()); // no print query: printing is off
    EXPECT_TRUE(DocumentPrintSql.isEmpty());
    dialogs.no();
    w->reject();
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_sestavy where ses_tit = '_frmDoklad'")), 0);
    openNew();
    DocumentPrintSql = QStringLiteral("select * from t_doklady where dok_gid = ");
    dialogs.no();
    w->reject();
    EXPECT_EQ(scalar(QStringLiteral("select ses_sql from t_sestavy where ses_typ = 'F' and ses_tit = '_frmDoklad'")),
              QStringLiteral("select * from t_doklady where dok_gid = "));
    EXPECT_EQ(ReadPrintMode(), QStringLiteral("Editace"));
}

TEST_F(DokladTest, EnterOutsideTheFieldsClicksNoButton)
{
    kvtest::DialogScript dialogs; // the scanned copies' window would be shown through it
    openNew();
    fillIncome();
    // Keys with no use of their own (check boxes, the read-only VAT amount) reach the window.
    for (QWidget *field : std::initializer_list<QWidget *>{chbDP(), cbxCalc(), rceDPH()}) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &enter);
    }
    EXPECT_TRUE(edtGID()->text().isEmpty()); // nothing was saved
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(DokladTest, GroupCodeListOpensWithItsListByF1AndItsButton)
{
    kvtest::DialogScript dialogs;
    QStringList captions;
    QList<int> rows;
    auto look = [&](T_frmTable &t) {
        captions << t.windowTitle();
        rows << kvtest::child<kv::StringGrid>(&t, "dbgData")->RowCount();
        EXPECT_EQ(t.Hint, QStringLiteral("T_UCKODY"));
        EXPECT_EQ(t.ColumnPrefix, QStringLiteral("UCK_"));
        EXPECT_FALSE(kvtest::child<QFrame>(&t, "pnlButtons")->isHidden());
        t.reject();
    };
    dialogs.modal<T_frmTable>(look).modal<T_frmTable>(look);
    openNew();
    EXPECT_TRUE(w->cbxUcKodKeyDown(Qt::Key_F1));
    btnZaucF1()->click();
    EXPECT_EQ(captions, QStringList({QStringLiteral(".:Skupiny dokladů:."), QStringLiteral(".:Skupiny dokladů:.")}));
    // Every group of the table.
    EXPECT_EQ(rows, QList<int>({3, 3}));
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral("_frmTable"), QStringLiteral("_frmTable")}));
}

TEST_F(DokladTest, TypedAmountsAreStoredExactlyOrRefusedByName)
{
    struct Case {
        const char *edit; // the amount edit, by name
        const char *text;
        const char *stored; // "dok_sum|dok_pbd|dok_pda", or nullptr: refused
        const char *message;
    };
    const Case cases[] = {
        {"rceCenaSD", "1.210,50", "1210.50|0.00|0.00", nullptr},
        {"rceCenaSD", "1,000.50", "1000.50|0.00|0.00", nullptr},
        {"rceCenaSD", "1 210,50", "1210.50|0.00|0.00", nullptr},
        {"rceCenaBD", "1210.5", "0.00|1210.50|0.00", nullptr},
        {"rceCenaSD", "10-5", nullptr, "Cena včetně DPH: „10-5“ není číslo."},
        {"rceCenaBD", "+", nullptr, "Cena bez DPH: „+“ není číslo."},
        {"rceDPH", "12345678901234567890", nullptr, "Hodnota DPH: číslo „12345678901234567890“ je příliš velké"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        kvtest::DialogScript dialogs;
        openNew();
        fillIncome();
        cbxCalc()->setChecked(true); // typed independently: nothing recomputed
        rceCenaSD()->clear();
        rceCenaBD()->clear();
        rceDPH()->clear();
        kvtest::child<records::CalcEdit>(w, c.edit)->setText(QString::fromUtf8(c.text));
        w->SaveDocument();
        if (c.stored) {
            EXPECT_FALSE(DocumentSaveFailed);
            EXPECT_EQ(scalar(QStringLiteral("select dok_sum || '|' || dok_pbd || '|' || dok_pda from t_doklady")),
                      QString::fromUtf8(c.stored));
            exec(QStringLiteral("delete from t_doklady"));
        } else {
            EXPECT_TRUE(DocumentSaveFailed);
            EXPECT_TRUE(dialogs.texts().join(u'\n').contains(QString::fromUtf8(c.message))) << dialogs.texts().join(u'\n').toStdString();
            EXPECT_TRUE(edtGID()->text().isEmpty());
            EXPECT_EQ(count(QStringLiteral("select count(*) from t_doklady")), 0);
            EXPECT_EQ(kvtest::child<records::CalcEdit>(w, c.edit)->text(), QString::fromUtf8(c.text));
        }
        dialogs.no();
        w->reject();
    }

    // Leaving the total recomputes from the number read, never from 0.
    kvtest::DialogScript dialogs;
    openNew();
    cbxDPH()->setText(QStringLiteral("21%"));
    rceCenaSD()->setText(QStringLiteral("1.210,00"));
    w->rceCenaSDExit();
    EXPECT_EQ(rceCenaBD()->Value(), db::Decimal::fromInt(1000));
    EXPECT_EQ(rceDPH()->Value(), db::Decimal::fromInt(210));
    // A total that is no number changes nothing else.
    rceCenaSD()->setText(QStringLiteral("10-5"));
    w->rceCenaSDExit();
    EXPECT_EQ(rceCenaBD()->Value(), db::Decimal::fromInt(1000));
    dialogs.no();
    w->reject();
}
