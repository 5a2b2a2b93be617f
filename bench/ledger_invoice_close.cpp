// Closing the invoice window on a large book: months of 10,000 and 100,000 issued invoices of one
// unit (and, with --million, one of 1,000,000). After the window of an edited invoice closes, the
// main window shows the invoice again (ShowInvoiceAgain: its row read again in place), against
// the statements that step runs bare (the commit, the row's statement opened and read, the
// commit), in one run. For comparison the old step, the month's list loaded again with the row
// selected (what a row that left the month still gets), is measured too. The ratios of the times
// are printed at the end.
#include "ledger/core/uGlobal.h"
#include "ledger/documents/uInvoice.h"
#include "ledger/shell/frmMain.h"
#include "platform/db/Database.h"
#include "platform/ui/StringGrid.h"

#include "BenchDatabase.h"
#include "LedgerBook.h"
#include "MeanReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using ledgerbook::kMonths;
using ledgerbook::Month;

// The month's issued invoices shown, and the row of an invoice in the middle of the list.
invoice::InvoiceListRow showMonth(T_frmMain *main, const Month &m)
{
    main->SelectModuleTab(1);
    CurrentMonth = m.month;
    if (!main->LoadInvoiceList() || ListRecordCount != m.records)
        return {};
    // The row the user opened is the current one.
    auto *grid = main->findChild<kv::StringGrid *>(QStringLiteral("stgData"));
    grid->SetRow(m.records / 2);
    return invoice::InvoiceListRowFrom(grid->RowTexts(m.records / 2));
}

// The statements of the step, bare: the commit, the row's statement read, the commit.
bool bareStep(T_frmMain *main, const Month &m, qint64 key)
{
    main->TR_Def->Commit();
    db::Query q(main->IBDB, main->TR_Def);
    q.SetUniDirectional(true);
    q.SetSQL(invoice::InvoiceListRowSql(1, m.month, 2024, 1, key));
    q.Open();
    const int rows = readAllAsText(q);
    main->TR_Def->Commit();
    return rows == 1;
}

} // namespace

int main(int argc, char **argv)
{
    const int months = ledgerbook::MonthsOfRun(argc, argv);
    QTemporaryDir folder;
    if (!ledgerbook::BuildBookInChild(folder.path(), months, ledgerbook::InvoicesSql))
        return 1;

    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    T_frmMain *main = ledgerbook::StartLedger(folder.path());
    if (!main)
        return 1;
    for (int i = 0; i < months; ++i) {
        const Month m = kMonths[i];
        const std::string rows = std::to_string(m.records);
        const int rounds = 3;
        const int runs = m.records >= 1000000 ? 1 : m.records >= 100000 ? 2 : 5;
        for (int round = 0; round < rounds; ++round) {
            benchmark::RegisterBenchmark(("Statements/" + rows).c_str(), [main, m](benchmark::State &state) {
                const invoice::InvoiceListRow row = showMonth(main, m);
                const qint64 key = row.gid.toLongLong();
                for (auto _ : state)
                    if (!bareStep(main, m, key)) {
                        state.SkipWithError("the row did not come");
                        return;
                    }
            })->Unit(benchmark::kMillisecond)->Iterations(runs * 20);
            benchmark::RegisterBenchmark(("ShowInvoiceAgain/" + rows).c_str(), [main, m](benchmark::State &state) {
                const invoice::InvoiceListRow row = showMonth(main, m);
                for (auto _ : state)
                    if (!main->ShowInvoiceAgain(row, 2024, m.month) || ListRecordCount != m.records) {
                        state.SkipWithError("the row did not come");
                        return;
                    }
            })->Unit(benchmark::kMillisecond)->Iterations(runs * 20);
            benchmark::RegisterBenchmark(("MonthReloaded/" + rows).c_str(), [main, m](benchmark::State &state) {
                const invoice::InvoiceListRow row = showMonth(main, m);
                // Another period than the one shown: the month is loaded again.
                for (auto _ : state)
                    if (!main->ShowInvoiceAgain(row, 2023, m.month) || ListRecordCount != m.records) {
                        state.SkipWithError("the month did not load");
                        return;
                    }
            })->Unit(benchmark::kMillisecond)->Iterations(runs);
        }
    }

    MeanReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-10s %14s %14s %7s %16s %7s\n", "invoices", "close ms", "statements ms", "time", "month load ms", "time");
    for (int i = 0; i < months; ++i) {
        const std::string rows = std::to_string(kMonths[i].records);
        const double close = reporter.mean("ShowInvoiceAgain/" + rows), bare = reporter.mean("Statements/" + rows),
                     reload = reporter.mean("MonthReloaded/" + rows);
        std::printf("%-10d %14.2f %14.2f %7.2f %16.0f %7.1f\n", kMonths[i].records, close, bare, bare > 0 ? close / bare : 0.0,
                    reload, bare > 0 ? reload / bare : 0.0);
    }
    std::printf("(limit: time 1.50)\n");
    DestroyLedgerWindows();
    return 0;
}
