#include "platform/core/LittleEndian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"
#include "testsupport/FullStream.h"
#include "testsupport/VectorStream.h"

namespace le = littleendian;

namespace {}  // namespace

TEST(LittleEndian, IntegersAreLowByteFirstBothWays) {
    const struct {
        std::int32_t value;
        std::array<std::uint8_t, 4> bytes;
    } cases[] = {
        {0, {0, 0, 0, 0}},
        {1, {1, 0, 0, 0}},
        {0x01020304, {4, 3, 2, 1}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {-2, {0xFE, 0xFF, 0xFF, 0xFF}},
        {std::numeric_limits<std::int32_t>::max(), {0xFF, 0xFF, 0xFF, 0x7F}},
        {std::numeric_limits<std::int32_t>::min(), {0, 0, 0, 0x80}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(le::DecodeI32(c.bytes), c.value);
        std::array<std::uint8_t, 4> encoded{};
        // The cast wraps modulo 2^32, so -2 becomes 0xFFFFFFFE and is stored as FE FF FF FF.
        le::EncodeU32(static_cast<std::uint32_t>(c.value), encoded);
        EXPECT_EQ(encoded, c.bytes) << c.value;

        TMemoryStream stream;
        le::WriteI32(stream, c.value);
        EXPECT_EQ(stream.Bytes(), std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()));
        // Writing left the position behind the four bytes, so the read has to start over from 0.
        stream.SetPosition(0);
        EXPECT_EQ(le::ReadI32(stream), c.value);
    }
    // The same bytes give the lowest value when read as signed and 2^31 when read as unsigned.
    EXPECT_EQ(le::DecodeU32(std::array<std::uint8_t, 4>{0, 0, 0, 0x80}), 0x80000000u);
}

TEST(LittleEndian, APartialReadKeepsTheHighBytesItDidNotGet) {
    const std::vector<std::uint8_t> bytes = {0x11, 0x22, 0x33, 0x44};
    const struct {
        std::size_t available;
        std::int32_t value;
    } cases[] = {
        {0, 0x7A7B7C7D}, {1, 0x7A7B7C11}, {2, 0x7A7B2211}, {3, 0x7A332211}, {4, 0x44332211},
    };
    for (const auto& c : cases) {
        VectorStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + c.available));
        // The second argument is the value to start from, and the bytes that arrive replace it
        // from the low end. With 11 22 available, 0x7A7B7C7D becomes 0x7A7B2211. Its four bytes
        // all differ, so a byte kept in the wrong place would show.
        EXPECT_EQ(le::ReadI32Partial(stream, 0x7A7B7C7D), c.value) << c.available << " bytes";
        // The strict read refuses anything short of four bytes.
        stream.SetPosition(0);
        if (c.available < 4) {
            EXPECT_THROW(le::ReadI32(stream), EReadError) << c.available;
        }
    }
}

TEST(LittleEndian, TextsAreLengthThenBytesAndALengthBeyondTheStreamIsRefused) {
    const struct {
        std::vector<std::uint8_t> bytes;
        const char* text;  // nullptr: EReadError
    } cases[] = {
        {{0, 0, 0, 0}, ""},
        {{2, 0, 0, 0, 'h', 'i'}, "hi"},
        {{2, 0, 0, 0, 'h', 'i', '!'}, "hi"},
        {{3, 0, 0, 0, 'h', 'i'}, nullptr},         // one byte past the end
        {{0xFF, 0xFF, 0xFF, 0xFF, 'x'}, nullptr},  // negative
        {{0xFF, 0xFF, 0xFF, 0x7F, 'x'}, nullptr},  // 2 GB claimed: nothing reserved
        {{2, 0, 0}, nullptr},                      // the length itself is short
    };
    for (const auto& c : cases) {
        VectorStream stream(c.bytes);
        if (c.text == nullptr) {
            EXPECT_THROW(le::ReadText(stream), EReadError) << testing::PrintToString(c.bytes);
        } else {
            EXPECT_EQ(le::ReadText(stream), c.text);
            TMemoryStream written;
            le::WriteText(written, c.text);
            // Compares only the length and the text: in the case with a trailing '!' that is 6 of
            // the 7 input bytes.
            EXPECT_EQ(written.Bytes(),
                      std::vector<std::uint8_t>(c.bytes.begin(),
                                                c.bytes.begin() + 4 + std::strlen(c.text)));
        }
    }
}

TEST(LittleEndian, AShortWriteIsAWriteErrorUnlessUnchecked) {
    for (std::size_t room = 0; room < 4; ++room) {
        FullStream forInteger(room);
        EXPECT_THROW(le::WriteI32(forInteger, 7), EWriteError) << room;
        // A fresh stream is needed because the checked write has already used up the room of the
        // first one.
        FullStream unchecked(room);
        EXPECT_NO_THROW(le::WriteI32Unchecked(unchecked, 7));
        // The bytes that did fit stay in the stream, although the caller hears nothing of the
        // rest.
        EXPECT_EQ(unchecked.Bytes().size(), room);
    }
    // Room for the length and all but one byte of the text.
    FullStream forText(4 + 2);
    EXPECT_THROW(le::WriteText(forText, "abc"), EWriteError);
    // Exactly 7 bytes, 4 for the length and 3 for the text, is the smallest room that must
    // succeed.
    FullStream exact(4 + 3);
    EXPECT_NO_THROW(le::WriteText(exact, "abc"));
}
