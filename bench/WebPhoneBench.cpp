// The web site of a 4000 x 3000 room on a phone: decorscene builds the library of
// LargeRoomInputs (a photograph with a camera's grain, 3 surfaces, 40 finishes), decorrender
// web writes its site, a local web server serves it and headless Chromium opens index.html
// at 390 x 844 CSS pixels and device scale 3. What the server sent is counted:
//   first_view_bytes      everything before the bare room is on screen: HTML, script, style
//                         sheet, scene data, the level's base picture and the thumbnails
//   finish_bytes_mean     what choosing one more finish fetches, over one finish of each
//   finish_bytes_max      surface and then a second of the floor
// The site must keep the first view at or under 500 KB; the figures are printed per finish.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <iostream>
#include <numeric>
#include <string>
#include <vector>

#include "HeadlessBrowser.h"
#include "LargeRoomInputs.h"
#include "StaticServer.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

bool Run(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    return ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 &&
           ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::int64_t Sent(const StaticServer& server, std::size_t from) {
    std::int64_t bytes = 0;
    const std::vector<StaticServer::Sent> sent = server.Requests();
    for (std::size_t i = from; i < sent.size(); ++i) {
        bytes += sent[i].bytes;
    }
    return bytes;
}

void BM_WebSiteOnAPhone(benchmark::State& state) {
    const LargeRoomInputs inputs("bench-web-phone", 6);
    const fs::path site = inputs.File("site");
    if (!Run({DECORSCENE_PROGRAM, "build", inputs.ManifestPath().string(), "-o",
              inputs.Library().string(), "-q"}) ||
        !Run({DECORRENDER_PROGRAM, "web", "-o", site.string(), inputs.Library().string()})) {
        state.SkipWithError("building the library or its site failed");
        return;
    }
    for (auto _ : state) {
        StaticServer server(site);
        HeadlessBrowser browser(inputs.File("profile").string(), 390, 844);
        browser.Call("Emulation.setDeviceMetricsOverride",
                     {{"width", 390}, {"height", 844}, {"deviceScaleFactor", 3}, {"mobile", true}});
        const std::string room = "document.querySelector('decor-room').shadowRoot";
        browser.Open(server.Address());
        browser.WaitUntil(
            "(() => { const r = document.querySelector('decor-room');"
            " return r && r.shadowRoot.getElementById('picture').dataset.design === "
            "'_-_-_'; })()",
            std::chrono::seconds(60));
        // The thumbnails are in the first view: wait until every one is here.
        browser.WaitUntil("Array.from(" + room +
                          ".querySelectorAll('img')).every((i) => i.complete)");
        const std::int64_t first = Sent(server, 0);
        const std::string level =
            browser.Evaluate(room + ".getElementById('picture').width").dump();
        std::cout << "first view at 390 x 844, device scale 3: " << first << " bytes in "
                  << server.Requests().size() << " files, the picture " << level
                  << " pixels wide\n";
        // One finish of each surface in turn, then another of the floor.
        const std::pair<int, int> choices[] = {{0, 1}, {1, 1}, {2, 1}, {0, 2}};
        std::vector<std::int64_t> finishes;
        for (const auto& [surface, row] : choices) {
            const std::size_t before = server.Requests().size();
            const std::string shown =
                browser.Evaluate(room + ".getElementById('picture').dataset.design")
                    .get<std::string>();
            browser.Evaluate(room + ".querySelectorAll('input[name=\"surface-" +
                             std::to_string(surface) + "\"]')[" + std::to_string(row) +
                             "].click()");
            browser.WaitUntil(
                room + ".getElementById('picture').dataset.design !== '" + shown + "'",
                std::chrono::seconds(60));
            finishes.push_back(Sent(server, before));
            std::cout << "choosing "
                      << browser.Evaluate(room + ".getElementById('picture').dataset.design")
                             .get<std::string>()
                      << ": " << finishes.back() << " bytes\n";
        }
        state.counters["first_view_bytes"] = static_cast<double>(first);
        state.counters["finish_bytes_mean"] =
            static_cast<double>(std::accumulate(finishes.begin(), finishes.end(), 0ll)) /
            static_cast<double>(finishes.size());
        state.counters["finish_bytes_max"] =
            static_cast<double>(*std::max_element(finishes.begin(), finishes.end()));
        if (first > 500'000) {
            state.SkipWithError("the first view is more than 500 KB");
        }
    }
}

}  // namespace

BENCHMARK(BM_WebSiteOnAPhone)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
