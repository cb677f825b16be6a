/*
 * Builds a scene library from a manifest: reads the photograph, cuts each surface out by its mask,
 * draws each finish as a texture and a thumbnail, and writes it all as named resources. BuildScene
 * first prepares what needs no texture, namely the regions, names, scene text, product data and
 * shop, and reckons the size. It then writes inside a cli::ReplaceFile callback, drawing one
 * texture at a time. PreparedSurface carries a surface's state between these steps, and its names
 * must be set before a text that mentions them is encoded.
 */
#include "tools/decorscene/SceneBuild.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include "codec/PictureEncoders.h"
#include "codec/PictureReader.h"
#include "kitchen/FinishNames.h"
#include "kitchen/KitchenCatalogue.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "reslib/LibraryFormat.h"
#include "reslib/LibraryStreamWriter.h"
#include "scene/FinishSwatch.h"
#include "scene/LibraryQuote.h"
#include "scene/LibraryScene.h"
#include "scene/ShopIdentity.h"
#include "tools/cli/ReplaceFile.h"
#include "tools/decorscene/DecorSceneErrors.h"
#include "tools/decorscene/FinishPattern.h"
#include "tools/decorscene/ProductData.h"
#include "tools/decorscene/SceneManifest.h"
#include "tools/decorscene/Swatch.h"
#include "tools/decorscene/Thumbnail.h"

namespace decorscene {

namespace {

// The base picture has the demo's name, and every picture but a JPEG texture the demo's type.
const std::string kBaseName(kitchen::kBaseImage);
const std::string kBitmapType(kitchen::kResourceType);
// What a JPEG texture is reckoned to take of its 24-bit bitmap before it is encoded.
constexpr double kJpegShare = 0.35;
// The square marked about a surface pixel reaches this far each way, so a lone pixel marks 5 x 5.
constexpr int kRingPixels = 2;
// The product data's resource, as the scene module reads it.
const std::string kProductsName(scene::kProductsResource);
const std::string kProductsType(scene::kProductsType);

// The spec points into the caller's manifest, which must outlive this. The region and the mask
// cover the same rectangle of the photograph, and the described finishes run parallel to
// spec->finishes.
struct PreparedSurface {
    const SurfaceSpec* spec = nullptr;
    SurfaceRegion region;
    std::unique_ptr<TBitmap> mask = std::make_unique<TBitmap>();  // cropped, black and white
    // Its resources' names and what the scene description says of them.
    scene::SurfaceDescription described;
};

// A 24-bit BMP has 54 bytes of headers and rows padded to a multiple of four. A width of 5 gives
// 15 bytes, padded to 16, so 5 x 2 pixels take 54 + 32 = 86. The 64-bit arithmetic keeps large
// pictures from overflowing.
std::int64_t BitmapFileSize(int width, int height) {
    const std::int64_t stride = (3 * std::int64_t{width} + 3) / 4 * 4;
    return 54 + stride * height;
}

std::vector<std::uint8_t> BitmapFile(const TBitmap& bitmap) {
    return codec::EncodeBmp(bitmap);
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Adds the manifest's place to a reading error, so the message tells which key named the file.
void ReadAt(const ManifestPlace& place, const std::string& path, TBitmap& bitmap) {
    try {
        codec::ReadPicture(path, bitmap);
    } catch (const Exception& e) {
        throw EManifestError(place.Say("cannot read " + path + ": " + e.Message()));
    }
}

// Weighs the 8-bit levels as they stand, not linear light, so the cut is at half the grey scale:
// grey 127 is surface and grey 128 is not. The weights add up to 10000, so a grey keeps its own
// level.
bool IsSurface(TColor c) {
    return (RedOf(c) * 2126 + GreenOf(c) * 7152 + BlueOf(c) * 722) / 10000 < 128;
}

// The full-size mask lives only for this call; the cropped copy in s.mask is what later steps use.
// The spec is kept by address, so it must not be a temporary.
PreparedSurface Prepare(const SurfaceSpec& spec, const TBitmap& photo, std::ostream* notes) {
    PreparedSurface s;
    s.spec = &spec;
    TBitmap mask;
    ReadAt(spec.maskPlace, spec.mask, mask);
    bool grey = false;
    s.region = PrepareSurfaceRegion(spec, photo, mask, *s.mask, grey);
    if (grey && notes != nullptr) {
        *notes << "decorscene: note: " << spec.maskPlace.Say("the mask is grey; cut at 50 %")
               << "\n";
    }
    return s;
}

}  // namespace

// Scans the mask for the box around its dark pixels, crops mask and light to that box, turns the
// light into factors around a reference, and finds the map from photograph pixels to the surface's
// plane in millimetres. Mask and photograph must have equal sides, since one pair of coordinates
// addresses both.
SurfaceRegion PrepareSurfaceRegion(const SurfaceSpec& spec, const TBitmap& photo,
                                   const TBitmap& mask, TBitmap& cropped, bool& grey) {
    if (mask.Width() != photo.Width() || mask.Height() != photo.Height()) {
        throw EManifestError(spec.maskPlace.Say(
            "the mask is " + std::to_string(mask.Width()) + " x " + std::to_string(mask.Height()) +
            " pixels, the photograph " + std::to_string(photo.Width()) + " x " +
            std::to_string(photo.Height())));
    }
    // Starts as an inside-out box that the first surface pixel sets on all four sides. If right is
    // still -1 after the scan, there was no such pixel.
    int left = mask.Width(), top = mask.Height(), right = -1, bottom = -1;
    grey = false;
    for (int y = 0; y < mask.Height(); ++y) {
        const std::uint32_t* row = mask.ScanLine(y);
        for (int x = 0; x < mask.Width(); ++x) {
            const TColor c = row[x];
            grey = grey || (c != clBlack && c != clWhite);
            if (IsSurface(c)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        throw EManifestError(spec.maskPlace.Say("the mask has no black pixel: no surface"));
    }
    SurfaceRegion r;
    r.left = left;
    r.top = top;
    // Both edges are inclusive, so columns 10 to 19 make a width of 10.
    r.width = right - left + 1;
    r.height = bottom - top + 1;
    cropped.SetSizeForOverwrite(r.width, r.height);
    const std::size_t count = static_cast<std::size_t>(r.width) * r.height;
    r.needed.assign(count, 0);
    std::vector<float> inside;
    r.light.resize(count);
    for (int y = 0; y < r.height; ++y) {
        const std::uint32_t* from = mask.ScanLine(top + y) + left;
        std::uint32_t* to = cropped.ScanLine(y);
        const std::uint32_t* photoRow = photo.ScanLine(top + y) + left;
        for (int x = 0; x < r.width; ++x) {
            const bool surface = IsSurface(from[x]);
            to[x] = surface ? clBlack : clWhite;
            const float luminance = Luminance(ToLinear(photoRow[x]));
            // Light is kept for every pixel of the box, since the ring outside the mask is drawn
            // as well. The median below takes the surface's own pixels alone.
            r.light[static_cast<std::size_t>(y) * r.width + x] = luminance;
            if (surface) {
                inside.push_back(luminance);
                // The pixel and a ring about it are drawn in full.
                for (int yy = std::max(0, y - kRingPixels);
                     yy <= std::min(r.height - 1, y + kRingPixels); ++yy) {
                    std::uint8_t* needed = r.needed.data() + static_cast<std::size_t>(yy) * r.width;
                    // The end is exclusive, hence the + 1, and both ends are clipped to the row so
                    // that a surface touching the box's edge stays inside the buffer.
                    std::fill(needed + std::max(0, x - kRingPixels),
                              needed + std::min(r.width, x + kRingPixels + 1), std::uint8_t{1});
                }
            }
        }
    }
    float reference = 0;
    if (spec.reference) {
        reference = Luminance(ToLinear(*spec.reference));
    } else {
        // Takes the middle value by rank, the third smallest of four, so a few highlights or deep
        // shadows hardly move it. There is at least one value, because an empty mask was refused
        // above. nth_element reorders the vector, which no longer matters here.
        auto middle = inside.begin() + static_cast<std::ptrdiff_t>(inside.size() / 2);
        std::nth_element(inside.begin(), middle, inside.end());
        reference = *middle;
    }
    // A black photographed surface has no light to keep: it is lit evenly.
    const float shading = reference > 0 ? static_cast<float>(spec.shading) : 0.0f;
    for (float& l : r.light) {
        // A factor of 1 is the reference light, and shading scales the distance from it. With a
        // reference of 0.4, a pixel at 0.2 and a shading of 0.5 it is 1 + 0.5 * (0.5 - 1) = 0.75;
        // a shading of 0 gives 1 everywhere.
        l = reference > 0 ? 1.0f + shading * (l / reference - 1.0f) : 1.0f;
    }

    Homography toImage;
    if (spec.corners) {
        const auto h = Homography::FromRectangle(spec.widthMm, spec.heightMm, *spec.corners);
        if (!h) {
            throw EManifestError(spec.cornersPlace.Say("the corners do not fix a perspective"));
        }
        toImage = *h;
    } else {
        // Without corners the plane is taken as seen straight on, with one scale, set out from the
        // box's lower left corner.
        toImage = Homography::Flat(left, top + r.height, spec.mmPerPixel);
    }
    // The maps above lead from the plane to the image; drawing and measuring start from a pixel,
    // so they need the inverse.
    const auto toPlane = toImage.Inverse();
    if (!toPlane) {
        throw EManifestError(spec.cornersPlace.Say("the corners do not fix a perspective"));
    }
    // The matrix is fixed only up to a factor: make w positive on the surface's side.
    PointD centre{};
    // Any point known to be on the visible side would do to test the sign: the mean of the
    // corners, or the middle of the box.
    if (spec.corners) {
        for (const PointD& p : *spec.corners) {
            centre.x += p.x / 4;
            centre.y += p.y / 4;
        }
    } else {
        centre = {left + r.width / 2.0, top + r.height / 2.0};
    }
    double w = 0;
    toPlane->Apply(centre, &w);
    auto m = toPlane->Matrix();
    // Negating all nine entries changes no mapped point, since the factor cancels in the division
    // by w, but it flips the sign of w. After this, that sign tells the visible side from the part
    // past the horizon.
    if (w < 0) {
        for (double& v : m) {
            v = -v;
        }
    }
    r.toPlane = Homography(m);
    return r;
}

namespace {

// The first ASCII letter of the surface's name, lower case, or the next letter no earlier
// surface has taken.
std::string ThumbnailPrefix(const std::string& name, std::set<char>& taken) {
    // Stands in when the name has no ASCII letter. Otherwise setting bit 0x20 lowers the letter's
    // case.
    char letter = 's';
    for (char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            letter = static_cast<char>(c | 0x20);
            break;
        }
    }
    // "Wall" takes w, so a later "Worktop" moves on to x; after z comes a. Once all 26 are taken
    // the loop ends where it began and the letter is shared, and NameResources still keeps the
    // numbered names apart.
    for (int i = 0; i < 26 && taken.count(letter); ++i) {
        letter = static_cast<char>(letter == 'z' ? 'a' : letter + 1);
    }
    taken.insert(letter);
    return std::string(1, letter);
}

// Gives each surface its mask, texture and thumbnail names and copies the tab, name and origin
// into its description. It must run before the description is encoded or the product data is
// gathered, as both copy these names.
void NameResources(std::vector<PreparedSurface>& surfaces, bool lossless) {
    std::set<char> taken;
    std::set<std::string> used = {kBaseName};
    for (std::size_t k = 0; k < surfaces.size(); ++k) {
        PreparedSurface& s = surfaces[k];
        scene::SurfaceDescription& d = s.described;
        const std::string number = std::to_string(k + 1);
        d.tabName = s.spec->tab;
        d.displayName = s.spec->name;
        d.mask = {"surface" + number + "-mask", kBitmapType, ""};
        d.origin = {s.region.left, s.region.top};
        used.insert(d.mask.name);
        for (std::size_t i = 0; i < s.spec->finishes.size(); ++i) {
            const FinishSpec& f = s.spec->finishes[i];
            scene::FinishDescription finish;
            // The texture item's description holds the finish's name too.
            finish.texture = {"surface" + number + "-texture" + std::to_string(i + 1),
                              lossless ? kBitmapType : "jpg", f.name};
            finish.name = f.name;
            used.insert(finish.texture.name);
            d.finishes.push_back(std::move(finish));
        }
    }
    // Thumbnails last: the chosen ones first, each checked against every other name, then
    // the others in the names left free.
    for (const PreparedSurface& s : surfaces) {
        for (const FinishSpec& f : s.spec->finishes) {
            // The insert fails if the name is present already, so two finishes choosing the same
            // thumbnail name are caught too. All surfaces pass here before a name is made up, so a
            // made-up name cannot take a chosen one.
            if (!f.thumbnail.empty() && !used.insert(f.thumbnail).second) {
                throw EManifestError(f.thumbnailPlace.Say("the name " + f.thumbnail +
                                                          " is taken by another resource"));
            }
        }
    }
    for (PreparedSurface& s : surfaces) {
        const std::string prefix = ThumbnailPrefix(s.spec->name, taken);
        for (std::size_t i = 0; i < s.spec->finishes.size(); ++i) {
            std::string name = s.spec->finishes[i].thumbnail;
            if (name.empty()) {
                // The finish's number, or the next one no other resource has taken.
                for (std::size_t n = i + 1; name.empty() || used.count(name) != 0; ++n) {
                    name = prefix + std::to_string(n);
                }
                used.insert(name);
            }
            s.described.finishes[i].thumbnail = {name, kBitmapType, ""};
        }
    }
}

// Everything but the JPEG textures exactly; those at kJpegShare of their bitmap.
// The swatch's keys as the library keeps them (scene/FinishSwatch.h), its picture stored as
// the resource picture.
scene::FinishSwatch SwatchKeys(const FinishSpec& f, const std::string& texture,
                               const std::string& picture) {
    // Filled by position, so the order must follow the members of scene::FinishSwatch.
    return {texture,    picture,   f.widthMm,     f.heightMm, LayoutName(f.layout),
            f.rotation, f.groutMm, f.groutColour, f.seed};
}

// The swatch picture's resource beside its finish's texture: surfaceK-swatchI.
std::string SwatchName(const std::string& texture) {
    // "surface1-texture12" becomes "surface1-swatch12"; the 8 is the length of "-texture". The
    // name must contain that part, as those made by NameResources do.
    const std::size_t at = texture.rfind("-texture");
    return texture.substr(0, at) + "-swatch" + texture.substr(at + 8);
}

// The shop's resources (scene/ShopIdentity.h): its text, and its logo as a bitmap when it
// has one; none without [shop].
struct ShopResources {
    std::vector<std::uint8_t> text;
    // Empty when the shop has no logo, which is how BuildScene decides whether to write one.
    std::vector<std::uint8_t> logo;
};
constexpr int kMaxLogoSide = 1024;

// Runs before the output is opened, so an unreadable or oversized logo stops the build early. The
// identity starts without a logo name and gets the resource's name once the picture has been
// accepted.
std::optional<ShopResources> PrepareShop(const std::optional<ShopSpec>& spec) {
    if (!spec) {
        return std::nullopt;
    }
    ShopResources shop;
    scene::ShopIdentity identity{spec->name, spec->accent, spec->link, ""};
    if (!spec->logo.empty()) {
        TBitmap logo;
        ReadAt(spec->logoPlace, spec->logo, logo);
        if (logo.Width() > kMaxLogoSide || logo.Height() > kMaxLogoSide) {
            throw EManifestError(
                spec->logoPlace.Say("the logo is " + std::to_string(logo.Width()) + " x " +
                                    std::to_string(logo.Height()) + " pixels; at most " +
                                    std::to_string(kMaxLogoSide) + " a side is taken"));
        }
        shop.logo = BitmapFile(logo);
        identity.logo = scene::kShopLogoResource;
    }
    shop.text = Bytes(scene::EncodeShop(identity));
    return shop;
}

// An estimate made before a texture is drawn. Bitmap sizes follow from their sides, while a JPEG
// is taken as a share of its bitmap: 1,000,000 bytes count as 350,000. That share can be off
// either way, so the real sizes are checked again while writing.
std::int64_t ReckonSize(const TBitmap& photo, const std::vector<PreparedSurface>& surfaces,
                        const SceneManifest& m, std::int64_t textTail) {
    std::int64_t size = zrformat::kHeaderSize + 4;
    const auto entry = [&size](const std::string& name, const std::string& type,
                               std::int64_t bytes) {
        size += bytes + zrformat::EntrySize(name, type);
    };
    entry(kBaseName, kBitmapType, BitmapFileSize(photo.Width(), photo.Height()));
    for (const PreparedSurface& s : surfaces) {
        const std::int64_t bitmap = BitmapFileSize(s.region.width, s.region.height);
        entry(s.described.mask.name, s.described.mask.type, bitmap);
        for (const scene::FinishDescription& f : s.described.finishes) {
            entry(f.texture.name, f.texture.type,
                  m.lossless ? bitmap
                             : static_cast<std::int64_t>(static_cast<double>(bitmap) * kJpegShare));
            entry(f.thumbnail.name, f.thumbnail.type,
                  BitmapFileSize(kThumbnailWidth, kThumbnailHeight));
        }
    }
    return size + textTail;
}

// The library's product data, each surface's area measured from its mask; a note for each
// mask that reaches past its plane's horizon, whose part there is left out of the area.
std::string ProductsOf(const SceneManifest& manifest, const std::vector<PreparedSurface>& surfaces,
                       std::ostream* notes) {
    // Both lists are filled in surface order, and the names in finish order, because
    // LibraryProductText finds them by index.
    std::vector<std::vector<std::string>> thumbnails;
    std::vector<MeasuredArea> measured;
    for (const PreparedSurface& s : surfaces) {
        std::vector<std::string>& names = thumbnails.emplace_back();
        for (const scene::FinishDescription& f : s.described.finishes) {
            names.push_back(f.thumbnail.name);
        }
        // The mask is cropped, so its left and top are passed along to get back to the
        // photograph's coordinates, which toPlane expects.
        measured.push_back(MeasureArea(*s.mask, s.region.left, s.region.top, s.region.toPlane));
        // No note when the manifest gives the area, since the measured one is not used then.
        if (measured.back().pastHorizon > 0 && notes != nullptr && !s.spec->areaM2) {
            *notes << "decorscene: note: "
                   << s.spec->maskPlace.Say(std::to_string(measured.back().pastHorizon) +
                                            " pixels of the mask lie past the plane's horizon "
                                            "and are left out of its area")
                   << "\n";
        }
    }
    return LibraryProductText(manifest, thumbnails, measured);
}

std::string Mebibytes(std::int64_t bytes) {
    // Adding 2^19, half a mebibyte, before the shift rounds to the nearest: 1,572,864 bytes, which
    // is 1.5 MiB, shows as 2.
    return std::to_string(bytes) + " bytes (" + std::to_string((bytes + (1 << 19)) >> 20) + " MiB)";
}

}  // namespace

// Works in two stages: up to the size check nothing touches the output, and after it the resources
// are drawn and added one after another. A surface's swatch files are opened in the second stage,
// so a bad one ends the build midway through writing.
BuildResult BuildScene(const SceneManifest& manifest, const std::string& output,
                       const BuildOptions& options) {
    TBitmap photo;
    ReadAt(manifest.photographPlace, manifest.photograph, photo);
    std::vector<PreparedSurface> surfaces;
    surfaces.reserve(manifest.surfaces.size());
    for (const SurfaceSpec& spec : manifest.surfaces) {
        surfaces.push_back(Prepare(spec, photo, options.notes));
    }
    NameResources(surfaces, manifest.lossless);
    scene::SceneDescription description;
    description.base = {kBaseName, kBitmapType, ""};
    std::string finishes;  // the finishes' names once more, for programs that predate the scene
    for (const PreparedSurface& s : surfaces) {
        description.surfaces.push_back(s.described);
        for (const scene::FinishDescription& f : s.described.finishes) {
            // Finishes without a name add nothing to this list.
            if (!f.name.empty()) {
                kitchen::AppendFinishName(finishes, f.thumbnail.name, f.name);
            }
        }
    }
    // The manifest's names hold no TAB or line break, which the scene text could not carry.
    const scene::SceneResources described = scene::EncodeScene(description);
    const std::string products = ProductsOf(manifest, surfaces, options.notes);
    const std::string finishesName(kitchen::kFinishNamesResource);
    const std::string finishesType(kitchen::kFinishNamesType);
    const std::string sceneName(scene::kSceneResource);
    const std::string textType(scene::kSceneTextType);
    const std::string layersType(scene::kSceneLayersType);
    const std::optional<ShopResources> shop = PrepareShop(manifest.shop);
    const std::string shopName(scene::kShopResource);
    const std::string shopType(scene::kShopType);
    const std::string logoName(scene::kShopLogoResource);
    const std::int64_t shopBytes =
        shop ? static_cast<std::int64_t>(shop->text.size() + shop->logo.size()) +
                   zrformat::EntrySize(shopName, shopType) +
                   (shop->logo.empty() ? 0 : zrformat::EntrySize(logoName, kBitmapType))
             : 0;
    // The bytes of the text resources, each with its entry's overhead; product data and shop count
    // when they will be written.
    const std::int64_t tail =
        static_cast<std::int64_t>(finishes.size() + described.text.size() +
                                  described.layers.size()) +
        zrformat::EntrySize(finishesName, finishesType) + zrformat::EntrySize(sceneName, textType) +
        zrformat::EntrySize(sceneName, layersType) +
        (products.empty() ? 0
                          : static_cast<std::int64_t>(products.size()) +
                                zrformat::EntrySize(kProductsName, kProductsType)) +
        shopBytes;
    const std::int64_t reckoned = ReckonSize(photo, surfaces, manifest, tail);
    // Stops before the slow drawing begins. A library reckoned at exactly the limit is let
    // through.
    if (reckoned > options.maxBytes) {
        throw ESceneBuildError("the library would be " + Mebibytes(reckoned) + ", more than the " +
                               Mebibytes(options.maxBytes) +
                               " a library can hold; nothing was written");
    }

    // Decided here because the photograph is emptied inside the callback, where its pixel count
    // would no longer tell. Smaller pictures build without progress calls.
    const bool showProgress =
        options.progress && static_cast<std::int64_t>(photo.PixelCount()) >= options.progressPixels;
    int total = 0;
    for (const PreparedSurface& s : surfaces) {
        total += static_cast<int>(s.spec->finishes.size());
    }
    BuildResult result;
    // The "nothing was written" messages in here rely on ReplaceFile leaving the output as it was
    // when the callback throws.
    cli::ReplaceFile(output, [&](TStream& stream) {
        LibraryStreamWriter writer(stream);
        const auto add = [&](const std::string& name, const std::string& type,
                             const std::vector<std::uint8_t>& bytes) {
            // Tests the real encoded size before each resource goes in, which catches JPEGs larger
            // than their reckoned share.
            if (writer.Size() + static_cast<std::int64_t>(bytes.size()) > options.maxBytes) {
                throw ESceneBuildError(
                    "the library outgrows " + Mebibytes(options.maxBytes) + " at " + name + " (" +
                    Mebibytes(writer.Size() + static_cast<std::int64_t>(bytes.size())) +
                    " so far); nothing was written");
            }
            writer.Add(name, type, bytes);
        };
        add(kBaseName, kBitmapType, BitmapFile(photo));
        photo.SetSize(0, 0);  // no longer needed: the light is in the regions
        // Thumbnails are drawn beside their textures, while swatch and pattern are at hand, but
        // held back and written after all the textures.
        std::vector<std::vector<std::uint8_t>> thumbnails;
        std::vector<scene::FinishSwatch> swatchKeys;
        int done = 0;
        for (const PreparedSurface& s : surfaces) {
            add(s.described.mask.name, s.described.mask.type, BitmapFile(*s.mask));
            for (std::size_t i = 0; i < s.spec->finishes.size(); ++i) {
                const FinishSpec& f = s.spec->finishes[i];
                // Both stay null for a colour finish, and that is how SynthesizeTexture and
                // RenderThumbnail are told to use the flat colour.
                std::unique_ptr<Swatch> swatch;
                std::unique_ptr<FinishPattern> pattern;
                if (!f.colour) {
                    TBitmap picture;
                    ReadAt(f.swatchPlace, f.swatch, picture);
                    // Checked right after reading, before the Swatch is made from the picture.
                    if (picture.Width() > kMaxSwatchSide || picture.Height() > kMaxSwatchSide) {
                        throw EManifestError(f.swatchPlace.Say(
                            "the swatch is " + std::to_string(picture.Width()) + " x " +
                            std::to_string(picture.Height()) + " pixels; at most " +
                            std::to_string(kMaxSwatchSide) + " a side is taken"));
                    }
                    swatch = std::make_unique<Swatch>(picture);
                    pattern = std::make_unique<FinishPattern>(f);
                    // The flat picture too, for laying the finish on other rooms.
                    const std::string& texture = s.described.finishes[i].texture.name;
                    swatchKeys.push_back(SwatchKeys(f, texture, SwatchName(texture)));
                    add(swatchKeys.back().picture, manifest.lossless ? kBitmapType : "jpg",
                        manifest.lossless ? BitmapFile(picture)
                                          : codec::EncodeJpeg(picture, manifest.quality,
                                                              codec::JpegChroma::Full));
                }
                // Black merely fills the argument for a finish that has a swatch.
                const LinearRgb flat = ToLinear(f.colour.value_or(clBlack));
                const LinearRgb grout = ToLinear(f.groutColour);
                TBitmap texture;
                SynthesizeTexture(s.region, pattern.get(), swatch.get(), flat, grout,
                                  options.sampling, options.threads, texture);
                const scene::ResourceRef& textureRef = s.described.finishes[i].texture;
                add(textureRef.name, textureRef.type,
                    manifest.lossless
                        ? BitmapFile(texture)
                        : codec::EncodeJpeg(texture, manifest.quality, codec::JpegChroma::Full));
                TBitmap thumbnail;
                RenderThumbnail(pattern.get(), swatch.get(), flat, grout, thumbnail);
                thumbnails.push_back(BitmapFile(thumbnail));
                if (showProgress) {
                    options.progress(++done, total);
                }
            }
        }
        // Walks surfaces and finishes in the order in which the thumbnails were pushed, so one
        // running index pairs each with its name. A change to either loop has to be made in both.
        std::size_t next = 0;
        for (const PreparedSurface& s : surfaces) {
            for (const scene::FinishDescription& f : s.described.finishes) {
                add(f.thumbnail.name, f.thumbnail.type, thumbnails[next++]);
            }
        }
        add(finishesName, finishesType, Bytes(finishes));
        add(sceneName, textType, Bytes(described.text));
        add(sceneName, layersType, described.layers);
        if (!products.empty()) {
            add(kProductsName, kProductsType, Bytes(products));
        }
        // A scene of colour finishes alone has no swatch keys and gets no such resource.
        if (!swatchKeys.empty()) {
            add(std::string(scene::kSwatchesResource), std::string(scene::kSwatchesType),
                Bytes(scene::EncodeSwatches(swatchKeys)));
        }
        if (shop) {
            if (!shop->logo.empty()) {
                add(logoName, kBitmapType, shop->logo);
            }
            add(shopName, shopType, shop->text);
        }
        writer.Finish();
        // Read after Finish, so the reported size includes whatever finishing adds to the stream.
        result.bytes = stream.Size();
    });
    result.textures = total;
    return result;
}

}  // namespace decorscene
