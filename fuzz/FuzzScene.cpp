// Any bytes loaded into the demo's scene: they are read into its layers, masks and textures,
// or refused with one of the scene's or the platform's errors. A stream that loads whole is
// written back byte for byte as it was read. Anything else (a crash, a sanitizer report,
// another exception) is a fault.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "KitchenScene.h"
#include "platform/core/Exception.h"
#include "platform/core/MemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    TMemoryStream stream(bytes);
    auto scene = KitchenScene();
    const int layers = scene->Count();
    try {
        scene->LoadFromStream(stream);
    } catch (const Exception&) {
        return 0;
    }
    if (scene->Count() != layers) {
        std::abort();
    }
    TMemoryStream written;
    scene->SaveToStream(written);
    const auto read = static_cast<std::size_t>(stream.Position());
    if (written.Bytes() != std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + read)) {
        std::abort();
    }
    return 0;
}
