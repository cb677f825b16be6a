// decorstudio's live preview on a 4000 x 3000 photograph: shrinking the photograph to the
// screen's preview (once, when a scene is opened) and laying one finish on a floor that
// covers half the picture (each time a finish is chosen or the scene changes), with the
// process's peak resident memory.
//
//   build/bin/bench_studio_preview
//
// Counters: peak_rss_MiB, the process's maximum resident set so far (getrusage).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>

#include "decorstudio/model/FinishPreview.h"
#include "platform/core/FileStream.h"
#include "platform/graphics/Bitmap.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

double PeakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Room {
    TBitmap photo;
    std::shared_ptr<SurfaceMask> floor = std::make_shared<SurfaceMask>(kWidth, kHeight);
    SurfaceSpec spec;
    FinishSpec tile;
    std::string swatchPath;

    Room() {
        photo.SetSize(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const auto level = static_cast<std::uint8_t>(100 + (x * 7 + y * 3) % 50);
                photo.SetPixel(x, y, RGB(level, level, level));
                floor->Set(x, y, y >= kHeight / 2);
            }
        }
        spec.name = "Floor";
        spec.corners = {{{500, 2900}, {3500, 2900}, {2900, 1700}, {1100, 1700}}};
        spec.widthMm = 4000;
        spec.heightMm = 3000;
        TBitmap swatch;
        swatch.SetSize(512, 512);
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                swatch.SetPixel(x, y,
                                ((x / 64 + y / 64) % 2) ? RGB(220, 210, 190) : RGB(90, 70, 50));
            }
        }
        swatchPath = (std::filesystem::temp_directory_path() / "bench-studio-swatch.bmp").string();
        TFileStream out(swatchPath, TFileMode::Create);
        swatch.SaveToStream(out);
        tile.swatch = swatchPath;
        tile.widthMm = 600;
        tile.heightMm = 600;
        tile.groutMm = 3;
    }
    ~Room() { std::filesystem::remove(swatchPath); }
};

Room& TheRoom() {
    static Room room;
    return room;
}

void BM_ShrinkPhotograph(benchmark::State& state) {
    Room& room = TheRoom();
    for (auto _ : state) {
        FinishPreview preview(room.photo, kScreenPreviewSide);
        benchmark::DoNotOptimize(preview.Photo().Pixels());
    }
    state.counters["peak_rss_MiB"] = PeakMebibytes();
}
BENCHMARK(BM_ShrinkPhotograph)->Unit(benchmark::kMillisecond);

// One preview as the window shows it: the shrunk photograph with the finish laid on the floor.
void Show(FinishPreview& preview, TBitmap& picture, const std::shared_ptr<SurfaceMask>& floor,
          const FinishSpec& finish) {
    picture.Assign(&preview.Photo());
    preview.Lay(TheRoom().spec, floor, finish, picture);
    benchmark::DoNotOptimize(picture.Pixels());
}

// Choosing another finish: the mask's shares are kept, the finish is laid anew.
void BM_LayFinish(benchmark::State& state) {
    Room& room = TheRoom();
    FinishPreview preview(room.photo, kScreenPreviewSide);
    TBitmap picture;
    FinishSpec tile = room.tile;
    std::uint32_t seed = 0;
    for (auto _ : state) {
        tile.seed = ++seed;  // another finish each time, none of them laid before
        Show(preview, picture, room.floor, tile);
    }
    state.counters["peak_rss_MiB"] = PeakMebibytes();
}
BENCHMARK(BM_LayFinish)->Unit(benchmark::kMillisecond);

// A mask edited (a stroke): its shares are made anew at the preview's size, then the finish.
void BM_LayAfterMaskEdit(benchmark::State& state) {
    Room& room = TheRoom();
    FinishPreview preview(room.photo, kScreenPreviewSide);
    TBitmap picture;
    for (auto _ : state) {
        state.PauseTiming();
        auto edited = std::make_shared<SurfaceMask>(*room.floor);
        state.ResumeTiming();
        Show(preview, picture, edited, room.tile);
    }
    state.counters["peak_rss_MiB"] = PeakMebibytes();
}
BENCHMARK(BM_LayAfterMaskEdit)->Unit(benchmark::kMillisecond);

// Showing the scene again with nothing of it changed: the laid finish is pasted.
void BM_ShowAgain(benchmark::State& state) {
    Room& room = TheRoom();
    FinishPreview preview(room.photo, kScreenPreviewSide);
    TBitmap picture;
    for (auto _ : state) {
        Show(preview, picture, room.floor, room.tile);
    }
}
BENCHMARK(BM_ShowAgain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
