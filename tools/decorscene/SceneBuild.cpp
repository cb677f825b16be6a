#include "tools/decorscene/SceneBuild.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "reslib/LibraryFormat.h"
#include "reslib/LibraryStreamWriter.h"
#include "scene/LibraryQuote.h"
#include "tools/cli/ReplaceFile.h"
#include "tools/decorscene/DecorSceneErrors.h"
#include "tools/decorscene/FinishPattern.h"
#include "tools/decorscene/Manifest.h"
#include "tools/decorscene/PictureInput.h"
#include "tools/decorscene/ProductData.h"
#include "tools/decorscene/SceneDescription.h"
#include "tools/decorscene/Swatch.h"
#include "tools/decorscene/Thumbnail.h"
#include "tools/render/PictureEncoders.h"

namespace {

constexpr const char* kBaseName = "default";
constexpr const char* kBitmapType = "bmp";
// What a JPEG texture is reckoned to take of its 24-bit bitmap before it is encoded.
constexpr double kJpegShare = 0.35;
constexpr int kRingPixels = 2;
// The product data's resource, as the scene module reads it.
const std::string kProductsName(scene::kProductsResource);

struct PreparedSurface {
    const SurfaceSpec* spec = nullptr;
    SurfaceRegion region;
    std::unique_ptr<TBitmap> mask = std::make_unique<TBitmap>();  // cropped, black and white
    SceneSurfaceNames names;
};

std::int64_t BitmapFileSize(int width, int height) {
    const std::int64_t stride = (3 * std::int64_t{width} + 3) / 4 * 4;
    return 54 + stride * height;
}

std::vector<std::uint8_t> BitmapFile(const TBitmap& bitmap) {
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    return stream.Bytes();
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

void ReadAt(const ManifestPlace& place, const std::string& path, TBitmap& bitmap) {
    try {
        ReadPicture(path, bitmap);
    } catch (const Exception& e) {
        throw EManifestError(place.Say("cannot read " + path + ": " + e.Message()));
    }
}

// Cuts the mask at 50 % and finds its bounding box; the box's pixels of the photograph give
// the light.
PreparedSurface Prepare(const SurfaceSpec& spec, const TBitmap& photo, std::ostream* notes) {
    PreparedSurface s;
    s.spec = &spec;
    TBitmap mask;
    ReadAt(spec.maskPlace, spec.mask, mask);
    if (mask.Width() != photo.Width() || mask.Height() != photo.Height()) {
        throw EManifestError(spec.maskPlace.Say(
            "the mask is " + std::to_string(mask.Width()) + " x " + std::to_string(mask.Height()) +
            " pixels, the photograph " + std::to_string(photo.Width()) + " x " +
            std::to_string(photo.Height())));
    }
    int left = mask.Width(), top = mask.Height(), right = -1, bottom = -1;
    bool grey = false;
    for (int y = 0; y < mask.Height(); ++y) {
        std::uint32_t* row = mask.ScanLine(y);
        for (int x = 0; x < mask.Width(); ++x) {
            const TColor c = row[x];
            grey = grey || (c != clBlack && c != clWhite);
            const int level = (RedOf(c) * 2126 + GreenOf(c) * 7152 + BlueOf(c) * 722) / 10000;
            const bool surface = level < 128;
            row[x] = surface ? clBlack : clWhite;
            if (surface) {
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
    if (grey && notes != nullptr) {
        *notes << "decorscene: note: " << spec.maskPlace.Say("the mask is grey; cut at 50 %")
               << "\n";
    }
    SurfaceRegion& r = s.region;
    r.left = left;
    r.top = top;
    r.width = right - left + 1;
    r.height = bottom - top + 1;
    s.mask->SetSizeForOverwrite(r.width, r.height);
    const std::size_t count = static_cast<std::size_t>(r.width) * r.height;
    r.needed.assign(count, 0);
    std::vector<float> inside;
    r.light.resize(count);
    for (int y = 0; y < r.height; ++y) {
        const std::uint32_t* from = mask.ScanLine(top + y) + left;
        const std::uint32_t* photoRow = photo.ScanLine(top + y) + left;
        std::copy(from, from + r.width, s.mask->ScanLine(y));
        for (int x = 0; x < r.width; ++x) {
            const float luminance = Luminance(ToLinear(photoRow[x]));
            r.light[static_cast<std::size_t>(y) * r.width + x] = luminance;
            if (from[x] == clBlack) {
                inside.push_back(luminance);
                // The pixel and a ring about it are drawn in full.
                for (int yy = std::max(0, y - kRingPixels);
                     yy <= std::min(r.height - 1, y + kRingPixels); ++yy) {
                    std::uint8_t* needed = r.needed.data() + static_cast<std::size_t>(yy) * r.width;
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
        auto middle = inside.begin() + static_cast<std::ptrdiff_t>(inside.size() / 2);
        std::nth_element(inside.begin(), middle, inside.end());
        reference = *middle;
    }
    // A black photographed surface has no light to keep: it is lit evenly.
    const float shading = reference > 0 ? static_cast<float>(spec.shading) : 0.0f;
    for (float& l : r.light) {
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
        toImage = Homography::Flat(left, top + r.height, spec.mmPerPixel);
    }
    const auto toPlane = toImage.Inverse();
    if (!toPlane) {
        throw EManifestError(spec.cornersPlace.Say("the corners do not fix a perspective"));
    }
    // The matrix is fixed only up to a factor: make w positive on the surface's side.
    PointD centre{};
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
    if (w < 0) {
        for (double& v : m) {
            v = -v;
        }
    }
    r.toPlane = Homography(m);
    return s;
}

// The first ASCII letter of the surface's name, lower case, or the next letter no earlier
// surface has taken.
std::string ThumbnailPrefix(const std::string& name, std::set<char>& taken) {
    char letter = 's';
    for (char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            letter = static_cast<char>(c | 0x20);
            break;
        }
    }
    for (int i = 0; i < 26 && taken.count(letter); ++i) {
        letter = static_cast<char>(letter == 'z' ? 'a' : letter + 1);
    }
    taken.insert(letter);
    return std::string(1, letter);
}

void NameResources(std::vector<PreparedSurface>& surfaces, bool lossless) {
    std::set<char> taken;
    std::set<std::string> used = {kBaseName};
    for (std::size_t k = 0; k < surfaces.size(); ++k) {
        PreparedSurface& s = surfaces[k];
        SceneSurfaceNames& n = s.names;
        const std::string number = std::to_string(k + 1);
        n.tab = s.spec->tab;
        n.display = s.spec->name;
        n.mask = "surface" + number + "-mask";
        n.origin = {s.region.left, s.region.top};
        n.textureType = lossless ? "bmp" : "jpg";
        used.insert(n.mask);
        for (std::size_t i = 0; i < s.spec->finishes.size(); ++i) {
            const FinishSpec& f = s.spec->finishes[i];
            n.textures.push_back("surface" + number + "-texture" + std::to_string(i + 1));
            n.finishNames.push_back(f.name);
            used.insert(n.textures.back());
        }
    }
    // Thumbnails last: the chosen ones first, each checked against every other name, then
    // the others in the names left free.
    for (const PreparedSurface& s : surfaces) {
        for (const FinishSpec& f : s.spec->finishes) {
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
            s.names.thumbnails.push_back(name);
        }
    }
}

// Everything but the JPEG textures exactly; those at kJpegShare of their bitmap.
std::int64_t ReckonSize(const TBitmap& photo, const std::vector<PreparedSurface>& surfaces,
                        const Manifest& m, std::int64_t textTail) {
    std::int64_t size = zrformat::kHeaderSize + 4;
    const auto entry = [&size](const std::string& name, const std::string& type,
                               std::int64_t bytes) {
        size += bytes + zrformat::EntrySize(name, type);
    };
    entry(kBaseName, kBitmapType, BitmapFileSize(photo.Width(), photo.Height()));
    for (const PreparedSurface& s : surfaces) {
        const std::int64_t bitmap = BitmapFileSize(s.region.width, s.region.height);
        entry(s.names.mask, kBitmapType, bitmap);
        for (std::size_t i = 0; i < s.names.textures.size(); ++i) {
            entry(s.names.textures[i], s.names.textureType,
                  m.lossless ? bitmap
                             : static_cast<std::int64_t>(static_cast<double>(bitmap) * kJpegShare));
            entry(s.names.thumbnails[i], kBitmapType,
                  BitmapFileSize(kThumbnailWidth, kThumbnailHeight));
        }
    }
    return size + textTail;
}

// The library's product data, each surface's area measured from its mask; a note for each
// mask that reaches past its plane's horizon, whose part there is left out of the area.
std::string ProductsOf(const Manifest& manifest, const std::vector<PreparedSurface>& surfaces,
                       std::ostream* notes) {
    std::vector<std::vector<std::string>> thumbnails;
    std::vector<MeasuredArea> measured;
    for (const PreparedSurface& s : surfaces) {
        thumbnails.push_back(s.names.thumbnails);
        measured.push_back(MeasureArea(*s.mask, s.region.left, s.region.top, s.region.toPlane));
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
    return std::to_string(bytes) + " bytes (" + std::to_string((bytes + (1 << 19)) >> 20) + " MiB)";
}

}  // namespace

BuildResult BuildScene(const Manifest& manifest, const std::string& output,
                       const BuildOptions& options) {
    TBitmap photo;
    ReadAt(manifest.photographPlace, manifest.photograph, photo);
    std::vector<PreparedSurface> surfaces;
    surfaces.reserve(manifest.surfaces.size());
    for (const SurfaceSpec& spec : manifest.surfaces) {
        surfaces.push_back(Prepare(spec, photo, options.notes));
    }
    NameResources(surfaces, manifest.lossless);
    std::vector<SceneSurfaceNames> names;
    for (const PreparedSurface& s : surfaces) {
        names.push_back(s.names);
    }
    const std::string finishes = FinishesText(names);
    const std::string sceneText = SceneText(kBaseName, kBitmapType, names);
    const std::vector<std::uint8_t> sceneLayers = SceneLayers(names);
    const std::string products = ProductsOf(manifest, surfaces, options.notes);
    const std::int64_t tail =
        static_cast<std::int64_t>(finishes.size() + sceneText.size() + sceneLayers.size()) +
        zrformat::EntrySize("finishes", "txt") + zrformat::EntrySize("scene", "txt") +
        zrformat::EntrySize("scene", "layers") +
        (products.empty() ? 0
                          : static_cast<std::int64_t>(products.size()) +
                                zrformat::EntrySize(kProductsName, "txt"));
    const std::int64_t reckoned = ReckonSize(photo, surfaces, manifest, tail);
    if (reckoned > options.maxBytes) {
        throw ESceneBuildError("the library would be " + Mebibytes(reckoned) + ", more than the " +
                               Mebibytes(options.maxBytes) +
                               " a library can hold; nothing was written");
    }

    const bool showProgress =
        options.progress && static_cast<std::int64_t>(photo.PixelCount()) >= options.progressPixels;
    int total = 0;
    for (const PreparedSurface& s : surfaces) {
        total += static_cast<int>(s.spec->finishes.size());
    }
    BuildResult result;
    ReplaceFile(output, [&](TStream& stream) {
        LibraryStreamWriter writer(stream);
        const auto add = [&](const std::string& name, const std::string& type,
                             const std::vector<std::uint8_t>& bytes) {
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
        std::vector<std::vector<std::uint8_t>> thumbnails;
        int done = 0;
        for (const PreparedSurface& s : surfaces) {
            add(s.names.mask, kBitmapType, BitmapFile(*s.mask));
            for (std::size_t i = 0; i < s.spec->finishes.size(); ++i) {
                const FinishSpec& f = s.spec->finishes[i];
                std::unique_ptr<Swatch> swatch;
                std::unique_ptr<FinishPattern> pattern;
                if (!f.colour) {
                    TBitmap picture;
                    ReadAt(f.swatchPlace, f.swatch, picture);
                    if (picture.Width() > kMaxSwatchSide || picture.Height() > kMaxSwatchSide) {
                        throw EManifestError(f.swatchPlace.Say(
                            "the swatch is " + std::to_string(picture.Width()) + " x " +
                            std::to_string(picture.Height()) + " pixels; at most " +
                            std::to_string(kMaxSwatchSide) + " a side is taken"));
                    }
                    swatch = std::make_unique<Swatch>(picture);
                    pattern = std::make_unique<FinishPattern>(f);
                }
                const LinearRgb flat = ToLinear(f.colour.value_or(clBlack));
                const LinearRgb grout = ToLinear(f.groutColour);
                TBitmap texture;
                SynthesizeTexture(s.region, pattern.get(), swatch.get(), flat, grout,
                                  options.sampling, options.threads, texture);
                add(s.names.textures[i], s.names.textureType,
                    manifest.lossless ? BitmapFile(texture)
                                      : EncodeJpeg(texture, manifest.quality, JpegChroma::Full));
                TBitmap thumbnail;
                RenderThumbnail(pattern.get(), swatch.get(), flat, grout, thumbnail);
                thumbnails.push_back(BitmapFile(thumbnail));
                if (showProgress) {
                    options.progress(++done, total);
                }
            }
        }
        std::size_t next = 0;
        for (const PreparedSurface& s : surfaces) {
            for (const std::string& name : s.names.thumbnails) {
                add(name, kBitmapType, thumbnails[next++]);
            }
        }
        add("finishes", "txt", Bytes(finishes));
        add("scene", "txt", Bytes(sceneText));
        add("scene", "layers", sceneLayers);
        if (!products.empty()) {
            add(kProductsName, "txt", Bytes(products));
        }
        writer.Finish();
        result.bytes = stream.Size();
    });
    result.textures = total;
    return result;
}
