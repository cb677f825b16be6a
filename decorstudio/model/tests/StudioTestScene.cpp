/*
 * Paints small test pictures pixel by pixel, saves them as BMP files, and supplies the mask and
 * corners that belong to the unscaled room. The pictures come from plain arithmetic with no random
 * source, so each run produces the same pixels and tests can count them. The manifest comparison
 * walks surfaces and their finishes in step, checking sizes before it indexes and optionals before
 * it dereferences.
 */
#include "decorstudio/model/tests/StudioTestScene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "codec/BmpWriter.h"
#include "platform/core/FileStream.h"
#include "platform/graphics/Bitmap.h"

namespace {

// The stream is a local, so it is gone before the caller hands the path on to code that opens the
// file.
void WriteBmp(const std::string& path, const TBitmap& bitmap) {
    TFileStream stream(path, TFileMode::Create);
    codec::WriteBmp(bitmap, stream);
}

}  // namespace

// The file name is fixed, so a second call in one test writes to the same path as the first.
std::string StudioTestScene::Room(int scale) const {
    TBitmap room;
    room.SetSize(kWidth * scale, kHeight * scale);
    for (int y = 0; y < room.Height(); ++y) {
        for (int x = 0; x < room.Width(); ++x) {
            // A fine grain, as a camera's pictures have.
            const int grain = (x * 7 + y * 13) % 9 - 4;
            // The grain runs from -4 to 4, so a base must lie in 4..251 to fit a byte; the bases
            // here reach 124 to 204. At x = 1, y = 0 it is 7 % 9 - 4 = 3, turning 128 into 131.
            const auto level = [grain](int base) {
                return static_cast<std::uint8_t>(base + grain);
            };
            TColor c = y < kHeight * scale / 2 ? RGB(level(200), level(196), level(190))
                                               : RGB(level(128), level(128), level(128));
            // The square begins 10 rows above the floor line at scale 1 (rows 50 to 79, floor from
            // 60), so it hides part of the wall too. It has no grain.
            if (x >= 60 * scale && x < 80 * scale && y >= 50 * scale && y < 80 * scale) {
                c = RGB(90, 60, 40);
            }
            room.SetPixel(x, y, c);
        }
    }
    const std::string path = Path("room.bmp");
    WriteBmp(path, room);
    return path;
}

std::string StudioTestScene::SwatchPicture(const std::string& name, int width, int height) const {
    TBitmap swatch;
    swatch.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer division makes cells of 4 x 4 pixels: x = 3 gives 0 and blue, x = 4 gives 1
            // and red. The default 16 x 16 picture holds 4 x 4 cells.
            swatch.SetPixel(x, y, ((x / 4 + y / 4) % 2) ? RGB(220, 40, 30) : RGB(30, 60, 200));
        }
    }
    const std::string path = Path(name);
    WriteBmp(path, swatch);
    return path;
}

// Fits Room at scale 1. It sets rows 60 to 119, 160 x 60 = 9600 pixels, including the 400 that the
// square covers.
SurfaceMask StudioTestScene::FloorMask() {
    SurfaceMask mask(kWidth, kHeight);
    for (int y = kHeight / 2; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            mask.Set(x, y, true);
        }
    }
    return mask;
}

std::array<decorscene::PointD, 4> StudioTestScene::FloorCorners() {
    // The order is near left, near right, far right, far left, and tests rely on these indexes.
    // The near side is 120 pixels long and the far side 60, all within the floor's rows at scale
    // 1.
    return {{{20, 115}, {140, 115}, {110, 70}, {50, 70}}};
}

namespace {

// The file a path names: "scene/../room.bmp" is "room.bmp".
std::string File(const std::string& path) {
    // Works on the text alone, so the file need not exist, and a relative path still differs from
    // an absolute one.
    return std::filesystem::path(path).lexically_normal().string();
}

}  // namespace

// A failed ASSERT leaves this function but not the test that called it; a failed EXPECT goes on,
// so one run can report several differing fields.
void ExpectSameManifest(const decorscene::SceneManifest& a, const decorscene::SceneManifest& b) {
    EXPECT_EQ(File(a.photograph), File(b.photograph));
    EXPECT_EQ(a.quality, b.quality);
    EXPECT_EQ(a.lossless, b.lossless);
    EXPECT_EQ(a.currency, b.currency);
    EXPECT_EQ(a.taxMillionths, b.taxMillionths);
    // Must stop here on a mismatch, since the loop indexes both lists by the length of the first.
    ASSERT_EQ(a.surfaces.size(), b.surfaces.size());
    for (std::size_t i = 0; i < a.surfaces.size(); ++i) {
        const decorscene::SurfaceSpec& s = a.surfaces[i];
        const decorscene::SurfaceSpec& t = b.surfaces[i];
        SCOPED_TRACE("surface " + std::to_string(i + 1));
        EXPECT_EQ(s.name, t.name);
        EXPECT_EQ(s.tab, t.tab);
        EXPECT_EQ(File(s.mask), File(t.mask));
        // Both sides must agree before either is dereferenced; two surfaces without corners count
        // as equal.
        ASSERT_EQ(s.corners.has_value(), t.corners.has_value());
        if (s.corners) {
            for (std::size_t k = 0; k < 4; ++k) {
                // Compared exactly, with no tolerance, so a coordinate rounded on its way through
                // a file shows up as a difference.
                EXPECT_EQ((*s.corners)[k].x, (*t.corners)[k].x);
                EXPECT_EQ((*s.corners)[k].y, (*t.corners)[k].y);
            }
        }
        EXPECT_EQ(s.widthMm, t.widthMm);
        EXPECT_EQ(s.heightMm, t.heightMm);
        EXPECT_EQ(s.mmPerPixel, t.mmPerPixel);
        EXPECT_EQ(s.reference, t.reference);
        EXPECT_EQ(s.shading, t.shading);
        EXPECT_EQ(s.areaM2, t.areaM2);
        ASSERT_EQ(s.finishes.size(), t.finishes.size());
        for (std::size_t j = 0; j < s.finishes.size(); ++j) {
            const decorscene::FinishSpec& f = s.finishes[j];
            const decorscene::FinishSpec& g = t.finishes[j];
            SCOPED_TRACE("finish " + std::to_string(j + 1));
            EXPECT_EQ(f.name, g.name);
            EXPECT_EQ(f.thumbnail, g.thumbnail);
            EXPECT_EQ(File(f.swatch), File(g.swatch));
            EXPECT_EQ(f.widthMm, g.widthMm);
            EXPECT_EQ(f.heightMm, g.heightMm);
            EXPECT_EQ(f.colour, g.colour);
            EXPECT_EQ(f.rotation, g.rotation);
            EXPECT_EQ(f.layout, g.layout);
            EXPECT_EQ(f.groutMm, g.groutMm);
            EXPECT_EQ(f.groutColour, g.groutColour);
            EXPECT_EQ(f.seed, g.seed);
            EXPECT_EQ(f.product, g.product);
        }
    }
    ASSERT_EQ(a.shop.has_value(), b.shop.has_value());
    if (a.shop) {
        EXPECT_EQ(a.shop->name, b.shop->name);
        EXPECT_EQ(File(a.shop->logo), File(b.shop->logo));
        EXPECT_EQ(a.shop->accent, b.shop->accent);
        EXPECT_EQ(a.shop->link, b.shop->link);
    }
}
