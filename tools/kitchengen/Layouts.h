#pragma once

#include "tools/kitchengen/Materials.h"

// How a finish is laid on a horizontal surface: planks and tiles on the floor, glued staves
// or one slab on the worktop. A material with no piece width is laid seamless.
namespace kitchen::gen {

struct LaidPoint {
    SurfacePoint point;
    double joint = 0;  // share of the sample covered by the groove or grout, 0 to 1
};

// x across the room, z along the line of sight (cm); footprintX and footprintZ are the
// centimetres one pixel spans in each direction.
LaidPoint LayFloor(const Material& m, double x, double z, double footprintX, double footprintZ);
LaidPoint LayWorktop(const Material& m, double x, double z, double footprintX, double footprintZ);

// How much of a sample `footprint` wide, centred `distance` from a joint line, the joint of
// width `width` covers (a box filter, so thin joints do not flicker).
double JointCoverage(double distance, double width, double footprint);

}  // namespace kitchen::gen
