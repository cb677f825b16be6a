/*
 * Turns the shop resource of an open library into a JSON entry and the bytes of a logo file.
 * ShopForWeb copies over just the fields that are set, so a missing name, accent or link leaves no
 * key behind. The logo is looked up among the bmp resources and encoded again as PNG, and the
 * entry then gives the site's fixed file name, not the resource's.
 */
#include "tools/render/WebShop.h"

#include "codec/PictureEncoders.h"
#include "platform/core/Exception.h"
#include "platform/graphics/Bitmap.h"
#include "reslib/ResourceCollection.h"
#include "reslib/ResourceItem.h"
#include "scene/ShopIdentity.h"
#include "tools/render/RenderErrors.h"

namespace render {

std::optional<WebShop> ShopForWeb(TzrResourceCollection& file) {
    const std::optional<scene::ShopIdentity> shop = scene::ReadLibraryShop(file);
    if (!shop) {
        return std::nullopt;
    }
    WebShop web{nlohmann::json::object(), {}};
    if (!shop->name.empty()) {
        web.entry["name"] = shop->name;
    }
    if (shop->accent) {
        web.entry["accent"] = scene::ShopColourText(*shop->accent);
    }
    if (!shop->link.empty()) {
        web.entry["link"] = shop->link;
    }
    if (!shop->logo.empty()) {
        const TBitmap* logo = nullptr;
        try {
            logo = dynamic_cast<const TBitmap*>(file.FindResource(shop->logo, "bmp")->ResObject());
        } catch (const Exception& e) {
            throw ERenderError("cannot decode the shop's logo \"" + shop->logo +
                               "\": " + e.Message());
        }
        // A resource that decodes to some other kind of object makes the cast null and is refused
        // like an empty bitmap.
        if (logo == nullptr || logo->Empty()) {
            throw ERenderError("the shop's logo \"" + shop->logo + "\" is no picture");
        }
        web.logoPng = codec::EncodePng(*logo, 9);
        web.entry["logo"] = kWebShopLogo;
    }
    return web;
}

}  // namespace render
