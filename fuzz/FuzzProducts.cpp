// Any bytes read as a library's product data (resource "products", type "txt"). The text
// is read whole or refused with the quote module's error; a text that reads whole is
// written, and what is written reads back and writes again to the same bytes. Anything
// else (a crash, a sanitizer report, another exception) is a fault.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "quote/ProductText.h"
#include "quote/QuoteErrors.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else if (c != '\r') {
            lines.back() += c;
        }
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quote::LibraryProducts read;
    try {
        read = quote::ParseProductText(Lines(std::string(data, data + size)));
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
