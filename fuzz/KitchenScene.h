#pragma once

#include <memory>
#include <string>

#include "imglib/RoScene.h"
#include "kitchen/KitchenCatalogue.h"

// The demo's scene as its window builds it, without the window: one layer per surface of the
// catalogue, in its order, each with its mask, origin and textures. Nothing is read from a
// library, so the scene's stream is all there is to it.
inline std::unique_ptr<TRoScene> KitchenScene() {
    auto scene = std::make_unique<TRoScene>();
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        auto list = std::make_unique<TMaskedImageList>();
        list->SetLayerName(std::string(layer->name));
        list->SetMask(
            CreateImageDataItem(std::string(layer->mask), std::string(kitchen::kResourceType), ""));
        list->SetMaskOrigin(TPoint{layer->originX, layer->originY});
        for (int i = 0; i < layer->finishCount; ++i) {
            list->AddTexture(CreateImageDataItem(std::string(layer->finishes[i].texture),
                                                 std::string(kitchen::kResourceType), ""));
        }
        scene->AddLayer(std::move(list));
    }
    return scene;
}
