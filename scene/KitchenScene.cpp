/*
 * Builds a scene description from the compiled-in kitchen tables. One template walks the layers
 * and their finishes in table order, and the two public functions differ just in where a finish's
 * display name comes from. The results own their strings, as each name is copied out of the
 * tables.
 */
#include "scene/KitchenScene.h"

#include <string>

#include "kitchen/FinishNames.h"
#include "kitchen/KitchenCatalogue.h"

namespace scene {

namespace {

ResourceRef Bmp(std::string_view name) {
    return {std::string(name), std::string(kitchen::kResourceType), ""};
}

// nameOf maps a catalogue finish to its display name; its result is converted to a string at once.
template <typename NameOf>
SceneDescription Kitchen(NameOf nameOf) {
    SceneDescription description;
    description.base = Bmp(kitchen::kBaseImage);
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        SurfaceDescription surface;
        surface.tabName = std::string(layer->name);
        surface.displayName = std::string(layer->displayName);
        surface.mask = Bmp(layer->mask);
        surface.origin = TPoint{layer->originX, layer->originY};
        // Table order is kept, so finishes[i] is the catalogue's finish i and i is its row.
        for (int i = 0; i < layer->finishCount; ++i) {
            const kitchen::Finish& finish = layer->finishes[i];
            surface.finishes.push_back(
                {Bmp(finish.texture), Bmp(finish.thumbnail), std::string(nameOf(finish))});
        }
        description.surfaces.push_back(std::move(surface));
    }
    return description;
}

}  // namespace

// Names are looked up by thumbnail name. Capturing by reference is enough, because the lambda is
// used up before this call returns.
SceneDescription KitchenSceneDescription(const kitchen::FinishNames& names) {
    return Kitchen([&](const kitchen::Finish& finish) { return names.Of(finish.thumbnail); });
}

SceneDescription CatalogueSceneDescription() {
    return Kitchen([](const kitchen::Finish& finish) { return finish.displayName; });
}

}  // namespace scene
