// The encoder that keeps coefficients gives, for every picture of a run, the very bytes a
// plain compression of that picture gives: the plain encoder is the oracle.

#include "codec/ReusingJpegEncoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "codec/CodecErrors.h"
#include "codec/PictureEncoders.h"
#include "platform/graphics/Bitmap.h"

namespace codec {
namespace {

// A pixel no two neighbours share, so that every block has detail to code.
std::uint32_t Noise(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^
                      static_cast<std::uint32_t>(y) * 19349663u ^ seed * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h & 0xFFFFFFu;
}

void Paint(TBitmap& picture, const TRect& area, std::uint32_t seed) {
    for (int y = std::max(area.Top, 0); y < std::min(area.Bottom, picture.Height()); ++y) {
        for (int x = std::max(area.Left, 0); x < std::min(area.Right, picture.Width()); ++x) {
            picture.ScanLine(y)[x] = Noise(x, y, seed);
        }
    }
}

struct RunCase {
    const char* name;
    int width;
    int height;
    JpegChroma chroma;
    int quality;
    // Each picture of the run repaints these parts of the one before.
    std::vector<TRect> changes;
};

class ReusingJpegEncoderTest : public testing::TestWithParam<RunCase> {};

TEST_P(ReusingJpegEncoderTest, EveryFileIsThePlainEncodersBytes) {
    const RunCase& run = GetParam();
    TBitmap picture;
    picture.SetSize(run.width, run.height);
    Paint(picture, {0, 0, run.width, run.height}, 1);
    ReusingJpegEncoder encoder(run.quality, run.chroma);
    ASSERT_EQ(encoder.Encode(picture, {}), EncodeJpeg(picture, run.quality, run.chroma));
    std::uint32_t seed = 2;
    for (const TRect& change : run.changes) {
        SCOPED_TRACE(testing::Message() << "change " << change.Left << "," << change.Top << " to "
                                        << change.Right << "," << change.Bottom);
        Paint(picture, change, seed++);
        ASSERT_EQ(encoder.Encode(picture, change), EncodeJpeg(picture, run.quality, run.chroma));
    }
    // Every change here is small enough to be transformed on its own.
    EXPECT_EQ(encoder.Reused(), static_cast<std::int64_t>(run.changes.size()));
}

// Changes inside MCUs, across their borders, at every edge (where libjpeg repeats the edge
// pixels into the MCUs past it), outside the picture and none at all.
const RunCase kRuns[] = {
    {"LikeTheKitchen",
     640,
     480,
     JpegChroma::Half,
     90,
     {{0, 344, 640, 480}, {0, 344, 640, 480}, {100, 200, 300, 260}, {5, 5, 6, 6}}},
    {"EdgesNotOnMcus",
     203,
     117,
     JpegChroma::Half,
     75,
     {{190, 0, 203, 20}, {0, 110, 40, 117}, {195, 100, 203, 117}, {17, 15, 33, 49}, {0, 0, 0, 0}}},
    {"SmallerThanAnMcu", 37, 23, JpegChroma::Half, 90, {{30, 20, 37, 23}, {0, 0, 1, 1}}},
    {"FullChroma",
     150,
     98,
     JpegChroma::Full,
     92,
     {{140, 90, 150, 98}, {7, 9, 9, 17}, {-20, -20, 10, 10}, {60, 40, 900, 41}}},
    {"LowQuality", 96, 64, JpegChroma::Half, 10, {{16, 16, 32, 32}, {90, 60, 96, 64}}},
};

INSTANTIATE_TEST_SUITE_P(Runs, ReusingJpegEncoderTest, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<RunCase>& param) {
                             return std::string(param.param.name);
                         });

// A change over most of the picture, a picture of another size and the call after a failure
// transform everything, and their files are the plain ones all the same.
TEST(ReusingJpegEncoderFallbackTest, LargeChangesNewSizesAndFailuresEncodeEverything) {
    ReusingJpegEncoder encoder(90);
    TBitmap picture;
    picture.SetSize(64, 64);
    Paint(picture, {0, 0, 64, 64}, 1);
    encoder.Encode(picture, {});
    Paint(picture, {0, 0, 64, 40}, 2);
    EXPECT_EQ(encoder.Encode(picture, {0, 0, 64, 40}), EncodeJpeg(picture, 90));
    EXPECT_EQ(encoder.Reused(), 0);
    // Half the picture is still done on its own.
    Paint(picture, {0, 32, 64, 64}, 6);
    EXPECT_EQ(encoder.Encode(picture, {0, 32, 64, 64}), EncodeJpeg(picture, 90));
    EXPECT_EQ(encoder.Reused(), 1);

    TBitmap wider;
    wider.SetSize(80, 64);
    Paint(wider, {0, 0, 80, 64}, 3);
    EXPECT_EQ(encoder.Encode(wider, {0, 0, 1, 1}), EncodeJpeg(wider, 90));
    EXPECT_EQ(encoder.Reused(), 1);

    // An empty picture is refused before anything kept is touched.
    TBitmap empty;
    EXPECT_THROW(encoder.Encode(empty, {}), ECodecError);
    Paint(wider, {8, 8, 16, 16}, 4);
    EXPECT_EQ(encoder.Encode(wider, {8, 8, 16, 16}), EncodeJpeg(wider, 90));
    EXPECT_EQ(encoder.Reused(), 2);

    // Once libjpeg refuses (wider than a JPEG can be) leaves nothing kept to trust.
    TBitmap tooWide;
    tooWide.SetSize(70000, 8);
    EXPECT_THROW(encoder.Encode(tooWide, {}), ECodecError);
    Paint(wider, {0, 0, 8, 8}, 5);
    EXPECT_EQ(encoder.Encode(wider, {0, 0, 8, 8}), EncodeJpeg(wider, 90));
    EXPECT_EQ(encoder.Reused(), 2);
}

}  // namespace
}  // namespace codec
