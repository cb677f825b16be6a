/*
 * Consumes the four count bytes and compares them, as a signed little-endian number, with the
 * items held; as any difference throws, a stored -1 fails against a list of any size.
 */
#include "imglib/StoredCount.h"

#include <cstdint>
#include <string>

#include "imglib/ImgLibErrors.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/Stream.h"

void CheckStoredCount(TStream& stream, int held, std::string_view kind, std::string_view holder) {
    std::uint8_t bytes[4];
    if (stream.Read(bytes, sizeof bytes) != sizeof bytes) {
        return;
    }
    const std::int32_t stored = littleendian::DecodeI32(bytes);
    if (stored != held) {
        throw ErilImageData(std::string(kind) + " count in stream (" + std::to_string(stored) +
                            ") differs from the " + std::string(holder) + "'s (" +
                            std::to_string(held) + ")");
    }
}
