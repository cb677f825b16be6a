#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "scene/FinishSwatch.h"

class TzrResourceCollection;

namespace render {

// The finishes' flat swatches (scene/FinishSwatch.h) as the web site gives them, for laying a
// finish on a customer's photograph.
class WebSwatches {
  public:
    // The swatches of the open library file; ESceneError for a resource that does not decode.
    explicit WebSwatches(TzrResourceCollection& file);

    struct Entry {
        // scene.json's "swatch": "file", "size" [W, H] mm, "layout", "rotation", "grout" mm,
        // "groutColour" "#RRGGBB", "seed" (a number, or absent).
        nlohmann::json json;
        std::vector<std::uint8_t> png;
    };
    // The swatch of the finish whose texture resource is named texture, stored in the site as
    // fileName; none when it has no swatch. ERenderError for a swatch picture the library
    // lacks or that does not decode.
    std::optional<Entry> For(const std::string& texture, const std::string& fileName) const;

  private:
    TzrResourceCollection& file_;
    std::vector<scene::FinishSwatch> swatches_;
};

}  // namespace render
