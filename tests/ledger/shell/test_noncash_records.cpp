// The non-cash tab of the main window: Insert picks the kind of offset and opens the offset
// window, Enter opens the stored agreement of the row; a confirmed offset appears in the list.
#include "test_mainwindow_support.h"

#include "ledger/documents/frmNepPV.h"
#include "ledger/documents/frmOpenNepPV.h"
#include "ledger/documents/frmSelNepPV.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace mainwindowtest {
namespace {

// Tests here start on module tab 5 with its list loaded, on top of the base book and the restarted
// sequences.
class NonCashRecordsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // The book was inserted with fixed keys: new entries take theirs past them.
        for (const char *sequence : {"gen_t_doklady", "gen_t_nepdok"})
            exec(QStringLiteral("alter sequence %1 restart with 1000").arg(QString::fromLatin1(sequence)));
        // The tab is selected and loaded only after the sequence restart. A failed load is fatal,
        // just like the base load.
        main->SelectModuleTab(5);
        ASSERT_TRUE(main->LoadNonCashList());
    }

    // Returns the index of the first row whose column 3 equals the UTF-8 text, or -1 if none does.
    // Column 3 is searched both for an invoice number ("FP0001") and for a remark ("Čtvrtý"),
    // which needs UTF-8.
    int rowOf(const char *invoice) const
    {
        for (int r = 0; r < mainwin::stgData(main)->RowCount(); ++r)
            if (mainwin::stgData(main)->Cell(3, r) == QString::fromUtf8(invoice))
                return r;
        return -1;
    }
};

TEST_F(NonCashRecordsTest, InsertPicksTheKindOfOffsetAndTheListShowsTheConfirmedOne)
{
    // Every partner both buys and sells.
    exec(QStringLiteral("update t_partneri set par_typ = 'OBO'"));
    kvtest::DialogScript dialogs;

    // "Zpět" opens nothing.
    dialogs.modal<T_frmSelNepPV>([](T_frmSelNepPV &w) {
        auto *list = w.findChild<QListWidget *>(QStringLiteral("lbxSelDok"));
        ASSERT_NE(list, nullptr);
        // The picker lists exactly two kinds, issued first and received second.
        // SetSelectedIndex(1) below relies on this order.
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Vydaný zápočet"));
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("Přijatý zápočet"));
        w.findChild<QPushButton *>(QStringLiteral("BitBtn2"))->click();
    });
    main->btnNewClick();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("_frmSelNepPV")});

    // The second kind: a received offset of FP0001 (Alfa, 300) against Alfa's open issued
    // invoice FV0005 (700; FV0001 is paid).
    dialogs.modal<T_frmSelNepPV>([](T_frmSelNepPV &w) {
        w.SetSelectedIndex(1);
        w.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    });
    dialogs.modal<T_frmNepPV>([&dialogs](T_frmNepPV &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Přijatý zápočet"));
        EXPECT_FALSE(w.IssuedOffset);
        ASSERT_TRUE(w.Source().has_value());
        EXPECT_EQ(w.Source()->number, QStringLiteral("FP0001"));
        auto *targets = w.findChild<QListWidget *>(QStringLiteral("clbDest"));
        // Only FV0005 qualifies: FV0002 is Beta's, FV0003 is Gama's, FV0004 has no partner, and
        // invoice 6 belongs to unit 2.
        ASSERT_EQ(targets->count(), 1);
        EXPECT_TRUE(targets->item(0)->text().startsWith(QStringLiteral("Č. fak.: FV0005;")));
        targets->item(0)->setCheckState(Qt::Checked);
        w.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        // A window that closes after btnOK has accepted the offset. If it stays visible, the
        // failure message lists every dialog text seen so far.
        EXPECT_FALSE(w.isVisible()) << dialogs.texts().join(u'\n').toStdString();
    });
    main->btnNewClick();
    // texts() accumulates across both btnNewClick calls: the picker from the first call, then the
    // picker and the offset window from the second.
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("_frmSelNepPV"), QStringLiteral("_frmSelNepPV"), QStringLiteral("_frmNepPV")}));
    const int row = rowOf("FP0001");
    ASSERT_GE(row, 0);
    EXPECT_EQ(mainwin::stgData(main)->Cell(1, row), QStringLiteral("Přijatý zápočet"));
    EXPECT_EQ(mainwin::stgData(main)->Cell(2, row), QStringLiteral("Alfa s.r.o."));
    // Expects exactly two t_doklady rows numbered FP0001, with statuses D and S, each for the full
    // 300.00 of the received invoice.
    EXPECT_EQ(scalar(QStringLiteral("select list(dok_sta || ':' || dok_sum, ' ') from t_doklady where dok_cis = 'FP0001'")),
              QStringLiteral("D:300.00 S:300.00"));
}

TEST_F(NonCashRecordsTest, EnterOpensTheStoredAgreementOfTheRow)
{
    // The agreement is stored with a CR LF line break, and the memo below is expected to show it
    // as a single \n.
    exec(QStringLiteral("update t_nepdok set nep_txt = 'SMLOUVA' || ascii_char(13) || ascii_char(10) || 'o zápočtu' where nep_gid = 4"));
    const int row = rowOf("Čtvrtý");
    ASSERT_GE(row, 0);
    // The selected row is the one btnEditClick opens.
    mainwin::stgData(main)->SetRow(row);
    kvtest::DialogScript dialogs;
    dialogs.modal<T_frmOpenNepPV>([](T_frmOpenNepPV &w) {
        EXPECT_EQ(w.AgreementId(), 4);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Přijatý zápočet"));
        EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("edtCisFak"))->text(), QStringLiteral("Čtvrtý"));
        EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("edtFirma"))->text(), QStringLiteral("Alfa s.r.o."));
        EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("edtDatum"))->text(), QStringLiteral("10.03.2024"));
        EXPECT_EQ(w.findChild<QPlainTextEdit *>(QStringLiteral("memSmlouva"))->toPlainText(), QStringLiteral("SMLOUVA\no zápočtu"));
        w.reject();
    });
    main->btnEditClick();
}

} // namespace
} // namespace mainwindowtest
