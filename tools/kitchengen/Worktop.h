#pragma once

#include "tools/kitchengen/Materials.h"

// The worktop: its top, seen in perspective, its front edge, and the cut face at the back of
// the sink's opening.
namespace kitchen::gen {

enum class WorktopPart { None, Top, Edge, CutFace };

// Which part of the worktop shows at (x, y), props aside.
WorktopPart WorktopPartAt(double x, double y);

Rgb ShadeWorktop(const Material& m, WorktopPart part, double x, double y);

}  // namespace kitchen::gen
