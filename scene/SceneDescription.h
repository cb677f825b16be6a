#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Point.h"

// What a scene library shows, as plain data: the base picture, and for each surface in
// layer order its names, its mask and where it sits, and the finishes it can take. Each
// program builds what it needs from it (decorview its layers and pickers, decorrender its
// workers' scenes); none of them knows a scene of its own.
namespace scene {

// The most surfaces a scene has, and the most finishes one surface offers.
constexpr std::size_t kMaxSurfaces = 8;
constexpr std::size_t kMaxFinishes = 1000;

// A resource of the library, as an image data item names it.
struct ResourceRef {
    std::string name;
    std::string type;
    std::string description;  // free text of the item, streamed with it

    friend bool operator==(const ResourceRef&, const ResourceRef&) = default;
};

struct FinishDescription {
    ResourceRef texture;
    ResourceRef thumbnail;  // its name is the finish's part of a design code
    std::string name;       // the display name; may be empty

    // The name a person reads: the display name, or the thumbnail's when there is none.
    const std::string& ShownName() const { return name.empty() ? thumbnail.name : name; }

    friend bool operator==(const FinishDescription&, const FinishDescription&) = default;
};

struct SurfaceDescription {
    std::string tabName;      // the picker's caption: "Cabinet"
    std::string displayName;  // for tooltips, codes and sheets: "Cabinet fronts"
    ResourceRef mask;
    TPoint origin;  // where the mask's top-left pixel sits on the picture
    std::vector<FinishDescription> finishes;

    friend bool operator==(const SurfaceDescription&, const SurfaceDescription&) = default;
};

struct SceneDescription {
    ResourceRef base;
    std::vector<SurfaceDescription> surfaces;
    // True when the library described its own scene; false for the built-in kitchen that
    // stands in for a library without a description.
    bool fromLibrary = false;

    friend bool operator==(const SceneDescription&, const SceneDescription&) = default;
};

}  // namespace scene
