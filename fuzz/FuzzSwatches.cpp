// Any bytes read as a library's swatches resource: read whole or refused with the scene's
// error; swatches that read are written and read again to the same swatches. Anything else
// (a crash, a sanitizer report, another exception) is a fault.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scene/FinishSwatch.h"
#include "scene/SceneErrors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<scene::FinishSwatch> swatches;
    try {
        swatches = scene::DecodeSwatches(text);
    } catch (const ESceneError&) {
        return 0;
    }
    if (!(scene::DecodeSwatches(scene::EncodeSwatches(swatches)) == swatches)) {
        std::abort();
    }
    return 0;
}
