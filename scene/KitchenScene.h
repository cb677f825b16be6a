#pragma once

#include "scene/SceneDescription.h"

namespace kitchen {
class FinishNames;
}

// The demo's kitchen as a scene description, from the compiled-in catalogue
// (kitchen/KitchenCatalogue.h): base picture "default", and Cabinet, Countertop and Floor
// with their masks, origins, textures and thumbnails, every resource of type "bmp".
namespace scene {

// With the display names of names: what a library without a description of its own shows.
SceneDescription KitchenSceneDescription(const kitchen::FinishNames& names);

// With the catalogue's own display names: what the demo's library generator writes.
SceneDescription CatalogueSceneDescription();

}  // namespace scene
