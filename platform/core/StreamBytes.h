#pragma once

#include <cstdint>
#include <span>
#include <vector>

class TStream;

// Everything from a stream's position to its end, for decoders that work on bytes in memory.
// A memory stream's bytes are borrowed, not copied, so they must outlive this object; any
// other stream is read into a buffer of our own. The stream is left at its end.
class StreamBytes {
  public:
    // Refuses with EInvalidGraphic "<format>: file too large ..." more than maxBytes, before
    // anything is reserved.
    StreamBytes(TStream& stream, std::int64_t maxBytes, const char* format);

    std::span<const std::uint8_t> Bytes() const { return view_; }

  private:
    std::vector<std::uint8_t> owned_;
    std::span<const std::uint8_t> view_;
};
