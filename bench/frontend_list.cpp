// A view window's list of 100,000 rows: OpenList (statement, first rows, grid columns, first
// screen painted) and the walk to its last row through the grid, against the bare fetch of the
// same statement through the database layer (Open, Next to the end, every field read as text),
// in one run. The ratios are printed at the end.
#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/lists/uListModel.h"
#include "frontend/views/frmVLChild.h"
#include "platform/db/Database.h"

#include "BenchDatabase.h"
#include "MeanReporter.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QTableView>
#include <QTemporaryDir>

#include <climits>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kRows = 100000;

const char *const kApplication[] = {
    "create table t_rows (r_gid integer not null primary key, r_a varchar(30), r_b varchar(30), r_c varchar(40), "
    "r_d varchar(20), r_e varchar(60), r_amt numeric(15,2), r_vat numeric(15,2), r_dat date, row_uni_gid integer)",
    "execute block as declare i integer = 1; begin while (i <= 100000) do begin "
    "insert into t_rows values (:i, 'Příjmový doklad ' || :i, 'Partner s.r.o.', 'Úhrada faktury číslo ' || :i, "
    "'PD' || :i, 'Poznámka k dokladu, která je trochu delší', :i * 1.37, :i * 0.21, "
    "dateadd(mod(:i, 3650) day to date '2016-01-01'), case when mod(:i, 10) = 0 then null else 1 end); "
    "i = i + 1; end end",
    "insert into dn_views (vie_gid, vie_tit, vie_sql, vie_par, vie_ins, vie_upd, vie_del, vie_sel, vie_wdt, vie_hgt) values "
    "(1, 'Doklady', 'select r_gid, r_a as \"Doklad\", r_b as \"Partner\", r_c as \"Účel\", r_d as \"Číslo\", "
    "r_e as \"Poznámka\", r_amt as \"Částka\", r_vat as \"Daň\", r_dat as \"Datum\", row_uni_gid from t_rows "
    "where r_gid > 0 order by 1', 'r_gid', 'E', 'E', 'E', 'E', 1000, 700)",
    "insert into dn_start (sta_gid, sta_tit, sta_ord, sta_rol, sta_uni) values (1, 'Doklady', 10, 'E', 0)",
    "insert into dn_design (des_gid, des_sta_gid, des_vie_gid, des_ord, des_tit, des_key, des_lim) values (1, 1, 1, 0, 'Doklady', 'r_gid', 0)",
};

const char *const kColumns[] = {"r_gid", "Doklad", "Partner", "Účel", "Číslo", "Poznámka", "Částka", "Daň", "Datum", "row_uni_gid"};

// The database: the rows, the view and its start, and the view's ten list columns (the key and
// the unit hidden, the amount with its sum and average).
int buildDatabase(const QString &path)
{
    QStringList statements;
    for (const char *sql : kApplication)
        statements << QString::fromUtf8(sql);
    for (int i = 0; i < 10; ++i) {
        const QString title = QString::fromUtf8(kColumns[i]);
        statements << QStringLiteral("insert into dn_columns (col_gid, col_vie_gid, col_typ, col_ord, col_tit, col_sel, col_wdt, col_mnu) "
                                     "values (%1, 1, 0, %2, '%3', '%4', 100, %5)")
                          .arg(i + 1)
                          .arg(i)
                          .arg(title, title.contains(u'_') ? QString() : QStringLiteral("E"))
                          .arg(i == 6 ? 1 : 0);
    }
    return buildBenchDatabase(path, statements);
}

T_frmVLChild *g_window = nullptr;
QString g_sql; // the statement the list sends

void OpenList(benchmark::State &state)
{
    for (auto _ : state) {
        if (!g_window->OpenList()) {
            state.SkipWithError("the list did not open");
            return;
        }
        QCoreApplication::processEvents(); // the first screen painted
    }
}

void OpenListAndGoToLastRow(benchmark::State &state)
{
    for (auto _ : state) {
        if (!g_window->OpenList()) {
            state.SkipWithError("the list did not open");
            return;
        }
        g_window->DataSetLast1->trigger();
        QCoreApplication::processEvents();
        if (g_window->CurrentRecNo() != kRows) { // the unit's rows and the rows of none: all
            state.SkipWithError("the list did not reach its last row");
            return;
        }
    }
}

void BareFetch(benchmark::State &state)
{
    db::Transaction tr(DM->IBDB);
    db::Query q(DM->IBDB, &tr);
    q.SetSQL(g_sql);
    for (auto _ : state) {
        q.Open();
        const int rows = readAllAsText(q);
        tr.Commit();
        if (rows != kRows) {
            state.SkipWithError("the statement did not return every row");
            return;
        }
    }
}

BENCHMARK(BareFetch)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(OpenList)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(OpenListAndGoToLastRow)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("BENCH.FDB"));
    if (buildDatabase(path) != 0) {
        std::fprintf(stderr, "the database could not be built\n");
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    // The front-end as it runs: the data module on the database, a unit logged in, the window of
    // the start in an MDI area.
    auto *dm = new TDM;
    dm->IBDB->BeforeConnect = nullptr;
    dm->IBDB->SetDatabaseName(path);
    dm->IBDB->SetParam(QStringLiteral("user_name"), QStringLiteral("SYSDBA"));
    dm->IBDB->SetParam(QStringLiteral("lc_ctype"), QStringLiteral("WIN1250"));
    dm->IBDB->Open();
    UserGid = LoginGid = QStringLiteral("1");
    UserRoles = QStringLiteral("E");
    QMdiArea area;
    area.resize(1280, 900);
    area.show();
    g_window = T_frmVLChild::Create(&area, &area);
    g_window->show();
    g_window->LoadView(1, 0, false, 0, {});
    QCoreApplication::processEvents();
    if (!g_window->Q_Data->Active()) {
        std::fprintf(stderr, "the list did not open\n");
        return 1;
    }
    g_sql = g_window->Q_Data->SQL();

    MeanReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double bare = reporter.mean("BareFetch"), open = reporter.mean("OpenList"),
                 last = reporter.mean("OpenListAndGoToLastRow");
    if (bare > 0 && open > 0)
        std::printf("\nOpenList %.1f ms / bare fetch of all %d rows %.1f ms: %.3f (limit 1.50)\n", open, kRows, bare, open / bare);
    if (bare > 0 && last > 0)
        std::printf("OpenList and the walk to the last row %.1f ms / bare fetch %.1f ms: %.2f (limit 1.50)\n", last, bare, last / bare);
    delete g_window;
    delete dm;
    return 0;
}
