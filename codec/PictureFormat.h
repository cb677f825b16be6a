#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codec/PictureFileFormat.h"

class TBitmap;

namespace codec {

constexpr int kDefaultJpegQuality = 90;
// --png-level: zlib's level 0 to 9 with the Paeth filter on every row, or one of these.
constexpr int kLibpngDefaultLevel = -1;  // "libpng": libpng's own defaults throughout
constexpr int kFastPngLevel = -2;        // "fast": Paeth, and zlib matching runs only
constexpr int kDefaultPngLevel = kFastPngLevel;

// How the encoders trade size for time and quality: what --quality and the like choose.
struct EncodeSettings {
    int quality = kDefaultJpegQuality;  // 1 to 100: JPEG, lossy WebP
    int pngLevel = kDefaultPngLevel;    // 0 to 9, kFastPngLevel or kLibpngDefaultLevel
    bool lossless = false;              // WebP
};

// The formats are those of codec/PictureFileFormat.h, by the same names; these say what is
// wrong with any other, for a program's options.

// The format a file name's extension asks for (PictureFormatOfFileName). ECodecError naming
// the known extensions for anything else.
PictureFormat FormatOfFileName(std::string_view fileName);
// The format a --format value names (PictureFormatOfName). ECodecError naming the formats
// otherwise.
PictureFormat FormatOfName(std::string_view name);

// The whole file of the picture in that format, encoded with the settings that format reads.
// ECodecError when the encoder fails.
std::vector<std::uint8_t> EncodePicture(const TBitmap& picture, PictureFormat format,
                                        const EncodeSettings& settings);

}  // namespace codec
