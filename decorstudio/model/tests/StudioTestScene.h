#pragma once

#include <string>

#include "decorstudio/model/SurfaceMask.h"
#include "testsupport/TempFolderTest.h"
#include "tools/decorscene/SceneManifest.h"

// A synthetic room for decorstudio's tests: a 160 x 120 photograph with a camera's fine grain,
// its lower half a grey floor with a darker square standing on it, written as room.bmp, and swatch
// pictures.
class StudioTestScene : public TempFolderTest {
  protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    // Writes room.bmp, scale times kWidth x kHeight (all its parts scaled); returns its path.
    std::string Room(int scale = 1) const;
    // A width x height swatch picture of two colours in a checker, as a BMP file.
    std::string SwatchPicture(const std::string& name, int width = 16, int height = 16) const;
    // The floor's true mask: the photograph's lower half.
    static SurfaceMask FloorMask();
    // Corners of a rectangle on the floor, 2000 x 1000 mm, in perspective.
    static std::array<decorscene::PointD, 4> FloorCorners();
};

// Whether two manifests hold the same values (what a reader sees, not where it stood), paths
// compared by the file they name.
void ExpectSameManifest(const decorscene::SceneManifest& a, const decorscene::SceneManifest& b);
