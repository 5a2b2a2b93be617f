// The currency-chain analysis of every pair of the six currencies with 10 steps: 30 pairs of
// 6^9 codes each, about 302 million codes, of which some 787,000 chains are listed. Measured
// alone (the search and the sorting of its results) and with the making of every line the list
// would show, so the cost of showing all the results is seen too. The rates are the matrix
// delivered in dist/internet/kursy.txt.
#include "ledger/rates/uCurrencyChains.h"
#include "platform/os/TextFile.h"

#include <benchmark/benchmark.h>

namespace {

// The rate matrix delivered into the program folder.
chains::RateGrid deliveredRates()
{
    const std::optional<QString> text = kv::ReadTextFile(QStringLiteral(KV_SOURCE_DIR "/dist/internet/kursy.txt"));
    return chains::ParseRateFile(text.value_or(QString()));
}

void AllPairsTenSteps(benchmark::State &state)
{
    const chains::RateGrid grid = deliveredRates();
    size_t listed = 0;
    for (auto _ : state) {
        chains::SearchOutcome outcome = chains::AnalyzeChains(grid, 0, 0, chains::MaxSteps);
        listed = outcome.results.size();
        benchmark::DoNotOptimize(outcome.results.data());
    }
    state.counters["chains"] = double(listed);
}
BENCHMARK(AllPairsTenSteps)->Unit(benchmark::kMillisecond);

void AllPairsTenStepsWithEveryLine(benchmark::State &state)
{
    const chains::RateGrid grid = deliveredRates();
    for (auto _ : state) {
        const chains::SearchOutcome outcome = chains::AnalyzeChains(grid, 0, 0, chains::MaxSteps);
        qsizetype characters = 0;
        for (const chains::ChainResult &r : outcome.results)
            characters += chains::ResultLine(grid, r).size();
        benchmark::DoNotOptimize(characters);
    }
}
BENCHMARK(AllPairsTenStepsWithEveryLine)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
