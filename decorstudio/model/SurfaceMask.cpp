/*
 * Holds a surface's pixels as one byte each, 0 or 1, row by row, and draws, subtracts and converts
 * them. Strokes and polygons both test a pixel by its centre, at x + 0.5 and y + 0.5, and are
 * clipped to the mask. Bitmaps show the surface as black on white.
 */
#include "decorstudio/model/SurfaceMask.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Bitmap.h"

SurfaceMask::SurfaceMask(int width, int height)
    : width_(width), height_(height), bits_(static_cast<std::size_t>(width) * height, 0) {}

std::int64_t SurfaceMask::Count() const {
    return std::count(bits_.begin(), bits_.end(), std::uint8_t{1});
}

// Sets the pixels whose centre is within radius of the segment from a to b. For a (10, 10), b (14,
// 10) and radius 2, pixel (15, 10) has t clamped to 1 and a squared distance of 2.5, within 4, so
// it is set; pixel (16, 10) is not.
void SurfaceMask::Stroke(decorscene::PointD a, decorscene::PointD b, double radius, bool on) {
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - radius)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + radius)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - radius)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + radius)));
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5 - a.x;
            const double py = y + 0.5 - a.y;
            // When a and b coincide, t is 0, which avoids dividing by zero and gives a disc.
            const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0;
            const double ex = px - t * dx;
            const double ey = py - t * dy;
            if (ex * ex + ey * ey <= radius * radius) {
                Set(x, y, on);
            }
        }
    }
}

void SurfaceMask::FillPolygon(const std::vector<decorscene::PointD>& polygon, bool on) {
    if (polygon.size() < 3) {
        return;
    }
    std::vector<double> crossings;
    for (int y = 0; y < height_; ++y) {
        const double cy = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const decorscene::PointD& p = polygon[i];
            const decorscene::PointD& q = polygon[(i + 1) % polygon.size()];
            // The uneven test counts a corner lying exactly on cy once where the outline passes
            // through it, and skips level edges, which would divide by zero. Crossings therefore
            // come in pairs.
            if ((p.y <= cy) != (q.y <= cy)) {
                crossings.push_back(p.x + (cy - p.y) * (q.x - p.x) / (q.y - p.y));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        // Filling between pairs is the even-odd rule: where an outline overlaps itself twice, the
        // pixels are left as they were.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Pixels whose centre x + 0.5 lies in [from, to).
            const int from = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5)));
            // Crossings at 2.3 and 5.5 give from 2 and to 5, so pixels 2, 3 and 4 are set.
            const int to = std::min(width_, static_cast<int>(std::ceil(crossings[i + 1] - 0.5)));
            for (int x = from; x < to; ++x) {
                Set(x, y, on);
            }
        }
    }
}

void SurfaceMask::Remove(const SurfaceMask& other) {
    // A mask of another size leaves this one unchanged, without an error.
    if (other.width_ != width_ || other.height_ != height_) {
        return;
    }
    for (std::size_t i = 0; i < bits_.size(); ++i) {
        // The final & 1 drops the high bits that ~ sets, keeping bytes at 0 or 1 as Count needs.
        bits_[i] = static_cast<std::uint8_t>(bits_[i] & ~other.bits_[i] & 1);
    }
}

void SurfaceMask::ToBitmap(TBitmap& bitmap) const {
    bitmap.SetSizeForOverwrite(width_, height_);
    for (int y = 0; y < height_; ++y) {
        std::uint32_t* row = bitmap.ScanLine(y);
        const std::uint8_t* bits = bits_.data() + Index(0, y);
        for (int x = 0; x < width_; ++x) {
            row[x] = bits[x] ? clBlack : clWhite;
        }
    }
}

SurfaceMask SurfaceMask::FromBitmap(const TBitmap& bitmap) {
    SurfaceMask mask(bitmap.Width(), bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint32_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TColor c = row[x];
            // The weights add up to 10000, so a grey keeps its own value: 127 belongs to the
            // surface, 128 does not. Pure red gives 54 and is in; pure green gives 182 and is out.
            const int level = (RedOf(c) * 2126 + GreenOf(c) * 7152 + BlueOf(c) * 722) / 10000;
            mask.Set(x, y, level < 128);
        }
    }
    return mask;
}
