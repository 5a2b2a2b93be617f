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

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The months of the book: January 2024 holds 10,000 documents, February 100,000, March
// (only with --million) 1,000,000.
struct Month {
    int month;
    int documents;
};
const Month kMonths[] = {{1, 10000}, {2, 100000}, {3, 1000000}};

const char *const kRegisters[] = {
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
};

// The documents with keys first..last, spread over the days of a month of 2024.
QString documents(int first, int last, int month)
{
    return QStringLiteral(
               "execute block as declare i integer = %1; declare d date; declare s numeric(15,2); begin "
               "while (i <= %2) do begin "
               "  d = dateadd(mod(i, 28) day to date '2024-%3-01'); "
               "  s = (mod(i * 7919, 2000000) + 100) / 100.00; "
               "  insert into t_doklady (dok_gid, dok_cis, dok_dat, dok_def_gid, dok_par_gid, dok_uni_gid, dok_uck_gid, dok_uct_gid, "
               "    dok_why, dok_slo, dok_dph, dok_sum, dok_pbd, dok_pda, dok_zdp, dok_cac, dok_sta) values ("
               "    :i, 'DOK' || lpad(:i, 7, '0'), :d, 1 + mod(:i, 4), case when mod(:i, 5) = 0 then null else 1 + mod(:i, 50) end, 1, "
               "    case when mod(:i, 3) = 0 then null else 1 + mod(:i, 2) end, case when mod(:i, 4) < 2 then 1 else 2 end, "
               "    'Tržba za prodej zboží, doklad číslo ' || :i, 'Slovy: částka dokladu číslo ' || :i, 21, :s, "
               "    cast(:s * 100 / 121 as numeric(15,2)), :s - cast(:s * 100 / 121 as numeric(15,2)), 'A', 'N', '1'); "
               "  i = i + 1; end end")
        .arg(first)
        .arg(last)
        .arg(month, 2, 10, QLatin1Char('0'));
}

int buildBook(const QString &path, int months)
{
    QStringList statements;
    for (const char *sql : kRegisters)
        statements << QString::fromUtf8(sql);
    int first = 1;
    for (int m = 0; m < months; ++m) {
        statements << documents(first, first + kMonths[m].documents - 1, kMonths[m].month);
        first += kMonths[m].documents;
    }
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

// The ledger as it runs: its program folder, every window, logged in, the main window shown.
T_frmMain *startLedger(const QString &folder)
{
    QDir::setCurrent(folder);
    InitLedgerGlobals();
    CommandLine = {QStringLiteral("kvora"), folder};
    T_frmMain *main = CreateLedgerWindows();
    if (!main)
        return nullptr;
    FirstActivation = false;
    LoginMarker = QStringLiteral("Kvora");
    CurrentUnitId = 1;
    CurrentUnitName = QStringLiteral("Velká jednotka");
    CurrentYear = QStringLiteral("2024");
    CurrentMonth = 1;
    main->resize(1280, 800);
    main->show();
    QCoreApplication::processEvents();
    return main;
}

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
    return main->LoadFromDB() && ListRecordCount == m.documents;
}

// The peak memory (kB) of a ledger that started and then showed the month (load) or only
// fetched it; -1 when that failed. Runs in a child process of its own.
long peakOfChild(const QString &folder, const Month &m, bool load)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        int argc = 1;
        char name[] = "bench_main_list";
        char *argv[] = {name, nullptr};
        QApplication app(argc, argv);
        long peak = -1;
        if (T_frmMain *main = startLedger(folder)) {
            const bool ok = load ? loadMonth(main, m) : bareFetch(main->IBDB, monthSql(m.month)) == m.documents;
            QCoreApplication::processEvents(); // the grid paints
            if (ok)
                peak = statusKb("VmHWM");
        }
        if (write(out[1], &peak, sizeof peak) != sizeof peak)
            _exit(1);
        _exit(0);
    }
    close(out[1]);
    long peak = -1;
    if (read(out[0], &peak, sizeof peak) != sizeof peak)
        peak = -1;
    close(out[0]);
    waitpid(child, nullptr, 0);
    return peak;
}

struct Figures {
    Month month;
    long loadPeak = -1, barePeak = -1;
};

} // namespace

int main(int argc, char **argv)
{
    int months = 2;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--million") == 0) {
            months = 3;
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }

    QTemporaryDir folder;
    QDir().mkpath(folder.filePath(QStringLiteral("DATA")));
    const QString database = folder.filePath(QStringLiteral("DATA/KVORA.FDB"));

    // The book and the peaks come from child processes, before this one starts Qt or the engine.
    const pid_t child = fork();
    if (child == 0)
        _exit(buildBook(database, months));
    int childStatus = 0;
    waitpid(child, &childStatus, 0);
    if (!WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0) {
        std::fprintf(stderr, "the book could not be built\n");
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<Figures> figures;
    for (int m = 0; m < months; ++m) {
        Figures f{kMonths[m]};
        f.barePeak = peakOfChild(folder.path(), kMonths[m], false);
        f.loadPeak = peakOfChild(folder.path(), kMonths[m], true);
        figures.push_back(f);
    }

    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    T_frmMain *main = startLedger(folder.path());
    if (!main) {
        std::fprintf(stderr, "the ledger did not start\n");
        return 1;
    }
    // Fetch and load take turns, a few runs each round, so that a change in the machine's load
    // falls on both alike; the means are over every round.
    for (const Figures &f : figures) {
        const Month m = f.month;
        const std::string rows = std::to_string(m.documents);
        const int rounds = m.documents >= 1000000 ? 2 : 3;
        const int runs = m.documents >= 1000000 ? 1 : m.documents >= 100000 ? 2 : 5;
        for (int round = 0; round < rounds; ++round) {
            benchmark::RegisterBenchmark(("BareFetch/" + rows).c_str(), [main, m](benchmark::State &state) {
                const QString sql = monthSql(m.month);
                for (auto _ : state)
                    if (bareFetch(main->IBDB, sql) != m.documents) {
                        state.SkipWithError("the month did not load");
                        return;
                    }
                state.SetItemsProcessed(state.iterations() * m.documents);
            })->Unit(benchmark::kMillisecond)->Iterations(runs);
            benchmark::RegisterBenchmark(("LoadFromDB/" + rows).c_str(), [main, m](benchmark::State &state) {
                for (auto _ : state) {
                    if (!loadMonth(main, m)) {
                        state.SkipWithError("the month did not load");
                        return;
                    }
                    state.PauseTiming();
                    QCoreApplication::processEvents(); // the grid paints outside the measured load
                    state.ResumeTiming();
                }
                state.SetItemsProcessed(state.iterations() * m.documents);
            })->Unit(benchmark::kMillisecond)->Iterations(runs);
        }
    }

    MeanReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-10s %12s %12s %7s %14s %14s %7s\n", "documents", "load ms", "fetch ms", "time", "load peak MB",
                "fetch peak MB", "memory");
    for (const Figures &f : figures) {
        const std::string rows = std::to_string(f.month.documents);
        const double load = reporter.mean("LoadFromDB/" + rows), bare = reporter.mean("BareFetch/" + rows);
        std::printf("%-10d %12.0f %12.0f %7.2f %14.1f %14.1f %7.2f\n", f.month.documents, load, bare, bare > 0 ? load / bare : 0.0,
                    f.loadPeak / 1024.0, f.barePeak / 1024.0, f.barePeak > 0 ? double(f.loadPeak) / f.barePeak : 0.0);
    }
    std::printf("(limits: time 1.50, memory 1.50)\n");
    DestroyLedgerWindows();
    return 0;
}
