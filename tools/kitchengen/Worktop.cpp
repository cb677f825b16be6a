#include "tools/kitchengen/Worktop.h"

#include <cmath>

#include "tools/kitchengen/KitchenGeometry.h"
#include "tools/kitchengen/Layouts.h"
#include "tools/kitchengen/Lighting.h"
#include "tools/kitchengen/Props.h"

namespace kitchen::gen {

namespace {

using camera::kCenterX;
using camera::kFocal;
using camera::kFrontZ;

// A vertical face of the worktop at depth z: the front edge, or the cut face in the sink.
// The slab's material runs on around the arris, so the face continues the top's pattern.
LaidPoint OnVerticalFace(const Material& m, double x, double y, double z, double topY) {
    const double worldX = (x - kCenterX) * z / kFocal;
    const double down = (y - topY) * z / kFocal;
    const double footprint = z / kFocal;
    if (FamilyOf(m.look) == Family::Wood) {
        // The face shows the side of the outermost stave.
        LaidPoint laid = LayWorktop(m, worldX, z + 1.0, footprint, footprint);
        laid.point.v = down - 1.5;
        laid.joint = 0;
        return laid;
    }
    return LayWorktop(m, worldX, z - down, footprint, footprint);
}

Rgb Finish(const Material& m, const LaidPoint& laid, double light, double sheen) {
    Rgb albedo = Albedo(m, laid.point);
    albedo = Mix(albedo, m.joint, laid.joint);
    // Matt surfaces still mirror a little at this glancing angle.
    const double specular = (0.08 + 0.92 * m.gloss) * sheen * (1.0 - laid.joint);
    return albedo * kRoomLight * light + kReflection * specular;
}

}  // namespace

WorktopPart WorktopPartAt(double x, double y) {
    if (x < kCounterLeft || x >= kPictureWidth || y < kCounterBackY || y >= kCounterEdgeEnd) {
        return WorktopPart::None;
    }
    if (y >= kCounterFrontY) {
        return WorktopPart::Edge;
    }
    if (x < ReturnEdgeX(OnWorktop(x, y).z)) {
        return WorktopPart::None;  // the tall block's return stands in front
    }
    return InSinkCutFace(x, y) ? WorktopPart::CutFace : WorktopPart::Top;
}

Rgb ShadeWorktop(const Material& m, WorktopPart part, double x, double y) {
    switch (part) {
        case WorktopPart::Edge: {
            const LaidPoint laid = OnVerticalFace(m, x, y, kFrontZ, kCounterFrontY);
            return Finish(m, laid, WorktopLight(x, y), WorktopSheen(x, y));
        }
        case WorktopPart::CutFace: {
            const double z = kSinkOpening.farZ;
            const double topY = ScreenY(camera::kCounterHeight, z);
            const LaidPoint laid = OnVerticalFace(m, x, y, z, topY);
            const double light = 0.62 * Vignette(x, y) * (1.0 + 0.3 * Falloff(y - topY, 0.8));
            return Finish(m, laid, light, 0.05);
        }
        case WorktopPart::Top:
        case WorktopPart::None:
            break;
    }
    const PlanePoint p = OnWorktop(x, y);
    // A pixel spans far more depth than width here.
    const double alongZ = p.z * p.z / (kFocal * (camera::kEyeHeight - camera::kCounterHeight));
    const LaidPoint laid = LayWorktop(m, p.x, p.z, p.footprint, alongZ);
    return Finish(m, laid, WorktopLight(x, y), WorktopSheen(x, y));
}

}  // namespace kitchen::gen
