#pragma once

#include <string>
#include <vector>

#include "scene/SceneDescription.h"

// The text half of a library's scene description (resource "scene", type "txt"): the base
// picture, and per surface its names and finishes. Fields are separated by one TAB; blank
// lines and lines starting with "#" are skipped:
//
//     decorsuite scene 1
//     base      default   bmp
//     surface   Cabinet   Cabinet fronts   20
//     finish    c14       bmp              Honey oak
//     ...       (exactly 20 finish lines)
//
// scene/README.md has the whole format with a byte example. The masks, origins and
// textures are not in the text: they are the layer stream's (SceneLayers.h).
namespace scene {

inline constexpr const char* kSceneTextHeader = "decorsuite scene 1";

// Reads the lines into a description whose surfaces have their names and finishes (their
// thumbnails and display names) and, for each finish, an empty texture: what the layer
// stream fills in. ESceneError naming the line ("scene text, line 4: ...") for an unknown
// keyword, a missing or extra field, a count that is no number or out of range, a finish
// line outside a surface, a surface with more or fewer finish lines than its count, a
// repeated or empty thumbnail name within a surface, or no surface at all.
SceneDescription ParseSceneText(const std::vector<std::string>& lines);

// The text of description, lines ended by CR LF, as ParseSceneText reads it back.
// ESceneError when a name holds a TAB or a line break, which the format cannot carry.
std::string SceneText(const SceneDescription& description);

}  // namespace scene
