#include "tools/render/WebExport.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/graphics/Bitmap.h"
#include "reslib/ResourceCollection.h"
#include "reslib/ResourceItem.h"
#include "tools/cli/CliErrors.h"
#include "tools/render/PictureFile.h"
#include "tools/render/RenderErrors.h"
#include "tools/render/SceneLibrary.h"
#include "tools/render/WebAssets.h"
#include "tools/render/WebQuote.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kOpaque = 0xFF000000;
constexpr std::uint32_t kThumbnailKey = 0xFF0000;

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            word = word << 8 | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            text += k <= n ? kDigits[(word >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return text;
}

std::string PngDataUrl(std::string_view png) {
    return "data:image/png;base64," + Base64(png);
}

std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// JSON for a script: names may hold any text, and "</script>" or a line separator must not
// end or break the script they stand in.
std::string ScriptJson(const json& value) {
    std::string text = value.dump(-1, ' ', true, json::error_handler_t::replace);
    std::string safe;
    safe.reserve(text.size());
    for (char c : text) {
        if (c == '<') {
            safe += "\\u003c";
        } else {
            safe += c;
        }
    }
    return safe;
}

// Writes the site's files and counts them.
class SiteWriter {
  public:
    explicit SiteWriter(fs::path folder) : folder_(std::move(folder)) {}

    void Write(const std::string& name, std::string_view bytes, bool firstView, bool fileView) {
        WriteWholeFile((folder_ / name).string(), bytes);
        const auto size = static_cast<std::int64_t>(bytes.size());
        size_.files += 1;
        size_.bytes += size;
        size_.firstViewBytes += firstView ? size : 0;
        size_.firstViewFileBytes += fileView ? size : 0;
    }
    void MakeFolder(const std::string& name) const {
        std::error_code error;
        fs::create_directories(folder_ / name, error);
        if (error || !fs::is_directory(folder_ / name)) {
            throw EFileError("cannot make the folder " + (folder_ / name).string() + ": " +
                             (error ? error.message() : "a file of that name is in the way"));
        }
    }
    const WebSiteSize& Size() const { return size_; }

  private:
    fs::path folder_;
    WebSiteSize size_;
};

const TBitmap* PictureOf(TzrResourceCollection& pictures, const scene::ResourceRef& ref) {
    TzrResourceItem* item = pictures.FindResource(ref.name, ref.type);
    return item == nullptr ? nullptr : dynamic_cast<const TBitmap*>(item->ResObject());
}

// The thumbnail as a PNG with its key transparent, or nothing when the library does not
// hold it.
std::vector<std::uint8_t> ThumbnailPng(TzrResourceCollection& file,
                                       const scene::ResourceRef& thumbnail) {
    TzrResourceItem* item = file.FindResource(thumbnail.name, thumbnail.type);
    if (item == nullptr) {
        return {};
    }
    std::string problem;
    const TBitmap* picture = nullptr;
    try {
        picture = dynamic_cast<const TBitmap*>(item->ResObject());
        problem = picture == nullptr || picture->Empty() ? "it is no picture" : "";
    } catch (const Exception& e) {
        problem = e.Message();
    }
    if (!problem.empty()) {
        throw ERenderError("cannot decode the thumbnail \"" + thumbnail.name + "\": " + problem);
    }
    return EncodePngWithAlpha(KeyedThumbnail(*picture));
}

}  // namespace

Cutout CutOut(const TBitmap& mask, const TBitmap& texture, int originX, int originY, int width,
              int height, const std::string& maskName) {
    // The part of the mask on the picture, in the mask's coordinates.
    const int u0 = std::max(0, -originX);
    const int v0 = std::max(0, -originY);
    const int u1 = std::min(mask.Width(), width - originX);
    const int v1 = std::min(mask.Height(), height - originY);
    int left = u1;
    int top = v1;
    int right = u0;
    int bottom = v0;
    std::vector<std::uint32_t> full;
    const int spanWidth = std::max(0, u1 - u0);
    full.resize(std::size_t(spanWidth) * std::size_t(std::max(0, v1 - v0)));
    for (int v = v0; v < v1; ++v) {
        for (int u = u0; u < u1; ++u) {
            const std::uint32_t m = mask.Pixel(u, v);
            std::uint32_t pixel = kOpaque | m;  // beyond the texture the mask itself shows
            if (u < texture.Width() && v < texture.Height()) {
                if (m != 0 && m != kWhite) {
                    throw ERenderError(
                        "the mask \"" + maskName + "\" is not pure black and white (its pixel at " +
                        std::to_string(u) + ", " + std::to_string(v) +
                        " mixes the picture with the texture, which a web browser cannot "
                        "show); the web export needs masks of black and white pixels only");
                }
                pixel = m == 0 ? kOpaque | texture.Pixel(u, v) : 0;
            }
            full[std::size_t(v - v0) * std::size_t(spanWidth) + std::size_t(u - u0)] = pixel;
            if (pixel != 0) {
                left = std::min(left, u);
                right = std::max(right, u + 1);
                top = std::min(top, v);
                bottom = std::max(bottom, v + 1);
            }
        }
    }
    Cutout cutout;
    if (left >= right) {
        return cutout;
    }
    cutout.x = originX + left;
    cutout.y = originY + top;
    cutout.picture.width = right - left;
    cutout.picture.height = bottom - top;
    cutout.picture.pixels.reserve(std::size_t(right - left) * std::size_t(bottom - top));
    for (int v = top; v < bottom; ++v) {
        const auto row = full.begin() + std::ptrdiff_t(v - v0) * spanWidth;
        cutout.picture.pixels.insert(cutout.picture.pixels.end(), row + (left - u0),
                                     row + (right - u0));
    }
    return cutout;
}

AlphaPicture KeyedThumbnail(const TBitmap& thumbnail) {
    AlphaPicture keyed{thumbnail.Width(), thumbnail.Height(), {}};
    keyed.pixels.reserve(thumbnail.PixelCount());
    for (std::size_t i = 0; i < thumbnail.PixelCount(); ++i) {
        const std::uint32_t pixel = thumbnail.Pixels()[i];
        keyed.pixels.push_back(pixel == kThumbnailKey ? 0 : kOpaque | pixel);
    }
    return keyed;
}

namespace {

// Cuts out every finish once without keeping anything, so that a mask the browser cannot
// show is refused before a file is written.
void CheckMasks(const SceneLibrary& library) {
    const TBitmap& base = library.BasePicture();
    for (const Surface& surface : library.Surfaces()) {
        const scene::SurfaceDescription& described = *surface.description;
        for (const SurfaceFinish& finish : surface.finishes) {
            const scene::FinishDescription& f = described.finishes[std::size_t(finish.row)];
            CutOut(*PictureOf(library.Collection(), described.mask),
                   *PictureOf(library.Collection(), f.texture), described.origin.X,
                   described.origin.Y, base.Width(), base.Height(), described.mask.name);
        }
    }
}

}  // namespace

WebSiteSize ExportWebSite(const SceneLibrary& library, const std::string& libraryFile,
                          const std::string& folder) {
    CheckMasks(library);
    SiteWriter site{fs::path(folder)};
    site.MakeFolder("thumbnails");
    site.MakeFolder("cutouts");
    TzrResourceCollection file;
    file.Open(libraryFile, true);

    const TBitmap& base = library.BasePicture();
    const std::vector<std::uint8_t> basePng =
        EncodePng(base, 9);  // once, and fetched first: smallest
    site.Write("base.png", AsText(basePng), true, false);

    // scene.json names the files, and so does scene.js, the page's copy of it; a script
    // holds up the page's load event until it has run, so the first picture is drawn before
    // the page says it is loaded. scene-inline.js, for file://, carries the base picture and
    // the thumbnails in it.
    json scene = {{"width", base.Width()}, {"height", base.Height()}, {"base", "base.png"}};
    if (library.Products() != nullptr) {
        scene["quote"] = WebQuoteTerms(library);
    }
    json sceneForScript = scene;
    sceneForScript["base"] = PngDataUrl(AsText(basePng));
    json surfaces = json::array();
    json surfacesForScript = json::array();
    const std::vector<Surface>& described = library.Surfaces();
    for (std::size_t s = 0; s < described.size(); ++s) {
        const scene::SurfaceDescription& surface = *described[s].description;
        json finishes = json::array();
        json finishesForScript = json::array();
        const TBitmap* mask = PictureOf(library.Collection(), surface.mask);
        for (const SurfaceFinish& finish : described[s].finishes) {
            const scene::FinishDescription& f = surface.finishes[std::size_t(finish.row)];
            const std::string stem = std::to_string(s + 1) + "-" + std::to_string(finish.row + 1);
            json entry = {{"code", finish.code}, {"name", f.ShownName()}, {"row", finish.row + 1}};
            if (library.Products() != nullptr) {
                entry["quote"] = WebFinishQuote(library, s, finish.row);
            }
            json entryForScript = entry;
            const std::vector<std::uint8_t> thumbnail = ThumbnailPng(file, f.thumbnail);
            if (!thumbnail.empty()) {
                const std::string name = "thumbnails/" + stem + ".png";
                site.Write(name, AsText(thumbnail), true, false);
                entry["thumbnail"] = name;
                entryForScript["thumbnail"] = PngDataUrl(AsText(thumbnail));
            }
            const TBitmap* texture = PictureOf(library.Collection(), f.texture);
            const Cutout cutout = CutOut(*mask, *texture, surface.origin.X, surface.origin.Y,
                                         base.Width(), base.Height(), surface.mask.name);
            if (!cutout.picture.pixels.empty()) {
                const std::string name = "cutouts/" + stem;
                const std::vector<std::uint8_t> png = EncodePngWithAlpha(cutout.picture);
                site.Write(name + ".png", AsText(png), false, false);
                site.Write(name + ".js",
                           "decorCutoutLoaded(" + ScriptJson(name + ".png") + ", " +
                               ScriptJson(PngDataUrl(AsText(png))) + ");\n",
                           false, false);
                entry["cutout"] = {{"png", name + ".png"},
                                   {"script", name + ".js"},
                                   {"x", cutout.x},
                                   {"y", cutout.y},
                                   {"width", cutout.picture.width},
                                   {"height", cutout.picture.height}};
                entryForScript["cutout"] = entry["cutout"];
            }
            finishes.push_back(std::move(entry));
            finishesForScript.push_back(std::move(entryForScript));
        }
        json surfaceEntry = {
            {"name", surface.tabName},
            {"displayName", surface.displayName.empty() ? surface.tabName : surface.displayName}};
        json surfaceForScript = surfaceEntry;
        surfaceEntry["finishes"] = std::move(finishes);
        surfaceForScript["finishes"] = std::move(finishesForScript);
        surfaces.push_back(std::move(surfaceEntry));
        surfacesForScript.push_back(std::move(surfaceForScript));
    }
    scene["surfaces"] = std::move(surfaces);
    sceneForScript["surfaces"] = std::move(surfacesForScript);
    site.Write("scene.json", scene.dump(1, '\t', false, json::error_handler_t::replace) + "\n",
               false, false);
    site.Write("scene.js", "decorSceneLoaded(" + ScriptJson(scene) + ");\n", true, false);
    site.Write("scene-inline.js", "decorSceneLoaded(" + ScriptJson(sceneForScript) + ");\n", false,
               true);
    for (const EmbeddedFile& asset : WebAssets()) {
        site.Write(std::string(asset.name), asset.bytes, true, true);
    }
    return site.Size();
}
