#pragma once

#include <string>

// A large scene library for the benchmarks: a 4000 x 3000 base picture and three surfaces,
// each a band of a third of the picture (4000 x 1000) with 20 finishes, 60 in all, whose
// JPEG textures are cropped to their surface. The masks are black inside an ellipse and
// white around it, with a grey rim that mixes the texture into the picture.
namespace largescene {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kSurfaces = 3;
constexpr int kFinishesPerSurface = 20;

// Writes the library to path unless a file is already there (it takes some seconds to
// make); returns path.
std::string EnsureLargeSceneLibrary(const std::string& path);

}  // namespace largescene
