#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class TStream;

// The byte order of every stored format of this suite: 32-bit signed integers, low-order
// byte first, and texts as such an integer (the length) followed by exactly that many bytes.
// Values are encoded into and decoded from bytes in memory, or read from and written to a
// stream, with the completeness check each caller's format asks for.
namespace littleendian {

constexpr std::uint32_t DecodeU32(std::span<const std::uint8_t, 4> bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

constexpr std::int32_t DecodeI32(std::span<const std::uint8_t, 4> bytes) {
    return static_cast<std::int32_t>(DecodeU32(bytes));
}

constexpr void EncodeU32(std::uint32_t value, std::span<std::uint8_t, 4> bytes) {
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Reads an integer without insisting on all four bytes: the bytes that arrive overwrite
// `initial` from the low-order byte up.
std::int32_t ReadI32Partial(TStream& stream, std::int32_t initial);
// All four bytes, or EReadError.
std::int32_t ReadI32(TStream& stream);
// Writes with the stream's plain Write: nothing is checked.
void WriteI32Unchecked(TStream& stream, std::int32_t value);
// All four bytes, or EWriteError.
void WriteI32(TStream& stream, std::int32_t value);

// A length-prefixed text. A negative length, or one larger than what remains of the
// stream, fails with EReadError before any memory is reserved.
std::string ReadText(TStream& stream);
// Both the length and the bytes checked (EWriteError on a short write, and for a text too
// long for the length field).
void WriteText(TStream& stream, std::string_view text);

}  // namespace littleendian
