#include "tools/decorscene/SurfaceArea.h"

#include <cmath>
#include <vector>

#include "platform/graphics/Bitmap.h"

namespace decorscene {

MeasuredArea MeasureArea(const TBitmap& mask, int left, int top, const Homography& toPlane) {
    const int width = mask.Width();
    // The plane positions of one row of pixel corners, and whether each is on the near side
    // of the horizon; each row of pixels takes the row above its corners and the row below.
    struct Corner {
        PointD plane;
        bool visible = false;
    };
    const auto cornerRow = [&](int y, std::vector<Corner>& row) {
        row.resize(static_cast<std::size_t>(width) + 1);
        for (int x = 0; x <= width; ++x) {
            double w = 0;
            const PointD p = toPlane.Apply({double(left + x), double(top + y)}, &w);
            row[x] = {p, w > 0 && std::isfinite(p.x) && std::isfinite(p.y)};
        }
    };
    MeasuredArea area;
    double mm2 = 0;
    std::vector<Corner> upper, lower;
    cornerRow(0, upper);
    for (int y = 0; y < mask.Height(); ++y) {
        cornerRow(y + 1, lower);
        const std::uint32_t* pixels = mask.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            if (pixels[x] != clBlack) {
                continue;
            }
            ++area.pixels;
            const Corner& a = upper[x];
            const Corner& b = upper[x + 1];
            const Corner& c = lower[x + 1];
            const Corner& d = lower[x];
            if (!(a.visible && b.visible && c.visible && d.visible)) {
                ++area.pastHorizon;
                continue;
            }
            // The shoelace formula over a, b, c, d.
            const double twice = (a.plane.x * b.plane.y - b.plane.x * a.plane.y) +
                                 (b.plane.x * c.plane.y - c.plane.x * b.plane.y) +
                                 (c.plane.x * d.plane.y - d.plane.x * c.plane.y) +
                                 (d.plane.x * a.plane.y - a.plane.x * d.plane.y);
            mm2 += std::fabs(twice) / 2;
        }
        upper.swap(lower);
    }
    area.m2 = mm2 / 1e6;
    return area;
}

}  // namespace decorscene
