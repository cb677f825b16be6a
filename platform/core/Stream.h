#pragma once

#include <cstddef>
#include <cstdint>

enum class TSeekOrigin { Beginning, Current, End };

// A sequence of bytes with a position. Read and Write move what they can and say how
// much; ReadBuffer and WriteBuffer insist on the whole count.
class TStream {
  public:
    virtual ~TStream() = default;
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;

    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
    // Returns the new position. Seeking before the start fails with EStreamError.
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
    virtual std::int64_t Size();
    virtual void SetSize(std::int64_t newSize) = 0;

    std::int64_t Position() { return Seek(0, TSeekOrigin::Current); }
    void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::Beginning); }
    // Bytes between the position and the end, never negative.
    std::int64_t Remaining();

    // EReadError "Stream read error" unless all count bytes arrive.
    void ReadBuffer(void* buffer, std::size_t count);
    // EWriteError "Stream write error" unless all count bytes are taken.
    void WriteBuffer(const void* buffer, std::size_t count);

    // Copies count bytes from source's position; a short source is a read error, and so is
    // a negative count (nothing is copied). A count of 0 copies nothing.
    void CopyFrom(TStream& source, std::int64_t count);
};
