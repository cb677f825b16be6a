// Any bytes read as a library's scene description, both halves: as the kitchen's layer
// stream, filled into its layers, masks and textures, and as the description's text. Each
// is read whole or refused with the scene's error. A layer stream that reads whole is
// written back byte for byte as it was read; a text that reads whole is written and read
// again to the same description. Anything else (a crash, a sanitizer report, another
// exception) is a fault.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/StringList.h"
#include "scene/KitchenScene.h"
#include "scene/SceneErrors.h"
#include "scene/SceneLayers.h"
#include "scene/SceneText.h"

namespace {

void AsLayerStream(const std::vector<std::uint8_t>& bytes) {
    const scene::SceneDescription kitchen = scene::CatalogueSceneDescription();
    scene::SceneDescription read = kitchen;
    try {
        scene::LoadSceneLayers(bytes, read);
    } catch (const ESceneError&) {
        if (!(read == kitchen)) {  // a refused stream changes nothing
            std::abort();
        }
        return;
    }
    if (scene::SceneLayersBytes(read) != bytes) {
        std::abort();
    }
}

// The lines of text as the library decodes a text resource.
std::vector<std::string> Lines(std::string_view text) {
    TStringList list;
    list.SetText(text);
    return list.Lines();
}

void AsText(const std::vector<std::uint8_t>& bytes) {
    const std::vector<std::string> lines =
        Lines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    scene::SceneDescription read;
    try {
        read = scene::ParseSceneText(lines);
    } catch (const ESceneError&) {
        return;
    }
    if (!(scene::ParseSceneText(Lines(scene::SceneText(read))) == read)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    AsLayerStream(bytes);
    AsText(bytes);
    return 0;
}
