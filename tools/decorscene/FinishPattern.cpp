#include "tools/decorscene/FinishPattern.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace decorscene {

namespace {

// A well-mixed 32-bit hash of a piece and the seed (the finaliser of MurmurHash3).
std::uint32_t Mix(std::uint64_t i, std::uint64_t j, std::uint32_t seed, std::uint32_t salt) {
    std::uint64_t h = i * 0x9E3779B97F4A7C15ull ^
                      (j + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full ^
                      (std::uint64_t{seed} << 32 | salt);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return static_cast<std::uint32_t>(h);
}

float Unit(std::uint32_t h) {
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

FinishPattern::FinishPattern(const FinishSpec& finish)
    : width_(finish.widthMm),
      height_(finish.heightMm),
      invWidth_(1 / finish.widthMm),
      invHeight_(1 / finish.heightMm),
      grout_(finish.groutMm),
      cellW_(finish.widthMm + finish.groutMm),
      cellH_(finish.heightMm + finish.groutMm),
      invCellW_(1 / cellW_),
      invCellH_(1 / cellH_),
      layout_(finish.layout),
      vary_(finish.seed.has_value()),
      seed_(finish.seed.value_or(0)) {
    // Exact values for the right angles, so that 90 degrees is an exact transposition.
    if (finish.rotation == 90) {
        cos_ = 0;
        sin_ = 1;
    } else if (finish.rotation == 45) {
        cos_ = sin_ = std::numbers::sqrt2 / 2;
    } else {
        cos_ = 1;
        sin_ = 0;
    }
}

FinishPattern::Hit FinishPattern::InPiece(double lu, double lv, long long i, long long j,
                                          bool turned, double footprint) const {
    // lu, lv: from the piece's cell corner, along the plank's length and across it.
    const double half = grout_ / 2;
    Hit hit;
    double s = (lu - half) * invWidth_;
    double up = (lv - half) * invHeight_;
    if (grout_ > 0) {
        const double inside = std::min(std::min(lu - half, half + width_ - lu),
                                       std::min(lv - half, half + height_ - lv));
        hit.cover =
            static_cast<float>(std::clamp(0.5 + inside / std::max(footprint, 1e-9), 0.0, 1.0));
    }
    if (vary_) {
        const std::uint32_t h = Mix(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(j),
                                    seed_, turned ? 1u : 0u);
        if (h & 1u) {
            s = 1 - s;
            up = 1 - up;
        }
        s += Unit(Mix(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(j), seed_, 2));
        up += Unit(Mix(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(j), seed_, 3));
    }
    hit.s = static_cast<float>(s);
    hit.t = static_cast<float>(1 - up);
    return hit;
}

FinishPattern::Hit FinishPattern::At(double x, double y, double footprint) const {
    // Into the pattern's own frame: turned back by the rotation.
    const double u = cos_ * x + sin_ * y;
    const double v = -sin_ * x + cos_ * y;
    if (layout_ != Layout::Herringbone) {
        const double j = std::floor(v * invCellH_);
        const double offset = layout_ == Layout::Half    ? 0.5
                              : layout_ == Layout::Third ? 1.0 / 3
                                                         : 0.0;
        // The row's offset, kept within one cell so that far rows lose no precision.
        const double shift = (j * offset - std::floor(j * offset)) * cellW_;
        const double i = std::floor((u - shift) * invCellW_);
        return InPiece(u - shift - i * cellW_, v - j * cellH_, static_cast<long long>(i),
                       static_cast<long long>(j), false, footprint);
    }
    // The herringbone's lattice is spanned by (w, w) and (L, -L) for planks of L x w
    // (grout included): its cell is one plank along X, [0, L) x [0, w), and one along Y,
    // [-w, 0) x [0, L). For each of the two translations by (L, -L) that can hold the
    // point, the step along (w, w) is fixed by the plank's short side.
    const double len = cellW_;
    const double wid = cellH_;
    const double b = (u - v) / (2 * len);
    for (double j = std::floor(b - 0.5); j <= std::floor(b + 1); ++j) {
        const double qx = u - j * len;
        const double qy = v + j * len;
        double i = std::floor(qy / wid);  // a plank along X
        double lx = qx - i * wid;
        double ly = qy - i * wid;
        if (lx >= 0 && lx < len) {
            return InPiece(lx, ly, static_cast<long long>(i), static_cast<long long>(j), false,
                           footprint);
        }
        i = std::floor(qx / wid) + 1;  // a plank along Y
        lx = qx - i * wid;
        ly = qy - i * wid;
        if (ly >= 0 && ly < len) {
            // Along its length is up Y; across it runs against X, so the plank is the
            // swatch turned a quarter counter-clockwise.
            return InPiece(ly, -lx, static_cast<long long>(i), static_cast<long long>(j), true,
                           footprint);
        }
    }
    return InPiece(0, 0, 0, 0, false, footprint);  // not reached: the planks cover the plane
}

}  // namespace decorscene
