/*
 * Computes the colour of the room at one picture point, from the coordinates alone and with no
 * state kept between calls. Backdrop picks the region by comparing (x, y) with the kitchen's edges
 * and hands over to that region's shader. Within a region the tests run from front to back and the
 * first hit returns, so the order of the tests decides what hides what. Most positions are fixed
 * picture coordinates, while the ceiling line and the return beside the tall block are projected
 * through the camera. Painted and glazed surfaces go through Lit; steel, glass and dark gaps scale
 * their colour directly.
 */
#include "tools/kitchengen/Backdrop.h"

#include <cmath>
#include <optional>

#include "tools/kitchengen/KitchenGeometry.h"
#include "tools/kitchengen/Layouts.h"
#include "tools/kitchengen/Lighting.h"
#include "tools/kitchengen/Materials.h"
#include "tools/kitchengen/Noise.h"
#include "tools/kitchengen/Shapes.h"

namespace kitchen::gen {

namespace {

using camera::kCenterX;
using camera::kFocal;
using camera::kWallScale;
using camera::kWallZ;

// A height in the room, not a picture row; ScreenY turns it into a row for a given depth.
constexpr double kCeilingHeight = 250.0;
constexpr Rgb kWallPaint = Hex(0xE9E4DA);
constexpr Rgb kSteel = Hex(0xCACDD0);

// Sideways position in the room of the tall block's right edge, undoing the projection at the
// depth of the fronts.
double ReturnX() {
    return (double(kTallRight) - kCenterX) / camera::kFrontScale;
}
double ReturnBackX() {
    return ReturnEdgeX(kWallZ);
}
// Depth of the return wall seen in picture column x.
double ReturnDepth(double x) {
    return kFocal * ReturnX() / (x - kCenterX);
}

Rgb Lit(Rgb albedo, double light) {
    return albedo * kRoomLight * light;
}

// ---- Ceiling ---------------------------------------------------------------------------

Rgb Ceiling(double x, double y) {
    struct Downlight {
        double x, y, rx, ry;
    };
    constexpr Downlight lights[] = {
        {262.0, 9.0, 7.0, 3.2}, {560.0, 9.0, 7.0, 3.2}, {382.0, 64.0, 4.2, 1.3}};
    double glow = 0;
    for (const Downlight& d : lights) {
        // r2 is the squared distance in lamp radii: below 1 is the lamp, below 1.7 its rim (out to
        // about 1.3 radii), and anything farther only adds glow to the ceiling.
        const double r2 = EllipseRadius2(x, y, d.x, d.y, d.rx, d.ry);
        if (r2 < 1.0) {
            return Rgb{1.0, 0.99, 0.96};
        }
        if (r2 < 1.7) {
            return Hex(0xD8D6D2) * 0.85;
        }
        glow += 0.16 * Falloff(std::sqrt(r2) - 1.0, 2.5);
    }
    const double light = (0.58 + 0.32 * SmoothStep(0.0, 76.0, y) + glow) * Vignette(x, y);
    return Lit(Hex(0xEEECE8), light);
}

// ---- Tall block: soffit, oven, glass cabinet --------------------------------------------

Rgb SteelBar(double across, double x, double y) {
    const double tone = 0.45 + 0.5 * Falloff(across - 0.3, 0.22) - 0.1 * across;
    return kSteel * (tone * (1.0 + 0.04 * Gradient(x * 0.08, y * 3.0, 0xBA5u)) * Vignette(x, y));
}

Rgb Oven(double x, double y) {
    const double vignette = Vignette(x, y);
    if (y < 109.0) {
        // Control strip: brushed steel, a display and two knobs.
        if (InsideRect({32, 100, 52, 106}, x, y)) {
            // Four blocks stand for the digits. The Fract test darkens the top fifth of each unit
            // of y, so finely sampled digits look like stacked bars.
            const bool digit =
                (InsideRect({35, 101, 37, 105}, x, y) || InsideRect({39, 101, 41, 105}, x, y) ||
                 InsideRect({44, 101, 46, 105}, x, y) || InsideRect({48, 101, 50, 105}, x, y)) &&
                Fract(y) > 0.2;
            return digit ? Hex(0x8FDCEB) * vignette : Hex(0x0E1012);
        }
        for (double kx : {14.0, 68.0}) {
            const double r2 = EllipseRadius2(x, y, kx, 103.0, 3.6, 3.6);
            if (r2 < 1.0) {
                // The highlight is the same ellipse moved 1.2 up and to the left of the knob's
                // centre.
                const double hl =
                    Falloff(std::sqrt(EllipseRadius2(x, y, kx - 1.2, 101.8, 3.6, 3.6)), 0.3);
                return Hex(0x2C2E31) * ((0.8 + 1.6 * hl) * vignette);
            }
        }
        // The strip starts at y = 97, where TallBlockAbove begins calling Oven, so tone falls from
        // 0.96 there to 0.78 at y = 109. The last unit above the door is darkened as a seam.
        const double tone = 0.78 + 0.18 * (109.0 - y) / 12.0;
        return kSteel * (tone * (1.0 + 0.035 * Gradient(x * 0.05, y * 4.0, 0x0BEu)) * vignette) *
               (y > 108.0 ? 0.55 : 1.0);
    }
    // Door: handle, glass with the dim oven behind, the window mirrored in it.
    if (y >= 112.0 && y < 115.5 && x >= 6.0 && x < 76.0) {
        return SteelBar((y - 112.0) / 3.5, x, y);
    }
    if (y >= 115.5 && y < 118.0 && ((x >= 9.0 && x < 11.0) || (x >= 71.0 && x < 73.0))) {
        return Hex(0x55585B) * vignette;
    }
    Rgb glass = Hex(0x17191C);
    if (x >= 12.0 && x < 70.0 && y >= 124.0 && y < 160.0) {
        glass = Mix(glass, Hex(0x2A2421), SoftBox(x, y, 13.0, 125.0, 69.0, 159.0, 2.0));
    }
    glass += Rgb{0.12, 0.125, 0.13} * (Falloff(x - 66.0, 14.0) * Falloff(y - 128.0, 22.0));
    // Reaches zero at y = 169, where TallBlockAbove stops calling Oven, so it never takes light
    // away.
    glass += Rgb{0.05, 0.05, 0.05} * (1.0 - (y - 109.0) / 60.0);
    if (y < 110.0) {
        glass = glass + Rgb{0.15, 0.15, 0.15};
    }
    return glass * vignette;
}

// What stands behind the reeded glass: glasses, bowls and a jug, jars, on two shelves.
Rgb CabinetInterior(double x, double y) {
    Rgb c = Hex(0xE4DDD0) * (0.72 + 0.12 * SmoothStep(166.0, 98.0, y));
    // Shade around the two shelves, whose sum is clamped before it darkens the back.
    const double shelf = Falloff(y - 121.5, 1.2) + Falloff(y - 144.5, 1.2);
    c = c * (1.0 - 0.45 * Clamp01(shelf));
    // Five glasses 14 apart and 9 wide, the last spanning x = 151 to 160. Mixing at 0.45 lets the
    // back show through them.
    for (int i = 0; i < 5; ++i) {
        const double gx = 95.0 + 14.0 * i;
        if (InRoundedRect(x, y, gx, 106.0, gx + 9.0, 120.5, 1.5)) {
            c = Mix(c, Hex(0xC4CED2), 0.45);
        }
    }
    if (InRoundedRect(x, y, 94.0, 133.0, 126.0, 144.0, 2.0)) {
        // The fraction restarts every 3 units of y, which shades the block as a stack of bowls.
        c = Hex(0xF6F4EE) * (0.9 - 0.1 * Fract((y - 133.0) / 3.0));
    }
    if (InRoundedRect(x, y, 134.0, 126.0, 152.0, 144.0, 4.0)) {
        c = Hex(0x4E8A8C) * 0.9;
    }
    if (InRoundedRect(x, y, 95.0, 150.0, 111.0, 166.0, 2.5)) {
        c = Hex(0xBE833C);
    } else if (InRoundedRect(x, y, 117.0, 153.0, 131.0, 166.0, 2.5)) {
        c = Hex(0x8E9F5C);
    } else if (InRoundedRect(x, y, 137.0, 148.0, 160.0, 166.0, 3.0)) {
        c = Hex(0xE9E6DF);
    }
    return c;
}

Rgb GlassCabinet(double x, double y) {
    const double vignette = Vignette(x, y);
    const bool frame = x < 88.0 || x >= 168.0 || y < 98.0 || y >= 166.0;
    if (frame) {
        double tone = 0.12;
        if (x < 86.0 || y < 96.0) {
            tone = 0.22;
        }
        return Hex(0xE6E8EA) * (tone * vignette);
    }
    // Vertical reeds bend the view: each reed shows one blurred column of the inside.
    constexpr double kReed = 3.0;
    const double reed = Floor((x - 88.0) / kReed);
    const double inReed = (x - 88.0) / kReed - reed;
    // Each reed is 3 wide but shows a strip 5 wide, so neighbours repeat part of the view. The
    // first reed, x = 88 to 91, shows the inside from 87 to 92 and the next one from 90 to 95.
    const double seen = 88.0 + (reed + 0.5) * kReed + (inReed - 0.5) * 5.0;
    // Three samples weighted 1, 2, 1 and divided by 4 blur the inside sideways without changing
    // its brightness.
    Rgb inside = (CabinetInterior(seen - 1.5, y) + CabinetInterior(seen, y) * 2.0 +
                  CabinetInterior(seen + 1.5, y)) *
                 0.25;
    inside = Mix(inside, Hex(0xDCD8D0), 0.25);
    const double shade =
        0.86 + 0.2 * Wave(inReed * 0.5 + 0.25) + 0.12 * Falloff(inReed - 0.2, 0.08);
    return Lit(inside, shade * 0.95 * vignette);
}

// Covers the tall block above its fronts, from the top down and then by column: ceiling, soffit,
// dark seams, oven left of x = 82 and glass cabinet from x = 85. The seams must be tested before
// Oven and GlassCabinet, which assume points inside their own outline.
Rgb TallBlockAbove(double x, double y) {
    const double soffitTop = ScreenY(kCeilingHeight, camera::kFrontZ);
    if (y < soffitTop) {
        return Ceiling(x, y);
    }
    if (y < kTallTop) {
        const double light = (0.8 + 0.1 * x / 172.0) * (1.0 - 0.4 * Falloff(kTallTop - y, 1.5)) *
                             (1.0 - 0.15 * Falloff(y - soffitTop, 2.0)) * Vignette(x, y);
        return Lit(kWallPaint, light);
    }
    if (x >= 82.0 && x < 85.0) {
        return Hex(0x2A2724) * Vignette(x, y);
    }
    if (x >= 171.0) {
        return x >= 172.0 ? Lit(kWallPaint, 1.02 * WallLight(x, y))
                          : Hex(0x3A3633) * Vignette(x, y);
    }
    if (y < 95.0 || y >= 169.0) {
        return Hex(0x2E2B28) * Vignette(x, y);
    }
    if (x < 82.0) {
        return y < 97.0 ? Hex(0x2E2B28) * Vignette(x, y) : Oven(x, y);
    }
    return GlassCabinet(x, y);
}

// ---- Between and below the fronts -------------------------------------------------------

Rgb Gap(double x, double y) {
    // Under the worktop's overhang it is darkest.
    double tone = 0.36;
    if (y >= kCounterEdgeEnd && y < kBaseFrontTop && x >= kCounterLeft) {
        tone = 0.2;
    }
    return Hex(0x6A645C) * (tone * Vignette(x, y) * (0.8 + 0.2 * FrontLight(x, y, false)));
}

Rgb ToeKick(double x, double y) {
    // 0 at the bottom of the fronts and 1 at the floor. Squaring it keeps the upper part dark: the
    // tone is 0.26 at the top, 0.32 halfway and 0.5 at the floor.
    const double t = (y - kFrontBottom) / double(kFloorTop - kFrontBottom);
    return Hex(0x6A645C) * ((0.26 + 0.24 * t * t) * Vignette(x, y));
}

// ---- The return beside the tall block ---------------------------------------------------

bool InReturn(double x, double y) {
    // This test comes first because ReturnDepth is meaningful only in these columns.
    if (x < kTallRight || x >= ReturnBackX()) {
        return false;
    }
    const double z = ReturnDepth(x);
    // The top and bottom edges are projected at this column's own depth, so they slant as the
    // return runs back to the wall.
    return y >= ScreenY(kCeilingHeight, z) && y < ScreenY(camera::kCounterHeight, z);
}

Rgb Return(double x, double y) {
    const double z = ReturnDepth(x);
    const double top = ScreenY(kCeilingHeight, z);
    const double bottom = ScreenY(camera::kCounterHeight, z);
    // Rises from 0.98 at the front edge to 1.06 at the back wall, before the corner and edge
    // shades below are multiplied in.
    double light = 0.98 + 0.08 * (x - kTallRight) / (ReturnBackX() - kTallRight);
    light *= 1.0 - 0.28 * Falloff(ReturnBackX() - x, 2.5);
    light *= 1.0 - 0.15 * SmoothStep(150.0, top, y);
    light *= 1.0 - 0.3 * Falloff(bottom - y, 1.5);
    return Lit(kWallPaint, light * Vignette(x, y));
}

// ---- Back wall --------------------------------------------------------------------------

Rgb Window(double x, double y) {
    const double vignette = Vignette(x, y);
    // Stone sill.
    if (y >= 203.5 && x >= 279.0 && x < 386.0) {
        const double tone = y < 206.0 ? 1.08 : 0.82;
        return Lit(Hex(0xEFEDE8), tone * vignette);
    }
    const TRect& w = kWindow;
    const bool mullion = x >= 331.0 && x < 334.0;
    // There is no bottom bar, since the sill closes the window there.
    const bool frame = x < w.Left + 4 || x >= w.Right - 4 || y < w.Top + 4 || mullion;
    if (frame) {
        double tone = 0.92;
        if (x >= w.Right - 5 && x < w.Right - 4)
            tone = 0.75;
        if (y >= w.Top + 3 && y < w.Top + 4)
            tone = 0.7;
        if (mullion && x >= 333.0)
            tone = 0.8;
        return Lit(Hex(0xF2F1EE), tone * vignette * 1.02);
    }
    // A potted herb on the sill.
    if (InRoundedRect(x, y, 360.0, 192.0, 373.0, 203.6, 1.5)) {
        return Lit(Hex(0xF1EFEA), (0.75 + 0.25 * (373.0 - x) / 13.0) * vignette);
    }
    // Noise added to the squared radius makes the outline of the leaves ragged instead of a clean
    // ellipse.
    const double leaves =
        EllipseRadius2(x, y, 366.5, 186.0, 8.5, 7.5) + 0.35 * Gradient(x * 0.45, y * 0.45, 0x4E2Bu);
    if (leaves < 1.0) {
        const double tone = 0.55 + 0.35 * (0.5 + 0.5 * Gradient(x * 0.7, y * 0.7, 0x4E2Cu));
        return Lit(Hex(0x5E8A3E), tone * vignette);
    }
    // Outside: bright sky over garden trees, overexposed as daylight is in a room's picture.
    const double t = (y - w.Top) / double(w.Height());
    Rgb view = Mix(Hex(0xD9E7F1), Hex(0xF6F9FB), t);
    // The second term is 0 at y = 150 and 1 at y = 205, so lower points pass the thresholds more
    // easily and the trees thicken towards the sill.
    const double trees = Fbm(x * 0.035, y * 0.035, 0x7EE5u, 4) + (y - 150.0) / 55.0;
    view = Mix(view, Hex(0xA9BE95), 0.8 * SmoothStep(0.2, 0.45, trees));
    view = Mix(view, Hex(0x8DA57C), 0.5 * SmoothStep(0.8, 1.2, trees));
    return Mix(view, Rgb{1.0, 1.0, 1.0}, 0.2);
}

// Picture coordinates of a book's spine; the bottom is the lower shelf's top, y = 155, and colour
// is unpacked by Hex when shaded.
struct Book {
    double left, right, top;
    std::uint32_t colour;
};
// Each book starts where the one before ends. Shelves tests left inclusive and right exclusive, so
// a column on the border belongs to one book.
constexpr Book kBooks[] = {{396, 400, 140, 0x8C3B2E}, {400, 405, 137, 0x2F4A63},
                           {405, 408, 141, 0xD9CBA5}, {408, 413, 138, 0x4E6B4A},
                           {413, 416, 142, 0x2B2B2B}, {416, 421, 139, 0xB08A4A}};

constexpr Material kShelfOak{
    "shelf", Look::Wood,    Hex(0xC99A62), Hex(0x93643A), Hex(0x7A4E2C),  0.1, 0.5, 0.5, 10,
    10,      Hex(0x000000), 0.1,           false,         SeedOf("shelf")};

// Returns nothing where neither a board nor an object covers the point, so that BackWall can go on
// to what lies behind.
std::optional<Rgb> Shelves(double x, double y) {
    const double vignette = Vignette(x, y);
    const double light = WallLight(x, y);
    for (double top : {126.0, 155.0}) {
        if (x >= 392.0 && x < 472.0 && y >= top && y < top + 4.0) {
            SurfacePoint p;
            p.u = x / 0.9;
            // Adding top and giving each board its own piece number keeps the two boards from
            // sharing one grain pattern.
            p.v = y / 0.9 + top;
            p.footprint = 1.1;
            p.footprintV = 1.1;
            p.piece = top > 140.0 ? 1u : 2u;
            // A board is 4 high: a light upper edge of 1, a middle of 2 and a dark lower edge of
            // 1.
            const double tone = y < top + 1.0 ? 1.15 : (y >= top + 3.0 ? 0.72 : 0.95);
            return Lit(Albedo(kShelfOak, p), tone * light);
        }
    }
    // Upper shelf: plates, a jar of pasta, a small plant.
    if (InsideRect({398, 119, 418, 126}, x, y)) {
        // The stack is 7 high and the shading restarts every 1.75, which gives four plates.
        return Lit(Hex(0xF5F3EE), (0.92 - 0.15 * Fract((y - 119.0) / 1.75)) * light);
    }
    if (InRoundedRect(x, y, 423.0, 111.0, 434.0, 126.0, 2.0)) {
        if (y < 113.0) {
            return Lit(Hex(0xB08558), 0.9 * light);
        }
        const Rgb glass = Mix(kWallPaint, Rgb{1.0, 1.0, 1.0}, 0.35);
        // Pasta fills the jar below y = 116; between the lid and that level the glass shows a
        // lightened wall.
        const Rgb fill = y > 116.0 ? Hex(0xE2C58A) : glass;
        return Lit(fill, (0.85 + 0.2 * Falloff(x - 425.5, 1.0)) * light);
    }
    if (InRoundedRect(x, y, 449.0, 117.0, 460.0, 126.0, 1.0)) {
        return Lit(Hex(0xB7643C), (0.75 + 0.3 * (460.0 - x) / 11.0) * light);
    }
    if (EllipseRadius2(x, y, 454.5, 110.0, 9.0, 8.0) + 0.35 * Gradient(x * 0.5, y * 0.5, 0x91A7u) <
        1.0) {
        return Lit(Hex(0x4B7A38),
                   (0.55 + 0.4 * (0.5 + 0.5 * Gradient(x * 0.8, y * 0.8, 0x91A8u))) * vignette);
    }
    // Lower shelf: cookbooks, a jug, two jars.
    for (const Book& b : kBooks) {
        if (x >= b.left && x < b.right && y >= b.top && y < 155.0) {
            const double across = (x - b.left) / (b.right - b.left);
            return Lit(Hex(b.colour), (0.72 + 0.35 * Falloff(across - 0.35, 0.3)) * light);
        }
    }
    // The second test draws the handle as a ring, keeping points between 0.75 and 1.25 radii from
    // its centre at the jug's right side.
    if (InRoundedRect(x, y, 428.0, 142.0, 441.0, 155.0, 3.0) ||
        std::fabs(std::sqrt(EllipseRadius2(x, y, 441.5, 147.5, 3.0, 3.5)) - 1.0) < 0.25) {
        return Lit(Hex(0xF3F1EC), (0.95 - 0.25 * (x - 428.0) / 14.0) * light);
    }
    for (double left : {448.0, 459.0}) {
        if (InRoundedRect(x, y, left, 145.0, left + 8.5, 155.0, 1.5)) {
            const Rgb fill = y < 147.0 ? Hex(0x9C9A96) : Hex(left < 455.0 ? 0x5A3A24 : 0x3E2A1C);
            return Lit(fill, (0.85 + 0.25 * Falloff(x - left - 1.5, 1.0)) * light);
        }
    }
    return std::nullopt;
}

// Returns nothing outside the canopy and the chimney, leaving the point to the wall.
std::optional<Rgb> Hood(double x, double y) {
    const double vignette = Vignette(x, y);
    const TRect& c = kHoodCanopy;
    if (InsideRect(c, x, y)) {
        double tone = 0.62 + 0.25 * (c.Bottom - y) / c.Height();
        tone += 0.16 * Falloff(x - 528.0, 14.0) - 0.1 * Falloff(x - 578.0, 10.0);
        if (y < c.Top + 1.0) {
            tone = 1.05;
        } else if (y >= c.Bottom - 2.0) {
            tone *= 0.55;
        }
        return kSteel * (tone * (1.0 + 0.03 * Gradient(x * 0.06, y * 2.0, 0x400Du)) * vignette);
    }
    const TRect& h = kHoodChimney;
    const double ceiling = ScreenY(kCeilingHeight, kWallZ - 25.0);
    if (x >= h.Left && x < h.Right && y >= ceiling && y < h.Bottom) {
        const double across = (x - h.Left) / h.Width();
        double tone = 0.74 - 0.26 * across + 0.14 * Falloff(across - 0.22, 0.1);
        tone *= 1.0 - 0.2 * Falloff(y - ceiling, 2.0);
        // Fast noise along x and slow along y makes the brushing run vertically here, while the
        // canopy's runs horizontally.
        return kSteel * (tone * (1.0 + 0.03 * Gradient(x * 1.5, y * 0.05, 0x400Eu)) * vignette);
    }
    return std::nullopt;
}

// Shade on the wall from the props and fittings in front of it.
double WallShade(double x, double y) {
    double shade = 1.0;
    // The undersides of the two boards in Shelves, 126 + 4 and 155 + 4; move them together with
    // the boards.
    for (double bottom : {130.0, 159.0}) {
        if (x > 390.0 && x < 476.0 && y >= bottom) {
            shade *= 1.0 - 0.35 * Falloff(y - bottom, 3.5) * SoftSpan(x, 393.0, 472.0, 2.0);
        }
    }
    const TRect& hood = kHoodChimney;
    if (y < hood.Bottom) {
        // Sideways distance from the chimney, 0 directly behind it.
        const double d = x < hood.Left ? hood.Left - x : (x >= hood.Right ? x - hood.Right : 0.0);
        shade *= 1.0 - 0.18 * Falloff(d, 4.0);
    }
    if (y > kHoodCanopy.Bottom) {
        shade *= 1.0 - 0.25 * Falloff(y - kHoodCanopy.Bottom, 3.0) *
                           SoftSpan(x, kHoodCanopy.Left, kHoodCanopy.Right, 3.0);
    }
    // The cutting board, lit from the window on its right, shades the tiles on its left.
    shade *= 1.0 - 0.4 * SoftBox(x, y, 214.0, 184.0, 221.0, 222.0, 2.5);
    // The corner with the return.
    shade *= 1.0 - 0.25 * Falloff(x - ReturnBackX(), 3.0);
    shade *= 1.0 - 0.3 * Falloff(double(kCounterBackY) - y, 1.8);
    return shade;
}

Rgb Backsplash(double x, double y) {
    constexpr double kTileW = 15.0;
    constexpr double kTileH = 7.5;
    // Tiles are laid out in wall units, with wy counted upwards from the worktop's back edge so
    // that the bottom row starts with a whole tile.
    const double wx = (x - kCenterX) / kWallScale + 300.0;
    const double wy = (double(kCounterBackY) - y) / kWallScale;
    const double footprint = 1.0 / kWallScale;
    const auto row = static_cast<std::int32_t>(Floor(wy / kTileH));
    // Odd rows move by half a tile, as in brickwork. For wx = 20 and wy = 10, row is 1, shift 7.5
    // and column 1, which leaves across = 12.5 and up = 2.5.
    const double shift = (row & 1) != 0 ? 0.5 * kTileW : 0.0;
    const auto column = static_cast<std::int32_t>(Floor((wx + shift) / kTileW));
    const double across = wx + shift - column * kTileW;
    const double up = wy - row * kTileH;
    // Hashed from column and row, so the tint is the same over a whole tile and repeatable from
    // run to run.
    const std::uint32_t tile = Hash(column, row, 0x5B1Au);
    Rgb glaze = Hex(0xEFEEE9) * (0.95 + 0.07 * Unit(tile));
    // Handmade tiles: a little rounded, catching light along their top edge.
    glaze = glaze * (1.0 + 0.07 * Falloff(kTileH - up, 1.2) - 0.06 * Falloff(up, 1.0));
    // The distance to the nearest edge decides the grout in each direction. Taking the larger
    // coverage, not the sum, keeps crossings from counting twice.
    const double grout =
        std::fmax(JointCoverage(std::fmin(across, kTileW - across), 0.35, footprint),
                  JointCoverage(std::fmin(up, kTileH - up), 0.35, footprint));
    const Rgb c = Mix(glaze, Hex(0xBDB9B1), grout);
    return Lit(c, WallLight(x, y) * WallShade(x, y));
}

// Hood and shelves come first because they stand in front of the wall; then the window, the tiles
// and last the bare paint.
Rgb BackWall(double x, double y) {
    if (auto c = Hood(x, y)) {
        return *c;
    }
    if (auto c = Shelves(x, y)) {
        return *c;
    }
    // The sill reaches 4 beyond the window on both sides, so those extra columns count only from y
    // = 203.5 down.
    if (x >= kWindow.Left - 4 && x < kWindow.Right + 4 && y >= kWindow.Top && y < 208.0 &&
        (y >= 203.5 || InsideRect(kWindow, x, y))) {
        return Window(x, y);
    }
    if (y >= kBacksplashTop) {
        return Backsplash(x, y);
    }
    const double paint = 1.0 + 0.01 * Fbm(x * 0.2, y * 0.2, 0xA11u, 2);
    return Lit(kWallPaint, paint * WallLight(x, y) * WallShade(x, y));
}

}  // namespace

Rgb Backdrop(double x, double y) {
    // The toe kick runs under the whole width, so it is settled before the picture is split at the
    // tall block.
    if (y >= kFrontBottom) {
        return ToeKick(x, y);
    }
    if (x < kTallRight) {
        if (y >= kTallFrontTop) {
            // The last columns of the tall block are its painted side, which shows wall colour
            // down to the worktop's edge and a gap below it.
            if (x >= 172.0) {
                return y < kCounterEdgeEnd ? Lit(kWallPaint, WallLight(x, y)) : Gap(x, y);
            }
            return Gap(x, y);
        }
        return TallBlockAbove(x, y);
    }
    if (y >= kCounterEdgeEnd) {
        return Gap(x, y);
    }
    if (InReturn(x, y)) {
        return Return(x, y);
    }
    // Beside the tall block the ceiling line follows the slanting top of the return; past the
    // corner it is level, at the back wall's depth.
    if (x < ReturnBackX()) {
        if (y < ScreenY(kCeilingHeight, ReturnDepth(x))) {
            return Ceiling(x, y);
        }
    } else if (y < ScreenY(kCeilingHeight, kWallZ)) {
        return Ceiling(x, y);
    }
    return BackWall(x, y);
}

}  // namespace kitchen::gen
