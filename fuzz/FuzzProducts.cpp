// Any bytes read as a library's product data (resource "products", type "txt"). The text
// is read whole or refused with the quote module's error; a text that reads whole is
// written, and what is written reads back and writes again to the same bytes. Anything
// else (a crash, a sanitizer report, another exception) is a fault.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/StringList.h"
#include "quote/ProductText.h"
#include "quote/QuoteErrors.h"

namespace {

// The lines of text as the library decodes a text resource.
std::vector<std::string> Lines(std::string_view text) {
    TStringList list;
    list.SetText(text);
    return list.Lines();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quote::LibraryProducts read;
    try {
        read = quote::ParseProductText(
            Lines(std::string_view(reinterpret_cast<const char*>(data), size)));
    } catch (const EQuoteError&) {
        return 0;
    }
    // Written once, the numbers are at the text's own precision: from then on they hold.
    const std::string written = quote::ProductText(read);
    const std::string again = quote::ProductText(quote::ParseProductText(Lines(written)));
    if (again != written) {
        std::abort();
    }
    return 0;
}
