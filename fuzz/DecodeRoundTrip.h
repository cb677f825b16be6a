#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

// The check of a text resource that decodes to a value and encodes back: any bytes are
// decoded whole or refused with Error; a value that decodes is encoded and decoded again to
// an equal value. Anything else (a crash, a sanitizer report, another exception) is a fault,
// and an unequal value aborts. Returns 0, as a fuzz target does.
template <typename Error, typename Decode, typename Encode>
int CheckDecodeRoundTrip(const std::uint8_t* data, std::size_t size, Decode decode, Encode encode) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    decltype(decode(text)) read;
    try {
        read = decode(text);
    } catch (const Error&) {
        return 0;
    }
    if (!(decode(encode(read)) == read)) {
        std::abort();
    }
    return 0;
}
