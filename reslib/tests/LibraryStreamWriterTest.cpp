// Writing a library one resource at a time.

#include "reslib/LibraryStreamWriter.h"

#include <sys/mman.h>

#include <limits>

#include "LibraryFileTest.h"
#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"
#include "reslib/LibraryWriter.h"
#include "reslib/ResLibErrors.h"
#include "reslib/ResourceCollection.h"
#include "testsupport/FullStream.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Takes any number of bytes without keeping them, so a test can reach the format's limit.
class CountingStream : public TStream {
  public:
    std::size_t Read(void*, std::size_t) override { return 0; }
    // Reports every byte as accepted and never looks at the data. The size is a high-water mark:
    // going back to overwrite earlier bytes does not make it grow.
    std::size_t Write(const void*, std::size_t count) override {
        position_ += static_cast<std::int64_t>(count);
        size_ = std::max(size_, position_);
        return count;
    }
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override {
        position_ = (origin == TSeekOrigin::Beginning ? 0
                     : origin == TSeekOrigin::Current ? position_
                                                      : size_) +
                    offset;
        return position_;
    }
    void SetSize(std::int64_t size) override { size_ = size; }

  private:
    // Both are 64 bits wide, so a count that passes the 32-bit limit shows up instead of wrapping.
    std::int64_t position_ = 0;
    std::int64_t size_ = 0;
};

// Address space that reads as zeros and costs no memory until written (it never is).
class ZeroPages {
  public:
    explicit ZeroPages(std::size_t size)
        : size_(size),
          memory_(::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1,
                         0)) {}
    ~ZeroPages() {
        if (memory_ != MAP_FAILED) {
            ::munmap(memory_, size_);
        }
    }
    // A copy would unmap the same pages a second time.
    ZeroPages(const ZeroPages&) = delete;
    ZeroPages& operator=(const ZeroPages&) = delete;
    bool Ok() const { return memory_ != MAP_FAILED; }
    // The count is not checked, so it must not exceed the mapped size.
    std::span<const std::uint8_t> First(std::size_t n) const {
        return {static_cast<const std::uint8_t*>(memory_), n};
    }

  private:
    std::size_t size_;
    void* memory_;
};

}  // namespace

class LibraryStreamWriterTest : public LibraryFileTest {};

// Runs each prefix of the list, from no entries to all four, so the empty library is compared too.
// The entries cover an empty name and type, a repeated name and resources without data.
TEST_F(LibraryStreamWriterTest, WritesTheSameFileAsTheWholeLibraryWriter) {
    const std::vector<LibraryEntry> entries = {
        {"a", "txt", Bytes("xyz")}, {"", "", Bytes("12")}, {"a", "txt", {}}, {"big", "bmp", {}}};
    for (std::size_t n = 0; n <= entries.size(); ++n) {
        SCOPED_TRACE(n);
        const std::vector<LibraryEntry> some(entries.begin(), entries.begin() + n);
        TMemoryStream whole;
        WriteLibrary(whole, some);
        TMemoryStream streamed;
        LibraryStreamWriter writer(streamed);
        for (const auto& e : some) {
            writer.Add(e.Name, e.Type, e.Data);
        }
        writer.Finish();
        EXPECT_EQ(streamed.Bytes(), whole.Bytes());
    }
}

// The bytes are taken while the writer still exists and before Finish, so they show what an
// interrupted write leaves behind.
TEST_F(LibraryStreamWriterTest, AnUnfinishedFileIsNoLibrary) {
    TMemoryStream out;
    LibraryStreamWriter writer(out);
    writer.Add("notes", "txt", Bytes("abc"));
    const std::string path = Write(std::string(out.Bytes().begin(), out.Bytes().end()));
    TzrResourceCollection lib;
    EXPECT_THROW(lib.Open(path, false), EzrNoResStream);
}

TEST_F(LibraryStreamWriterTest, AResourceEndingAtTheLimitFitsAndOneByteMoreIsRefused) {
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    const ZeroPages zeros(static_cast<std::size_t>(kLimit));
    ASSERT_TRUE(zeros.Ok());
    {
        CountingStream out;
        LibraryStreamWriter writer(out);
        // Data starts after the 8-byte header, so kLimit - 8 bytes end exactly at kLimit,
        // 2147483647.
        writer.Add("fits", "bin", zeros.First(static_cast<std::size_t>(kLimit - 8)));
        EXPECT_EQ(writer.Size(), kLimit);
        // An empty resource takes up no space, so it is still accepted with the file at its limit.
        writer.Add("empty", "bin", {});
        writer.Finish();  // the directory starts exactly at the largest offset
    }
    CountingStream out;
    LibraryStreamWriter writer(out);
    writer.Add("small", "bin", zeros.First(16));
    const std::int64_t before = out.Size();
    // The first resource ends at 8 + 16 = 24. Adding kLimit - 23 bytes would end at kLimit + 1,
    // one past the largest offset.
    EXPECT_THROW(writer.Add("over", "bin", zeros.First(static_cast<std::size_t>(kLimit - 8 - 15))),
                 EWriteError);
    EXPECT_EQ(out.Size(), before);  // refused before any byte of it
    // A refused resource also spoils the writer: finishing must fail rather than produce a library
    // that lacks it.
    EXPECT_THROW(writer.Finish(), EWriteError);
}

TEST_F(LibraryStreamWriterTest, AShortWriteStopsTheWriter) {
    // Room for the 8-byte header and 12 of the 30 data bytes, so the failure falls inside the
    // resource.
    FullStream out(20);
    LibraryStreamWriter writer(out);
    EXPECT_THROW(writer.Add("name", "txt", Bytes(std::string(30, 'x'))), EWriteError);
    // Even a single byte is refused after the failure, and so is the directory.
    EXPECT_THROW(writer.Add("name", "txt", Bytes("x")), EWriteError);
    EXPECT_THROW(writer.Finish(), EWriteError);
}
