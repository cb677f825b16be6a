#include "reslib/LibraryFormat.h"

#include <cstring>
#include <limits>

#include "platform/core/Errors.h"
#include "platform/core/Stream.h"

namespace zrformat {

std::int32_t ReadInt32Partial(TStream& stream, std::int32_t initial) {
    std::uint8_t bytes[4];
    const std::size_t got = stream.Read(bytes, sizeof bytes);
    auto value = static_cast<std::uint32_t>(initial);
    for (std::size_t i = 0; i < got; ++i) {
        value = (value & ~(0xFFu << (8 * i))) | (std::uint32_t{bytes[i]} << (8 * i));
    }
    return static_cast<std::int32_t>(value);
}

void WriteInt32Unchecked(TStream& stream, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                   static_cast<std::uint8_t>(v >> 16),
                                   static_cast<std::uint8_t>(v >> 24)};
    stream.Write(bytes, sizeof bytes);
}

std::string ReadText(TStream& stream) {
    std::uint8_t bytes[4];
    stream.ReadBuffer(bytes, sizeof bytes);
    const auto length =
        static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                  std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
    if (length < 0 || length > stream.Remaining()) {
        throw EReadError();
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    stream.ReadBuffer(text.data(), text.size());
    return text;
}

void WriteText(TStream& stream, std::string_view text) {
    // The length field is a signed 32-bit number; a longer text cannot be stored.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw EWriteError();
    }
    const auto length = static_cast<std::uint32_t>(text.size());
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
        static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
    stream.WriteBuffer(bytes, sizeof bytes);
    stream.WriteBuffer(text.data(), text.size());
}

}  // namespace zrformat
