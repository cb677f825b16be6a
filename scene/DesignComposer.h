#pragma once

#include <vector>

#include "imglib/RoScene.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"
#include "scene/Design.h"
#include "scene/SceneDescription.h"

class TzrResourceCollection;

namespace scene {

// Composes a design's picture: the base picture, then each chosen finish laid through its
// surface's mask in layer order, with the scene's own ApplyTexture, into a picture of its
// own. This is what a design is: its code, decorrender's files, the showroom's compare and
// shortlist all mean this picture.
//
// Each composition starts from the picture after the longest run of leading layers it
// shares with the design composed before, which the composer keeps: a composition depends
// only on the picture it starts from and the choice, so the result is the same picture as
// a fresh one. Designs that differ only in the last layer cost one layer each.
class DesignComposer {
  public:
    // pictures is what the layers' items read their bitmaps from (the library, or a
    // collection of decoded pictures); it and base must outlive the composer.
    DesignComposer(const SceneDescription& description, TzrResourceCollection* pictures,
                   const TBitmap& base);

    // The picture of design, valid until the next call. The scene's errors pass through
    // (for example a row outside a surface's finishes); the composer then starts afresh.
    const TBitmap& Compose(const Design& design);

    int LayerCount() const { return scene_.Count(); }

  private:
    TRoScene scene_;
    TPicture shown_;
    // stages_[k]: the picture after the first k layers of composed_, for k up to kept_.
    std::vector<TBitmap> stages_;
    Design composed_;
    std::size_t kept_ = 0;
};

// Copies the scene's base picture out of the library into picture, decoded by its type (a
// bitmap or a JPEG picture). ESceneError naming the resource when the library does not
// hold it or it is no picture; the library's decoding errors are reported the same way.
// picture is unchanged on failure.
void LoadBasePicture(TzrResourceCollection& library, const SceneDescription& description,
                     TBitmap& picture);

}  // namespace scene
