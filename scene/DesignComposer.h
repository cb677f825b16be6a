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
// surface's mask in layer order by the scene's layers, into a picture of its own. Each layer
// draws in place (its DrawTexture): the pixels of the scene's ApplyTexture, which draws the
// same way on a copy and copies it back, without the copies. This is what a design is: its
// code, decorrender's files, the showroom's compare and shortlist all mean this picture.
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

    // The part of the last picture Compose returned that may differ from the one it
    // returned before: the rectangles of the masks of the layers composed again, from the
    // first layer whose choice changed on (a layer left as pictured counts with the
    // rectangle it covered before). Outside it every pixel is the same. The whole picture
    // after the first composition and after a failed one; empty for a repeated design.
    // An encoder that keeps what it made of the previous picture redoes only this part.
    TRect ChangedArea() const { return changed_; }

    int LayerCount() const { return scene_.Count(); }

  private:
    TRoScene scene_;
    TPicture shown_;
    // The picture after the first k layers of composed_, for k up to kept_: the base picture
    // for k = 0 (not copied: the composer holds one picture less), stages_[k] for k from 1
    // below the layer count, the picture on show itself for all of them.
    const TBitmap& Stage(std::size_t k) const { return k == 0 ? *base_ : stages_[k]; }
    const TBitmap* base_;
    std::vector<TBitmap> stages_;
    // drawn_[k]: the rectangle layer k covers in the picture on show (empty when the layer
    // is as pictured).
    std::vector<TRect> drawn_;
    Design composed_;
    std::size_t kept_ = 0;
    // Whether the picture on show is the one the last call returned, whole.
    bool returned_ = false;
    TRect changed_;
};

// Copies the scene's base picture out of the library into picture, decoded by its type (a
// bitmap or a JPEG picture). ESceneError naming the resource when the library does not
// hold it or it is no picture; the library's decoding errors are reported the same way.
// picture is unchanged on failure.
void LoadBasePicture(TzrResourceCollection& library, const SceneDescription& description,
                     TBitmap& picture);

}  // namespace scene
