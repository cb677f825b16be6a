#include "scene/DesignComposer.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "reslib/ResourceCollection.h"
#include "reslib/ResourceItem.h"
#include "scene/SceneErrors.h"
#include "scene/SceneLayers.h"

namespace scene {

namespace {

// Copies the pixels of area from source into dest, a bitmap of the same size.
void CopyArea(const TBitmap& source, TBitmap& dest, const TRect& area) {
    // A negative width would become a huge byte count in the cast below.
    if (IsEmpty(area)) {
        return;
    }
    const auto count = static_cast<std::size_t>(area.Width()) * sizeof(std::uint32_t);
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::memcpy(dest.ScanLine(y) + area.Left, source.ScanLine(y) + area.Left, count);
    }
}

}  // namespace

DesignComposer::DesignComposer(const SceneDescription& description, TzrResourceCollection* pictures,
                               const TBitmap& base)
    : base_(&base),
      stages_(description.surfaces.size()),
      drawn_(description.surfaces.size()),
      composed_(static_cast<int>(description.surfaces.size())) {
    scene_.SetLibrary(pictures);
    scene_.SetTarget(&shown_);
    AddSceneLayers(description, scene_);
    if (stages_.empty()) {
        shown_.Bitmap().Assign(&base);
    }
}

const TBitmap& DesignComposer::Compose(const Design& design) {
    const auto layers = static_cast<std::size_t>(scene_.Count());
    TBitmap& picture = shown_.Bitmap();
    std::size_t start = 0;
    while (start < kept_ &&
           design.Choice(static_cast<int>(start)) == composed_.Choice(static_cast<int>(start))) {
        ++start;
    }
    // Until this composition ends, what changed since the last picture returned is unknown:
    // a failure leaves it so.
    const bool followsLast = std::exchange(returned_, false);
    // The stages up to here hold the pictures of the last composition's leading layers.
    const std::size_t held = kept_;
    TRect changed;
    if (start < layers) {
        kept_ = start;
        // The last picture is stages_[start] but where the layers from start on drew: only
        // there does it need the stage's pixels back.
        TRect drawn;
        for (std::size_t layer = start; layer < layers; ++layer) {
            drawn = Union(drawn, drawn_[layer]);
        }
        if (followsLast) {
            CopyArea(Stage(start), picture, drawn);
        } else {
            picture.Assign(&Stage(start));
        }
    }
    for (std::size_t layer = start; layer < layers; ++layer) {
        const int index = static_cast<int>(layer);
        changed = Union(changed, drawn_[layer]);
        drawn_[layer] = {};
        if (const std::optional<int> row = design.Choice(index)) {
            drawn_[layer] = scene_.GetLayer(index).DrawTexture(picture.Canvas(), *row);
            composed_.Choose(index, *row);
        } else {
            composed_.ResetLayer(index);
        }
        changed = Union(changed, drawn_[layer]);
        // A stage that held the last composition's picture after this layer differs from
        // this one only where the layers from start on drew, then or now.
        if (layer + 1 < layers && layer + 1 <= held) {
            CopyArea(picture, stages_[layer + 1], changed);
        } else if (layer + 1 < layers) {
            stages_[layer + 1].Assign(&picture);
        }
        kept_ = layer + 1;
    }
    changed_ = followsLast ? changed : TRect{0, 0, picture.Width(), picture.Height()};
    returned_ = true;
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
    // Copied last, after every check, so a failure above leaves the caller's picture alone.
    picture.Assign(bitmap);
}

}  // namespace scene
