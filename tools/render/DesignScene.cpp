/*
 * Composes designs by laying finishes onto one picture, layer by layer, and keeps a copy of the
 * picture before each layer. The constructor builds the layers and puts the base picture in stage
 * 0; Compose restarts from the stage of the first layer that differs and renews the stages after
 * it.
 */
#include "tools/render/DesignScene.h"

#include <memory>
#include <string>

#include "imglib/MaskedImageList.h"

namespace {

const std::string kType(kitchen::kResourceType);

// The layer as decorview builds it: every texture of the catalogue, so that row i lays
// texture i whatever the library holds.
std::unique_ptr<TMaskedImageList> BuildLayer(const kitchen::Layer& layer) {
    auto list = std::make_unique<TMaskedImageList>();
    list->SetLayerName(std::string(layer.name));
    list->SetMask(CreateImageDataItem(std::string(layer.mask), kType, ""));
    list->SetMaskOrigin(TPoint{layer.originX, layer.originY});
    for (int i = 0; i < layer.finishCount; ++i) {
        list->AddTexture(CreateImageDataItem(std::string(layer.finishes[i].texture), kType, ""));
    }
    return list;
}

}  // namespace

DesignScene::DesignScene(const SceneLibrary& library) {
    scene_.SetLibrary(&library.Collection());
    scene_.SetTarget(&shown_);
    for (const Surface& surface : library.Surfaces()) {
        scene_.AddLayer(BuildLayer(*surface.layer));
    }
    stages_[0].Assign(&library.BasePicture());
}

const TBitmap& DesignScene::Compose(const Design& design) {
    std::size_t start = 0;
    // kept_ is at most kSurfaceCount - 1, so start is a valid stage and the last layer is always
    // laid again, even for the same design twice. With three surfaces, {1, 2, 3} followed by {1,
    // 2, 5} starts at stage 2.
    while (start < kept_ && design[start] == composed_[start]) {
        ++start;
    }
    TBitmap& picture = shown_.Bitmap();
    picture.Assign(&stages_[start]);
    // Lowered before the layers change and raised again only after each stage is stored. If
    // ApplyTexture throws, the next call relies on finished stages alone.
    kept_ = start;
    for (std::size_t layer = start; layer < kSurfaceCount; ++layer) {
        if (design[layer] != kAsPictured) {
            scene_.ApplyTexture(scene_.GetLayer(static_cast<int>(layer)), design[layer]);
        }
        composed_[layer] = design[layer];
        if (layer + 1 < kSurfaceCount) {
            stages_[layer + 1].Assign(&picture);
            kept_ = layer + 1;
        }
    }
    return picture;
}
