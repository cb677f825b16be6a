// zrl remove beside zrl list on a library of 100 000 entries whose resources total 400 MB
// (4 000 bytes each). The library is written once into the temporary folder, pushed to the
// disk, and removed when the program ends. Each run of zrl is timed from its start to its
// end (the benchmark's time) and its CPU time (user and system) is counted as child_cpu_ms:
// on a busy machine the CPU time is the steadier figure.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/RunFolder.h"
#include "platform/core/FileStream.h"
#include "reslib/LibraryFormat.h"

extern char** environ;

namespace {

constexpr int kEntries = 100000;
constexpr std::int32_t kResourceSize = 4000;

std::string NameOf(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "res%06d", i);
    return name;
}

// The library, written piece by piece so that its 400 MB never sit in memory at once.
class BigLibrary {
  public:
    BigLibrary() {
        TFileStream file(path_, TFileMode::Create);
        const std::int64_t dataEnd = zrformat::kHeaderSize + std::int64_t{kEntries} * kResourceSize;
        const auto header = zrformat::EncodeHeader(static_cast<std::int32_t>(dataEnd));
        file.WriteBuffer(header.data(), header.size());
        constexpr int kPerBlock = 250;
        const std::vector<std::uint8_t> block(std::size_t{kPerBlock} * kResourceSize, 0x5A);
        for (int i = 0; i < kEntries; i += kPerBlock) {
            file.WriteBuffer(block.data(), block.size());
        }
        std::vector<std::string> names;
        for (int i = 0; i < kEntries; ++i) {
            names.push_back(NameOf(i));
        }
        std::vector<zrformat::EntryFields> entries;
        for (int i = 0; i < kEntries; ++i) {
            entries.push_back({names[static_cast<std::size_t>(i)], "bmp",
                               zrformat::kHeaderSize + i * kResourceSize, kResourceSize});
        }
        const std::vector<std::uint8_t> directory = zrformat::EncodeDirectory(entries);
        file.WriteBuffer(directory.data(), directory.size());
        file.Flush();
    }
    BigLibrary(const BigLibrary&) = delete;
    BigLibrary& operator=(const BigLibrary&) = delete;

    const std::string& Path() const { return path_; }

  private:
    RunFolder folder_{"bench-zrl"};
    std::string path_ = (folder_ / "lib.zrl").string();
};

BigLibrary& TheLibrary() {
    static BigLibrary library;
    return library;
}

struct RunTimes {
    double wallSeconds;
    double cpuMilliseconds;
};

// Runs zrl with arguments, its output thrown away; fails the benchmark unless it exits 0.
RunTimes TimeZrl(benchmark::State& state, std::vector<std::string> arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = {const_cast<char*>(ZRL_PROGRAM)};
    for (std::string& a : arguments) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, ZRL_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (spawned != 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        state.SkipWithError("zrl failed");
        return {0, 0};
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return {wall.count(), ms(usage.ru_utime) + ms(usage.ru_stime)};
}

void Report(benchmark::State& state, double cpuMilliseconds) {
    state.counters["child_cpu_ms"] =
        benchmark::Counter(cpuMilliseconds, benchmark::Counter::kAvgIterations);
}

void BM_ZrlList(benchmark::State& state) {
    const std::string& lib = TheLibrary().Path();
    double cpu = 0;
    for (auto _ : state) {
        const RunTimes t = TimeZrl(state, {"list", lib});
        state.SetIterationTime(t.wallSeconds);
        cpu += t.cpuMilliseconds;
    }
    Report(state, cpu);
}

// Each run removes the next entry: one directory of 100 000 entries less one, appended.
void BM_ZrlRemove(benchmark::State& state) {
    const std::string& lib = TheLibrary().Path();
    static int next = 0;
    double cpu = 0;
    for (auto _ : state) {
        const RunTimes t = TimeZrl(state, {"remove", lib, NameOf(next++), "bmp"});
        state.SetIterationTime(t.wallSeconds);
        cpu += t.cpuMilliseconds;
    }
    Report(state, cpu);
}

}  // namespace

BENCHMARK(BM_ZrlList)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZrlRemove)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
