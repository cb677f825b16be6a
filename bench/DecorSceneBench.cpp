// decorscene building a library from a 4000 x 3000 photograph with 3 surfaces and 40
// finishes (20 on a floor in perspective, 10 on a front seen straight on, 10 on a worktop),
// JPEG textures at the default quality. The inputs are drawn at start into a temporary folder
// and removed at the end. The program runs as a child, so its own peak memory is measured:
//   seconds_per_finish  the run's wall time over the 40 finishes
//   cpu_seconds_per_finish  the child's CPU time (user and system, all threads) over the 40
//                       finishes: the steadier figure on a busy machine
//   peak_rss_MiB        the child's maximum resident set (getrusage of the child)
//   library_MiB         the library's size

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "LargeRoomInputs.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kFinishes = LargeRoomInputs::kFinishes;

void BM_DecorSceneBuild(benchmark::State& state) {
    const LargeRoomInputs inputs("bench-decorscene");
    for (auto _ : state) {
        std::vector<std::string> words = {
            DECORSCENE_PROGRAM,        "build", inputs.ManifestPath().string(), "-o",
            inputs.Library().string(), "-q"};
        std::vector<char*> argv;
        for (std::string& w : words) {
            argv.push_back(w.data());
        }
        argv.push_back(nullptr);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = 0;
        rusage usage{};
        if (::posix_spawn(&pid, DECORSCENE_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0 ||
            ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("decorscene failed");
            return;
        }
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(wall.count());
        state.counters["seconds_per_finish"] = wall.count() / kFinishes;
        const auto seconds = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
        };
        state.counters["cpu_seconds_per_finish"] =
            (seconds(usage.ru_utime) + seconds(usage.ru_stime)) / kFinishes;
        state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
        state.counters["library_MiB"] =
            static_cast<double>(fs::file_size(inputs.Library())) / (1024.0 * 1024.0);
    }
}

}  // namespace

// One iteration is one complete library build; the counters are assigned, not summed, so they
// describe that build.
BENCHMARK(BM_DecorSceneBuild)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
