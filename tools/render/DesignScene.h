#pragma once

#include <array>
#include <vector>

#include "imglib/RoScene.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"
#include "tools/render/SceneLibrary.h"

// A design: for each surface, in layer order, the catalogue row of its finish, or
// kAsPictured for a surface left as the base picture shows it.
constexpr int kAsPictured = -1;
using Design = std::array<int, kSurfaceCount>;

// One worker's scene: decorview's scene (the same layers built from the catalogue, the same
// ApplyTexture) with a picture of its own to compose into. A design is composed as decorview
// shows it after a reset and then a choice on each chosen surface in layer order.
//
// Each composition starts from the picture after the longest run of leading layers it shares
// with the design composed before, which the scene keeps: a composition depends only on the
// picture it starts from and the choice, so the result is the same picture as a fresh one.
// Designs that differ only in the last layer cost one layer each.
class DesignScene {
  public:
    // library must outlive the scene, which only reads it.
    explicit DesignScene(const SceneLibrary& library);

    // The picture of design, valid until the next call. The scene's errors pass through.
    const TBitmap& Compose(const Design& design);

  private:
    TRoScene scene_;
    TPicture shown_;
    // stages_[k]: the picture after the first k layers of composed_, for k up to kept_.
    std::array<TBitmap, kSurfaceCount> stages_;
    Design composed_{};
    std::size_t kept_ = 0;
};
