// Any bytes read as a library's shop resource: read whole or refused with the scene's error;
// a shop that reads is written and read again to the same shop. Anything else (a crash, a
// sanitizer report, another exception) is a fault.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scene/SceneErrors.h"
#include "scene/ShopIdentity.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    scene::ShopIdentity shop;
    try {
        shop = scene::DecodeShop(text);
    } catch (const ESceneError&) {
        return 0;
    }
    if (!(scene::DecodeShop(scene::EncodeShop(shop)) == shop)) {
        std::abort();
    }
    return 0;
}
