// The room's light kept: a finish times the photograph's shading, in linear light.

#include <gtest/gtest.h>

#include <cmath>

#include "SceneTestFolder.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 60;
constexpr int kGrey = 0xBC;  // the surface as photographed under light 1

// Known shading: from deep shadow on the left to a highlight on the right, and darker down.
double Shading(int x, int y) {
    return (0.15 + 1.25 * x / (kWidth - 1.0)) * (1.0 - 0.3 * y / (kHeight - 1.0));
}

// A swatch colour with three different channels.
constexpr TColor kFinish = RGB(0xB0, 0x70, 0x40);

class DecorSceneLight : public SceneTestFolder {
  protected:
    void SetUp() override {
        Picture("room.bmp", kWidth, kHeight, [](int x, int y) {
            const auto v =
                static_cast<std::uint8_t>(std::lround(Level(Linear(kGrey) * Shading(x, y))));
            return RGB(v, v, v);
        });
        Picture("mask.bmp", kWidth, kHeight, [](int, int) { return clBlack; });
        Picture("swatch.bmp", 4, 4, [](int, int) { return kFinish; });
    }

    std::unique_ptr<TBitmap> Texture(const std::string& surfaceKeys) {
        const std::string lib = Build(
            "photograph = \"room.bmp\"\nlossless = true\n[[surface]]\nname = \"Wall\"\n"
            "mask = \"mask.bmp\"\nmm-per-pixel = 1\n" +
            surfaceKeys + "[[surface.finish]]\nswatch = \"swatch.bmp\"\nsize = [50, 50]\n");
        return Resource(lib, "surface1-texture1", "bmp");
    }

    // The largest difference, in levels, of any channel from the finish lit by light(x, y).
    template <typename Light>
    static int Worst(const TBitmap& t, Light light) {
        int worst = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const TColor c = t.Pixel(x, y);
                const int got[] = {RedOf(c), GreenOf(c), BlueOf(c)};
                const int want[] = {RedOf(kFinish), GreenOf(kFinish), BlueOf(kFinish)};
                for (int i = 0; i < 3; ++i) {
                    const double expected = std::min(255.0, Level(Linear(want[i]) * light(x, y)));
                    worst = std::max(worst,
                                     static_cast<int>(std::lround(std::fabs(got[i] - expected))));
                }
            }
        }
        return worst;
    }
};

}  // namespace

TEST_F(DecorSceneLight, WithTheReferenceGivenTheFinishIsLitByTheShading) {
    const auto t = Texture("reference = \"#BCBCBC\"\n");
    ASSERT_EQ(t->Width(), kWidth);
    EXPECT_LE(Worst(*t, Shading), 2);
}

TEST_F(DecorSceneLight, ShadingScalesTheLightAndZeroGivesTheFlatFinish) {
    for (const double shading : {0.0, 0.5}) {
        SCOPED_TRACE(shading);
        const auto t =
            Texture("reference = \"#BCBCBC\"\nshading = " + std::to_string(shading) + "\n");
        EXPECT_LE(Worst(*t, [shading](int x, int y) { return 1 + shading * (Shading(x, y) - 1); }),
                  2);
    }
}

TEST_F(DecorSceneLight, WithoutAReferenceTheMedianIsTheUnitLight) {
    const auto t = Texture("");
    // The median of the shading over the surface, as the photograph holds it.
    std::vector<double> seen;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            seen.push_back(Shading(x, y));
        }
    }
    std::nth_element(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(seen.size() / 2),
                     seen.end());
    const double median = seen[seen.size() / 2];
    EXPECT_LE(Worst(*t, [median](int x, int y) { return Shading(x, y) / median; }), 2);
}
