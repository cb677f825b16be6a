#include "reslib/LibraryWriter.h"

#include <limits>

#include "platform/core/Errors.h"
#include "platform/core/Stream.h"
#include "reslib/LibraryFormat.h"

namespace {

void WriteInt32Checked(TStream& stream, std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        throw EWriteError();  // the format cannot say where this lies
    }
    const auto v = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                   static_cast<std::uint8_t>(v >> 16),
                                   static_cast<std::uint8_t>(v >> 24)};
    stream.WriteBuffer(bytes, sizeof bytes);
}

}  // namespace

void WriteLibrary(TStream& stream, const std::vector<TzrLibraryEntry>& entries) {
    std::int64_t offset = zrformat::kHeaderSize;
    std::vector<std::int64_t> offsets;
    offsets.reserve(entries.size());
    for (const auto& entry : entries) {
        offsets.push_back(offset);
        offset += static_cast<std::int64_t>(entry.Data.size());
    }

    WriteInt32Checked(stream, zrformat::kMagic);
    WriteInt32Checked(stream, offset);
    for (const auto& entry : entries) {
        stream.WriteBuffer(entry.Data.data(), entry.Data.size());
    }
    WriteInt32Checked(stream, static_cast<std::int64_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        zrformat::WriteText(stream, entries[i].Name);
        zrformat::WriteText(stream, entries[i].Type);
        // An empty resource has no data: its offset says so, as "not set".
        WriteInt32Checked(stream, entries[i].Data.empty() ? -1 : offsets[i]);
        WriteInt32Checked(stream,
                          entries[i].Data.empty() ? -1 : std::int64_t(entries[i].Data.size()));
    }
}
