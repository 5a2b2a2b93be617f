// The main window's document list on a large book: months of 10,000 and 100,000 documents of one
// unit (and, with --million, one of 1,000,000). For each month, LoadFromDB (statement, fetch,
// grid fill, status line) runs against the bare fetch of the same statement through the
// database layer (Open and Next, the same fields read as text), in one run. The ratios of the
// times are printed at the end, with the peak memory of the ledger that showed the month against
// that of a ledger that only fetched it.
//
// The book is built in a child process, and each peak is that of a child of its own (started,
// connected, the month shown or fetched once), so no figure carries another's work.
#include "ledger/core/uGlobal.h"
#include "ledger/documents/uDocument.h"
#include "ledger/shell/frmMain.h"
#include "ledger/shell/uProgram.h"
#include "platform/db/Database.h"

#include "BenchDatabase.h"
#include "LedgerBook.h"
#include "MeanReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>


namespace {

using ledgerbook::Month;
using ledgerbook::kMonths;

// The statement of a month's list.
QString monthSql(int month)
{
    return DocumentListSql(1, month, 2024);
}

// The bare fetch: the statement opened, every row read to the end, the list's fields as text.
// Returns the rows read.
int bareFetch(db::Database *database, const QString &sql)
{
    static const char *const fields[] = {"dok_dat", "typ_naz", "dok_cis", "dok_sum", "par_fir", "dok_dph", "dok_pbd",
                                         "dok_zdp", "dok_why", "dok_gid", "dok_def_gid", "dok_par_gid", "dok_uck_gid",
                                         "uck_naz", "dok_uct_gid", "dok_pda", "dok_cac", "uct_men"};
    db::Transaction tr(database);
    db::Query q(database, &tr);
    q.SetSQL(sql);
    q.SetUniDirectional(true);
    qsizetype chars = 0;
    int rows = 0;
    q.Open();
    std::vector<db::Field *> f;
    for (const char *name : fields)
        f.push_back(&q.FieldByName(QString::fromLatin1(name)));
    while (!q.Eof()) {
        for (db::Field *field : f)
            chars += field->AsString().size();
        ++rows;
        q.Next();
    }
    q.Close();
    tr.Commit();
    benchmark::DoNotOptimize(chars);
    return rows;
}

bool loadMonth(T_frmMain *main, const Month &m)
{
    CurrentMonth = m.month;
    return main->LoadFromDB() && ListRecordCount == m.records;
}

} // namespace

int main(int argc, char **argv)
{
    const int months = ledgerbook::MonthsOfRun(argc, argv);
    QTemporaryDir folder;
    // The book and the peaks come from child processes, before this one starts Qt or the engine.
    if (!ledgerbook::BuildBookInChild(folder.path(), months, ledgerbook::DocumentsSql))
        return 1;
    const std::vector<ledgerbook::MonthPeaks> figures = ledgerbook::PeaksOfMonths(
        folder.path(), months, [](T_frmMain *main, const Month &month) { return bareFetch(main->IBDB, monthSql(month.month)) == month.records; },
        loadMonth);

    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    T_frmMain *main = ledgerbook::StartLedger(folder.path());
    if (!main)
        return 1;
    for (const ledgerbook::MonthPeaks &f : figures) {
        const Month m = f.month;
        const QString sql = monthSql(m.month);
        ledgerbook::RegisterTakingTurns(
            m, "BareFetch", [main, m, sql] { return bareFetch(main->IBDB, sql) == m.records; }, "LoadFromDB",
            [main, m] { return loadMonth(main, m); });
    }

    MeanReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    ledgerbook::PrintBesideBareFetch(reporter, figures, "LoadFromDB", "load ms", "load peak MB", "BareFetch", "fetch ms",
                                     "fetch peak MB", 1.10);
    DestroyLedgerWindows();
    return 0;
}
