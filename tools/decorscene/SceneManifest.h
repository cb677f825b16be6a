#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "quote/Product.h"

namespace decorscene {

// What a scene manifest (a TOML file, tools/decorscene/README.md) asks for, with every
// path made absolute against the manifest's folder and every value checked for its range.
// Each value keeps where it was written, so that a later check (a picture of the wrong size,
// a missing file) can name the line and the key too.

// Where in the manifest a value stands: "scene.toml:12:3: surface[1].mask".
struct ManifestPlace {
    std::string file;
    int line = 0;
    int column = 0;
    std::string key;

    // "FILE:LINE:COLUMN: KEY: what".
    std::string Say(const std::string& what) const;
};

enum class Layout { Straight, Half, Third, Herringbone };

// The layouts' names in the manifest (and in the library's swatch keys), in the enum's order.
constexpr std::array<const char*, 4> kLayoutNames{"straight", "half", "third", "herringbone"};
inline const char* LayoutName(Layout layout) {
    return kLayoutNames[static_cast<std::size_t>(layout)];
}
// The layout of that name; nullopt for any other text.
std::optional<Layout> LayoutNamed(const std::string& name);

struct PointD {
    double x = 0;
    double y = 0;
};

struct FinishSpec {
    std::string name;       // display name; may be empty
    std::string thumbnail;  // thumbnail resource name; empty: decorscene chooses one
    ManifestPlace thumbnailPlace;
    // A swatch picture with its real size, or a flat colour (paint).
    std::string swatch;
    ManifestPlace swatchPlace;
    double widthMm = 0;
    double heightMm = 0;
    std::optional<TColor> colour;
    int rotation = 0;  // 0, 90 or 45 degrees
    Layout layout = Layout::Straight;
    double groutMm = 0;
    TColor groutColour = 0x808080;
    std::optional<std::uint32_t> seed;      // a per-tile variation, when given
    ManifestPlace place;                    // the finish's table
    std::optional<quote::Product> product;  // [surface.finish.product]: what the shop sells
};

struct SurfaceSpec {
    std::string name;  // display name
    std::string tab;   // picker caption
    std::string mask;
    ManifestPlace maskPlace;
    // Four image points of the (0, 0), (W, 0), (W, H), (0, H) mm corners of a rectangle in
    // the surface's plane, with its size; or none, and a scale for a surface seen straight on.
    std::optional<std::array<PointD, 4>> corners;
    ManifestPlace cornersPlace;
    double widthMm = 0;
    double heightMm = 0;
    double mmPerPixel = 0;
    std::optional<TColor> reference;
    double shading = 1.0;
    std::optional<double> areaM2;  // m², given instead of measured from the mask
    std::vector<FinishSpec> finishes;
    ManifestPlace place;
};

// The tax rate is held in millionths: six decimal digits of the fraction.
constexpr int kTaxDigits = 6;

// Who sells the finishes ([shop]), shown by the web site in place of any branding of ours.
struct ShopSpec {
    std::string name;
    std::string logo;  // a picture file, or empty
    ManifestPlace logoPlace;
    std::optional<TColor> accent;
    std::string link;  // http(s), or empty
};

struct SceneManifest {
    std::string photograph;
    ManifestPlace photographPlace;
    int quality = 92;
    bool lossless = false;
    std::string currency;                       // ISO 4217; empty when nothing has a price
    std::optional<std::int64_t> taxMillionths;  // the tax rate: 0.2 is 200000
    std::vector<SurfaceSpec> surfaces;
    std::optional<ShopSpec> shop;
};

// A colour "#RRGGBB" (either case) as the manifest writes it; nullopt for any other text.
std::optional<TColor> ColourFromText(const std::string& text);

// How strictly a manifest is read. Scene: what decorscene builds. Draft: a scene still
// being made (decorstudio's autosave), whose surfaces may lack their mask, their corners or
// scale, their size and their finishes, and which may have no surface yet; what it does
// hold is checked as in a scene.
enum class ManifestRules { Scene, Draft };

// Reads and checks the manifest at path. EManifestError naming the line and the key for a
// file that is no TOML, a missing or unknown key, a value of the wrong kind or out of range,
// and corners that are not a convex quadrilateral; EFOpenError when it cannot be read.
SceneManifest ReadSceneManifest(const std::string& path,
                                ManifestRules rules = ManifestRules::Scene);
// The same from text, paths made absolute against folder; fileName names it in errors.
SceneManifest ParseSceneManifest(const std::string& text, const std::string& fileName,
                                 const std::string& folder,
                                 ManifestRules rules = ManifestRules::Scene);

}  // namespace decorscene
