#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Rect.h"
#include "quote/ProductText.h"
#include "reslib/ResourceCollection.h"
#include "scene/Design.h"
#include "scene/SceneDescription.h"

class TBitmap;

namespace render {

using scene::Design;

// One finish a surface can take: its row (the texture decorview lays for that picker row),
// its part of a design code, its thumbnail name and its display name ("" when it has none).
struct RenderableFinish {
    int row = 0;
    std::string code;
    std::string thumbnail;
    std::string name;
};

// One surface of the scene with the finishes of it that can be rendered, in row order.
struct Surface {
    const scene::SurfaceDescription* description = nullptr;
    std::vector<RenderableFinish> finishes;
    // The part of the base picture its mask covers, the only pixels its finish can change
    // (empty without a mask).
    TRect area;
};

// A scene library opened for rendering: the scene the library describes (or the kitchen,
// for a library without a description, scene/README.md) over the finishes it can render. A
// finish counts when the library holds its texture; a surface whose mask is missing has no
// finishes (the scene module's rule for incomplete libraries).
//
// Everything a composition reads is decoded on opening and kept in a collection in memory,
// under the resources' names and types, and the file is closed again: worker threads then
// only look decoded pictures up and never change anything, and other renderers (the other
// shares of a split render) can open the same file, which is refused while one of them
// holds it.
class SceneLibrary {
  public:
    // Reads the library. A file another program of ours holds is tried again for a few
    // seconds. ERenderError "damaged library: ..." when its directory is damaged
    // (reslib/LibraryDamage.h); ERenderError when its scene cannot be read, it holds no base
    // picture, or a mask, texture or the base picture does not decode, or its product data
    // does not parse; the library's own errors pass through.
    explicit SceneLibrary(const std::string& fileName);
    ~SceneLibrary();
    SceneLibrary(const SceneLibrary&) = delete;
    SceneLibrary& operator=(const SceneLibrary&) = delete;

    const scene::SceneDescription& Description() const { return description_; }
    const std::vector<Surface>& Surfaces() const { return surfaces_; }
    // The base picture, as decorview's reset loads it from the library.
    const TBitmap& BasePicture() const { return *base_; }
    // The decoded pictures, for the scenes' items: a collection without a file.
    TzrResourceCollection& Collection() const { return *pictures_; }
    // The library's product data (scene/LibraryQuote.h), or null when it has none.
    const quote::LibraryProducts* Products() const { return products_ ? &*products_ : nullptr; }

    // The surface whose tab name is name, letter case aside. ERenderError naming the
    // surfaces when none is.
    std::size_t FindSurface(std::string_view name) const;
    // The row of the finish that text names on surface index (scene::FindFinish: a row
    // number, a thumbnail or code, a display name). ERenderError naming the valid finishes
    // when none matches, or when the one it names cannot be rendered.
    int FindFinish(std::size_t surface, std::string_view text) const;
    // The design a code names (scene::ParseDesignCode), each finish one that can be rendered.
    Design ParseCode(std::string_view code) const;

  private:
    void LearnSurfaces(TzrResourceCollection& file);
    // Decodes a picture of the file and moves it into the collection in memory, once.
    void TakePicture(TzrResourceCollection& file, const scene::ResourceRef& picture);
    void RequireRenderable(std::size_t surface, int row) const;

    std::unique_ptr<TzrResourceCollection> pictures_;
    std::unique_ptr<TBitmap> base_;
    scene::SceneDescription description_;
    std::vector<Surface> surfaces_;
    std::optional<quote::LibraryProducts> products_;
};

}  // namespace render
