// Any bytes read as a library's shop resource: read whole or refused with the scene's error;
// a shop that reads is written and read again to the same shop. Anything else (a crash, a
// sanitizer report, another exception) is a fault.

#include <cstdint>
#include <string_view>

#include "DecodeRoundTrip.h"
#include "scene/SceneErrors.h"
#include "scene/ShopIdentity.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return CheckDecodeRoundTrip<ESceneError>(
        data, size, [](std::string_view text) { return scene::DecodeShop(text); },
        [](const scene::ShopIdentity& shop) { return scene::EncodeShop(shop); });
}
