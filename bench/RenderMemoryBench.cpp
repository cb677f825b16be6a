// decorrender's memory on a large scene (bench/LargeSceneLibrary.h: 4000 x 3000, three
// surfaces of 20 finishes): runs decorrender --all as JPEG on a share of its 8000 designs at
// -j 1 and at -j 2, each as a process of its own, and prints the pictures per second and
// the peak resident memory of each; the difference is what one more worker holds.
//
//   bench_render_memory [LIBRARY] [K/N]     default $TMPDIR/decorsuite-large-scene.zrl, 1/40

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "bench/LargeSceneLibrary.h"

namespace fs = std::filesystem;

namespace {

// One run's wall-clock time and the highest resident memory the child reached, in the kilobytes
// that Linux reports.
struct Measured {
    double seconds = 0;
    long peakKilobytes = 0;
};

// Runs the program as a child and waits for it. wait4 returns the usage of that one child, so the
// peak of the -j 1 run cannot carry over into the -j 2 figure, as it would with a maximum over all
// children. A failed fork, a signal or a nonzero exit throws, so no figures come from a broken
// run.
Measured RunDecorrender(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string program = DECORRENDER_PROGRAM;
    argv.push_back(program.data());
    // execv wants writable, null-terminated strings. argv only points into these copies, so they
    // must stay alive and unchanged until the child has called it.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    // execv returns only on failure. _exit then ends the child without running the parent's exit
    // handlers or flushing its copied output buffers, and 127 reaches the parent as a failure.
    if (child == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage used{};
    if (child < 0 || ::wait4(child, &status, 0, &used) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        throw std::runtime_error("decorrender failed");
    }
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            used.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const char* tmp = std::getenv("TMPDIR");
        const std::string folder = tmp != nullptr ? tmp : "/tmp";
        const std::string library =
            argc > 1 ? argv[1]
                     : largescene::EnsureLargeSceneLibrary(folder + "/decorsuite-large-scene.zrl");
        const std::string share = argc > 2 ? argv[2] : "1/40";
        // Number of designs in the share, used only for the printed rate. Subtracting two
        // rounded-down running totals makes the N shares add up to exactly 8000: 1/40 gives 200 -
        // 0 = 200, and 3/7 gives 3428 - 2285 = 1143.
        const std::int64_t designs = [&] {
            const std::int64_t all = 8000;
            const auto slash = share.find('/');
            const std::int64_t k = std::stoll(share.substr(0, slash));
            const std::int64_t n = std::stoll(share.substr(slash + 1));
            return k * all / n - (k - 1) * all / n;
        }();
        Measured by[2];
        for (int threads = 1; threads <= 2; ++threads) {
            const fs::path out = fs::path(folder) / ("render-memory-" + std::to_string(::getpid()));
            by[threads - 1] =
                RunDecorrender({library, "--all", "-o", out.string(), "--format", "jpg", "-j",
                                std::to_string(threads), "--shard", share, "--quiet"});
            fs::remove_all(out);
            std::cout << "-j " << threads << ": " << designs << " designs of 4000 x 3000 in "
                      << by[threads - 1].seconds << " s ("
                      << static_cast<double>(designs) / by[threads - 1].seconds
                      << " pictures/s), peak " << by[threads - 1].peakKilobytes / 1024 << " MB\n";
        }
        // One picture at four bytes a pixel is 48,000,000 bytes, about 45.8 MB, so a worker that
        // adds 91.6 MB holds about two pictures.
        const double picture = 4000.0 * 3000.0 * 4 / (1 << 20);
        const double worker = static_cast<double>(by[1].peakKilobytes - by[0].peakKilobytes) / 1024;
        std::cout << "one more worker: " << worker << " MB, " << worker / picture << " pictures of "
                  << picture << " MB\n";
    } catch (const std::exception& e) {
        std::cerr << "bench_render_memory: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
