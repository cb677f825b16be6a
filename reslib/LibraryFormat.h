#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TStream;

// The resource library file: an 8-byte header (the magic bytes B8 40 7A 00, then the
// directory offset), the resources' bytes, and the directory (a count, then per entry a
// name, a type, an offset and a size). Integers are 32-bit little-endian signed; texts are
// a 32-bit length followed by exactly that many bytes.
namespace zrformat {

constexpr std::uint32_t kMagic = 0x007A40B8;
constexpr int kHeaderSize = 8;

// Reads a 32-bit little-endian integer without insisting on all four bytes: the bytes that
// arrive overwrite `initial` from the low-order byte up.
std::int32_t ReadInt32Partial(TStream& stream, std::int32_t initial);

// Writes a 32-bit little-endian integer with the stream's plain Write (nothing checked).
void WriteInt32Unchecked(TStream& stream, std::int32_t value);

// A length-prefixed text. A negative length, or one larger than what remains of the
// stream, fails with EReadError before any memory is reserved.
std::string ReadText(TStream& stream);
// Both the length and the bytes with WriteBuffer (EWriteError on a short write, and for a
// text too long for the length field).
void WriteText(TStream& stream, std::string_view text);

}  // namespace zrformat
