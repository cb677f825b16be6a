// A tiled floor against a reference render made here independently: the floor's known
// homography, the swatch laid as the manifest's conventions say (its bottom-left corner at
// the (0, 0) corner, x along (0, 0) to (W, 0), y along (0, 0) to (0, H)), 16 x 16 samples a
// pixel, times the known light, in linear light. Compared by peak signal-to-noise ratio over
// the floor.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>

#include "SceneTestFolder.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 180;
constexpr int kSwatch = 48;  // texels a side, for 240 mm
constexpr double kSwatchMm = 240;
constexpr int kGrey = 0xA0;
// Millimetres to pixels; the horizon lies above the picture.
constexpr std::array<double, 9> kFloor = {0.16, 0.12, 40, 0, -0.035, 175, 0, 0.0009, 1};

double Light(int x, int y) {
    return 0.4 + 0.8 * std::exp(-std::pow((x - 70.0) / 120, 2) - std::pow((y - 60.0) / 150, 2));
}

// The swatch: a tile that holds its own grout (the top row and the left column of texels)
// and a gradient that tells every flip apart.
TColor SwatchTexel(int x, int y) {
    if (x < 2 || y < 2) {
        return RGB(40, 40, 48);
    }
    return RGB(static_cast<std::uint8_t>(90 + 3 * x), static_cast<std::uint8_t>(60 + 2 * y),
               static_cast<std::uint8_t>(150 - x - y));
}

std::array<double, 2> ToPlane(double x, double y) {
    const auto& m = kFloor;
    // (a - g x) X + (b - h x) Y = x - c, (d - g y) X + (e - h y) Y = y - f.
    const double a11 = m[0] - m[6] * x, a12 = m[1] - m[7] * x, b1 = x - m[2];
    const double a21 = m[3] - m[6] * y, a22 = m[4] - m[7] * y, b2 = y - m[5];
    const double det = a11 * a22 - a12 * a21;
    return {(b1 * a22 - a12 * b2) / det, (a11 * b2 - b1 * a21) / det};
}

// The swatch's colour, linear, at plane point (X, Y) mm: bilinear between texel centres,
// repeating.
std::array<double, 3> SwatchAt(double X, double Y) {
    const double u = X / kSwatchMm * kSwatch - 0.5;
    const double v = (1 - Y / kSwatchMm) * kSwatch - 0.5;  // texel rows run down from the top
    const double fu = std::floor(u), fv = std::floor(v);
    std::array<double, 3> sum{};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            const double w = (i ? u - fu : 1 - (u - fu)) * (j ? v - fv : 1 - (v - fv));
            const int tx = ((static_cast<int>(fu) + i) % kSwatch + kSwatch) % kSwatch;
            const int ty = ((static_cast<int>(fv) + j) % kSwatch + kSwatch) % kSwatch;
            const TColor c = SwatchTexel(tx, ty);
            sum[0] += w * Linear(RedOf(c));
            sum[1] += w * Linear(GreenOf(c));
            sum[2] += w * Linear(BlueOf(c));
        }
    }
    return sum;
}

std::string Corners() {
    std::string text = "corners = [";
    const double X[] = {0, 1000, 1000, 0};
    const double Y[] = {0, 0, 1000, 1000};
    for (int i = 0; i < 4; ++i) {
        const auto& m = kFloor;
        const double w = m[6] * X[i] + m[7] * Y[i] + m[8];
        char point[80];
        std::snprintf(point, sizeof point, "[%.9f, %.9f], ", (m[0] * X[i] + m[1] * Y[i] + m[2]) / w,
                      (m[3] * X[i] + m[4] * Y[i] + m[5]) / w);
        text += point;
    }
    return text + "]\n";
}

class DecorSceneFloorReference : public SceneTestFolder {};

}  // namespace

TEST_F(DecorSceneFloorReference, TheFloorMatchesAnIndependentRender) {
    Picture("room.bmp", kWidth, kHeight, [](int x, int y) {
        const auto v = static_cast<std::uint8_t>(std::lround(Level(Linear(kGrey) * Light(x, y))));
        return RGB(v, v, v);
    });
    Picture("mask.bmp", kWidth, kHeight, [](int, int y) { return y >= 40 ? clBlack : clWhite; });
    Picture("tile.bmp", kSwatch, kSwatch, SwatchTexel);
    // The reference: 16 x 16 samples a pixel.
    std::vector<std::array<double, 3>> reference;
    for (int y = 40; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::array<double, 3> sum{};
            for (int j = 0; j < 16; ++j) {
                for (int i = 0; i < 16; ++i) {
                    const auto p = ToPlane(x + (i + 0.5) / 16, y + (j + 0.5) / 16);
                    const auto c = SwatchAt(p[0], p[1]);
                    for (int k = 0; k < 3; ++k) {
                        sum[static_cast<std::size_t>(k)] += c[static_cast<std::size_t>(k)] / 256;
                    }
                }
            }
            for (double& channel : sum) {
                channel = std::min(255.0, Level(channel * Light(x, y)));
            }
            reference.push_back(sum);
        }
    }
    for (const bool lossless : {true, false}) {
        SCOPED_TRACE(lossless ? "lossless" : "JPEG");
        const std::string lib = Build(
            std::string("photograph = \"room.bmp\"\nlossless = ") + (lossless ? "true" : "false") +
            "\n[[surface]]\nname = \"Floor\"\nmask = \"mask.bmp\"\n" + Corners() +
            "size = [1000, 1000]\nreference = \"#A0A0A0\"\n[[surface.finish]]\n"
            "swatch = \"tile.bmp\"\nsize = [240, 240]\n");
        const auto texture = Resource(lib, "surface1-texture1", lossless ? "bmp" : "jpg");
        ASSERT_EQ(texture->Width(), kWidth);
        ASSERT_EQ(texture->Height(), kHeight - 40);
        double squared = 0;
        std::size_t at = 0;
        for (int y = 0; y < texture->Height(); ++y) {
            for (int x = 0; x < kWidth; ++x, ++at) {
                const TColor c = texture->Pixel(x, y);
                const double got[] = {double(RedOf(c)), double(GreenOf(c)), double(BlueOf(c))};
                for (int k = 0; k < 3; ++k) {
                    const double d = got[k] - reference[at][static_cast<std::size_t>(k)];
                    squared += d * d;
                }
            }
        }
        const double mse = squared / static_cast<double>(3 * at);
        const double psnr = 10 * std::log10(255.0 * 255.0 / mse);
        EXPECT_GE(psnr, lossless ? 38.0 : 34.0);
        RecordProperty(lossless ? "psnr_lossless_dB" : "psnr_jpeg_dB", std::to_string(psnr));
    }
}
