#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace vrx::bench {

// The console output, and the time of every repetition kept for the
// ratios. Other work on the machine only ever adds time, so the fastest
// repetitions tell the cost best; the medians are printed beside them.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> times;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }

    static double fastest(std::vector<double> t) { return *std::min_element(t.begin(), t.end()); }
    static double median(std::vector<double> t) {
        std::sort(t.begin(), t.end());
        return t[t.size() / 2];
    }
};

// Runs the registered benchmarks, repeated and interleaved unless asked
// otherwise: a drift of the machine's speed then falls on all alike.
inline void runInterleaved(int argc, char** argv, RatioReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(argv, argv + argc, [](const char* a) { return std::strstr(a, "--benchmark_repetitions"); })) {
        args.push_back(repetitions);
        args.push_back(interleaving);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

}  // namespace vrx::bench
