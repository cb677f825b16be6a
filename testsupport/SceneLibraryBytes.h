#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kitchen/KitchenCatalogue.h"
#include "testsupport/LibraryBytes.h"

// A small scene library built byte by byte: the kitchen catalogue's resource names over
// pictures whose every pixel is a formula, so that a test can compose a design without the
// library, the decoders or the scene. It describes no scene of its own, so it is read as the
// kitchen. Its finishes: Cabinet rows 0 and 2, Countertop rows 1 and 8, Floor rows 0, 9 and
// 16 (2 x 2 x 3 designs); beside them a Floor thumbnail without its texture, which cannot
// be rendered.
namespace scenebytes {

using PixelFormula = std::function<std::uint32_t(int x, int y)>;

struct PictureShape {
    int width;
    int height;
};

constexpr PictureShape kBase{184, 356};
// The Cabinet mask reaches down over the Floor's, so the order of the layers shows.
constexpr std::array<PictureShape, 3> kMasks = {{{12, 180}, {8, 10}, {20, 10}}};
constexpr std::array<std::array<int, 3>, 3> kRows = {{{0, 2, -1}, {1, 8, -1}, {0, 9, 16}}};
constexpr int kFloorThumbnailOnly = 3;

inline std::uint32_t BasePixel(int x, int y) {
    return static_cast<std::uint32_t>((x & 0xFF) << 16 | (y & 0xFF) << 8 |
                                      ((x * 7 + y * 3) & 0xFF));
}

// Black, white and a green that mixes scene and texture bit by bit.
inline std::uint32_t MaskPixel(int layer, int u, int v) {
    switch ((u + v + layer) % 3) {
        case 0:
            return 0x000000;
        case 1:
            return 0xFFFFFF;
        default:
            return 0x00FF00;
    }
}

inline std::uint32_t TexturePixel(int layer, int row, int u, int v) {
    const int r = (u * 13 + row * 50 + layer * 20) & 0xFF;
    const int g = (v * 11 + row * 30) & 0xFF;
    const int b = (u * v + row * 7 + layer) & 0xFF;
    return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

// Most textures are their mask's size; one falls short of it (the mask shows beyond it) and
// one overhangs it (the overhang is dropped).
inline PictureShape TextureShape(int layer, int row) {
    if (layer == 0 && row == 2) {
        return {6, 100};
    }
    if (layer == 2 && row == 16) {
        return {30, 14};
    }
    return kMasks[static_cast<std::size_t>(layer)];
}

// The base picture's pixels, row by row.
inline std::vector<std::uint32_t> BasePicture(PictureShape base) {
    std::vector<std::uint32_t> picture;
    for (int y = 0; y < base.height; ++y) {
        for (int x = 0; x < base.width; ++x) {
            picture.push_back(BasePixel(x, y));
        }
    }
    return picture;
}

// Lays one layer onto picture (base's size) by the mask formula alone, written per pixel
// apart from the code tested: every pixel of the mask's rectangle at origin that lies on the
// picture becomes (S AND M) OR (T AND NOT M) where the texture covers it and M where it
// does not.
inline void LayByFormula(std::vector<std::uint32_t>& picture, PictureShape base, int originX,
                         int originY, PictureShape mask, PictureShape texture,
                         const PixelFormula& maskPixel, const PixelFormula& texturePixel) {
    for (int v = 0; v < mask.height; ++v) {
        for (int u = 0; u < mask.width; ++u) {
            const int x = originX + u;
            const int y = originY + v;
            if (x < 0 || y < 0 || x >= base.width || y >= base.height) {
                continue;
            }
            std::uint32_t& p = picture[static_cast<std::size_t>(y * base.width + x)];
            const std::uint32_t m = maskPixel(u, v);
            const bool covered = u < texture.width && v < texture.height;
            p = covered ? ((p & m) | (texturePixel(u, v) & ~m & 0xFFFFFF)) : m;
        }
    }
}

// A 24-bit Windows bitmap file, rows bottom-up, each padded to 4 bytes.
inline std::string BitmapFile(PictureShape shape, const PixelFormula& pixel) {
    const int rowBytes = (shape.width * 3 + 3) & ~3;
    const int imageSize = rowBytes * shape.height;
    using libbytes::Int32;
    std::string f = "BM" + Int32(54 + imageSize) + Int32(0) + Int32(54);
    f += Int32(40) + Int32(shape.width) + Int32(shape.height);
    f += std::string("\x01\x00\x18\x00", 4);
    f += Int32(0) + Int32(imageSize) + Int32(2835) + Int32(2835) + Int32(0) + Int32(0);
    for (int y = shape.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < shape.width; ++x) {
            const std::uint32_t c = pixel(x, y);
            row += static_cast<char>(c & 0xFF);
            row += static_cast<char>((c >> 8) & 0xFF);
            row += static_cast<char>((c >> 16) & 0xFF);
        }
        f += row + std::string(static_cast<std::size_t>(rowBytes) - row.size(), '\0');
    }
    return f;
}

struct Resource {
    std::string name;
    std::string type;
    std::string data;
};

// A library file of these resources: header, data in order, directory last.
inline std::string LibraryFile(const std::vector<Resource>& resources) {
    std::string data;
    std::string directory = libbytes::Int32(static_cast<std::int32_t>(resources.size()));
    for (const Resource& r : resources) {
        const auto offset = static_cast<std::int32_t>(8 + data.size());
        directory +=
            libbytes::Entry(r.name, r.type, offset, static_cast<std::int32_t>(r.data.size()));
        data += r.data;
    }
    return libbytes::Header(static_cast<std::int32_t>(8 + data.size())) + data + directory;
}

// The display names of the small library's finishes; two need quoting in a CSV row.
inline std::string FinishNamesText() {
    return "c14=Honey oak\r\nc12=Smoked, walnut\r\nt1=Birch block\r\nt9=White \"granite\"\r\n"
           "f4=Oak planks\r\nf10=Marble tiles\r\nf17=Navy resin\r\n";
}

// The small library; base is the base picture's size (larger pictures take longer to write).
inline std::string SmallSceneLibrary(PictureShape base = kBase) {
    const auto thumbnail = BitmapFile({2, 2}, [](int, int) { return 0xFF0000u; });
    std::vector<Resource> resources;
    resources.push_back({"default", "bmp", BitmapFile(base, BasePixel)});
    for (int l = 0; l < 3; ++l) {
        const kitchen::Layer& layer = *kitchen::kLayers[static_cast<std::size_t>(l)];
        resources.push_back({std::string(layer.mask), "bmp",
                             BitmapFile(kMasks[static_cast<std::size_t>(l)],
                                        [l](int u, int v) { return MaskPixel(l, u, v); })});
        for (const int row : kRows[static_cast<std::size_t>(l)]) {
            if (row < 0) {
                continue;
            }
            const kitchen::Finish& finish = layer.finishes[row];
            resources.push_back({std::string(finish.texture), "bmp",
                                 BitmapFile(TextureShape(l, row), [l, row](int u, int v) {
                                     return TexturePixel(l, row, u, v);
                                 })});
            resources.push_back({std::string(finish.thumbnail), "bmp", thumbnail});
        }
    }
    resources.push_back(
        {std::string(kitchen::kFloor.finishes[kFloorThumbnailOnly].thumbnail), "bmp", thumbnail});
    resources.push_back({"finishes", "txt", FinishNamesText()});
    return LibraryFile(resources);
}

}  // namespace scenebytes
