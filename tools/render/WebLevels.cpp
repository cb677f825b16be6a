#include "tools/render/WebLevels.h"

#include <algorithm>
#include <cmath>

#include "codec/PictureEncoders.h"
#include "platform/graphics/Bitmap.h"
#include "tools/render/WebExport.h"

namespace render {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

int Ceil(int value, int scale) {
    return (value + scale - 1) / scale;
}

// The sums of a block: its pixels' channels and how many there are.
struct BlockSum {
    std::uint64_t r = 0;
    std::uint64_t g = 0;
    std::uint64_t b = 0;
    std::uint32_t count = 0;

    void Add(std::uint32_t pixel) {
        r += (pixel >> 16) & 0xFF;
        g += (pixel >> 8) & 0xFF;
        b += pixel & 0xFF;
        ++count;
    }
    // The mean colour, rounded, with alpha of count over all (0 for no pixel).
    std::uint32_t Mean(std::uint32_t all) const {
        if (count == 0) {
            return 0;
        }
        const auto mean = [&](std::uint64_t sum) {
            return static_cast<std::uint32_t>((sum + count / 2) / count);
        };
        const auto alpha = static_cast<std::uint32_t>((255ull * count + all / 2) / all);
        return alpha << 24 | mean(r) << 16 | mean(g) << 8 | mean(b);
    }
};

// The level's pixels of the rectangle [left, right) x [top, bottom) of the level, each the
// block sum of the full picture's pixels that value(x, y) gives (false: the finish leaves it).
template <typename Value>
codec::AlphaPicture Reduce(int width, int height, const WebLevel& level, int left, int top,
                           int right, int bottom, Value value) {
    const int s = level.scale;
    codec::AlphaPicture picture{right - left, bottom - top, {}};
    picture.pixels.reserve(std::size_t(picture.width) * std::size_t(picture.height));
    for (int j = top; j < bottom; ++j) {
        for (int i = left; i < right; ++i) {
            BlockSum sum;
            const int x1 = std::min(width, (i + 1) * s);
            const int y1 = std::min(height, (j + 1) * s);
            for (int y = j * s; y < y1; ++y) {
                for (int x = i * s; x < x1; ++x) {
                    std::uint32_t pixel = 0;
                    if (value(x, y, pixel)) {
                        sum.Add(pixel);
                    }
                }
            }
            picture.pixels.push_back(
                sum.Mean(static_cast<std::uint32_t>((x1 - i * s) * (y1 - j * s))));
        }
    }
    return picture;
}

// The layer's pixel over a block where the finish lays n of its N pixels: drawn with alpha
// a = n / N over the reduced base (the mean of all N), it must give the block's mean of the
// composition, (sum F + sum of the base beside) / N. So its colour is the finish's mean plus
// (N - n) / N times the difference of the base's means beside and under it, clamped to a
// level: exact over a base that does not differ beside and under, and close where it does.
std::uint32_t LayerPixel(const BlockSum& finish, const BlockSum& under, const BlockSum& beside) {
    const std::uint32_t n = finish.count;
    const std::uint32_t all = n + beside.count;
    if (n == 0) {
        return 0;
    }
    const auto channel = [&](std::uint64_t f, std::uint64_t u, std::uint64_t b) {
        double value = static_cast<double>(f) / n;
        if (beside.count > 0) {
            value += static_cast<double>(beside.count) / all *
                     (static_cast<double>(b) / beside.count - static_cast<double>(u) / n);
        }
        return static_cast<std::uint32_t>(std::clamp(std::lround(value), 0l, 255l));
    };
    const auto alpha = static_cast<std::uint32_t>((255ull * n + all / 2) / all);
    return alpha << 24 | channel(finish.r, under.r, beside.r) << 16 |
           channel(finish.g, under.g, beside.g) << 8 | channel(finish.b, under.b, beside.b);
}

bool Inside(int x, int y, int left, int top, int width, int height) {
    return x >= left && y >= top && x < left + width && y < top + height;
}

}  // namespace

std::vector<WebLevel> ReducedLevels(int width, int height) {
    std::vector<WebLevel> levels;
    for (int scale = 2, before = width; before > 2 * kSmallestLevelWidth; scale *= 2) {
        levels.push_back({scale, Ceil(width, scale), Ceil(height, scale)});
        before = levels.back().width;
    }
    return levels;
}

codec::AlphaPicture ReduceBase(const TBitmap& base, const WebLevel& level) {
    return Reduce(base.Width(), base.Height(), level, 0, 0, level.width, level.height,
                  [&](int x, int y, std::uint32_t& pixel) {
                      pixel = base.Pixel(x, y);
                      return true;
                  });
}

ReducedLayer ReduceFinish(const TBitmap& base, const Cutout& cutout, const WebLevel& level) {
    const codec::AlphaPicture& cut = cutout.picture;
    const CutoutMix& mix = cutout.mix;
    int left = base.Width();
    int top = base.Height();
    int right = 0;
    int bottom = 0;
    const auto include = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) {
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + w);
            bottom = std::max(bottom, y + h);
        }
    };
    include(cutout.x, cutout.y, cut.pixels.empty() ? 0 : cut.width, cut.height);
    include(mix.x, mix.y, mix.keep.empty() ? 0 : mix.width, mix.height);
    ReducedLayer layer;
    if (left >= right) {
        return layer;
    }
    // The finish's pixel at (x, y) of the full picture, or false where it leaves the picture.
    const auto laid = [&](int x, int y, std::uint32_t& pixel) {
        if (!cut.pixels.empty() && Inside(x, y, cutout.x, cutout.y, cut.width, cut.height)) {
            const std::uint32_t p = cut.pixels[std::size_t(y - cutout.y) * std::size_t(cut.width) +
                                               std::size_t(x - cutout.x)];
            if (p >> 24 != 0) {
                pixel = p & kWhite;
                return true;
            }
        }
        if (!mix.keep.empty() && Inside(x, y, mix.x, mix.y, mix.width, mix.height)) {
            const std::size_t i =
                std::size_t(y - mix.y) * std::size_t(mix.width) + std::size_t(x - mix.x);
            if (mix.keep[i] != kWhite) {
                pixel = (base.Pixel(x, y) & mix.keep[i]) | mix.set[i];
                return true;
            }
        }
        return false;
    };
    const int s = level.scale;
    layer.x = left / s;
    layer.y = top / s;
    const int levelRight = std::min(level.width, Ceil(right, s));
    const int levelBottom = std::min(level.height, Ceil(bottom, s));
    codec::AlphaPicture& picture = layer.picture;
    picture.width = levelRight - layer.x;
    picture.height = levelBottom - layer.y;
    picture.pixels.reserve(std::size_t(picture.width) * std::size_t(picture.height));
    for (int j = layer.y; j < levelBottom; ++j) {
        for (int i = layer.x; i < levelRight; ++i) {
            // The finish's pixels F where it lays them, the base B under them and beside them.
            BlockSum finish;
            BlockSum under;
            BlockSum beside;
            const int x1 = std::min(base.Width(), (i + 1) * s);
            const int y1 = std::min(base.Height(), (j + 1) * s);
            for (int y = j * s; y < y1; ++y) {
                for (int x = i * s; x < x1; ++x) {
                    std::uint32_t pixel = 0;
                    if (laid(x, y, pixel)) {
                        finish.Add(pixel);
                        under.Add(base.Pixel(x, y));
                    } else {
                        beside.Add(base.Pixel(x, y));
                    }
                }
            }
            picture.pixels.push_back(LayerPixel(finish, under, beside));
        }
    }
    return layer;
}

LevelFile SmallerLevelFile(const codec::AlphaPicture& picture, int quality) {
    LevelFile webp{".webp", codec::EncodeWebpWithAlpha(picture, quality)};
    std::vector<std::uint8_t> png = codec::EncodePngWithAlpha(picture);
    return png.size() < webp.bytes.size() ? LevelFile{".png", std::move(png)} : webp;
}

}  // namespace render
