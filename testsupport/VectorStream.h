#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/Stream.h"

// A read-only stream over bytes that is not a memory stream, so readers take their general
// path; it may claim a size larger than the bytes it holds.
class VectorStream : public TStream {
  public:
    explicit VectorStream(std::vector<std::uint8_t> bytes, std::int64_t claimedSize = -1)
        : bytes_(std::move(bytes)), claimed_(claimedSize) {}

    std::size_t Read(void* buffer, std::size_t count) override {
        const std::size_t n = std::min(count, bytes_.size() - std::min(pos_, bytes_.size()));
        if (n > 0) {
            std::memcpy(buffer, bytes_.data() + pos_, n);
        }
        pos_ += n;
        return n;
    }
    std::size_t Write(const void*, std::size_t) override { return 0; }
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override {
        const std::int64_t base = origin == TSeekOrigin::Beginning ? 0
                                  : origin == TSeekOrigin::Current ? std::int64_t(pos_)
                                                                   : Size();
        pos_ = static_cast<std::size_t>(base + offset);
        return base + offset;
    }
    std::int64_t Size() override { return claimed_ >= 0 ? claimed_ : std::int64_t(bytes_.size()); }
    void SetSize(std::int64_t) override {}

  private:
    std::vector<std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::int64_t claimed_;
};
