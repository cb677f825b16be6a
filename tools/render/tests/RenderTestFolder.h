#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testsupport/PpmImage.h"
#include "testsupport/ProgramRunner.h"
#include "testsupport/SceneLibraryBytes.h"
#include "testsupport/ScratchFolderTest.h"

// A design as catalogue rows per surface, -1 for a surface left as pictured.
using Rows = std::array<int, 3>;

// The picture of a design of the small library by the mask formula alone: the base picture,
// then each chosen layer in layer order, every pixel of the mask's rectangle on the picture
// becoming (S AND M) OR (T AND NOT M) where the texture covers it and M where it does not.
inline std::vector<std::uint32_t> FormulaPicture(
    const Rows& rows, scenebytes::PictureShape base = scenebytes::kBase) {
    std::vector<std::uint32_t> picture = scenebytes::BasePicture(base);
    for (int l = 0; l < 3; ++l) {
        const int row = rows[static_cast<std::size_t>(l)];
        if (row < 0) {
            continue;
        }
        const kitchen::Layer& layer = *kitchen::kLayers[static_cast<std::size_t>(l)];
        scenebytes::LayByFormula(
            picture, base, layer.originX, layer.originY,
            scenebytes::kMasks[static_cast<std::size_t>(l)], scenebytes::TextureShape(l, row),
            [l](int u, int v) { return scenebytes::MaskPixel(l, u, v); },
            [l, row](int u, int v) { return scenebytes::TexturePixel(l, row, u, v); });
    }
    return picture;
}

// Runs decorrender in a fresh folder of its own, which holds the small library as
// "scene.zrl".
class RenderProgramTest : public ScratchFolderTest {
  protected:
    void SetUp() override { Write("scene.zrl", scenebytes::SmallSceneLibrary()); }

    ProgramResult Run(const std::vector<std::string>& arguments) const {
        return RunProgram(DECORRENDER_PROGRAM, arguments, dir_.string());
    }
    RunningProgram Start(const std::vector<std::string>& arguments) const {
        return StartProgram(DECORRENDER_PROGRAM, arguments, dir_.string());
    }
    // Expects the PPM file to hold exactly the formula's picture of the design.
    void ExpectFormulaPicture(const std::string& name, const Rows& rows,
                              scenebytes::PictureShape base = scenebytes::kBase) const {
        const PpmImage picture = ReadPpm(dir_ / name);
        ASSERT_EQ(picture.width, base.width) << name;
        ASSERT_EQ(picture.height, base.height) << name;
        const std::vector<std::uint32_t> expected = FormulaPicture(rows, base);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(picture.pixels[i], expected[i])
                << name << " at (" << i % base.width << ", " << i / base.width << ")";
        }
    }
};
