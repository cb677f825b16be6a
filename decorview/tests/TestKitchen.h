#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kitchen/KitchenCatalogue.h"
#include "platform/graphics/Bitmap.h"

// A small kitchen library for the demo's tests, with every resource the catalogue names:
// - "default", 400 x 380, a pattern whose blue always has its top bit set;
// - each mask 24 x 12, black on an irregular patch inside its top-left 16 x 8 pixels,
//   white elsewhere;
// - each texture 24 x 12 in one colour of its own, blue 0x10 (never a base colour);
// - each thumbnail 10 x 8 in one colour of its own, with a pure red pixel at (0, 0) and a
//   red-254 pixel at (1, 0), stored under its name in capitals;
// - the finish names "finishes" (type "txt") only when the options give their text.
namespace testkitchen {

constexpr int kBaseWidth = 400;
constexpr int kBaseHeight = 380;
constexpr int kMaskWidth = 24;
constexpr int kMaskHeight = 12;
constexpr int kThumbnailWidth = 10;
constexpr int kThumbnailHeight = 8;

std::unique_ptr<TBitmap> BasePicture();
bool MaskIsBlack(int u, int v);
TColor TextureColor(const kitchen::Layer& layer, int index);
TColor ThumbnailColor(const kitchen::Layer& layer, int index);
// The name a thumbnail is stored under.
std::string StoredThumbnailName(std::string_view catalogueName);

struct Options {
    // Resources (by catalogue name) left out of the library.
    std::set<std::string> omit;
    // The text of the "finishes" resource, written last; none when empty.
    std::string finishNames;
};

// Options that leave out the resource of that catalogue name.
inline Options Omitting(std::string catalogueName) {
    Options options;
    options.omit.insert(std::move(catalogueName));
    return options;
}

// Writes the library to path.
void WriteKitchenLibrary(const std::filesystem::path& path, const Options& options = {});

// What the picture shows after texture index of layer was laid on picture.
void Compose(TBitmap& picture, const kitchen::Layer& layer, int index);

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);

}  // namespace testkitchen
