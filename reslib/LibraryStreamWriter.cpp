#include "reslib/LibraryStreamWriter.h"

#include <array>
#include <limits>

#include "platform/core/Errors.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/MemoryStream.h"
#include "reslib/LibraryFormat.h"

namespace {

constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();

}  // namespace

LibraryStreamWriter::LibraryStreamWriter(TStream& stream)
    : stream_(stream), end_(zrformat::kHeaderSize) {
    // Zeros, not the magic: the header is written last, once the directory is in place.
    const std::array<std::uint8_t, zrformat::kHeaderSize> blank{};
    stream_.WriteBuffer(blank.data(), blank.size());
}

void LibraryStreamWriter::RequireOpen() const {
    if (closed_) {
        throw EWriteError();
    }
}

void LibraryStreamWriter::Add(std::string_view name, std::string_view type,
                              std::span<const std::uint8_t> data) {
    RequireOpen();
    const auto size = static_cast<std::int64_t>(data.size());
    if (size > kLimit - end_) {
        closed_ = true;
        throw EWriteError();  // the format cannot say where this lies
    }
    closed_ = true;  // until the bytes are all in
    stream_.WriteBuffer(data.data(), data.size());
    closed_ = false;
    const bool empty = data.empty();
    placed_.push_back({std::string(name), std::string(type),
                       empty ? -1 : static_cast<std::int32_t>(end_),
                       empty ? -1 : static_cast<std::int32_t>(size)});
    end_ += size;
}

void LibraryStreamWriter::Finish() {
    RequireOpen();
    closed_ = true;
    TMemoryStream directory;
    littleendian::WriteI32(directory, static_cast<std::int32_t>(placed_.size()));
    for (const Placed& p : placed_) {
        zrformat::WriteEntry(directory, p.name, p.type, p.offset, p.size);
    }
    // The directory's offset must fit; the count at the directory's start then fits too.
    if (end_ > kLimit) {
        throw EWriteError();
    }
    stream_.WriteBuffer(directory.Memory(), directory.Bytes().size());
    const auto header = zrformat::EncodeHeader(static_cast<std::int32_t>(end_));
    stream_.SetPosition(0);
    stream_.WriteBuffer(header.data(), header.size());
    stream_.Seek(0, TSeekOrigin::End);
}
