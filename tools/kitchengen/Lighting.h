#pragma once

#include "tools/kitchengen/Rgb.h"

// The light of the kitchen, as a function of the picture point. Every surface is lit by the
// same functions in the base picture and in each texture, so a finish laid through its mask
// keeps the scene's shading: the window over the sink, the lamp under the hood, the ceiling
// lights' pools on the fronts, the shade under the worktop and in the corners, contact
// shadows, and the lens's fall-off toward the picture's corners.
namespace kitchen::gen {

// Warm white of the room's light, multiplied into every diffuse colour.
constexpr Rgb kRoomLight{1.0, 0.975, 0.93};
// Colour of reflections (window and lamps).
constexpr Rgb kReflection{0.98, 0.99, 1.0};

double Vignette(double x, double y);

// Diffuse light on the cabinet fronts, before the fronts' own relief; with or without the
// shadows of handles and towel.
double FrontLight(double x, double y, bool withPropShadows = true);
// How much bright surroundings a glossy front mirrors at this point.
double FrontSheen(double x, double y);

// Light on the worktop's top and its front edge, props' shadows included.
double WorktopLight(double x, double y);
double WorktopSheen(double x, double y);

double FloorLight(double x, double y);
double FloorSheen(double x, double y);

// Light on the back wall and the plastered return beside the tall block.
double WallLight(double x, double y);

// A smooth periodic wave of period 1 between 0 and 1 (no sine from the library).
double Wave(double t);

}  // namespace kitchen::gen
