/*
 * Seeds a ledger database with the rows of kBook and opens the main window on them, as a gtest
 * fixture that the main-window test files derive from. SetUp runs kvtest::LedgerWindowTest::SetUp
 * first and returns if that failed fatally. It then executes every kBook statement in array order,
 * sets the current unit, year and month, selects module tab 0, and asserts that the list loads.
 * Derived fixtures call this SetUp first and check HasFatalFailure before their own steps. The
 * helpers only read state: the grid returned by mainwin::stgData as rows, headers or column
 * widths, a menu action found by name, and the text of the label returned by mainwin::lblSettings.
 */
#pragma once
// A running ledger over a small book of unit 1 in 2024: documents of every status, a document
// without a cash desk, invoices paid, half paid and unpaid, an invoice without a partner,
// non-cash documents, and rows of a second unit that no list of unit 1 may show. The window
// starts on the documents of March 2024.
#include "tests/ledger/LedgerFixture.h"

#include "platform/ui/StringGrid.h"
#include "tests/support/DialogScript.h"

#include <QAction>
#include <QLabel>

#include <algorithm>
#include <vector>

namespace mainwindowtest {

// SetUp runs these statements in array order, and later rows name the keys of earlier ones: an
// account names bank 99001 and a unit, a series names a unit and an account, and documents and
// invoices name a series, a partner and a unit. Reordering them could leave a reference to a row
// not yet inserted. Each t_doklady and t_faktury entry is two adjacent literals that the compiler
// joins into one statement. Totals are base plus tax: document 3 is 10000.41 + 2100.09 = 12100.50.
// Document 9, tied to invoice 2 in m_dokfak, pays 1210 of its 2420.
inline const char *const kBook[] = {
    "insert into t_unity (uni_gid, uni_jme, uni_dph, uni_sta) values (1, 'Jednotka', '1', '1')",
    "insert into t_unity (uni_gid, uni_jme, uni_dph, uni_sta) values (2, 'Jiná jednotka', '0', '1')",
    "insert into t_banky (ban_gid, ban_kod, ban_zkr, ban_tit) values (99001, '9999', 'TB', 'Testovací banka')",
    // A cash desk in Kč, an account in EUR, an account without a currency, a cash desk of unit 2.
    "insert into t_ucty (uct_gid, uct_tit, uct_cis, uct_men, uct_ban_gid, uct_uni_gid) values (1, 'Pokladna', null, 'Kč', null, 1)",
    "insert into t_ucty (uct_gid, uct_tit, uct_cis, uct_men, uct_ban_gid, uct_uni_gid) values (2, 'Účet v eurech', '123456789', 'EUR', 99001, 1)",
    "insert into t_ucty (uct_gid, uct_tit, uct_cis, uct_men, uct_ban_gid, uct_uni_gid) values (3, 'Účet bez měny', '555', null, 99001, 1)",
    "insert into t_ucty (uct_gid, uct_tit, uct_cis, uct_men, uct_ban_gid, uct_uni_gid) values (4, 'Pokladna 2', null, 'Kč', null, 2)",
    // Series of the delivered types: 1 cash income, 2 cash expense, 11 bank income, 14 issued, 15 received.
    "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) values (1, 1, 1, 1, 'PPD', '0001')",
    "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) values (2, 2, 1, 1, 'VPD', '0001')",
    "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) values (3, 11, 1, 2, 'BP', '0001')",
    "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) values (4, 14, 1, null, 'FV', '0001')",
    "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) values (5, 15, 1, null, 'FP', '0001')",
    "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) values (6, 1, 2, 4, 'PPD', '0001')",
    "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) values (7, 14, 2, null, 'FV', '0001')",
    "insert into t_partneri (par_gid, par_fir) values (1, 'Alfa s.r.o.')",
    "insert into t_partneri (par_gid, par_fir) values (2, 'Beta a.s.')",
    "insert into t_partneri (par_gid, par_fir) values (3, 'Gama')",
    "insert into t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) values (1, 'P01', 'Tržby za zboží', 'P', 'A', '1')",
    // Documents: 1-3 listed in March; 4 deleted, 5 cancelled, 6 without a cash desk, 7 in April,
    // 8 of unit 2, 9 in February, 10 in December 2023.
    "insert into t_doklady (dok_gid, dok_cis, dok_dat, dok_def_gid, dok_par_gid, dok_uni_gid, dok_uck_gid, dok_uct_gid, dok_why, dok_dph, dok_sum, dok_pbd, dok_pda, dok_zdp, dok_cac, dok_sta) values "
    "(1, 'PPD0001', '05.03.2024', 1, 1, 1, 1, 1, 'Tržba', 21, 1210.00, 1000.00, 210.00, 'A', 'N', '1')",
    "insert into t_doklady (dok_gid, dok_cis, dok_dat, dok_def_gid, dok_par_gid, dok_uni_gid, dok_uck_gid, dok_uct_gid, dok_why, dok_dph, dok_sum, dok_pbd, dok_pda, dok_zdp, dok_cac, dok_sta) values "
    "(2, 'BP0001', '20.03.2024', 3, null, 1, null, 2, 'Vratka', 0, -1.00, -1.00, 0, 'N', 'N', '1')",
    "insert into t_doklady (dok_gid, dok_cis, dok_dat, dok_def_gid, dok_par_gid, dok_uni_gid, dok_uck_gid, dok_uct_gid, dok_why, dok_dph, dok_sum, dok_pbd, dok_pda, dok_zdp, dok_cac, dok_sta) values "
    "(3, 'VPD0001', '20.03.2024', 2, 2, 1, null, 1, 'Nákup', 21, 12100.50, 10000.41, 2100.09, 'A', 'A', '1')",
    "insert into t_doklady (dok_gid, dok_cis, dok_dat, dok_def_gid, dok_par_gid, dok_uni_gid, dok_uck_gid, dok_uct_gid, dok_why, dok_dph, dok_sum, dok_pbd, dok_pda, dok_zdp, dok_cac, dok_sta) values "
    "(4, 'PPD0002', '10.03.2024', 1, 1, 1, 1, 1, 'Smazaný', 0, 100, 100, 0, 'N', 'N', 'D')",
    "insert into t_doklady (dok_gid, dok_cis, dok_dat, dok_def_gid, dok_par_gid, dok_uni_gid, dok_uck_gid, dok_uct_gid, dok_why, dok_dph, dok_sum, dok_pbd, dok_pda, dok_zdp, dok_cac, dok_sta) values "
    "(5, 'PPD0003', '11.03.2024', 1, 1, 1, 1, 1, 'Stornovaný', 0, 200, 200, 0, 'N', 'N', 'S')",
    "insert into t_doklady (dok_gid, dok_cis, dok_dat, dok_def_gid, dok_par_gid, dok_uni_gid, dok_uck_gid, dok_uct_gid, dok_why, dok_dph, dok_sum, dok_pbd, dok_pda, dok_zdp, dok_cac, dok_sta) values "
    "(6, 'PPD0004', '12.03.2024', 1, 1, 1, 1, null, 'Bez pokladny', 0, 300, 300, 0, 'N', 'N', '1')",
    "insert into t_doklady (dok_gid, dok_cis, dok_dat, dok_def_gid, dok_par_gid, dok_uni_gid, dok_uck_gid, dok_uct_gid, dok_why, dok_dph, dok_sum, dok_pbd, dok_pda, dok_zdp, dok_cac, dok_sta) values "
    "(7, 'PPD0005', '02.04.2024', 1, 1, 1, 1, 1, 'Duben', 0, 400, 400, 0, 'N', 'N', '1')",
    "insert into t_doklady (dok_gid, dok_cis, dok_dat, dok_def_gid, dok_par_gid, dok_uni_gid, dok_uck_gid, dok_uct_gid, dok_why, dok_dph, dok_sum, dok_pbd, dok_pda, dok_zdp, dok_cac, dok_sta) values "
    "(8, 'PPD0001', '15.03.2024', 6, 1, 2, null, 4, 'Jiná jednotka', 0, 500, 500, 0, 'N', 'N', '1')",
    "insert into t_doklady (dok_gid, dok_cis, dok_dat, dok_def_gid, dok_par_gid, dok_uni_gid, dok_uck_gid, dok_uct_gid, dok_why, dok_dph, dok_sum, dok_pbd, dok_pda, dok_zdp, dok_cac, dok_sta) values "
    "(9, 'BP0002', '20.02.2024', 3, 2, 1, null, 2, 'Úhrada FV0002', 0, 1210, 1210, 0, 'N', 'N', '1')",
    "insert into t_doklady (dok_gid, dok_cis, dok_dat, dok_def_gid, dok_par_gid, dok_uni_gid, dok_uck_gid, dok_uct_gid, dok_why, dok_dph, dok_sum, dok_pbd, dok_pda, dok_zdp, dok_cac, dok_sta) values "
    "(10, 'PPD0009', '31.12.2023', 1, 1, 1, null, 1, 'Prosinec', 0, 50, 50, 0, 'N', 'N', '1')",
    // Invoices: 1 paid, 2 half paid, 3 unpaid without an account, 4 received unpaid, 5 without a
    // partner (February), 6 of unit 2, 7 unpaid of December 2023.
    "insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_dsp, fak_dzd, fak_def_gid, fak_par_gid, fak_uct_gid, fak_uni_gid, fak_ccs, fak_ccb, fak_ccd, fak_sta) values "
    "(1, 'FV0001', '02.03.2024', '16.03.2024', '02.03.2024', 4, 1, 2, 1, 1210, 1000, 210, '1')",
    "insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_dsp, fak_dzd, fak_def_gid, fak_par_gid, fak_uct_gid, fak_uni_gid, fak_ccs, fak_ccb, fak_ccd, fak_sta) values "
    "(2, 'FV0002', '15.03.2024', '29.03.2024', '15.03.2024', 4, 2, 2, 1, 2420, 2000, 420, '1')",
    "insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_dsp, fak_dzd, fak_def_gid, fak_par_gid, fak_uct_gid, fak_uni_gid, fak_ccs, fak_ccb, fak_ccd, fak_sta) values "
    "(3, 'FV0003', '28.03.2024', '11.04.2024', '28.03.2024', 4, 3, null, 1, 500, 500, 0, '1')",
    "insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_dsp, fak_dzd, fak_def_gid, fak_par_gid, fak_uct_gid, fak_uni_gid, fak_ccs, fak_ccb, fak_ccd, fak_sta) values "
    "(4, 'FP0001', '10.03.2024', '24.03.2024', '10.03.2024', 5, 1, 3, 1, 300, 300, 0, '1')",
    "insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_dsp, fak_dzd, fak_def_gid, fak_par_gid, fak_uct_gid, fak_uni_gid, fak_ccs, fak_ccb, fak_ccd, fak_sta) values "
    "(5, 'FV0004', '20.02.2024', '05.03.2024', '20.02.2024', 4, null, null, 1, 100, 100, 0, '1')",
    "insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_dsp, fak_dzd, fak_def_gid, fak_par_gid, fak_uct_gid, fak_uni_gid, fak_ccs, fak_ccb, fak_ccd, fak_sta) values "
    "(6, 'FV0001', '10.03.2024', '24.03.2024', '10.03.2024', 7, 1, null, 2, 999, 999, 0, '1')",
    "insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_dsp, fak_dzd, fak_def_gid, fak_par_gid, fak_uct_gid, fak_uni_gid, fak_ccs, fak_ccb, fak_ccd, fak_sta) values "
    "(7, 'FV0005', '01.12.2023', '15.12.2023', '01.12.2023', 4, 1, null, 1, 700, 700, 0, '1')",
    "insert into m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) values (1, 1, 1)",
    "insert into m_dokfak (mdf_dok_gid, mdf_fak_gid, mdf_uni_gid) values (9, 2, 1)",
    // Non-cash documents: five of unit 1 with a partner, one without, one of unit 2.
    "insert into t_nepdok (nep_gid, nep_dat, nep_ntd_gid, nep_par_gid, nep_poz, nep_uni_gid) values (1, '01.01.2024', 1, 1, 'První', 1)",
    "insert into t_nepdok (nep_gid, nep_dat, nep_ntd_gid, nep_par_gid, nep_poz, nep_uni_gid) values (2, '15.02.2024', 2, 2, 'Druhý', 1)",
    "insert into t_nepdok (nep_gid, nep_dat, nep_ntd_gid, nep_par_gid, nep_poz, nep_uni_gid) values (3, '01.03.2024', 1, 3, 'Třetí', 1)",
    "insert into t_nepdok (nep_gid, nep_dat, nep_ntd_gid, nep_par_gid, nep_poz, nep_uni_gid) values (4, '10.03.2024', 2, 1, 'Čtvrtý', 1)",
    "insert into t_nepdok (nep_gid, nep_dat, nep_ntd_gid, nep_par_gid, nep_poz, nep_uni_gid) values (5, '31.12.2023', 1, 2, 'Pátý', 1)",
    "insert into t_nepdok (nep_gid, nep_dat, nep_ntd_gid, nep_par_gid, nep_poz, nep_uni_gid) values (6, '05.03.2024', 1, null, 'Bez partnera', 1)",
    "insert into t_nepdok (nep_gid, nep_dat, nep_ntd_gid, nep_par_gid, nep_poz, nep_uni_gid) values (7, '05.03.2024', 1, 1, 'Jiná', 2)",
};

// Each test gets a window on tab 0 whose database holds kBook. Derived fixtures switch tabs,
// restart sequences or open second connections after calling this SetUp.
class MainWindowTest : public kvtest::LedgerWindowTest {
protected:
    void SetUp() override
    {
        kvtest::LedgerWindowTest::SetUp();
        // A fatal assertion inside the base SetUp ends only that function, so this check keeps the
        // inserts and the load from running on a fixture that did not finish setting up.
        if (HasFatalFailure())
            return;
        // fromUtf8 is needed because the literals hold Czech letters, as in 'Jiná jednotka'.
        // fromLatin1 would turn each multi-byte UTF-8 sequence into several wrong characters.
        for (const char *sql : kBook)
            exec(QString::fromUtf8(sql));
        // These are set before LoadFromDB. The name matches uni_jme of unit 1, and the year is a
        // string while the month is a number. The records tests later set CurrentMonth to 7 and
        // load again to get an empty list, so a change here shows only after another load.
        CurrentUnitName = QStringLiteral("Jednotka");
        CurrentYear = QStringLiteral("2024");
        CurrentMonth = 3;
        // Tab 0 holds the documents that the search window titles 'Příjmy a výdaje'. Tests that
        // need invoices, books or non-cash records select tab 1, 2, 3 or 5 and load that list
        // themselves.
        main->SelectModuleTab(0);
        // ASSERT makes a failed load fatal, so a derived SetUp's HasFatalFailure check stops
        // before it uses the list.
        ASSERT_TRUE(main->LoadFromDB());
    }

    // Copies the texts of every grid row, top to bottom, with one QStringList per row. An empty
    // grid gives an empty vector, and the copy does not follow later changes to the grid.
    std::vector<QStringList> rows() const
    {
        std::vector<QStringList> all;
        for (int r = 0; r < mainwin::stgData(main)->RowCount(); ++r)
            all.push_back(mainwin::stgData(main)->RowTexts(r));
        return all;
    }
    // One header text per column, in column order from 0 to ColCount() - 1.
    QStringList headers() const
    {
        QStringList all;
        for (int c = 0; c < mainwin::stgData(main)->ColCount(); ++c)
            all << mainwin::stgData(main)->Header(c);
        return all;
    }
    // Widths in the same column order as headers(), so the two lists pair up by index.
    QList<int> widths() const
    {
        QList<int> all;
        for (int c = 0; c < mainwin::stgData(main)->ColCount(); ++c)
            all << mainwin::stgData(main)->ColWidth(c);
        return all;
    }
    // The name is converted from Latin-1, so plain ASCII names such as "mnuSearch" pass through
    // unchanged. The search test asserts that MenuItem's result is not null before using it.
    QAction *item(const char *name) const { return main->MenuItem(QString::fromLatin1(name)); }
    // The label text at the moment of the call, not a value kept by the fixture.
    QString status() const { return mainwin::lblSettings(main)->text(); }
};

} // namespace mainwindowtest
