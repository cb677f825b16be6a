#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

class TzrResourceCollection;

namespace render {

// The shop of a library (scene/ShopIdentity.h) as the web site shows it.
struct WebShop {
    // scene.json's "shop": "name", "accent" ("#RRGGBB"), "link", "logo" ("shop-logo.png"),
    // each only when the library has it.
    nlohmann::json entry;
    std::vector<std::uint8_t> logoPng;  // empty without a logo
};

// The name of the logo's file in the site.
inline constexpr const char* kWebShopLogo = "shop-logo.png";

// The shop of the open library file, or none when it holds no shop resource. ESceneError for
// a shop resource that does not decode; ERenderError for a logo that is no picture.
std::optional<WebShop> ShopForWeb(TzrResourceCollection& file);

}  // namespace render
