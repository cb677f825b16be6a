#pragma once

#include <cstdint>
#include <string>

#include "tools/render/PictureEncoders.h"

class TBitmap;
class TzrResourceCollection;

namespace render {

class SceneLibrary;

// The visualizer as a static web site: `decorrender LIBRARY --web DIR`. A browser composes a
// design's picture (scene/DesignComposer.h) by drawing the base picture and then, in layer
// order, one cut-out per chosen finish over it. That is exact because a mask of pure black
// and white lays the texture where it is black and keeps the picture where it is white, which
// a cut-out with alpha 255 and 0 shows. tools/render/README.md lists the site's files.

// One finish's texture cut out through its surface's mask, as the composition lays it.
struct Cutout {
    int x = 0;  // where its top-left pixel sits on the picture
    int y = 0;
    AlphaPicture picture;  // empty when the composition changes no pixel
};

// The cut-out of texture through mask at origin on a picture of width x height: for each
// mask pixel on the picture, where the texture covers it, the texture's pixel (opaque) where
// the mask is black and nothing (transparent) where it is white; where the texture falls
// short of the mask, the mask's own pixel (opaque), as the composition leaves it. Cropped
// to the opaque pixels' bounding box. ERenderError naming maskName, and the first such pixel,
// when the texture covers a mask pixel that is neither black nor white: the composition
// mixes the picture's and the texture's bits there, which no alpha can show.
Cutout CutOut(const TBitmap& mask, const TBitmap& texture, int originX, int originY, int width,
              int height, const std::string& maskName);

// A thumbnail with the pickers' red key (255, 0, 0) made transparent; every other pixel
// opaque.
AlphaPicture KeyedThumbnail(const TBitmap& thumbnail);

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
// thumbnail leaves its finish without a picture in its picker. ERenderError for a mask that
// is not pure black and white where a texture covers it (CutOut), before any file is
// written; ERenderError for a thumbnail that does not decode and EFileError when a file
// cannot be written, the files written before staying.
WebSiteSize ExportWebSite(const SceneLibrary& library, const std::string& libraryFile,
                          const std::string& folder);

}  // namespace render
