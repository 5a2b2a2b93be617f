// The front-end on a book of real size: the demo database with 10,000 and 100,000 issued invoices
// (and 1,000,000 with --million, or KV_BENCH_MILLION=1; --benchmark_filter='/1000000$' runs that
// size alone), its invoice list (start 1) in a view window. Each measurement stands beside its
// floor in the same run:
//   FirstScreen        OpenList: the list's statement, its first rows, the grid's columns, the
//                      first screen painted
//     FirstScreenFloor the same statement opened and its first 256 rows read as text
//   FirstScreenSmallUnit OpenList of the same start for unit 2, which owns 300 invoices of the
//                      book (unit 1 owns the rest), beside unit 1's FirstScreen
//     FirstScreenSmallUnitFloor unit 2's statement opened and its first 256 rows read as text
//   OpenCloseRecord    the last row's invoice opened on the detail page and closed again (Esc)
//   OpenSaveCloseRecord the same with a save between, the saved row shown in the list
//     OpenCloseFloor   the same record's page built by itself: its select and its fields
//   NewRecord          on the last row: Ctrl+N, the new invoice's fields filled, saved (the
//                      page closes and the saved row stands in the list)
//     NewRecordFloor   its statements by themselves: the new record's page built, its key drawn,
//                      the insert and its commit, the saved row read by its key with the list's SQL
//   Delete             on the last row: Ctrl+Del answered OK, the row gone from the list (after a
//                      first delete of the session, which is not measured)
//     DeleteFloor      its statements by themselves: the view's warning read, the delete by the
//                      key within its savepoint, and the commits
//   UniqueCheck        the invoice number's uniqueness check as leaving the field runs it
//     KeyedLookupFloor a count by the invoice's key, prepared and read the same way
//   WalkToLastRow      OpenList and the walk to the list's last row through the grid
//     BareFetchAll     the statement read to its end as text, row after row (nothing kept)
// and the peak memory of the walk to the last row against the peak of the bare fetch (the data
// module alone reading the list's statement to its end, nothing kept), each in a process of its
// own (the program runs itself with --memory=...; KV_BENCH_NO_MEMORY=1 leaves them out). The
// ratios are printed at the end.
//
// Building the book of 1,000,000 invoices takes minutes: with KV_BENCH_BOOKS=<folder> each book
// is built once into that folder (named by its size and the demo template it was built from)
// and every run works on a copy of it.
#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/detail/frmVLChildDetailPage.h"
#include "frontend/detail/frmVLChildFields.h"
#include "frontend/lists/uListSql.h"
#include "platform/ui/Dialogs.h"
#include "frontend/lists/uListModel.h"
#include "frontend/views/frmVLChild.h"
#include "platform/db/Database.h"

#include "BenchDatabase.h"
#include "MeanReporter.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Invoices of the small unit: it owns a few hundred invoices of the book, as a second unit of one
// bookkeeper does.
constexpr int kSmallUnitRows = 300;

// The invoices of the book: copies of a demo invoice with their own numbers, partners and dates
// spread over ten years, all of unit 1; then unit 2 with its own invoices over the same years.
QStringList bookStatements(int rows)
{
    return {QStringLiteral(
                "execute block as declare i integer = 1; begin while (i <= %1) do begin "
                "insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_dsp, fak_dzd, fak_def_gid, fak_par_gid, fak_ccs, "
                "fak_ccb, fak_ccd, fak_cc0, fak_cc5, fak_cc2, fak_cb5, fak_cb2, fak_cd5, fak_cd2, fak_sta, fak_ic, fak_dic, "
                "fak_uli, fak_psc, fak_obe, fak_uhr, fak_ksy, fak_dp0, fak_max, fak_min, fak_uct_gid, fak_uni_gid) values "
                "(1000 + :i, 'FV' || lpad(:i, 7, '0'), dateadd(mod(:i * 7, 3650) day to date '2016-01-01'), "
                "dateadd(mod(:i * 7, 3650) + 14 day to date '2016-01-01'), dateadd(mod(:i * 7, 3650) day to date '2016-01-01'), "
                "8, mod(:i, 8) + 1, 9680.00, 8000.00, 1680.00, 0, 0, 9680.00, 0, 8000.00, 0, 1680.00, '1', '05617944', "
                "'CZ05617944', 'Pražská 19', '46001', 'Liberec', 'Převodem', '0308', 0, 21, 12, 2, 1); "
                "i = i + 1; end end")
                .arg(rows),
            QStringLiteral("insert into t_unity (uni_gid, uni_pri, uni_jme, uni_dph, uni_sta) values (2, 'Malá', 'Jednotka', '0', '1')"),
            QStringLiteral(
                "execute block as declare i integer = 1; begin while (i <= %1) do begin "
                "insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_dsp, fak_dzd, fak_def_gid, fak_par_gid, fak_ccs, "
                "fak_ccb, fak_ccd, fak_sta, fak_uhr, fak_uni_gid) values "
                "(%2 + :i, 'MJ' || lpad(:i, 7, '0'), dateadd(mod(:i * 37, 3650) day to date '2016-01-01'), "
                "dateadd(mod(:i * 37, 3650) + 14 day to date '2016-01-01'), dateadd(mod(:i * 37, 3650) day to date '2016-01-01'), "
                "8, mod(:i, 8) + 1, 9680.00, 8000.00, 1680.00, '1', 'Převodem', 2); "
                "i = i + 1; end end")
                .arg(kSmallUnitRows)
                .arg(1000 + rows)};
}

// The book, with the statistics of its indexes as a maintained book has them (a restore computes
// them anew), so that the engine plans with the book's real sizes.
int buildBook(const QString &path, int rows)
{
    QStringList statements = bookStatements(rows);
    statements << QStringLiteral("execute block as declare n varchar(63); begin for select trim(rdb$index_name) from rdb$indices "
                                 "where rdb$relation_name in ('T_FAKTURY', 'T_DEF', 'T_TYP', 'T_PARTNERI') into :n do "
                                 "execute statement 'set statistics index ' || :n; end");
    return buildBenchDatabase(path, statements, QStringLiteral(KV_DEMO_TEMPLATE_DB));
}

// The book at path, kept in KV_BENCH_BOOKS when that is set (named by its statements too).
int provideBook(const QString &path, int rows)
{
    return provideBenchDatabase(path, QStringLiteral("BOOK%1").arg(rows), QStringLiteral(KV_DEMO_TEMPLATE_DB),
                                bookStatements(rows).join(u'\n').toUtf8(), [rows](const QString &at) { return buildBook(at, rows); });
}

// While it lives, the question of a delete is answered OK and "Uložit změny?" No; no other
// window is shown.
class Answers : public kv::DialogBackend {
public:
    Answers() : m_before(kv::setDialogBackend(this)) {}
    ~Answers() override { kv::setDialogBackend(m_before); }
    kv::Button message(kv::MsgKind, const QString &, const QString &, kv::Buttons buttons) override
    {
        return buttons == kv::Buttons::YesNo || buttons == kv::Buttons::YesNoCancel ? kv::Button::No : kv::Button::Ok;
    }
    bool query(const QString &, const QString &, QString &, bool) override { return false; }
    int modal(QDialog &) override { return 0; }

private:
    kv::DialogBackend *m_before;
};

// The data module alone on a book, as the front-end attaches.
std::unique_ptr<TDM> attach(const QString &path)
{
    auto dm = std::make_unique<TDM>();
    dm->IBDB->BeforeConnect = nullptr;
    dm->IBDB->SetDatabaseName(path);
    dm->IBDB->SetParam(QStringLiteral("user_name"), QStringLiteral("SYSDBA"));
    dm->IBDB->SetParam(QStringLiteral("lc_ctype"), QStringLiteral("WIN1250"));
    dm->IBDB->Open();
    return dm;
}

// While it lives, the data module is the program's (DM, which the windows reach for their own
// statements) and the unit the one logged in; after it the data module before and unit 1 (the
// unit of every measurement but the small unit's). The program runs one data module; the
// benchmark keeps one for each window, and a window measured with another book's data module as
// DM would run part of its work on that book.
class LoggedIn {
public:
    LoggedIn(TDM *dm, int unit) : m_before(DM)
    {
        DM = dm;
        UserGid = LoginGid = QString::number(unit);
    }
    ~LoggedIn()
    {
        DM = m_before;
        UserGid = LoginGid = QStringLiteral("1");
    }
    LoggedIn(const LoggedIn &) = delete;
    LoggedIn &operator=(const LoggedIn &) = delete;

private:
    TDM *m_before;
};

// The front-end as it runs on one book: the data module on its database, the unit logged in, the
// invoice start's window in an MDI area.
struct Front {
    std::unique_ptr<TDM> dm;
    std::unique_ptr<QMdiArea> area;
    T_frmVLChild *window = nullptr;
    int unit = 1;

    explicit Front(const QString &path, int unit_ = 1)
        : dm(attach(path)), unit(unit_)
    {
        LoggedIn login(dm.get(), unit);
        UserRoles = QStringLiteral("E");
        area = std::make_unique<QMdiArea>();
        area->resize(1280, 900);
        area->show();
        window = T_frmVLChild::Create(area.get(), area.get());
        window->show();
        window->LoadView(1, 0, false, 0, {});
        QCoreApplication::processEvents();
    }
    ~Front()
    {
        delete window;
        area.reset();
        dm.reset();
    }
    bool walkToLastRow(int rows)
    {
        if (!window->OpenList())
            return false;
        window->DataSetLast1->trigger();
        QCoreApplication::processEvents();
        return window->CurrentRecNo() >= rows;
    }
};

// The statement read to its end, every field as text; forward-only when nothing is to be kept.
int fetchAll(db::Database *database, const QString &sql, int limit, bool keep)
{
    db::Transaction tr(database);
    db::Query q(database, &tr);
    q.SetUniDirectional(!keep);
    q.SetSQL(sql);
    q.Open();
    const int rows = readAllAsText(q, limit);
    tr.Commit();
    return rows;
}

// A child process: one measurement of memory on the book, its resident memory before the work
// and its peak printed in kilobytes. "list": the invoice window opened and walked to its last
// row; "bare": the list's statement (sql) read to its end with nothing kept.
int runMemoryChild(const QString &what, const QString &path, int rows, const QString &sql)
{
    bool ok = true;
    if (what == QLatin1String("list")) {
        const long before = statusKilobytes("VmHWM");
        Front front(path);
        ok = front.walkToLastRow(rows);
        std::printf("%ld %ld\n", before, statusKilobytes("VmHWM"));
    } else {
        const long before = statusKilobytes("VmHWM");
        auto dm = attach(path);
        ok = fetchAll(dm->IBDB, sql, INT_MAX, false) >= rows;
        std::printf("%ld %ld\n", before, statusKilobytes("VmHWM"));
    }
    return ok ? 0 : 1;
}

struct Book {
    int rows = 0;
    QString path;
    std::unique_ptr<Front> front;
    QString sql;
    std::unique_ptr<Front> smallUnit; // unit 2's window on the same book
    QString smallUnitSql;
};
std::vector<std::unique_ptr<Book>> g_books;

void firstScreen(benchmark::State &state, Front *front)
{
    LoggedIn login(front->dm.get(), front->unit);
    for (auto _ : state) {
        if (!front->window->OpenList()) {
            state.SkipWithError("the list did not open");
            return;
        }
        QCoreApplication::processEvents();
    }
}

void firstScreenFloor(benchmark::State &state, Front *front, const QString &sql)
{
    for (auto _ : state)
        if (fetchAll(front->dm->IBDB, sql, TListModel::FetchBatch, true) != TListModel::FetchBatch) {
            state.SkipWithError("fewer rows than a screen");
            return;
        }
}

void FirstScreen(benchmark::State &state, Book *book) { firstScreen(state, book->front.get()); }
void FirstScreenFloor(benchmark::State &state, Book *book) { firstScreenFloor(state, book->front.get(), book->sql); }
void FirstScreenSmallUnit(benchmark::State &state, Book *book) { firstScreen(state, book->smallUnit.get()); }
void FirstScreenSmallUnitFloor(benchmark::State &state, Book *book)
{
    firstScreenFloor(state, book->smallUnit.get(), book->smallUnitSql);
}

// The last row stands current (the walk is not measured); its invoice is opened, saved when asked
// (nothing changed: the record is stored as it stands) and closed (Esc). The list then shows the
// row closed.
void openRecordAndClose(benchmark::State &state, Book *book, bool save)
{
    T_frmVLChild *w = book->front->window;
    if (!w->OpenList())
        return state.SkipWithError("the list did not open");
    w->DataSetLast1->trigger();
    QCoreApplication::processEvents();
    w->actDetail->trigger(); // the page's first build (its controls made once) is not measured
    w->DetailPage()->actExit->trigger();
    for (auto _ : state) {
        w->actDetail->trigger();
        if (!w->DetailShown())
            return state.SkipWithError("the record did not open");
        if (save)
            w->DetailPage()->actSave->trigger();
        w->DetailPage()->actExit->trigger();
        QCoreApplication::processEvents();
        if (w->DetailShown())
            return state.SkipWithError("the record did not close");
    }
}

void OpenCloseRecord(benchmark::State &state, Book *book) { openRecordAndClose(state, book, false); }
void OpenSaveCloseRecord(benchmark::State &state, Book *book) { openRecordAndClose(state, book, true); }

void OpenCloseFloor(benchmark::State &state, Book *book)
{
    T_frmVLChild *w = book->front->window;
    if (!w->OpenList())
        return state.SkipWithError("the list did not open");
    w->DataSetLast1->trigger();
    w->actDetail->trigger();
    TDetailPage *page = w->DetailPage();
    const DetailSource source = page->Source();
    for (auto _ : state) {
        page->OpenDetail(source);
        QCoreApplication::processEvents();
    }
    w->DetailPage()->actExit->trigger();
}

// Runs a statement on its own transaction and commits it.
void execCommitted(db::Database *database, const QString &sql)
{
    db::Transaction tr(database);
    db::Query q(database, &tr);
    q.SetSQL(sql);
    q.ExecSQL();
    tr.Commit();
}

// The list walked to its last row, which stands current.
bool standOnLastRow(T_frmVLChild *w)
{
    if (!w->OpenList())
        return false;
    w->DataSetLast1->trigger();
    QCoreApplication::processEvents();
    return w->CurrentRecNo() > 0;
}

// An invoice of the book's series whose number begins with the prefix (and the running number),
// dated before every invoice of the book so that the list shows it last.
QString throwawayInvoice(const QString &prefix, int n)
{
    return QStringLiteral("insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_dsp, fak_dzd, fak_def_gid, fak_par_gid, fak_sta, "
                          "fak_uni_gid) values (next value for gen_t_faktury, '%1%2', date '2000-01-01', date '2000-01-15', "
                          "date '2000-01-01', 8, 1, '1', 1)")
        .arg(prefix)
        .arg(n, 7, 10, QLatin1Char('0'));
}

constexpr int kEditIterations = 5;
// A delete takes a few milliseconds: more of them give a steadier mean on a shared machine.
constexpr int kDeleteIterations = 20;

void NewRecord(benchmark::State &state, Book *book)
{
    T_frmVLChild *w = book->front->window;
    Answers answers;
    if (!standOnLastRow(w))
        return state.SkipWithError("the list did not open");
    w->actNew->trigger(); // the new record page's first build (its controls made once) is not measured
    w->DetailPage()->actExit->trigger();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w->DataSetLast1->trigger(); // on the list's last row, as the user stands there: painted
        QCoreApplication::processEvents();
        state.ResumeTiming();
        w->actNew->trigger();
        if (!w->DetailShown())
            return state.SkipWithError("the new record did not open");
        TDetailFields *fields = w->DetailFields();
        fields->SetCompValue(QStringLiteral("Řada"), QStringLiteral("FV"));
        fields->SetCompValue(QStringLiteral("fak_def_gid"), QStringLiteral("8"));
        fields->SetCompValue(QStringLiteral("Číslo faktury"), QStringLiteral("NR%1").arg(++n, 7, 10, QLatin1Char('0')));
        fields->SetCompValue(QStringLiteral("Vystaveno"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        fields->SetCompValue(QStringLiteral("Splatnost"), QDate::currentDate().addDays(14).toString(QStringLiteral("dd.MM.yyyy")));
        fields->SetCompValue(QStringLiteral("Odběratel"), QStringLiteral("Odběratel"));
        fields->SetCompValue(QStringLiteral("fak_par_gid"), QStringLiteral("1"));
        w->DetailPage()->actSave->trigger();
        QCoreApplication::processEvents();
        if (w->DetailShown())
            return state.SkipWithError("the new record was not saved");
    }
    // The book keeps its size for the next measurements.
    execCommitted(book->front->dm->IBDB, QStringLiteral("delete from t_faktury where fak_cis starting with 'NR'"));
}

void NewRecordFloor(benchmark::State &state, Book *book)
{
    T_frmVLChild *w = book->front->window;
    Answers answers;
    if (!standOnLastRow(w))
        return state.SkipWithError("the list did not open");
    w->actNew->trigger(); // the new record's page: its source is built again and again
    TDetailPage *page = w->DetailPage();
    const DetailSource source = page->Source();
    db::Database *database = book->front->dm->IBDB;
    const QString byKey = listsql::RowsByKeySql(book->sql, {QStringLiteral("FAK_GID")});
    int n = 0;
    for (auto _ : state) {
        page->OpenDetail(source);
        QCoreApplication::processEvents();
        db::Transaction tr(database);
        db::StoredProc sp(database, &tr);
        sp.SetStoredProcName(QStringLiteral("SP_FAK_INS"));
        sp.ExecProc();
        const qint64 key = sp.ParamByName(QStringLiteral("ID")).AsInteger();
        db::Query q(database, &tr);
        q.SetSQL(QStringLiteral("insert into t_faktury (fak_gid, fak_cis, fak_dvy, fak_dsp, fak_dzd, fak_def_gid, fak_par_gid, fak_sta, "
                                "fak_uni_gid) values (:gid, :cis, current_date, current_date + 14, current_date, 8, 1, '1', 1)"));
        q.ParamByName(QStringLiteral("gid")).SetInteger(key);
        q.ParamByName(QStringLiteral("cis")).SetString(QStringLiteral("NF%1").arg(++n, 7, 10, QLatin1Char('0')));
        q.ExecSQL();
        tr.Commit();
        q.SetSQL(byKey);
        q.ParamByName(QStringLiteral("k0")).SetInteger(key);
        q.Open();
        if (readAllAsText(q) != 1)
            return state.SkipWithError("the saved row was not read by its key");
        tr.Commit();
    }
    page->actExit->trigger();
    execCommitted(database, QStringLiteral("delete from t_faktury where fak_cis starting with 'NF'"));
}

void Delete(benchmark::State &state, Book *book)
{
    T_frmVLChild *w = book->front->window;
    db::Database *database = book->front->dm->IBDB;
    // The rows deleted are the book's own throwaway invoices, shown at the list's end.
    for (int i = 1; i <= kDeleteIterations + 1; ++i)
        execCommitted(database, throwawayInvoice(QStringLiteral("DL"), i));
    if (!standOnLastRow(w))
        return state.SkipWithError("the list did not open");
    Answers answers;
    // The session's first delete is not measured: the engine reads the table's rules for deleting
    // once an attachment, and the question's texts are looked up once a session (the floor runs
    // after it, its statements met before).
    w->actDelete->trigger();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        w->DataSetLast1->trigger();
        QCoreApplication::processEvents();
        const QString number = w->ListFieldValue(QStringLiteral("Číslo"));
        state.ResumeTiming();
        if (!number.startsWith(QLatin1String("DL")))
            return state.SkipWithError("the last row is not a throwaway invoice");
        w->actDelete->trigger();
        QCoreApplication::processEvents();
    }
    execCommitted(database, QStringLiteral("delete from t_faktury where fak_cis starting with 'DL'"));
}

void DeleteFloor(benchmark::State &state, Book *book)
{
    db::Database *database = book->front->dm->IBDB;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        execCommitted(database, throwawayInvoice(QStringLiteral("DF"), ++n));
        qint64 key = 0;
        {
            db::Transaction tr(database);
            db::Query q(database, &tr);
            q.SetSQL(QStringLiteral("select fak_gid from t_faktury where fak_cis = '%1'").arg(QStringLiteral("DF%1").arg(n, 7, 10, QLatin1Char('0'))));
            q.Open();
            key = q.Fields(0).AsInteger();
            q.Close();
            tr.Commit();
        }
        state.ResumeTiming();
        db::Transaction tr(database);
        db::Query q(database, &tr);
        q.SetSQL(QStringLiteral("select wng_txt from dn_warnings where wng_gid = :gid"));
        q.ParamByName(QStringLiteral("gid")).SetInteger(3);
        q.Open();
        benchmark::DoNotOptimize(q.Eof() ? QString() : q.Fields(0).AsString());
        q.Close();
        for (const QString &sql : {QStringLiteral("savepoint bench_delete"), QStringLiteral("delete from t_faktury where fak_gid = :k"),
                                   QStringLiteral("release savepoint bench_delete")}) {
            q.SetSQL(sql);
            if (sql.contains(QLatin1String(":k")))
                q.ParamByName(QStringLiteral("k")).SetInteger(key);
            q.ExecSQL();
        }
        tr.Commit();
    }
}

// The last row's invoice on its page, the check of its number run again and again.
void UniqueCheck(benchmark::State &state, Book *book)
{
    T_frmVLChild *w = book->front->window;
    Answers answers;
    if (!standOnLastRow(w))
        return state.SkipWithError("the list did not open");
    w->actDetail->trigger();
    const QString number = w->ListFieldValue(QStringLiteral("Číslo"));
    constexpr int numberGid = 10117; // the field "Číslo faktury" of the issued invoices
    for (auto _ : state)
        if (!w->DetailFields()->IsUniqueValue(-1, numberGid, number))
            return state.SkipWithError("the invoice's own number was found elsewhere");
    w->DetailPage()->actExit->trigger();
}

void KeyedLookupFloor(benchmark::State &state, Book *book)
{
    T_frmVLChild *w = book->front->window;
    if (!standOnLastRow(w))
        return state.SkipWithError("the list did not open");
    const qint64 key = w->ListFieldValue(QStringLiteral("fak_gid")).toLongLong();
    db::Database *database = book->front->dm->IBDB;
    db::Transaction tr(database);
    db::Query q(database, &tr);
    for (auto _ : state) {
        q.Close();
        q.SetSQL(QStringLiteral("select count(*) from t_faktury where fak_gid = ?"));
        q.Params(0).SetInteger(key);
        q.Open();
        benchmark::DoNotOptimize(q.Fields(0).AsInteger());
        q.Close();
    }
    tr.Commit();
}

void WalkToLastRow(benchmark::State &state, Book *book)
{
    for (auto _ : state)
        if (!book->front->walkToLastRow(book->rows))
            return state.SkipWithError("the list did not reach its last row");
}

void BareFetchAll(benchmark::State &state, Book *book)
{
    for (auto _ : state)
        if (fetchAll(book->front->dm->IBDB, book->sql, INT_MAX, false) < book->rows)
            return state.SkipWithError("the statement did not return every row");
}

// Peak memory of a child run in kilobytes (its start and its peak); {0, 0} when it failed.
std::pair<long, long> childPeak(const char *program, const QString &what, const Book &book)
{
    QProcess child;
    child.start(QString::fromLocal8Bit(program),
                {QStringLiteral("--memory=") + what, QStringLiteral("--db=") + book.path, QStringLiteral("--rows=%1").arg(book.rows),
                 QStringLiteral("--sql=") + book.sql});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return {0, 0};
    const QStringList parts = QString::fromLatin1(child.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
    return parts.size() == 2 ? std::pair{parts[0].toLong(), parts[1].toLong()} : std::pair{0L, 0L};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QString memory, dbPath, childSql;
    int childRows = 0;
    bool million = qEnvironmentVariableIntValue("KV_BENCH_MILLION") == 1;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--memory=", 9) == 0)
            memory = QString::fromLocal8Bit(argv[i] + 9);
        else if (std::strncmp(argv[i], "--db=", 5) == 0)
            dbPath = QString::fromLocal8Bit(argv[i] + 5);
        else if (std::strncmp(argv[i], "--rows=", 7) == 0)
            childRows = std::atoi(argv[i] + 7);
        else if (std::strncmp(argv[i], "--sql=", 6) == 0)
            childSql = QString::fromUtf8(argv[i] + 6);
        else if (std::strcmp(argv[i], "--million") == 0)
            million = true;
        else
            args.push_back(argv[i]);
    }
    int count = int(args.size());
    QApplication app(count, args.data());
    if (!memory.isEmpty())
        return runMemoryChild(memory, dbPath, childRows, childSql);
    benchmark::Initialize(&count, args.data());

    QTemporaryDir folder;
    std::vector<int> sizes = {10000, 100000};
    if (million)
        sizes.push_back(1000000);
    for (const int rows : sizes) {
        auto book = std::make_unique<Book>();
        book->rows = rows;
        book->path = folder.filePath(QStringLiteral("BOOK%1.FDB").arg(rows));
        if (provideBook(book->path, rows) != 0) {
            std::fprintf(stderr, "the database of %d rows could not be built\n", rows);
            return 1;
        }
        g_books.push_back(std::move(book));
    }
    // Each case runs with its book's data module as the program's (the small unit's cases with
    // their own window's, see firstScreen).
    auto add = [](const std::string &name, void (*fn)(benchmark::State &, Book *), Book *book) {
        return benchmark::RegisterBenchmark(name.c_str(), [fn, book](benchmark::State &state) {
            LoggedIn login(book->front->dm.get(), 1);
            fn(state, book);
        });
    };
    for (const auto &book : g_books) {
        book->front = std::make_unique<Front>(book->path);
        if (!book->front->window->Q_Data->Active()) {
            std::fprintf(stderr, "the list did not open\n");
            return 1;
        }
        book->sql = book->front->window->Q_Data->SQL();
        book->smallUnit = std::make_unique<Front>(book->path, 2);
        if (!book->smallUnit->window->Q_Data->Active()) {
            std::fprintf(stderr, "the small unit's list did not open\n");
            return 1;
        }
        book->smallUnitSql = book->smallUnit->window->Q_Data->SQL();
        const std::string n = std::to_string(book->rows);
        Book *b = book.get();
        add("FirstScreen/" + n, FirstScreen, b)->Unit(benchmark::kMillisecond);
        add("FirstScreenFloor/" + n, FirstScreenFloor, b)->Unit(benchmark::kMillisecond);
        add("FirstScreenSmallUnit/" + n, FirstScreenSmallUnit, b)->Unit(benchmark::kMillisecond);
        add("FirstScreenSmallUnitFloor/" + n, FirstScreenSmallUnitFloor, b)->Unit(benchmark::kMillisecond);
        add("OpenCloseRecord/" + n, OpenCloseRecord, b)->Unit(benchmark::kMillisecond);
        add("OpenCloseFloor/" + n, OpenCloseFloor, b)->Unit(benchmark::kMillisecond);
        add("OpenSaveCloseRecord/" + n, OpenSaveCloseRecord, b)->Unit(benchmark::kMillisecond);
        add("NewRecord/" + n, NewRecord, b)->Unit(benchmark::kMillisecond)->Iterations(kEditIterations);
        add("NewRecordFloor/" + n, NewRecordFloor, b)->Unit(benchmark::kMillisecond)->Iterations(kEditIterations);
        add("Delete/" + n, Delete, b)->Unit(benchmark::kMillisecond)->Iterations(kDeleteIterations);
        add("DeleteFloor/" + n, DeleteFloor, b)->Unit(benchmark::kMillisecond)->Iterations(kDeleteIterations);
        add("UniqueCheck/" + n, UniqueCheck, b)->Unit(benchmark::kMillisecond);
        add("KeyedLookupFloor/" + n, KeyedLookupFloor, b)->Unit(benchmark::kMillisecond);
        add("WalkToLastRow/" + n, WalkToLastRow, b)->Unit(benchmark::kMillisecond);
        add("BareFetchAll/" + n, BareFetchAll, b)->Unit(benchmark::kMillisecond);
    }

    MeanReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    for (const auto &book : g_books) {
        const std::string n = std::to_string(book->rows);
        auto ratio = [&](const char *what, const char *floor, const char *limit) {
            const double a = reporter.mean(std::string(what) + '/' + n), b = reporter.mean(std::string(floor) + '/' + n);
            if (a > 0 && b > 0)
                std::printf("%7d rows: %s %.2f ms / %s %.2f ms: %.2f (%s)\n", book->rows, what, a, floor, b, a / b, limit);
        };
        ratio("FirstScreen", "FirstScreenFloor", "limit 1.50");
        ratio("FirstScreenSmallUnit", "FirstScreen", "limit 1.50");
        ratio("FirstScreenSmallUnit", "FirstScreenSmallUnitFloor", "limit 1.50");
        ratio("OpenCloseRecord", "OpenCloseFloor", "limit 3.00");
        ratio("OpenSaveCloseRecord", "OpenCloseFloor", "the save's statements besides");
        ratio("NewRecord", "NewRecordFloor", "limit 3.00");
        ratio("Delete", "DeleteFloor", "limit 3.00");
        ratio("UniqueCheck", "KeyedLookupFloor", "limit 3.00");
        ratio("WalkToLastRow", "BareFetchAll", "time");
    }
    // The children attach to the books: the embedded engine lets one process hold a file.
    for (const auto &book : g_books) {
        book->smallUnit.reset();
        book->front.reset();
    }
    if (qEnvironmentVariableIntValue("KV_BENCH_NO_MEMORY") != 1)
        for (const auto &book : g_books) {
            const auto [listStart, listPeak] = childPeak(argv[0], QStringLiteral("list"), *book);
            const auto [bareStart, barePeak] = childPeak(argv[0], QStringLiteral("bare"), *book);
            if (listPeak > 0 && barePeak > 0)
                std::printf("%7d rows: peak memory of the walk to the last row %.1f MB / of the bare fetch %.1f MB: %.2f "
                            "(limit 1.50; both %.1f MB and %.1f MB before the work)\n",
                            book->rows, listPeak / 1024.0, barePeak / 1024.0, double(listPeak) / double(barePeak),
                            listStart / 1024.0, bareStart / 1024.0);
        }
    g_books.clear();
    return 0;
}
