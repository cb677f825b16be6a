/*
 * Converts between a scene description and the layer objects of a scene, and through them to and
 * from the stored layer bytes. Both directions first build a scene from the description: writing
 * saves it, while reading loads the stream over it, checks the outcome and copies masks, origins
 * and textures back. Position ties the two sides together, so surface s is layer s and finish f is
 * its texture f.
 */
#include "scene/SceneLayers.h"

#include <memory>

#include "imglib/ImageDataItem.h"
#include "imglib/MaskedImageList.h"
#include "imglib/RoScene.h"
#include "platform/core/MemoryStream.h"
#include "scene/SceneErrors.h"

namespace scene {

namespace {

std::unique_ptr<TImageDataItem> ItemOf(const ResourceRef& ref) {
    return CreateImageDataItem(ref.name, ref.type, ref.description);
}

ResourceRef RefOf(const TImageDataItem& item) {
    return {item.ImageName(), item.ImageType(), item.Description()};
}

}  // namespace

// Textures are added in finish order, which makes a finish's index its row. The reference is taken
// before the move, since the pointer is null afterwards while the layer itself stays where it is.
TMaskedImageList& AddSurfaceLayer(const SurfaceDescription& surface, TRoScene& into) {
    auto layer = std::make_unique<TMaskedImageList>();
    layer->SetLayerName(surface.tabName);
    layer->SetMask(ItemOf(surface.mask));
    layer->SetMaskOrigin(surface.origin);
    for (const FinishDescription& finish : surface.finishes) {
        layer->AddTexture(ItemOf(finish.texture));
    }
    TMaskedImageList& added = *layer;
    into.AddLayer(std::move(layer));
    return added;
}

void AddSceneLayers(const SceneDescription& description, TRoScene& into) {
    for (const SurfaceDescription& surface : description.surfaces) {
        AddSurfaceLayer(surface, into);
    }
}

// No library or target is set: saving needs just the names, types and origins, not the pictures.
std::vector<std::uint8_t> SceneLayersBytes(const SceneDescription& description) {
    TRoScene scene;
    AddSceneLayers(description, scene);
    TMemoryStream stream;
    scene.SaveToStream(stream);
    return stream.Bytes();
}

// The description must already hold the surfaces and finishes the stream was written for. It is
// changed after all checks have passed, so an error leaves it as it was.
void LoadSceneLayers(std::span<const std::uint8_t> bytes, SceneDescription& description) {
    TRoScene scene;
    AddSceneLayers(description, scene);
    const std::vector<std::uint8_t> stored(bytes.begin(), bytes.end());
    TMemoryStream stream(stored);
    try {
        scene.LoadFromStream(stream);
    } catch (const Exception& e) {
        throw ESceneError("scene layers: " + e.Message());
    }
    // The stream reads some numbers without a completeness check: writing the layers again
    // and comparing catches a stream cut short inside them, and bytes left over.
    TMemoryStream again;
    scene.SaveToStream(again);
    if (again.Bytes() != stored) {
        // Unread bytes mean a surplus: if loading stops at 90 of 100 bytes, the first message
        // applies. With everything read, a mismatch is reported as an early end.
        throw ESceneError(stream.Position() < stream.Size()
                              ? "scene layers: more bytes than the scene text describes"
                              : "scene layers: the stream ends early");
    }
    for (std::size_t s = 0; s < description.surfaces.size(); ++s) {
        const TMaskedImageList& layer = scene.GetLayer(static_cast<int>(s));
        SurfaceDescription& surface = description.surfaces[s];
        // The stream's values replace those from the text; thumbnails and display names keep what
        // the text gave.
        surface.mask = RefOf(*layer.Mask());
        surface.origin = layer.MaskOrigin();
        for (std::size_t f = 0; f < surface.finishes.size(); ++f) {
            surface.finishes[f].texture = RefOf(layer.GetTexture(static_cast<int>(f)));
        }
    }
}

}  // namespace scene
