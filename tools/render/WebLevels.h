#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "codec/AlphaPicture.h"

class TBitmap;

namespace render {

struct Cutout;

// The web site's reduced levels: the base picture and each finish's layer at half, a quarter,
// ... of the picture's size, for a browser that shows the picture smaller than its own pixels
// (a phone) to fetch fewer bytes. The full level stays the exact pieces of WebExport.h; a
// reduced level is a box filter of the composition, which a browser draws with plain alpha:
//
//   level pixel = sum over the scale x scale block of the full picture / pixels in the block
//
// and a finish's layer holds, per level pixel, alpha = n / N (the block's N pixels, n of them
// the finish changes) and the colour that, drawn with that alpha over the reduced base
// (source-over), gives the box filter of the base with the finish laid: the finish's mean
// plus (N - n) / N times (the base's mean beside the finish - its mean under it), clamped to
// a level. Over the base it is exact but for rounding and that clamp; over another finish
// (overlapping surfaces) it is close. A block at the right or bottom edge holds the pixels
// there are.

// The smallest width halving goes down to: a level is made while the one before is wider
// than twice this.
inline constexpr int kSmallestLevelWidth = 480;

struct WebLevel {
    int scale = 1;  // 2, 4, 8, ...
    int width = 0;  // ceil(picture width / scale)
    int height = 0;
};

// The reduced levels of a width x height picture, largest first; none for a picture at most
// 2 x kSmallestLevelWidth wide.
std::vector<WebLevel> ReducedLevels(int width, int height);

// The base picture at level's size, opaque.
codec::AlphaPicture ReduceBase(const TBitmap& base, const WebLevel& level);

// A finish's layer at a level: its picture and where its top-left pixel sits on the level.
struct ReducedLayer {
    int x = 0;
    int y = 0;
    codec::AlphaPicture picture;  // empty when the finish changes no pixel
};

// The layer of cutout (laid on base) at level: the pixels the composition sets outright
// (the cut-out's opaque ones) and those it mixes, as the mix gives them over base.
ReducedLayer ReduceFinish(const TBitmap& base, const Cutout& cutout, const WebLevel& level);

// A reduced level's file: lossy WebP (alpha kept exact) or PNG, whichever is smaller.
struct LevelFile {
    std::string extension;  // ".webp" or ".png"
    std::vector<std::uint8_t> bytes;
};
LevelFile SmallerLevelFile(const codec::AlphaPicture& picture, int quality);

}  // namespace render
