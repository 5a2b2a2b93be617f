// Speed of the spreadsheet layer: the sheet of OfficeSheet.h (rows x 10 columns of numbers,
// amounts, dates and Czech texts, given as the texts the reports write and converted as typed
// input) written to an .xlsx file, and the file read back with every cell's text. At the end the
// program runs bench_office_xlsxwriter (libxlsxwriter writing the same sheet) and prints how our
// writing compares. Items per second are cells per second; "workbook_MB" is the memory the filled
// workbook holds, which grows with the rows.
#include "OfficeSheet.h"
#include "platform/office/Workbook.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

using namespace officebench;

const std::vector<QString> &texts()
{
    static const std::vector<QString> list = [] {
        std::vector<QString> t;
        for (const Value &v : sheetValues())
            t.push_back(QString::fromStdString(v.text));
        return t;
    }();
    return list;
}

double allocatedMegabytes()
{
    return double(mallinfo2().uordblks) / (1024 * 1024);
}

office::Workbook filledWorkbook(int rows)
{
    const std::vector<QString> &t = texts();
    office::Workbook w;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < Columns; ++c)
            w.setCellText(1, r + 1, c + 1, t[size_t(r) * Columns + c]);
    return w;
}

void BM_Office_Write(benchmark::State &state)
{
    const int rows = int(state.range(0));
    texts();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.xlsx"));
    double held = 0;
    for (auto _ : state) {
        const double before = allocatedMegabytes();
        const office::Workbook w = filledWorkbook(rows);
        held = allocatedMegabytes() - before;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(w.toData());
    }
    state.SetItemsProcessed(state.iterations() * rows * Columns);
    state.counters["workbook_MB"] = held;
    state.counters["file_MB"] = double(QFile(path).size()) / (1024 * 1024);
}

void BM_Office_Read(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QByteArray data = filledWorkbook(rows).toData();
    qint64 characters = 0;
    for (auto _ : state) {
        const office::Workbook w = office::Workbook::fromData(data, QStringLiteral("sheet.xlsx"));
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= Columns; ++c)
                characters += w.cellText(1, r, c).size();
    }
    benchmark::DoNotOptimize(characters);
    state.SetItemsProcessed(state.iterations() * rows * Columns);
}

// Keeps the mean real time (ms) of the full-size writing.
class WriteReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred
                && run.benchmark_name().rfind("BM_Office_Write/" + std::to_string(FullRows) + '/', 0) == 0)
                milliseconds = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    double milliseconds = 0;
};

// The mean time libxlsxwriter took, in milliseconds, from its own benchmark program; 0 when it
// could not be run.
double libXlsxWriterMilliseconds()
{
    QProcess process;
    process.start(QStringLiteral(KV_XLSXWRITER_BENCH), {QStringLiteral("--benchmark_format=json")});
    if (!process.waitForFinished(600000))
        return 0;
    const QJsonArray runs = QJsonDocument::fromJson(process.readAllStandardOutput()).object().value(QStringLiteral("benchmarks")).toArray();
    return runs.isEmpty() ? 0 : runs.first().toObject().value(QStringLiteral("real_time")).toDouble();
}

} // namespace

BENCHMARK(BM_Office_Write)->Arg(25000)->Arg(50000)->Arg(FullRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Office_Read)->Arg(FullRows)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    WriteReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (const double ours = reporter.milliseconds; ours > 0) {
        if (const double theirs = libXlsxWriterMilliseconds(); theirs > 0)
            std::printf("Writing %d x %d cells: %.0f ms, libxlsxwriter %.0f ms: %.2f times its time\n", FullRows, Columns, ours,
                        theirs, ours / theirs);
    }
    return EXIT_SUCCESS;
}
