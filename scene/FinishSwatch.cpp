/*
 * Turns finish swatches into tab-separated text and back, and reads them from an open library. A
 * record is nine fields in a fixed order, which the encoder and the decoder must keep alike.
 * Decoding lets ResourceBody check the first line and number the others, then parses each record
 * field by field and keeps it once its texture proves new. A bad field throws at once, so a caller
 * gets the whole list or none of it. The encoder checks just the two names; sizes, layout and
 * rotation within the decoder's limits are its caller's duty.
 */
#include "scene/FinishSwatch.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <set>

#include "scene/ResourceText.h"
#include "scene/SceneErrors.h"
#include "scene/ShopIdentity.h"

namespace scene {

namespace {

constexpr std::string_view kFirstLine = "decorsuite swatches 1";
constexpr double kMaxMillimetres = 1.0e6;
constexpr std::string_view kLayouts[] = {"straight", "half", "third", "herringbone"};

// The shortest text that from_chars reads back as the same double: 300 gives "300", 1000000 gives
// "1e+06". to_chars writes no terminator, so the string is built from the range up to end.
std::string Number(double value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : "0";
}

// Empty fields are kept, so a line with n TABs gives n + 1 fields and a trailing TAB shows up as a
// wrong count. The views point into line's text.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line = line.substr(tab + 1);
    }
}

}  // namespace

std::string EncodeSwatches(const std::vector<FinishSwatch>& swatches) {
    std::string text(kFirstLine);
    text += '\n';
    for (const FinishSwatch& s : swatches) {
        for (const std::string& name : {s.texture, s.picture}) {
            if (name.empty() || name.find_first_of("\t\r\n") != std::string::npos) {
                throw ESceneError("the swatch name \"" + name + "\" cannot be written");
            }
        }
        text += s.texture + '\t' + s.picture + '\t' + Number(s.widthMm) + '\t' +
                Number(s.heightMm) + '\t' + s.layout + '\t' + std::to_string(s.rotation) + '\t' +
                Number(s.groutMm) + '\t' + ShopColourText(s.groutColour) + '\t' +
                (s.seed ? std::to_string(*s.seed) : "-") + '\n';
    }
    return text;
}

std::vector<FinishSwatch> DecodeSwatches(std::string_view text) {
    std::vector<FinishSwatch> swatches;
    std::set<std::string> textures;
    for (const auto& [number, line] : ResourceBody(text, kFirstLine, "swatches' resource")) {
        // Throws through FailAtLine, so the code after a failed check can rely on what was
        // checked; f[0] to f[8] are safe to index only after the count.
        const auto fail = [&, n = number](const std::string& what) {
            FailAtLine("swatches' resource", n, what);
        };
        const std::vector<std::string_view> f = Fields(line);
        if (f.size() != 9) {
            fail("9 fields are needed, not " + std::to_string(f.size()));
        }
        // The whole field must be used up, which refuses "300mm". from_chars also reads "nan",
        // which passes every comparison below and is stopped by isfinite alone. zero tells whether
        // 0 is a valid size: for the grout, not for width or height.
        const auto millimetres = [&](std::string_view field, const char* what, bool zero) {
            double value = 0;
            const auto [at, error] =
                std::from_chars(field.data(), field.data() + field.size(), value);
            if (error != std::errc() || at != field.data() + field.size() ||
                !std::isfinite(value) || value < 0 || (!zero && value == 0) ||
                value > kMaxMillimetres) {
                fail(std::string("the ") + what + " is not a size in mm");
            }
            return value;
        };
        FinishSwatch s;
        s.texture = f[0];
        s.picture = f[1];
        if (s.texture.empty() || s.picture.empty()) {
            fail("a resource name is empty");
        }
        s.widthMm = millimetres(f[2], "width", false);
        s.heightMm = millimetres(f[3], "height", false);
        if (std::find(std::begin(kLayouts), std::end(kLayouts), f[4]) == std::end(kLayouts)) {
            fail("the layout is not straight, half, third or herringbone");
        }
        s.layout = f[4];
        if (f[5] != "0" && f[5] != "45" && f[5] != "90") {
            fail("the rotation is not 0, 45 or 90");
        }
        // The text was compared above, so whatever is neither "0" nor "45" here is "90".
        s.rotation = f[5] == "0" ? 0 : f[5] == "45" ? 45 : 90;
        s.groutMm = millimetres(f[6], "grout", true);
        const std::optional<TColor> colour = [&]() -> std::optional<TColor> {
            if (f[7].size() != 7 || f[7][0] != '#') {
                return std::nullopt;
            }
            std::uint32_t value = 0;
            // Six hexadecimal digits, in either case, must all be consumed: "#80808x" stops early
            // at the x and gives none.
            const auto [at, error] = std::from_chars(f[7].data() + 1, f[7].data() + 7, value, 16);
            return error == std::errc() && at == f[7].data() + 7 ? std::optional<TColor>(value)
                                                                 : std::nullopt;
        }();
        if (!colour) {
            fail("the grout colour is not #RRGGBB");
        }
        s.groutColour = *colour;
        // "-" leaves the seed unset, which differs from a seed of 0. Parsing as unsigned refuses a
        // minus sign, and 4294967296 fails as out of range.
        if (f[8] != "-") {
            std::uint32_t seed = 0;
            const auto [at, error] = std::from_chars(f[8].data(), f[8].data() + f[8].size(), seed);
            if (error != std::errc() || at != f[8].data() + f[8].size()) {
                fail("the seed is not a whole number from 0 to 4294967295 or -");
            }
            s.seed = seed;
        }
        // This must come before the move below, which leaves s.texture unspecified.
        if (!textures.insert(s.texture).second) {
            fail("the texture " + s.texture + " has a swatch already");
        }
        swatches.push_back(std::move(s));
    }
    return swatches;
}

std::vector<FinishSwatch> ReadLibrarySwatches(TzrResourceCollection& library) {
    const std::optional<std::string> text =
        ReadResourceText(library, kSwatchesResource, kSwatchesType);
    return text ? DecodeSwatches(*text) : std::vector<FinishSwatch>{};
}

}  // namespace scene
