#include "tools/decorscene/TextureSynthesis.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/graphics/Bitmap.h"
#include "tools/decorscene/FinishPattern.h"
#include "tools/decorscene/Swatch.h"

namespace {

struct Sampler {
    const SurfaceRegion& region;
    const FinishPattern* pattern;
    const Swatch* swatch;
    LinearRgb flat;
    LinearRgb grout;
    Sampling sampling;
    double texelMm;  // one swatch texel on the plane

    LinearRgb Mean() const { return swatch ? swatch->Mean() : flat; }

    // The pattern's colour at plane point p through a footprint of fp mm.
    LinearRgb At(PointD p, double fp) const {
        const FinishPattern::Hit hit = pattern->At(p.x, p.y, fp);
        const auto texels = static_cast<float>(fp / texelMm);
        LinearRgb c = hit.cover > 0 ? swatch->Sample(hit.s, hit.t, texels) : LinearRgb{};
        const float a = hit.cover;
        return {a * c.r + (1 - a) * grout.r, a * c.g + (1 - a) * grout.g,
                a * c.b + (1 - a) * grout.b};
    }

    // The finish's colour over pixel (x, y) of the photograph, unlit; false when the pixel
    // reaches past the plane's horizon.
    bool Pixel(int x, int y, LinearRgb& out) const {
        if (swatch == nullptr) {
            out = flat;
            return true;
        }
        const double cx = x + 0.5;
        const double cy = y + 0.5;
        double w[4];
        const PointD l = region.toPlane.Apply({cx - 0.5, cy}, &w[0]);
        const PointD r = region.toPlane.Apply({cx + 0.5, cy}, &w[1]);
        const PointD u = region.toPlane.Apply({cx, cy - 0.5}, &w[2]);
        const PointD d = region.toPlane.Apply({cx, cy + 0.5}, &w[3]);
        // All four on the same side as the surface's own corners (w > 0 after the sign fix).
        for (double wi : w) {
            if (!(wi > 0)) {
                return false;
            }
        }
        const double along = std::hypot(r.x - l.x, r.y - l.y);
        const double down = std::hypot(d.x - u.x, d.y - u.y);
        if (sampling == Sampling::Point) {
            out = PointSample(region.toPlane.Apply({cx, cy}));
            return true;
        }
        const int nx = std::clamp(static_cast<int>(std::ceil(along / texelMm)), 1, kMaxRate);
        const int ny = std::clamp(static_cast<int>(std::ceil(down / texelMm)), 1, kMaxRate);
        const double fp = std::max(along / nx, down / ny);
        LinearRgb sum;
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) {
                const PointD p = region.toPlane.Apply({x + (i + 0.5) / nx, y + (j + 0.5) / ny});
                const LinearRgb c = At(p, fp);
                sum.r += c.r;
                sum.g += c.g;
                sum.b += c.b;
            }
        }
        const float n = static_cast<float>(nx * ny);
        out = {sum.r / n, sum.g / n, sum.b / n};
        return true;
    }

    LinearRgb PointSample(PointD p) const {
        const FinishPattern::Hit hit = pattern->At(p.x, p.y, 0);
        if (hit.cover < 0.5f) {
            return grout;
        }
        return swatch->Sample(hit.s, hit.t, 0);
    }
};

}  // namespace

void SynthesizeTexture(const SurfaceRegion& region, const FinishPattern* pattern,
                       const Swatch* swatch, const LinearRgb& flat, const LinearRgb& grout,
                       Sampling sampling, int threads, TBitmap& texture) {
    texture.SetSizeForOverwrite(region.width, region.height);
    const double texelMm = swatch ? pattern->TexelMm(swatch->Width(), swatch->Height()) : 1.0;
    const Sampler sampler{region, pattern, swatch, flat, grout, sampling, texelMm};
    const LinearRgb mean = sampler.Mean();
    const auto rows = [&](int first, int step) {
        for (int y = first; y < region.height; y += step) {
            std::uint32_t* out = texture.ScanLine(y);
            const std::size_t at = static_cast<std::size_t>(y) * region.width;
            for (int x = 0; x < region.width; ++x) {
                LinearRgb c = mean;
                if (region.needed[at + x] == 0 ||
                    !sampler.Pixel(region.left + x, region.top + y, c)) {
                    c = mean;
                }
                const float s = region.light[at + x];
                out[x] = ToSrgb({c.r * s, c.g * s, c.b * s});
            }
        }
    };
    threads = std::clamp(threads, 1, 64);
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) {
        helpers.emplace_back([&rows, t, threads] { rows(t, threads); });
    }
    rows(0, threads);
    for (std::thread& h : helpers) {
        h.join();
    }
}
