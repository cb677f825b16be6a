#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codec/PictureEncoders.h"

class TBitmap;
class TzrResourceCollection;

namespace render {

class SceneLibrary;

// The visualizer as a static web site: `decorrender LIBRARY --web DIR`. A browser composes a
// design's picture (scene/DesignComposer.h) by drawing the base picture and then, in layer
// order, each chosen finish over it: its cut-out, then its mix. The pieces are derived from
// the composition itself (imglib/MaskComposition.h), run once over a black and once over a
// white picture: a pixel the same in both is set whatever lies under it, which an opaque
// pixel of the cut-out shows; a pixel that is the picture's in both is left, a transparent
// one; any other pixel keeps some of the picture's bits and sets others, which no alpha
// can show and the mix carries instead, for the page to apply as (S AND keep) OR set.
// tools/render/README.md lists the site's files.

// The pixels where the composition mixes the picture's bits with the texture's: the result
// there is (S AND keep) OR set, S being the picture's pixel before. Elsewhere in its
// rectangle keep is 0xFFFFFF and set 0, which leaves the picture as it is.
struct CutoutMix {
    int x = 0;  // where its top-left pixel sits on the picture
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> keep;  // 0x00RRGGBB, rows top to bottom; empty: nothing mixes
    std::vector<std::uint32_t> set;
};

// One finish's texture through its surface's mask, as the composition lays it.
struct Cutout {
    int x = 0;  // where its top-left pixel sits on the picture
    int y = 0;
    codec::AlphaPicture picture;  // empty when the composition sets no pixel outright
    CutoutMix mix;
};

// The pieces of texture through mask at origin on a picture of width x height, each cropped
// to the pixels it carries: the cut-out, opaque where the composition sets a pixel
// whatever lies under it (the texture where the mask is black; beyond the texture's edge
// the mask itself) and transparent where it leaves the picture (white); and the mix of the
// pixels where it does both (any other colour). ERenderError naming maskName, should the
// composition ever turn a bit of the picture over, which neither piece can carry.
Cutout CutOut(const TBitmap& mask, const TBitmap& texture, int originX, int originY, int width,
              int height, const std::string& maskName);

// The mix as the site stores it: a picture mix.width wide and twice mix.height high, keep
// in its upper half and set in its lower one.
std::unique_ptr<TBitmap> MixPicture(const CutoutMix& mix);

// A thumbnail with the pickers' red key (255, 0, 0) made transparent; every other pixel
// opaque.
codec::AlphaPicture KeyedThumbnail(const TBitmap& thumbnail);

// What an export wrote.
struct WebSiteSize {
    std::int64_t files = 0;
    std::int64_t bytes = 0;
    // What a browser fetches from a web server before the first picture is on screen: the
    // page, its script and style sheet, the scene data (scene.js), the base picture and the
    // thumbnails.
    std::int64_t firstViewBytes = 0;
    // The same from file://: the page, its script and style sheet, and scene-inline.js.
    std::int64_t firstViewFileBytes = 0;
};

// Writes the site of library into folder, made if need be; files of the same names are
// replaced, each whole (written beside and renamed), others are left alone. The thumbnails
// are read from libraryFile, the file library was opened from. Only the finishes library
// can render are exported (the scene module's rule for incomplete libraries); a missing
// thumbnail leaves its finish without a picture in its picker. ERenderError for a thumbnail
// that does not decode and EFileError when a file cannot be written, the files written
// before staying.
WebSiteSize ExportWebSite(const SceneLibrary& library, const std::string& libraryFile,
                          const std::string& folder);

}  // namespace render
