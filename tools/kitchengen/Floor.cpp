/*
 * Shades a floor point by projecting it onto the floor plane, laying planks or tiles there and
 * mixing in joints and sheen.
 */
#include "tools/kitchengen/Floor.h"

#include "tools/kitchengen/KitchenGeometry.h"
#include "tools/kitchengen/Layouts.h"
#include "tools/kitchengen/Lighting.h"

namespace kitchen::gen {

Rgb ShadeFloor(const Material& m, double x, double y) {
    const PlanePoint p = OnFloor(x, y);
    // Depth covered by one picture row: the slope of z = kFocal * kEyeHeight / (y - kHorizonY),
    // without its sign.
    const double alongZ = p.z * p.z / (camera::kFocal * camera::kEyeHeight);
    const LaidPoint laid = LayFloor(m, p.x, p.z, p.footprint, alongZ);
    Rgb albedo = Albedo(m, laid.point);
    // Eased edges of planks and tiles catch a little shade.
    albedo = albedo * (1.0 - 0.12 * Falloff(laid.point.edge, 0.6));
    albedo = Mix(albedo, m.joint, laid.joint);
    const double specular = (0.06 + 0.94 * m.gloss) * FloorSheen(x, y) * (1.0 - laid.joint);
    return albedo * kRoomLight * FloorLight(x, y) + kReflection * specular;
}

}  // namespace kitchen::gen
