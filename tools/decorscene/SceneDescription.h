#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Point.h"

namespace decorscene {

// The names a built library gives one surface's resources, and what the scene description
// says of them.
struct SceneSurfaceNames {
    std::string tab;      // picker caption
    std::string display;  // display name
    std::string mask;     // the mask's resource (type bmp)
    TPoint origin;        // where the mask's top-left pixel sits on the base picture
    std::string textureType;
    std::vector<std::string> textures;     // one per finish, in order
    std::vector<std::string> thumbnails;   // one per finish (type bmp)
    std::vector<std::string> finishNames;  // display names; may be empty
};

// The `scene` text: the header line, the base picture's line, then per surface its line and
// one line per finish, fields separated by one TAB.
std::string SceneText(const std::string& baseName, const std::string& baseType,
                      const std::vector<SceneSurfaceNames>& surfaces);
// The `scene` layers: the scene's layers with their mask and texture items, as
// TRoScene::SaveToStream writes them (each texture item's description is its finish's name).
std::vector<std::uint8_t> SceneLayers(const std::vector<SceneSurfaceNames>& surfaces);
// The `finishes` text: "THUMBNAIL=Display name" for each finish with a name, surface by
// surface, one line each.
std::string FinishesText(const std::vector<SceneSurfaceNames>& surfaces);

}  // namespace decorscene
