/*
 * Draws a synthetic room and its scene manifest into a folder when a LargeRoomInputs is
 * constructed. The constructor fills bitmaps pixel by pixel from formulas, with nothing read from
 * disk, and writes the manifest last. The photograph and the masks share the same area tests, so
 * the shading in the picture ends exactly where a surface's mask does. The manifest names the
 * pictures by bare file name, so a name changed in one place must change in the other.
 */
#include "LargeRoomInputs.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "codec/BmpWriter.h"
#include "platform/core/FileStream.h"
#include "platform/graphics/Bitmap.h"

namespace fs = std::filesystem;

namespace {

void WritePicture(const fs::path& path, int width, int height,
                  const std::function<TColor(int, int)>& pixel) {
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            row[x] = pixel(x, y);
        }
    }
    TFileStream out(path.string(), TFileMode::Create);
    codec::WriteBmp(bitmap, out);
}

// The limits come before the cast because converting a double outside 0 to 255 to a byte is
// undefined. The fraction is cut, not rounded: 254.9 gives 254.
std::uint8_t Clamp(double v) {
    return static_cast<std::uint8_t>(std::fmin(255.0, std::fmax(0.0, v)));
}

bool InFront(int x, int y) {
    return x >= 400 && x < 2000 && y >= 600 && y < 1700;
}
bool InWorktop(int x, int y) {
    return y >= 1500 && y < 1750 && x >= 2200 && x < 3800;
}

// body must end with a newline, as the next table is appended straight after it.
std::string FinishTable(int i, const std::string& body) {
    return "[[surface.finish]]\nname = \"Finish " + std::to_string(i) + "\"\n" + body;
}

// In TOML a [[surface.finish]] table belongs to the last [[surface]] before it, so the order of
// appending decides which surface gets a finish. The numbers run on from 0 to 39 across the
// surfaces, which keeps the finish names distinct.
std::string LargeRoomManifest() {
    const char* layouts[] = {"straight", "half", "third"};
    const int rotations[] = {0, 90, 45};
    std::string m = "photograph = \"room.bmp\"\n";
    m += "[[surface]]\nname = \"Floor\"\nmask = \"floor.bmp\"\n"
         "corners = [[500, 2950], [3500, 2950], [2600, 1900], [1400, 1900]]\n"
         "size = [3000, 3000]\n";
    for (int i = 0; i < 20; ++i) {
        // Every fourth finish (3, 7, 11, 15, 19) is herringbone planks, the other 15 are tiles.
        // For those i % 3 picks layout and rotation together: finish 4 is "half" at 90.
        if (i % 4 == 3) {
            m += FinishTable(i,
                             "swatch = \"plank.bmp\"\nsize = [900, 170]\nlayout = \"herringbone\"\n"
                             "grout = 1\nseed = " +
                                 std::to_string(i) + "\n");
        } else {
            m += FinishTable(
                i, std::string("swatch = \"tile.bmp\"\nsize = [300, 300]\nlayout = \"") +
                       layouts[i % 3] + "\"\nrotation = " + std::to_string(rotations[i % 3]) +
                       "\ngrout = 3\nseed = " + std::to_string(i) + "\n");
        }
    }
    m += "[[surface]]\nname = \"Front\"\nmask = \"front.bmp\"\nmm-per-pixel = 0.5\n";
    for (int i = 20; i < 30; ++i) {
        m +=
            FinishTable(i, i % 2 ? "colour = \"#8c9a7e\"\n"
                                 : "swatch = \"plank.bmp\"\nsize = [600, 110]\nlayout = \"third\"\n"
                                   "seed = 3\n");
    }
    m += "[[surface]]\nname = \"Worktop\"\nmask = \"worktop.bmp\"\n"
         "corners = [[2200, 1750], [3800, 1750], [3700, 1500], [2300, 1500]]\n"
         "size = [1600, 600]\n";
    for (int i = 30; i < 40; ++i) {
        m += FinishTable(
            i, "swatch = \"stone.bmp\"\nsize = [600, 600]\nseed = " + std::to_string(i) + "\n");
    }
    return m;
}

}  // namespace

LargeRoomInputs::LargeRoomInputs(const std::string& name, int grain) : dir_(name) {
    WritePicture(dir_ / "room.bmp", kWidth, kHeight, [grain](int x, int y) {
        // Brightest at (900, 1200) with a factor of 1.1, falling towards 0.6 far away; a front
        // pixel there gets 150 * 1.1 = 165 before noise.
        const double light = 0.6 + 0.5 * std::exp(-std::pow((x - 900.0) / 2500, 2) -
                                                  std::pow((y - 1200.0) / 2000, 2));
        const double base = y >= 1800 ? 130 : InFront(x, y) ? 150 : InWorktop(x, y) ? 170 : 200;
        // A camera's grain: a hash of the place, -grain to +grain levels.
        const std::uint32_t hash = (std::uint32_t(x) * 73856093u) ^ (std::uint32_t(y) * 19349663u);
        // With grain 3 the remainder is 0 to 6, so the noise is -3 to 3. It depends on the place
        // alone, so repeated runs draw the same photograph.
        const int noise =
            grain == 0 ? 0 : static_cast<int>((hash >> 7) % std::uint32_t(2 * grain + 1)) - grain;
        const std::uint8_t v = Clamp(base * light + noise);
        return RGB(v, v, Clamp(v * 0.95));
    });
    WritePicture(dir_ / "floor.bmp", kWidth, kHeight,
                 [](int, int y) { return y >= 1800 ? clBlack : clWhite; });
    WritePicture(dir_ / "front.bmp", kWidth, kHeight,
                 [](int x, int y) { return InFront(x, y) ? clBlack : clWhite; });
    WritePicture(dir_ / "worktop.bmp", kWidth, kHeight,
                 [](int x, int y) { return InWorktop(x, y) ? clBlack : clWhite; });
    WritePicture(dir_ / "tile.bmp", 256, 256, [](int x, int y) {
        const double v = 170 + 30 * std::sin(x * 0.11 + std::sin(y * 0.07) * 3);
        return RGB(Clamp(v), Clamp(v * 0.97), Clamp(v * 0.9));
    });
    WritePicture(dir_ / "plank.bmp", 512, 96, [](int x, int y) {
        const double g = 150 + 30 * std::sin(y * 0.6 + std::sin(x * 0.02) * 4);
        return RGB(Clamp(g), Clamp(g * 0.7), Clamp(g * 0.45));
    });
    WritePicture(dir_ / "stone.bmp", 512, 512, [](int x, int y) {
        // Slanted dark veins 128 pixels apart. The 1000 keeps fmod's argument positive for all y
        // up to 511, as a negative one would give a negative remainder and shift the veins. At
        // (88, 0), 1088 mod 128 is 64, the middle of a vein, and v is 200 - 60 = 140.
        const double v =
            200 - 60 * std::exp(-std::pow(std::fmod(x - 0.6 * y + 1000, 128) - 64, 2) / 40);
        return RGB(Clamp(v), Clamp(v), Clamp(v * 0.98));
    });
    std::ofstream(dir_ / "scene.toml") << LargeRoomManifest();
}
