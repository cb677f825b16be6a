#include "studio/ExifOrientation.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/Bitmap.h"

namespace studio {
namespace {

// A TIFF block whose IFD0 holds the entries (tag, type, value), in the byte order given.
std::vector<std::uint8_t> Tiff(bool little,
                               const std::vector<std::array<std::uint16_t, 3>>& entries) {
    std::vector<std::uint8_t> tiff;
    const auto u16 = [&](std::uint16_t v) {
        if (little) {
            tiff.push_back(static_cast<std::uint8_t>(v));
            tiff.push_back(static_cast<std::uint8_t>(v >> 8));
        } else {
            tiff.push_back(static_cast<std::uint8_t>(v >> 8));
            tiff.push_back(static_cast<std::uint8_t>(v));
        }
    };
    const auto u32 = [&](std::uint32_t v) {
        little ? (u16(static_cast<std::uint16_t>(v)), u16(static_cast<std::uint16_t>(v >> 16)))
               : (u16(static_cast<std::uint16_t>(v >> 16)), u16(static_cast<std::uint16_t>(v)));
    };
    tiff.push_back(little ? 'I' : 'M');
    tiff.push_back(little ? 'I' : 'M');
    u16(42);
    u32(8);
    u16(static_cast<std::uint16_t>(entries.size()));
    for (const auto& [tag, type, value] : entries) {
        u16(tag);
        u16(type);
        u32(1);
        u16(value);
        u16(0);
    }
    u32(0);
    return tiff;
}

// A JPEG's first bytes with an APP1 Exif block holding that TIFF block; the rest of a JPEG
// is not needed to find the orientation.
std::vector<std::uint8_t> JpegWithExif(bool little,
                                       std::vector<std::array<std::uint16_t, 3>> entries,
                                       bool withComment = true) {
    const std::vector<std::uint8_t> tiff = Tiff(little, entries);
    std::vector<std::uint8_t> file = {0xFF, 0xD8};
    if (withComment) {  // a segment before the Exif block, as some cameras write
        file.insert(file.end(), {0xFF, 0xFE, 0x00, 0x05, 'h', 'i', '!'});
    }
    const std::size_t length = 2 + 6 + tiff.size();
    file.insert(file.end(), {0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8),
                             static_cast<std::uint8_t>(length), 'E', 'x', 'i', 'f', 0, 0});
    file.insert(file.end(), tiff.begin(), tiff.end());
    file.insert(file.end(), {0xFF, 0xDA, 0x00, 0x02});
    return file;
}

TEST(ExifOrientation, ReadsTheTagInEitherByteOrder) {
    for (const bool little : {true, false}) {
        for (std::uint16_t o = 1; o <= 8; ++o) {
            EXPECT_EQ(ExifOrientation(JpegWithExif(little, {{0x010F, 2, 0}, {0x0112, 3, o}})), o)
                << little << " " << o;
        }
    }
}

// A PNG keeps its Exif block in an eXIf chunk before its pixels.
TEST(ExifOrientation, ReadsAPngsExifChunk) {
    const auto chunk = [](const char* type, const std::vector<std::uint8_t>& data) {
        std::vector<std::uint8_t> c = {0,
                                       0,
                                       static_cast<std::uint8_t>(data.size() >> 8),
                                       static_cast<std::uint8_t>(data.size()),
                                       static_cast<std::uint8_t>(type[0]),
                                       static_cast<std::uint8_t>(type[1]),
                                       static_cast<std::uint8_t>(type[2]),
                                       static_cast<std::uint8_t>(type[3])};
        for (const std::uint8_t byte : data) {
            c.push_back(byte);
        }
        c.resize(c.size() + 4, 0);  // the CRC, not checked
        return c;
    };
    const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const std::vector<std::uint8_t> header(13, 1);
    const auto png = [&](const std::vector<std::vector<std::uint8_t>>& chunks) {
        std::vector<std::uint8_t> file = signature;
        for (const auto& c : chunks) {
            file.insert(file.end(), c.begin(), c.end());
        }
        return file;
    };
    const std::vector<std::uint8_t> exif = chunk("eXIf", Tiff(false, {{0x0112, 3, 8}}));
    EXPECT_EQ(ExifOrientation(png({chunk("IHDR", header), exif})), 8);
    // After the pixels it is not looked for.
    EXPECT_EQ(ExifOrientation(png({chunk("IHDR", header), chunk("IDAT", {1}), exif})), 1);
}

TEST(ExifOrientation, GivesOneForWhatHoldsNoOrientation) {
    const std::vector<std::vector<std::uint8_t>> none = {
        {},
        {0xFF, 0xD8},
        {'B', 'M', 0, 0},
        JpegWithExif(true, {{0x010F, 2, 6}}),  // no orientation entry
        JpegWithExif(true, {{0x0112, 3, 9}}),  // no value from 1 to 8
        JpegWithExif(true, {{0x0112, 3, 0}}),
        JpegWithExif(false, {{0x0112, 4, 6}}),  // not a SHORT
    };
    for (const auto& file : none) {
        EXPECT_EQ(ExifOrientation(file), 1);
    }
}

// Every cut of a good block and every damaged length reads nothing past the end (the
// sanitizers watch) and gives 1 or the orientation.
TEST(ExifOrientation, CutAndDamagedBlocksAreIgnored) {
    const std::vector<std::uint8_t> good = JpegWithExif(false, {{0x0112, 3, 6}});
    ASSERT_EQ(ExifOrientation(good), 6);
    for (std::size_t n = 0; n < good.size(); ++n) {
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
        const int o = ExifOrientation(cut);
        EXPECT_TRUE(o == 1 || o == 6) << n;
    }
    for (std::size_t at = 2; at < good.size(); ++at) {
        std::vector<std::uint8_t> damaged = good;
        damaged[at] = 0xFF;
        const int o = ExifOrientation(damaged);
        EXPECT_TRUE(o >= 1 && o <= 8) << at;
    }
}

TEST(ExifOrientation, StandsTheBitmapUpright) {
    // 3 x 2, stored: a b c / d e f.
    TBitmap stored;
    stored.SetSize(3, 2);
    for (int i = 0; i < 6; ++i) {
        stored.SetPixel(i % 3, i / 3, static_cast<TColor>('a' + i));
    }
    const std::vector<std::pair<int, std::string>> upright = {
        {1, "abc/def"},  {2, "cba/fed"},  {3, "fed/cba"},  {4, "def/abc"},
        {5, "ad/be/cf"}, {6, "da/eb/fc"}, {7, "fc/eb/da"}, {8, "cf/be/ad"},
    };
    for (const auto& [orientation, rows] : upright) {
        TBitmap b;
        b.Assign(&stored);
        ApplyExifOrientation(b, orientation);
        std::string text;
        for (int y = 0; y < b.Height(); ++y) {
            for (int x = 0; x < b.Width(); ++x) {
                text += static_cast<char>(b.Pixel(x, y));
            }
            text += y + 1 < b.Height() ? "/" : "";
        }
        EXPECT_EQ(text, rows) << orientation;
    }
}

}  // namespace
}  // namespace studio

#include "studio/Photograph.h"
#include "testsupport/JpegCodec.h"
#include "testsupport/TempFolderTest.h"

namespace studio {
namespace {

using PhotographFile = TempFolderTest;

// A portrait phone picture: stored 40 x 20 with orientation 6, read 20 x 40, its stored
// top-left corner (red) at the upright top-right.
TEST_F(PhotographFile, APhonePictureStandsUpright) {
    std::vector<std::uint8_t> samples(40 * 20 * 3, 128);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            samples[(y * 40 + x) * 3] = 255;
            samples[(y * 40 + x) * 3 + 1] = 0;
            samples[(y * 40 + x) * 3 + 2] = 0;
        }
    }
    std::vector<std::uint8_t> jpeg = EncodeJpeg(40, 20, JpegKind::Rgb, samples, 95);
    const std::vector<std::uint8_t> exif = JpegWithExif(true, {{0x0112, 3, 6}}, false);
    // The Exif segment (without its own start and the scan marker) after the start of image.
    jpeg.insert(jpeg.begin() + 2, exif.begin() + 2, exif.end() - 4);
    const std::string path = Write("portrait.jpg", std::string(jpeg.begin(), jpeg.end()));
    TBitmap photo;
    ReadPhotograph(path, photo);
    ASSERT_EQ(photo.Width(), 20);
    ASSERT_EQ(photo.Height(), 40);
    EXPECT_GT(RedOf(photo.Pixel(17, 2)), 200);
    EXPECT_LT(RedOf(photo.Pixel(2, 2)), 160);
    const cv::Mat bgr = BgrOf(photo);
    EXPECT_GT(bgr.at<cv::Vec3b>(2, 17)[2], 200);
}

}  // namespace
}  // namespace studio
