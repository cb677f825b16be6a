#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TStream;

// The resource library file: an 8-byte header (the magic bytes B8 40 7A 00, then the
// directory offset), the resources' bytes, and the directory (a count, then per entry a
// name, a type, an offset and a size). Integers are 32-bit little-endian signed; texts are
// a 32-bit length followed by exactly that many bytes (platform/core/LittleEndian.h).
// reslib/README.md draws the layout. Everything that writes or reads a directory goes
// through the functions below.
namespace zrformat {

constexpr std::uint32_t kMagic = 0x007A40B8;
constexpr int kHeaderSize = 8;
constexpr int kCountSize = 4;

// The header that points at a directory.
std::array<std::uint8_t, kHeaderSize> EncodeHeader(std::int32_t directoryOffset);

// The directory offset of a header, or -1 when the bytes are no library's header: other
// magic bytes, or an offset inside the header, which cannot point at a directory.
std::int32_t DirectoryOffsetOf(std::span<const std::uint8_t, kHeaderSize> header);

// The bytes one directory entry takes.
constexpr std::int64_t EntrySize(std::string_view name, std::string_view type) {
    return 16 + static_cast<std::int64_t>(name.size() + type.size());
}

// One directory entry as it is written; the texts are not owned.
struct EntryFields {
    std::string_view name;
    std::string_view type;
    std::int32_t offset;
    std::int32_t size;
};

// One directory entry as it is read. Offset and size start as -1, "not set".
struct DirectoryEntry {
    std::string name;
    std::string type;
    std::int32_t offset = -1;
    std::int32_t size = -1;
};

// One directory entry: name and type with a completeness check (EWriteError), the offset
// and the size with the stream's plain write.
void WriteEntry(TStream& stream, std::string_view name, std::string_view type, std::int32_t offset,
                std::int32_t size);

// A whole directory in memory: the count, then the entries in the order given. EWriteError
// when there are more entries than the count can say or a text is too long for its length.
std::vector<std::uint8_t> EncodeDirectory(std::span<const EntryFields> entries);

// The field of an entry that a read stopped in.
enum class EntryField { None, Name, Type, Offset, Size };

// How far reading one entry got: stoppedIn is None when every field was read whole;
// otherwise the first field that the stream ends inside, or (negativeLength) a text whose
// length is negative.
struct EntryRead {
    EntryField stoppedIn = EntryField::None;
    bool negativeLength = false;
};

// The directory's count at the stream's position, read without a completeness check: the
// bytes that arrive overwrite 0 from the low-order byte up (no byte: 0). whole, when given,
// says whether all four arrived.
std::int32_t ReadCount(TStream& stream, bool* whole = nullptr);

// Reads one entry at the stream's position into entry. Each text is read whole or not at
// all (a length that is negative or larger than the rest of the stream is refused before
// any memory is reserved, and the entry's later fields are then not read); the offset and
// the size are overwritten by the bytes that arrive, low-order byte first, over the values
// entry held, so one that is cut short keeps what it had in its high bytes. Never throws
// for a short stream; the stream's own errors pass.
EntryRead ReadEntry(TStream& stream, DirectoryEntry& entry);

}  // namespace zrformat
