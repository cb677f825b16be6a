#include "scene/DesignComposer.h"

#include "reslib/ResourceCollection.h"
#include "reslib/ResourceItem.h"
#include "scene/SceneErrors.h"
#include "scene/SceneLayers.h"

namespace scene {

DesignComposer::DesignComposer(const SceneDescription& description, TzrResourceCollection* pictures,
                               const TBitmap& base)
    : stages_(description.surfaces.size() + 1),
      composed_(static_cast<int>(description.surfaces.size())) {
    scene_.SetLibrary(pictures);
    scene_.SetTarget(&shown_);
    AddSceneLayers(description, scene_);
    stages_[0].Assign(&base);
}

const TBitmap& DesignComposer::Compose(const Design& design) {
    const auto layers = static_cast<std::size_t>(scene_.Count());
    std::size_t start = 0;
    while (start < kept_ &&
           design.Choice(static_cast<int>(start)) == composed_.Choice(static_cast<int>(start))) {
        ++start;
    }
    TBitmap& picture = shown_.Bitmap();
    picture.Assign(&stages_[start]);
    kept_ = start;
    for (std::size_t layer = start; layer < layers; ++layer) {
        const int index = static_cast<int>(layer);
        if (const std::optional<int> row = design.Choice(index)) {
            scene_.ApplyTexture(scene_.GetLayer(index), *row);
            composed_.Choose(index, *row);
        } else {
            composed_.ResetLayer(index);
        }
        stages_[layer + 1].Assign(&picture);
        kept_ = layer + 1;
    }
    return picture;
}

void LoadBasePicture(TzrResourceCollection& library, const SceneDescription& description,
                     TBitmap& picture) {
    const ResourceRef& base = description.base;
    const std::string named = "base picture \"" + base.name + "\" (" + base.type + ")";
    TzrResourceItem* entry = library.FindResource(base.name, base.type);
    if (entry == nullptr) {
        throw ESceneError("the library holds no " + named);
    }
    const TBitmap* bitmap = nullptr;
    try {
        bitmap = dynamic_cast<const TBitmap*>(entry->ResObject());
    } catch (const Exception& e) {
        throw ESceneError("cannot decode the " + named + ": " + e.Message());
    }
    if (bitmap == nullptr) {
        throw ESceneError("the " + named + " is no picture");
    }
    picture.Assign(bitmap);
}

}  // namespace scene
