#include "reslib/LibraryFormat.h"

#include <span>

#include "platform/core/LittleEndian.h"

namespace zrformat {

std::array<std::uint8_t, kHeaderSize> EncodeHeader(std::int32_t directoryOffset) {
    std::array<std::uint8_t, kHeaderSize> header{};
    const std::span<std::uint8_t, kHeaderSize> bytes(header);
    littleendian::EncodeU32(kMagic, bytes.first<4>());
    littleendian::EncodeU32(static_cast<std::uint32_t>(directoryOffset), bytes.last<4>());
    return header;
}

void WriteEntry(TStream& stream, std::string_view name, std::string_view type, std::int32_t offset,
                std::int32_t size) {
    littleendian::WriteText(stream, name);
    littleendian::WriteText(stream, type);
    littleendian::WriteI32Unchecked(stream, offset);
    littleendian::WriteI32Unchecked(stream, size);
}

}  // namespace zrformat
