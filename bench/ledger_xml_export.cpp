// The XML export of documents on a large book: months of 10,000 and 100,000 documents of one
// unit (and, with --million, one of 1,000,000). For each month the export window makes the XML
// of the month ("Vytvořit XML") and saves it ("Uložit"), against the bare fetch of the export's
// query (opened, every field of every row read as text), in one run. The ratios of the times are
// printed at the end, with the peak memory of a ledger that exported the month against that of
// a ledger that only fetched it (each a child process of its own).
#include "ledger/core/uGlobal.h"
#include "ledger/shell/frmMain.h"
#include "ledger/transfers/frmExportXML.h"
#include "ledger/transfers/uXmlExport.h"
#include "platform/db/Database.h"

#include "BenchDatabase.h"
#include "LedgerBook.h"
#include "MeanReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using ledgerbook::kMonths;
using ledgerbook::Month;

QDate firstDay(const Month &m)
{
    return QDate(2024, m.month, 1);
}

QDate lastDay(const Month &m)
{
    return firstDay(m).addMonths(1).addDays(-1);
}

// The bare fetch of the export's query; the rows read.
int bareFetch(T_frmMain *main, const Month &m)
{
    db::Transaction tr(main->IBDB);
    db::Query q(main->IBDB, &tr);
    q.SetUniDirectional(true);
    OpenBound(q, xmlexport::ExportSelect(xmlexport::ExportKind::Documents, 1, firstDay(m), lastDay(m)));
    const int rows = readAllAsText(q);
    tr.Commit();
    return rows;
}

// The export of the month made and saved into `file`, as the user does it; false when the
// file did not come.
bool exportMonth(const Month &m, const QString &file)
{
    T_frmExportXML *w = _frmExportXML;
    w->Prepare(xmlexport::ExportKind::Documents);
    w->findChild<QLineEdit *>(QStringLiteral("dteOd"))->setText(firstDay(m).toString(QStringLiteral("dd.MM.yyyy")));
    w->findChild<QLineEdit *>(QStringLiteral("dteDo"))->setText(lastDay(m).toString(QStringLiteral("dd.MM.yyyy")));
    w->findChild<QLineEdit *>(QStringLiteral("edtFileName"))->setText(file);
    QFile::remove(file);
    w->Button1Click();
    w->BitBtn1Click();
    return QFileInfo(file).size() > qint64(m.records) * 100;
}

} // namespace

int main(int argc, char **argv)
{
    const int months = ledgerbook::MonthsOfRun(argc, argv);
    QTemporaryDir folder;
    if (!ledgerbook::BuildBookInChild(folder.path(), months, ledgerbook::DocumentsSql))
        return 1;
    const QString file = folder.filePath(QStringLiteral("Doklady.XML"));
    const std::vector<ledgerbook::MonthPeaks> figures = ledgerbook::PeaksOfMonths(
        folder.path(), months, [](T_frmMain *main, const Month &month) { return bareFetch(main, month) == month.records; },
        [file](T_frmMain *, const Month &month) { return exportMonth(month, file); });

    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    T_frmMain *main = ledgerbook::StartLedger(folder.path());
    if (!main)
        return 1;
    if (!_frmExportXML) {
        std::fprintf(stderr, "the ledger has no XML export window\n");
        return 1;
    }
    for (const ledgerbook::MonthPeaks &f : figures) {
        const Month m = f.month;
        ledgerbook::RegisterTakingTurns(
            m, "QueryFetch", [main, m] { return bareFetch(main, m) == m.records; }, "ExportXML",
            [m, file] { return exportMonth(m, file); });
    }

    MeanReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    ledgerbook::PrintBesideBareFetch(reporter, figures, "ExportXML", "export ms", "export peak MB", "QueryFetch", "query ms",
                                     "query peak MB", 2.00);
    DestroyLedgerWindows();
    return 0;
}
