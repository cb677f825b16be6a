#pragma once

#include <cstdint>
#include <vector>

#include "codec/AlphaPicture.h"

class TBitmap;

namespace codec {

// The encoders behind EncodePicture, one per format: each gives the whole file. The
// libraries' failures (out of memory, a picture too large for the format) come out as
// ECodecError; nothing of theirs is printed.

// PNG through libpng: 8-bit RGB, no alpha. level: zlib's level 0 to 9 with the Paeth filter
// on every row; kFastPngLevel, Paeth with zlib's run-length matching; kLibpngDefaultLevel,
// libpng's own defaults (zlib's default level, a trial of every filter on every row), about
// five times slower than the fast level for files about 8 % smaller.
std::vector<std::uint8_t> EncodePng(const TBitmap& picture, int level);
// PNG with an alpha channel (8-bit RGBA), for the web export's cut-outs and thumbnails.
std::vector<std::uint8_t> EncodePngWithAlpha(const AlphaPicture& picture);
// WebP through libwebp: lossy at quality 1 to 100, or lossless (quality unused).
std::vector<std::uint8_t> EncodeWebp(const TBitmap& picture, int quality, bool lossless);
// WebP with its alpha channel: the colour lossy at quality 1 to 100, the alpha exact.
std::vector<std::uint8_t> EncodeWebpWithAlpha(const AlphaPicture& picture, int quality);
// How a JPEG keeps colour: at half resolution both ways (4:2:0, the smaller file), or at
// full resolution (4:4:4, for pictures whose sharp colour edges must stay sharp).
enum class JpegChroma { Half, Full };
// JPEG through libjpeg-turbo's compressor: baseline, 4:2:0 unless asked for 4:4:4, quality 1
// to 100, with a restart marker after every MCU row (JpegRestartLayout.h).
std::vector<std::uint8_t> EncodeJpeg(const TBitmap& picture, int quality,
                                     JpegChroma chroma = JpegChroma::Half);
// Binary PPM (P6), 8-bit samples: the simplest file that holds every pixel exactly.
std::vector<std::uint8_t> EncodePpm(const TBitmap& picture);
// A 24-bit Windows bitmap file, as WriteBmp writes it.
std::vector<std::uint8_t> EncodeBmp(const TBitmap& picture);

}  // namespace codec
