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
};

struct Layer {
    std::string_view name;
    std::string_view mask;
    int originX;
    int originY;
    const Finish* finishes;
    int finishCount;
};

inline constexpr Finish kCabinetFinishes[] = {
    {"(cabinet__14-4-quillon", "c14"},
    {"(cabinet__11-1-11", "c11"},
    {"(cabinet__12-2-Sorvine", "c12"},
    {"(cabinet__13-3-hestrel", "c13"},
    {"(cabinet__15-5-15", "c15"},
    {"(cabinet__21-6-limeston3", "c21"},
    {"(cabinet__22-7-22", "c22"},
    {"(cabinet__23-8-travertn", "c23"},
    {"(cabinet__24-9-white granite", "c24"},
    {"(cabinet__25-10-25", "c25"},
    {"(cabinet__31-11-31", "c31"},
    {"(cabinet__32-12-32", "c32"},
    {"(cabinet__33-13-32", "c33"},
    {"(cabinet__34-14-34", "c34"},
    {"(cabinet__35-15-32", "c35"},
    {"(cabinet__41-16-41", "c41"},
    {"(cabinet__42-17-42", "c42"},
    {"(cabinet__43-5-43", "c43"},
    {"(cabinet__44-5-44", "c44"},
    {"(cabinet__45-5-45", "c45"},
};

// The ninth countertop finish gets a thumbnail of its own ("t9"), so every finish can be
// chosen.
inline constexpr Finish kCountertopFinishes[] = {
    {"(counterport__14-4-quillon", "t4"},
    {"(counterport__11-1-11", "t1"},
    {"(counterport__12-2-Sorvine", "t2"},
    {"(counterport__13-3-hestrel", "t3"},
    {"(counterport__15-5-15", "t5"},
    {"(counterport__21-6-limeston3", "t6"},
    {"(counterport__22-7-22", "t7"},
    {"(counterport__23-8-travertn", "t8"},
    {"(counterport__24-9-white granite", "t9"},
};

inline constexpr Finish kFloorFinishes[] = {
    {"(floor__14-4-quillon", "f4"},
    {"(floor__11-1-11", "f1"},
    {"(floor__12-2-Sorvine", "f2"},
    {"(floor__13-3-hestrel", "f3"},
    {"(floor__15-5-15", "f5"},
    {"(floor__21-6-limeston3", "f6"},
    {"(floor__22-7-22", "f7"},
    {"(floor__23-8-travertn", "f8"},
    {"(floor__24-9-white granite", "f9"},
    {"(floor__25-10-25", "f10"},
    {"(floor__31-11-31", "f11"},
    {"(floor__32-12-32", "f12"},
    {"(floor__33-13-32", "f13"},
    {"(floor__34-14-34", "f14"},
    {"(floor__35-15-32", "f15"},
    {"(floor__41-16-41", "f16"},
    {"(floor__42-17-42", "f17"},
};

inline constexpr Layer kCabinet{"Cabinet",
                                "(cabinet__cabinet_mask_0-172",
                                0,
                                172,
                                kCabinetFinishes,
                                static_cast<int>(std::size(kCabinetFinishes))};
inline constexpr Layer kCountertop{
    "Countertop",        "(counterport__counterport_mask_173-220",        173, 220,
    kCountertopFinishes, static_cast<int>(std::size(kCountertopFinishes))};
inline constexpr Layer kFloor{"Floor",
                              "(floor__floor_mask_0-344",
                              0,
                              344,
                              kFloorFinishes,
                              static_cast<int>(std::size(kFloorFinishes))};

// In the order the layers are built and added to the scene.
inline constexpr std::array<const Layer*, 3> kLayers = {&kCabinet, &kCountertop, &kFloor};

}  // namespace kitchen
