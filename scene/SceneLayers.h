#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "scene/SceneDescription.h"

class TMaskedImageList;
class TRoScene;

// The geometry half of a library's scene description (resource "scene", type "layers"):
// the scene's own stream, as TRoScene::SaveToStream writes it. That stream holds per layer
// the mask item, the origin and the texture items, but creates nothing when read: the
// layers and their items must exist first, which the text's counts make possible.
namespace scene {

// Appends the layer of surface to into: named by its tab name, with its mask item, its
// origin and one texture item per finish, so row i lays texture i. It gets the scene's
// library as TRoScene::AddLayer gives it. Returns the layer, which into owns.
TMaskedImageList& AddSurfaceLayer(const SurfaceDescription& surface, TRoScene& into);

// Appends one layer per surface to into, in order: named by the surface's tab name, with
// its mask item, its origin and one texture item per finish, so row i lays texture i. The
// layers get the scene's library as TRoScene::AddLayer gives it.
void AddSceneLayers(const SceneDescription& description, TRoScene& into);

// The layer stream of description.
std::vector<std::uint8_t> SceneLayersBytes(const SceneDescription& description);

// Fills the masks, origins and textures of description from bytes, whose layers and
// textures must be exactly as many as its surfaces and finishes. ESceneError naming the
// "scene layers" resource for a count that differs, a stream that ends early or one with
// bytes left over; description is then unchanged.
void LoadSceneLayers(std::span<const std::uint8_t> bytes, SceneDescription& description);

}  // namespace scene
