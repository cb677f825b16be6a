#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "tools/kitchengen/Rgb.h"

// The finishes of the kitchen: one material for each finish that the catalogue names, the
// same on every surface that offers it, and the plain neutral finishes of the base picture.
namespace kitchen::gen {

// What a material is made of decides how it is laid: woods as planks, boards and staves;
// stones as slabs and large tiles; tiles with grout; colours as paint, lacquer or large
// plain tiles on the floor.
enum class Family { Wood, Stone, Tile, Colour };

enum class Look {
    Wood,
    Limestone,
    Travertine,
    Granite,
    Marble,
    Slate,
    Terracotta,
    Concrete,
    Zellige,
    Terrazzo,
    Paint,
};

struct Material {
    std::string_view key;  // the finish's name after the layer prefix, e.g. "14-4-quillon"
    Look look;
    Rgb light;               // main colour (earlywood, ground mass, glaze)
    Rgb dark;                // second colour (latewood, veins, spots)
    Rgb accent;              // third colour (pores, pits, chips)
    double gloss;            // 0 matte to 1 polished
    double scale;            // feature size in cm: ring spacing, crystal size
    double contrast;         // strength of the figure
    double pieceWidth;       // plank or tile across the room, cm; 0 for a seamless surface
    double pieceLength;      // plank or tile along the line of sight, cm
    Rgb joint;               // grout or groove colour
    double jointWidth;       // cm
    bool staggered;          // rows of tiles offset by half a tile
    std::uint32_t seed = 0;  // of its noise, derived from its key
};

Family FamilyOf(Look look);

// The finishes in the order the catalogue lists the cabinet row (which holds them all).
std::span<const Material> Finishes();

// The finish of a texture resource name such as "(floor__12-2-Sorvine": the part after
// "__". Throws std::out_of_range for a name of no finish.
const Material& FinishOfTexture(std::string_view resourceName);

// Neutral finishes the base picture wears.
const Material& BaseCabinetFinish();
const Material& BaseCountertopFinish();
const Material& BaseFloorFinish();

// One point of a surface as a material sees it.
struct SurfacePoint {
    double u = 0;             // cm; along the grain for wood
    double v = 0;             // cm; across the grain
    double footprint = 0.1;   // cm one pixel spans here along u
    double footprintV = 0.1;  // and along v (they differ on foreshortened surfaces)
    std::uint32_t piece = 0;  // which board, plank or tile
    double edge = 1e9;        // cm to the nearest edge of the piece
};

// The colour of the material at that point under white light.
Rgb Albedo(const Material& m, const SurfacePoint& p);

}  // namespace kitchen::gen
