// Any text read as a scene manifest, by the scene rules and the draft rules, against the
// example's folder (so that its pictures are found). Each is read whole or refused with the
// manifest's error. A manifest that reads is written (ManifestText) and read again by the
// same rules, and written again to the same text: the writer keeps every value. Anything
// else (a crash, a sanitizer report, another exception) is a fault.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/decorscene/DecorSceneErrors.h"
#include "tools/decorscene/ManifestWriter.h"
#include "tools/decorscene/SceneManifest.h"

namespace {

void Read(const std::string& text, decorscene::ManifestRules rules) {
    decorscene::SceneManifest manifest;
    try {
        manifest = decorscene::ParseSceneManifest(text, "fuzz.toml", DECORSCENE_EXAMPLE_DIR, rules);
    } catch (const decorscene::EManifestError&) {
        return;
    }
    const std::string written = decorscene::ManifestText(manifest, DECORSCENE_EXAMPLE_DIR);
    try {
        const decorscene::SceneManifest again =
            decorscene::ParseSceneManifest(written, "again.toml", DECORSCENE_EXAMPLE_DIR, rules);
        if (decorscene::ManifestText(again, DECORSCENE_EXAMPLE_DIR) != written) {
            std::abort();
        }
    } catch (const decorscene::EManifestError&) {
        std::abort();  // what was read is written so that it reads again
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Read(text, decorscene::ManifestRules::Scene);
    Read(text, decorscene::ManifestRules::Draft);
    return 0;
}
