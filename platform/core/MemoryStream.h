#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Stream.h"

// A stream over bytes held in memory; it grows as it is written past its end.
class TMemoryStream : public TStream {
  public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }
    void SetSize(std::int64_t newSize) override;

    const std::uint8_t* Memory() const { return bytes_.data(); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    // Reads the whole of source into this stream, position 0 afterwards.
    void LoadFromStream(TStream& source);

  private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};
