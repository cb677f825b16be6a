#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "tools/decorscene/TextureSynthesis.h"

namespace decorscene {

struct SceneManifest;
struct SurfaceSpec;

// The largest swatch side: a swatch is held in linear light with its mip chain, 16 bytes a
// texel, 256 MiB at this size.
constexpr int kMaxSwatchSide = 4096;

struct BuildOptions {
    // The largest library the format can address: its offsets are 32-bit signed.
    std::int64_t maxBytes = std::numeric_limits<std::int32_t>::max();
    int threads = 2;
    Sampling sampling = Sampling::Filtered;
    // Called after each texture with the count done and the total, for photographs of at
    // least progressPixels pixels (smaller ones build too fast to need it).
    std::function<void(int done, int total)> progress;
    std::int64_t progressPixels = 2'000'000;
    // Notes for the user (a grey mask cut at 50 %); nullptr for none.
    std::ostream* notes = nullptr;
};

struct BuildResult {
    std::int64_t bytes = 0;  // the library's size
    int textures = 0;
};

// Builds the scene library the manifest describes and writes it at output.
//
// The library holds, in order: `default` (the photograph, bmp); per surface its mask (bmp,
// black the surface, cropped to its bounding box) and one texture per finish (jpg, or bmp
// when lossless), each the size of the mask; the thumbnails (bmp); `finishes` (txt); and the
// scene description, `scene` of type txt and of type layers. The photograph and every mask
// are read and checked before the file is begun (a swatch is read when its texture is made,
// so only one is held at a time, and is at most kMaxSwatchSide a side); the library's size is then
// worked out (exactly but for JPEG textures, which are reckoned at a share of their bitmap's
// size) and a library that would pass maxBytes is refused with that size. The file is
// written under a temporary name as the textures are made, one at a time, and renamed over
// output only when complete; a failure on the way, a JPEG library that does outgrow the
// limit included, leaves output as it was.
//
// EManifestError naming the manifest's line and key for a picture that cannot be read, a
// mask of another size than the photograph or with no black pixel, a swatch too large, and
// names that clash;
// ESceneBuildError for a library too large; EFileError when output cannot be written.
BuildResult BuildScene(const SceneManifest& manifest, const std::string& output,
                       const BuildOptions& options);

// The part of the photograph a surface's textures cover (TextureSynthesis.h), from its mask
// in memory, of the photograph's size: the mask cut at 50 % luminance (black the surface)
// and cropped to its bounding box into cropped, grey set when it held other pixels than
// black and white, the light of each pixel from the photograph, the surface's reference and
// shading, and the map to the plane from its corners and size or its scale. What a build
// does with each surface, and a preview with a mask and photograph scaled down.
//
// EManifestError naming the surface's mask for a mask of another size or without a black
// pixel, and its corners for corners that fix no perspective.
SurfaceRegion PrepareSurfaceRegion(const SurfaceSpec& spec, const TBitmap& photo,
                                   const TBitmap& mask, TBitmap& cropped, bool& grey);

}  // namespace decorscene
