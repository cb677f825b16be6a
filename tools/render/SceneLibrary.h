#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kitchen/KitchenCatalogue.h"
#include "reslib/ResourceCollection.h"

class TBitmap;

// One finish a surface can take: its row in the catalogue (the texture decorview lays for
// that picker row), its thumbnail name as the catalogue spells it and its display name from
// the library's finish names ("" when it has none).
struct SurfaceFinish {
    int row = 0;
    std::string thumbnail;
    std::string name;
};

// One surface of the scene, a layer of the kitchen catalogue, with the finishes of it that
// the library holds, in catalogue order.
struct Surface {
    const kitchen::Layer* layer = nullptr;
    std::vector<SurfaceFinish> finishes;
};

constexpr std::size_t kSurfaceCount = kitchen::kLayers.size();

// A scene library opened for rendering: the kitchen catalogue's layers over the finishes
// this library holds. A finish counts when the library holds both its texture and its
// thumbnail (a finish without a texture would show its surface's mask, one without a
// thumbnail has no picture in decorview's picker); a surface whose mask is missing has no
// finishes.
//
// Everything a composition reads is decoded on opening and kept in a collection in memory,
// under the resources' names, and the file is closed again: worker threads then only look
// decoded pictures up and never change anything, and other renderers (the other shares of a
// split render) can open the same file, which is refused while one of them holds it.
class SceneLibrary {
  public:
    // Reads the library. A file another program of ours holds is tried again for a few
    // seconds. RenderError "damaged library: ..." when its directory is damaged
    // (reslib/LibraryDamage.h), when it holds no base picture, or when a mask, texture or the
    // base picture does not decode; the library's own errors pass through.
    explicit SceneLibrary(const std::string& fileName);
    ~SceneLibrary();
    SceneLibrary(const SceneLibrary&) = delete;
    SceneLibrary& operator=(const SceneLibrary&) = delete;

    const std::array<Surface, kSurfaceCount>& Surfaces() const { return surfaces_; }
    // The base picture, as decorview's reset loads it from the library.
    const TBitmap& BasePicture() const { return *base_; }
    // The decoded pictures, for the scenes' items: a collection without a file.
    TzrResourceCollection& Collection() const { return *pictures_; }

    // The catalogue row of the finish that text names on surface index: a row number as the
    // picker counts them (1 is the first), a thumbnail name or a finish name, letter case
    // aside. RenderError naming the surface's valid finishes when none matches.
    int FindFinish(std::size_t surface, std::string_view text) const;

  private:
    void LoadBasePicture(TzrResourceCollection& file);
    void LearnSurfaces(TzrResourceCollection& file);
    // Decodes a picture of the file and moves it into the collection in memory.
    void TakePicture(TzrResourceCollection& file, std::string_view name);

    std::unique_ptr<TzrResourceCollection> pictures_;
    std::unique_ptr<TBitmap> base_;
    std::array<Surface, kSurfaceCount> surfaces_;
};
