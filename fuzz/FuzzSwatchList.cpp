// Any bytes read as decorstudio's list of swatches (CSV): read whole or refused with the
// studio's error naming the list's line. Anything else (a crash, a sanitizer report, another
// exception) is a fault.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "decorstudio/model/DecorStudioErrors.h"
#include "decorstudio/model/SwatchImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const decorscene::FinishSpec& f : ParseSwatchList(text, "swatches.csv", "/swatches")) {
            if (!(f.widthMm > 0 && f.heightMm > 0) || f.swatch.empty()) {
                std::abort();  // a swatch that reads has its size and its file
            }
        }
    } catch (const EDecorStudio&) {
    }
    return 0;
}
