// decorrender's costs per picture, on the demo library (640 x 480 pictures):
//   ComposeDesign       one design as --all composes it: only the floor changed since the
//                       picture before, the cabinet and countertop are reused
//   ComposeFresh        one design whose cabinet changed: all three surfaces composed
//   WritePicture/F      encoding one picture as F and writing it under a temporary name,
//                       renamed, not synced (as --all does between its batches): png (the
//                       fast level), png-libpng (libpng's defaults, the encoder before
//                       --png-level), jpg and webp at quality 90, webp-lossless, bmp, ppm
//   RenderAll/threads:J --all over the first 68 designs as PNG with J worker threads
//   JpegFloorRun/F      composing and encoding the designs of one run of floors as JPEG at
//                       quality 90: "reused" with the encoder that compresses only the MCU
//                       rows the changed floor touches and copies the others, "plain" with
//                       a whole libjpeg compression of each picture (the same bytes)
//   JpegEntropyOnly     the entropy coding alone of WritePicture/jpg's picture: libjpeg
//                       writing the coefficients of that very file again (byte for byte the
//                       same file). The part of a JPEG encode that a row copied saves on
//                       top of its transform.
// CPU time is the whole process's, so that it stays comparable on a machine that others
// load; RenderAll also shows real time, which only an idle machine makes meaningful, and the
// CPU time of its busiest worker, which bounds the run on cores of its own. Each
// benchmark is repeated and the figures printed at the end use the fastest repetition.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/FastestRepetition.h"
#include "codec/PictureEncoders.h"
#include "codec/PictureFormat.h"
#include "codec/ReusingJpegEncoder.h"
#include "codec/reference/LibjpegReference.h"
#include "scene/DesignComposer.h"
#include "tools/render/BatchRender.h"
#include "tools/render/OutputFile.h"
#include "tools/render/PictureFile.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kRenderAllDesigns = 68;  // four runs of the 17 floors

struct Setup {
    Setup()
        : library(DEMO_LIBRARY),
          combinations(library),
          folder(fs::temp_directory_path() / ("bench-render-" + std::to_string(::getpid()))) {
        fs::create_directories(folder);
    }
    ~Setup() { fs::remove_all(folder); }

    render::SceneLibrary library;
    render::Combinations combinations;
    fs::path folder;
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

// The finishes of one surface, as catalogue rows.
int RowOf(std::size_t surface, std::size_t i) {
    const auto& finishes = TheSetup().library.Surfaces()[surface].finishes;
    return finishes[i % finishes.size()].row;
}

scene::DesignComposer Composer() {
    const render::SceneLibrary& library = TheSetup().library;
    return scene::DesignComposer(library.Description(), &library.Collection(),
                                 library.BasePicture());
}

scene::Design Rows(int cabinet, int countertop, int floor) {
    scene::Design design(3);
    design.Choose(0, cabinet);
    design.Choose(1, countertop);
    design.Choose(2, floor);
    return design;
}

void ComposeDesign(benchmark::State& state) {
    scene::DesignComposer scene = Composer();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.Compose(Rows(RowOf(0, 3), RowOf(1, 2), RowOf(2, i++))));
    }
}

void ComposeFresh(benchmark::State& state) {
    scene::DesignComposer scene = Composer();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.Compose(Rows(RowOf(0, i++), RowOf(1, 2), RowOf(2, 5))));
    }
}

void WriteOnePicture(benchmark::State& state, codec::PictureFormat format,
                     const codec::EncodeSettings& settings) {
    scene::DesignComposer scene = Composer();
    const TBitmap& picture = scene.Compose(Rows(RowOf(0, 3), RowOf(1, 2), RowOf(2, 5)));
    const std::string path =
        (TheSetup().folder / ("picture" + std::string(codec::ExtensionOf(format)))).string();
    std::size_t size = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = codec::EncodePicture(picture, format, settings);
        cli::WriteWholeFile(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
            render::kBatchOutputFile);
        size = bytes.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void JpegFloorRun(benchmark::State& state, bool reuse) {
    scene::DesignComposer scene = Composer();
    codec::ReusingJpegEncoder encoder(codec::kDefaultJpegQuality);
    std::size_t i = 0;
    for (auto _ : state) {
        const TBitmap& picture = scene.Compose(Rows(RowOf(0, 3), RowOf(1, 2), RowOf(2, i++)));
        benchmark::DoNotOptimize(reuse ? encoder.Encode(picture, scene.ChangedArea())
                                       : codec::EncodeJpeg(picture, codec::kDefaultJpegQuality));
    }
}

// libjpeg's plain error handler is enough here: the picture is ours and known to encode.
void JpegEntropyOnly(benchmark::State& state) {
    scene::DesignComposer scene = Composer();
    const std::vector<std::uint8_t> file = codec::EncodePicture(
        scene.Compose(Rows(RowOf(0, 3), RowOf(1, 2), RowOf(2, 5))), codec::PictureFormat::Jpeg, {});
    codec::reference::JpegTranscoder transcoder(file);
    bool identical = true;
    for (auto _ : state) {
        identical = identical && transcoder.Write() == file;
    }
    state.counters["identical"] = identical ? 1 : 0;
}

void RenderSome(benchmark::State& state) {
    Setup& setup = TheSetup();
    render::BatchOptions options;
    options.folder = (setup.folder / "all").string();
    fs::create_directories(options.folder);
    options.format = codec::PictureFormat::Png;
    options.threads = static_cast<int>(state.range(0));
    options.range = {0, kRenderAllDesigns};
    const std::atomic<bool> stop{false};
    double busiest = 0;
    for (auto _ : state) {
        const render::BatchResult result =
            render::RenderAll(setup.library, setup.combinations, options, stop, nullptr);
        for (const double seconds : result.workerCpuSeconds) {
            busiest = std::max(busiest, seconds);
        }
    }
    // The busiest worker's CPU time: on cores of its own, the run would take about this long.
    state.counters["busiest_worker_cpu_ms"] =
        1000 * busiest / static_cast<double>(state.iterations());
    state.counters["pictures/s"] = benchmark::Counter(
        static_cast<double>(kRenderAllDesigns) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

struct FormatCase {
    const char* name;
    codec::PictureFormat format;
    codec::EncodeSettings settings;
};

const FormatCase kFormats[] = {
    {"png", codec::PictureFormat::Png, {}},
    {"png-libpng", codec::PictureFormat::Png, {.pngLevel = codec::kLibpngDefaultLevel}},
    {"jpg", codec::PictureFormat::Jpeg, {}},
    {"webp", codec::PictureFormat::Webp, {}},
    {"webp-lossless", codec::PictureFormat::Webp, {.lossless = true}},
    {"bmp", codec::PictureFormat::Bmp, {}},
    {"ppm", codec::PictureFormat::Ppm, {}},
};

void Register() {
    RepeatedForTheFastest(benchmark::RegisterBenchmark("ComposeDesign", ComposeDesign), 5);
    RepeatedForTheFastest(benchmark::RegisterBenchmark("ComposeFresh", ComposeFresh), 5);
    for (const FormatCase& c : kFormats) {
        RepeatedForTheFastest(
            benchmark::RegisterBenchmark(
                (std::string("WritePicture/") + c.name).c_str(),
                [&c](benchmark::State& state) { WriteOnePicture(state, c.format, c.settings); }),
            5);
    }
    RepeatedForTheFastest(
        benchmark::RegisterBenchmark("JpegFloorRun/plain",
                                     [](benchmark::State& state) { JpegFloorRun(state, false); }),
        5);
    RepeatedForTheFastest(
        benchmark::RegisterBenchmark("JpegFloorRun/reused",
                                     [](benchmark::State& state) { JpegFloorRun(state, true); }),
        5);
    RepeatedForTheFastest(benchmark::RegisterBenchmark("JpegEntropyOnly", JpegEntropyOnly), 5);
    RepeatedForTheFastest(benchmark::RegisterBenchmark("RenderAll", RenderSome), 3)
        ->ArgName("threads")
        ->Arg(1)
        ->Arg(2)
        ->Iterations(1)
        ->UseRealTime();
}

void PrintFigures(const FastestReporter& reporter) {
    const auto time = [&](const std::string& name) { return reporter.Time(name); };
    const auto bytes = [&](const std::string& name) { return reporter.Counter(name, "bytes"); };
    const double compose = time("ComposeDesign").cpu;
    const double png = time("WritePicture/png").cpu;
    std::printf("\nFastest repetition, process CPU time:\n");
    if (compose > 0 && png > 0) {
        std::printf("  composition / (composition + PNG writing)  %5.2f %%   target <= 5 %%\n",
                    100 * compose / (compose + png));
    }
    for (const FormatCase& c : kFormats) {
        const std::string name = std::string("WritePicture/") + c.name;
        const double write = time(name).cpu;
        if (write > 0) {
            std::printf(
                "  %-13s %6.2f ms a picture, %8.0f bytes; %7.1f pictures per CPU second "
                "(compose + write)\n",
                c.name, write, bytes(name), 1000 / (compose + write));
        }
    }
    // A figure of two benchmarks' CPU times, printed only where both ran (a filter may
    // leave either out).
    const auto ofBoth = [&](const char* a, const char* b, const auto& print) {
        const double first = time(a).cpu;
        const double second = time(b).cpu;
        if (first > 0 && second > 0) {
            print(first, second);
        }
    };
    ofBoth("WritePicture/jpg", "JpegEntropyOnly", [](double jpeg, double entropy) {
        std::printf(
            "  JPEG entropy coding alone %5.2f ms of %5.2f ms: %4.1f %% of the encode"
            " is the transform\n",
            entropy, jpeg, 100 * (1 - entropy / jpeg));
    });
    ofBoth("JpegFloorRun/plain", "JpegFloorRun/reused", [](double plainRun, double reusedRun) {
        std::printf(
            "  JPEG through a run of floors, composing included: %5.2f ms a picture copying"
            " the rows kept, %5.2f ms compressing whole: %4.2fx as fast\n",
            reusedRun, plainRun, plainRun / reusedRun);
    });
    ofBoth("WritePicture/png", "WritePicture/png-libpng", [&](double fast, double libpng) {
        std::printf(
            "  PNG fast level against libpng's defaults: %4.2fx as fast (target >= 3),"
            " files %+5.1f %% (target <= +15 %%)\n",
            libpng / fast,
            100 * (bytes("WritePicture/png") / bytes("WritePicture/png-libpng") - 1));
    });
    const Times one = time("RenderAll/threads:1");
    const Times two = time("RenderAll/threads:2");
    if (one.real > 0 && two.real > 0) {
        std::printf(
            "  RenderAll threads:1 / threads:2   real time %5.2f (target >= 1.8),"
            " process CPU time %5.2f\n",
            one.real / two.real, one.cpu / two.cpu);
        const double busiest = reporter.Counter("RenderAll/threads:2", "busiest_worker_cpu_ms");
        if (busiest > 0) {
            std::printf(
                "  RenderAll threads:1 CPU / busiest worker's CPU at threads:2  %5.2f"
                "   (the speed-up on two cores of its own)\n",
                one.cpu / busiest);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    return RunForTheFastest(argc, argv, PrintFigures);
}
