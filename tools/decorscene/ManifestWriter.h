#pragma once

#include <string>

#include "tools/decorscene/SceneManifest.h"

namespace decorscene {

// The manifest as TOML text (README.md): what ParseSceneManifest reads back to the same values,
// every path written relative to `folder`, the folder the text will be saved in ("../room.jpg"
// too), so that a scene moves with its files. Numbers are written in their shortest form that reads
// back to the same double; texts are escaped as TOML basic strings. A key at its default is
// left out (the tab when it is the name, a finish's default layout, rotation, grout and
// grout colour), quality and lossless are always written.
//
// What a draft lacks (a surface without mask, corners or finishes, a scene without
// surfaces) is left out too, so that ParseSceneManifest with ManifestRules::Draft reads it back.
std::string ManifestText(const SceneManifest& manifest, const std::string& folder);

// A colour as the manifest writes it: "#RRGGBB", upper case, without quotes.
std::string ColourText(TColor colour);

}  // namespace decorscene
