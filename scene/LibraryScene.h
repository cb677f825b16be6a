#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scene/SceneDescription.h"

class TzrResourceCollection;

// The scene a library shows. A library may describe its own scene in two resources named
// "scene": its text (type "txt", SceneText.h) and its layer stream (type "layers",
// SceneLayers.h). A library without them is read as the demo's kitchen (KitchenScene.h),
// so every library that worked before the description existed still works.
namespace scene {

inline constexpr std::string_view kSceneResource = "scene";
inline constexpr std::string_view kSceneTextType = "txt";
inline constexpr std::string_view kSceneLayersType = "layers";

// The library's scene: its own description, or the kitchen with the names of the library's
// "finishes" text. ESceneError when the library holds one of the two resources without
// the other, when the text does not parse or the layers do not match it (naming the
// resource and line); the library's own errors in reading them pass through. Nothing is
// decoded but the two resources: whether the pictures they name exist is the caller's
// concern (the rule in scene/README.md).
SceneDescription ReadLibraryScene(TzrResourceCollection& library);

// The two resources that describe description, for a library writer.
struct SceneResources {
    std::string text;
    std::vector<std::uint8_t> layers;
};
SceneResources EncodeScene(const SceneDescription& description);

}  // namespace scene
