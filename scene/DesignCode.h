#pragma once

#include <string>
#include <string_view>

#include "scene/Design.h"
#include "scene/SceneDescription.h"

// A design's short code: its surfaces' thumbnail names, in layer order, joined by "-"
// ("c14-t4-f04"); a surface as pictured writes "_". A thumbnail name that ends in digits has
// them padded with zeros to the width of the longest such number among its surface's
// thumbnails, so codes sort as the finishes do, and every character other than an ASCII
// letter, a digit, "." and "+" is written as "%XX", so a code is safe in a file name and in
// a web address. decorview shows and opens codes, decorrender names its files by them.
namespace scene {

// The code of one finish: "f04".
std::string FinishCode(const SurfaceDescription& surface, int row);

// The code of design, which has one choice per surface of description.
std::string DesignCode(const SceneDescription& description, const Design& design);

// The design a code names. Letter case aside, each part is a finish's code or its thumbnail
// name with fewer leading zeros ("f4" for "f04"), or "_". ESceneError for a code with more or
// fewer parts than the scene has surfaces (naming them), a bad "%" escape, or a part that
// names no finish (naming the surface and its valid thumbnails).
Design ParseDesignCode(const SceneDescription& description, std::string_view code);

// The row of the finish that text names on surface: a row number as the picker counts them
// (1 is the first), a finish code or thumbnail name as ParseDesignCode takes it, or a
// display name, letter case aside. ESceneError naming the surface's valid finishes when
// none matches (an empty text matches none).
int FindFinish(const SurfaceDescription& surface, std::string_view text);

}  // namespace scene
