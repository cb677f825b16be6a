#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TBitmap;

// The kinds of picture file the renderer writes.
enum class PictureFormat { Png, Jpeg, Bmp, Ppm };

constexpr int kDefaultJpegQuality = 90;

// How the encoders trade size for time and quality: what --quality and the like choose.
struct EncodeSettings {
    int quality = kDefaultJpegQuality;  // 1 to 100: JPEG
};

// The format a file name's extension asks for, letter case aside: .png, .jpg, .jpeg, .bmp,
// .ppm. RenderError naming the known ones for anything else.
PictureFormat FormatOfFileName(std::string_view fileName);
// The format a --format value names: png, jpg (or jpeg), bmp, ppm. RenderError otherwise.
PictureFormat FormatOfName(std::string_view name);
// The extension the renderer gives its files of that format, with its dot: ".png".
std::string_view ExtensionOf(PictureFormat format);

// The whole file of the picture in that format, encoded with the settings that format reads.
// RenderError when the encoder fails.
std::vector<std::uint8_t> EncodePicture(const TBitmap& picture, PictureFormat format,
                                        const EncodeSettings& settings);
