// Any bytes read as a shortlist file's text: read whole or refused with the showroom's error.
// A text that reads whole is written and read again to the same shortlist. Anything else (a
// crash, a sanitizer report, another exception) is a fault.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "showroom/ShortlistFile.h"
#include "showroom/ShowroomErrors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    showroom::ShortlistFile list;
    try {
        list = showroom::ParseShortlist(text, "fuzz.txt");
    } catch (const showroom::EShowroom&) {
        return 0;
    }
    const showroom::ShortlistFile again =
        showroom::ParseShortlist(showroom::ShortlistText(list), "fuzz.txt");
    if (again.library != list.library || again.codes != list.codes) {
        std::abort();
    }
    return 0;
}
