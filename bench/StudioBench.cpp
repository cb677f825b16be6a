// The scene-making tools on a 4000 x 3000 photograph (a room drawn at run time: a planked
// floor, a box standing on it, a soft shadow across its far edge): the assisted mask's first
// segmentation from a box and one point inside, one stroke after it (which starts from the
// colour models of the run before), and a tiled finish laid on the floor of a preview. A
// stroke must answer in under a second, a preview in under 200 ms. peak_rss_MiB is the
// process's peak resident memory while the benchmark ran (the peak is started afresh before
// it, from what is resident: resident_before_MiB, the drawn room), so each benchmark shows
// its own.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "studio/MaskSession.h"
#include "studio/Photograph.h"
#include "studio/Preview.h"
#include "studio/tests/SyntheticRoom.h"
#include "tools/decorscene/SceneManifest.h"
#include "tools/decorscene/Swatch.h"

namespace {

using namespace decorscene;

// A line of /proc/self/status ("VmHWM:", "VmRSS:") in MiB.
double StatusMiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::stod(line.substr(key.size())) / 1024.0;  // given in kB
        }
    }
    return 0;
}

// Starts the peak resident memory (VmHWM) afresh from what is resident now (Linux 4.0 on).
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

const studio::testing::Room& Photograph() {
    static const studio::testing::Room room =
        studio::testing::DrawRoom({{4000, 3000}, studio::testing::Floor::kPlanks, true, true, 1});
    return room;
}

// Resident memory before the session and its peak while it worked: the drawn room (the
// photograph, 34 MiB, and its true floor) is resident throughout.
void ReportMemory(benchmark::State& state, const studio::MaskSession& session, double before) {
    state.counters["resident_before_MiB"] = before;
    state.counters["peak_rss_MiB"] = StatusMiB("VmHWM:");
    state.counters["working_pixels"] = session.WorkingSize().area();
    state.counters["IoU"] =
        studio::testing::IntersectionOverUnion(session.Mask(), Photograph().truth);
}

// The resident memory now, from which the peak is measured afresh.
double StartMeasuring() {
    const double resident = StatusMiB("VmRSS:");
    ResetPeak();
    return resident;
}

// A mask session on the room, made after the memory before it was taken; its box is to hold
// the floor's centre.
struct MeasuredSession {
    const studio::testing::Room& room = Photograph();
    const std::vector<studio::Stroke> inside = {{{room.floorCentre}, true, 0}};
    const double before = StartMeasuring();
    studio::MaskSession session{room.photo};

    void Report(benchmark::State& state) const { ReportMemory(state, session, before); }
};

void BM_MaskFromBox(benchmark::State& state) {
    MeasuredSession m;
    for (auto _ : state) {
        m.session.SetBox(m.room.box, m.inside);
    }
    m.Report(state);
}
BENCHMARK(BM_MaskFromBox)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MaskStroke(benchmark::State& state) {
    MeasuredSession m;
    const std::vector<cv::Point2d>& object = m.room.object;
    const cv::Point2d middle = (object[0] + object[1] + object[4] + object[5]) / 4;
    const studio::Stroke stroke{{middle, middle + cv::Point2d(0, 150)}, false, 0};
    for (auto _ : state) {
        state.PauseTiming();
        m.session.SetBox(m.room.box, m.inside);
        state.ResumeTiming();
        m.session.AddStroke(stroke);
    }
    m.Report(state);
}
BENCHMARK(BM_MaskStroke)->Unit(benchmark::kMillisecond)->UseRealTime();

// A tiled finish (a 512 x 512 swatch of 300 mm tiles with 3 mm joints) laid on the floor of
// a preview of at most 1600 pixels a side; the preview's scaled photograph is made once.
void BM_PreviewLay(benchmark::State& state) {
    const studio::testing::Room& room = Photograph();
    TBitmap photo;
    studio::BitmapOf(room.photo, photo);
    const studio::Preview preview(photo);
    TBitmap picture;
    picture.SetSize(512, 512);
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            const auto v = static_cast<std::uint8_t>(150 + (x * 7 + y * 13) % 60);
            picture.SetPixel(x, y, RGB(v, v, static_cast<std::uint8_t>(v - 20)));
        }
    }
    const Swatch swatch(picture);
    FinishSpec tiles;
    tiles.swatch = "tile.png";
    tiles.widthMm = 300;
    tiles.heightMm = 300;
    tiles.groutMm = 3;
    SurfaceSpec floor;
    floor.name = "Floor";
    const double w = room.photo.cols;
    const double h = room.photo.rows;
    floor.corners = std::array<PointD, 4>{
        {{0.18 * w, 0.5 * h}, {0.86 * w, 0.53 * h}, {1.35 * w, 1.2 * h}, {-0.4 * w, 1.2 * h}}};
    floor.widthMm = 4000;
    floor.heightMm = 4000;
    const double before = StatusMiB("VmRSS:");
    ResetPeak();
    TBitmap out;
    for (auto _ : state) {
        preview.Lay(floor, room.truth, tiles, &swatch, out);
    }
    state.counters["resident_before_MiB"] = before;
    state.counters["peak_rss_MiB"] = StatusMiB("VmHWM:");
    state.counters["preview_pixels"] = static_cast<double>(out.PixelCount());
}
BENCHMARK(BM_PreviewLay)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
