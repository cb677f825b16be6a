#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TStream;

// Writes a new library into an empty, seekable stream one resource at a time, so that a
// large library never has to be held in memory: each Add writes the resource's bytes at once
// and keeps only its name, type, offset and size; Finish writes the directory after the last
// resource and then the header that points at it. The file is the one WriteLibrary makes of
// the same entries (reslib/README.md): header, resources in the order added, directory.
//
// Until Finish has returned, the stream's first 8 bytes are zero, so a file left behind by a
// failure never opens as a library. Every offset and size must fit the format's 32-bit signed
// integers: an Add whose bytes would end past that limit, or a Finish whose directory would,
// throws EWriteError before writing anything of it. A short write of the stream is
// EWriteError too; after any error the writer takes nothing more (EWriteError), and what was
// written stays in the stream for the caller to discard.
class LibraryStreamWriter {
  public:
    explicit LibraryStreamWriter(TStream& stream);
    LibraryStreamWriter(const LibraryStreamWriter&) = delete;
    LibraryStreamWriter& operator=(const LibraryStreamWriter&) = delete;

    // Appends one resource; an empty one is stored as "not set" (offset and size -1).
    void Add(std::string_view name, std::string_view type, std::span<const std::uint8_t> data);
    // Writes the directory and the header. Nothing can be added afterwards (EWriteError).
    void Finish();

    // The bytes written so far, the header included: where the next resource would start.
    std::int64_t Size() const { return end_; }

  private:
    struct Placed {
        std::string name;
        std::string type;
        std::int32_t offset;
        std::int32_t size;
    };

    void RequireOpen() const;

    TStream& stream_;
    std::int64_t end_;
    std::vector<Placed> placed_;
    bool closed_ = false;
};
