/*
 * Assembles the demo's resource library in memory. KitchenResourceNames fixes the order and the
 * number of the entries; BuildKitchenLibrary walks the catalogue in that same order, gives each
 * resource a slot and queues a job for each mask, texture and thumbnail. RunJobs then fills those
 * slots from two threads, so the order in which jobs finish does not affect the order of the
 * library. The two functions must be changed together, because the slots are counted from the name
 * list.
 */
#include "tools/kitchengen/KitchenLibrary.h"

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "kitchen/FinishNames.h"
#include "platform/core/MemoryStream.h"
#include "scene/KitchenScene.h"
#include "scene/LibraryScene.h"
#include "tools/kitchengen/KitchenPicture.h"
#include "tools/kitchengen/Thumbnails.h"

namespace kitchen::gen {

namespace {

TzrLibraryEntry Entry(std::string_view name, const TBitmap& bitmap) {
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    return {std::string(name), std::string(kitchen::kResourceType), stream.Bytes()};
}

// Runs the jobs on two threads. Every picture is a pure function of the geometry and its
// finish, so which thread renders it changes no byte. The first failure is passed on.
void RunJobs(const std::vector<std::function<void()>>& jobs) {
    // Shared by both threads; each next++ hands out an index once. With three jobs the threads
    // draw 0, 1 and 2, then 3 and 4, which end their loops.
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            // An exception leaving a thread's function would end the program, so it is stored
            // instead. The remaining jobs still run.
            try {
                jobs[i]();
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
    };
    std::thread helper(work);
    work();
    // Joining first lets failure be read without the lock and ends the helper's use of these
    // locals before they go out of scope.
    helper.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace

std::vector<std::string> KitchenResourceNames() {
    std::vector<std::string> names{std::string(kitchen::kBaseImage)};
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        names.emplace_back(layer->mask);
        for (int i = 0; i < layer->finishCount; ++i) {
            names.emplace_back(layer->finishes[i].texture);
        }
    }
    // A second pass, because the thumbnails follow the textures of all layers.
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        for (int i = 0; i < layer->finishCount; ++i) {
            names.emplace_back(layer->finishes[i].thumbnail);
        }
    }
    names.emplace_back(kitchen::kFinishNamesResource);
    names.emplace_back(scene::kSceneResource);  // its text
    names.emplace_back(scene::kSceneResource);  // its layers
    return names;
}

std::vector<TzrLibraryEntry> BuildKitchenLibrary() {
    const KitchenPicture picture;
    // Sized once and not grown afterwards, so the jobs can write to different elements without a
    // lock.
    std::vector<TzrLibraryEntry> entries(KitchenResourceNames().size());
    std::vector<std::function<void()>> jobs;
    std::size_t slot = 0;
    entries[slot++] = Entry(kitchen::kBaseImage, picture.Base());
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        // slot++ is evaluated when the job is queued, not when it runs, which ties the entry to
        // its place in the name list.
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
            jobs.emplace_back([&entries, layer, &finish, at = slot++] {
                TBitmap thumbnail;
                RenderThumbnail(SurfaceOfLayer(*layer), FinishOfTexture(finish.texture), thumbnail);
                entries[at] = Entry(finish.thumbnail, thumbnail);
            });
        }
    }
    const std::string names = kitchen::CatalogueFinishNamesText();
    entries[slot++] = {std::string(kitchen::kFinishNamesResource),
                       std::string(kitchen::kFinishNamesType),
                       std::vector<std::uint8_t>(names.begin(), names.end())};
    // The scene described in the library itself, so that programs need not know it.
    const scene::SceneResources described = scene::EncodeScene(scene::CatalogueSceneDescription());
    entries[slot++] = {std::string(scene::kSceneResource), std::string(scene::kSceneTextType),
                       std::vector<std::uint8_t>(described.text.begin(), described.text.end())};
    entries[slot++] = {std::string(scene::kSceneResource), std::string(scene::kSceneLayersType),
                       described.layers};
    // Returns only when both threads are done, so picture and entries outlive the references the
    // jobs hold.
    RunJobs(jobs);
    return entries;
}

}  // namespace kitchen::gen
