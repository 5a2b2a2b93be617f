#pragma once
// The console reporter of the benchmarks that compare two measurements in one run: it keeps the
// mean real time of each benchmark over its runs, so the program can print their ratio at the end.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class MeanReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                for (auto &[times, name] : {std::pair{&m_times, run.run_name.function_name}, std::pair{&m_named, run.benchmark_name()}}) {
                    auto &[sum, n] = (*times)[name];
                    sum += run.GetAdjustedRealTime();
                    ++n;
                }
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // The mean time of a benchmark by its function name; 0 when it did not run.
    double mean(const std::string &name) const
    {
        auto it = m_times.find(name);
        return it == m_times.end() || it->second.second == 0 ? 0 : it->second.first / it->second.second;
    }

    // The mean time of a benchmark by its whole name ("Walk/10000"); 0 when it did not run.
    double meanOf(const std::string &name) const
    {
        auto it = m_named.find(name);
        return it == m_named.end() || it->second.second == 0 ? 0 : it->second.first / it->second.second;
    }

private:
    std::map<std::string, std::pair<double, int>> m_times; // by function name
    std::map<std::string, std::pair<double, int>> m_named; // by whole name
};
