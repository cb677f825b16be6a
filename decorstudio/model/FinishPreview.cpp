/*
 * Shrinks a photograph once and then paints finishes over it, blending each by how much of a
 * preview pixel the mask covers. Lay is the main path: it looks for a ready layer by mask and key,
 * and on a miss takes the coverage from SharesOf, draws the texture in MakeLayer and stores the
 * result before blending. Swatches stay for the object's life, while shares and layers are held to
 * kKept entries, the oldest made dropped first.
 */
#include "decorstudio/model/FinishPreview.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <thread>

#include "codec/PictureReader.h"
#include "decorstudio/model/DecorStudioErrors.h"
#include "studio/Preview.h"
#include "tools/decorscene/SceneBuild.h"
#include "tools/decorscene/Swatch.h"
#include "tools/decorscene/TextureSynthesis.h"

namespace {

// The preview pixel's share (0 to 255) of full-size pixels [x0, x1) x [y0, y1) that fn counts.
template <typename Fn>
int Share(int x0, int x1, int y0, int y1, Fn&& fn) {
    int in = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            in += fn(x, y) ? 1 : 0;
        }
    }
    const int all = (x1 - x0) * (y1 - y0);
    // Adding all / 2 rounds to the nearest: 3 of 4 pixels give (765 + 2) / 4 = 191, 2 of 4 give
    // 128. An empty range gives 0 instead of dividing by zero.
    return all > 0 ? (in * 255 + all / 2) / all : 0;
}

// The full-size pixels preview pixel i covers along an axis of n full pixels and m preview.
std::pair<int, int> Span(int i, int n, int m) {
    // Rounding both ends down by one formula makes neighbours meet with no gap or overlap: 10
    // pixels over 4 give [0, 2), [2, 5), [5, 7) and [7, 10). The product is taken in 64 bits so
    // that it cannot overflow an int.
    const int from = static_cast<int>(static_cast<std::int64_t>(i) * n / m);
    const int to = static_cast<int>(static_cast<std::int64_t>(i + 1) * n / m);
    // Never empty, even where m is larger than n, so the averages below have a pixel to divide by.
    return {from, std::max(to, from + 1)};
}

}  // namespace

FinishPreview::FinishPreview(const TBitmap& photo, int maxSide) {
    const int longer = std::max(photo.Width(), photo.Height());
    if (longer <= maxSide || maxSide <= 0) {
        photo_.Assign(&photo);
        return;
    }
    scale_ = static_cast<double>(maxSide) / longer;
    const int w = std::max(1, static_cast<int>(std::lround(photo.Width() * scale_)));
    const int h = std::max(1, static_cast<int>(std::lround(photo.Height() * scale_)));
    photo_.SetSizeForOverwrite(w, h);
    for (int y = 0; y < h; ++y) {
        const auto [y0, y1] = Span(y, photo.Height(), h);
        for (int x = 0; x < w; ++x) {
            const auto [x0, x1] = Span(x, photo.Width(), w);
            decorscene::LinearRgb sum;
            for (int yy = y0; yy < y1; ++yy) {
                for (int xx = x0; xx < x1; ++xx) {
                    // The sum is taken in linear light, since averaging the sRGB-coded values
                    // would darken fine contrasts.
                    const decorscene::LinearRgb c = decorscene::ToLinear(photo.Pixel(xx, yy));
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                }
            }
            const auto n = static_cast<float>((x1 - x0) * (y1 - y0));
            photo_.ScanLine(y)[x] = decorscene::ToSrgb({sum.r / n, sum.g / n, sum.b / n});
        }
    }
    // The preview's scale is exact per axis only to a pixel; both use the rounded width.
    scale_ = static_cast<double>(w) / photo.Width();
}

FinishPreview::~FinishPreview() = default;

const decorscene::Swatch& FinishPreview::SwatchOf(const std::string& path) {
    auto found = swatches_.find(path);
    if (found == swatches_.end()) {
        TBitmap picture;
        try {
            // Read before the entry is made: a failed read leaves nothing in the map, and the next
            // call tries the file again.
            codec::ReadPicture(path, picture);
        } catch (const Exception& e) {
            throw EDecorStudio(path + ": " + e.Message());
        }
        found = swatches_.emplace(path, std::make_unique<decorscene::Swatch>(picture)).first;
    }
    return *found->second;
}

namespace {

std::string Number(double v) {
    std::ostringstream out;
    // 17 significant digits tell any two different doubles apart, so a slight move of a corner
    // gives a new key.
    out << std::setprecision(17) << v;
    return out.str();
}

// Everything of the surface and the finish that the laid pixels depend on.
std::string KeyOf(const decorscene::SurfaceSpec& spec, const decorscene::FinishSpec& f) {
    std::string key;
    if (spec.corners) {
        for (const decorscene::PointD& p : *spec.corners) {
            key += Number(p.x) + "," + Number(p.y) + ";";
        }
    }
    // A setting that changes the drawn pixels must be added here, or Lay would bring back a layer
    // drawn with its old value. The dash stands for an absent optional and keeps it distinct from
    // a given 0.
    key += Number(spec.widthMm) + "x" + Number(spec.heightMm) + "/" + Number(spec.mmPerPixel) +
           "|" + (spec.reference ? std::to_string(*spec.reference) : "-") + "|" +
           Number(spec.shading) + "|" + f.swatch + "|" + Number(f.widthMm) + "x" +
           Number(f.heightMm) + "|" + (f.colour ? std::to_string(*f.colour) : "-") + "|" +
           std::to_string(f.rotation) + "|" + std::to_string(static_cast<int>(f.layout)) + "|" +
           Number(f.groutMm) + "|" + std::to_string(f.groutColour) + "|" +
           (f.seed ? std::to_string(*f.seed) : "-");
    return key;
}

}  // namespace

const FinishPreview::Shares& FinishPreview::SharesOf(
    const std::shared_ptr<const SurfaceMask>& mask) {
    for (const Shares& s : shares_) {
        // Compared by pointer, not by content: a changed mask must come as a new object to be
        // noticed.
        if (s.mask == mask) {
            return s;
        }
    }
    const int w = photo_.Width();
    const int h = photo_.Height();
    Shares s;
    s.mask = mask;
    s.share.assign(static_cast<std::size_t>(w) * h, 0);
    s.cut->SetSizeForOverwrite(w, h);
    for (int y = 0; y < h; ++y) {
        const auto [y0, y1] = Span(y, mask->Height(), h);
        for (int x = 0; x < w; ++x) {
            const auto [x0, x1] = Span(x, mask->Width(), w);
            const int v =
                Share(x0, x1, y0, y1, [&mask](int mx, int my) { return mask->At(mx, my); });
            s.share[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(v);
            // A pixel exactly half covered reaches 128 and counts as surface. The region is
            // prepared from this hard cut, while share keeps the soft edge for blending.
            s.cut->ScanLine(y)[x] = v >= 128 ? clBlack : clWhite;
            s.any = s.any || v >= 128;
        }
    }
    // New entries go in front and the back one falls out; a hit does not move an entry forward.
    shares_.push_front(std::move(s));
    if (shares_.size() > kKept) {
        shares_.pop_back();
    }
    return shares_.front();
}

FinishPreview::Layer FinishPreview::MakeLayer(const decorscene::SurfaceSpec& spec,
                                              const Shares& shares,
                                              const decorscene::FinishSpec& finish) {
    TBitmap cropped;
    bool grey = false;
    const decorscene::SurfaceRegion region = decorscene::PrepareSurfaceRegion(
        studio::SurfaceAtScale(spec, scale_), photo_, *shares.cut, cropped, grey);
    const decorscene::Swatch* swatch = finish.colour ? nullptr : &SwatchOf(finish.swatch);
    Layer layer;
    layer.left = region.left;
    layer.top = region.top;
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    studio::DrawFinishTexture(region, finish, swatch, threads, *layer.texture);
    layer.share.resize(static_cast<std::size_t>(region.width) * region.height);
    for (int y = 0; y < region.height; ++y) {
        // The shares cover the whole preview, the layer only its region: with a preview 1600 wide
        // and a region at left 100, top 200, row 0 starts at 200 * 1600 + 100 = 320100.
        const std::uint8_t* from = shares.share.data() +
                                   static_cast<std::size_t>(region.top + y) * photo_.Width() +
                                   region.left;
        std::copy(from, from + region.width,
                  layer.share.data() + static_cast<std::size_t>(y) * region.width);
    }
    return layer;
}

void FinishPreview::Lay(const decorscene::SurfaceSpec& spec,
                        const std::shared_ptr<const SurfaceMask>& mask,
                        const decorscene::FinishSpec& finish, TBitmap& picture) {
    // With corners the real size gives the geometry, without them the scale does; only the one in
    // use has to be set.
    const bool placed = spec.corners ? spec.widthMm > 0 && spec.heightMm > 0 : spec.mmPerPixel > 0;
    if (!placed || !mask || mask->Width() == 0 || picture.Width() != photo_.Width() ||
        picture.Height() != photo_.Height()) {
        return;
    }
    const std::string key = KeyOf(spec, finish);
    auto found = std::find_if(layers_.begin(), layers_.end(),
                              [&](const Layer& l) { return l.mask == mask && l.key == key; });
    if (found == layers_.end()) {
        const Shares& shares = SharesOf(mask);
        if (!shares.any) {
            return;
        }
        Layer layer = MakeLayer(spec, shares, finish);
        layer.mask = mask;
        layer.key = key;
        layers_.push_front(std::move(layer));
        if (layers_.size() > kKept) {
            layers_.pop_back();
        }
        found = layers_.begin();
    }
    const Layer& layer = *found;
    const TBitmap& texture = *layer.texture;
    for (int y = 0; y < texture.Height(); ++y) {
        const std::uint32_t* from = texture.ScanLine(y);
        std::uint32_t* to = picture.ScanLine(layer.top + y) + layer.left;
        const std::uint8_t* a = layer.share.data() + static_cast<std::size_t>(y) * texture.Width();
        for (int x = 0; x < texture.Width(); ++x) {
            if (a[x] == 0) {
                continue;
            }
            const TColor f = from[x];
            const TColor b = to[x];
            const auto mix = [&](int shift) {
                const int fc = (f >> shift) & 0xFF;
                const int bc = (b >> shift) & 0xFF;
                // Rounded to the nearest: a share of 128 with 200 over 100 gives (25600 + 12700 +
                // 127) / 255 = 150. A share of 255 gives the finish's value exactly.
                return static_cast<TColor>((fc * a[x] + bc * (255 - a[x]) + 127) / 255) << shift;
            };
            to[x] = mix(16) | mix(8) | mix(0);
        }
    }
}
