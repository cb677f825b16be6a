// A fine checker on a floor seen at a grazing angle: its far part must come out as an even
// grey, not as a coarse pattern (moiré).
//
// The measure: over a window of the far floor, where a checker square is much smaller than a
// pixel, the light (linear) is averaged over 8 x 8 pixel blocks, a low-pass filter that keeps
// only what lies well below the checker's frequency; the variance of those block means is the
// low-frequency energy. A faithful picture there is flat (the checker's mean), so the energy
// is near 0; aliasing folds the checker down into those frequencies and raises it.

#include <gtest/gtest.h>

#include "SceneTestFolder.h"

namespace {

struct Energy {
    double mean = 0;
    double variance = 0;
};

// Block means over the rows [top, bottom) of the texture.
Energy LowFrequencyEnergy(const TBitmap& t, int top, int bottom) {
    constexpr int kBlock = 8;
    std::vector<double> means;
    for (int by = top; by + kBlock <= bottom; by += kBlock) {
        for (int bx = 0; bx + kBlock <= t.Width(); bx += kBlock) {
            double sum = 0;
            for (int y = by; y < by + kBlock; ++y) {
                for (int x = bx; x < bx + kBlock; ++x) {
                    sum += Linear(GreenOf(t.Pixel(x, y)));
                }
            }
            means.push_back(sum / (kBlock * kBlock));
        }
    }
    Energy e;
    for (double m : means) {
        e.mean += m / static_cast<double>(means.size());
    }
    for (double m : means) {
        e.variance += (m - e.mean) * (m - e.mean) / static_cast<double>(means.size());
    }
    return e;
}

class DecorSceneAliasing : public SceneTestFolder {};

}  // namespace

TEST_F(DecorSceneAliasing, TheFarFloorShowsNoLowFrequencyPattern) {
    constexpr int kWidth = 320;
    constexpr int kHeight = 200;
    Picture("room.bmp", kWidth, kHeight, [](int, int) { return RGB(128, 128, 128); });
    Picture("mask.bmp", kWidth, kHeight, [](int, int) { return clBlack; });
    // A checker of 10 mm squares (a 20 mm swatch of 2 x 2 squares, 8 texels each).
    Picture("checker.bmp", 16, 16,
            [](int x, int y) { return (x < 8) == (y < 8) ? clBlack : clWhite; });
    // A floor 4 x 40 m seen from low down: the far edge 180 pixels up and a few wide.
    const std::string manifest =
        "photograph = \"room.bmp\"\nlossless = true\n[[surface]]\nname = \"Floor\"\n"
        "mask = \"mask.bmp\"\ncorners = [[-200, 199], [520, 199], [175, 12], [145, 12]]\n"
        "size = [4000, 40000]\nshading = 0\n[[surface.finish]]\nswatch = \"checker.bmp\"\n"
        "size = [20, 20]\n";
    decorscene::BuildOptions point;
    point.sampling = decorscene::Sampling::Point;
    const auto plain = Resource(Build(manifest, point), "surface1-texture1", "bmp");
    const auto filtered = Resource(Build(manifest), "surface1-texture1", "bmp");
    // The far part: rows where a 10 mm square is far below a pixel.
    const Energy a = LowFrequencyEnergy(*plain, 16, 80);
    const Energy b = LowFrequencyEnergy(*filtered, 16, 80);
    const double mean = 0.5 * (Linear(0) + Linear(255));
    EXPECT_NEAR(b.mean, mean, 0.02);
    EXPECT_LT(std::sqrt(b.variance), 0.01);
    EXPECT_LT(b.variance, a.variance / 100)
        << "unfiltered " << std::sqrt(a.variance) << ", filtered " << std::sqrt(b.variance);
}
