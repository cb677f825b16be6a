#pragma once

// Pictures for the tests of the encoders that keep rows: noise, which gives every block
// detail to code, and scenes of noise whose pixels depend on their surfaces' finishes alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codec/EntropySegmentCache.h"
#include "codec/PictureEncoders.h"
#include "platform/graphics/Bitmap.h"

namespace codec {

// A pixel no two neighbours share, so that every block has detail to code.
inline std::uint32_t Noise(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^
                      static_cast<std::uint32_t>(y) * 19349663u ^ seed * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h & 0xFFFFFFu;
}

inline void Paint(TBitmap& picture, const TRect& area, std::uint32_t seed) {
    for (int y = std::max(area.Top, 0); y < std::min(area.Bottom, picture.Height()); ++y) {
        for (int x = std::max(area.Left, 0); x < std::min(area.Right, picture.Width()); ++x) {
            picture.ScanLine(y)[x] = Noise(x, y, seed);
        }
    }
}

// A scene of noise whose surfaces are rectangles: finish f of surface s paints its
// rectangle with noise of its own, surfaces in order, so that a picture's pixels depend on
// the finishes alone, as a design's do.
struct NoiseScene {
    int width;
    int height;
    std::vector<TRect> surfaces;

    std::unique_ptr<TBitmap> Picture(const std::vector<int>& finishes) const {
        auto owned = std::make_unique<TBitmap>();
        TBitmap& picture = *owned;
        picture.SetSize(width, height);
        Paint(picture, {0, 0, width, height}, 1);
        for (std::size_t s = 0; s < surfaces.size(); ++s) {
            if (finishes[s] >= 0) {
                Paint(picture, surfaces[s],
                      static_cast<std::uint32_t>(100 * (s + 1) + finishes[s]));
            }
        }
        return owned;
    }
    std::vector<KeyedSurface> Choices(const std::vector<int>& finishes) const {
        std::vector<KeyedSurface> choices;
        for (std::size_t s = 0; s < surfaces.size(); ++s) {
            choices.push_back({surfaces[s], finishes[s]});
        }
        return choices;
    }
    // How many MCU rows the surfaces whose finish differs between a and b reach.
    int RowsReachedByChanges(const std::vector<int>& a, const std::vector<int>& b, int mcu) const {
        int rows = 0;
        for (int top = 0; top < height; top += mcu) {
            bool reached = false;
            for (std::size_t s = 0; s < surfaces.size(); ++s) {
                reached = reached ||
                          (a[s] != b[s] && surfaces[s].Top < top + mcu && surfaces[s].Bottom > top);
            }
            rows += reached ? 1 : 0;
        }
        return rows;
    }
};

// A scene of 16-row intervals: surfaces on the first interval, on the last (cut short by the
// picture's bottom), exactly on an interval's edges (rows 32 to 47), across an edge (row 48)
// and inside one; and designs where one surface, every surface or none changes, and designs
// seen before.
inline const NoiseScene kEdgesScene{
    203, 117, {{0, 0, 203, 16}, {0, 100, 203, 117}, {40, 32, 90, 48}, {50, 47, 60, 49}}};
inline const std::vector<std::vector<int>> kEdgesDesigns = {
    {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 1, 0},   {1, 1, 1, 1},
    {2, 2, 2, 2}, {2, 2, 2, 2}, {0, 0, 0, 0}, {-1, 2, -1, 2}, {1, 1, 1, 1}};

// A case of a table of runs: a scene, the encoder's setting (JPEG quality or PNG level) and
// chroma (JPEG only), and the designs of the run in order, each surface's finish or -1.
struct NoiseRun {
    const char* name;
    NoiseScene scene;
    int setting;
    JpegChroma chroma;
    std::vector<std::vector<int>> designs;
};

inline std::string NameOfRun(const testing::TestParamInfo<NoiseRun>& info) {
    return info.param.name;
}

// Runs the designs in turn through encoder (either encoder that keeps rows; coded() says how
// many rows or bands it has coded so far, in units of rows pixel rows) and hands each file
// with its picture to check. Expects a design seen before to code nothing and not to ask for
// its picture, and any other to code no more than the rows the surfaces that changed reach.
template <typename Encoder, typename Coded, typename Check>
void ExpectRunOfDesigns(const NoiseScene& scene, const std::vector<std::vector<int>>& designs,
                        int rows, Encoder& encoder, Coded coded, Check check) {
    std::vector<std::vector<int>> seen;
    for (const std::vector<int>& design : designs) {
        SCOPED_TRACE(testing::Message() << "design " << seen.size());
        const std::unique_ptr<TBitmap> owned = scene.Picture(design);
        const TBitmap& picture = *owned;
        int asked = 0;
        const std::int64_t before = coded();
        const std::vector<std::uint8_t> file = encoder.Encode(
            scene.width, scene.height, scene.Choices(design), [&]() -> const TBitmap& {
                ++asked;
                return picture;
            });
        check(picture, file);
        if (std::find(seen.begin(), seen.end(), design) != seen.end()) {
            EXPECT_EQ(coded() - before, 0);
            EXPECT_EQ(asked, 0);
        } else if (!seen.empty()) {
            EXPECT_LE(coded() - before, scene.RowsReachedByChanges(seen.back(), design, rows));
        }
        seen.push_back(design);
    }
}

}  // namespace codec
