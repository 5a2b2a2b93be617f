#pragma once
// The ledger's book of the benchmarks: one unit with its cash desk, bank account, series, groups
// and fifty partners, and months of documents of 2024 (January 10,000, February 100,000, March
// 1,000,000); the ledger started on it as it runs; and the peak memory of a piece of work done
// by a ledger in a child process of its own, so no figure carries another's work.
#include "ledger/core/uGlobal.h"
#include "ledger/shell/frmMain.h"
#include "ledger/shell/uProgram.h"

#include "BenchDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace ledgerbook {

// The months of the book: January 2024 holds 10,000 documents, February 100,000, March
// (only with --million) 1,000,000.
struct Month {
    int month;
    int documents;
};
inline const Month kMonths[] = {{1, 10000}, {2, 100000}, {3, 1000000}};

inline const char *const kRegisters[] = {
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
inline QString documents(int first, int last, int month)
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

// Builds the book with the first `months` months (1 to 3); 0 when it was built.
inline int buildBook(const QString &path, int months)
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
inline long statusKb(const char *field)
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
inline T_frmMain *startLedger(const QString &folder)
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

// The months a run measures: two, three with --million (taken out of the arguments).
inline int monthsToRun(int &argc, char **argv)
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

// Builds the book with its first months as DATA/KVORA.FDB of the program folder, in a child
// process, so that the caller has not started the engine yet; false after a message when it could
// not. The ledgers of the benchmark then run offscreen unless told otherwise.
inline bool buildBookApart(const QString &folder, int months)
{
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("DATA")));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const pid_t child = fork();
    if (child == 0)
        _exit(buildBook(QDir(folder).filePath(QStringLiteral("DATA/KVORA.FDB")), months));
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    std::fprintf(stderr, "the book could not be built\n");
    return false;
}

// The peak memory (kB) of a ledger that started on the book in `folder` and did the work; -1
// when the work failed (returned false). Runs in a child process of its own.
inline long peakOfChild(const QString &folder, const std::function<bool(T_frmMain *)> &work)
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
        if (T_frmMain *main = startLedger(folder)) {
            const bool ok = work(main);
            QCoreApplication::processEvents(); // the windows paint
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

} // namespace ledgerbook
