// Opening, copying, creating and deleting records from the main window's list, and the invoice
// edit lock between two users of one database.
#include "test_mainwindow_support.h"

#include "ledger/documents/frmDoklad.h"
#include "ledger/documents/frmFaktura.h"
#include "ledger/documents/uInvoice.h"
#include "ledger/shell/frmSettings.h"
#include "ledger/widgets/uRecordEdits.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace mainwindowtest {
namespace {

// Starts on tab 0 like the base fixture. Invoice tests switch to tab 1 or 2 through showInvoices,
// and lock tests open a second connection through other().
class RecordsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // The book was inserted with fixed keys: new records take theirs past them.
        for (const char *sequence : {"gen_t_doklady", "gen_t_faktury", "gen_t_radky"})
            exec(QStringLiteral("alter sequence %1 restart with 1000").arg(QString::fromLatin1(sequence)));
    }

    // A second user of the same database.
    std::unique_ptr<db::Database> other() { return kvtest::connect(folder.databasePath()); }

    // Returns the index of the first row whose cell in keyColumn equals key, or -1. On tab 0,
    // document keys sit in column 9; the invoice tests select by column 8.
    int rowOf(int keyColumn, const QString &key) const
    {
        for (int r = 0; r < mainwin::stgData(main)->RowCount(); ++r)
            if (mainwin::stgData(main)->Cell(keyColumn, r) == key)
                return r;
        return -1;
    }

    // ASSERT returns only from this helper, so a missing key skips the selection while the calling
    // test goes on. The key is streamed into the failure message.
    void selectRow(int keyColumn, const char *key)
    {
        int r = rowOf(keyColumn, QString::fromLatin1(key));
        ASSERT_GE(r, 0) << key;
        mainwin::stgData(main)->SetRow(r);
    }

    // Tab 1 lists issued invoices and tab 2 received ones. The list is loaded only after the tab
    // changes.
    void showInvoices(int tab)
    {
        main->SelectModuleTab(tab);
        ASSERT_TRUE(main->LoadInvoiceList());
    }

    // Counts the s_cache rows for t_faktury with this invoice key, as seen by the given
    // connection. The tests read 1 while the invoice is held and 0 once it is free.
    int locks(db::Database &database, int invoice)
    {
        return kvtest::scalar(database, QStringLiteral("select count(*) from s_cache where cac_tab = 't_faktury' and cac_tgi = %1").arg(invoice)).toInt();
    }
};

TEST_F(RecordsTest, DocumentOpenersFillTheWindowAsTheirModeSays)
{
    kvtest::DialogScript dialogs;
    // A plain copy of the window's fields, because the window can be reached only inside the
    // handler.
    struct Seen {
        QString caption, mode, number, key, total, base, rate, vat, invoice, purpose;
        bool recompute = false, taxBase = false;
    };
    // Queues a handler that copies the fields into seen and rejects, then a No for the question
    // the reject raises. Each call of look serves exactly one opener call.
    auto look = [&](Seen &seen) {
        dialogs.modal<T_frmDoklad>([&seen](T_frmDoklad &w) {
            seen = {w.windowTitle(), kvtest::child<QLabel>(&w, "lblMode")->text(), kvtest::child<QLineEdit>(&w, "edtCislo")->text(), kvtest::child<QLineEdit>(&w, "edtGID")->text(), kvtest::child<records::CalcEdit>(&w, "rceCenaSD")->text(),
                    kvtest::child<records::CalcEdit>(&w, "rceCenaBD")->text(), kvtest::child<QLineEdit>(&w, "cbxDPH")->text(), kvtest::child<records::CalcEdit>(&w, "rceDPH")->text(), kvtest::child<QLineEdit>(&w, "cbxFaktura")->text(), kvtest::child<QPlainTextEdit>(&w, "memPoz")->toPlainText(),
                    kvtest::child<QCheckBox>(&w, "cbxCalc")->isChecked(), kvtest::child<QCheckBox>(&w, "chbDP")->isChecked()};
            w.reject();
        }).no();
    };

    Seen edit, copy, fresh;
    selectRow(9, "3"); // VPD0001, "Nepřepočítávat"
    look(edit);
    main->btnEditClick();
    EXPECT_EQ(edit.caption, QStringLiteral("Doklad č.: VPD0001"));
    EXPECT_EQ(edit.mode, QStringLiteral("Úprava dokladu"));
    EXPECT_EQ(edit.number, QStringLiteral("VPD0001"));
    EXPECT_EQ(edit.key, QStringLiteral("3"));
    // Amounts as the list shows them.
    EXPECT_EQ(edit.total, QStringLiteral("12 100,50"));
    EXPECT_EQ(edit.base, QStringLiteral("10 000,41"));
    EXPECT_EQ(edit.vat, QStringLiteral("2 100,09"));
    // dok_dph 21 shows as the rate with a percent sign.
    EXPECT_EQ(edit.rate, QStringLiteral("21%"));
    EXPECT_EQ(edit.purpose, QStringLiteral("Nákup"));
    EXPECT_TRUE(edit.recompute);
    EXPECT_TRUE(edit.taxBase);
    EXPECT_EQ(mainwin::stgData(main)->Cell(9, mainwin::stgData(main)->Row()), QStringLiteral("3")) << "the edited row is selected again";

    Seen zeroRate;
    selectRow(9, "2"); // BP0001 at 0 %
    look(zeroRate);
    main->btnEditClick();
    EXPECT_EQ(zeroRate.rate, QStringLiteral("0%"));
    // A negative total keeps its sign: dok_sum -1.00 shows as -1,00.
    EXPECT_EQ(zeroRate.total, QStringLiteral("-1,00"));
    EXPECT_EQ(zeroRate.vat, QString()); // zero is an empty field

    selectRow(9, "1"); // PPD0001, pays FV0001
    look(copy);
    main->btnCopyClick();
    EXPECT_EQ(copy.caption, QStringLiteral("Doklad č.: PPD0001"));
    // The copy takes the source's invoice link and amounts but no number or key, so saving it
    // creates a new record. Unlike the edit, cbxCalc is left unchecked.
    EXPECT_EQ(copy.mode, QStringLiteral("Kopie dokladu"));
    EXPECT_TRUE(copy.number.isEmpty());
    EXPECT_TRUE(copy.key.isEmpty());
    EXPECT_EQ(copy.invoice, QStringLiteral("FV0001"));
    EXPECT_FALSE(copy.recompute);

    look(fresh);
    main->btnNewClick();
    // look(fresh) is queued only after the copy has finished, so it serves this btnNewClick alone.
    EXPECT_EQ(fresh.caption, QStringLiteral("Doklad č.: "));
    EXPECT_EQ(fresh.mode, QStringLiteral("Nový doklad"));
    EXPECT_EQ(fresh.total, QString());
    EXPECT_EQ(fresh.rate, QStringLiteral("0%"));
    EXPECT_EQ(fresh.vat, QString());
    EXPECT_TRUE(fresh.invoice.isEmpty());
    EXPECT_TRUE(fresh.taxBase);
}

TEST_F(RecordsTest, NewDocumentRemembersItsDateAndEmptyListsOpenOnlyNewRecords)
{
    kvtest::DialogScript dialogs;
    // Index 1 of rdgDate makes the new window offer LastEntryDate.
    kvtest::child<kv::RadioGroup>(_frmSettings, "rdgDate")->SetItemIndex(1); // "Poslední použité"
    // The window offers this date, and on closing it stores its own date back into LastEntryDate,
    // even though the No below saves no record.
    LastEntryDate = QDate(2024, 3, 9);
    QDate offered;
    dialogs.modal<T_frmDoklad>([&](T_frmDoklad &w) {
        offered = kvtest::child<records::DateEdit>(&w, "dteDatum")->Date();
        kvtest::child<records::DateEdit>(&w, "dteDatum")->SetDate(QDate(2024, 3, 17));
        w.reject();
    }).no();
    main->btnNewClick();
    EXPECT_EQ(offered, QDate(2024, 3, 9));
    EXPECT_EQ(LastEntryDate, QDate(2024, 3, 17));

    // An empty month: Enter, Delete, edit and copy do nothing; Insert still opens a new record.
    CurrentMonth = 7;
    ASSERT_TRUE(main->LoadFromDB());
    // No document of unit 1 falls in July. With no records, the edit, delete and copy calls show
    // nothing, so the shown count stays at 2: the document window and the No question from above.
    ASSERT_EQ(ListRecordCount, 0);
    main->btnEditClick();
    main->btnDelClick();
    main->btnCopyClick();
    EXPECT_TRUE(dialogs.shown().size() == 2) << "nothing more was shown";
    // Insert still opens a window on the empty list. Its handler and a No let it close without
    // saving.
    dialogs.modal<T_frmDoklad>([](T_frmDoklad &w) { w.reject(); }).no();
    main->btnNewClick();
}

TEST_F(RecordsTest, InvoiceLockKeepsASecondUserToViewingAndFromDeleting)
{
    showInvoices(1);
    selectRow(8, "2");
    // A second connection to the same database file stands for user B.
    auto b = other();

    // A edits invoice 2: the lock is visible to B while A's window is open.
    kvtest::DialogScript dialogs;
    int seenByB = -1;
    QChar mode;
    dialogs.modal<T_frmFaktura>([&](T_frmFaktura &w) {
        mode = w.EditMode;
        seenByB = locks(*b, 2);
        db::Transaction tr(b.get());
        db::Query q(b.get(), &tr);
        // B's own insert of the same table and key pair must fail with db::DbError. The rollback
        // then leaves B holding nothing.
        q.SetSQL(QStringLiteral("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', 2)"));
        EXPECT_THROW(q.ExecSQL(), db::DbError) << "B must not take A's lock";
        tr.Rollback();
        w.reject();
    }).no();
    main->btnEditClick();
    EXPECT_EQ(mode, u'U');
    EXPECT_EQ(seenByB, 1);
    // Closing A's window removed A's lock row, so B counts 0.
    EXPECT_EQ(locks(*b, 2), 0) << "A's window released its lock";

    // B holds the lock now, not even committed: A gets the view-only window at once, which
    // saves nothing and leaves B's lock alone.
    db::Transaction bt(b.get());
    db::Query bq(b.get(), &bt);
    bq.SetSQL(QStringLiteral("insert into s_cache (cac_tab, cac_tgi) values ('t_faktury', 2)"));
    bq.ExecSQL();
    selectRow(8, "2");
    // Empties the record of shown texts, so wasShown below sees only what this open produced.
    dialogs.clearShown();
    dialogs.modal<T_frmFaktura>([&](T_frmFaktura &w) {
        mode = w.EditMode;
        w.reject();
    });
    main->btnEditClick();
    EXPECT_EQ(mode, u'S');
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Tato faktura je právě editována. Můžete ji pouze prohlížet.")));
    EXPECT_FALSE(dialogs.wasShown(QStringLiteral("Uložit změny?")));
    bt.Commit();
    EXPECT_EQ(locks(*b, 2), 1) << "B's lock stays";
    // B's window claims its lock while it is open, as the ledger does.
    db::Transaction claim(b.get());
    db::Query claiming(b.get(), &claim);
    claiming.SetSQL(QStringLiteral("update s_cache set cac_att = cac_att where cac_tab = 't_faktury' and cac_tgi = 2"));
    // The update changes no value. It only keeps B's transaction holding the lock row until
    // claim.Rollback.
    claiming.ExecSQL();

    // A cannot delete the invoice B has open.
    selectRow(8, "2");
    dialogs.clearShown();
    // Yes answers the delete question. The refusal follows it, and the invoice row stays, as B's
    // count shows.
    dialogs.yes();
    main->btnDelClick();
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Fakturu nelze smazat, právě ji upravuje jiný uživatel.")));
    EXPECT_EQ(kvtest::scalar(*b, QStringLiteral("select count(*) from t_faktury where fak_gid = 2")), QStringLiteral("1"));

    // Once B is done, A edits again.
    claim.Rollback();
    kvtest::exec(*b, QStringLiteral("delete from s_cache"));
    selectRow(8, "2");
    dialogs.modal<T_frmFaktura>([&](T_frmFaktura &w) {
        mode = w.EditMode;
        w.reject();
    }).no();
    main->btnEditClick();
    EXPECT_EQ(mode, u'U');
}

TEST_F(RecordsTest, ClosingAnEditedInvoiceReadsItsRowAgainOrItsMonthWhenTheRowLeft)
{
    using C = invoice::InvoiceColumn;
    showInvoices(1);
    const int at = rowOf(int(C::Gid), QStringLiteral("2"));
    // The issued list of March holds invoices 1, 2 and 3; FV0004 is of February, FV0005 of
    // December and invoice 6 of unit 2. Key 2 is at index 1, and at is kept to check that the row
    // returns there.
    ASSERT_EQ(at, 1);
    mainwin::stgData(main)->SetRow(at);
    auto b = other();
    kvtest::DialogScript dialogs;

    // A saves invoice 2 with a new number while B adds an invoice to the month: A's list shows
    // the saved row in its place and learns of B's invoice only with its next load.
    dialogs.modal<T_frmFaktura>([&](T_frmFaktura &w) {
        kvtest::child<QLineEdit>(&w, "edtCislo")->setText(QStringLiteral("FV0222"));
        // B commits invoice 20, of the same month and on EUR account 2, while A's window is still
        // open.
        kvtest::exec(*b, QStringLiteral("insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_dsp, fak_dzd, fak_def_gid, fak_par_gid, "
                                        "fak_uct_gid, fak_uni_gid, fak_ccs, fak_ccb, fak_ccd, fak_sta) values "
                                        "(20, 'FV0020', '20.03.2024', '03.04.2024', '20.03.2024', 4, 1, 2, 1, 5, 5, 0, '1')"));
        w.reject();
    }).yes();
    main->btnEditClick();
    // Still three rows: only row at was read again, so B's invoice 20 stays out until a full load.
    EXPECT_EQ(mainwin::stgData(main)->RowCount(), 3);
    EXPECT_EQ(mainwin::stgData(main)->Row(), at);
    const QStringList reread = mainwin::stgData(main)->RowTexts(at);
    EXPECT_EQ(reread.value(int(C::Number)), QStringLiteral("FV0222"));
    EXPECT_EQ(reread.value(int(C::Gid)), QStringLiteral("2"));
    EXPECT_EQ(rowOf(int(C::Gid), QStringLiteral("20")), -1) << "the list was not loaded again";
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from s_cache")), QStringLiteral("0")) << "the lock went";
    // The row read again is the row a load gives.
    ASSERT_TRUE(main->LoadInvoiceList());
    EXPECT_EQ(mainwin::stgData(main)->RowTexts(rowOf(int(C::Gid), QStringLiteral("2"))), reread);

    // B moves invoice 2 to April before A opens it from the list A has: closing it without a
    // save finds no row of March for it, and the month is loaded again.
    kvtest::exec(*b, QStringLiteral("update t_faktury set fak_dvy = '02.04.2024' where fak_gid = 2"));
    kvtest::exec(*b, QStringLiteral("update t_faktury set fak_ccs = 7 where fak_gid = 20"));
    selectRow(int(C::Gid), "2");
    dialogs.modal<T_frmFaktura>([&](T_frmFaktura &w) { w.reject(); }).no();
    // No row of March matches key 2 any more, so the month loads again: three rows (invoices 1, 3
    // and 20), with 20's total read fresh as 7,00 EUR.
    main->btnEditClick();
    EXPECT_EQ(rowOf(int(C::Gid), QStringLiteral("2")), -1);
    EXPECT_EQ(mainwin::stgData(main)->RowCount(), 3);
    EXPECT_EQ(ListRecordCount, 3);
    EXPECT_EQ(mainwin::stgData(main)->Cell(int(C::WithVat), rowOf(int(C::Gid), QStringLiteral("20"))), QStringLiteral("7,00 EUR"));
}

TEST_F(RecordsTest, InvoiceOpenersFillModeCopyFlagAndLayoutByTab)
{
    kvtest::DialogScript dialogs;
    struct Seen {
        QChar mode;
        bool saveAsNew = false, accountEnabled = false, paymentShown = false;
        QString caption, number, key, partner, currency, textAmounts;
        QRect pages; // the page control within the payment part
    } seen;
    auto look = [&] {
        dialogs.modal<T_frmFaktura>([&](T_frmFaktura &w) {
            seen = {w.EditMode, w.SaveAsNew, kvtest::child<QLineEdit>(&w, "cbxUcet")->isEnabled(), kvtest::child<QLineEdit>(&w, "cbxUcet")->isVisible(), w.windowTitle(),
                    kvtest::child<QLineEdit>(&w, "edtCislo")->text(), kvtest::child<QLineEdit>(&w, "edtGID")->text(), kvtest::child<QLineEdit>(&w, "cbxPartneri")->text(), kvtest::child<QLineEdit>(&w, "edtMena")->text(),
                    kvtest::child<QLineEdit>(&w, "edtDan")->text() + kvtest::child<QLineEdit>(&w, "edtCenaBD")->text() + kvtest::child<QLineEdit>(&w, "edtCenaDP")->text(), kvtest::child<QTabWidget>(&w, "pgcFaktura")->geometry()};
            w.reject();
        }).no();
    };

    showInvoices(2); // received
    // FP0001, with key 4, is the only received invoice of unit 1 in March.
    selectRow(8, "4");
    look();
    main->btnEditClick();
    EXPECT_EQ(seen.mode, u'U');
    EXPECT_FALSE(seen.accountEnabled) << "a received invoice names no own account";
    EXPECT_EQ(seen.caption, QStringLiteral("Faktura č.: FP0001"));
    // The pages take the payment fields' place.
    EXPECT_FALSE(seen.paymentShown);
    const QRect receivedPages = seen.pages;

    showInvoices(1); // issued
    selectRow(8, "1");
    look();
    // Copying opens mode 'I' with SaveAsNew set. The key field still shows the source's key 1
    // while the number is cleared.
    main->btnCopyClick();
    EXPECT_EQ(seen.mode, u'I');
    EXPECT_TRUE(seen.saveAsNew);
    EXPECT_TRUE(seen.accountEnabled);
    // Below the payment fields again, as much lower and shorter as they take.
    EXPECT_TRUE(seen.paymentShown);
    EXPECT_GT(seen.pages.top(), receivedPages.top());
    EXPECT_LT(seen.pages.height(), receivedPages.height());
    EXPECT_TRUE(seen.number.isEmpty());
    EXPECT_EQ(seen.key, QStringLiteral("1")) << "the copied invoice's key";
    EXPECT_EQ(seen.partner, QStringLiteral("Alfa s.r.o."));
    // Read over main->IBDB, A's own connection.
    EXPECT_EQ(kvtest::scalar(*main->IBDB, QStringLiteral("select count(*) from s_cache")), QStringLiteral("0"))
        << "a copy touches no lock";

    // What an earlier text invoice left in its rate and amounts is not offered to a new one.
    kvtest::child<QLineEdit>(_frmFaktura, "edtDan")->setText(QStringLiteral("21"));
    kvtest::child<QLineEdit>(_frmFaktura, "edtCenaBD")->setText(QStringLiteral("1000"));
    kvtest::child<QLineEdit>(_frmFaktura, "edtCenaDP")->setText(QStringLiteral("1210"));
    look();
    main->btnNewClick();
    EXPECT_EQ(seen.caption, QStringLiteral("Nová faktura"));
    EXPECT_TRUE(seen.textAmounts.isEmpty()) << seen.textAmounts.toStdString();
    EXPECT_FALSE(seen.saveAsNew);
    EXPECT_EQ(seen.currency, QStringLiteral("Kč"));
}

TEST_F(RecordsTest, CopiesAreStoredAsNewRecords)
{
    kvtest::DialogScript dialogs;
    // Kept as text before the copy and compared as an int afterwards.
    const QString documents = scalar(QStringLiteral("select count(*) from t_doklady"));
    selectRow(9, "3");
    dialogs.modal<T_frmDoklad>([](T_frmDoklad &w) {
        kvtest::child<QLineEdit>(&w, "edtCislo")->setText(QStringLiteral("VPD0100"));
        w.reject();
    }).yes();
    main->btnCopyClick();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_doklady")).toInt(), documents.toInt() + 1);
    // Both the copy VPD0100 and source key 3 hold 12100.50, which scalar reads back as "12100,5".
    EXPECT_EQ(scalar(QStringLiteral("select dok_sum from t_doklady where dok_cis = 'VPD0100'")), QStringLiteral("12100,5"));
    EXPECT_EQ(scalar(QStringLiteral("select dok_sum from t_doklady where dok_gid = 3")), QStringLiteral("12100,5")) << "the original stays";

    showInvoices(1);
    selectRow(8, "1");
    dialogs.modal<T_frmFaktura>([](T_frmFaktura &w) {
        kvtest::child<QLineEdit>(&w, "edtCislo")->setText(QStringLiteral("FV0100"));
        w.reject();
    }).yes();
    main->btnCopyClick();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_faktury where fak_cis = 'FV0100'")), QStringLiteral("1"));
    // Source FV0001 of unit 1 is still there exactly once. Unit 2's own FV0001 (invoice 6) is left
    // out by fak_uni_gid.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_faktury where fak_cis = 'FV0001' and fak_uni_gid = 1")), QStringLiteral("1"));
}

TEST_F(RecordsTest, DeletesAskTheirQuestionAndTakeWhatHangsOnTheRecord)
{
    kvtest::DialogScript dialogs;
    selectRow(9, "1");
    // No first: the question is shown and the row stays selected for the Yes below.
    dialogs.no();
    main->btnDelClick();
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("Chcete vymazat řádek: 05.03.2024: Příjmový pokladní doklad 1 210,00 Kč"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_doklady where dok_gid = 1")), QStringLiteral("1"));

    dialogs.yes();
    main->btnDelClick();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_doklady where dok_gid = 1")), QStringLiteral("0"));
    // Deleting document 1 also removes its m_dokfak link to FV0001.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from m_dokfak where mdf_dok_gid = 1")), QStringLiteral("0"));
    EXPECT_EQ(rowOf(9, QStringLiteral("1")), -1);
    // Documents 1 to 3 were listed in March. Removing document 1 leaves 2.
    EXPECT_EQ(ListRecordCount, 2);

    showInvoices(1);
    selectRow(8, "2");
    // Cleared so that value(0) is the invoice question, not the earlier document question.
    dialogs.clearShown();
    dialogs.no();
    main->btnDelClick();
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("Chcete vymazat fakturu: FV0002: Beta a.s. 2 420,00 EUR"));
    dialogs.yes();
    main->btnDelClick();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_faktury where fak_gid = 2")), QStringLiteral("0"));
    // Deleting FV0002 also removes its m_dokfak link to BP0002 and leaves no s_cache rows behind.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from m_dokfak where mdf_fak_gid = 2")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from s_cache")), QStringLiteral("0"));
}

} // namespace
} // namespace mainwindowtest

namespace {

// The demo's documents, edited from the main window's list.
class DemoDocumentTest : public kvtest::LedgerWindowTest {
protected:
    void SetUp() override
    {
        // Called before the base SetUp, so the window opens on the demo database. kBook is not
        // inserted here.
        folder.useDemoDatabase();
        kvtest::LedgerWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        main->SelectModuleTab(0);
        ASSERT_TRUE(main->LoadFromDB());
        // The test edits row 0, so the demo must list at least one document for the current
        // settings.
        ASSERT_GT(ListRecordCount, 0);
    }
};

TEST_F(DemoDocumentTest, APastedPurposeKeepsItsLinesButNoControlCharacters)
{
    kv::StringGrid *list = mainwin::stgData(main);
    list->SetRow(0);
    // Column 9 holds the document key, used to read dok_why before and after the edit.
    const QString key = list->Cell(9, 0);
    const QString before = scalar(QStringLiteral("select dok_why from t_doklady where dok_gid = ") + key);
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmDoklad>([](T_frmDoklad &w) {
        auto *memo = kvtest::child<QPlainTextEdit>(&w, "memPoz");
        // The paste goes to the end, so the stored purpose must be the old text with the pasted
        // part appended.
        memo->moveCursor(QTextCursor::End);
        // A cell copied from a table with a form feed, a bell and an escape in it.
        QApplication::clipboard()->setText(QStringLiteral("\r\nzáloha\f za\a březen\x1b\r\n\tnájem"));
        memo->paste();
        w.reject();
    }).yes();
    main->btnEditClick();
    // Each CR LF becomes \n, the form feed, bell and escape are dropped, and the tab stays. So
    // "\r\nzáloha\f za\a březen\x1b\r\n\tnájem" is stored as "\nzáloha za březen\n\tnájem".
    EXPECT_EQ(scalar(QStringLiteral("select dok_why from t_doklady where dok_gid = ") + key), before + QStringLiteral("\nzáloha za březen\n\tnájem"));
}

} // namespace
