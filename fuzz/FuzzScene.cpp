// Any bytes read as a library's scene description, both halves: as the kitchen's layer
// stream, filled into its layers, masks and textures, and as the description's text. Each
// is read whole or refused with the scene's error. A layer stream that reads whole is
// written back byte for byte as it was read; a text that reads whole is written and read
// again to the same description. Anything else (a crash, a sanitizer report, another
// exception) is a fault.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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

void AsText(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::string> lines(1);
    for (const std::uint8_t byte : bytes) {
        if (byte == '\n') {
            lines.emplace_back();
        } else if (byte != '\r') {
            lines.back() += static_cast<char>(byte);
        }
    }
    scene::SceneDescription read;
    try {
        read = scene::ParseSceneText(lines);
    } catch (const ESceneError&) {
        return;
    }
    const std::string text = scene::SceneText(read);
    std::vector<std::string> again(1);
    for (const char c : text) {
        if (c == '\n') {
            again.emplace_back();
        } else if (c != '\r') {
            again.back() += c;
        }
    }
    if (!(scene::ParseSceneText(again) == read)) {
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
