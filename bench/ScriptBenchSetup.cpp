// Prepares what bench/pillow_render.py reads, so that it renders the same designs as
// decorrender: the library's pictures as BMP files and a plan naming, for each design in
// combination order, the texture of each surface. Not timed: a script's user would extract
// the pictures once, too.
//
//   bench_script_setup LIB DIR [K/N]     share K of N of the designs (default: all)

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "bench/BenchToolMain.h"
#include "codec/BmpWriter.h"
#include "kitchen/KitchenCatalogue.h"
#include "platform/core/FileStream.h"
#include "platform/graphics/Bitmap.h"
#include "reslib/ResourceCollection.h"
#include "reslib/ResourceItem.h"
#include "tools/render/Combinations.h"
#include "tools/render/ShardEnvironment.h"

namespace fs = std::filesystem;

namespace {

void Save(const TBitmap& picture, const fs::path& path) {
    TFileStream file(path.string(), TFileMode::Create);
    codec::WriteBmp(picture, file);
}

// Looks the resource up by name and type and writes its picture as a BMP file. The picture is only
// borrowed from the library's item; nothing is freed here.
void SavePicture(const render::SceneLibrary& library, const scene::ResourceRef& ref,
                 const fs::path& path) {
    const std::string_view name = ref.name;
    TzrResourceItem* item = library.Collection().FindResource(ref.name, ref.type);
    // dynamic_cast gives null for a null object or one of another class, so a missing item and an
    // item that holds no bitmap both end in the error below.
    const auto* picture =
        item == nullptr ? nullptr : dynamic_cast<const TBitmap*>(item->ResObject());
    if (picture == nullptr) {
        throw std::runtime_error("the library has no picture " + std::string(name));
    }
    Save(*picture, path);
}

}  // namespace

int main(int argc, char** argv) {
    return RunBenchTool("bench_script_setup", "LIB DIR [K/N]", argc, 2, 3, [&]() -> int {
        const render::SceneLibrary library(argv[1]);
        const render::Combinations combinations(library);
        const render::Share share =
            argc == 4 ? render::ParseShare(argv[3], "the share") : render::Share{};
        // The range is half-open: begin is the first design of the share and end is one past the
        // last, which is why end - begin is the count printed at the end.
        const render::IndexRange range =
            render::ShareOf(combinations.Count(), share.number, share.count);
        const fs::path dir = argv[2];
        fs::create_directories(dir);
        Save(library.BasePicture(), dir / "base.bmp");
        nlohmann::json plan;
        plan["base"] = "base.bmp";
        // The surface's index s goes into its file names and is also its place in the plan's
        // layers, so mask-0.bmp belongs to the first layer.
        for (std::size_t s = 0; s < library.Surfaces().size(); ++s) {
            const render::Surface& surface = library.Surfaces()[s];
            const scene::SurfaceDescription& described = *surface.description;
            const std::string mask = "mask-" + std::to_string(s) + ".bmp";
            SavePicture(library, described.mask, dir / mask);
            nlohmann::json textures = nlohmann::json::array();
            // File names carry the finish's row in the description, while the textures list
            // follows the order of surface.finishes. If only rows 0 and 2 are there,
            // texture-0-2.bmp stands at position 1 of the list, so a row must not be used as an
            // index into it.
            for (const render::RenderableFinish& finish : surface.finishes) {
                const std::string texture =
                    "texture-" + std::to_string(s) + "-" + std::to_string(finish.row) + ".bmp";
                SavePicture(library,
                            described.finishes[static_cast<std::size_t>(finish.row)].texture,
                            dir / texture);
                textures.push_back(texture);
            }
            // push_back turns the still null "layers" value into an array on the first surface.
            // The pairs in braces become one JSON object.
            plan["layers"].push_back({{"mask", mask},
                                      {"x", described.origin.X},
                                      {"y", described.origin.Y},
                                      {"textures", textures}});
        }
        // i counts through all the library's combinations, not from the start of the share, so a
        // design gets the same file name and finishes whichever share it is prepared in.
        for (std::int64_t i = range.begin; i < range.end; ++i) {
            const auto positions = combinations.Positions(i);
            plan["designs"].push_back(
                {{"file", combinations.FileName(i, "")},
                 {"finishes", std::vector<int>(positions.begin(), positions.end())}});
        }
        // Written after all the pictures it names. The stream is a temporary, so the plan is
        // flushed and closed at the end of this statement, before the count is printed.
        std::ofstream(dir / "plan.json") << plan.dump(1);
        std::cout << range.end - range.begin << "\n";
        return 0;
    });
}
