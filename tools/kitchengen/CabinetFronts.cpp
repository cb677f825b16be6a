#include "tools/kitchengen/CabinetFronts.h"

#include <cmath>

#include "tools/kitchengen/KitchenGeometry.h"
#include "tools/kitchengen/Lighting.h"

namespace kitchen::gen {

namespace {

enum class Part : std::uint32_t { LeftStile, RightStile, TopRail, BottomRail, Panel };

struct FrontPoint {
    Part part;
    double relief;  // light the shape itself lets through: bevels, arrises, cast shade
};

constexpr double kBevel = 2.0;

// Which part of the front (x, y) lies on, relative to the front's top-left, and how its
// profile turns it to the light, which comes from above and a little from the right.
FrontPoint Profile(const Front& f, double lx, double ly) {
    const double w = f.rect.Width();
    const double h = f.rect.Height();
    const double fw = f.frame;
    const bool inPanelArea = lx >= fw && lx < w - fw && ly >= fw && ly < h - fw;
    if (inPanelArea) {
        const double left = lx - fw;
        const double right = w - fw - lx;
        const double top = ly - fw;
        const double bottom = h - fw - ly;
        const double nearest = std::fmin(std::fmin(left, right), std::fmin(top, bottom));
        if (nearest < kBevel) {
            // The frame's inner edge steps down to the panel.
            if (nearest == top) {
                return {Part::TopRail, 0.7};
            }
            if (nearest == bottom) {
                return {Part::BottomRail, 1.13};
            }
            if (nearest == left) {
                return {Part::LeftStile, 1.05};
            }
            return {Part::RightStile, 0.84};
        }
        // The rails and stiles shade the sunken panel a little.
        const double shade =
            1.0 - 0.3 * Falloff(top - kBevel, 2.2) - 0.12 * Falloff(right - kBevel, 2.5);
        return {Part::Panel, shade};
    }
    Part part;
    if (lx < fw) {
        part = Part::LeftStile;
    } else if (lx >= w - fw) {
        part = Part::RightStile;
    } else {
        part = ly < fw ? Part::TopRail : Part::BottomRail;
    }
    double relief = 1.0;
    // Rounded outer arrises.
    if (ly < 1.0) {
        relief = 1.12;
    } else if (ly >= h - 1.0) {
        relief = 0.74;
    } else if (lx < 1.0) {
        relief = 1.03;
    } else if (lx >= w - 1.0) {
        relief = 0.86;
    }
    // The hairline where a rail butts against a stile.
    const bool rail = part == Part::TopRail || part == Part::BottomRail;
    if (rail && (std::fabs(lx - fw) < 0.5 || std::fabs(lx - (w - fw)) < 0.5)) {
        relief *= 0.9;
    }
    return {part, relief};
}

// The rectangle of a part of the front, in picture coordinates.
TRect PartRect(const Front& f, Part part) {
    const TRect& r = f.rect;
    switch (part) {
        case Part::LeftStile:
            return {r.Left, r.Top, r.Left + f.frame, r.Bottom};
        case Part::RightStile:
            return {r.Right - f.frame, r.Top, r.Right, r.Bottom};
        case Part::TopRail:
            return {r.Left + f.frame, r.Top, r.Right - f.frame, r.Top + f.frame};
        case Part::BottomRail:
            return {r.Left + f.frame, r.Bottom - f.frame, r.Right - f.frame, r.Bottom};
        case Part::Panel:
            break;
    }
    return {r.Left + f.frame, r.Top + f.frame, r.Right - f.frame, r.Bottom - f.frame};
}

bool VerticalGrain(const Front& f, Part part) {
    switch (part) {
        case Part::LeftStile:
        case Part::RightStile:
            return true;
        case Part::TopRail:
        case Part::BottomRail:
            return false;
        case Part::Panel:
            break;
    }
    return f.kind == FrontKind::Door;
}

}  // namespace

int FrontIndexAt(double x, double y) {
    if (x < 0 || x >= kPictureWidth) {
        return -1;
    }
    const auto fronts = Fronts();
    for (std::size_t i = 0; i < fronts.size(); ++i) {
        if (InsideRect(fronts[i].rect, x, y)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Rgb ShadeFront(const Material& m, int index, double x, double y) {
    const Front& f = Fronts()[static_cast<std::size_t>(index)];
    const FrontPoint fp = Profile(f, x - f.rect.Left, y - f.rect.Top);
    constexpr double kScale = camera::kFrontScale;

    SurfacePoint p;
    p.footprint = 1.0 / kScale;
    p.footprintV = 1.0 / kScale;
    if (FamilyOf(m.look) == Family::Wood) {
        // Each stile, rail and panel is its own piece of wood, its grain along its length.
        p.piece = static_cast<std::uint32_t>(index) * 8u + static_cast<std::uint32_t>(fp.part);
        const TRect part = PartRect(f, fp.part);
        const double midX = 0.5 * (part.Left + part.Right);
        const double midY = 0.5 * (part.Top + part.Bottom);
        if (VerticalGrain(f, fp.part)) {
            p.u = (y - part.Top) / kScale;
            p.v = (x - midX) / kScale;
        } else {
            p.u = (x - part.Left) / kScale;
            p.v = (y - midY) / kScale;
        }
    } else {
        // Veneers and paints run on from front to front, as if cut from one sheet.
        p.u = x / kScale;
        p.v = y / kScale;
    }
    const Rgb albedo = Albedo(m, p);
    const double light = FrontLight(x, y) * fp.relief;
    const double glint = fp.relief > 1.0 ? 2.0 * (fp.relief - 1.0) : 0.0;
    const double specular = m.gloss * (FrontSheen(x, y) + glint) * (0.5 + 0.5 * fp.relief);
    return albedo * kRoomLight * light + kReflection * specular;
}

}  // namespace kitchen::gen
