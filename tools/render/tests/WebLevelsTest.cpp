// The web site's reduced levels: which there are, and that a finish's layer drawn with plain
// alpha over the reduced base gives the box filter of the composition, at any block and at
// the picture's edges.

#include "tools/render/WebLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "imglib/MaskComposition.h"
#include "platform/graphics/Bitmap.h"
#include "tools/render/WebExport.h"

namespace {

using namespace render;

struct LevelsCase {
    int width;
    int height;
    std::vector<WebLevel> levels;
};

bool operator==(const WebLevel& a, const WebLevel& b) {
    return a.scale == b.scale && a.width == b.width && a.height == b.height;
}

TEST(WebLevelsTest, HalvingStopsAtAboutTheSmallestWidth) {
    const LevelsCase cases[] = {
        {4000, 3000, {{2, 2000, 1500}, {4, 1000, 750}, {8, 500, 375}}},
        {1200, 800, {{2, 600, 400}}},
        {960, 720, {}},  // exactly twice the smallest width: no level below it
        {961, 5, {{2, 481, 3}}},
        {1921, 1, {{2, 961, 1}, {4, 481, 1}}},
    };
    for (const LevelsCase& c : cases) {
        const std::vector<WebLevel> levels = ReducedLevels(c.width, c.height);
        ASSERT_EQ(levels.size(), c.levels.size()) << c.width;
        for (std::size_t k = 0; k < levels.size(); ++k) {
            EXPECT_TRUE(levels[k] == c.levels[k])
                << c.width << " level " << k << ": scale " << levels[k].scale << ", "
                << levels[k].width << " x " << levels[k].height;
        }
    }
}

std::unique_ptr<TBitmap> Drawn(int width, int height, std::uint32_t seed) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    for (std::size_t i = 0; i < bitmap->PixelCount(); ++i) {
        bitmap->Pixels()[i] = (static_cast<std::uint32_t>(i) * 0x9E3779u + seed) & 0xFFFFFF;
    }
    return bitmap;
}

// The exact mean of channel (shift) over the block (i, j) of picture, written out
// independently of the code tested.
double BoxMean(const TBitmap& picture, int scale, int i, int j, int shift) {
    double sum = 0;
    int count = 0;
    for (int y = j * scale; y < std::min(picture.Height(), (j + 1) * scale); ++y) {
        for (int x = i * scale; x < std::min(picture.Width(), (i + 1) * scale); ++x) {
            sum += (picture.Pixel(x, y) >> shift) & 0xFF;
            ++count;
        }
    }
    return sum / count;
}

// The base pictures: one colour, and a gradient with noise of +-8 levels, where the base
// differs beside the finish and under it (which the layer's colour makes up for).
std::unique_ptr<TBitmap> Base(int width, int height, bool plain) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto noise =
                static_cast<int>((std::uint32_t(x * 7919 + y * 104729) >> 3) % 17) - 8;
            const auto level = [&](int v) {
                return static_cast<std::uint32_t>(std::clamp(v, 0, 255));
            };
            bitmap->SetPixel(x, y,
                             plain ? 0x806040
                                   : level(60 + 4 * x + noise) << 16 |
                                         level(200 - 3 * y + noise) << 8 | level(120 + noise));
        }
    }
    return bitmap;
}

TEST(WebLevelsTest, TheLayerOverTheBaseIsTheBoxFilterOfTheComposition) {
    constexpr int kWidth = 37;  // odd: the last blocks are partial
    constexpr int kHeight = 23;
    for (const bool plain : {true, false}) {
        const auto base = Base(kWidth, kHeight, plain);
        // A mask of every kind of pixel: black, white and colours that mix.
        auto mask = Drawn(12, 9, 0x51);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 12; ++x) {
                if ((x + y) % 3 == 0) {
                    mask->SetPixel(x, y, 0);
                } else if ((x * y) % 4 == 1) {
                    mask->SetPixel(x, y, 0xFFFFFF);
                }
            }
        }
        const auto texture = Drawn(10, 8, 0x77);
        for (const int originX : {-3, 6, 29}) {  // cut at the left edge, inside, at the right edge
            for (const int scale : {2, 4}) {
                SCOPED_TRACE("origin " + std::to_string(originX) + ", scale " +
                             std::to_string(scale));
                const WebLevel level{scale, (kWidth + scale - 1) / scale,
                                     (kHeight + scale - 1) / scale};
                TBitmap composed;
                composed.SetSize(kWidth, kHeight);
                std::copy(base->Pixels(), base->Pixels() + base->PixelCount(), composed.Pixels());
                ComposeThroughMask(composed.Canvas(), {originX, 5}, mask.get(), texture.get(),
                                   mask.get());
                const Cutout cut = CutOut(*mask, *texture, originX, 5, kWidth, kHeight, "m");
                const codec::AlphaPicture reducedBase = ReduceBase(*base, level);
                const ReducedLayer layer = ReduceFinish(*base, cut, level);
                ASSERT_FALSE(layer.picture.pixels.empty());
                double worst = 0;
                for (int j = 0; j < level.height; ++j) {
                    for (int i = 0; i < level.width; ++i) {
                        const std::uint32_t b =
                            reducedBase.pixels[std::size_t(j * level.width + i)];
                        ASSERT_EQ(b >> 24, 0xFFu);
                        std::uint32_t l = 0;
                        if (i >= layer.x && j >= layer.y && i < layer.x + layer.picture.width &&
                            j < layer.y + layer.picture.height) {
                            l = layer.picture.pixels[std::size_t(
                                (j - layer.y) * layer.picture.width + (i - layer.x))];
                        }
                        const double alpha = (l >> 24) / 255.0;
                        for (const int shift : {0, 8, 16}) {
                            const double drawn =
                                alpha * ((l >> shift) & 0xFF) + (1 - alpha) * ((b >> shift) & 0xFF);
                            const double error = drawn - BoxMean(composed, scale, i, j, shift);
                            worst = std::max(worst, std::abs(error));
                        }
                    }
                }
                // Rounding alone: the base's, the layer's colour and its alpha; over the
                // gradient no colour needs clamping.
                EXPECT_LE(worst, 1.5);
            }
        }
    }
}

TEST(WebLevelsTest, AFinishThatChangesNothingHasNoLayer) {
    const auto base = Drawn(40, 30, 1);
    const Cutout nothing;
    EXPECT_TRUE(ReduceFinish(*base, nothing, {2, 20, 15}).picture.pixels.empty());
}

}  // namespace
