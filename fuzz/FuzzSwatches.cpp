// Any bytes read as a library's swatches resource: read whole or refused with the scene's
// error; swatches that read are written and read again to the same swatches. Anything else
// (a crash, a sanitizer report, another exception) is a fault.

#include <cstdint>
#include <string_view>
#include <vector>

#include "DecodeRoundTrip.h"
#include "scene/FinishSwatch.h"
#include "scene/SceneErrors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return CheckDecodeRoundTrip<ESceneError>(
        data, size, [](std::string_view text) { return scene::DecodeSwatches(text); },
        [](const std::vector<scene::FinishSwatch>& swatches) {
            return scene::EncodeSwatches(swatches);
        });
}
