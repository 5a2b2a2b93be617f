#pragma once
// A large book of one unit for the ledger's benchmarks, and the ledger started on it: months of
// 10,000 and 100,000 records (and, with --million, one of 1,000,000), built in a child process
// before the benchmark starts Qt or the engine, and the peak memory of a child process that
// starts the ledger and does one piece of work.
#include "ledger/core/uGlobal.h"
#include "ledger/shell/frmMain.h"
#include "ledger/shell/uProgram.h"

#include "BenchDatabase.h"
#include "MeanReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace ledgerbook {

// A month of the book of 2024 and the records it holds.
struct Month {
    int month;
    int records;
};
inline const Month kMonths[] = {{1, 10000}, {2, 100000}, {3, 1000000}};

// The number of months the run measures: two, or three with --million (taken out of argv).
inline int MonthsOfRun(int &argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--million") == 0) {
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            return 3;
        }
    return 2;
}

inline const char *const kRegisters[] = {
    "insert into t_unity (uni_gid, uni_jme, uni_dph, uni_sta) values (1, 'Velká jednotka', '1', '1')",
    "insert into t_banky (ban_gid, ban_kod, ban_zkr, ban_tit) values (99001, '9999', 'BB', 'Benchmarková banka')",
    "insert into t_ucty (uct_gid, uct_tit, uct_cis, uct_men, uct_ban_gid, uct_uni_gid) values (1, 'Pokladna', null, 'Kč', null, 1)",
    "insert into t_ucty (uct_gid, uct_tit, uct_cis, uct_men, uct_ban_gid, uct_uni_gid) values (2, 'Běžný účet', '2801234578', 'Kč', 99001, 1)",
    "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) values (1, 1, 1, 1, 'PPD', '000001')",
    "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) values (2, 2, 1, 1, 'VPD', '000001')",
    "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) values (3, 11, 1, 2, 'BP', '000001')",
    "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) values (4, 12, 1, 2, 'BV', '000001')",
    "insert into t_def (def_gid, def_typ_gid, def_uni_gid, def_uct_gid, def_pfx, def_rad) values (5, 14, 1, null, 'FV', '000001')",
    "insert into t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) values (1, 'P01', 'Tržby za zboží', 'P', 'A', '1')",
    "insert into t_uckody (uck_gid, uck_kod, uck_naz, uck_typ, uck_zdp, uck_sta) values (2, 'V01', 'Nákup zboží a materiálu', 'V', 'A', '1')",
    // Fifty partners.
    "execute block as declare i integer = 1; begin while (i <= 50) do begin "
    "insert into t_partneri (par_gid, par_fir, par_ic, par_dic, par_uli, par_psc, par_obe, par_dph, par_typ) values "
    "(:i, 'Obchodní partner číslo ' || :i || ' s.r.o.', lpad(:i, 8, '0'), 'CZ' || lpad(:i, 8, '0'), 'Dlouhá ' || :i, '11000', 'Praha', 'A', 'OBO'); "
    "i = i + 1; end end",
};

// The cash and bank documents with keys first..last, spread over the days of a month of 2024.
inline QString DocumentsSql(int first, int last, int month)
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

// The issued invoices with keys first..last, spread over the days of a month of 2024.
inline QString InvoicesSql(int first, int last, int month)
{
    return QStringLiteral(
               "execute block as declare i integer = %1; declare d date; declare s numeric(15,2); begin "
               "while (i <= %2) do begin "
               "  d = dateadd(mod(i, 28) day to date '2024-%3-01'); "
               "  s = (mod(i * 7919, 2000000) + 100) / 100.00; "
               "  insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_dsp, fak_dzd, fak_def_gid, fak_par_gid, fak_uct_gid, fak_uni_gid, "
               "    fak_ccs, fak_ccb, fak_ccd, fak_ic, fak_uli, fak_psc, fak_obe, fak_uhr, fak_sta) values ("
               "    :i, 'FV' || lpad(:i, 8, '0'), :d, dateadd(14 day to :d), :d, 5, 1 + mod(:i, 50), 2, 1, "
               "    :s, cast(:s * 100 / 121 as numeric(15,2)), :s - cast(:s * 100 / 121 as numeric(15,2)), "
               "    lpad(1 + mod(:i, 50), 8, '0'), 'Dlouhá ' || (1 + mod(:i, 50)), '11000', 'Praha', 'Převodem', '1'); "
               "  i = i + 1; end end")
        .arg(first)
        .arg(last)
        .arg(month, 2, 10, QLatin1Char('0'));
}

// Builds the book into path: the registers, then for each month the records of `records`
// (DocumentsSql or InvoicesSql). Returns 0 when it is there; with KV_BENCH_BOOKS=<folder> the
// book is built once into that folder and copied from there (see provideBenchDatabase).
inline int BuildBook(const QString &path, int months, const std::function<QString(int first, int last, int month)> &records)
{
    QStringList statements;
    for (const char *sql : kRegisters)
        statements << QString::fromUtf8(sql);
    int first = 1;
    for (int m = 0; m < months; ++m) {
        statements << records(first, first + kMonths[m].records - 1, kMonths[m].month);
        first += kMonths[m].records;
    }
    return provideBenchDatabase(path, QStringLiteral("LEDGER%1").arg(months), QStringLiteral(KV_TEMPLATE_DB),
                                statements.join(QLatin1Char('\n')).toUtf8(),
                                [&statements](const QString &at) { return buildBenchDatabase(at, statements); });
}

// The program folder with its DATA folder; the book is built there in a child process, before
// the caller starts Qt or the engine. False after a message when it could not be; the ledgers of
// the benchmark then run offscreen unless told otherwise.
inline bool BuildBookInChild(const QString &folder, int months, const std::function<QString(int, int, int)> &records)
{
    QDir().mkpath(folder + QStringLiteral("/DATA"));
    const pid_t child = fork();
    if (child == 0)
        _exit(BuildBook(folder + QStringLiteral("/DATA/KVORA.FDB"), months, records));
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the book could not be built\n");
        return false;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}

// The ledger as it runs: its program folder, every window, logged in, the main window shown;
// nullptr, said on stderr, when it did not start.
inline T_frmMain *StartLedger(const QString &folder)
{
    QDir::setCurrent(folder);
    InitLedgerGlobals();
    CommandLine = {QStringLiteral("kvora"), folder};
    T_frmMain *main = CreateLedgerWindows();
    if (!main) {
        std::fprintf(stderr, "the ledger did not start\n");
        return nullptr;
    }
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

// The peak memory (kB) of a ledger that started and then did the work; -1 when either failed.
// Runs in a child process of its own, so no figure carries another's work.
inline long PeakOfChild(const QString &folder, const std::function<bool(T_frmMain *)> &work)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        int argc = 1;
        char name[] = "bench_ledger";
        char *argv[] = {name, nullptr};
        QApplication app(argc, argv);
        long peak = -1;
        if (T_frmMain *main = StartLedger(folder)) {
            const bool ok = work(main);
            QCoreApplication::processEvents(); // what the work shows paints
            if (ok)
                peak = statusKilobytes("VmHWM");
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

// The peak memory (kB) of a month's work beside that of its bare fetch, each measured in a
// ledger of its own (PeakOfChild); -1 where it failed.
struct MonthPeaks {
    Month month;
    long workPeak = -1, barePeak = -1;
    double ratio() const { return barePeak > 0 ? double(workPeak) / barePeak : 0.0; }
};

// The peaks of the first `months` of kMonths.
inline std::vector<MonthPeaks> PeaksOfMonths(const QString &folder, int months, const std::function<bool(T_frmMain *, const Month &)> &bare,
                                             const std::function<bool(T_frmMain *, const Month &)> &work)
{
    std::vector<MonthPeaks> peaks;
    for (int i = 0; i < months; ++i) {
        const Month month = kMonths[i];
        MonthPeaks p{month};
        p.barePeak = PeakOfChild(folder, [&bare, month](T_frmMain *main) { return bare(main, month); });
        p.workPeak = PeakOfChild(folder, [&work, month](T_frmMain *main) { return work(main, month); });
        peaks.push_back(p);
    }
    return peaks;
}

// The table of a month's work beside its bare fetch: the mean times of the benchmarks named
// work/<rows> and bare/<rows>, their ratio, the peaks and theirs, then the limits.
inline void PrintBesideBareFetch(const MeanReporter &reporter, const std::vector<MonthPeaks> &peaks, const std::string &work,
                                 const char *workMs, const char *workPeakMb, const std::string &bare, const char *bareMs,
                                 const char *barePeakMb, double timeLimit)
{
    std::printf("\n%-10s %12s %12s %7s %16s %14s %7s\n", "documents", workMs, bareMs, "time", workPeakMb, barePeakMb, "memory");
    for (const MonthPeaks &p : peaks) {
        const std::string rows = std::to_string(p.month.records);
        const double w = reporter.mean(work + "/" + rows), b = reporter.mean(bare + "/" + rows);
        std::printf("%-10d %12.0f %12.0f %7.2f %16.1f %14.1f %7.2f\n", p.month.records, w, b, b > 0 ? w / b : 0.0,
                    p.workPeak / 1024.0, p.barePeak / 1024.0, p.ratio());
    }
    std::printf("(limits: time %.2f, memory 1.50)\n", timeLimit);
}

// Registers the floor and the work of a month, taking turns run by run, so that a change in the
// machine's load falls on both alike (MeanReporter's means are over every round). Each function
// does one run and answers false when it failed; what a run shows paints outside the measured
// time.
inline void RegisterTakingTurns(const Month &m, const std::string &floorName, const std::function<bool()> &floor,
                                const std::string &workName, const std::function<bool()> &work)
{
    const std::string rows = std::to_string(m.records);
    const int rounds = m.records >= 1000000 ? 2 : m.records >= 100000 ? 6 : 15;
    const int runs = 1;
    for (int round = 0; round < rounds; ++round)
        for (const auto &[name, run] : {std::pair{floorName, floor}, std::pair{workName, work}})
            benchmark::RegisterBenchmark((name + "/" + rows).c_str(), [run, m](benchmark::State &state) {
                for (auto _ : state) {
                    if (!run()) {
                        state.SkipWithError("the run did not give the month");
                        return;
                    }
                    state.PauseTiming();
                    QCoreApplication::processEvents();
                    state.ResumeTiming();
                }
                state.SetItemsProcessed(state.iterations() * m.records);
            })->Unit(benchmark::kMillisecond)->Iterations(runs);
}

} // namespace ledgerbook
