// The scene a built library carries is the one its manifest describes, as the scene module
// reads it back: every surface's names, mask, origin and finishes, in picker order.

#include <gtest/gtest.h>

#include "SceneTestFolder.h"
#include "reslib/ResourceCollection.h"
#include "scene/LibraryScene.h"

namespace {

class DecorSceneReadBack : public SceneTestFolder {};

// A rectangle of black on white: the surface's mask before it is cropped.
std::function<TColor(int, int)> BlackBox(int left, int top, int right, int bottom) {
    return [=](int x, int y) {
        return x >= left && x < right && y >= top && y < bottom ? clBlack : clWhite;
    };
}

scene::FinishDescription Finish(const std::string& texture, const std::string& type,
                                const std::string& thumbnail, const std::string& name) {
    // The texture item's description holds the finish's name as well.
    return {{texture, type, name}, {thumbnail, "bmp", ""}, name};
}

}  // namespace

TEST_F(DecorSceneReadBack, TheSceneModuleReadsTheManifestsLayers) {
    Picture("room.bmp", 64, 48, [](int, int) { return RGB(128, 128, 128); });
    Picture("floor.bmp", 64, 48, BlackBox(10, 20, 30, 48));
    Picture("front.bmp", 64, 48, BlackBox(40, 5, 52, 15));
    Picture("swatch.bmp", 8, 8, [](int x, int) { return x < 4 ? clWhite : RGB(90, 60, 30); });
    // Named and unnamed finishes, a thumbnail chosen and others named by their letter, a tab
    // of its own beside one taken from the name.
    const std::string library = Build(
        "photograph = \"room.bmp\"\n"
        "[[surface]]\nname = \"Floor\"\nmask = \"floor.bmp\"\nmm-per-pixel = 10\n"
        "  [[surface.finish]]\n  name = \"Oak boards\"\n  swatch = \"swatch.bmp\"\n"
        "  size = [80, 80]\n"
        "  [[surface.finish]]\n  colour = \"#a0b0c0\"\n"
        "  [[surface.finish]]\n  name = \"Slate\"\n  thumbnail = \"slate\"\n"
        "  colour = \"#303438\"\n"
        "[[surface]]\nname = \"Cabinet front\"\ntab = \"Cabinet\"\nmask = \"front.bmp\"\n"
        "mm-per-pixel = 2\n"
        "  [[surface.finish]]\n  name = \"Sage satin\"\n  colour = \"#8a9a80\"\n");

    scene::SceneDescription expected;
    expected.base = {"default", "bmp", ""};
    expected.fromLibrary = true;
    scene::SurfaceDescription floor;
    floor.tabName = "Floor";
    floor.displayName = "Floor";
    floor.mask = {"surface1-mask", "bmp", ""};
    floor.origin = {10, 20};
    floor.finishes = {Finish("surface1-texture1", "jpg", "f1", "Oak boards"),
                      Finish("surface1-texture2", "jpg", "f2", ""),
                      Finish("surface1-texture3", "jpg", "slate", "Slate")};
    scene::SurfaceDescription front;
    front.tabName = "Cabinet";
    front.displayName = "Cabinet front";
    front.mask = {"surface2-mask", "bmp", ""};
    front.origin = {40, 5};
    front.finishes = {Finish("surface2-texture1", "jpg", "c1", "Sage satin")};
    expected.surfaces = {floor, front};

    {
        TzrResourceCollection opened;
        opened.Open(library, true);
        EXPECT_EQ(scene::ReadLibraryScene(opened), expected);
    }
    // The masks the layers name are there, cropped to their boxes at the layers' origins.
    const auto mask = Resource(library, "surface1-mask", "bmp");
    EXPECT_EQ(mask->Width(), 20);
    EXPECT_EQ(mask->Height(), 28);
    EXPECT_EQ(Resource(library, "surface2-mask", "bmp")->Width(), 12);
}
