// decorstudio's live preview on a 4000 x 3000 photograph: shrinking the photograph to the
// screen's preview (once, when a scene is opened) and laying one finish on a floor that
// covers half the picture (each time a finish is chosen or the scene changes), with the
// process's peak resident memory; and one point marked inside the floor as the window marks
// it, through the tools (the module's cut, the mask brought into the scene as one edit) and
// the preview laid again on the new mask.
//
//   build/bin/bench_studio_preview
//
// Counters: peak_rss_MiB, the process's maximum resident set so far (getrusage).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>

#include "codec/BmpWriter.h"
#include "decorstudio/model/FinishPreview.h"
#include "decorstudio/model/StudioDocument.h"
#include "decorstudio/model/StudioTools.h"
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
    decorscene::SurfaceSpec spec;
    decorscene::FinishSpec tile;
    std::string swatchPath;

    Room() {
        photo.SetSize(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // A pale wall over a grey floor, both with a camera's grain.
                const int grain = (x * 7 + y * 3) % 21 - 10;
                const auto level =
                    static_cast<std::uint8_t>((y >= kHeight / 2 ? 125 : 200) + grain);
                photo.SetPixel(x, y, RGB(level, level, static_cast<std::uint8_t>(level - 8)));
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
        codec::WriteBmp(swatch, out);
        tile.swatch = swatchPath;
        tile.widthMm = 600;
        tile.heightMm = 600;
        tile.groutMm = 3;
    }
    ~Room() {
        std::filesystem::remove(swatchPath);
        if (!photoPath.empty()) {
            std::filesystem::remove(photoPath);
        }
    }
    std::string photoPath;
    // The photograph as a file, for a document to open.
    const std::string& PhotoFile() {
        if (photoPath.empty()) {
            photoPath = (std::filesystem::temp_directory_path() / "bench-studio-room.bmp").string();
            TFileStream out(photoPath, TFileMode::Create);
            codec::WriteBmp(photo, out);
        }
        return photoPath;
    }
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

// The preview of the room at the screen's size, as the window keeps it.
struct ScreenPreview {
    Room& room = TheRoom();
    FinishPreview preview{room.photo, kScreenPreviewSide};
    TBitmap picture;

    // One preview as the window shows it: the shrunk photograph with the finish laid on the
    // floor.
    void Show(const std::shared_ptr<SurfaceMask>& floor, const decorscene::FinishSpec& finish) {
        picture.Assign(&preview.Photo());
        preview.Lay(room.spec, floor, finish, picture);
        benchmark::DoNotOptimize(picture.Pixels());
    }
};

// Choosing another finish: the mask's shares are kept, the finish is laid anew.
void BM_LayFinish(benchmark::State& state) {
    ScreenPreview screen;
    decorscene::FinishSpec tile = screen.room.tile;
    std::uint32_t seed = 0;
    for (auto _ : state) {
        tile.seed = ++seed;  // another finish each time, none of them laid before
        screen.Show(screen.room.floor, tile);
    }
    state.counters["peak_rss_MiB"] = PeakMebibytes();
}
BENCHMARK(BM_LayFinish)->Unit(benchmark::kMillisecond);

// A mask edited (a stroke): its shares are made anew at the preview's size, then the finish.
void BM_LayAfterMaskEdit(benchmark::State& state) {
    ScreenPreview screen;
    for (auto _ : state) {
        state.PauseTiming();
        auto edited = std::make_shared<SurfaceMask>(*screen.room.floor);
        state.ResumeTiming();
        screen.Show(edited, screen.room.tile);
    }
    state.counters["peak_rss_MiB"] = PeakMebibytes();
}
BENCHMARK(BM_LayAfterMaskEdit)->Unit(benchmark::kMillisecond);

// Showing the scene again with nothing of it changed: the laid finish is pasted.
void BM_ShowAgain(benchmark::State& state) {
    ScreenPreview screen;
    for (auto _ : state) {
        screen.Show(screen.room.floor, screen.room.tile);
    }
}
BENCHMARK(BM_ShowAgain)->Unit(benchmark::kMillisecond);

// One point inside the floor, after a box: what the window does between the click and the
// picture shown again.
void BM_MarkPointThroughTheTools(benchmark::State& state) {
    Room& room = TheRoom();
    auto document = StudioDocument::FromPhotograph(room.PhotoFile());
    document->AddSurface("Floor");
    document->SetCorners(0, *room.spec.corners);
    document->SetRectangleSize(0, room.spec.widthMm, room.spec.heightMm);
    document->AddFinishes(0, {room.tile});
    StudioTools tools(*document);
    tools.SetSurface(0);
    tools.SetTool(StudioTools::Tool::Box);
    tools.Press({20, kHeight / 2.0 - 40}, 10);
    tools.Release({kWidth - 20.0, kHeight - 5.0});
    tools.SetTool(StudioTools::Tool::Inside);
    FinishPreview preview(document->Photo(), kScreenPreviewSide);
    TBitmap picture;
    int n = 0;
    for (auto _ : state) {
        const decorscene::PointD p{500.0 + 100 * (n++ % 30), 2500};
        tools.Press(p, 10);
        tools.Release(p);
        const StudioSurface& floor = document->Scene().surfaces[0];
        picture.Assign(&preview.Photo());
        preview.Lay(floor.spec, floor.mask, floor.spec.finishes[0], picture);
        benchmark::DoNotOptimize(picture.Pixels());
    }
    state.counters["peak_rss_MiB"] = PeakMebibytes();
    state.counters["floor_share"] =
        static_cast<double>(document->Scene().surfaces[0].mask->Count()) / (kWidth * kHeight);
}
BENCHMARK(BM_MarkPointThroughTheTools)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
