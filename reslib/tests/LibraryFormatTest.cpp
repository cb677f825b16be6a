/*
 * Checks the little-endian primitives that library files are built from: 32-bit integers, and
 * texts stored as such an integer followed by that many bytes. The reading tests put hand-written
 * bytes into a memory stream, and the writing tests compare what a stream received with the
 * expected bytes. Texts are also read back from the stream they were written to, after a rewind.
 * Broken texts must end in a stream error, and the length they claim must not drive an allocation.
 */
#include "platform/core/LittleEndian.h"

#include <gtest/gtest.h>

#include <limits>

#include "AllocationProbe.h"
#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"
#include "testsupport/FullStream.h"
#include "testsupport/LibraryBytes.h"

using libbytes::Int32;
using libbytes::Text;

namespace {

TMemoryStream StreamOf(const std::string& bytes) {
    return TMemoryStream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::string BytesOf(const TMemoryStream& stream) {
    return {stream.Bytes().begin(), stream.Bytes().end()};
}

}  // namespace

// Bytes that arrive replace the value from its low end, and the others keep what the caller passed
// in: 01 over -1 gives FFFFFF01, and 02 01 over 0 gives 0x0102.
TEST(LibraryFormat, PartialIntegerKeepsTheHighBytesThatDidNotArrive) {
    struct Case {
        std::string bytes;
        std::int32_t initial;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"", -1, -1},
        {"", 0, 0},
        {"\x01", -1, static_cast<std::int32_t>(0xFFFFFF01)},
        {std::string("\x01\x00", 2), -1, static_cast<std::int32_t>(0xFFFF0001)},
        {"\x01\x02\x03", -1, static_cast<std::int32_t>(0xFF030201)},
        {"\x01\x02\x03\x04", -1, 0x04030201},
        {"\x02\x01", 0, 0x0102},
        {"\x05\x00\x00\x00\x99", 7, 5},  // never more than four bytes
        {"\xFE\xFF\xFF\xFF", 0, -2},
    };
    for (const auto& c : cases) {
        TMemoryStream s = StreamOf(c.bytes);
        EXPECT_EQ(littleendian::ReadI32Partial(s, c.initial), c.expected)
            << testing::PrintToString(c.bytes);
        EXPECT_EQ(s.Position(), std::min<std::int64_t>(4, std::int64_t(c.bytes.size())));
    }
}

TEST(LibraryFormat, IntegersAreWrittenLittleEndian) {
    const std::pair<std::int32_t, std::string> cases[] = {
        {0x007A40B8, std::string("\xB8\x40\x7A\x00", 4)},
        {254, std::string("\xFE\x00\x00\x00", 4)},
        {-1, "\xFF\xFF\xFF\xFF"},
        {std::numeric_limits<std::int32_t>::min(), std::string("\x00\x00\x00\x80", 4)},
    };
    for (const auto& [value, bytes] : cases) {
        TMemoryStream s;
        littleendian::WriteI32Unchecked(s, value);
        EXPECT_EQ(BytesOf(s), bytes) << value;
    }
}

TEST(LibraryFormat, TextsReadBackWhatWasWrittenIncludingEmptyAndHighBytes) {
    // The text of 300 characters needs a second length byte: 300 is 0x12C, stored as 2C 01 00 00.
    for (const std::string& text : {std::string(), std::string("default"),
                                    std::string("\xE9t\xE9\x00\x7F", 5), std::string(300, 'q')}) {
        TMemoryStream s;
        littleendian::WriteText(s, text);
        EXPECT_EQ(BytesOf(s), Text(text));
        // Writing leaves the position behind the text, so reading it back needs a rewind first.
        s.SetPosition(0);
        EXPECT_EQ(littleendian::ReadText(s), text);
        EXPECT_EQ(s.Position(), s.Size());
    }
}

TEST(LibraryFormat, BrokenTextsAreReadErrorsWithoutReservingTheClaimedLength) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"no length at all", ""},
        {"length cut short", std::string("\x03\x00", 2)},
        {"bytes cut short", Int32(5) + "abc"},
        {"negative length", Int32(-1) + "abc"},
        {"most negative length", Int32(std::numeric_limits<std::int32_t>::min())},
        {"huge length", Int32(std::numeric_limits<std::int32_t>::max()) + "abc"},
        {"one byte too long", Int32(4) + "abc"},
    };
    for (const auto& c : cases) {
        TMemoryStream s = StreamOf(c.bytes);
        // Reset only once the stream is built, so that the copies made for the test itself do not
        // count.
        allocprobe::Reset();
        try {
            littleendian::ReadText(s);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), "Stream read error") << c.what;
        }
        EXPECT_LT(allocprobe::Largest(), allocprobe::kHostileSize) << c.what;
    }
}

TEST(LibraryFormat, ShortWriteOfATextIsAWriteError) {
    // Six bytes take the length's four and two of the seven characters, so the write breaks off
    // inside the text.
    FullStream s(6);
    try {
        littleendian::WriteText(s, "default");
        FAIL() << "no error";
    } catch (const EWriteError& e) {
        EXPECT_EQ(e.Message(), "Stream write error");
    }
}
