// The assisted mask on a 4000 x 3000 photograph (a room drawn at run time: a planked floor,
// a box standing on it, a soft shadow across its far edge): the box's first segmentation
// with one point inside, and one stroke after it, which starts from the colour models of the
// run before. A stroke must answer in under a second. peak_rss_MiB is the process's peak
// resident memory when the benchmark ends, drawn_peak_rss_MiB the peak once the room was
// drawn (drawing it takes more than the session: the photograph itself holds 34 MiB); run
// one benchmark alone (--benchmark_filter) for its own peak.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "studio/MaskSession.h"
#include "studio/tests/SyntheticRoom.h"

namespace {

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The process's peak once the room is drawn: what the session adds shows above it.
double drawnPeakMiB = 0;

const studio::testing::Room& Photograph() {
    static const studio::testing::Room room = [] {
        studio::testing::Room drawn = studio::testing::DrawRoom(
            {{4000, 3000}, studio::testing::Floor::kPlanks, true, true, 1});
        drawnPeakMiB = PeakMiB();
        return drawn;
    }();
    return room;
}

void ReportMemory(benchmark::State& state, const studio::MaskSession& session) {
    state.counters["peak_rss_MiB"] = PeakMiB();
    state.counters["drawn_peak_rss_MiB"] = drawnPeakMiB;
    state.counters["working_pixels"] = session.WorkingSize().area();
    state.counters["IoU"] =
        studio::testing::IntersectionOverUnion(session.Mask(), Photograph().truth);
}

std::vector<studio::Stroke> InsidePoint() {
    return {{{Photograph().floorCentre}, true, 0}};
}

void BM_MaskFromBox(benchmark::State& state) {
    const studio::testing::Room& room = Photograph();
    studio::MaskSession session(room.photo);
    const std::vector<studio::Stroke> inside = InsidePoint();
    for (auto _ : state) {
        session.SetBox(room.box, inside);
    }
    ReportMemory(state, session);
}
BENCHMARK(BM_MaskFromBox)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MaskStroke(benchmark::State& state) {
    const studio::testing::Room& room = Photograph();
    studio::MaskSession session(room.photo);
    const std::vector<studio::Stroke> inside = InsidePoint();
    const std::vector<cv::Point2d>& object = room.object;
    const cv::Point2d middle = (object[0] + object[1] + object[4] + object[5]) / 4;
    const studio::Stroke stroke{{middle, middle + cv::Point2d(0, 150)}, false, 0};
    for (auto _ : state) {
        state.PauseTiming();
        session.SetBox(room.box, inside);
        state.ResumeTiming();
        session.AddStroke(stroke);
    }
    ReportMemory(state, session);
}
BENCHMARK(BM_MaskStroke)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
