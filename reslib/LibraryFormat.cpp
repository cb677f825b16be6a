/*
 * Turns a library's header and directory into bytes and back. The encoding side builds complete
 * byte blocks in memory, or appends single entries to a stream. The reading side takes what a
 * stream still holds and reports where it stopped, so a caller can go on with a partial result.
 * ReadCount and then ReadEntry, once per entry, must run in that order, because both continue from
 * the stream's current position.
 */
#include "reslib/LibraryFormat.h"

#include <limits>

#include "platform/core/Errors.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/Stream.h"

namespace zrformat {

namespace {

enum class TextRead { Whole, Cut, Negative };

// Assigns text only on Whole; otherwise the caller's string stays as it was, though the stream has
// moved past the length bytes it could read.
TextRead ReadTextIfWhole(TStream& stream, std::string& text) {
    std::array<std::uint8_t, 4> length{};
    if (stream.Read(length.data(), length.size()) != length.size()) {
        return TextRead::Cut;
    }
    const std::int32_t n = littleendian::DecodeI32(length);
    if (n < 0) {
        return TextRead::Negative;
    }
    // A text may end exactly at the end of the stream: with 10 bytes left, a length of 10 is read
    // and 11 is Cut.
    if (n > stream.Remaining()) {
        return TextRead::Cut;
    }
    std::string read(static_cast<std::size_t>(n), '\0');
    if (stream.Read(read.data(), read.size()) != read.size()) {
        return TextRead::Cut;
    }
    text = std::move(read);
    return TextRead::Whole;
}

// Reads an integer over value with the bytes that arrive; true when all four did.
bool ReadNumber(TStream& stream, std::int32_t& value) {
    // The returned value cannot show how many bytes arrived, so the distance the position moved
    // does.
    const std::int64_t before = stream.Position();
    value = littleendian::ReadI32Partial(stream, value);
    return stream.Position() - before == 4;
}

}  // namespace

std::array<std::uint8_t, kHeaderSize> EncodeHeader(std::int32_t directoryOffset) {
    std::array<std::uint8_t, kHeaderSize> header{};
    const std::span<std::uint8_t, kHeaderSize> bytes(header);
    littleendian::EncodeU32(kMagic, bytes.first<4>());
    // The range is not checked here: a negative offset is stored bit for bit, and
    // DirectoryOffsetOf then answers -1.
    littleendian::EncodeU32(static_cast<std::uint32_t>(directoryOffset), bytes.last<4>());
    return header;
}

std::int32_t DirectoryOffsetOf(std::span<const std::uint8_t, kHeaderSize> header) {
    const std::int32_t offset = littleendian::DecodeI32(header.last<4>());
    if (littleendian::DecodeU32(header.first<4>()) != kMagic || offset < kHeaderSize) {
        return -1;
    }
    return offset;
}

// The field order must match the order in which ReadEntry reads.
void WriteEntry(TStream& stream, std::string_view name, std::string_view type, std::int32_t offset,
                std::int32_t size) {
    littleendian::WriteText(stream, name);
    littleendian::WriteText(stream, type);
    littleendian::WriteI32Unchecked(stream, offset);
    littleendian::WriteI32Unchecked(stream, size);
}

std::vector<std::uint8_t> EncodeDirectory(std::span<const EntryFields> entries) {
    if (entries.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw EWriteError();  // the count cannot say how many
    }
    TMemoryStream directory;
    littleendian::WriteI32(directory, static_cast<std::int32_t>(entries.size()));
    for (const EntryFields& e : entries) {
        WriteEntry(directory, e.name, e.type, e.offset, e.size);
    }
    return directory.Bytes();
}

std::int32_t ReadCount(TStream& stream, bool* whole) {
    std::int32_t count = 0;
    // If only the bytes 02 01 are left, count becomes 258 and all is false.
    const bool all = ReadNumber(stream, count);
    if (whole != nullptr) {
        *whole = all;
    }
    return count;
}

EntryRead ReadEntry(TStream& stream, DirectoryEntry& entry) {
    const struct {
        std::string* text;
        EntryField field;
    } texts[] = {{&entry.name, EntryField::Name}, {&entry.type, EntryField::Type}};
    for (const auto& t : texts) {
        const TextRead read = ReadTextIfWhole(stream, *t.text);
        if (read != TextRead::Whole) {
            return {t.field, read == TextRead::Negative};
        }
    }
    if (!ReadNumber(stream, entry.offset)) {
        // The size is still read over its value: no bytes are left for it.
        ReadNumber(stream, entry.size);
        return {EntryField::Offset, false};
    }
    // Over the initial -1, the two bytes 10 00 alone leave size at FFFF0010 hex, which is -65520.
    if (!ReadNumber(stream, entry.size)) {
        return {EntryField::Size, false};
    }
    return {};
}

}  // namespace zrformat
