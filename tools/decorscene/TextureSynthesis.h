#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "tools/decorscene/Homography.h"
#include "tools/decorscene/LinearLight.h"

class TBitmap;

namespace decorscene {

class FinishPattern;
class Swatch;

// The part of the photograph a surface's textures cover: its mask's bounding box, the
// pixels of it that the texture must get right (the mask and a ring of two pixels about it,
// so that a JPEG's blocks see no edge there), the map from image pixels to the plane's
// millimetres and the light of each pixel.
struct SurfaceRegion {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> needed;  // width x height, 1 where the texture is drawn in full
    Homography toPlane;                // image (continuous pixels) to millimetres
    std::vector<float> light;          // width x height: the factor the finish is lit with
};

// How each pixel is sampled. Filtered: the pixel's footprint on the plane (the lengths its
// sides map to) sets a grid of n x m samples inside the pixel, spaced by the footprint's
// shorter side but no closer than one swatch texel (1 to kMaxRate a side: a footprint 8 times
// longer than wide takes 8 samples along it); each sample is a trilinear lookup in the
// swatch's mip chain at the level of the sample spacing, and the grout's edge is covered by
// the part of the sample's footprint it takes. Point: one sample at the pixel's centre, no mip
// level, hard grout edges (what a plain lookup gives; for comparison only).
enum class Sampling { Filtered, Point };
constexpr int kMaxRate = 8;

// Draws a finish into texture (region-sized): the pattern of a swatch picture, or the flat
// colour when swatch is null, times the region's light, in linear light; pixels outside
// `needed` get the finish's mean colour times their light. Runs on `threads` threads.
void SynthesizeTexture(const SurfaceRegion& region, const FinishPattern* pattern,
                       const Swatch* swatch, const LinearRgb& flat, const LinearRgb& grout,
                       Sampling sampling, int threads, TBitmap& texture);

}  // namespace decorscene
