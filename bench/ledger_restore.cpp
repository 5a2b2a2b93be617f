// The restore of the backup window against the engine's own restore: books of 10,000 and 110,000
// documents of one unit (and, with --million, 1,110,000), each backed up once with gbak. In
// eleven rounds that take turns, the server's restore service (gbak's work in the engine, as the
// database layer runs it: db::RestoreDatabase) restores the backup into a new file, and the
// ledger's backup window ("Obnovení databáze...", "SPUSTIT") restores it into KVORA.FDBNew as
// the user does it, with its staging file, the check of the result and the rename. Printed at
// the end for each book: the totals of both sides, their ratio against the limit, the spread of
// the rounds' ratios, and the machine's load before and after the book's rounds.
//
// The gbak program is no floor here: it starts a process and an engine of its own each time,
// which on a busy machine takes longer than the restore of a small book.
#include "common/service/frmBackupRestore.h"
#include "common/uPass.h"
#include "ledger/backup/uLedgerBackup.h"
#include "platform/db/Services.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DirectoryEdit.h"
#include "platform/ui/FileNameEdit.h"

#include "LedgerBook.h"
#include "MeanReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 11;
constexpr double kLimit = 1.05;

// Answers every message box with OK and keeps the last text, so a run can tell its outcome.
class AnswerOk : public kv::DialogBackend {
public:
    kv::Button message(kv::MsgKind, const QString &, const QString &text, kv::Buttons) override
    {
        last = text;
        return kv::Button::Ok;
    }
    bool query(const QString &, const QString &, QString &, bool) override { return false; }
    int modal(QDialog &) override { return QDialog::Accepted; }
    QString last;
};

// The machine's load averages as `uptime` shows them.
std::string load()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return "?";
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() >= 3 ? (parts[0] + ' ' + parts[1] + ' ' + parts[2]).toStdString() : "?";
}

// One book: its program folder, the database and its backup.
struct Book {
    int records;
    QString folder, backup;
    std::string loadBefore, loadAfter;
};

bool serviceRestore(const Book &book)
{
    try {
        db::RestoreDatabase(book.backup, book.folder + QStringLiteral("/gbak.fdb"), db::RestoreOption::CreateNewDB, {});
        return true;
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", e.Message().toLocal8Bit().constData());
        return false;
    }
}

bool windowRestore(const Book &book, AnswerOk &dialogs)
{
    T_frmBackupRestore *w = _frmBackupRestore;
    w->setWindowTitle(RestoreCaption);
    w->DatabaseFile = QStringLiteral("KVORA.FDB");
    w->show();
    w->detGDB->SetText(book.folder + QStringLiteral("/DATA/"));
    w->fneGBK->SetText(book.backup);
    dialogs.last.clear();
    w->btnStartClick();
    return dialogs.last.startsWith(QStringLiteral("Lokální obnova provedena"));
}

// What the rounds leave goes outside the measured time.
void clearTargets(const Book &book)
{
    QFile::remove(book.folder + QStringLiteral("/gbak.fdb"));
    QFile::remove(book.folder + QStringLiteral("/DATA/KVORA.FDBNew"));
}

} // namespace

int main(int argc, char **argv)
{
    const int months = ledgerbook::MonthsOfRun(argc, argv);
    QTemporaryDir root;
    std::vector<Book> books;
    for (int m = 1; m <= months; ++m) {
        Book book;
        book.folder = root.filePath(QStringLiteral("book%1").arg(m));
        book.records = 0;
        for (int i = 0; i < m; ++i)
            book.records += ledgerbook::kMonths[i].records;
        if (!ledgerbook::BuildBookInChild(book.folder, m, ledgerbook::DocumentsSql))
            return 1;
        book.backup = book.folder + QStringLiteral("/DATA/KVORA.GBK");
        QProcess gbak;
        gbak.start(QStandardPaths::findExecutable(QStringLiteral("gbak")),
                   {QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                    book.folder + QStringLiteral("/DATA/KVORA.FDB"), book.backup});
        if (!gbak.waitForFinished(-1) || gbak.exitCode() != 0) {
            std::fprintf(stderr, "the book could not be backed up: %s\n", gbak.readAllStandardError().constData());
            return 1;
        }
        books.push_back(book);
    }

    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    AnswerOk dialogs;
    kv::setDialogBackend(&dialogs);
    PassContext().UsePasswordFile = false;
    T_frmBackupRestore window(LedgerBackupSettings());

    for (Book &book : books) {
        const std::string rows = std::to_string(book.records);
        benchmark::RegisterBenchmark(("Load/" + rows).c_str(), [&book](benchmark::State &state) {
            for (auto _ : state)
                book.loadBefore = load();
        })->Iterations(1);
        for (int round = 0; round < kRounds; ++round) {
            const std::string suffix = "/" + rows + "/" + std::to_string(round);
            benchmark::RegisterBenchmark(("Service" + suffix).c_str(), [&book](benchmark::State &state) {
                for (auto _ : state) {
                    state.PauseTiming();
                    clearTargets(book);
                    state.ResumeTiming();
                    if (!serviceRestore(book)) {
                        state.SkipWithError("the service did not restore the book");
                        return;
                    }
                }
            })->Unit(benchmark::kMillisecond)->Iterations(1);
            benchmark::RegisterBenchmark(("Restore" + suffix).c_str(), [&book, &dialogs](benchmark::State &state) {
                for (auto _ : state) {
                    state.PauseTiming();
                    clearTargets(book);
                    state.ResumeTiming();
                    if (!windowRestore(book, dialogs)) {
                        state.SkipWithError(("the window did not restore the book: " + dialogs.last.toStdString()).c_str());
                        return;
                    }
                }
            })->Unit(benchmark::kMillisecond)->Iterations(1);
        }
        benchmark::RegisterBenchmark(("LoadAfter/" + rows).c_str(), [&book](benchmark::State &state) {
            for (auto _ : state)
                book.loadAfter = load();
        })->Iterations(1);
    }

    MeanReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    for (const Book &book : books) {
        const std::string rows = std::to_string(book.records);
        double restore = 0, gbak = 0, low = 1e9, high = 0;
        for (int round = 0; round < kRounds; ++round) {
            const std::string suffix = "/" + rows + "/" + std::to_string(round);
            const double r = reporter.mean("Restore" + suffix), g = reporter.mean("Service" + suffix);
            restore += r;
            gbak += g;
            if (g > 0) {
                low = std::min(low, r / g);
                high = std::max(high, r / g);
            }
        }
        std::printf("%d records: Restore %.0f ms / gbak service %.0f ms: %.2f (limit %.2f); rounds %.2f-%.2f; load %s / %s\n",
                    book.records, restore, gbak, gbak > 0 ? restore / gbak : 0.0, kLimit, low, high,
                    book.loadBefore.c_str(), book.loadAfter.c_str());
    }
    clearTargets(books.back());
    kv::setDialogBackend(nullptr);
    return 0;
}
