/*
 * Colours the small objects of the kitchen one screen pixel at a time and computes how much they
 * darken the surfaces around them. PropAt asks the objects in turn, from front to back, and the
 * first colour wins; an empty result means that the surface behind shows. The two shadow functions
 * return factors to multiply into a surface's colour. Objects and shadows share the same position
 * constants and helpers, so moving an object through these moves its shadow too, apart from the
 * few rows and offsets written as plain numbers. Nothing here keeps state between pixels.
 */
#include "tools/kitchengen/Props.h"

#include <cmath>

#include "tools/kitchengen/KitchenGeometry.h"
#include "tools/kitchengen/Lighting.h"
#include "tools/kitchengen/Materials.h"
#include "tools/kitchengen/Noise.h"
#include "tools/kitchengen/Shapes.h"

namespace kitchen::gen {

namespace {

using camera::kFocal;
using camera::kFrontZ;
using camera::kWallZ;

// ---- Bar handles ---------------------------------------------------------------------

std::optional<Rgb> HandleAt(double x, double y) {
    // Handles are taken in list order, so where two rectangles overlap the earlier one is drawn.
    for (const Handle& h : Handles()) {
        if (!InsideRect(h.rect, x, y)) {
            continue;
        }
        // The position across the bar runs from 0 to 1 of its thickness, while the position along
        // it stays in pixels, because the standoffs have a fixed length of 2 pixels whatever the
        // bar's length.
        const double across =
            h.vertical ? (x - h.rect.Left) / h.rect.Width() : (y - h.rect.Top) / h.rect.Height();
        const double length = h.vertical ? h.rect.Height() : h.rect.Width();
        const double along = h.vertical ? (y - h.rect.Top) : (x - h.rect.Left);
        double tone = 0.42 + 0.55 * Falloff(across - 0.3, 0.22) - 0.12 * across;
        // The standoffs at the ends sit in the bar's own shade.
        if (along < 2.0 || along > length - 2.0) {
            tone *= 0.78;
        }
        tone *= 1.0 + 0.05 * Gradient(along * 0.9, across * 6.0, 0x4A11u);
        // Half of the brightness is constant and half follows the light on the fronts, so the
        // metal does not go as dark as the front behind it.
        return Hex(0xD4D6D8) * (tone * (0.55 + 0.55 * FrontLight(x, y, false)));
    }
    return std::nullopt;
}

// ---- Tea towel over the dishwasher's handle --------------------------------------------

constexpr double kTowelLeft = 437.0;
// The towel's outline is in screen pixels and is also used for its shadow on the fronts.
constexpr double kTowelRight = 456.0;
constexpr double kTowelTop = 251.0;

// The hem ripples, so its height depends on the column. The outline, the stripes and the shadow
// all take it from here and stay parallel.
double TowelBottom(double x) {
    return 300.5 + 1.6 * Wave((x - kTowelLeft) / 9.0);
}

std::optional<Rgb> TowelAt(double x, double y) {
    if (x < kTowelLeft || x >= kTowelRight || y < kTowelTop || y >= TowelBottom(x)) {
        return std::nullopt;
    }
    // Cuts just the two top corners. The rounded rectangle is 12 rows tall but is consulted for
    // the first 6 alone; without that limit its lower corners and everything below row 263 would
    // be cut away as well.
    if (!InRoundedRect(x, y, kTowelLeft, kTowelTop, kTowelRight, kTowelTop + 12.0, 2.5) &&
        y < kTowelTop + 6.0) {
        return std::nullopt;
    }
    const double bottom = TowelBottom(x);
    Rgb cloth = Hex(0xEAE5DA);
    const double fromBottom = bottom - y;
    // A wide and a narrow stripe, measured up from the hem so that they follow its ripple.
    if ((fromBottom > 11.0 && fromBottom < 13.5) || (fromBottom > 7.0 && fromBottom < 8.2)) {
        cloth = Hex(0x3E5C8E);
    }
    const double across = (x - kTowelLeft) / (kTowelRight - kTowelLeft);
    // Soft vertical folds, darkened toward both side edges so the cloth looks rounded.
    double shade = 0.9 + 0.12 * Wave(across * 2.6 + 0.15) - 0.12 * Falloff(across, 0.08) -
                   0.1 * Falloff(1.0 - across, 0.12);
    // The flap folded over the bar, and the shadow of its lower edge.
    if (y < 259.0) {
        shade *= 1.06;
    } else {
        shade *= 1.0 - 0.22 * Falloff(y - 259.0, 1.5);
    }
    shade *= 1.0 - 0.15 * Falloff(fromBottom, 1.0);
    shade *= 1.0 + 0.03 * Gradient(x * 1.3, y * 1.3, 0x70E1u);
    return cloth * kRoomLight * (shade * 1.05 * FrontLight(x, y, false));
}

// ---- Tap ----------------------------------------------------------------------------

constexpr double kTapZ = kWallZ - 9.0;

// Projects the sink's position at the tap's depth to a screen column. The tap and its shadow both
// start from it.
double TapX() {
    return ScreenX(kSinkX, kTapZ);
}

// Shades a round metal tube, where across is -1 at one edge and 1 at the other. The clamp is
// needed because callers can pass slightly more than that, for example near the rounded ends of a
// segment. A broad highlight lies left of the middle and a thin one near the right edge.
Rgb Chrome(double across) {
    const double t = Clamp(across, -1.0, 1.0);
    const double tone =
        0.22 + 0.8 * Falloff(t + 0.35, 0.2) + 0.3 * Falloff(t - 0.62, 0.12) - 0.12 * t * t;
    return Mix(Hex(0x6E747C), Hex(0xF6F8FA), Clamp01(tone));
}

std::optional<Rgb> TapAt(double x, double y) {
    // The parts are tested from front to back, so the dark outlet must come before the spout, and
    // the spout before the column it hangs in front of.
    const double tx = TapX();
    // Outlet of the spout, seen from above.
    if (EllipseRadius2(x, y, tx + 1.0, 198.0, 2.4, 1.0) < 1.0) {
        return Hex(0x2A2C30);
    }
    // The gooseneck's front half comes down toward us in front of the column.
    const SegmentDistance spout = ToSegment(x, y, tx + 0.8, 180.0, tx + 1.0, 197.5);
    // The tube leans from 0.8 to 1.0 right of the column's axis, so the shading is centred on the
    // mean, 0.9.
    if (spout.distance < 2.5) {
        return Chrome((x - tx - 0.9) / 2.5) * 0.95;
    }
    const SegmentDistance column = ToSegment(x, y, tx, 221.0, tx, 179.0);
    // The second, very short segment caps the column and joins it to the top of the spout.
    if (column.distance < 2.3 || ToSegment(x, y, tx, 178.5, tx + 0.8, 178.5).distance < 2.6) {
        return Chrome((x - tx) / 2.3);
    }
    // Lever on the right of the column.
    const SegmentDistance lever = ToSegment(x, y, tx + 2.0, 207.5, tx + 8.5, 205.5);
    if (lever.distance < 1.1) {
        return Chrome((y - 206.5 + lever.along * 2.0) / 1.1 - 0.2) * 0.9;
    }
    // Base plate.
    if (InRoundedRect(x, y, tx - 3.9, 219.6, tx + 3.9, 223.2, 1.2)) {
        // The lowest rows are darker and read as the plate's front rim.
        return Chrome((x - tx) / 3.9) * (y > 222.0 ? 0.7 : 1.0);
    }
    return std::nullopt;
}

// ---- Cutting board leaning on the backsplash ------------------------------------------

constexpr Material kBoardWood{"cutting board",
                              Look::Wood,
                              Hex(0xCFA36C),
                              Hex(0x9C6C3C),
                              Hex(0x85592E),
                              0.1,
                              0.45,
                              0.5,
                              10,
                              10,
                              Hex(0x000000),
                              0.1,
                              false,
                              SeedOf("cutting board")};
// The board's outline in screen pixels, shared with the shadow at its foot.
constexpr double kBoardLeft = 219.0;
constexpr double kBoardRight = 250.0;
constexpr double kBoardTop = 181.0;
constexpr double kBoardBottom = 221.6;

std::optional<Rgb> BoardAt(double x, double y) {
    // Must come before the outline test, which would otherwise fill the hole with wood.
    if (EllipseRadius2(x, y, 234.5, 187.5, 2.2, 2.2) < 1.0) {
        return std::nullopt;  // the hanging hole shows the tiles behind
    }
    // Brightens from 0.8 at the left edge to 1.02 at the right, and darkens by up to a quarter
    // near the foot.
    const double light = (0.8 + 0.22 * (x - kBoardLeft) / (kBoardRight - kBoardLeft)) *
                         (1.0 - 0.25 * SmoothStep(214.0, 221.5, y)) * Vignette(x, y);
    // The rectangle reaches 8 rows below the board, to 229.6, so its bottom rounding starts at
    // 223.6, under the cut at 221.6. The top corners are round and the foot is square.
    if (InRoundedRect(x, y, kBoardLeft, kBoardTop, kBoardRight, kBoardBottom + 8.0, 6.0) &&
        y < kBoardBottom) {
        SurfacePoint p;
        // Converts pixels to centimetres at 0.9 pixels each, so one pixel spans about 1.1 cm,
        // which is the footprint given below. The grain direction u follows the screen's y, so the
        // grain stands upright.
        p.u = y / 0.9;
        p.v = x / 0.9;
        p.footprint = 1.1;
        p.footprintV = 1.1;
        p.piece = 3;
        Rgb wood = Albedo(kBoardWood, p);
        // Light catches the rounded top.
        wood = wood * (1.0 + 0.2 * Falloff(y - kBoardTop, 1.2));
        return wood * kRoomLight * light;
    }
    // Its right edge, end grain, lit from the window.
    if (InRoundedRect(x, y, kBoardRight - 4.0, kBoardTop + 2.0, kBoardRight + 2.0,
                      kBoardBottom + 8.0, 5.0) &&
        x >= kBoardRight && y < kBoardBottom) {
        // Just the strip of about 2 pixels right of the face is left of this second rectangle,
        // which starts 2 rows lower to suggest perspective.
        return Hex(0xDDB583) * kRoomLight * (light * 1.08);
    }
    return std::nullopt;
}

// ---- Fruit bowl -----------------------------------------------------------------------

constexpr double kBowlZ = kFrontZ + 30.0;
// Position of the bowl in the room; Bowl projects it to the screen.
constexpr double kBowlX = 107.0;

// The bowl in screen pixels: centre column, rows of rim and base, half axes of the rim ellipse and
// half width of the foot.
struct BowlShape {
    double cx, rim, base, rx, ry, foot;
};

// Focal length over depth gives pixels per room unit, so the bowl keeps its proportions if its
// depth changes. The factor 0.27 flattens the rim circle into the ellipse seen from above.
BowlShape Bowl() {
    const double scale = kFocal / kBowlZ;
    return {ScreenX(kBowlX, kBowlZ), ScreenY(99.0, kBowlZ),
            ScreenY(90.0, kBowlZ),   13.0 * scale,
            13.0 * scale * 0.27,     5.5 * scale};
}

// Offsets from the middle of the bowl's rim and half axes, in pixels.
struct Lemon {
    double dx, dy, rx, ry;
};
// The order is the stacking order: an earlier lemon covers a later one, so the last entry peeks
// out from behind the others.
constexpr Lemon kLemons[] = {
    {-9.0, -0.8, 3.9, 3.3}, {-4.2, -2.6, 4.3, 3.6}, {2.6, -3.9, 4.4, 3.7},
    {8.4, -1.4, 4.0, 3.4},  {-0.6, -0.2, 4.2, 3.5},
};

// Outer wall first, then lemons, then the inside. The wall hides the lower parts of the fruit, and
// the fruit hides the inside.
std::optional<Rgb> BowlAt(double x, double y) {
    const BowlShape b = Bowl();
    const double light = Vignette(x, y);
    const double bottom = b.base + 1.2;
    if (y >= b.rim && y < bottom) {
        const double s = (y - b.rim) / (bottom - b.rim);
        // The profile is a quarter ellipse from the rim's half width at s = 0 to the foot's at s =
        // 1. At s = 0.6 the root is 0.8, so the wall is still four fifths of the way out from foot
        // to rim.
        const double halfWidth = b.foot + (b.rx - b.foot) * std::sqrt(1.0 - s * s);
        const double nx = (x - b.cx) / halfWidth;
        // The near half of the rim, lowest in the middle and meeting the rim's row at the sides.
        // Pixels above this curve belong to the fruit or the inside. The fmax is needed because nx
        // may still exceed 1 here.
        const double frontRim = b.rim + b.ry * std::sqrt(std::fmax(0.0, 1.0 - nx * nx));
        if (std::fabs(nx) < 1.0 && y >= frontRim - 0.01) {
            double tone = 0.8 - 0.17 * nx - 0.28 * s * s;
            tone += 0.3 * Falloff(nx + 0.45, 0.14) * (1.0 - s);
            tone += 0.12 * Falloff(y - frontRim, 0.6);
            return Hex(0xF3F1EB) * kRoomLight * (tone * light);
        }
    }
    for (const Lemon& l : kLemons) {
        const double lx = b.cx + l.dx;
        const double ly = b.rim + l.dy;
        const double d = EllipseRadius2(x, y, lx, ly, l.rx, l.ry);
        if (d < 1.0) {
            const double highlight =
                Falloff(std::sqrt(EllipseRadius2(x, y, lx - 1.4, ly - 1.3, l.rx, l.ry)), 0.25);
            // d is the squared distance from the centre, so the body tone falls from 1.02 in the
            // middle to 0.62 at the outline, before the highlight.
            double tone = 0.62 + 0.4 * (1.0 - d) + 0.25 * highlight;
            tone *= 1.0 + 0.05 * Gradient(x * 1.7, y * 1.7, 0x1E30u);
            return Hex(0xF0C41C) * kRoomLight * (tone * light);
        }
    }
    if (EllipseRadius2(x, y, b.cx, b.rim, b.rx, b.ry) < 1.0) {
        return Hex(0xE4E1D9) * (0.62 * light);  // inside of the bowl, in its own shade
    }
    return std::nullopt;
}

// ---- Utensil jar under the hood ---------------------------------------------------------

constexpr double kJarZ = kFrontZ + 48.0;
// Position of the jar in the room, used again for its shadow.
constexpr double kJarX = 272.0;

std::optional<Rgb> JarAt(double x, double y) {
    const double scale = kFocal / kJarZ;
    const double cx = ScreenX(kJarX, kJarZ);
    const double top = ScreenY(106.0, kJarZ);
    const double base = ScreenY(90.0, kJarZ);
    const double r = 6.0 * scale;
    const double nx = (x - cx) / r;
    const double light = Vignette(x, y) * 1.05;
    // The width test must stay first, as it keeps the root's argument positive. The root bends the
    // jar's bottom edge into the near half of an ellipse.
    if (std::fabs(nx) < 1.0 && y >= top && y < base + 0.27 * r * std::sqrt(1.0 - nx * nx)) {
        const bool glazeBand = y < top + 3.0;
        double tone = 0.86 - 0.22 * nx + 0.25 * Falloff(nx + 0.5, 0.15);
        tone *= 1.0 - 0.2 * SmoothStep(base - 4.0, base + 1.0, y);
        return (glazeBand ? Hex(0x7E6046) : Hex(0xDCD2C0)) * kRoomLight * (tone * light);
    }
    // Wooden spoon, head up.
    if (ToSegment(x, y, cx - 1.5, top + 1.0, cx - 4.4, top - 20.0).distance < 1.0 ||
        EllipseRadius2(x, y, cx - 4.9, top - 23.5, 2.3, 3.4) < 1.0) {
        // The tone rises toward the left, which rounds the spoon. The handles of the utensils
        // start one row below the jar's top, and since the jar was tested earlier they seem to
        // come out of it.
        return Hex(0xBE8F58) * kRoomLight * ((0.8 + 0.15 * (cx - 3.0 - x)) * light);
    }
    // Spatula.
    if (ToSegment(x, y, cx + 1.0, top + 1.0, cx + 2.6, top - 18.0).distance < 0.9 ||
        InRoundedRect(x, y, cx + 0.6, top - 27.0, cx + 5.6, top - 17.5, 1.2)) {
        return Hex(0x98663A) * kRoomLight * (0.85 * light);
    }
    // Whisk: handle and wire loops.
    if (ToSegment(x, y, cx + 3.0, top + 1.0, cx + 5.8, top - 9.0).distance < 0.9) {
        return Hex(0xB8BCC0) * (0.9 * light);
    }
    // Two ellipses with the same centre and height but different widths stand for the wires. Only
    // pixels close to radius 1 are drawn, so the background shows between them. The tolerance is a
    // share of the radius: 0.13 of 3 is about 0.4 pixels at the sides.
    const double loop = std::sqrt(EllipseRadius2(x, y, cx + 7.2, top - 15.5, 3.0, 6.5));
    const double inner = std::sqrt(EllipseRadius2(x, y, cx + 7.2, top - 15.5, 1.4, 6.5));
    if (std::fabs(loop - 1.0) < 0.13 || std::fabs(inner - 1.0) < 0.16) {
        return Hex(0xC8CCD0) * (0.85 * light);
    }
    return std::nullopt;
}

// ---- Sink and hob, set into the worktop -------------------------------------------------

bool InSinkOpening(const PlanePoint& p) {
    if (!kSinkOpening.Contains(p)) {
        return false;
    }
    const double r = 4.0;
    // The nearest point of the opening shrunk by the corner radius. A point 2 in from both edges
    // of a corner is off by (2, 2), and 8 is within 16, so it is inside; the corner itself gives
    // 32 and is outside.
    const double cx = Clamp(p.x, kSinkOpening.left + r, kSinkOpening.right - r);
    const double cz = Clamp(p.z, kSinkOpening.nearZ + r, kSinkOpening.farZ - r);
    return (p.x - cx) * (p.x - cx) + (p.z - cz) * (p.z - cz) <= r * r;
}

// Screen row of the worktop's underside at the far edge of the opening. Rows of the opening above
// it show the thickness of the slab.
double SinkCutFaceBottom() {
    return ScreenY(camera::kCounterHeight - kWorktopThickness, kSinkOpening.farZ);
}

std::optional<Rgb> SinkAt(double x, double y) {
    if (y < kCounterBackY || y >= kCounterFrontY) {
        return std::nullopt;
    }
    const PlanePoint p = OnWorktop(x, y);
    // The cut face is left empty here; InSinkCutFace reports those pixels, so both must use the
    // same opening and the same row.
    if (!InSinkOpening(p) || y < SinkCutFaceBottom()) {
        return std::nullopt;
    }
    // Below the cut face we look down the basin's back wall to its floor.
    const double nearY = ScreenY(camera::kCounterHeight, kSinkOpening.nearZ);
    // 0 just under the cut face and 1 at the near edge of the opening, so the tone below falls
    // from 0.6 to 0.3.
    const double down = Clamp01((y - SinkCutFaceBottom()) / (nearY - SinkCutFaceBottom()));
    const double across = (p.x - kSinkOpening.left) / (kSinkOpening.right - kSinkOpening.left);
    double tone = 0.6 - 0.3 * down;
    tone *= 1.0 - 0.25 * Falloff(across, 0.07) - 0.25 * Falloff(1.0 - across, 0.07);
    // The noise changes about seven times faster down the screen than across it, which gives
    // horizontal brushing.
    tone *= 1.0 + 0.05 * Gradient(x * 0.35, y * 2.5, 0x51Cu);
    tone *= 1.0 - 0.35 * Falloff(y - SinkCutFaceBottom(), 0.8);
    return Hex(0xBFC3C6) * (tone * Vignette(x, y));
}

std::optional<Rgb> HobAt(double x, double y) {
    if (y < kCounterBackY || y >= kCounterFrontY) {
        return std::nullopt;
    }
    const PlanePoint p = OnWorktop(x, y);
    if (!kHob.Contains(p)) {
        return std::nullopt;
    }
    Rgb glass = Hex(0x131417) * Vignette(x, y);
    glass += kReflection * (0.3 * WorktopSheen(x, y));
    // Distance to the nearest side, measured on the worktop and not on the screen, so the bright
    // rim narrows with perspective.
    const double edge = std::fmin(std::fmin(p.x - kHob.left, kHob.right - p.x),
                                  std::fmin(p.z - kHob.nearZ, kHob.farZ - p.z));
    glass += Rgb{0.16, 0.16, 0.17} * Falloff(edge, 0.7);
    // Printed rings of the cooking zones.
    struct Zone {
        double dx, dz, r;
    };
    // Offsets are from a point 38 right of the hob's left side and from its near edge. The first
    // zone is thus centred 19 from the left and 15 from the front.
    constexpr Zone zones[] = {
        {-19.0, 15.0, 9.0}, {19.0, 15.0, 9.0}, {-19.0, 36.0, 10.5}, {19.0, 36.0, 8.0}};
    for (const Zone& z : zones) {
        const double dx = p.x - (kHob.left + 38.0 + z.dx);
        const double dz = p.z - (kHob.nearZ + z.dz);
        // Distance from the circle's line, on the worktop plane, so the rings appear as ellipses
        // on the screen. The print is at full strength up to 0.3 and gone at 0.9.
        const double ring = std::fabs(std::sqrt(dx * dx + dz * dz) - z.r);
        glass += Rgb{0.07, 0.07, 0.075} * (1.0 - SmoothStep(0.3, 0.9, ring));
    }
    return glass;
}

}  // namespace

// True for the pixels of the opening where the worktop's own thickness shows, which SinkAt leaves
// without a colour.
bool InSinkCutFace(double x, double y) {
    if (y < kCounterBackY || y >= kCounterFrontY) {
        return false;
    }
    const PlanePoint p = OnWorktop(x, y);
    return InSinkOpening(p) && y < SinkCutFaceBottom();
}

std::optional<Rgb> PropAt(double x, double y) {
    // The towel hangs over a handle, so it must be asked before the handles.
    if (auto c = TowelAt(x, y)) {
        return c;
    }
    if (auto c = HandleAt(x, y)) {
        return c;
    }
    // The remaining objects lie above the floor and near or right of the counter's left end. The
    // towel and handles are tested earlier, so this shortcut does not limit them.
    if (y >= kFloorTop || x < kCounterLeft - 10) {
        return std::nullopt;
    }
    if (auto c = TapAt(x, y)) {
        return c;
    }
    if (auto c = BowlAt(x, y)) {
        return c;
    }
    if (auto c = JarAt(x, y)) {
        return c;
    }
    if (auto c = BoardAt(x, y)) {
        return c;
    }
    // Sink and hob are set into the worktop, so they come after the objects that stand in front of
    // them.
    if (auto c = SinkAt(x, y)) {
        return c;
    }
    return HobAt(x, y);
}

// Returns 1 where no shadow falls. Each object multiplies in its own factor, so overlapping
// shadows deepen without reaching black.
double PropShadowOnWorktop(double x, double y) {
    double shade = 1.0;
    // Daylight comes from the window behind the props, so their shadows fall toward us.
    const double tx = TapX();
    shade *= 1.0 - 0.35 * SoftBox(x, y, tx - 2.0, 222.0, tx + 2.5, 231.0, 1.2);
    shade *= 1.0 - 0.45 * SoftBox(x, y, kBoardLeft - 1.0, 219.0, kBoardRight + 3.0, 224.0, 1.5);
    const BowlShape b = Bowl();
    // The ellipse test gives a squared radius: the shadow is at full strength, 45 percent, up to
    // 0.4 and fades out by 1.3, a little beyond the ellipse.
    shade *=
        1.0 -
        0.45 * (1.0 - SmoothStep(0.4, 1.3,
                                 EllipseRadius2(x, y, b.cx + 1.5, b.base + 2.0, b.rx + 1.5, 3.2)));
    // Column and base row must be projected as in JarAt, or the jar would seem to float.
    const double jx = ScreenX(kJarX, kJarZ);
    const double jBase = ScreenY(90.0, kJarZ);
    shade *= 1.0 - 0.4 * (1.0 - SmoothStep(0.4, 1.3,
                                           EllipseRadius2(x, y, jx + 1.0, jBase + 1.8, 7.5, 2.6)));
    return shade;
}

double PropShadowOnFronts(double x, double y) {
    if (y < kTallFrontTop || y >= kFrontBottom) {
        return 1.0;
    }
    double shade = 1.0;
    for (const Handle& h : Handles()) {
        const TRect& r = h.rect;
        // Skips handles too far away to matter. The margins are wider on the right and below
        // because the shadow is shifted that way.
        if (x < r.Left - 4 || x > r.Right + 6 || y < r.Top - 4 || y > r.Bottom + 8) {
            continue;
        }
        // Sampling 1 pixel to the left and 2 up moves the shadow the same distance right and down.
        shade *= 1.0 - 0.5 * SoftBox(x - 1.0, y - 2.0, r.Left, r.Top, r.Right, r.Bottom, 1.3);
    }
    if (x > kTowelLeft - 4 && x < kTowelRight + 8) {
        // The hem is taken at the shifted column too, so the shadow's lower edge repeats the
        // ripple of the cloth that casts it.
        shade *= 1.0 - 0.4 * SoftBox(x - 2.0, y - 2.5, kTowelLeft, kTowelTop + 2.0, kTowelRight,
                                     TowelBottom(x - 2.0), 2.0);
    }
    return shade;
}

}  // namespace kitchen::gen
