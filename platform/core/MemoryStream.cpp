/*
 * Keeps a byte vector and one position that reading and writing share. Seek may put the position
 * beyond the end: a Read there returns 0, while a Write there first grows the vector to the end of
 * the new data.
 */
#include "platform/core/MemoryStream.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Errors.h"

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
    if (position_ >= bytes_.size()) {
        return 0;
    }
    const std::size_t n = std::min(count, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
    // Without this return, an empty write beyond the end would enlarge the stream.
    if (count == 0) {
        return 0;
    }
    // Growing fills any gap with zeros: with 4 bytes held and the position at 6, writing 2 makes 8
    // bytes, zeros at 4 and 5.
    if (position_ + count > bytes_.size()) {
        bytes_.resize(position_ + count);
    }
    std::memcpy(bytes_.data() + position_, buffer, count);
    position_ += count;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    std::int64_t base = 0;
    if (origin == TSeekOrigin::Current) {
        base = static_cast<std::int64_t>(position_);
    } else if (origin == TSeekOrigin::End) {
        base = static_cast<std::int64_t>(bytes_.size());
    }
    const std::int64_t target = base + offset;
    if (target < 0) {
        throw EStreamError("Stream seek error");
    }
    position_ = static_cast<std::size_t>(target);
    return target;
}

void TMemoryStream::SetSize(std::int64_t newSize) {
    bytes_.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, newSize)));
    // A position beyond the new end is pulled back to it, so the next write leaves no gap.
    position_ = std::min(position_, bytes_.size());
}

void TMemoryStream::LoadFromStream(TStream& source) {
    // Rewinding comes first because ReadBuffer insists on Size() bytes; starting further in, it
    // would come up short and throw.
    source.SetPosition(0);
    const std::int64_t size = source.Size();
    bytes_.resize(static_cast<std::size_t>(size));
    source.ReadBuffer(bytes_.data(), bytes_.size());
    position_ = 0;
}
