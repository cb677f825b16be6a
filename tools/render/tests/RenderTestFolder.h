#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "codec/PictureEncoders.h"
#include "codec/tests/PngPixels.h"
#include "scene/DesignComposer.h"
#include "testsupport/PpmImage.h"
#include "testsupport/ProgramRunner.h"
#include "testsupport/SceneLibraryBytes.h"
#include "testsupport/ScratchFolderTest.h"
#include "tools/render/Combinations.h"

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

// Calls check(name, file, picture) for every file that a run of --all over range wrote into
// folder with that extension, picture being its design composed afresh.
template <typename Check>
void ForEachFileOfRun(const std::string& library, const std::string& folder,
                      render::IndexRange range, const std::string& extension, Check check) {
    const render::SceneLibrary scene(library);
    const render::Combinations combinations(scene);
    for (std::int64_t i = range.begin; i < range.end; ++i) {
        scene::DesignComposer fresh(scene.Description(), &scene.Collection(), scene.BasePicture());
        const std::string name = combinations.FileName(i, extension);
        std::ifstream in(folder + "/" + name, std::ios::binary);
        const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
        check(name, file, fresh.Compose(combinations.DesignAt(i)));
    }
}

// Expects every JPEG that a run of --all over range wrote into folder (at the default quality)
// to be, byte for byte, the plain encoder's file of its design composed afresh: the rows the
// run copied from its earlier pictures are the right ones.
inline void ExpectJpegRunIsPlain(const std::string& library, const std::string& folder,
                                 render::IndexRange range) {
    ForEachFileOfRun(
        library, folder, range, ".jpg",
        [](const std::string& name, const std::vector<std::uint8_t>& file, const TBitmap& picture) {
            EXPECT_TRUE(file == codec::EncodeJpeg(picture, 90)) << name;
        });
}

// Expects every PNG that a run of --all over range wrote into folder to hold exactly the
// pixels of its design composed afresh, read by libpng without a warning.
inline void ExpectPngRunHoldsItsDesigns(const std::string& library, const std::string& folder,
                                        render::IndexRange range) {
    ForEachFileOfRun(
        library, folder, range, ".png",
        [](const std::string& name, const std::vector<std::uint8_t>& file, const TBitmap& picture) {
            const PngPixels decoded = DecodePng(file);
            EXPECT_FALSE(decoded.complained) << name;
            EXPECT_TRUE(decoded.pixels ==
                        std::vector<std::uint32_t>(picture.Pixels(),
                                                   picture.Pixels() + picture.PixelCount()))
                << name;
        });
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
