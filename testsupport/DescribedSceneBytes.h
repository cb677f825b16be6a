#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/LibraryBytes.h"
#include "testsupport/SceneLibraryBytes.h"

// A scene library that describes its own scene, built byte by byte from the format's rules
// (the "scene" text and layer stream), independently of the code that reads it, over
// pictures whose every pixel is a formula: a test can compose any design of it by the mask
// formula alone.
namespace scenebytes {

struct TestFinish {
    std::string texture;
    std::string thumbnail;
    std::string name;
    PictureShape textureShape;
    bool hasTexture = true;    // the library holds the texture
    bool hasThumbnail = true;  // and the thumbnail
};

struct TestSurface {
    std::string tabName;
    std::string displayName;
    std::string mask;
    PictureShape maskShape;
    int originX = 0;
    int originY = 0;
    std::vector<TestFinish> finishes;
};

struct TestScene {
    PictureShape base;
    std::string baseName = "room";
    std::vector<TestSurface> surfaces;
    // Masks of black and white only (the green pixels of MaskPixel become white), as a web
    // browser can compose them.
    bool blackAndWhiteMasks = false;
};

// The pixel of surface layer's mask at (u, v).
inline std::uint32_t SceneMaskPixel(const TestScene& scene, int layer, int u, int v) {
    const std::uint32_t m = MaskPixel(layer, u, v);
    return scene.blackAndWhiteMasks && m != 0 ? 0xFFFFFFu : m;
}

// Where a test scene's surface lies and how many finishes it has; its resources are named
// after its tab.
struct SurfacePlan {
    std::string tab;
    PictureShape mask;
    int originX = 0;
    int originY = 0;
    int finishes = 0;
};

// Surface s of a test scene as planned: the mask "TAB mask"; its finishes' textures "TAB
// texture 0", "TAB texture 1", ... of the mask's shape, their thumbnails "a1", "a2", ... ("b1"
// for the second surface and so on) and their names finishPrefix + "1", "2", ....
inline TestSurface PlannedSurface(int s, const SurfacePlan& plan, const std::string& displayName,
                                  const std::string& finishPrefix) {
    TestSurface surface;
    surface.tabName = plan.tab;
    surface.displayName = displayName;
    surface.mask = plan.tab + " mask";
    surface.maskShape = plan.mask;
    surface.originX = plan.originX;
    surface.originY = plan.originY;
    for (int f = 0; f < plan.finishes; ++f) {
        TestFinish finish;
        finish.texture = plan.tab + " texture " + std::to_string(f);
        finish.thumbnail = std::string(1, static_cast<char>('a' + s)) + std::to_string(f + 1);
        finish.name = finishPrefix + std::to_string(f + 1);
        finish.textureShape = plan.mask;
        surface.finishes.push_back(finish);
    }
    return surface;
}

// Four surfaces over a 1200 x 800 picture; the second overlaps the first, and one texture
// falls short of its mask. Its masks hold grey-green pixels that mix bits, as the kitchen's
// small library's do.
inline TestScene FourSurfaceScene() {
    TestScene scene;
    scene.base = {1200, 800};
    const SurfacePlan plans[] = {{"Walls", {300, 200}, 40, 100, 3},
                                 {"Door", {120, 260}, 260, 180, 2},
                                 {"Rug", {400, 90}, 500, 650, 4},
                                 {"Ceiling", {1200, 60}, 0, 0, 1}};
    for (int s = 0; s < 4; ++s) {
        const SurfacePlan& plan = plans[s];
        scene.surfaces.push_back(
            PlannedSurface(s, plan, plan.tab + " surface", plan.tab + " finish "));
    }
    scene.surfaces[1].finishes[1].textureShape = {60, 100};
    return scene;
}

// The "scene" text: header, base, then per surface its line and its finish lines.
inline std::string SceneTextOf(const TestScene& scene) {
    std::string text = "decorsuite scene 1\r\nbase\t" + scene.baseName + "\tbmp\r\n";
    for (const TestSurface& surface : scene.surfaces) {
        text += "surface\t" + surface.tabName + "\t" + surface.displayName + "\t" +
                std::to_string(surface.finishes.size()) + "\r\n";
        for (const TestFinish& finish : surface.finishes) {
            text += "finish\t" + finish.thumbnail + "\tbmp\t" + finish.name + "\r\n";
        }
    }
    return text;
}

// The "scene" layer stream: the layer count, then per layer the mask item's three texts
// (name, type, description), the origin, the texture count and each texture item's texts.
inline std::string SceneLayersOf(const TestScene& scene) {
    using libbytes::Int32;
    using libbytes::Text;
    std::string bytes = Int32(static_cast<std::int32_t>(scene.surfaces.size()));
    for (const TestSurface& surface : scene.surfaces) {
        bytes += Text(surface.mask) + Text("bmp") + Text("");
        bytes += Int32(surface.originX) + Int32(surface.originY);
        bytes += Int32(static_cast<std::int32_t>(surface.finishes.size()));
        for (const TestFinish& finish : surface.finishes) {
            bytes += Text(finish.texture) + Text("bmp") + Text("");
        }
    }
    return bytes;
}

// The library's resources: base picture, masks, textures and thumbnails by formula, then
// the scene's text and layers, the last two. Surface s's pictures use the formulas' layer s.
inline std::vector<Resource> DescribedSceneResources(const TestScene& scene) {
    const std::string thumbnail =
        BitmapFile({4, 4}, [](int x, int) { return x < 2 ? 0xFF0000u : 0x3366CCu; });
    std::vector<Resource> resources;
    resources.push_back({scene.baseName, "bmp", BitmapFile(scene.base, BasePixel)});
    for (std::size_t s = 0; s < scene.surfaces.size(); ++s) {
        const TestSurface& surface = scene.surfaces[s];
        const int l = static_cast<int>(s);
        resources.push_back(
            {surface.mask, "bmp", BitmapFile(surface.maskShape, [&scene, l](int u, int v) {
                 return SceneMaskPixel(scene, l, u, v);
             })});
        for (std::size_t f = 0; f < surface.finishes.size(); ++f) {
            const TestFinish& finish = surface.finishes[f];
            const int row = static_cast<int>(f);
            if (finish.hasTexture) {
                resources.push_back(
                    {finish.texture, "bmp", BitmapFile(finish.textureShape, [l, row](int u, int v) {
                         return TexturePixel(l, row, u, v);
                     })});
            }
            if (finish.hasThumbnail) {
                resources.push_back({finish.thumbnail, "bmp", thumbnail});
            }
        }
    }
    resources.push_back({"scene", "txt", SceneTextOf(scene)});
    resources.push_back({"scene", "layers", SceneLayersOf(scene)});
    return resources;
}

// The library file of those resources.
inline std::string DescribedSceneLibrary(const TestScene& scene) {
    return LibraryFile(DescribedSceneResources(scene));
}

// Product data (resource "products", type "txt") for FourSurfaceScene, its figures worked
// out by hand. Walls (a1): 30 m² of paint, 2 coats at 12 m² a litre, 2.5 L tins at 9.99 a
// litre: 5 L, 49.95. Rug (c1): 20 m² of 600 mm tiles with 3 mm joints, boxes of 1.44 m² at
// 39.90: 22 m² over 0.603² = 60.5, so 61 tiles, four a box, 16 boxes, 638.40; 5 % of its
// mask past the horizon. Door and Ceiling: no product data. a1-b1-c1-d1 is 688.35, with
// 20 % tax (137.67) 826.02.
inline std::string FourSurfaceProducts() {
    return "decorsuite products 1\r\ncurrency\tEUR\r\ntax\t0.2\r\n"
           "area\t1\t30\t0\r\narea\t3\t20\t0.05\r\n"
           "finish\t1\ta1\r\ncode\tPT-1\r\nprice\t9.99\r\nunit\tlitre\r\ncoverage\t12\r\n"
           "coats\t2\r\ntin\t2.5\r\n"
           "finish\t3\tc1\r\nlay\t600\t600\t3\tstraight\t0\r\ncode\tTL-6060\r\n"
           "price\t39.90\r\nunit\tbox\r\nbox\t1.44\r\nlink\thttps://shop.example/tl-6060\r\n";
}

// FourSurfaceScene's library with FourSurfaceProducts.
inline std::string DescribedSceneLibraryWithProducts(const TestScene& scene) {
    auto resources = DescribedSceneResources(scene);
    resources.push_back({"products", "txt", FourSurfaceProducts()});
    return LibraryFile(resources);
}

// The picture after clicks, each (surface, row) composed onto the picture before it in the
// given order, starting from the base picture, by the mask formula alone: every pixel of the
// mask's rectangle on the picture becomes (S AND M) OR (T AND NOT M) where the texture
// covers it and M where it does not.
inline std::vector<std::uint32_t> FormulaPictureAfter(
    const TestScene& scene, const std::vector<std::pair<int, int>>& clicks) {
    std::vector<std::uint32_t> picture = BasePicture(scene.base);
    for (const auto& [l, row] : clicks) {
        const TestSurface& surface = scene.surfaces.at(static_cast<std::size_t>(l));
        LayByFormula(
            picture, scene.base, surface.originX, surface.originY, surface.maskShape,
            surface.finishes.at(static_cast<std::size_t>(row)).textureShape,
            [&scene, l](int u, int v) { return SceneMaskPixel(scene, l, u, v); },
            [l, row](int u, int v) { return TexturePixel(l, row, u, v); });
    }
    return picture;
}

// The picture of a design (a row per surface, -1 as pictured): each chosen surface
// composed in layer order.
inline std::vector<std::uint32_t> FormulaPictureOf(const TestScene& scene,
                                                   const std::vector<int>& rows) {
    std::vector<std::pair<int, int>> clicks;
    for (std::size_t s = 0; s < rows.size() && s < scene.surfaces.size(); ++s) {
        if (rows[s] >= 0) {
            clicks.emplace_back(static_cast<int>(s), rows[s]);
        }
    }
    return FormulaPictureAfter(scene, clicks);
}

// Where picture (any type with Width, Height and Pixel(x, y)) first differs from the picture
// of clicks by the formula, as "at (x, y): 0x... instead of 0x..."; empty when it does not.
template <typename Picture>
std::string DifferenceFromFormula(const Picture& picture, const TestScene& scene,
                                  const std::vector<std::pair<int, int>>& clicks) {
    if (picture.Width() != scene.base.width || picture.Height() != scene.base.height) {
        return "size " + std::to_string(picture.Width()) + " x " + std::to_string(picture.Height());
    }
    const std::vector<std::uint32_t> expected = FormulaPictureAfter(scene, clicks);
    for (int y = 0; y < scene.base.height; ++y) {
        for (int x = 0; x < scene.base.width; ++x) {
            const std::uint32_t want = expected[static_cast<std::size_t>(y * scene.base.width + x)];
            if (picture.Pixel(x, y) != want) {
                char text[80];
                std::snprintf(text, sizeof text, "at (%d, %d): 0x%06x instead of 0x%06x", x, y,
                              static_cast<unsigned>(picture.Pixel(x, y)),
                              static_cast<unsigned>(want));
                return text;
            }
        }
    }
    return {};
}

}  // namespace scenebytes
