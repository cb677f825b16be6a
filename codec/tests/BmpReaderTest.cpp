/*
 * Tests ReadBmp on small files built in memory: what it decodes, what it refuses and with which
 * message, and how it treats the stream and the target bitmap. BmpFileBuilder makes most of the
 * files, so a case states only the fields that matter to it. Accepted files go through Decode into
 * a fresh bitmap, while refused ones go through the Refusal fixture, whose bitmap already holds a
 * picture that must survive. Expected pixels are listed top row first, although most of the files
 * store the bottom row first.
 */
#include "codec/BmpReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/BmpWriter.h"
#include "codec/tests/BmpFileBuilder.h"
#include "codec/tests/Refusal.h"
#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "testsupport/VectorStream.h"

namespace codec {
namespace {

using Pixels = std::vector<std::uint32_t>;
using Bytes = std::vector<std::uint8_t>;

// No entry is black, not even index 0. Black in a result therefore means an index past the palette
// or a pixel that run-length data never wrote, and cannot be confused with a decoded index.
constexpr TColor kP0 = RGB(10, 0, 0);
constexpr TColor kP1 = RGB(0, 20, 0);
constexpr TColor kP2 = RGB(0, 0, 30);
constexpr TColor kP3 = RGB(40, 40, 40);
const std::vector<TColor> kPalette = {kP0, kP1, kP2, kP3};

// BI_ compression codes as the file stores them.
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

Pixels PixelsOf(const TBitmap& b) {
    return Pixels(b.Pixels(), b.Pixels() + b.PixelCount());
}

// Size and pixels copied out of the bitmap, so that a test can compare them after the bitmap is
// gone.
struct Decoded {
    int width = 0;
    int height = 0;
    Pixels pixels;
};

// Reads file from its first byte into a new bitmap. A refusal is not caught here: the exception
// reaches the test, which fails on it.
Decoded Decode(const Bytes& file) {
    TMemoryStream stream(file);
    TBitmap bitmap;
    ReadBmp(stream, bitmap);
    return {bitmap.Width(), bitmap.Height(), PixelsOf(bitmap)};
}

// A bitmap that holds something, to show that a refused file leaves it alone.
class Refusal : public testing::Test {
  protected:
    Refusal() {
        bitmap.SetSize(3, 2);
        bitmap.Canvas().Brush.Color = clRed;
        bitmap.Canvas().FillRect({0, 0, 3, 2});
    }

    // The message of the refusal, "" if the file decoded.
    std::string Refuse(const Bytes& file) {
        // RefusalOf gets the fixture's own bitmap rather than a new one, so the checks below see
        // what a refused read did to it.
        const std::string message = RefusalOf(ReadBmp, file, bitmap);
        if (!message.empty()) {
            EXPECT_EQ(bitmap.Width(), 3);
            // Six red pixels together with the width of 3 checked above also settle the height of
            // 2.
            EXPECT_EQ(PixelsOf(bitmap), Pixels(6, clRed)) << "a refused file changed the bitmap";
        }
        return message;
    }

    // Shared by the cases of one test. A file that decoded by mistake would replace the red
    // picture, and the checks of later refusals would then fail as well.
    TBitmap bitmap;
};

// One file and the picture it must give. width and height are those of the decoded picture, so
// height is positive even where the file's is negative to mark top-down rows.
struct DecodeCase {
    const char* name;
    BmpFileBuilder file;
    int width;
    int height;
    Pixels expected;  // top row first
};

// Each case isolates one rule of the layout. In the first, rows of 3 one-bit pixels take 4 bytes.
// The first stored row, 0b10100000, gives indexes 1 0 1 and is the bottom one; the second,
// 0b01000000, gives 0 1 0 and comes first in expected. In the 24-bit case a row of 2 pixels takes
// 6 bytes padded to 8, so 8 + 6 = 14 bytes are enough when the last row leaves out its padding.
TEST(BmpReader, DecodesEveryPixelLayout) {
    // Worked values for the masks: in 5-6-5 the bytes 0x10 0x04 make 0x0410, whose green is 32,
    // widened to 32 << 2 | 32 >> 4 = 0x82, and whose blue is 16, widened to 16 << 3 | 16 >> 2 =
    // 0x84. In 10-10-10 the word 0x3FF80001 has red 0x3FF, green 0x200 and blue 1, and their top 8
    // bits are 255, 0x80 and 0. With alpha fields 0xF35A gives 3, 5 and 0xA, doubled to 0x33, 0x55
    // and 0xAA, and the alpha of 0xF is dropped.
    const DecodeCase cases[] = {
        {"1 bit, rows bottom-up, padded to 4 bytes",
         {.width = 3,
          .height = 2,
          .bitCount = 1,
          .palette = {kP0, kP1},
          .pixels = {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0}},
         3,
         2,
         {kP0, kP1, kP0, kP1, kP0, kP1}},
        {"4 bits, an index past a short palette is black",
         {.width = 3,
          .height = 1,
          .bitCount = 4,
          .palette = {kP0, kP1, kP2},
          .pixels = {0x1F, 0x20, 0, 0}},
         3,
         1,
         {kP1, clBlack, kP2}},
        {"8 bits, top-down",
         {.width = 2,
          .height = -2,
          .bitCount = 8,
          .palette = {kP0, kP1},
          .pixels = {0, 1, 0, 0, 1, 200, 0, 0}},
         2,
         2,
         {kP0, kP1, kP1, clBlack}},
        {"24 bits, the last row without its padding",
         {.width = 2,
          .height = 2,
          .bitCount = 24,
          .pixels = {1, 2, 3, 4, 5, 6, 0, 0, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15}},
         2,
         2,
         {RGB(0x12, 0x11, 0x10), RGB(0x15, 0x14, 0x13), RGB(3, 2, 1), RGB(6, 5, 4)}},
        {"16 bits without masks are 5-5-5, the top bit unused",
         {.width = 4,
          .height = 1,
          .bitCount = 16,
          .pixels = {0xFF, 0x7F, 0x00, 0x7C, 0x01, 0x00, 0x00, 0x80}},
         4,
         1,
         {clWhite, RGB(255, 0, 0), RGB(0, 0, 0x08), clBlack}},
        {"16-bit fields 5-6-5, widened by repeating their high bits",
         {.width = 3,
          .height = 1,
          .bitCount = 16,
          .compression = kBitFields,
          .masks = {0xF800, 0x07E0, 0x001F},
          .pixels = {0x00, 0xF8, 0xE0, 0x07, 0x10, 0x04, 0, 0}},
         3,
         1,
         {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0x82, 0x84)}},
        {"32 bits without masks drop the fourth byte",
         {.width = 1, .height = 1, .bitCount = 32, .pixels = {0x11, 0x22, 0x33, 0xFF}},
         1,
         1,
         {RGB(0x33, 0x22, 0x11)}},
        {"32-bit fields 10-10-10 keep their top 8 bits",
         {.width = 1,
          .height = 1,
          .bitCount = 32,
          .compression = kBitFields,
          .masks = {0x3FF00000, 0x000FFC00, 0x000003FF},
          .pixels = {0x01, 0x00, 0xF8, 0x3F}},
         1,
         1,
         {RGB(255, 0x80, 0x00)}},
        {"masks inside a 56-byte header, red in the low byte",
         {.headerSize = 56,
          .width = 1,
          .height = 1,
          .bitCount = 32,
          .compression = kBitFields,
          .masks = {0x0000FF, 0x00FF00, 0xFF0000, 0xFF000000},
          .pixels = {0x11, 0x22, 0x33, 0x44}},
         1,
         1,
         {RGB(0x11, 0x22, 0x33)}},
        {"alpha bit fields after a 40-byte header",
         {.width = 1,
          .height = 1,
          .bitCount = 16,
          .compression = 6,
          .masks = {0x0F00, 0x00F0, 0x000F, 0xF000},
          .pixels = {0x5A, 0xF3}},
         1,
         1,
         {RGB(0x33, 0x55, 0xAA)}},
        {"a 124-byte header ignores its masks without bit fields",
         {.headerSize = 124,
          .width = 1,
          .height = 1,
          .bitCount = 24,
          .masks = {0xFF, 0xFF00, 0xFF0000},
          .pixels = {1, 2, 3}},
         1,
         1,
         {RGB(3, 2, 1)}},
        {"the OS/2 core header with three-byte palette entries",
         {.headerSize = 12,
          .width = 2,
          .height = 1,
          .bitCount = 8,
          .palette = {kP0, kP1, kP2},
          .pixels = {2, 1, 0, 0}},
         2,
         1,
         {kP2, kP1}},
        {"a palette that would run into the pixels is cut there",
         {.width = 3, .height = 1, .bitCount = 8, .palette = {kP0, kP1}, .pixels = {0, 1, 2, 0}},
         3,
         1,
         {kP0, kP1, clBlack}},
        {"a colour count beyond what the bits address is cut to it",
         {.width = 2,
          .height = 1,
          .bitCount = 1,
          .colorsUsed = 0x12345678,
          .palette = {kP0, kP1},
          .pixels = {0b01000000, 0, 0, 0}},
         2,
         1,
         {kP0, kP1}},
        {"pixel data further on than the palette's end",
         {.width = 1,
          .height = 1,
          .bitCount = 8,
          .palette = {kP0, kP1},
          .pixels = {0xEE, 0xEE, 0xEE, 0xEE, 1, 0, 0, 0},
          .pixelOffset = 14 + 40 + 8 + 4},
         1,
         1,
         {kP1}},
    };
    // In the last case the builder puts the pixels at 14 + 40 + 8 = 62, but the header names 66.
    // The four 0xEE bytes between must be skipped, or the pixel would be an index past the palette
    // and come out black instead of kP1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded decoded;
        // decoded is declared outside the macro because the assignment happens in the macro's own
        // block. A throw ends the whole test here, whereas a wrong size or pixel lets the
        // remaining cases run.
        ASSERT_NO_THROW(decoded = Decode(c.file.Bytes()));
        EXPECT_EQ(decoded.width, c.width);
        EXPECT_EQ(decoded.height, c.height);
        EXPECT_EQ(decoded.pixels, c.expected);
    }
}

// Repeating a channel's bits from the top lands within 1 of the exact v * 255 / max, and
// exactly on 0 and 255 at the ends.
TEST(BmpReader, WidensEveryMaskWidthToFullRange) {
    for (int bits = 1; bits <= 8; ++bits) {
        // The largest value of the channel and, shifted into place, its mask: 3 bits give 7.
        const std::uint32_t max = (1u << bits) - 1;
        for (std::uint32_t v = 0; v <= max; ++v) {
            // The mask starts at bit 3, so the reader has to shift the channel down as well as
            // widen it. An 8-bit value then crosses into the second byte: 200 << 3 is 0x640,
            // stored as 0x40 and 200 >> 5 = 6. The masks of zero for green and blue must be
            // accepted as absent channels.
            const BmpFileBuilder file{
                .width = 1,
                .height = 1,
                .bitCount = 16,
                .compression = kBitFields,
                .masks = {max << 3, 0, 0},
                .pixels = {static_cast<std::uint8_t>(v << 3), static_cast<std::uint8_t>(v >> 5)}};
            // at throws on an empty result, where an index would read past the end.
            const int red = RedOf(Decode(file.Bytes()).pixels.at(0));
            const double exact = v * 255.0 / max;
            EXPECT_NEAR(red, exact, 1.0) << bits << " bits, value " << v;
            if (v == 0 || v == max) {
                // Exact comparison with a double is sound here: at 0 and at max the quotient is a
                // whole number, 0 or 255.
                EXPECT_EQ(red, exact) << bits << " bits, value " << v;
            }
        }
    }
}

// The widening of a 5-bit channel gives exactly (v << 3) | (v >> 2).
TEST(BmpReader, FiveBitChannelsRepeatTheirHighBits) {
    for (std::uint32_t v = 0; v < 32; ++v) {
        // The same value goes into the three channels of a 5-5-5 word, the layout used when a
        // 16-bit file has no masks. The top bit stays clear.
        const auto value = static_cast<std::uint16_t>(v << 10 | v << 5 | v);
        const BmpFileBuilder file{
            .width = 1,
            .height = 1,
            .bitCount = 16,
            .pixels = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)}};
        // For v = 19, or 10011, this is 152 | 4 = 156, or 10011100.
        const auto c = static_cast<std::uint8_t>(v << 3 | v >> 2);
        EXPECT_EQ(Decode(file.Bytes()).pixels, Pixels{RGB(c, c, c)}) << v;
    }
}

// Run-length rows start at the bottom, so the data's row 0 is the last line of the expected
// picture. After the literal the position is column 3 of row 1; the delta keeps the column and
// moves to row 2, where the single 3 lands in the last column. The pixels jumped over, and the one
// left at the end of row 0, stay black.
TEST(BmpReader, DecodesRle8RunsLiteralsDeltasAndLineEnds) {
    const BmpFileBuilder file{
        .width = 4,
        .height = 3,
        .bitCount = 8,
        .compression = kRle8,
        .palette = kPalette,
        .pixels = {
            3,    1,    0, 0,        // row 0: three of 1, end of line
            0,    3,    2, 3, 0, 0,  // row 1: literal 2 3 0, padded to even length
            0,    2,    0, 1,        // delta: same column, one row up
            1,    3,    0, 1,        // row 2: one 3 in the last column, end of bitmap
            0xFF, 0xFF,              // ignored after the end
        }};
    // The empty line comments keep the formatter from joining the picture's rows into one.
    EXPECT_EQ(Decode(file.Bytes()).pixels, (Pixels{clBlack, clBlack, clBlack, kP3,  //
                                                   kP2, kP3, kP0, clBlack,          //
                                                   kP1, kP1, kP1, clBlack}));
}

// In RLE4 a run alternates the two nibbles of its byte, high one first, so 5 of 0x12 is 1 2 1 2 1.
// A literal of 5 pixels needs three bytes, the last nibble unused, and a pad byte to reach an even
// length. A reader that skipped either wrongly would take the end mark from the wrong place.
TEST(BmpReader, DecodesRle4NibblesAndOddLiterals) {
    const BmpFileBuilder file{.width = 5,
                              .height = 2,
                              .bitCount = 4,
                              .compression = kRle4,
                              .palette = kPalette,
                              .pixels = {
                                  5,
                                  0x12,
                                  0,
                                  0,  // row 0: 1 2 1 2 1
                                  0,
                                  5,
                                  0x31,
                                  0x20,
                                  0x10,
                                  0,  // row 1: literal 3 1 2 0 1, three bytes and a pad
                                  0,
                                  1,
                              }};
    EXPECT_EQ(Decode(file.Bytes()).pixels, (Pixels{kP3, kP1, kP2, kP0, kP1,  //
                                                   kP1, kP2, kP1, kP2, kP1}));
}

// Data may stop without an end mark once the position has passed the top row, whether by line ends
// or by a delta. Rows not reached stay black. The last case shows that a delta may land on column
// 2 of a 2-pixel row, just past its end, provided no pixel is written there: the end of line moves
// on, and the run of 1 fills the top row.
TEST(BmpReader, AcceptsRleDataEndingEarlyOrWithoutItsEndMark) {
    struct Case {
        const char* name;
        Bytes data;
        Pixels expected;  // of a 2 x 2 picture, top row first
    };
    // The pairs read as count and index, or after a zero as a command: 0 0 ends the line, 0 1 ends
    // the bitmap and 0 2 is a delta followed by its steps right and up.
    const Case cases[] = {
        {"end of bitmap before the last row", {2, 1, 0, 1}, {clBlack, clBlack, kP1, kP1}},
        {"every row ended, no end mark", {2, 1, 0, 0, 2, 2, 0, 0}, {kP2, kP2, kP1, kP1}},
        {"a delta to the top ends it", {0, 2, 0, 2}, {clBlack, clBlack, clBlack, clBlack}},
        {"a delta onto the row's end, then an end of line",
         {0, 2, 2, 0, 0, 0, 2, 1, 0, 1},
         {kP1, kP1, clBlack, clBlack}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BmpFileBuilder file{.width = 2,
                                  .height = 2,
                                  .bitCount = 8,
                                  .compression = kRle8,
                                  .palette = kPalette,
                                  .pixels = c.data};
        EXPECT_EQ(Decode(file.Bytes()).pixels, c.expected);
    }
}

// The picture is 4 x 2, so the limits are column 4 and row 2: a run of 5 or a delta of 5 to the
// right is one too far, and so is a delta of 3 up, while a delta of 2 up would only end the
// picture. Data that stops between pairs gets a different message from data that stops inside a
// pair, a delta or a literal.
TEST_F(Refusal, RleDataThatLeavesThePictureOrEndsTooSoon) {
    struct Case {
        const char* name;
        std::uint32_t compression;
        Bytes data;
        const char* message;
    };
    // The overlong literal carries its five bytes and its pad, so that running past the row is its
    // only fault and the truncation message cannot come first. In the run above the last row, two
    // line ends move to row 2, which is allowed until the run tries to write there.
    const Case cases[] = {
        {"run past the row's end",
         kRle8,
         {5, 0},
         "Bitmap: run-length data runs past the end of row 0"},
        {"literal past the row's end",
         kRle8,
         {0, 5, 0, 0, 0, 0, 0, 0},
         "Bitmap: run-length data runs past the end of row 0"},
        {"RLE4 run past the row's end",
         kRle4,
         {5, 0x11},
         "Bitmap: run-length data runs past the end of row 0"},
        {"delta to the right of the picture",
         kRle8,
         {0, 2, 5, 0},
         "Bitmap: run-length delta moves past the picture"},
        {"delta above the picture",
         kRle8,
         {0, 2, 0, 3},
         "Bitmap: run-length delta moves past the picture"},
        {"run above the last row",
         kRle8,
         {0, 0, 0, 0, 1, 0},
         "Bitmap: run-length data runs past the last row"},
        {"data ends inside the picture",
         kRle8,
         {2, 0},
         "Bitmap: run-length data ends before the end-of-bitmap mark"},
        {"no data at all", kRle8, {}, "Bitmap: run-length data ends before the end-of-bitmap mark"},
        {"data ends inside a pair", kRle8, {2}, "Bitmap: truncated run-length data"},
        {"data ends inside a delta", kRle8, {0, 2, 1}, "Bitmap: truncated run-length data"},
        {"data ends inside a literal", kRle8, {0, 3, 1}, "Bitmap: truncated run-length data"},
        {"data ends inside an RLE4 literal",
         kRle4,
         {0, 3, 0x11},
         "Bitmap: truncated run-length data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bit count has to follow the compression, since RLE8 with 4 bits or RLE4 with 8 is
        // refused at the header and the data would not be looked at.
        const BmpFileBuilder file{
            .width = 4,
            .height = 2,
            .bitCount = c.compression == kRle8 ? std::uint16_t{8} : std::uint16_t{4},
            .compression = c.compression,
            .palette = kPalette,
            .pixels = c.data};
        // The whole message is compared, row number included, so a file refused for another reason
        // fails the case.
        EXPECT_EQ(Refuse(file.Bytes()), c.message);
    }
}

// The cases start from one good file and spoil it, so the message expected belongs to the change
// made. Where a case changes two fields, the second one is there to reach the check it is about.
TEST_F(Refusal, HeadersThatAreWrongOrUnsupported) {
    // A valid file of 70 bytes: 14 of file header, 40 of info header and two rows of 6 bytes
    // padded to 8. The offsets and cuts below are counted from these sizes.
    const BmpFileBuilder good{.width = 2, .height = 2, .bitCount = 24, .pixels = Bytes(16, 0)};
    // Applies change to a copy, which leaves good as it was for the cases after it. The parameter
    // is auto because each lambda passed in has a type of its own.
    const auto with = [&](auto change) {
        BmpFileBuilder file = good;
        change(file);
        return file.Bytes();
    };
    // Shortens the finished bytes, so the header fields go on describing the full file. 13 is one
    // byte short of the file header, 16 ends inside the 4-byte header size at 14, and 40 ends
    // inside the info header, which runs to 54.
    const auto cut = [&](std::size_t size) {
        Bytes bytes = good.Bytes();
        bytes.resize(size);
        return bytes;
    };
    // The offset cases sit on the limits: 53 is one byte before the end of the headers at 54, and
    // 71 is one past the file's 70 bytes. An offset equal to the file size passes that check and
    // is refused for missing pixels instead, as the last case shows. The 14 bytes needed are one
    // padded row of 8 and a last row of 6, so 13 is one too few.
    const RefusalCase cases[] = {
        {"no bytes", {}, "Bitmap: truncated file header"},
        {"file header cut", cut(13), "Bitmap: truncated file header"},
        {"no signature",
         [&] {
             Bytes b = good.Bytes();
             b[0] = 'P';
             return b;
         }(),
         "Bitmap: not a Windows bitmap file (no \"BM\" signature)"},
        {"info header size cut", cut(16), "Bitmap: truncated info header"},
        {"info header cut", cut(40), "Bitmap: truncated info header"},
        {"OS/2 version 2 header", with([](auto& f) { f.headerSize = 64; }),
         "Bitmap: unsupported info header size 64"},
        {"no planes", with([](auto& f) { f.planes = 0; }), "Bitmap: invalid plane count 0"},
        {"2 bits per pixel", with([](auto& f) { f.bitCount = 2; }),
         "Bitmap: unsupported bit count 2"},
        {"16 bits in a core header", with([](auto& f) {
             f.headerSize = 12;
             // 16 bits are accepted with a 40-byte header, so this refusal comes from the core
             // header.
             f.bitCount = 16;
         }),
         "Bitmap: unsupported bit count 16"},
        {"embedded JPEG", with([](auto& f) {
             f.compression = 4;
             // A bit count of 0 would be refused too; the message expected here requires the
             // compression to be reported first.
             f.bitCount = 0;
         }),
         "Bitmap: unsupported compression 4 (JPEG)"},
        {"embedded PNG", with([](auto& f) { f.compression = 5; }),
         "Bitmap: unsupported compression 5 (PNG)"},
        {"CMYK", with([](auto& f) { f.compression = 11; }),
         "Bitmap: unsupported compression 11 (CMYK)"},
        {"unknown compression", with([](auto& f) { f.compression = 7; }),
         "Bitmap: unsupported compression 7"},
        {"RLE8 of 4-bit pixels", with([](auto& f) {
             f.compression = kRle8;
             f.bitCount = 4;
         }),
         "Bitmap: RLE8 compression does not allow 4 bits per pixel"},
        {"RLE4 of 8-bit pixels", with([](auto& f) {
             f.compression = kRle4;
             f.bitCount = 8;
         }),
         "Bitmap: RLE4 compression does not allow 8 bits per pixel"},
        {"bit fields of 24-bit pixels", with([](auto& f) { f.compression = kBitFields; }),
         "Bitmap: bit field compression does not allow 24 bits per pixel"},
        {"masks missing", with([](auto& f) {
             f.compression = kBitFields;
             f.bitCount = 16;
             // Two bytes after the 54 of headers, where three masks would need 12.
             f.pixels = {1, 2};
         }),
         "Bitmap: truncated colour masks"},
        {"mask with a gap", with([](auto& f) {
             f.compression = kBitFields;
             f.bitCount = 16;
             // 0xF00F has two separate groups of bits, and a channel must be one unbroken group.
             f.masks = {0xF00F, 0x00F0, 0};
         }),
         "Bitmap: invalid colour mask 0x0000F00F for 16-bit pixels"},
        {"mask wider than the pixel", with([](auto& f) {
             f.compression = kBitFields;
             f.bitCount = 16;
             // Unbroken, but its bits 16 to 20 lie outside a 16-bit pixel.
             f.masks = {0x1F0000, 0x00F0, 0x000F};
         }),
         "Bitmap: invalid colour mask 0x001F0000 for 16-bit pixels"},
        {"zero width", with([](auto& f) { f.width = 0; }), "Bitmap: invalid size 0 x 2"},
        {"negative width", with([](auto& f) { f.width = -2; }), "Bitmap: invalid size -2 x 2"},
        {"zero height", with([](auto& f) { f.height = 0; }), "Bitmap: invalid size 2 x 0"},
        {"height without a positive", with([](auto& f) { f.height = INT32_MIN; }),
         "Bitmap: invalid size 2 x -2147483648"},
        {"top-down RLE", with([](auto& f) {
             f.compression = kRle8;
             f.bitCount = 8;
             // A negative height is valid for uncompressed rows; only together with run-length
             // data is it refused.
             f.height = -2;
         }),
         "Bitmap: run-length compressed rows cannot be stored top-down"},
        {"pixel offset inside the headers", with([](auto& f) { f.pixelOffset = 53; }),
         "Bitmap: pixel data offset 53 lies inside the headers"},
        {"pixel offset past the end", with([](auto& f) { f.pixelOffset = 71; }),
         "Bitmap: pixel data offset 71 lies past the end of the file (70 bytes)"},
        {"pixel data cut", cut(14 + 40 + 13),
         "Bitmap: truncated pixel data (14 bytes needed, 13 present)"},
        {"pixel data cut, offset at the end", with([](auto& f) { f.pixels.clear(); }),
         "Bitmap: truncated pixel data (14 bytes needed, 0 present)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Refuse(c.file), c.message);
    }
}

// Sizes are refused before anything is reserved for them: the pixel count against the cap,
// the bytes the rows need against those the file holds.
TEST_F(Refusal, HugeClaimedSizesWithoutReservingMemory) {
    // The product, 6,000,000,000,000, does not fit in 32 bits, so the count must be made in a
    // wider type to be seen as over the cap.
    const BmpFileBuilder reallyBig{.width = 3'000'000, .height = 2'000'000, .pixels = Bytes(4, 0)};
    EXPECT_EQ(Refuse(reallyBig.Bytes()),
              "Bitmap too large: 3000000 x 2000000 pixels (at most 134217728)");

    // 100,000,000 pixels are under the cap, so it is the missing data that refuses this one:
    // 10,000 rows of 30,000 bytes, already a multiple of 4. The negative height must count as
    // 10,000 rows.
    const BmpFileBuilder holdable{.width = 10'000, .height = -10'000, .pixels = Bytes(4, 0)};
    EXPECT_EQ(Refuse(holdable.Bytes()),
              "Bitmap: truncated pixel data (300000000 bytes needed, 4 present)");

    // The largest size a core header can state. Its 16-bit fields must be read as unsigned, since
    // as signed values they would be -1 and give the invalid size message.
    const BmpFileBuilder core{.headerSize = 12, .width = 65535, .height = 65535, .bitCount = 1};
    EXPECT_EQ(Refuse(core.Bytes()), "Bitmap too large: 65535 x 65535 pixels (at most 134217728)");
}

// The pixel offset in the file counts from the bitmap's first byte, not from the start of the
// stream. With 4 bytes of junk in front, a reader that mixed up the two would miss the pixel.
// Afterwards the stream must stand at its end.
TEST(BmpReader, ReadsFromTheStreamPositionToItsEnd) {
    const BmpFileBuilder file{.width = 1, .height = 1, .pixels = {1, 2, 3, 0}};
    Bytes bytes = {'j', 'u', 'n', 'k'};
    const Bytes body = file.Bytes();
    bytes.insert(bytes.end(), body.begin(), body.end());

    TMemoryStream memory(bytes);
    memory.SetPosition(4);
    TBitmap fromMemory;
    ReadBmp(memory, fromMemory);
    EXPECT_EQ(fromMemory.Pixel(0, 0), RGB(3, 2, 1));
    EXPECT_EQ(memory.Position(), memory.Size());

    // The same again through another stream class, so that the result does not hold for
    // TMemoryStream alone.
    VectorStream other(bytes);
    other.SetPosition(4);
    TBitmap fromOther;
    ReadBmp(other, fromOther);
    EXPECT_EQ(fromOther.Pixel(0, 0), RGB(3, 2, 1));
    EXPECT_EQ(other.Position(), other.Size());
}

// The stream holds a small valid file but claims 1 << 40 bytes, the 1099511627776 in the message.
// The position still being 0 afterwards shows that the claim was refused before any byte was
// consumed.
TEST(BmpReader, RefusesAStreamTooLongForAnyBitmapBeforeReadingIt) {
    VectorStream stream(BmpFileBuilder{}.Bytes(), std::int64_t{1} << 40);
    TBitmap bitmap;
    try {
        ReadBmp(stream, bitmap);
        FAIL() << "decoded";
    } catch (const EInvalidGraphic& e) {
        EXPECT_TRUE(e.Message().starts_with("Bitmap: file too large (1099511627776 bytes"))
            << e.Message();
    }
    EXPECT_EQ(stream.Position(), 0);
}

TEST(BmpReader, ReadsBackWhatWriteBmpWrote) {
    // The widths give 24-bit rows of 3, 15, 18 and 21 bytes, which need 1, 1, 2 and 3 bytes of
    // padding.
    for (const auto& [width, height] : {std::pair{1, 1}, {5, 3}, {6, 2}, {7, 4}}) {
        TBitmap original;
        original.SetSize(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The largest value, at x = 6 and y = 3, is 0x10203 * 70 + 6, which stays below
                // 0x1000000 and so leaves the top byte clear. Adding x separates pixels with equal
                // products, such as (3, 3) and (4, 1), both 40.
                original.SetPixel(x, y, static_cast<TColor>(0x10203 * (x + 1) * (y + 7) + x));
            }
        }
        TMemoryStream stream;
        WriteBmp(original, stream);
        // ReadBmp starts at the stream's position, which writing has moved past the file.
        stream.SetPosition(0);
        TBitmap copy;
        ReadBmp(stream, copy);
        EXPECT_EQ(copy.Width(), width);
        EXPECT_EQ(copy.Height(), height);
        EXPECT_EQ(PixelsOf(copy), PixelsOf(original)) << width << " x " << height;
    }
}

// The size and the pixels both change on a load, yet listeners must hear of it once. A refused
// file must not notify them, since the bitmap has not changed.
TEST(BmpReader, LoadingNotifiesOnceAndARefusalNotAtAll) {
    TBitmap bitmap;
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    TMemoryStream good(BmpFileBuilder{.pixels = {1, 2, 3, 0}}.Bytes());
    ReadBmp(good, bitmap);
    EXPECT_EQ(changes, 1);
    // The signature is right but the file header is cut after 2 of its 14 bytes.
    TMemoryStream bad(Bytes{'B', 'M'});
    EXPECT_THROW(ReadBmp(bad, bitmap), EInvalidGraphic);
    // Still the one notification from the good file.
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace codec
