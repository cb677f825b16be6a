#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Color.h"

class TzrResourceCollection;

namespace scene {

// Who sells the finishes of a library: the shop's name, logo, colour and web address, which
// the web site shows in place of any branding of ours. A library holds it as the resource
// "shop" (txt), UTF-8 text:
//
//   decorsuite shop 1
//   name<TAB>Pretend Kitchens
//   accent<TAB>#C01C28
//   link<TAB>https://kitchens.example/
//   logo<TAB>shop-logo
//
// one line a key, each key at most once, every key optional, lines ended by LF or CRLF. The
// logo is the name of a bitmap resource of the same library (decorscene writes
// "shop-logo"). A library without the resource has no shop: nothing is shown.
inline constexpr std::string_view kShopResource = "shop";
inline constexpr std::string_view kShopType = "txt";
inline constexpr std::string_view kShopLogoResource = "shop-logo";
inline constexpr std::size_t kMaxShopName = 200;
inline constexpr std::size_t kMaxShopLink = 2000;

struct ShopIdentity {
    std::string name;  // may be empty
    std::optional<TColor> accent;
    std::string link;  // an http:// or https:// address, or empty
    std::string logo;  // a bitmap resource's name, or empty

    bool operator==(const ShopIdentity&) const = default;
};

// The resource's text. EShopError (below) for a value the text cannot carry back: a name or
// link with a control character or past its length, a link that is not http(s).
std::string EncodeShop(const ShopIdentity& shop);

// The shop the text describes. ESceneError naming the line for another first line, an
// unknown or repeated key, a line without its TAB, a value with a control character or
// past its length, an accent that is not #RRGGBB and a link that is not http(s).
ShopIdentity DecodeShop(std::string_view text);

// "#RRGGBB", upper-case digits: the accent as the resource and the web site write it.
std::string ShopColourText(TColor colour);

// Why value cannot be the shop's link, or "" when it can: http:// or https:// followed by a
// host, at most kMaxShopLink bytes, no control character or space.
std::string ShopLinkProblem(std::string_view value);

// The shop of an open library, or none when it holds no shop resource. ESceneError for a
// resource that does not decode (DecodeShop) or a logo it names that the library lacks.
std::optional<ShopIdentity> ReadLibraryShop(TzrResourceCollection& library);

}  // namespace scene
