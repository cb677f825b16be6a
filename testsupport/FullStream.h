#pragma once

#include <algorithm>
#include <cstddef>

#include "platform/core/MemoryStream.h"

// A memory stream on a disk that holds capacity bytes, as a full disk does: a write takes only
// the room that is left (a short write), nothing once the stream holds capacity bytes.
class FullStream : public TMemoryStream {
  public:
    explicit FullStream(std::size_t capacity) : capacity_(capacity) {}
    std::size_t Write(const void* buffer, std::size_t count) override {
        const std::size_t held = Bytes().size();
        const std::size_t room = capacity_ - std::min(capacity_, held);
        return TMemoryStream::Write(buffer, std::min(count, room));
    }

  private:
    std::size_t capacity_;
};
