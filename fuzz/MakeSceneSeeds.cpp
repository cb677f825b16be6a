// Writes the seeds of the fuzz_scene target into the folder given: the demo's scene as it
// saves itself, the same with descriptions in its items, with the wrong counts, and cut
// short inside each part of its first layer; and the demo's scene text. Run by
// fuzz/seeds/scene/make-seeds.sh.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "imglib/MaskedImageList.h"
#include "imglib/RoScene.h"
#include "platform/core/MemoryStream.h"
#include "scene/KitchenScene.h"
#include "scene/SceneLayers.h"
#include "scene/SceneText.h"

namespace {

void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

std::vector<std::uint8_t> Saved(const TRoScene& scene) {
    TMemoryStream stream;
    scene.SaveToStream(stream);
    return stream.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const scene::SceneDescription kitchen = scene::CatalogueSceneDescription();
    const std::string text = scene::SceneText(kitchen);
    Write(folder + "/demo-text.scene", std::vector<std::uint8_t>(text.begin(), text.end()));
    auto scene = std::make_unique<TRoScene>();
    scene::AddSceneLayers(kitchen, *scene);
    const std::vector<std::uint8_t> demo = Saved(*scene);
    Write(folder + "/demo.scene", demo);

    // Texts of every length the items carry: descriptions, and an empty name.
    for (int i = 0; i < scene->Count(); ++i) {
        TMaskedImageList& layer = scene->GetLayer(i);
        layer.Mask()->SetDescription("mask of " + layer.LayerName());
        for (int t = 0; t < layer.Count(); ++t) {
            layer.GetTexture(t).SetDescription(std::string(std::size_t(t), 'd'));
        }
    }
    scene->GetLayer(2).GetTexture(0).SetImageName("");
    Write(folder + "/described.scene", Saved(*scene));

    // Counts that do not fit the scene: one layer too many, one texture too few.
    std::vector<std::uint8_t> layers = demo;
    layers[0] = 4;
    Write(folder + "/layer-count.scene", layers);

    // Cut inside the layer count, the first mask's name, its origin and its texture count.
    const std::size_t nameEnd = 4 + 4 + scene->GetLayer(0).Mask()->ImageName().size();
    const std::size_t originAt = nameEnd + 4 + 3 + 4;  // type "bmp", empty description
    for (std::size_t cut : {std::size_t{2}, nameEnd - 3, originAt + 6, originAt + 9}) {
        Write(folder + "/cut-" + std::to_string(cut) + ".scene",
              std::vector<std::uint8_t>(demo.begin(), demo.begin() + std::ptrdiff_t(cut)));
    }
    std::vector<std::uint8_t> textures = demo;
    textures[originAt + 8] = static_cast<std::uint8_t>(textures[originAt + 8] - 1);
    Write(folder + "/texture-count.scene", textures);
    return 0;
}
