#include "tools/kitchengen/Surfaces.h"

#include <span>

#include "tools/kitchengen/CabinetFronts.h"
#include "tools/kitchengen/Floor.h"
#include "tools/kitchengen/KitchenGeometry.h"
#include "tools/kitchengen/Props.h"
#include "tools/kitchengen/Worktop.h"

namespace kitchen::gen {

namespace {

struct Sample {
    double x;
    double y;
};

// Sample positions inside a pixel. The fronts are upright and axis-aligned, and their
// materials soften detail finer than a pixel themselves: two diagonal samples do. The floor
// converges, and the worktop is seen at a glancing angle, so it gets more samples down
// than across.
constexpr Sample kFrontSamples[] = {{0.25, 0.25}, {0.75, 0.75}};
constexpr Sample kFloorSamples[] = {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};
constexpr Sample kWorktopSamples[] = {{0.25, 0.125}, {0.75, 0.375}, {0.25, 0.625}, {0.75, 0.875},
                                      {0.75, 0.125}, {0.25, 0.375}, {0.75, 0.625}, {0.25, 0.875}};

std::span<const Sample> SamplesFor(Surface s) {
    switch (s) {
        case Surface::Countertop:
            return kWorktopSamples;
        case Surface::Floor:
            return kFloorSamples;
        case Surface::Cabinet:
        case Surface::None:
            break;
    }
    return kFrontSamples;
}

}  // namespace

Surface SurfaceAt(double x, double y) {
    if (x < 0 || x >= kPictureWidth || y < 0 || y >= kPictureHeight) {
        return Surface::None;
    }
    if (PropAt(x, y)) {
        return Surface::None;
    }
    if (FrontIndexAt(x, y) >= 0) {
        return Surface::Cabinet;
    }
    if (WorktopPartAt(x, y) != WorktopPart::None) {
        return Surface::Countertop;
    }
    return y >= kFloorTop ? Surface::Floor : Surface::None;
}

Rgb ShadeSurface(Surface s, const Material& m, double x, double y, double centreX, double centreY) {
    switch (s) {
        case Surface::Cabinet:
            return ShadeFront(m, FrontIndexAt(centreX, centreY), x, y);
        case Surface::Countertop:
            return ShadeWorktop(m, WorktopPartAt(centreX, centreY), x, y);
        case Surface::Floor:
            return ShadeFloor(m, x, y);
        case Surface::None:
            break;
    }
    return {};
}

TColor RenderSurfacePixel(Surface s, const Material& m, int px, int py) {
    const std::span<const Sample> samples = SamplesFor(s);
    const double cx = px + 0.5;
    const double cy = py + 0.5;
    Rgb sum;
    for (const Sample& sample : samples) {
        sum += ShadeSurface(s, m, px + sample.x, py + sample.y, cx, cy);
    }
    return ToColor(sum * (1.0 / double(samples.size())));
}

}  // namespace kitchen::gen
