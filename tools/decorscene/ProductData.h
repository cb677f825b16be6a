#pragma once

#include <string>
#include <vector>

#include "tools/decorscene/SceneManifest.h"
#include "tools/decorscene/SurfaceArea.h"

namespace decorscene {

// The library's product data (resource "products", type "txt"; scene/README.md): the
// manifest's currency and tax, each surface's area (its `area` key, or measured), and each
// finish's product and lay under its thumbnail's name. Empty when the manifest has no
// currency, so a library without prices holds no such resource.
//
// thumbnails[k][i] names finish i of surface k; measured[k] is surface k's measured area.
std::string LibraryProductText(const SceneManifest& manifest,
                               const std::vector<std::vector<std::string>>& thumbnails,
                               const std::vector<MeasuredArea>& measured);

}  // namespace decorscene
