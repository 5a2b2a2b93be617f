// What the main window opens for the payments, the search and the scanned copies: Enter on the
// books tabs, "Vyhledání záznamů" on each module tab, and the scan buttons of the record windows.
#include "test_mainwindow_support.h"

#include "ledger/documents/frmDoklad.h"
#include "ledger/documents/frmFaktura.h"
#include "ledger/documents/frmScan.h"
#include "ledger/documents/frmSearch.h"
#include "ledger/documents/frmUziteDok.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace mainwindowtest {
namespace {

// Uses the base fixture unchanged, so each test starts on tab 0 of unit 1 in March.
class PaymentsSearchMenuTest : public MainWindowTest {};

TEST_F(PaymentsSearchMenuTest, EnterOnABookRowListsThePaymentsOfItsInvoice)
{
    main->SelectModuleTab(3);
    ASSERT_TRUE(main->LoadBooksList());
    // The loop keeps the last match. FV0002 occurs once in unit 1, so the last match is the only
    // one.
    int row = -1;
    for (int r = 0; r < mainwin::stgData(main)->RowCount(); ++r)
        if (mainwin::stgData(main)->Cell(3, r) == QStringLiteral("FV0002"))
            row = r;
    ASSERT_GE(row, 0);
    mainwin::stgData(main)->SetRow(row);

    kvtest::DialogScript dialogs;
    std::vector<QStringList> rows;
    dialogs.modal<T_frmUziteDok>([&](T_frmUziteDok &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Přehled užitých dokladů k úhradě faktury č.: FV0002/Beta a.s."));
        for (int r = 0; r < kvtest::child<kv::StringGrid>(&w, "stgData")->RowCount(); ++r)
            rows.push_back(kvtest::child<kv::StringGrid>(&w, "stgData")->RowTexts(r));
        EXPECT_EQ(kvtest::child<kv::StringGrid>(&w, "stgData")->Header(2), QStringLiteral("Celkem EUR: "));
        w.reject();
    });
    // The payments window is opened by a Return key on the grid, not by a call on main. The
    // handler copies the rows before reject closes the window.
    QTest::keyClick(mainwin::stgData(main), Qt::Key_Return);
    // BP0002 is the only document linked to FV0002 in m_dokfak. Its 1210 shows in EUR because it
    // uses account 2, whose currency is EUR.
    EXPECT_EQ(rows, (std::vector<QStringList>{{"BP0002", "20.02.2024", "1 210,00 EUR", "Úhrada FV0002"}}));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("_frmUziteDok")});
}

TEST_F(PaymentsSearchMenuTest, SearchOpensForDocumentsAndInvoicesOnly)
{
    QAction *item = main->MenuItem(QStringLiteral("mnuSearch"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));

    kvtest::DialogScript dialogs;
    QStringList captions;
    // Tabs 0 to 2 queue a search handler before triggering. Tabs 3 to 5 trigger with none queued,
    // and captions staying at three entries shows that no search window opened there.
    for (int tab = 0; tab < 6; ++tab) {
        main->SelectModuleTab(tab);
        if (tab <= 2)
            dialogs.modal<T_frmSearch>([&](T_frmSearch &w) {
                captions << w.windowTitle();
                // Runs the search with no field set. Each of the first three tabs must then find
                // at least one row of kBook.
                w.actRun->trigger();
                EXPECT_FALSE(w.Rows().empty()) << tab;
                w.reject();
            });
        item->trigger();
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Objekt vyhledávání: Příjmy a výdaje"),
                                     QStringLiteral("Objekt vyhledávání: Faktury vydané"),
                                     QStringLiteral("Objekt vyhledávání: Faktury přijaté")}));
}

TEST_F(PaymentsSearchMenuTest, ScanButtonsOpenTheScannedCopies)
{
    kvtest::DialogScript dialogs;
    QStringList seen;
    auto record = [&](T_frmScan &w) {
        seen << QString(w.ScanKind) + u' ' + w.ScanRecordId + u' ' + w.windowTitle() + u' ' + w.ScanMode;
        w.reject();
    };
    // One handler for each scan window opened below, the invoice's first and the document's
    // second. Each records kind, key, title and mode.
    dialogs.modal<T_frmScan>(record).modal<T_frmScan>(record);
    // An invoice shown read-only opens its copies without saving.
    _frmFaktura->EditMode = u'S';
    // Key and number are typed straight into the invoice window. With nothing saved, these are the
    // values the scan window receives.
    kvtest::child<QLineEdit>(_frmFaktura, "edtGID")->setText(QStringLiteral("2"));
    kvtest::child<QLineEdit>(_frmFaktura, "edtCislo")->setText(QStringLiteral("FV0002"));
    kvtest::child<QPushButton>(_frmFaktura, "btnScan")->click();
    // Opens the same window directly for a document of kind 'D' with key 1 and number PPD0001.
    ShowScans(u'D', QStringLiteral("1"), QStringLiteral("PPD0001"));
    // Both copies open in insert mode, whether reached from the read-only invoice or directly.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("F 2 FV0002 insert"), QStringLiteral("D 1 PPD0001 insert")}));
}

} // namespace
} // namespace mainwindowtest
