#include "tools/render/WebExport.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "imglib/MaskComposition.h"
#include "platform/core/Exception.h"
#include "platform/graphics/Bitmap.h"
#include "reslib/ResourceCollection.h"
#include "reslib/ResourceItem.h"
#include "scene/ThumbnailFormat.h"
#include "tools/cli/CliErrors.h"
#include "tools/render/OutputFile.h"
#include "tools/render/RenderErrors.h"
#include "tools/render/SceneLibrary.h"
#include "tools/render/WebAssets.h"
#include "tools/render/WebLevels.h"
#include "tools/render/WebQuote.h"
#include "tools/render/WebShop.h"
#include "tools/render/WebSwatches.h"

namespace fs = std::filesystem;

namespace render {

using nlohmann::json;

namespace {

// All 24 colour bits set. CutOut also uses it as the mask that keeps every bit of the picture.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kOpaque = 0xFF000000;
// The reduced levels' WebP quality: a phone's screen shows them smaller than their pixels.
constexpr int kLevelQuality = 80;

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Each group of three bytes, the last one perhaps short, gives four characters: 4 bytes need
    // (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // Bytes past the end count as zero bits. The cast stops a char above 127 from being
            // sign-extended over the bytes already in the word.
            word = word << 8 | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // A group of n bytes fills n + 1 digits and the rest is padding: the single byte 0x4D
            // makes the word 0x4D0000, whose first two digits are 19 and 16, hence "TQ==".
            text += k <= n ? kDigits[(word >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return text;
}

std::string PngDataUrl(std::string_view png) {
    return "data:image/png;base64," + Base64(png);
}

// Only a view: the vector must outlive its use.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// JSON for a script: names may hold any text, and "</script>" or a line separator must not
// end or break the script they stand in.
std::string ScriptJson(const json& value) {
    // The third argument escapes everything beyond ASCII, line separators included. The replace
    // handler puts a substitute for invalid UTF-8, where the default would throw.
    std::string text = value.dump(-1, ' ', true, json::error_handler_t::replace);
    std::string safe;
    safe.reserve(text.size());
    for (char c : text) {
        // In JSON a "<" can stand only inside a string, where the escape reads back as the same
        // character.
        if (c == '<') {
            safe += "\\u003c";
        } else {
            safe += c;
        }
    }
    return safe;
}

// A script that hands value to the script element that runs it, where decor-room.js takes it:
// no global name is needed, so several rooms on a page never meet.
std::string HandOverScript(const json& value) {
    // currentScript is set only while the script itself runs, so the event goes out at once, and a
    // listener must be in place before the script is loaded.
    return "document.currentScript.dispatchEvent(new CustomEvent(\"decor-data\", {detail: " +
           ScriptJson(value) + "}));\n";
}

// Writes the site's files and counts them.
class SiteWriter {
  public:
    explicit SiteWriter(fs::path folder) : folder_(std::move(folder)) {}

    void Write(const std::string& name, std::string_view bytes, bool firstView, bool fileView) {
        cli::WriteWholeFile((folder_ / name).string(), bytes, kOutputFile);
        const auto size = static_cast<std::int64_t>(bytes.size());
        size_.files += 1;
        size_.bytes += size;
        size_.firstViewBytes += firstView ? size : 0;
        size_.firstViewFileBytes += fileView ? size : 0;
    }
    void MakeFolder(const std::string& name) const {
        std::error_code error;
        fs::create_directories(folder_ / name, error);
        // create_directories accepts a folder that already exists, so a site can be written over
        // an earlier one. The second test catches a plain file under that name.
        if (error || !fs::is_directory(folder_ / name)) {
            throw cli::EFileError("cannot make the folder " + (folder_ / name).string() + ": " +
                                  (error ? error.message() : "a file of that name is in the way"));
        }
    }
    const WebSiteSize& Size() const { return size_; }

  private:
    fs::path folder_;
    WebSiteSize size_;
};

// Null both when the resource is missing and when it is something other than a picture.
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
        // A picture without pixels is refused like an object of another kind; a failure to decode
        // joins them in the message below.
        problem = picture == nullptr || picture->Empty() ? "it is no picture" : "";
    } catch (const Exception& e) {
        problem = e.Message();
    }
    if (!problem.empty()) {
        throw ERenderError("cannot decode the thumbnail \"" + thumbnail.name + "\": " + problem);
    }
    return codec::EncodePngWithAlpha(KeyedThumbnail(*picture));
}

// The bounding box of the pixels of a width x height grid for which keep(u, v) holds, or an
// empty rectangle.
template <typename Keep>
TRect BoundingBox(int width, int height, Keep keep) {
    // Starts inside out, so the first pixel found sets all four sides. Right and Bottom are
    // exclusive: the single pixel (3, 2) gives 3, 2, 4, 3. With no pixel found the box stays
    // inside out and becomes the zero rectangle.
    TRect box{width, height, 0, 0};
    for (int v = 0; v < height; ++v) {
        for (int u = 0; u < width; ++u) {
            if (keep(u, v)) {
                box = {std::min(box.Left, u), std::min(box.Top, v), std::max(box.Right, u + 1),
                       std::max(box.Bottom, v + 1)};
            }
        }
    }
    return IsEmpty(box) ? TRect{} : box;
}

}  // namespace

// Splits what the composition does to the picture into two layers. Pixels where nothing of the
// picture survives go to the opaque cut-out; pixels that keep some of its bits go to mix, where
// the result is (picture AND keep) OR set. Pixels it leaves alone are in neither, and a layer
// without pixels stays empty. Positions are in the picture's coordinates, not the mask's.
Cutout CutOut(const TBitmap& mask, const TBitmap& texture, int originX, int originY, int width,
              int height, const std::string& maskName) {
    Cutout cutout;
    // The part of the mask's rectangle on the picture.
    const int left = std::max(0, originX);
    const int top = std::max(0, originY);
    // Added in 64 bits, since origin plus width could pass the range of int before the minimum
    // cuts it down.
    const auto right =
        static_cast<int>(std::min<std::int64_t>(std::int64_t{originX} + mask.Width(), width));
    const auto bottom =
        static_cast<int>(std::min<std::int64_t>(std::int64_t{originY} + mask.Height(), height));
    // The mask lies wholly beside the picture, so both layers stay empty.
    if (left >= right || top >= bottom) {
        return cutout;
    }
    const int w = right - left;
    const int h = bottom - top;
    // The composition itself over a black and over a white picture. Its rule is bitwise, so
    // each bit of a result either is the picture's bit (0 over black, 1 over white) or is
    // the same over both: the picture's bits the rule keeps are the two results' XOR, the
    // bits it sets are the result over black.
    TBitmap overBlack;
    TBitmap overWhite;
    // Used as SetSize leaves it: the method rests on this picture being black, while overWhite is
    // filled explicitly.
    overBlack.SetSize(w, h);
    overWhite.SetSizeForOverwrite(w, h);
    std::fill_n(overWhite.Pixels(), overWhite.PixelCount(), kWhite);
    // Where the mask starts on the clipped canvas: 0 when it begins inside the picture, negative
    // when it begins before it. An origin of -10 gives left = 0 and at.X = -10, so the mask's
    // first ten columns fall outside.
    const TPoint at{originX - left, originY - top};
    ComposeThroughMask(overBlack.Canvas(), at, &mask, &texture, &mask);
    ComposeThroughMask(overWhite.Canvas(), at, &mask, &texture, &mask);
    const auto set = [&](int u, int v) { return overBlack.Pixel(u, v); };
    // If a pixel comes out as 0x40 over black and 0x4F over white, the XOR 0x0F marks the four
    // bits taken from the picture, and 0x40 is what the rule sets.
    const auto kept = [&](int u, int v) { return overBlack.Pixel(u, v) ^ overWhite.Pixel(u, v); };
    // Leaves out both extremes: 0 keeps nothing and belongs to the cut-out, kWhite keeps
    // everything and needs no layer.
    const auto mixes = [&](int u, int v) { return kept(u, v) != 0 && kept(u, v) != kWhite; };
    for (std::size_t i = 0; i < overBlack.PixelCount(); ++i) {
        // A bit that is 1 over black and 0 over white is the picture's bit inverted. Keep and set
        // can express a bit copied, cleared or set, but not that. The check also means that keep
        // and set never share a bit.
        if ((overBlack.Pixels()[i] & ~overWhite.Pixels()[i]) != 0) {
            throw ERenderError("the composition through the mask \"" + maskName +
                               "\" turns a bit of the picture over, which the web page cannot "
                               "show");
        }
    }

    const TRect opaque = BoundingBox(w, h, [&](int u, int v) { return kept(u, v) == 0; });
    if (!IsEmpty(opaque)) {
        cutout.x = left + opaque.Left;
        cutout.y = top + opaque.Top;
        cutout.picture.width = opaque.Right - opaque.Left;
        cutout.picture.height = opaque.Bottom - opaque.Top;
        for (int v = opaque.Top; v < opaque.Bottom; ++v) {
            for (int u = opaque.Left; u < opaque.Right; ++u) {
                // The box may enclose pixels that are not opaque. They are written as 0, fully
                // transparent, so the picture shows through.
                cutout.picture.pixels.push_back(kept(u, v) == 0 ? kOpaque | set(u, v) : 0);
            }
        }
    }
    const TRect mixed = BoundingBox(w, h, mixes);
    if (!IsEmpty(mixed)) {
        CutoutMix& mix = cutout.mix;
        mix.x = left + mixed.Left;
        mix.y = top + mixed.Top;
        mix.width = mixed.Right - mixed.Left;
        mix.height = mixed.Bottom - mixed.Top;
        // Outside the mixed pixels: keep everything, set nothing, which leaves the picture
        // (and the cut-out drawn before) as it is.
        mix.keep.assign(std::size_t(mix.width) * std::size_t(mix.height), kWhite);
        mix.set.assign(mix.keep.size(), 0);
        // Runs on across rows without a reset, as keep and set are stored row by row like the box
        // being walked.
        std::size_t i = 0;
        for (int v = mixed.Top; v < mixed.Bottom; ++v) {
            for (int u = mixed.Left; u < mixed.Right; ++u, ++i) {
                if (mixes(u, v)) {
                    mix.keep[i] = kept(u, v);
                    mix.set[i] = set(u, v);
                }
            }
        }
    }
    return cutout;
}

// Stacks the two halves of a mix in one picture, keep above set, so that a page fetches a single
// file. A 10 x 4 mix becomes 10 x 8, with keep in rows 0 to 3 and set in rows 4 to 7.
std::unique_ptr<TBitmap> MixPicture(const CutoutMix& mix) {
    auto picture = std::make_unique<TBitmap>();
    // The two copies below fill every pixel, since keep and set each hold width x height values.
    picture->SetSizeForOverwrite(mix.width, 2 * mix.height);
    std::copy(mix.keep.begin(), mix.keep.end(), picture->Pixels());
    std::copy(mix.set.begin(), mix.set.end(), picture->Pixels() + mix.keep.size());
    return picture;
}

codec::AlphaPicture KeyedThumbnail(const TBitmap& thumbnail) {
    codec::AlphaPicture keyed{thumbnail.Width(), thumbnail.Height(), {}};
    keyed.pixels.reserve(thumbnail.PixelCount());
    for (std::size_t i = 0; i < thumbnail.PixelCount(); ++i) {
        const std::uint32_t pixel = thumbnail.Pixels()[i];
        // The comparison is exact: a colour merely close to the key stays opaque.
        keyed.pixels.push_back(pixel == scene::kThumbnailKeyColor ? 0 : kOpaque | pixel);
    }
    return keyed;
}

// libraryFile must be the file that library was read from. Masks, textures and the base come from
// library's memory, while thumbnails, swatches and shop data are read from the file again, and the
// two are matched by the resource names in the description.
WebSiteSize ExportWebSite(const SceneLibrary& library, const std::string& libraryFile,
                          const std::string& folder) {
    SiteWriter site{fs::path(folder)};
    site.MakeFolder("thumbnails");
    site.MakeFolder("cutouts");
    site.MakeFolder("swatches");
    TzrResourceCollection file;
    file.Open(libraryFile, true);
    const WebSwatches swatches(file);

    const TBitmap& base = library.BasePicture();
    const std::vector<std::uint8_t> basePng =
        codec::EncodePng(base, 9);  // once, and fetched first: smallest
    site.Write("base.png", AsText(basePng), true, false);

    // scene.json names the files, and so does scene.js, the page's copy of it; a script
    // holds up the page's load event until it has run, so the first picture is drawn before
    // the page says it is loaded. scene-inline.js, for file://, carries the base picture and
    // the thumbnails in it.
    json scene = {{"width", base.Width()}, {"height", base.Height()}, {"base", "base.png"}};
    // Without product data neither the scene nor its finishes get quote fields.
    if (library.Products() != nullptr) {
        scene["quote"] = WebQuoteTerms(library);
    }
    // The reduced levels (WebLevels.h), for a browser on a web server showing the picture
    // smaller than its own pixels.
    const std::vector<WebLevel> levels = ReducedLevels(base.Width(), base.Height());
    const auto levelFolder = [](const WebLevel& level) {
        return "levels/" + std::to_string(level.scale) + "/";
    };
    // With no reduced levels, no folder is made and the "levels" key is left out altogether.
    if (!levels.empty()) {
        json entries = json::array();
        for (const WebLevel& level : levels) {
            site.MakeFolder(levelFolder(level));
            const LevelFile reduced = SmallerLevelFile(ReduceBase(base, level), kLevelQuality);
            // Named after encoding, because the extension depends on the format that
            // SmallerLevelFile chose.
            const std::string name = levelFolder(level) + "base" + reduced.extension;
            site.Write(name, AsText(reduced.bytes), false, false);
            entries.push_back({{"scale", level.scale},
                               {"width", level.width},
                               {"height", level.height},
                               {"base", name}});
        }
        scene["levels"] = std::move(entries);
    }
    // Copied once the quote terms and levels are in, so both trees have them. Whatever is added to
    // scene after this must be added to the copy as well.
    json sceneForScript = scene;
    sceneForScript["base"] = PngDataUrl(AsText(basePng));
    json surfaces = json::array();
    json surfacesForScript = json::array();
    const std::vector<Surface>& described = library.Surfaces();
    for (std::size_t s = 0; s < described.size(); ++s) {
        const scene::SurfaceDescription& surface = *described[s].description;
        json finishes = json::array();
        json finishesForScript = json::array();
        // Null when the library lacks the mask. Such a surface has no finishes, so the loop that
        // dereferences it does not run.
        const TBitmap* mask = PictureOf(library.Collection(), surface.mask);
        for (const RenderableFinish& finish : described[s].finishes) {
            const scene::FinishDescription& f = surface.finishes[std::size_t(finish.row)];
            // Both numbers count from 1 and come from the description: surface 0, row 2 gives
            // "1-3". Finishes that were left out leave gaps, and the other names do not shift.
            const std::string stem = std::to_string(s + 1) + "-" + std::to_string(finish.row + 1);
            json entry = {{"code", finish.code}, {"name", f.ShownName()}, {"row", finish.row + 1}};
            if (library.Products() != nullptr) {
                entry["quote"] = WebFinishQuote(library, s, finish.row);
                entry["product"] = WebFinishProduct(library, s, finish.row);
            }
            // The trees part here: thumbnails become a file name in one and a data URL in the
            // other. Fields added later have to go into both.
            json entryForScript = entry;
            const std::vector<std::uint8_t> thumbnail = ThumbnailPng(file, f.thumbnail);
            if (!thumbnail.empty()) {
                const std::string name = "thumbnails/" + stem + ".png";
                site.Write(name, AsText(thumbnail), true, false);
                entry["thumbnail"] = name;
                entryForScript["thumbnail"] = PngDataUrl(AsText(thumbnail));
            }
            if (std::optional<WebSwatches::Entry> swatch =
                    swatches.For(f.texture.name, "swatches/" + stem + ".png")) {
                site.Write("swatches/" + stem + ".png", AsText(swatch->png), false, false);
                // Copied here and moved in the next statement, so the order of the two matters.
                entry["swatch"] = swatch->json;
                entryForScript["swatch"] = std::move(swatch->json);
            }
            const TBitmap* texture = PictureOf(library.Collection(), f.texture);
            // Neither pointer can be null: a finish is listed only after SceneLibrary has taken
            // both its mask and its texture.
            const Cutout cutout = CutOut(*mask, *texture, surface.origin.X, surface.origin.Y,
                                         base.Width(), base.Height(), surface.mask.name);
            if (!cutout.picture.pixels.empty()) {
                const std::string name = "cutouts/" + stem;
                const std::vector<std::uint8_t> png = codec::EncodePngWithAlpha(cutout.picture);
                site.Write(name + ".png", AsText(png), false, false);
                // The same picture once more as a script, which hands over an array of two
                // strings, the PNG's name and its data URL, so that the receiver can tell which
                // picture has come.
                site.Write(name + ".js", HandOverScript({name + ".png", PngDataUrl(AsText(png))}),
                           false, false);
                entry["cutout"] = {{"png", name + ".png"},
                                   {"script", name + ".js"},
                                   {"x", cutout.x},
                                   {"y", cutout.y},
                                   {"width", cutout.picture.width},
                                   {"height", cutout.picture.height}};
                // The inline tree names the files too: cut-outs are not embedded, which keeps
                // scene-inline.js from growing with every finish's layers.
                entryForScript["cutout"] = entry["cutout"];
            }
            if (!cutout.mix.keep.empty()) {
                const std::string name = "cutouts/" + stem + "-mix";
                const std::vector<std::uint8_t> png = codec::EncodePng(*MixPicture(cutout.mix), 9);
                site.Write(name + ".png", AsText(png), false, false);
                site.Write(name + ".js", HandOverScript({name + ".png", PngDataUrl(AsText(png))}),
                           false, false);
                entry["mix"] = {{"png", name + ".png"},      {"script", name + ".js"},
                                {"x", cutout.mix.x},         {"y", cutout.mix.y},
                                {"width", cutout.mix.width}, {"height", cutout.mix.height}};
                entryForScript["mix"] = entry["mix"];
            }
            // A finish with neither layer changes nothing on the picture, so there is nothing to
            // reduce.
            if (!levels.empty() && (entry.contains("cutout") || entry.contains("mix"))) {
                json layers = json::array();
                for (const WebLevel& level : levels) {
                    // Takes the full cut-out with the base, so one reduced picture stands for both
                    // the opaque and the mixed pixels.
                    const ReducedLayer layer = ReduceFinish(base, cutout, level);
                    const LevelFile reduced = SmallerLevelFile(layer.picture, kLevelQuality);
                    const std::string name = levelFolder(level) + stem + reduced.extension;
                    site.Write(name, AsText(reduced.bytes), false, false);
                    // An entry carries no scale. It belongs to the scene's level at the same
                    // position, so both lists must follow the order of levels.
                    layers.push_back({{"file", name},
                                      {"x", layer.x},
                                      {"y", layer.y},
                                      {"width", layer.picture.width},
                                      {"height", layer.picture.height}});
                }
                entry["levels"] = layers;
                entryForScript["levels"] = std::move(layers);
            }
            finishes.push_back(std::move(entry));
            finishesForScript.push_back(std::move(entryForScript));
        }
        // The tab name stands in when a surface has no display name, so "displayName" is set in
        // either case.
        json surfaceEntry = {
            {"name", surface.tabName},
            {"displayName", surface.displayName.empty() ? surface.tabName : surface.displayName}};
        json surfaceForScript = surfaceEntry;
        surfaceEntry["finishes"] = std::move(finishes);
        surfaceForScript["finishes"] = std::move(finishesForScript);
        surfaces.push_back(std::move(surfaceEntry));
        surfacesForScript.push_back(std::move(surfaceForScript));
    }
    // Optional: a library without shop data leaves the key out of both trees.
    if (const std::optional<WebShop> shop = ShopForWeb(file)) {
        scene["shop"] = shop->entry;
        sceneForScript["shop"] = shop->entry;
        if (!shop->logoPng.empty()) {
            site.Write(kWebShopLogo, AsText(shop->logoPng), true, false);
            // Replaces just the logo in the inline tree; the rest of the shop entry stays the same
            // in both.
            sceneForScript["shop"]["logo"] = PngDataUrl(AsText(shop->logoPng));
        }
    }
    // Moved in last, after which both trees are complete and can be written.
    scene["surfaces"] = std::move(surfaces);
    sceneForScript["surfaces"] = std::move(surfacesForScript);
    // Indented, and with text beyond ASCII left as it is, since this copy does not stand in a
    // script. Invalid UTF-8 is replaced here too, so that one bad name does not stop the export.
    site.Write("scene.json", scene.dump(1, '\t', false, json::error_handler_t::replace) + "\n",
               false, false);
    site.Write("scene.js", HandOverScript(scene), true, false);
    site.Write("scene-inline.js", HandOverScript(sceneForScript), false, true);
    for (const EmbeddedFile& asset : WebAssets()) {
        const bool page = asset.name != "embed.html";  // embed.html is for the shop's web team
        // The page's own files are needed either way, so they count towards both sums.
        site.Write(std::string(asset.name), asset.bytes, page, page);
    }
    return site.Size();
}

}  // namespace render
