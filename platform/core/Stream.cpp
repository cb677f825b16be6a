/*
 * Builds whole-count transfers, size and copying out of the virtual Read, Write and Seek that a
 * concrete stream supplies.
 */
#include "platform/core/Stream.h"

#include <algorithm>
#include <vector>

#include "platform/core/Errors.h"

std::int64_t TStream::Size() {
    // The position is remembered because measuring means seeking to the end; the caller finds it
    // where it was.
    const std::int64_t here = Position();
    const std::int64_t end = Seek(0, TSeekOrigin::End);
    Seek(here, TSeekOrigin::Beginning);
    return end;
}

std::int64_t TStream::Remaining() {
    return std::max<std::int64_t>(0, Size() - Position());
}

void TStream::ReadBuffer(void* buffer, std::size_t count) {
    // A count of 0 skips the call, so it never counts as a short read.
    if (count != 0 && Read(buffer, count) != count) {
        throw EReadError();
    }
}

void TStream::WriteBuffer(const void* buffer, std::size_t count) {
    if (count != 0 && Write(buffer, count) != count) {
        throw EWriteError();
    }
}

void TStream::CopyFrom(TStream& source, std::int64_t count) {
    if (count < 0) {
        throw EReadError();  // no stream holds fewer than no bytes
    }
    constexpr std::int64_t kChunk = 1 << 16;
    std::vector<unsigned char> chunk(static_cast<std::size_t>(std::min(count, kChunk)));
    while (count > 0) {
        const auto n = static_cast<std::size_t>(std::min(count, kChunk));
        // Chunks already copied stay written when a later one fails: 100000 bytes go as 65536 and
        // then 34464, and a short second read leaves the first in the target.
        source.ReadBuffer(chunk.data(), n);
        WriteBuffer(chunk.data(), n);
        count -= static_cast<std::int64_t>(n);
    }
}
