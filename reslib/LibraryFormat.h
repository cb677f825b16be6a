#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class TStream;

// The resource library file: an 8-byte header (the magic bytes B8 40 7A 00, then the
// directory offset), the resources' bytes, and the directory (a count, then per entry a
// name, a type, an offset and a size). Integers are 32-bit little-endian signed; texts are
// a 32-bit length followed by exactly that many bytes (platform/core/LittleEndian.h).
// reslib/README.md draws the layout.
namespace zrformat {

constexpr std::uint32_t kMagic = 0x007A40B8;
constexpr int kHeaderSize = 8;

// The header that points at a directory.
std::array<std::uint8_t, kHeaderSize> EncodeHeader(std::int32_t directoryOffset);

// The bytes one directory entry takes.
constexpr std::int64_t EntrySize(std::string_view name, std::string_view type) {
    return 16 + static_cast<std::int64_t>(name.size() + type.size());
}

// One directory entry: name and type with a completeness check (EWriteError), the offset
// and the size with the stream's plain write.
void WriteEntry(TStream& stream, std::string_view name, std::string_view type, std::int32_t offset,
                std::int32_t size);

}  // namespace zrformat
