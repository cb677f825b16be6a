// Bitmap and JPEG resources decoded through ResObject.

#include <gtest/gtest.h>

#include "LibraryFileTest.h"
#include "codec/reference/LibjpegReference.h"
#include "platform/core/Errors.h"
#include "platform/core/StringList.h"
#include "platform/graphics/Bitmap.h"
#include "reslib/LibraryWriter.h"
#include "reslib/ResourceCollection.h"
#include "testsupport/LibraryBytes.h"
#include "testsupport/PpmImage.h"
#include "testsupport/TestFiles.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// A 640 x 480 JPEG of smooth gradients, so that every pixel carries its own colour.
std::vector<std::uint8_t> Jpeg640x480() {
    constexpr int kWidth = 640;
    constexpr int kHeight = 480;
    std::vector<std::uint8_t> rgb;
    rgb.reserve(std::size_t(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Red runs from 0 at the left edge to 255 at the right, and green does the same from
            // top to bottom. Blue wraps at 256: x = 200, y = 100 gives 300 & 0xFF = 44.
            rgb.push_back(static_cast<std::uint8_t>(x * 255 / (kWidth - 1)));
            rgb.push_back(static_cast<std::uint8_t>(y * 255 / (kHeight - 1)));
            rgb.push_back(static_cast<std::uint8_t>((x + y) & 0xFF));
        }
    }
    return codec::reference::EncodeJpegSamples(kWidth, kHeight, codec::reference::JpegKind::Rgb,
                                               rgb, 85);
}

}  // namespace

class ResObjectDecode : public LibraryFileTest {
  protected:
    // Writes the entries as a library file into the test's folder, under the default name, and
    // returns its path for Open.
    std::string Library(const std::vector<LibraryEntry>& entries) {
        TMemoryStream out;
        WriteLibrary(out, entries);
        return Write(std::string(out.Bytes().begin(), out.Bytes().end()));
    }
};

TEST_F(ResObjectDecode, BitmapTypesInAnyLetterCaseGiveTheStoredPicture) {
    const auto bmp = Bytes(libbytes::SmallBitmapFile());
    TzrResourceCollection lib;
    lib.Open(Library({{"a", "bmp", bmp}, {"b", "Bmp", bmp}, {"c", "BMP", bmp}}), true);
    for (int i = 0; i < lib.Count(); ++i) {
        TObject* object = lib.Item(i).ResObject();
        const auto* bitmap = dynamic_cast<const TBitmap*>(object);
        // The cast gives null both for no object and for an object of another class, so this one
        // check covers both. It has to stop the test, since the pointer is used next.
        ASSERT_NE(bitmap, nullptr) << lib.Item(i).ResType();
        ASSERT_EQ(bitmap->Width(), 8);
        ASSERT_EQ(bitmap->Height(), 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                ASSERT_EQ(bitmap->Pixel(x, y), libbytes::SmallBitmapPixel(x, y)) << x << "," << y;
            }
        }
        // Decoding again would have to seek to the resource and read it, which would move the
        // position away from 0. Comparing pointers alone could miss that, because a new object may
        // get the address of a freed one.
        lib.LibraryStream()->SetPosition(0);
        EXPECT_EQ(lib.Item(i).ResObject(), object);
        EXPECT_EQ(lib.LibraryStream()->Position(), 0) << "kept, not decoded again";
    }
}

TEST_F(ResObjectDecode, JpegTypesGiveABitmapOfTheJpegsSizeHoldingItsPixels) {
    const std::vector<std::uint8_t> jpeg = Jpeg640x480();
    // JPEG loses detail, so the decoded pixels cannot be compared with the samples that were
    // encoded. The reference decoder's output for the same bytes is the measure instead.
    const std::vector<std::uint8_t> expected = codec::reference::DecodeJpegToRgb(jpeg);
    TzrResourceCollection lib;
    lib.Open(Library({{"a", "jpg", jpeg}, {"b", "Jpeg", jpeg}, {"c", "JPEG", jpeg}}), true);
    for (int i = 0; i < lib.Count(); ++i) {
        const auto* bitmap = dynamic_cast<const TBitmap*>(lib.Item(i).ResObject());
        ASSERT_NE(bitmap, nullptr) << lib.Item(i).ResType();
        ASSERT_EQ(bitmap->Width(), 640);
        ASSERT_EQ(bitmap->Height(), 480);
        int differing = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                // Rows follow each other without padding, three bytes per pixel: x = 1, y = 2
                // starts at (2 * 640 + 1) * 3 = 3843.
                const std::size_t at = (std::size_t(y) * 640 + std::size_t(x)) * 3;
                // Pixel gives red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 10,
                // 20, 30 becomes 0x0A141E.
                const std::uint32_t rgb = std::uint32_t{expected[at]} << 16 |
                                          std::uint32_t{expected[at + 1]} << 8 | expected[at + 2];
                // Counting the differences gives one message for the picture instead of up to
                // 307200.
                differing += bitmap->Pixel(x, y) != rgb;
            }
        }
        EXPECT_EQ(differing, 0) << "pixels unlike libjpeg's own decode";
    }
}

// The stored bytes are valid pictures under the wrong type, so a decoder chosen by looking at the
// content would succeed where an error is expected.
TEST_F(ResObjectDecode, TheTypeAloneChoosesTheDecoder) {
    const auto bmp = Bytes(libbytes::SmallBitmapFile());
    const std::vector<std::uint8_t> jpeg = Jpeg640x480();
    TzrResourceCollection lib;
    lib.Open(Library({{"bmp as jpeg", "jpg", bmp},
                      {"jpeg as bmp", "bmp", jpeg},
                      {"bmp as text", "txt", bmp},
                      {"jpeg as gif", "gif", jpeg}}),
             true);
    EXPECT_THROW(lib.Item(0).ResObject(), EInvalidGraphic);
    EXPECT_THROW(lib.Item(1).ResObject(), EInvalidGraphic);
    // A failed decode leaves nothing behind, so no half-made object can be returned by a later
    // call.
    EXPECT_EQ(lib.Item(0).KeptObject(), nullptr);
    EXPECT_EQ(lib.Item(1).KeptObject(), nullptr);
    // Text accepts the bitmap's bytes as they are and gives a string list.
    EXPECT_NE(dynamic_cast<TStringList*>(lib.Item(2).ResObject()), nullptr);
    // A type without a decoder here gives null, not an exception, so callers have to check for it.
    EXPECT_EQ(lib.Item(3).ResObject(), nullptr);
}

TEST_F(ResObjectDecode, SharedTestPicturesDecodeToTheirReferencesThroughALibrary) {
    const struct {
        const char* file;
        const char* type;
        const char* reference;
    } pictures[] = {
        {"jpeg/testorig.jpg", "JPG", "jpeg/testorig.ref.ppm"},
        {"jpeg/testimgp.jpg", "jpeg", "jpeg/testimgp.ref.ppm"},
        {"jpeg/testimggray.jpg", "jpg", "jpeg/testimggray.ref.ppm"},
        {"bmp/good/pal8.bmp", "bmp", "bmp/good/pal8.ref.ppm"},
        {"bmp/good/rgb24.bmp", "BMP", "bmp/good/rgb24.ref.ppm"},
    };
    std::vector<LibraryEntry> entries;
    for (const auto& p : pictures) {
        // The relative path serves as the resource name, which also shows that a name may contain
        // slashes and dots. It is what the lookup below uses.
        entries.push_back({p.file, p.type, ReadFileBytes(TestDataPath(p.file))});
    }
    TzrResourceCollection lib;
    lib.Open(Library(entries), true);
    for (const auto& p : pictures) {
        const auto* bitmap =
            dynamic_cast<const TBitmap*>(lib.FindResource(p.file, p.type)->ResObject());
        ASSERT_NE(bitmap, nullptr) << p.file;
        // No tolerance is allowed, for the JPEG pictures either: a single channel that is off by
        // one fails.
        EXPECT_EQ(MaxChannelDifference(*bitmap, ReadPpm(TestDataPath(p.reference))), 0) << p.file;
    }
}
