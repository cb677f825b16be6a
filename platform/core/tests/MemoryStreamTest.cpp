/*
 * Checks TMemoryStream through reads, writes, seeks and copies, at the edges where data runs
 * short, and the exact message texts of the stream, file, list and cast exceptions.
 */
#include "platform/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/Errors.h"

TEST(MemoryStream, ReadsWhatItHoldsAndReportsShortReads) {
    TMemoryStream s({1, 2, 3});
    std::uint8_t buf[4] = {};
    EXPECT_EQ(s.Read(buf, 4), 3u);
    EXPECT_EQ(s.Position(), 3);
    EXPECT_EQ(s.Read(buf, 1), 0u);
    s.SetPosition(1);
    // From position 1 only two bytes are left; Read would report the short count, ReadBuffer
    // throws instead.
    EXPECT_THROW(s.ReadBuffer(buf, 3), EReadError);
}

TEST(MemoryStream, ReadBufferAndWriteBufferCarryTheExactMessages) {
    TMemoryStream s;
    std::uint8_t b = 0;
    try {
        s.ReadBuffer(&b, 1);
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Stream read error");
    }
    EXPECT_EQ(EWriteError().Message(), "Stream write error");
    EXPECT_EQ(EFOpenError("x.zrl").Message(), "Cannot open file x.zrl");
    EXPECT_EQ(EFCreateError("tt.").Message(), "Cannot create file tt.");
    EXPECT_EQ(EListError(7).Message(), "List index out of bounds (7)");
    EXPECT_EQ(EInvalidCast().Message(), "Invalid class typecast");
}

TEST(MemoryStream, WritingPastTheEndGrowsWithZeros) {
    TMemoryStream s;
    s.SetPosition(2);
    const std::uint8_t v = 9;
    s.WriteBuffer(&v, 1);
    EXPECT_EQ(s.Bytes(), (std::vector<std::uint8_t>{0, 0, 9}));
    // One back from the end of three bytes is 2; four back would be -1, which is refused.
    EXPECT_EQ(s.Seek(-1, TSeekOrigin::End), 2);
    EXPECT_THROW(s.Seek(-4, TSeekOrigin::End), EStreamError);
}

TEST(MemoryStream, CopyFromFailsOnAShortSource) {
    TMemoryStream source({1, 2, 3, 4});
    TMemoryStream dest;
    dest.CopyFrom(source, 3);
    EXPECT_EQ(dest.Bytes(), (std::vector<std::uint8_t>{1, 2, 3}));
    // The first copy left the source at position 3 with one byte to go, so two cannot be had.
    EXPECT_THROW(dest.CopyFrom(source, 2), EReadError);
}

TEST(MemoryStream, CopyFromANegativeCountIsAReadErrorAndCopiesNothing) {
    TMemoryStream source({1, 2, 3, 4});
    source.SetPosition(1);
    TMemoryStream dest({7});
    // Zero means no bytes here, not the whole stream: the checks at the end still find the lone 7
    // and the source at position 1.
    dest.CopyFrom(source, 0);
    for (std::int64_t count : {std::int64_t{-1}, std::int64_t{-65537}, INT64_MIN}) {
        EXPECT_THROW(dest.CopyFrom(source, count), EReadError) << count;
    }
    EXPECT_EQ(dest.Bytes(), (std::vector<std::uint8_t>{7}));
    EXPECT_EQ(source.Position(), 1);
}
