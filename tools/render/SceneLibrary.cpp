/*
 * Turns a scene library file into a scene held in memory, and answers lookups on it by surface
 * name, finish text or design code. The constructor does all the work that changes state: it reads
 * the description, base picture and product data, then moves the decoded masks and textures from
 * the file into pictures_. The lookups that follow are const. Surface indices are positions in
 * both surfaces_ and description_.surfaces, and finish rows are positions in the description's
 * list, so the two must stay in step. FindFinish and ParseCode both end in RequireRenderable,
 * which refuses a row whose pictures were not taken.
 */
#include "tools/render/SceneLibrary.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/AnsiUpperCase.h"
#include "platform/core/Errors.h"
#include "platform/graphics/Bitmap.h"
#include "quote/QuoteErrors.h"
#include "reslib/LibraryOpening.h"
#include "scene/DesignCode.h"
#include "scene/DesignComposer.h"
#include "scene/LibraryQuote.h"
#include "scene/LibraryScene.h"
#include "scene/SceneErrors.h"
#include "tools/render/RenderErrors.h"

namespace render {

namespace {

// How long a file that another program of ours holds is tried again: long enough for the
// other shares of a render, which hold it only while they read it.
constexpr int kOpenAttempts = 50;
constexpr auto kOpenPause = std::chrono::milliseconds(100);

// Tries again only while access() says the file can be read, so a file that is missing or
// forbidden fails on the first attempt. The last attempt throws instead of pausing: 50 attempts
// have 49 pauses of 100 ms between them, just under five seconds.
OpenedLibrary OpenReadOnly(TzrResourceCollection& file, const std::string& fileName) {
    for (int attempt = 1;; ++attempt) {
        try {
            return OpenAsFarAsPossible(file, fileName, true);
        } catch (const EFOpenError&) {
            // A file we may read but cannot open is held by another opener.
            if (attempt == kOpenAttempts || ::access(fileName.c_str(), R_OK) != 0) {
                throw;
            }
        }
        std::this_thread::sleep_for(kOpenPause);
    }
}

bool Holds(const TzrResourceCollection& library, const scene::ResourceRef& picture) {
    return library.FindResource(picture.name, picture.type) != nullptr;
}

}  // namespace

SceneLibrary::SceneLibrary(const std::string& fileName)
    : pictures_(std::make_unique<TzrResourceCollection>()), base_(std::make_unique<TBitmap>()) {
    // Lives only as long as this constructor, so whatever must outlast it has to be read or moved
    // out before the end.
    TzrResourceCollection file;
    const OpenedLibrary opened = OpenReadOnly(file, fileName);
    try {
        // Comes first, so that a damaged directory is reported as such and not as some later
        // failure to read the scene.
        RefuseDamagedLibrary(opened);
        description_ = scene::ReadLibraryScene(file);
        scene::LoadBasePicture(file, description_, *base_);
        products_ = scene::ReadLibraryProducts(file);
    } catch (const EzrDamagedLibrary& e) {
        throw ERenderError(e.Message());
    } catch (const ESceneError& e) {
        throw ERenderError(e.Message());
    } catch (const EQuoteError& e) {
        throw ERenderError(e.Message());
    }
    // Needs description_ and base_ filled: it keeps pointers into the one and clips to the size of
    // the other. It stands outside the try because TakePicture already throws ERenderError.
    LearnSurfaces(file);
    // The first lookup builds the collection's index: here, before any thread looks up.
    pictures_->FindResource(description_.base.name, description_.base.type);
}

SceneLibrary::~SceneLibrary() = default;

// Adds one Surface for each described surface, even when its mask is missing, so that an index
// means the same surface in both lists.
void SceneLibrary::LearnSurfaces(TzrResourceCollection& file) {
    for (const scene::SurfaceDescription& described : description_.surfaces) {
        Surface& surface = surfaces_.emplace_back();
        // Points into description_.surfaces, so that vector must not be replaced or resized once
        // this has run.
        surface.description = &described;
        if (!Holds(file, described.mask)) {
            continue;
        }
        TakePicture(file, described.mask);
        // The cast cannot give null: TakePicture lets nothing but a TBitmap into pictures_.
        const auto* mask = dynamic_cast<const TBitmap*>(
            pictures_->FindResource(described.mask.name, described.mask.type)->ResObject());
        // As the composition clips it (imglib/MaskComposition.h).
        const TRect area{std::max(described.origin.X, 0), std::max(described.origin.Y, 0),
                         std::min(described.origin.X + mask->Width(), base_->Width()),
                         std::min(described.origin.Y + mask->Height(), base_->Height())};
        // A mask of width 50 at X = -10 on a base 30 wide covers 0 to min(40, 30) = 30. Areas
        // found empty are all stored as the same zero rectangle.
        surface.area = IsEmpty(area) ? TRect{} : area;
        for (std::size_t row = 0; row < described.finishes.size(); ++row) {
            const scene::FinishDescription& finish = described.finishes[row];
            // A skipped finish leaves a gap, so a position in surface.finishes is not a row. With
            // textures for rows 0 and 2 alone, the list has two entries, whose row fields are 0
            // and 2.
            if (!Holds(file, finish.texture)) {
                continue;
            }
            TakePicture(file, finish.texture);
            const int r = static_cast<int>(row);
            surface.finishes.push_back(
                {r, scene::FinishCode(described, r), finish.thumbnail.name, finish.name});
        }
    }
}

// The caller must have checked that the file holds the picture, since the item found is used
// without a null test.
void SceneLibrary::TakePicture(TzrResourceCollection& file, const scene::ResourceRef& picture) {
    if (Holds(*pictures_, picture)) {  // two layers may share a picture
        return;
    }
    TzrResourceItem* item = file.FindResource(picture.name, picture.type);
    std::string problem;
    // ResObject may throw while it decodes; that case and an object of another kind end in the
    // same message, which names the picture.
    try {
        if (dynamic_cast<const TBitmap*>(item->ResObject()) == nullptr) {
            problem = "it is no picture";
        }
    } catch (const Exception& e) {
        problem = e.Message();
    }
    if (!problem.empty()) {
        throw ERenderError("cannot decode the picture \"" + picture.name + "\": " + problem);
    }
    TzrResourceItem& kept = pictures_->Add();
    kept.SetResName(item->ResName());
    kept.SetResType(item->ResType());
    // Setting null hands back the decoded object, so it changes owner here and is not copied.
    kept.SetResObject(item->SetResObject(nullptr));
}

// The first match wins. The names passed on the way are gathered, so when the loop runs out they
// are the full list for the message.
std::size_t SceneLibrary::FindSurface(std::string_view name) const {
    const std::string wanted = AnsiUpperCase(name);
    std::string names;
    for (std::size_t s = 0; s < surfaces_.size(); ++s) {
        const std::string& tab = surfaces_[s].description->tabName;
        if (AnsiUpperCase(tab) == wanted) {
            return s;
        }
        names += (s == 0 ? "" : ", ") + tab;
    }
    throw ERenderError("the scene has no surface '" + std::string(name) + "'; its surfaces are " +
                       names);
}

// The row must be a valid position in the description's finishes, as it is used as an index when
// the message is built.
void SceneLibrary::RequireRenderable(std::size_t index, int row) const {
    const Surface& surface = surfaces_[index];
    for (const RenderableFinish& f : surface.finishes) {
        if (f.row == row) {
            return;
        }
    }
    const scene::SurfaceDescription& described = *surface.description;
    const scene::FinishDescription& finish = described.finishes[static_cast<std::size_t>(row)];
    // The mask is asked about first because without it LearnSurfaces takes no texture for this
    // surface, even one the library holds.
    const std::string what = Holds(*pictures_, described.mask)
                                 ? "its texture \"" + finish.texture.name + "\""
                                 : "the mask \"" + described.mask.name + "\"";
    throw ERenderError(described.tabName + " finish " + finish.thumbnail.name +
                       " cannot be rendered: the library does not hold " + what);
}

int SceneLibrary::FindFinish(std::size_t index, std::string_view text) const {
    const Surface& surface = surfaces_[index];
    int row = 0;
    try {
        // Searches the whole description, not just the renderable finishes, so that a known finish
        // without a texture gets RequireRenderable's message instead of "unknown".
        row = scene::FindFinish(*surface.description, text);
    } catch (const ESceneError&) {
        // Name only the finishes that can be rendered.
        std::string valid;
        for (const RenderableFinish& f : surface.finishes) {
            // Rows count from 0 in the code and from 1 in messages: row 0 is listed as 1.
            valid += (valid.empty() ? "" : ", ") + std::to_string(f.row + 1) + " " + f.thumbnail;
            if (!f.name.empty()) {
                valid += " \"" + f.name + "\"";
            }
        }
        throw ERenderError("unknown " + surface.description->tabName + " finish '" +
                           std::string(text) + "'; the valid ones are " + valid);
    }
    RequireRenderable(index, row);
    return row;
}

Design SceneLibrary::ParseCode(std::string_view code) const {
    Design design(static_cast<int>(surfaces_.size()));
    try {
        design = scene::ParseDesignCode(description_, code);
    } catch (const ESceneError& e) {
        throw ERenderError(e.Message());
    }
    for (std::size_t s = 0; s < surfaces_.size(); ++s) {
        // A surface for which the design makes no choice needs no check.
        if (const std::optional<int> row = design.Choice(static_cast<int>(s))) {
            RequireRenderable(s, *row);
        }
    }
    return design;
}

}  // namespace render
