#include "tools/decorscene/TextureSynthesis.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/graphics/Bitmap.h"
#include "tools/decorscene/FinishPattern.h"
#include "tools/decorscene/Swatch.h"

namespace decorscene {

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
        // The centre and the map's derivatives there: d(u / w) = (du w - u dw) / w^2.
        const auto& m = region.toPlane.Matrix();
        const double u = m[0] * cx + m[1] * cy + m[2];
        const double v = m[3] * cx + m[4] * cy + m[5];
        const double w = m[6] * cx + m[7] * cy + m[8];
        // Past the horizon, or so near it that the pixel reaches across.
        if (!(w > 0) || !(w - 0.5 * (std::fabs(m[6]) + std::fabs(m[7])) > 0)) {
            return false;
        }
        const double w2 = w * w;
        const double dXdx = (m[0] * w - u * m[6]) / w2;
        const double dYdx = (m[3] * w - v * m[6]) / w2;
        const double dXdy = (m[1] * w - u * m[7]) / w2;
        const double dYdy = (m[4] * w - v * m[7]) / w2;
        const double along = std::sqrt(dXdx * dXdx + dYdx * dYdx);
        const double down = std::sqrt(dXdy * dXdy + dYdy * dYdy);
        if (sampling == Sampling::Point) {
            out = PointSample({u / w, v / w});
            return true;
        }
        // Samples as far apart along each side as the footprint's shorter side (but no closer
        // than a texel): the mip level filters within a sample, the samples cover the long side.
        const double spacing = std::max(std::min(along, down), texelMm);
        const int nx = std::clamp(static_cast<int>(std::ceil(along / spacing - 1e-9)), 1, kMaxRate);
        const int ny = std::clamp(static_cast<int>(std::ceil(down / spacing - 1e-9)), 1, kMaxRate);
        const double fp = std::max(along / nx, down / ny);
        if (nx == 1 && ny == 1) {
            out = At({u / w, v / w}, fp);
            return true;
        }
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

}  // namespace decorscene
