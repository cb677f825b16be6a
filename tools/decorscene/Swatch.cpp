/*
 * Turns a picture into a chain of ever smaller averaged copies and reads blended colours out of
 * it. The constructor fills the chain once, from full size down to a single texel, and nothing
 * changes it afterwards. Sample wraps its position into the picture, picks one or two levels from
 * the footprint and has Bilinear read each of them. The averaging and blending work on linear
 * values, which ToLinear makes once per texel at the start.
 */
#include "tools/decorscene/Swatch.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Bitmap.h"

namespace decorscene {

namespace {}  // namespace

// The picture must have at least one pixel, because Mean reads the first texel of the last level.
Swatch::Swatch(const TBitmap& picture) {
    Level base{picture.Width(), picture.Height(), {}};
    base.texels.reserve(picture.PixelCount());
    for (int y = 0; y < base.height; ++y) {
        const std::uint32_t* row = picture.ScanLine(y);
        for (int x = 0; x < base.width; ++x) {
            base.texels.push_back(ToLinear(row[x]));
        }
    }
    levels_.push_back(std::move(base));
    while (levels_.back().width > 1 || levels_.back().height > 1) {
        // This refers into levels_, so the new level is filled completely before push_back, which
        // may move the vector's storage and leave the reference dangling.
        const Level& from = levels_.back();
        Level next{std::max(1, from.width / 2), std::max(1, from.height / 2), {}};
        next.texels.resize(static_cast<std::size_t>(next.width) * next.height);
        for (int y = 0; y < next.height; ++y) {
            // The rows of `from` this texel covers: two, or three for the last of an odd height.
            const int y0 = y * from.height / next.height;
            // The integer bounds of neighbouring texels meet, so each source row is used exactly
            // once. A height of 5 halves to 2: row 0 covers 0 to 1 and row 1 covers 2 to 4. A side
            // already 1 long covers its single row again.
            const int y1 = (y + 1) * from.height / next.height;
            for (int x = 0; x < next.width; ++x) {
                const int x0 = x * from.width / next.width;
                const int x1 = (x + 1) * from.width / next.width;
                LinearRgb sum;
                for (int yy = y0; yy < y1; ++yy) {
                    for (int xx = x0; xx < x1; ++xx) {
                        const LinearRgb& t =
                            from.texels[static_cast<std::size_t>(yy) * from.width + xx];
                        sum.r += t.r;
                        sum.g += t.g;
                        sum.b += t.b;
                    }
                }
                // The divisor follows the texels really covered: 4 as a rule, 9 where both sides
                // take three, 2 where one side has already shrunk to 1.
                const float n = static_cast<float>((y1 - y0) * (x1 - x0));
                next.texels[static_cast<std::size_t>(y) * next.width + x] = {sum.r / n, sum.g / n,
                                                                             sum.b / n};
            }
        }
        levels_.push_back(std::move(next));
    }
}

LinearRgb Swatch::Bilinear(const Level& level, float s, float t) const {
    // Texel centres lie at half positions, hence the 0.5. With a width of 4, s = 0 gives fx =
    // -0.5, so x0 is -1 and ax is 0.5; x0 then wraps to 3 and x1 to 0, an even mix across the seam
    // of the repeating picture.
    const float fx = s * static_cast<float>(level.width) - 0.5f;
    const float fy = t * static_cast<float>(level.height) - 0.5f;
    const float x0f = std::floor(fx);
    const float y0f = std::floor(fy);
    const float ax = fx - x0f;
    const float ay = fy - y0f;
    // s and t lie in [0, 1), so x0 and y0 are at least -1: one step back wraps them.
    int x0 = static_cast<int>(x0f);
    int y0 = static_cast<int>(y0f);
    x0 = x0 < 0 ? level.width - 1 : x0 >= level.width ? x0 - level.width : x0;
    y0 = y0 < 0 ? level.height - 1 : y0 >= level.height ? y0 - level.height : y0;
    const int x1 = x0 + 1 == level.width ? 0 : x0 + 1;
    const int y1 = y0 + 1 == level.height ? 0 : y0 + 1;
    const LinearRgb* row0 = level.texels.data() + static_cast<std::size_t>(y0) * level.width;
    const LinearRgb* row1 = level.texels.data() + static_cast<std::size_t>(y1) * level.width;
    const float w00 = (1 - ax) * (1 - ay), w10 = ax * (1 - ay), w01 = (1 - ax) * ay, w11 = ax * ay;
    return {w00 * row0[x0].r + w10 * row0[x1].r + w01 * row1[x0].r + w11 * row1[x1].r,
            w00 * row0[x0].g + w10 * row0[x1].g + w01 * row1[x0].g + w11 * row1[x1].g,
            w00 * row0[x0].b + w10 * row0[x1].b + w01 * row1[x0].b + w11 * row1[x1].b};
}

LinearRgb Swatch::Sample(float s, float t, float texels) const {
    s -= std::floor(s);
    t -= std::floor(t);
    // A value just below 1 can round up to it.
    s = s >= 1 ? 0 : s;
    t = t >= 1 ? 0 : t;
    // A footprint of 6 texels gives level 2.58, so levels 2 and 3 are mixed with a weight of 0.58
    // on the coarser. Footprints of one texel or less, 0 included, stay on level 0 and keep log2
    // away from zero.
    const float level = texels > 1 ? std::log2(texels) : 0.0f;
    const int last = static_cast<int>(levels_.size()) - 1;
    const int l0 = std::min(static_cast<int>(level), last);
    // On the last level the weight is forced to 0, so the early return below is taken and l0 + 1
    // never runs past the chain.
    const float a = l0 == last ? 0.0f : level - static_cast<float>(l0);
    const LinearRgb c0 = Bilinear(levels_[static_cast<std::size_t>(l0)], s, t);
    if (a <= 0) {
        return c0;
    }
    const LinearRgb c1 = Bilinear(levels_[static_cast<std::size_t>(l0 + 1)], s, t);
    return {c0.r + a * (c1.r - c0.r), c0.g + a * (c1.g - c0.g), c0.b + a * (c1.b - c0.b)};
}

LinearRgb Swatch::Mean() const {
    return levels_.back().texels.front();
}

}  // namespace decorscene
