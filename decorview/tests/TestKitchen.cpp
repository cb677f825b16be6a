/*
 * Builds a small kitchen library from computed pictures and writes it to disk, and gives tests the
 * means to work out what the window should show. WriteKitchenLibrary encodes the base picture,
 * masks, textures and thumbnails into entries, then writes them together. Compose paints the
 * expected result straight from MaskIsBlack and TextureColor, the same functions that fill the
 * library, so a change to either moves both sides at once.
 */
#include "decorview/tests/TestKitchen.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "codec/PictureEncoders.h"
#include "platform/core/FileStream.h"
#include "reslib/LibraryWriter.h"

namespace testkitchen {

namespace {

std::uint8_t Byte(int v) {
    return static_cast<std::uint8_t>(v & 0xFF);
}

// Layers are matched by address, so pass the objects that kLayers points to. A copy gets 0 and
// with it the colours of the first layer.
int LayerNumber(const kitchen::Layer& layer) {
    for (std::size_t i = 0; i < kitchen::kLayers.size(); ++i) {
        if (kitchen::kLayers[i] == &layer) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

std::unique_ptr<TBitmap> Solid(int width, int height, TColor color) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    bitmap->Canvas().Brush.Color = color;
    bitmap->Canvas().FillRect(Bounds(0, 0, width, height));
    return bitmap;
}

std::unique_ptr<TBitmap> Mask() {
    auto bitmap = Solid(kMaskWidth, kMaskHeight, clWhite);
    for (int v = 0; v < kMaskHeight; ++v) {
        for (int u = 0; u < kMaskWidth; ++u) {
            if (MaskIsBlack(u, v)) {
                bitmap->SetPixel(u, v, clBlack);
            }
        }
    }
    return bitmap;
}

std::unique_ptr<TBitmap> Thumbnail(const kitchen::Layer& layer, int index) {
    auto bitmap = Solid(kThumbnailWidth, kThumbnailHeight, ThumbnailColor(layer, index));
    bitmap->SetPixel(0, 0, RGB(255, 0, 0));
    bitmap->SetPixel(1, 0, RGB(254, 0, 0));
    return bitmap;
}

}  // namespace

std::unique_ptr<TBitmap> BasePicture() {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(kBaseWidth, kBaseHeight);
    for (int y = 0; y < kBaseHeight; ++y) {
        for (int x = 0; x < kBaseWidth; ++x) {
            // Red and green hold the low eight bits of x and y, and blue holds the rest, so no two
            // pixels are alike. At (300, 260) the colour is 44, 4, 0x83.
            bitmap->SetPixel(x, y, RGB(Byte(x), Byte(y), Byte(0x80 | ((x >> 8) << 1) | (y >> 8))));
        }
    }
    return bitmap;
}

bool MaskIsBlack(int u, int v) {
    // Every fifth diagonal stays white: (1, 0) is black, while (0, 0) and (4, 1) are white. A
    // shifted or mirrored mask therefore shows.
    return u < 16 && v < 8 && (u + v) % 5 != 0;
}

TColor TextureColor(const kitchen::Layer& layer, int index) {
    // Finish 2 of layer 1 gets red 100 and green 27. Green wraps past 255 but first repeats after
    // 64 finishes.
    return RGB(Byte(20 + 80 * LayerNumber(layer)), Byte(3 + 12 * index), 0x10);
}

TColor ThumbnailColor(const kitchen::Layer& layer, int index) {
    return RGB(Byte(30 + 70 * LayerNumber(layer)), Byte(1 + 2 * index), 0x55);
}

std::string StoredThumbnailName(std::string_view catalogueName) {
    std::string name(catalogueName);
    for (char& c : name) {
        // The cast matters because toupper is undefined for negative char values other than EOF.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

void WriteKitchenLibrary(const std::filesystem::path& path, const Options& options) {
    std::vector<LibraryEntry> entries;
    const std::string type(kitchen::kResourceType);
    const auto add = [&](std::string_view catalogueName, std::string storedName,
                         const TBitmap& bitmap) {
        // Omission goes by the catalogue name, not the stored one, which for thumbnails is in
        // capitals.
        if (options.omit.count(std::string(catalogueName)) == 0) {
            entries.push_back({std::move(storedName), type, codec::EncodeBmp(bitmap)});
        }
    };
    add(kitchen::kBaseImage, std::string(kitchen::kBaseImage), *BasePicture());
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        add(layer->mask, std::string(layer->mask), *Mask());
        for (int i = 0; i < layer->finishCount; ++i) {
            const kitchen::Finish& finish = layer->finishes[i];
            add(finish.texture, std::string(finish.texture),
                *Solid(kMaskWidth, kMaskHeight, TextureColor(*layer, i)));
            add(finish.thumbnail, StoredThumbnailName(finish.thumbnail), *Thumbnail(*layer, i));
        }
    }
    if (!options.finishNames.empty()) {
        entries.push_back(
            {"finishes", "txt",
             std::vector<std::uint8_t>(options.finishNames.begin(), options.finishNames.end())});
    }
    TFileStream file(path.string(), TFileMode::Create);
    WriteLibrary(file, entries);
}

// Changes only the pixels under black mask pixels, so call it in layer order to build up a whole
// design.
void Compose(TBitmap& picture, const kitchen::Layer& layer, int index) {
    for (int v = 0; v < kMaskHeight; ++v) {
        for (int u = 0; u < kMaskWidth; ++u) {
            if (MaskIsBlack(u, v)) {
                picture.SetPixel(layer.originX + u, layer.originY + v, TextureColor(layer, index));
            }
        }
    }
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    // Binary mode keeps line ends as stored. A file that can't be opened gives an empty vector,
    // not an error.
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace testkitchen
