// "Export do Excelu" of the report window on a large result: a stored report of the documents of a
// month (date, number, purpose, amount) over months of 10,000 and 100,000 documents (and, with
// --million, 1,000,000). Each measurement stands beside its floor in the same run:
//   BareFetch  the report's statement opened with its dates and read to its end as text (nothing
//              kept): the floor
//   RunReport  "Spustit sestavu": the statement run and the result grid filled
//   Export     "Export do Excelu" of the filled grid: the workbook built and its file written
// At the end the ratios of the times to the floor are printed, with the peak memory of a ledger
// that ran the report and exported it against that of a ledger that only fetched the statement
// (each in a process of its own).
#include "ledger/core/uContext.h"
#include "ledger/reports/frmSQL.h"
#include "ledger/reports/uReports.h"
#include "platform/db/Database.h"
#include "platform/ui/DateEdit.h"

#include "BenchDatabase.h"
#include "LedgerBook.h"
#include "MeanReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace ledgerbook;

// The report's statement: the documents between the window's two dates.
const char *const kReportSql =
    "select d.dok_dat as \"Datum\", d.dok_cis as \"Číslo\", d.dok_why as \"Účel\", d.dok_sum as \"Částka\" from t_doklady d "
    "where d.dok_uni_gid = _ACTUNIT and d.dok_dat between :par1 and :par2 order by d.dok_dat, d.dok_cis";

QDate firstDay(const Month &m)
{
    return QDate(2024, m.month, 1);
}

QDate lastDay(const Month &m)
{
    return firstDay(m).addMonths(1).addDays(-1);
}

// The bare fetch of the report's statement, its macros replaced and its dates bound. Returns the
// rows read.
int bareFetch(db::Database *database, const Month &m)
{
    db::Transaction tr(database);
    db::Query q(database, &tr);
    q.SetSQL(reports::ReplaceReportMacros(QString::fromUtf8(kReportSql), {1, QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("21")}));
    q.SetUniDirectional(true);
    q.Prepare();
    q.Params(0).SetDate(firstDay(m));
    q.Params(1).SetDate(lastDay(m));
    q.Open();
    const int rows = readAllAsText(q);
    tr.Commit();
    return rows;
}

// The report window on the month's dates, its list loaded and the report chosen.
T_frmSQL *reportWindow(const Month &m)
{
    T_frmSQL *w = _frmSQL;
    w->FormActivate();
    w->findChild<kv::DateEdit *>(QStringLiteral("dteOd"))->SetDate(firstDay(m));
    w->findChild<kv::DateEdit *>(QStringLiteral("dteDo"))->SetDate(lastDay(m));
    return w;
}

bool runReport(const Month &m)
{
    T_frmSQL *w = reportWindow(m);
    w->btnGenerClick();
    return w->findChild<QLabel *>(QStringLiteral("lblReport"))->text().endsWith(QStringLiteral("č.:900/2004"));
}

// Exports the filled grid and removes what was written; false when nothing was.
bool exportResult(const QString &folder)
{
    _frmSQL->btnExportClick();
    QDir exports(QDir(folder).filePath(QStringLiteral("Exporty")));
    const bool written = !exports.entryList(QDir::Files).isEmpty();
    exports.removeRecursively();
    return written;
}

} // namespace

int main(int argc, char **argv)
{
    const int months = MonthsOfRun(argc, argv);

    QTemporaryDir folder;
    // The book and the peaks come from child processes, before this one starts Qt or the engine.
    if (!BuildBookInChild(folder.path(), months, DocumentsSql))
        return 1;
    // The report, first in the list (chapter "A"), stored by a ledger of its own.
    if (PeakOfChild(folder.path(), [](T_frmMain *main) {
            db::Query q(main->IBDB, main->TR_Def);
            q.SetSQL(QStringLiteral("insert into t_sestavy (ses_gid, ses_typ, ses_ses, ses_tit, ses_sql) values "
                                    "(900, 'Q', 'A', 'Doklady měsíce', :sql)"));
            q.ParamByName(QStringLiteral("sql")).SetTextBlob(QString::fromUtf8(kReportSql));
            q.ExecSQL();
            main->TR_Def->Commit();
            return true;
        }) < 0) {
        std::fprintf(stderr, "the report could not be stored\n");
        return 1;
    }
    const QString path = folder.path();
    const std::vector<MonthPeaks> figures = PeaksOfMonths(
        path, months, [](T_frmMain *main, const Month &month) { return bareFetch(main->IBDB, month) == month.records; },
        [path](T_frmMain *, const Month &month) { return runReport(month) && exportResult(path); });

    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    T_frmMain *main = StartLedger(folder.path());
    if (!main)
        return 1;
    // The three take turns, a few runs each round, so that a change in the machine's load falls
    // on all alike; the means are over every round.
    for (const MonthPeaks &f : figures) {
        const Month m = f.month;
        const std::string rows = std::to_string(m.records);
        const int rounds = m.records >= 1000000 ? 2 : 3;
        const int runs = m.records >= 1000000 ? 1 : m.records >= 100000 ? 2 : 5;
        for (int round = 0; round < rounds; ++round) {
            benchmark::RegisterBenchmark(("BareFetch/" + rows).c_str(), [main, m](benchmark::State &state) {
                for (auto _ : state)
                    if (bareFetch(main->IBDB, m) != m.records) {
                        state.SkipWithError("the statement did not read the month");
                        return;
                    }
                state.SetItemsProcessed(state.iterations() * m.records);
            })->Unit(benchmark::kMillisecond)->Iterations(runs);
            benchmark::RegisterBenchmark(("RunReport/" + rows).c_str(), [m](benchmark::State &state) {
                for (auto _ : state)
                    if (!runReport(m)) {
                        state.SkipWithError("the report did not run");
                        return;
                    }
                state.SetItemsProcessed(state.iterations() * m.records);
            })->Unit(benchmark::kMillisecond)->Iterations(runs);
            benchmark::RegisterBenchmark(("Export/" + rows).c_str(), [m, path](benchmark::State &state) {
                const bool ran = runReport(m); // before the measured loop: the grid filled
                for (auto _ : state)
                    if (!ran || !exportResult(path)) {
                        state.SkipWithError("the export wrote nothing");
                        return;
                    }
                state.SetItemsProcessed(state.iterations() * m.records);
            })->Unit(benchmark::kMillisecond)->Iterations(runs);
        }
    }

    MeanReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-10s %10s %10s %10s %8s %8s %15s %14s %7s\n", "documents", "fetch ms", "run ms", "export ms", "export",
                "run+exp", "export peak MB", "fetch peak MB", "memory");
    for (const MonthPeaks &f : figures) {
        const std::string rows = std::to_string(f.month.records);
        const double bare = reporter.mean("BareFetch/" + rows), run = reporter.mean("RunReport/" + rows),
                     exported = reporter.mean("Export/" + rows);
        std::printf("%-10d %10.0f %10.0f %10.0f %8.2f %8.2f %15.1f %14.1f %7.2f\n", f.month.records, bare, run, exported,
                    bare > 0 ? exported / bare : 0.0, bare > 0 ? (run + exported) / bare : 0.0, f.workPeak / 1024.0,
                    f.barePeak / 1024.0, f.ratio());
    }
    std::printf("(targets: run+exp 2.00, memory 1.50)\n");
    DestroyLedgerWindows();
    return 0;
}
