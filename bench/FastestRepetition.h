#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// The figures the benchmarks' summaries compare: the fastest of a benchmark's repetitions,
// the one least disturbed by the rest of the machine.

struct Times {
    double cpu = 0;   // ms of process CPU time
    double real = 0;  // ms
};

// b repeated repetitions times, in milliseconds of process CPU time, showing only its
// aggregates, among them "min": the fastest repetition FastestReporter keeps.
inline benchmark::internal::Benchmark* RepeatedForTheFastest(benchmark::internal::Benchmark* b,
                                                             int repetitions) {
    return b->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->Repetitions(repetitions)
        ->ComputeStatistics(
            "min",
            [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->DisplayAggregatesOnly(true);
}

// The console's usual table; keeps the times and counters of each benchmark's "min"
// aggregate, by its name and arguments ("RenderAll/threads:2").
class FastestReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
                const std::string name = run.run_name.function_name +
                                         (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
                fastest_[name] = {{run.GetAdjustedCPUTime(), run.GetAdjustedRealTime()},
                                  run.counters};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Zeros for a benchmark that did not run (one the filter left out).
    Times Time(const std::string& name) const {
        const auto found = fastest_.find(name);
        return found == fastest_.end() ? Times{} : found->second.times;
    }

    // 0 for a benchmark that did not run or has no such counter.
    double Counter(const std::string& name, const std::string& counter) const {
        const auto found = fastest_.find(name);
        if (found == fastest_.end()) {
            return 0;
        }
        const auto value = found->second.counters.find(counter);
        return value == found->second.counters.end() ? 0.0 : double(value->second);
    }

  private:
    struct Fastest {
        Times times;
        benchmark::UserCounters counters;
    };
    std::map<std::string, Fastest> fastest_;
};

// The main of a benchmark program with a summary: runs the registered benchmarks that the
// command line names (1 for an option Google Benchmark does not know), then prints the
// summary of their fastest repetitions.
template <typename Summary>
int RunForTheFastest(int argc, char** argv, Summary summary) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    FastestReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    summary(reporter);
    return 0;
}
