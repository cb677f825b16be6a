#pragma once

#include <span>

#include "platform/core/Rect.h"

// Where everything of the kitchen picture lies. The picture is a one-point perspective of a
// kitchen seen from the front; the camera stands in the room at eye height and looks
// straight at the back wall. World lengths are centimetres: X to the right of the camera
// axis, height above the floor, z the depth from the camera. The base picture, the masks
// and every texture are drawn from these numbers, so a texture lines up with its mask.
namespace kitchen::gen {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;

namespace camera {
constexpr double kFocal = 260.0;  // pixels
constexpr double kCenterX = 320.0;
constexpr double kEyeHeight = 170.0;
constexpr double kFrontZ = 225.0;  // the plane of the cabinet fronts
constexpr double kCounterHeight = 90.0;
// The floor meets the toe kick at y = 344 and the worktop meets the wall at y = 220.
constexpr double kFloorLineY = 344.0;
constexpr double kHorizonY = kFloorLineY - kFocal * kEyeHeight / kFrontZ;
constexpr double kWallZ = kFocal * (kEyeHeight - kCounterHeight) / (220.0 - kHorizonY);
// Pixels per centimetre on the fronts and on the back wall.
constexpr double kFrontScale = kFocal / kFrontZ;
constexpr double kWallScale = kFocal / kWallZ;
}  // namespace camera

double ScreenX(double worldX, double z);
double ScreenY(double height, double z);

// A point of a horizontal plane (the floor, the worktop) seen at picture point (x, y).
struct PlanePoint {
    double x = 0;          // world X
    double z = 0;          // depth
    double footprint = 0;  // centimetres one pixel spans across the line of sight
};
PlanePoint OnFloor(double x, double y);
PlanePoint OnWorktop(double x, double y);

// Rows and columns of the picture where the parts meet.
constexpr int kTallTop = 92;          // top of the tall block (appliances above its fronts)
constexpr int kTallFrontTop = 172;    // the tall fronts start here
constexpr int kTallRight = 173;       // the tall block covers x < 173
constexpr int kCounterBackY = 220;    // worktop meets the backsplash
constexpr int kCounterFrontY = 240;   // front arris of the worktop
constexpr int kCounterEdgeEnd = 246;  // the worktop's front edge ends above this row
constexpr int kBaseFrontTop = 248;
constexpr int kFrontBottom = 333;  // fronts end above this row; the toe kick follows
constexpr int kFloorTop = 344;
constexpr int kCounterLeft = 173;

// X of the tall block's right side (a plastered wall return) at picture row y of the worktop
// plane, and at depth z in general.
double ReturnEdgeX(double z);

enum class FrontKind { Door, Drawer };

// A door or drawer front: its rectangle (it may reach out of the picture) and the width of
// its frame, the stiles and rails around the recessed panel.
struct Front {
    TRect rect;
    FrontKind kind;
    int frame;
};

// A bar handle, brushed steel, on the front it belongs to.
struct Handle {
    TRect rect;
    bool vertical;
};

std::span<const Front> Fronts();
std::span<const Handle> Handles();

// Window in the back wall, over the sink.
constexpr TRect kWindow{283, 107, 382, 206};
// Extractor hood over the hob: canopy and chimney.
constexpr TRect kHoodCanopy{486, 150, 596, 171};
constexpr TRect kHoodChimney{521, 0, 561, 150};
// Backsplash tiles run from this row down to the worktop.
constexpr int kBacksplashTop = 170;

// Centre of the sink and of the hob along the worktop, world X.
constexpr double kSinkX = 14.0;
constexpr double kHobX = 190.0;

// A rectangle of the worktop's plane, world X and depth z.
struct PlaneRect {
    double left;
    double right;
    double nearZ;
    double farZ;
    bool Contains(const PlanePoint& p) const {
        return p.x >= left && p.x < right && p.z >= nearZ && p.z < farZ;
    }
};
constexpr double kWorktopThickness = 3.0;
// The undermount sink's opening, and the glass of the induction hob.
constexpr PlaneRect kSinkOpening{kSinkX - 37.0, kSinkX + 37.0, camera::kFrontZ + 8.0,
                                 camera::kFrontZ + 48.0};
constexpr PlaneRect kHob{kHobX - 38.0, kHobX + 38.0, camera::kFrontZ + 7.0, camera::kFrontZ + 55.0};

bool InsideRect(const TRect& r, double x, double y);

}  // namespace kitchen::gen
