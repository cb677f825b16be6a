#include "tools/render/SceneLibrary.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <thread>

#include "kitchen/FinishNames.h"
#include "platform/core/AnsiUpperCase.h"
#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "reslib/LibraryDamage.h"
#include "tools/render/RenderErrors.h"

namespace {

const std::string kType(kitchen::kResourceType);

bool Holds(const TzrResourceCollection& library, std::string_view name) {
    return library.FindResource(name, kType) != nullptr;
}

// How long a file that another program of ours holds is tried again: long enough for the
// other shares of a render, which hold it only while they read it.
constexpr int kOpenAttempts = 50;
constexpr auto kOpenPause = std::chrono::milliseconds(100);

void OpenReadOnly(TzrResourceCollection& file, const std::string& fileName) {
    for (int attempt = 1;; ++attempt) {
        try {
            file.Open(fileName, true);
            return;
        } catch (const EFOpenError&) {
            // A file we may read but cannot open is held by another opener.
            if (attempt == kOpenAttempts || ::access(fileName.c_str(), R_OK) != 0) {
                throw;
            }
        }
        std::this_thread::sleep_for(kOpenPause);
    }
}

// Digits only, no sign: a row number as the picker counts them.
bool ParseRow(std::string_view text, int& row) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), row);
    return error == std::errc{} && end == text.data() + text.size();
}

std::string ValidFinishes(const Surface& surface) {
    std::string list;
    for (const SurfaceFinish& f : surface.finishes) {
        list += (list.empty() ? "" : ", ") + std::to_string(f.row + 1) + " " + f.thumbnail;
        if (!f.name.empty()) {
            list += " \"" + f.name + "\"";
        }
    }
    return list;
}

}  // namespace

SceneLibrary::SceneLibrary(const std::string& fileName)
    : pictures_(std::make_unique<TzrResourceCollection>()), base_(std::make_unique<TBitmap>()) {
    TzrResourceCollection file;
    try {
        OpenReadOnly(file, fileName);
    } catch (const EReadError&) {
        if (!file.IsOpen()) {
            throw;
        }
    }
    if (const auto damage = FindLibraryDamage(*file.LibraryStream())) {
        throw RenderError("damaged library: " + damage->description);
    }
    LoadBasePicture(file);
    LearnSurfaces(file);
    // The first lookup builds the collection's index: here, before any thread looks up.
    pictures_->FindResource(kitchen::kBaseImage, kType);
}

SceneLibrary::~SceneLibrary() = default;

void SceneLibrary::LoadBasePicture(TzrResourceCollection& file) {
    const std::string name(kitchen::kBaseImage);
    TzrResourceItem* entry = file.FindResource(name, kType);
    if (entry == nullptr) {
        throw RenderError("the library holds no base picture \"" + name + "\"");
    }
    try {
        const std::unique_ptr<TMemoryStream> stream = entry->CreateResStream();
        base_->LoadFromStream(*stream);
    } catch (const Exception& e) {
        throw RenderError("cannot decode the base picture \"" + name + "\": " + e.Message());
    }
}

void SceneLibrary::LearnSurfaces(TzrResourceCollection& file) {
    const kitchen::FinishNames names = kitchen::FinishNames::FromLibrary(file);
    for (std::size_t s = 0; s < kSurfaceCount; ++s) {
        const kitchen::Layer& layer = *kitchen::kLayers[s];
        Surface& surface = surfaces_[s];
        surface.layer = &layer;
        if (!Holds(file, layer.mask)) {
            continue;
        }
        TakePicture(file, layer.mask);
        for (int row = 0; row < layer.finishCount; ++row) {
            const kitchen::Finish& finish = layer.finishes[row];
            if (Holds(file, finish.texture) && Holds(file, finish.thumbnail)) {
                TakePicture(file, finish.texture);
                surface.finishes.push_back(
                    {row, std::string(finish.thumbnail), std::string(names.Of(finish.thumbnail))});
            }
        }
    }
}

void SceneLibrary::TakePicture(TzrResourceCollection& file, std::string_view name) {
    TzrResourceItem* item = file.FindResource(name, kType);
    std::string problem;
    try {
        if (dynamic_cast<const TBitmap*>(item->ResObject()) == nullptr) {
            problem = "it is no picture";
        }
    } catch (const Exception& e) {
        problem = e.Message();
    }
    if (!problem.empty()) {
        throw RenderError("cannot decode the picture \"" + std::string(name) + "\": " + problem);
    }
    TzrResourceItem& kept = pictures_->Add();
    kept.SetResName(item->ResName());
    kept.SetResType(item->ResType());
    kept.SetResObject(item->SetResObject(nullptr));
}

int SceneLibrary::FindFinish(std::size_t index, std::string_view text) const {
    const Surface& surface = surfaces_[index];
    const std::string surfaceName(surface.layer->name);
    if (surface.finishes.empty()) {
        throw RenderError("the library holds no " + surfaceName + " finish");
    }
    int row = 0;
    if (ParseRow(text, row)) {
        for (const SurfaceFinish& f : surface.finishes) {
            if (f.row + 1 == row) {
                return f.row;
            }
        }
    } else {
        const std::string wanted = AnsiUpperCase(text);
        for (const SurfaceFinish& f : surface.finishes) {
            if (AnsiUpperCase(f.thumbnail) == wanted) {
                return f.row;
            }
        }
        for (const SurfaceFinish& f : surface.finishes) {
            if (!f.name.empty() && AnsiUpperCase(f.name) == wanted) {
                return f.row;
            }
        }
    }
    throw RenderError("unknown " + surfaceName + " finish '" + std::string(text) +
                      "'; the valid ones are " + ValidFinishes(surface));
}
