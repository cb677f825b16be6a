/*
 * Assembles the demo library as a list of named, typed entries. One function lists the resource
 * names; the other takes the entry count from that list and walks the catalogue in the same order,
 * giving each entry its slot. Rendering is put off: the walk queues one job per mask, texture,
 * thumbnail and swatch, and the jobs then run in parallel, each writing its own slot. The text
 * entries and the base picture are stored directly, and the swatch keys come last because the jobs
 * produce them.
 */
#include "tools/kitchengen/KitchenLibrary.h"

#include <functional>

#include "codec/PictureEncoders.h"
#include "kitchen/FinishNames.h"
#include "scene/KitchenScene.h"
#include "scene/LibraryQuote.h"
#include "scene/LibraryScene.h"
#include "tools/cli/ParallelFor.h"
#include "tools/kitchengen/FlatSwatches.h"
#include "tools/kitchengen/KitchenPicture.h"
#include "tools/kitchengen/KitchenProducts.h"
#include "tools/kitchengen/Thumbnails.h"

namespace kitchen::gen {

namespace {

// Two threads: the build runs the generator beside other compile jobs.
constexpr int kThreads = 2;

// Encodes at once, so a job's bitmap can go out of scope as soon as its entry is stored.
LibraryEntry Entry(std::string_view name, const TBitmap& bitmap) {
    return {std::string(name), std::string(kitchen::kResourceType), codec::EncodeBmp(bitmap)};
}

// A finish's swatch picture: its texture's name and "-swatch".
std::string SwatchName(std::string_view texture) {
    return std::string(texture) + "-swatch";
}

}  // namespace

// The order here must match the slots handed out in BuildKitchenLibrary, and the count sizes its
// entries. The base picture is slot 0 and the first layer's mask slot 1; if that layer has n
// finishes, its textures take slots 2 to n + 1 and the next mask slot n + 2. A resource added in
// one function has to be added at the same place in the other.
std::vector<std::string> KitchenResourceNames() {
    std::vector<std::string> names{std::string(kitchen::kBaseImage)};
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        names.emplace_back(layer->mask);
        for (int i = 0; i < layer->finishCount; ++i) {
            names.emplace_back(layer->finishes[i].texture);
        }
    }
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        for (int i = 0; i < layer->finishCount; ++i) {
            names.emplace_back(layer->finishes[i].thumbnail);
        }
    }
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        if (HasFlatSwatch(SurfaceOfLayer(*layer))) {
            for (int i = 0; i < layer->finishCount; ++i) {
                names.push_back(SwatchName(layer->finishes[i].texture));
            }
        }
    }
    names.emplace_back(kitchen::kFinishNamesResource);
    names.emplace_back(scene::kSceneResource);  // its text
    names.emplace_back(scene::kSceneResource);  // its layers
    names.emplace_back(scene::kProductsResource);
    names.emplace_back(scene::kSwatchesResource);
    return names;
}

std::vector<LibraryEntry> BuildKitchenLibrary() {
    // Built before the jobs exist and only read by them, through const methods, so the threads can
    // share it.
    const KitchenPicture picture;
    // Full size from the start: the jobs write by index from two threads, so the vector must not
    // grow while they run.
    std::vector<LibraryEntry> entries(KitchenResourceNames().size());
    std::vector<std::function<void()>> jobs;
    std::size_t slot = 0;
    entries[slot++] = Entry(kitchen::kBaseImage, picture.Base());
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        // The slot is taken when the job is queued, not when it runs, so the order in which jobs
        // finish cannot move an entry. The layer pointer is copied because the loop variable is
        // gone by then.
        jobs.emplace_back([&picture, &entries, layer, at = slot++] {
            TBitmap mask;
            picture.RenderMask(*layer, mask);
            entries[at] = Entry(layer->mask, mask);
        });
        for (int i = 0; i < layer->finishCount; ++i) {
            const std::string_view name = layer->finishes[i].texture;
            jobs.emplace_back([&picture, &entries, layer, name, at = slot++] {
                TBitmap texture;
                picture.RenderTexture(*layer, FinishOfTexture(name), texture);
                entries[at] = Entry(name, texture);
            });
        }
    }
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        for (int i = 0; i < layer->finishCount; ++i) {
            const kitchen::Finish& finish = layer->finishes[i];
            // Here finish refers to the catalogue's own element, not to a local copy, so the
            // reference still holds after the loop.
            jobs.emplace_back([&entries, layer, &finish, at = slot++] {
                TBitmap thumbnail;
                RenderThumbnail(SurfaceOfLayer(*layer), FinishOfTexture(finish.texture), thumbnail);
                entries[at] = Entry(finish.thumbnail, thumbnail);
            });
        }
    }
    // The floor's and the countertop's flat swatches, and their keys.
    std::vector<scene::FinishSwatch> swatches;
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        if (HasFlatSwatch(SurfaceOfLayer(*layer))) {
            for (int i = 0; i < layer->finishCount; ++i) {
                // Reserves the key's place now, so that the keys stay in catalogue order. The job
                // remembers an index rather than an address, since later additions may reallocate
                // the vector; it has its final size before the first job runs.
                swatches.emplace_back();
                jobs.emplace_back(
                    [&entries, &swatches, layer, i, at = slot++, keys = swatches.size() - 1] {
                        const std::string texture(layer->finishes[i].texture);
                        TBitmap swatch;
                        swatches[keys] =
                            RenderFlatSwatch(SurfaceOfLayer(*layer), FinishOfTexture(texture),
                                             texture, SwatchName(texture), swatch);
                        entries[at] = Entry(SwatchName(texture), swatch);
                    });
            }
        }
    }
    const std::string names = kitchen::CatalogueFinishNamesText();
    entries[slot++] = {std::string(kitchen::kFinishNamesResource),
                       std::string(kitchen::kFinishNamesType),
                       std::vector<std::uint8_t>(names.begin(), names.end())};
    // The scene described in the library itself, so that programs need not know it.
    const scene::SceneResources described = scene::EncodeScene(scene::CatalogueSceneDescription());
    // Text and layers share one resource name and are told apart by their type.
    entries[slot++] = {std::string(scene::kSceneResource), std::string(scene::kSceneTextType),
                       std::vector<std::uint8_t>(described.text.begin(), described.text.end())};
    entries[slot++] = {std::string(scene::kSceneResource), std::string(scene::kSceneLayersType),
                       described.layers};
    const std::string products = KitchenProductText();
    entries[slot++] = {std::string(scene::kProductsResource), std::string(scene::kProductsType),
                       std::vector<std::uint8_t>(products.begin(), products.end())};
    // Every picture is a pure function of the geometry and its finish, so which thread
    // renders it changes no byte.
    cli::ParallelFor(jobs.size(), kThreads, [&jobs](std::size_t i) { jobs[i](); });
    // Must follow the parallel run: until then swatches holds only default-made keys.
    const std::string keys = scene::EncodeSwatches(swatches);
    entries[slot++] = {std::string(scene::kSwatchesResource), std::string(scene::kSwatchesType),
                       std::vector<std::uint8_t>(keys.begin(), keys.end())};
    return entries;
}

}  // namespace kitchen::gen
