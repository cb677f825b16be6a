/*
 * Decides which scene a library shows and reads it, or encodes a description into the same two
 * resources. Reading takes the text first, because the layer stream is decoded against the
 * surfaces and finishes the text lists, and then lets the stream fill in the layer data.
 */
#include "scene/LibraryScene.h"

#include <memory>

#include "kitchen/FinishNames.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/StringList.h"
#include "reslib/ResourceCollection.h"
#include "reslib/ResourceItem.h"
#include "scene/KitchenScene.h"
#include "scene/SceneErrors.h"
#include "scene/SceneLayers.h"
#include "scene/SceneText.h"

namespace scene {

SceneDescription ReadLibraryScene(TzrResourceCollection& library) {
    TzrResourceItem* text = library.FindResource(kSceneResource, kSceneTextType);
    TzrResourceItem* layers = library.FindResource(kSceneResource, kSceneLayersType);
    if (text == nullptr && layers == nullptr) {
        return KitchenSceneDescription(kitchen::FinishNames::FromLibrary(library));
    }
    // Both missing was handled above, so here exactly one is, and testing text alone tells which
    // to name.
    if (text == nullptr || layers == nullptr) {
        throw ESceneError(std::string("the library's scene has no ") +
                          (text == nullptr ? "text (resource \"scene\", type \"txt\")"
                                           : "layers (resource \"scene\", type \"layers\")"));
    }
    // The cast gives null for an object of another class as well as for no object.
    const auto* lines = dynamic_cast<const TStringList*>(text->ResObject());
    if (lines == nullptr) {
        throw ESceneError("the library's scene text does not decode as text");
    }
    SceneDescription description = ParseSceneText(lines->Lines());
    // Kept in a local so that the stream outlives the bytes being read from it.
    const std::unique_ptr<TMemoryStream> stream = layers->CreateResStream();
    LoadSceneLayers(stream->Bytes(), description);
    return description;
}

SceneResources EncodeScene(const SceneDescription& description) {
    return {SceneText(description), SceneLayersBytes(description)};
}

}  // namespace scene
