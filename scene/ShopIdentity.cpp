/*
 * Writes and reads the shop's name, accent, link and logo as keyed lines of text. The two
 * directions share the problem checks, which return the end of a sentence, or an empty string when
 * the value will do; the caller puts the subject in front and throws. The encoder leaves out empty
 * values and keeps a fixed order, while the decoder takes the keys in any order, each at most
 * once. Reading from a library adds a check that the logo's picture is there.
 */
#include "scene/ShopIdentity.h"

#include <algorithm>
#include <cstdio>

#include "reslib/ResourceCollection.h"
#include "scene/ResourceText.h"
#include "scene/SceneErrors.h"

namespace scene {

namespace {

constexpr std::string_view kFirstLine = "decorsuite shop 1";

bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, the bytes of a UTF-8 letter beyond ASCII are negative and would
        // count as below 0x20 without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

std::string NameProblem(std::string_view name) {
    if (name.size() > kMaxShopName) {
        return "is longer than " + std::to_string(kMaxShopName) + " bytes";
    }
    return HasControl(name) ? "holds a control character" : "";
}

std::optional<TColor> ParseColour(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    TColor colour = 0;
    for (char c : text.substr(1)) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        // Each digit moves the earlier ones up four bits: 1 and then A give 0x1 and 0x1A. Six
        // digits fill 24 bits, red ending up highest.
        colour = colour << 4 | static_cast<TColor>(digit);
    }
    return colour;
}

}  // namespace

std::string ShopColourText(TColor colour) {
    char text[8];
    // The mask keeps the text at "#" and six digits, which with the terminator fills the 8 bytes
    // exactly. Smaller values are padded: 0x80FF gives "#0080FF".
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFF));
    return text;
}

std::string ShopLinkProblem(std::string_view value) {
    if (value.size() > kMaxShopLink) {
        return "is longer than " + std::to_string(kMaxShopLink) + " bytes";
    }
    if (HasControl(value) || value.find(' ') != std::string_view::npos) {
        return "holds a space or a control character";
    }
    for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")}) {
        if (value.starts_with(scheme) && value.size() > scheme.size() &&
            value[scheme.size()] != '/') {
            return "";
        }
    }
    return "is not an http:// or https:// address";
}

std::string EncodeShop(const ShopIdentity& shop) {
    std::string problem = NameProblem(shop.name);
    // An empty link means none and is skipped here, since ShopLinkProblem would refuse it.
    if (problem.empty() && !shop.link.empty()) {
        problem = ShopLinkProblem(shop.link);
    }
    if (problem.empty()) {
        problem = NameProblem(shop.logo);
    }
    if (!problem.empty()) {
        throw ESceneError("the shop's name, link or logo " + problem);
    }
    std::string text(kFirstLine);
    text += '\n';
    const auto line = [&](std::string_view key, const std::string& value) {
        if (!value.empty()) {
            text.append(key).append("\t").append(value).append("\n");
        }
    };
    line("name", shop.name);
    line("accent", shop.accent ? ShopColourText(*shop.accent) : "");
    line("link", shop.link);
    line("logo", shop.logo);
    return text;
}

ShopIdentity DecodeShop(std::string_view text) {
    ShopIdentity shop;
    // One flag per entry of keys below, at the same index. A new key needs a larger array here and
    // a branch of its own at the end, or its value would land in the logo.
    bool seen[4] = {};
    for (const auto& [number, line] : ResourceBody(text, kFirstLine, "shop's resource")) {
        const auto fail = [&, n = number](const std::string& what) {
            FailAtLine("shop's resource", n, what);
        };
        // The first TAB splits the line. A further one stays in the value, where it is refused as
        // a control character.
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            fail("no TAB between the key and its value");
        }
        const std::string_view key = line.substr(0, tab);
        const std::string_view value = line.substr(tab + 1);
        const std::string_view keys[] = {"name", "accent", "link", "logo"};
        const auto* at = std::find(std::begin(keys), std::end(keys), key);
        if (at == std::end(keys)) {
            // The key is cut to 40 bytes, so a long line without sense does not fill the message.
            fail("unknown key \"" + std::string(key.substr(0, 40)) + "\"");
        }
        bool& once = seen[at - std::begin(keys)];
        if (once) {
            fail("the key " + std::string(key) + " again");
        }
        once = true;
        // The accent goes through the name's check first, so a control character in it is reported
        // as such and not as a bad colour.
        const std::string problem = key == "link" ? ShopLinkProblem(value) : NameProblem(value);
        if (!problem.empty()) {
            fail("the " + std::string(key) + " " + problem);
        }
        if (key == "name") {
            shop.name = value;
        } else if (key == "accent") {
            shop.accent = ParseColour(value);
            if (!shop.accent) {
                fail("the accent is not a colour #RRGGBB");
            }
        } else if (key == "link") {
            shop.link = value;
        } else {
            shop.logo = value;
        }
    }
    return shop;
}

std::optional<ShopIdentity> ReadLibraryShop(TzrResourceCollection& library) {
    const std::optional<std::string> text = ReadResourceText(library, kShopResource, kShopType);
    if (!text) {
        return std::nullopt;
    }
    ShopIdentity shop = DecodeShop(*text);
    // Looks for the logo as type "bmp" without decoding it: a logo stored under another type
    // counts as absent. A shop without a logo passes.
    if (!shop.logo.empty() && library.FindResource(shop.logo, "bmp") == nullptr) {
        throw ESceneError("the shop's logo \"" + shop.logo + "\" is not in the library");
    }
    return shop;
}

}  // namespace scene
