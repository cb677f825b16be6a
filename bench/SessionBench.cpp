// What a choice costs in decorview's session, without a window, on a 4000 x 3000 scene of
// three surfaces, each a third of the picture, with 60 finishes whose JPEG textures are
// cropped to their surface (bench/LargeSceneLibrary.h):
//   ChooseDecodedFinish  a choice of a finish whose texture the library has decoded before
//   FirstChoice          a choice that first decodes its texture
//   UndoAfterChoices     an undo after N choices: the remaining N - 1 replayed from the base
// The library is made once in the temporary folder (DECORSUITE_BENCH_DIR, else /tmp).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/LargeSceneLibrary.h"
#include "imglib/RoScene.h"
#include "platform/graphics/Picture.h"
#include "reslib/ResourceCollection.h"
#include "scene/DesignComposer.h"
#include "scene/DesignSession.h"
#include "scene/LibraryScene.h"
#include "scene/SceneLayers.h"

namespace {

std::string LibraryPath() {
    const char* dir = std::getenv("DECORSUITE_BENCH_DIR");
    return largescene::EnsureLargeSceneLibrary(std::string(dir != nullptr ? dir : "/tmp") +
                                               "/decorsuite-large-scene.zrl");
}

// The library open, its scene built onto a picture of its own, and a session on it: what
// decorview holds for a scene.
struct OpenScene {
    explicit OpenScene(const std::string& path) {
        library.Open(path, true);
        description = scene::ReadLibraryScene(library);
        scene::LoadBasePicture(library, description, base);
        sceneLayers.SetLibrary(&library);
        sceneLayers.SetTarget(&shown);
        scene::AddSceneLayers(description, sceneLayers);
        session = std::make_unique<scene::DesignSession>(sceneLayers, base);
    }

    TzrResourceCollection library;
    scene::SceneDescription description;
    TBitmap base;
    TPicture shown;
    TRoScene sceneLayers;
    std::unique_ptr<scene::DesignSession> session;
};

constexpr int kFinishes = largescene::kSurfaces * largescene::kFinishesPerSurface;

void Choose(scene::DesignSession& session, int finish) {
    session.Choose(finish % largescene::kSurfaces,
                   (finish / largescene::kSurfaces) % largescene::kFinishesPerSurface);
}

void ChooseDecodedFinish(benchmark::State& state) {
    OpenScene open(LibraryPath());
    for (int i = 0; i < kFinishes; ++i) {
        Choose(*open.session, i);
    }
    int next = 1;
    for (auto _ : state) {
        Choose(*open.session, next);
        next = (next + 7) % kFinishes;
    }
}
BENCHMARK(ChooseDecodedFinish)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void FirstChoice(benchmark::State& state) {
    const std::string path = LibraryPath();
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto open = std::make_unique<OpenScene>(path);
        state.ResumeTiming();
        Choose(*open->session, next);
        state.PauseTiming();
        open.reset();
        next = (next + 11) % kFinishes;
        state.ResumeTiming();
    }
}
BENCHMARK(FirstChoice)->Unit(benchmark::kMillisecond)->Iterations(12);

void UndoAfterChoices(benchmark::State& state) {
    OpenScene open(LibraryPath());
    for (int i = 0; i < state.range(0); ++i) {
        Choose(*open.session, i);
    }
    for (auto _ : state) {
        open.session->Undo();
        state.PauseTiming();
        open.session->Redo();
        state.ResumeTiming();
    }
}
BENCHMARK(UndoAfterChoices)->Arg(3)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
