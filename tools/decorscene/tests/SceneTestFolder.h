#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "testsupport/TempFolderTest.h"
#include "tools/decorscene/SceneBuild.h"

// A folder for one test's manifest, pictures and library.
class SceneTestFolder : public TempFolderTest {
  protected:
    // A picture drawn by pixel(x, y), written as a BMP file; returns its path.
    std::string Picture(const std::string& name, int width, int height,
                        const std::function<TColor(int, int)>& pixel) const;
    // The pictures the manifest tests' small scene shares: room.bmp, a grey photograph of
    // 40 x 30 pixels, and swatch.bmp, a 4 x 4 swatch of one colour.
    void RoomAndSwatch() const;
    // The lines joined by line ends, line number `line` (from 1; 0 for none) replaced.
    static std::string ChangedLines(std::vector<std::string> lines, int line,
                                    const std::string& replacement);
    // Writes scene.toml and builds it into lib.zrl; returns the library's path.
    std::string Build(const std::string& manifest,
                      const decorscene::BuildOptions& options = {}) const;
    // A picture resource of a built library, decoded.
    static std::unique_ptr<TBitmap> Resource(const std::string& library, const std::string& name,
                                             const std::string& type);
};

// sRGB 8-bit level to linear light and back, written out independently of the code tested.
inline double Linear(int level) {
    const double v = level / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
inline double Level(double linear) {
    const double v =
        linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return 255 * v;
}
