// The encoder that keeps bands of rows: every file holds exactly the picture's pixels, libpng
// reads it without a warning (its CRCs and the zlib stream's Adler-32 included), and copying
// kept bands gives the bytes a fresh encoder gives.

#include "codec/ReusingPngEncoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "codec/CodecErrors.h"
#include "codec/PictureFormat.h"
#include "codec/tests/NoiseScene.h"
#include "codec/tests/PngPixels.h"
#include "platform/graphics/Bitmap.h"

namespace codec {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<std::uint32_t> PixelsOf(const TBitmap& picture) {
    return {picture.Pixels(), picture.Pixels() + picture.PixelCount()};
}

class PngKeyedRunTest : public testing::TestWithParam<NoiseRun> {};

TEST_P(PngKeyedRunTest, EveryFileHoldsThePicturesPixels) {
    const NoiseRun& run = GetParam();
    const int level = run.setting;
    const NoiseScene& scene = run.scene;
    ReusingPngEncoder encoder(level, std::size_t{1} << 20);
    ExpectRunOfDesigns(
        scene, run.designs, ReusingPngEncoder::kBandRows, encoder,
        [&] { return encoder.CodedBands(); },
        [&](const TBitmap& picture, const Bytes& file) {
            const PngPixels decoded = DecodePng(file);
            EXPECT_FALSE(decoded.complained);
            ASSERT_TRUE(decoded.pixels == PixelsOf(picture));
            // A fresh encoder keeps nothing, so it codes every band.
            ReusingPngEncoder fresh(level, 0);
            EXPECT_EQ(file, fresh.Encode(scene.width, scene.height, {},
                                         [&]() -> const TBitmap& { return picture; }));
        });
}

// Bands cut short by the picture's bottom (to one row), surfaces on a band's edges and
// across them, every surface or none changing, designs seen before; zlib's levels.
const NoiseRun kPngRuns[] = {
    {"FastLevel", kEdgesScene, kFastPngLevel, JpegChroma::Half, kEdgesDesigns},
    {"LastBandOneRow",
     {40, 33, {{0, 30, 40, 33}, {5, 0, 9, 17}}},
     6,
     JpegChroma::Half,
     {{0, 0}, {1, 0}, {1, 1}, {0, 0}}},
    {"Stored", {30, 20, {{0, 0, 30, 10}}}, 0, JpegChroma::Half, {{0}, {1}, {0}}},
    {"Best", {64, 48, {{8, 8, 60, 40}}}, 9, JpegChroma::Half, {{0}, {1}, {-1}, {1}}},
};

INSTANTIATE_TEST_SUITE_P(Runs, PngKeyedRunTest, testing::ValuesIn(kPngRuns), NameOfRun);

// A kept band damaged between two pictures is caught by its checksum and compressed again.
TEST(PngKeyedRunTest, DamagedKeptBandIsCodedAgainNotCopied) {
    const NoiseScene scene{50, 40, {{0, 0, 50, 16}, {0, 20, 50, 40}}};
    const std::vector<int> first{0, 0};
    const std::vector<int> second{1, 0};
    ReusingPngEncoder encoder(kFastPngLevel, std::size_t{1} << 20);
    const std::unique_ptr<TBitmap> a = scene.Picture(first);
    const std::unique_ptr<TBitmap> b = scene.Picture(second);
    encoder.Encode(50, 40, scene.Choices(first), [&]() -> const TBitmap& { return *a; });
    const RowKey firstBand = encoder.KeyOfBand(0);
    encoder.Encode(50, 40, scene.Choices(second), [&]() -> const TBitmap& { return *b; });
    std::vector<std::uint8_t>* kept = encoder.CacheForTest().KeptBytesForTest(0, firstBand);
    ASSERT_NE(kept, nullptr);
    (*kept)[3] ^= 0x01;
    const std::int64_t coded = encoder.CodedBands();
    const PngPixels decoded = DecodePng(
        encoder.Encode(50, 40, scene.Choices(first), [&]() -> const TBitmap& { return *a; }));
    EXPECT_FALSE(decoded.complained);
    EXPECT_TRUE(decoded.pixels == PixelsOf(*a));
    EXPECT_EQ(encoder.DamagedBands(), 1);
    EXPECT_EQ(encoder.CodedBands() - coded, 1);
}

TEST(PngKeyedRunTest, RefusesEmptyPicturesAndPicturesOfAnotherSize) {
    ReusingPngEncoder encoder(kFastPngLevel, 1 << 20);
    TBitmap picture;
    picture.SetSize(10, 10);
    EXPECT_THROW(encoder.Encode(0, 10, {}, [&]() -> const TBitmap& { return picture; }),
                 ECodecError);
    EXPECT_THROW(encoder.Encode(12, 10, {}, [&]() -> const TBitmap& { return picture; }),
                 ECodecError);
    EXPECT_THROW(ReusingPngEncoder(12, 1), ECodecError);
}

}  // namespace
}  // namespace codec
