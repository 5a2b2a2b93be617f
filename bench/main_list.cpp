// The main window's document list on a large book: 100,000 documents of one unit over ten years,
// 20,000 of them in March 2024. LoadFromDB of that month (statement, fetch, grid fill, status
// line) runs against the bare fetch of the same statement through the database layer (Open and
// Next, the same fields read as text), in one run; the ratio of the two is printed at the end,
// with the ledger's peak memory once that month is shown.
//
// The book is built once per run, in a child process, so the ledger's memory figures are those
// of a process that only started, connected and showed the list.
#include "ledger/shell/frmMain.h"
#include "ledger/core/uGlobal.h"
#include "ledger/shell/uProgram.h"
#include "platform/db/Database.h"
#include "platform/ui/StringGrid.h"

#include "BenchDatabase.h"
#include "MeanReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kDocuments = 100000;
constexpr int kMonthDocuments = 20000;

const char *const kBook[] = {
    "insert into t_unity (uni_gid, uni_jme, uni_dph, uni_sta) values (1, 'Velká jednotka', '1', '1')",
    "insert into t_ucty (uct_gid, uct_tit, uct_cis, uct_men, uct_ban_gid, uct_uni_gid) values (1, 'Pokladna', null, 'Kč', null, 1)",
    "insert into t_ucty (uct_gid, uct_tit, uct_cis, uct_men, uct_ban_gid, uct_uni_gid) values (2, 'Běžný účet', '2801234578', 'Kč', null, 1)",
    "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) values (1, 1, 1, 1, 'PPD', '000001')",
    "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) values (2, 2, 1, 1, 'VPD', '000001')",
    "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) values (3, 11, 1, 2, 'BP', '000001')",
    "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) values (4, 12, 1, 2, 'BV', '000001')",
    "insert into t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) values (1, 'P01', 'Tržby za zboží', 'P', 'A', '1')",
    "insert into t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) values (2, 'V01', 'Nákup zboží a materiálu', 'V', 'A', '1')",
    // Fifty partners.
    "execute block as declare i integer = 1; begin while (i <= 50) do begin "
    "insert into t_partneri (par_gid, par_fir, par_ic, par_dic, par_uli, par_psc, par_obe, par_dph, par_typ) values "
    "(:i, 'Obchodní partner číslo ' || :i || ' s.r.o.', lpad(:i, 8, '0'), 'CZ' || lpad(:i, 8, '0'), 'Dlouhá ' || :i, '11000', 'Praha', 'A', 'OBO'); "
    "i = i + 1; end end",
    // The documents: the first 20,000 in March 2024, the rest over 2015 to 2024 outside that month.
    "execute block as declare i integer = 1; declare d date; declare s numeric(15,2); begin "
    "while (i <= 100000) do begin "
    "  if (i <= 20000) then d = dateadd(mod(i, 31) day to date '2024-03-01'); "
    "  else begin d = dateadd(mod(i, 3652) day to date '2015-01-01'); "
    "    if (extract(year from d) = 2024 and extract(month from d) = 3) then d = dateadd(-31 day to d); end "
    "  s = (mod(i * 7919, 2000000) + 100) / 100.00; "
    "  insert into t_doklady (dok_gid, dok_cis, dok_dat, dok_def_gid, dok_par_gid, dok_uni_gid, dok_uck_gid, dok_uct_gid, "
    "    dok_why, dok_slo, dok_dph, dok_sum, dok_pbd, dok_pda, dok_zdp, dok_cac, dok_sta) values ("
    "    :i, 'DOK' || lpad(:i, 6, '0'), :d, 1 + mod(:i, 4), case when mod(:i, 5) = 0 then null else 1 + mod(:i, 50) end, 1, "
    "    case when mod(:i, 3) = 0 then null else 1 + mod(:i, 2) end, case when mod(:i, 4) < 2 then 1 else 2 end, "
    "    'Tržba za prodej zboží, doklad číslo ' || :i, 'Slovy: částka dokladu číslo ' || :i, 21, :s, "
    "    cast(:s * 100 / 121 as numeric(15,2)), :s - cast(:s * 100 / 121 as numeric(15,2)), 'A', 'N', '1'); "
    "  i = i + 1; end end",
};

// Builds the program folder's database: a copy of the template with the book in it.
int buildBook(const QString &path)
{
    QStringList statements;
    for (const char *sql : kBook)
        statements << QString::fromUtf8(sql);
    return buildBenchDatabase(path, statements);
}

// Fields of /proc/self/status in kB ("VmHWM", "VmRSS").
long statusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

QString g_sql; // the statement LoadFromDB ran

void LoadFromDB(benchmark::State &state)
{
    for (auto _ : state) {
        if (!_frmMain->LoadFromDB() || ListRecordCount != kMonthDocuments) {
            state.SkipWithError("the month did not load");
            return;
        }
        state.PauseTiming();
        QCoreApplication::processEvents(); // the grid paints outside the measured load
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMonthDocuments);
}

void BareFetch(benchmark::State &state)
{
    static const char *const fields[] = {"dok_dat", "typ_naz", "dok_cis", "dok_sum", "par_fir", "dok_dph", "dok_pbd",
                                         "dok_zdp", "dok_why", "dok_gid", "dok_def_gid", "dok_par_gid", "dok_uck_gid",
                                         "uck_naz", "dok_uct_gid", "dok_pda", "dok_cac", "uct_men"};
    db::Transaction tr(_frmMain->IBDB);
    db::Query q(_frmMain->IBDB, &tr);
    q.SetSQL(g_sql);
    for (auto _ : state) {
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
        if (rows != kMonthDocuments) {
            state.SkipWithError("the month did not load");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kMonthDocuments);
}

BENCHMARK(BareFetch)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(LoadFromDB)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    QDir().mkpath(folder.filePath(QStringLiteral("DATA")));
    const QString database = folder.filePath(QStringLiteral("DATA/KVORA.FDB"));

    // The book is written by a child process: the engine's work of writing it stays out of the
    // ledger's memory.
    const pid_t child = fork();
    if (child == 0)
        _exit(buildBook(database));
    int childStatus = 0;
    waitpid(child, &childStatus, 0);
    if (!WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0) {
        std::fprintf(stderr, "the book could not be built\n");
        return 1;
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    // The ledger as it runs: its program folder, every window, logged in, the big month.
    QDir::setCurrent(folder.path());
    InitLedgerGlobals();
    CommandLine = {QStringLiteral("kvora"), folder.path()};
    T_frmMain *main = CreateLedgerWindows();
    if (!main) {
        std::fprintf(stderr, "the ledger did not start\n");
        return 1;
    }
    FirstActivation = false;
    LoginMarker = QStringLiteral("Kvora");
    CurrentUnitId = 1;
    CurrentUnitName = QStringLiteral("Velká jednotka");
    CurrentYear = QStringLiteral("2024");
    CurrentMonth = 3;
    main->resize(1280, 800);
    main->show();
    QCoreApplication::processEvents();
    const long before = statusKb("VmRSS");
    if (!main->LoadFromDB() || ListRecordCount != kMonthDocuments) {
        std::fprintf(stderr, "the month did not load\n");
        return 1;
    }
    QCoreApplication::processEvents();
    const long peak = statusKb("VmHWM"), shown = statusKb("VmRSS");
    g_sql = main->Q_Def->SQL();

    MeanReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nLedger memory with the month of %d documents shown: peak %.1f MB, now %.1f MB "
                "(%.1f MB before the list was loaded)\n",
                kMonthDocuments, peak / 1024.0, shown / 1024.0, before / 1024.0);
    const double load = reporter.mean("LoadFromDB"), bare = reporter.mean("BareFetch");
    if (load > 0 && bare > 0)
        std::printf("LoadFromDB %.0f ms / bare fetch %.0f ms: %.2f (limit 1.50)\n", load, bare, load / bare);
    DestroyLedgerWindows();
    return 0;
}
