#include "reslib/LibraryWriter.h"

#include <limits>

#include "platform/core/Errors.h"
#include "platform/core/Stream.h"
#include "reslib/LibraryFormat.h"

namespace {

// Every offset and size of the library is at most the directory's offset: checking it checks
// them all (the count EncodeDirectory checks).
std::int32_t InRange(std::int64_t value) {
    if (value < 0 || value > std::numeric_limits<std::int32_t>::max()) {
        throw EWriteError();  // the format cannot say where this lies
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

void WriteLibrary(TStream& stream, const std::vector<LibraryEntry>& entries) {
    std::int64_t offset = zrformat::kHeaderSize;
    std::vector<std::int64_t> offsets;
    offsets.reserve(entries.size());
    for (const auto& entry : entries) {
        offsets.push_back(offset);
        offset += static_cast<std::int64_t>(entry.Data.size());
    }

    const auto header = zrformat::EncodeHeader(InRange(offset));
    stream.WriteBuffer(header.data(), header.size());
    for (const auto& entry : entries) {
        stream.WriteBuffer(entry.Data.data(), entry.Data.size());
    }
    std::vector<zrformat::EntryFields> fields;
    fields.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        // An empty resource has no data: its offset and size say so, as "not set".
        const bool empty = entry.Data.empty();
        fields.push_back({entry.Name, entry.Type,
                          empty ? -1 : static_cast<std::int32_t>(offsets[i]),
                          empty ? -1 : static_cast<std::int32_t>(entry.Data.size())});
    }
    const std::vector<std::uint8_t> directory = zrformat::EncodeDirectory(fields);
    stream.WriteBuffer(directory.data(), directory.size());
}
