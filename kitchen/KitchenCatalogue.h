#pragma once

#include <array>
#include <string_view>

// The kitchen scene: its three refinishable surfaces, and for each the mask that cuts it out
// of the picture, where the mask sits, the finishes that can be laid on it and the thumbnail
// that stands for each finish in its picker. Row i of a picker shows thumbnail i and lays
// texture i. Every resource has the type "bmp". The demo's library generator writes exactly
// these resources, so the two cannot drift apart.
namespace kitchen {

constexpr std::string_view kResourceType = "bmp";
constexpr std::string_view kBaseImage = "default";
constexpr std::string_view kLibraryFileName = "TolvarKitchen.zrl";

struct Finish {
    std::string_view texture;
    std::string_view thumbnail;
    // The name a shop would print for it; the generator writes these into the library's
    // finish names, which is where the programs read them from.
    std::string_view displayName;
};

struct Layer {
    std::string_view name;  // the picker's caption
    // The surface as a kitchen shop names it, for tooltips, design summaries and sheets.
    std::string_view displayName;
    std::string_view mask;
    int originX;
    int originY;
    const Finish* finishes;
    int finishCount;
};

inline constexpr Finish kCabinetFinishes[] = {
    {"(cabinet__14-4-quillon", "c14", "Honey oak"},
    {"(cabinet__11-1-11", "c11", "Natural birch"},
    {"(cabinet__12-2-Sorvine", "c12", "Smoked walnut"},
    {"(cabinet__13-3-hestrel", "c13", "Classic cherry"},
    {"(cabinet__15-5-15", "c15", "Driftwood grey oak"},
    {"(cabinet__21-6-limeston3", "c21", "Cream limestone"},
    {"(cabinet__22-7-22", "c22", "Graphite slate"},
    {"(cabinet__23-8-travertn", "c23", "Ivory travertine"},
    {"(cabinet__24-9-white granite", "c24", "White granite"},
    {"(cabinet__25-10-25", "c25", "Carrara marble"},
    {"(cabinet__31-11-31", "c31", "Sienna terracotta"},
    {"(cabinet__32-12-32", "c32", "Polished concrete"},
    {"(cabinet__33-13-32", "c33", "Cobalt zellige"},
    {"(cabinet__34-14-34", "c34", "Classic terrazzo"},
    {"(cabinet__35-15-32", "c35", "Saffron zellige"},
    {"(cabinet__41-16-41", "c41", "White gloss"},
    {"(cabinet__42-17-42", "c42", "Navy matt"},
    {"(cabinet__43-5-43", "c43", "Cherry red gloss"},
    {"(cabinet__44-5-44", "c44", "Anthracite matt"},
    {"(cabinet__45-5-45", "c45", "Sage satin"},
};

// The ninth countertop finish gets a thumbnail of its own ("t9"), so every finish can be
// chosen.
inline constexpr Finish kCountertopFinishes[] = {
    {"(counterport__14-4-quillon", "t4", "Honey oak block"},
    {"(counterport__11-1-11", "t1", "Natural birch block"},
    {"(counterport__12-2-Sorvine", "t2", "Smoked walnut block"},
    {"(counterport__13-3-hestrel", "t3", "Classic cherry block"},
    {"(counterport__15-5-15", "t5", "Driftwood grey oak block"},
    {"(counterport__21-6-limeston3", "t6", "Cream limestone"},
    {"(counterport__22-7-22", "t7", "Graphite slate"},
    {"(counterport__23-8-travertn", "t8", "Ivory travertine"},
    {"(counterport__24-9-white granite", "t9", "White granite"},
};

inline constexpr Finish kFloorFinishes[] = {
    {"(floor__14-4-quillon", "f4", "Honey oak planks"},
    {"(floor__11-1-11", "f1", "Natural birch planks"},
    {"(floor__12-2-Sorvine", "f2", "Smoked walnut planks"},
    {"(floor__13-3-hestrel", "f3", "Classic cherry planks"},
    {"(floor__15-5-15", "f5", "Driftwood grey oak planks"},
    {"(floor__21-6-limeston3", "f6", "Cream limestone tiles"},
    {"(floor__22-7-22", "f7", "Graphite slate tiles"},
    {"(floor__23-8-travertn", "f8", "Ivory travertine tiles"},
    {"(floor__24-9-white granite", "f9", "White granite tiles"},
    {"(floor__25-10-25", "f10", "Carrara marble tiles"},
    {"(floor__31-11-31", "f11", "Sienna terracotta tiles"},
    {"(floor__32-12-32", "f12", "Polished concrete"},
    {"(floor__33-13-32", "f13", "Cobalt zellige tiles"},
    {"(floor__34-14-34", "f14", "Classic terrazzo"},
    {"(floor__35-15-32", "f15", "Saffron zellige tiles"},
    {"(floor__41-16-41", "f16", "White poured resin"},
    {"(floor__42-17-42", "f17", "Navy poured resin"},
};

inline constexpr Layer kCabinet{"Cabinet",
                                "Cabinet fronts",
                                "(cabinet__cabinet_mask_0-172",
                                0,
                                172,
                                kCabinetFinishes,
                                static_cast<int>(std::size(kCabinetFinishes))};
inline constexpr Layer kCountertop{
    "Countertop", "Countertop",        "(counterport__counterport_mask_173-220",        173,
    220,          kCountertopFinishes, static_cast<int>(std::size(kCountertopFinishes))};
inline constexpr Layer kFloor{"Floor",
                              "Floor",
                              "(floor__floor_mask_0-344",
                              0,
                              344,
                              kFloorFinishes,
                              static_cast<int>(std::size(kFloorFinishes))};

// In the order the layers are built and added to the scene.
inline constexpr std::array<const Layer*, 3> kLayers = {&kCabinet, &kCountertop, &kFloor};

}  // namespace kitchen
