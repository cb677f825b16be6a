/*
 * Pairs a finish's texture name with the swatch the library holds for it and packs that as JSON
 * and PNG bytes. The constructor reads the whole swatch list once, while For fetches and decodes a
 * picture on every call through the kept reference, so the library must outlive this object.
 */
#include "tools/render/WebSwatches.h"

#include <algorithm>

#include "codec/PictureEncoders.h"
#include "platform/core/Exception.h"
#include "platform/graphics/Bitmap.h"
#include "reslib/ResourceCollection.h"
#include "reslib/ResourceItem.h"
#include "scene/ShopIdentity.h"
#include "tools/render/RenderErrors.h"

namespace render {

WebSwatches::WebSwatches(TzrResourceCollection& file)
    : file_(file), swatches_(scene::ReadLibrarySwatches(file)) {}

std::optional<WebSwatches::Entry> WebSwatches::For(const std::string& texture,
                                                   const std::string& fileName) const {
    // The first swatch with this texture wins should the list hold two.
    const auto swatch =
        std::find_if(swatches_.begin(), swatches_.end(),
                     [&](const scene::FinishSwatch& s) { return s.texture == texture; });
    if (swatch == swatches_.end()) {
        return std::nullopt;
    }
    // A picture may be stored under either type; jpg is tried first, and bmp only when that finds
    // nothing.
    TzrResourceItem* item = file_.FindResource(swatch->picture, "jpg");
    item = item != nullptr ? item : file_.FindResource(swatch->picture, "bmp");
    const TBitmap* picture = nullptr;
    try {
        picture = item == nullptr ? nullptr : dynamic_cast<const TBitmap*>(item->ResObject());
    } catch (const Exception& e) {
        throw ERenderError("cannot decode the swatch \"" + swatch->picture + "\": " + e.Message());
    }
    if (picture == nullptr || picture->Empty()) {
        throw ERenderError("the swatch \"" + swatch->picture + "\" is not in the library");
    }
    // A braced list of pairs that start with a string becomes a JSON object, while the two numbers
    // of "size" become an array.
    Entry entry{{{"file", fileName},
                 {"size", {swatch->widthMm, swatch->heightMm}},
                 {"layout", swatch->layout},
                 {"rotation", swatch->rotation},
                 {"grout", swatch->groutMm},
                 {"groutColour", scene::ShopColourText(swatch->groutColour)}},
                codec::EncodePng(*picture, 9)};
    if (swatch->seed) {
        entry.json["seed"] = *swatch->seed;
    }
    return entry;
}

}  // namespace render
