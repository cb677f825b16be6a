/*
 * Builds a scene library file from generated pictures, unless one already stands at the path. The
 * pictures go into a list of named resources while a scene description that refers to them by the
 * same names and types grows beside it. Once the surfaces are complete the description is encoded
 * and joins the list, and the whole is written out in one go.
 */
#include "bench/LargeSceneLibrary.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "codec/reference/LibjpegReference.h"
#include "scene/LibraryScene.h"
#include "testsupport/SceneLibraryBytes.h"

namespace largescene {

namespace {

// 3000 / 3 is 1000 with no remainder. A surface count that does not divide the height would leave
// rows at the bottom uncovered: 7 would give 428 and leave 4.
constexpr int kBandHeight = kHeight / kSurfaces;

// dx and dy run from -1 to 1 across the band, so r is 1 where the ellipse touches its edges. At
// (3800, 500) dx is 0.9 and r is 0.81, which falls in the grey rim.
std::uint32_t MaskPixel(int u, int v) {
    const double dx = (u - kWidth / 2.0) / (kWidth / 2.0);
    const double dy = (v - kBandHeight / 2.0) / (kBandHeight / 2.0);
    const double r = dx * dx + dy * dy;
    return r < 0.8 ? 0x000000u : r < 0.9 ? 0x808080u : 0xFFFFFFu;
}

std::string TextureJpeg(int surface, int finish) {
    std::vector<std::uint8_t> samples;
    samples.reserve(std::size_t(kWidth) * kBandHeight * 3);
    for (int v = 0; v < kBandHeight; ++v) {
        for (int u = 0; u < kWidth; ++u) {
            // The cast wraps at 256: for finish 19 the right edge gives 249 + 228 = 477, stored as
            // 221. The finish and surface terms make the textures differ from one another.
            samples.push_back(static_cast<std::uint8_t>(u / 16 + finish * 12));
            samples.push_back(static_cast<std::uint8_t>(v / 8 + surface * 80));
            samples.push_back(static_cast<std::uint8_t>((u + v) / 32 + finish * 5));
        }
    }
    const std::vector<std::uint8_t> file = codec::reference::EncodeJpegSamples(
        kWidth, kBandHeight, codec::reference::JpegKind::Rgb, samples, 85);
    return std::string(file.begin(), file.end());
}

}  // namespace

std::string EnsureLargeSceneLibrary(const std::string& path) {
    // An existing file is taken as it is, without a look inside, so after a change to the contents
    // made here the old file must be deleted first.
    if (std::filesystem::exists(path)) {
        return path;
    }
    using scenebytes::BitmapFile;
    scene::SceneDescription description;
    description.base = {"room", "bmp", ""};
    std::vector<scenebytes::Resource> resources;
    resources.push_back({"room", "bmp", BitmapFile({kWidth, kHeight}, [](int x, int y) {
                             return static_cast<std::uint32_t>((x & 0xFF) << 16 | (y & 0xFF) << 8 |
                                                               ((x ^ y) & 0xFF));
                         })});
    const std::string thumbnail =
        BitmapFile({48, 40}, [](int x, int) { return x < 24 ? 0xFF0000u : 0x3366CCu; });
    for (int s = 0; s < kSurfaces; ++s) {
        scene::SurfaceDescription surface;
        surface.tabName = "Band " + std::to_string(s + 1);
        surface.mask = {"mask " + std::to_string(s), "bmp", ""};
        surface.origin = TPoint{0, s * kBandHeight};
        resources.push_back(
            {surface.mask.name, "bmp", BitmapFile({kWidth, kBandHeight}, MaskPixel)});
        for (int f = 0; f < kFinishesPerSurface; ++f) {
            scene::FinishDescription finish;
            // Surface 1, finish 4 gives "b5": the thumbnail goes by that code and the texture by
            // "texture b5". Thumbnails share one picture but are stored under separate names.
            const std::string code = std::string(1, char('a' + s)) + std::to_string(f + 1);
            finish.texture = {"texture " + code, "jpg", ""};
            finish.thumbnail = {code, "bmp", ""};
            resources.push_back({finish.texture.name, "jpg", TextureJpeg(s, f)});
            resources.push_back({code, "bmp", thumbnail});
            surface.finishes.push_back(finish);
        }
        description.surfaces.push_back(surface);
    }
    // Encoding has to wait until the last surface is in the description. Its text and layers share
    // one resource name and are told apart by type.
    const scene::SceneResources encoded = scene::EncodeScene(description);
    const std::string name(scene::kSceneResource);
    resources.push_back({name, std::string(scene::kSceneTextType), encoded.text});
    resources.push_back({name, std::string(scene::kSceneLayersType),
                         std::string(encoded.layers.begin(), encoded.layers.end())});
    // Written beside its destination and renamed when done, so a run stopped midway leaves no
    // half-written file at path for the check above to accept. The inner block closes the stream
    // before the rename.
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        const std::string bytes = scenebytes::LibraryFile(resources);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::rename(partial, path);
    return path;
}

}  // namespace largescene
