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

#include "bench/RunFolder.h"
#include "codec/BmpWriter.h"
#include "platform/core/FileStream.h"
#include "platform/graphics/Bitmap.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kFinishes = 40;

void WritePicture(const fs::path& path, int width, int height,
                  const std::function<TColor(int, int)>& pixel) {
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            row[x] = pixel(x, y);
        }
    }
    TFileStream out(path.string(), TFileMode::Create);
    codec::WriteBmp(bitmap, out);
}

std::uint8_t Clamp(double v) {
    return static_cast<std::uint8_t>(std::fmin(255.0, std::fmax(0.0, v)));
}

bool InFront(int x, int y) {
    return x >= 400 && x < 2000 && y >= 600 && y < 1700;
}
bool InWorktop(int x, int y) {
    return y >= 1500 && y < 1750 && x >= 2200 && x < 3800;
}

class Inputs {
  public:
    Inputs() {
        WritePicture(dir_ / "room.bmp", kWidth, kHeight, [](int x, int y) {
            const double light = 0.6 + 0.5 * std::exp(-std::pow((x - 900.0) / 2500, 2) -
                                                      std::pow((y - 1200.0) / 2000, 2));
            const double base = y >= 1800 ? 130 : InFront(x, y) ? 150 : InWorktop(x, y) ? 170 : 200;
            const std::uint8_t v = Clamp(base * light);
            return RGB(v, v, Clamp(v * 0.95));
        });
        WritePicture(dir_ / "floor.bmp", kWidth, kHeight,
                     [](int, int y) { return y >= 1800 ? clBlack : clWhite; });
        WritePicture(dir_ / "front.bmp", kWidth, kHeight,
                     [](int x, int y) { return InFront(x, y) ? clBlack : clWhite; });
        WritePicture(dir_ / "worktop.bmp", kWidth, kHeight,
                     [](int x, int y) { return InWorktop(x, y) ? clBlack : clWhite; });
        WritePicture(dir_ / "tile.bmp", 256, 256, [](int x, int y) {
            const double v = 170 + 30 * std::sin(x * 0.11 + std::sin(y * 0.07) * 3);
            return RGB(Clamp(v), Clamp(v * 0.97), Clamp(v * 0.9));
        });
        WritePicture(dir_ / "plank.bmp", 512, 96, [](int x, int y) {
            const double g = 150 + 30 * std::sin(y * 0.6 + std::sin(x * 0.02) * 4);
            return RGB(Clamp(g), Clamp(g * 0.7), Clamp(g * 0.45));
        });
        WritePicture(dir_ / "stone.bmp", 512, 512, [](int x, int y) {
            const double v =
                200 - 60 * std::exp(-std::pow(std::fmod(x - 0.6 * y + 1000, 128) - 64, 2) / 40);
            return RGB(Clamp(v), Clamp(v), Clamp(v * 0.98));
        });
        std::ofstream(dir_ / "scene.toml") << ManifestToml();
    }
    Inputs(const Inputs&) = delete;
    Inputs& operator=(const Inputs&) = delete;

    fs::path ManifestPath() const { return dir_ / "scene.toml"; }
    fs::path Library() const { return dir_ / "scene.zrl"; }

  private:
    static std::string Finish(int i, const std::string& body) {
        return "[[surface.finish]]\nname = \"Finish " + std::to_string(i) + "\"\n" + body;
    }

    static std::string ManifestToml() {
        const char* layouts[] = {"straight", "half", "third"};
        const int rotations[] = {0, 90, 45};
        std::string m = "photograph = \"room.bmp\"\n";
        m += "[[surface]]\nname = \"Floor\"\nmask = \"floor.bmp\"\n"
             "corners = [[500, 2950], [3500, 2950], [2600, 1900], [1400, 1900]]\n"
             "size = [3000, 3000]\n";
        for (int i = 0; i < 20; ++i) {
            if (i % 4 == 3) {
                m += Finish(i,
                            "swatch = \"plank.bmp\"\nsize = [900, 170]\nlayout = \"herringbone\"\n"
                            "grout = 1\nseed = " +
                                std::to_string(i) + "\n");
            } else {
                m += Finish(
                    i, std::string("swatch = \"tile.bmp\"\nsize = [300, 300]\nlayout = \"") +
                           layouts[i % 3] + "\"\nrotation = " + std::to_string(rotations[i % 3]) +
                           "\ngrout = 3\nseed = " + std::to_string(i) + "\n");
            }
        }
        m += "[[surface]]\nname = \"Front\"\nmask = \"front.bmp\"\nmm-per-pixel = 0.5\n";
        for (int i = 20; i < 30; ++i) {
            m += Finish(i, i % 2 ? "colour = \"#8c9a7e\"\n"
                                 : "swatch = \"plank.bmp\"\nsize = [600, 110]\nlayout = \"third\"\n"
                                   "seed = 3\n");
        }
        m += "[[surface]]\nname = \"Worktop\"\nmask = \"worktop.bmp\"\n"
             "corners = [[2200, 1750], [3800, 1750], [3700, 1500], [2300, 1500]]\n"
             "size = [1600, 600]\n";
        for (int i = 30; i < 40; ++i) {
            m += Finish(
                i, "swatch = \"stone.bmp\"\nsize = [600, 600]\nseed = " + std::to_string(i) + "\n");
        }
        return m;
    }

    RunFolder dir_{"bench-decorscene"};
};

void BM_DecorSceneBuild(benchmark::State& state) {
    const Inputs inputs;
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

BENCHMARK(BM_DecorSceneBuild)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
