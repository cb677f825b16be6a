#include "tools/kitchengen/KitchenGeometry.h"

namespace kitchen::gen {

using namespace camera;

double ScreenX(double worldX, double z) {
    return kCenterX + kFocal * worldX / z;
}

double ScreenY(double height, double z) {
    return kHorizonY + kFocal * (kEyeHeight - height) / z;
}

namespace {

PlanePoint OnPlane(double x, double y, double planeHeight) {
    const double z = kFocal * (kEyeHeight - planeHeight) / (y - kHorizonY);
    return {(x - kCenterX) * z / kFocal, z, z / kFocal};
}

// Tall block: three drawers (cut by the picture's left edge) under the oven, one door under
// the glass cabinet. Base run: a drawer bank, the sink unit, the dishwasher panel, the hob's
// pan drawers, and a unit running out of the picture.
constexpr Front kFronts[] = {
    {{-40, 172, 82, 222}, FrontKind::Drawer, 8},  {{-40, 225, 82, 277}, FrontKind::Drawer, 8},
    {{-40, 280, 82, 333}, FrontKind::Drawer, 8},  {{85, 172, 171, 333}, FrontKind::Door, 10},
    {{176, 248, 262, 271}, FrontKind::Drawer, 5}, {{176, 274, 262, 301}, FrontKind::Drawer, 6},
    {{176, 304, 262, 333}, FrontKind::Drawer, 6}, {{265, 248, 407, 271}, FrontKind::Drawer, 5},
    {{265, 274, 335, 333}, FrontKind::Door, 9},   {{338, 274, 407, 333}, FrontKind::Door, 9},
    {{410, 248, 478, 333}, FrontKind::Door, 9},   {{481, 248, 600, 283}, FrontKind::Drawer, 7},
    {{481, 286, 600, 333}, FrontKind::Drawer, 7}, {{603, 248, 700, 271}, FrontKind::Drawer, 5},
    {{603, 274, 700, 333}, FrontKind::Door, 9},
};

constexpr Handle kHandles[] = {
    {{5, 183, 38, 186}, false},    {{5, 236, 38, 239}, false},    {{5, 291, 38, 294}, false},
    {{161, 196, 164, 238}, true},  {{203, 258, 236, 261}, false}, {{203, 286, 236, 289}, false},
    {{203, 317, 236, 320}, false}, {{326, 281, 329, 309}, true},  {{344, 281, 347, 309}, true},
    {{428, 254, 461, 257}, false}, {{524, 264, 558, 267}, false}, {{524, 308, 558, 311}, false},
    {{620, 258, 653, 261}, false}, {{609, 281, 612, 309}, true},
};

}  // namespace

PlanePoint OnFloor(double x, double y) {
    return OnPlane(x, y, 0.0);
}

PlanePoint OnWorktop(double x, double y) {
    return OnPlane(x, y, kCounterHeight);
}

double ReturnEdgeX(double z) {
    const double sideX = (double(kTallRight) - kCenterX) / kFrontScale;
    return ScreenX(sideX, z);
}

std::span<const Front> Fronts() {
    return kFronts;
}

std::span<const Handle> Handles() {
    return kHandles;
}

bool InsideRect(const TRect& r, double x, double y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

}  // namespace kitchen::gen
