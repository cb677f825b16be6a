#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

class TzrResourceCollection;

namespace scene {

// A finish's flat picture and how it is laid, which laying the finish on another room (a
// customer's photograph) needs beside the textures already laid in this one. A library holds
// them as the resource "swatches" (txt), UTF-8 text, one line a finish, TAB between fields:
//
//   decorsuite swatches 1
//   surface1-texture1<TAB>surface1-swatch1<TAB>300<TAB>300<TAB>half<TAB>0<TAB>3<TAB>#808080<TAB>7
//
// the finish's texture resource (which names the finish), the swatch's picture resource (jpg
// or bmp), its real width and height in mm (more than 0, at most 1e6), the layout
// (straight, half, third, herringbone), the rotation (0, 45 or 90 degrees counter-clockwise),
// the grout's width in mm (0 to 1e6) and colour, and the seed of the per-piece variation or
// "-" for none. Lines end with LF or CRLF. A finish without a line (a flat colour) has no
// swatch. tools/decorscene/README.md tells how the keys lay a pattern.
inline constexpr std::string_view kSwatchesResource = "swatches";
inline constexpr std::string_view kSwatchesType = "txt";

struct FinishSwatch {
    std::string texture;  // the finish's texture resource
    std::string picture;  // the swatch picture's resource
    double widthMm = 0;
    double heightMm = 0;
    std::string layout = "straight";
    int rotation = 0;
    double groutMm = 0;
    TColor groutColour = 0x808080;
    std::optional<std::uint32_t> seed;

    bool operator==(const FinishSwatch&) const = default;
};

// The resource's text. ESceneError for a name holding a TAB or a line break, which the text
// cannot carry.
std::string EncodeSwatches(const std::vector<FinishSwatch>& swatches);

// The swatches the text gives. ESceneError naming the line for another first line, a line of
// another number of fields, a number out of its range, an unknown layout or rotation, a
// colour that is not #RRGGBB and a texture named twice.
std::vector<FinishSwatch> DecodeSwatches(std::string_view text);

// The swatches of an open library, none when it has no such resource. ESceneError as
// DecodeSwatches.
std::vector<FinishSwatch> ReadLibrarySwatches(TzrResourceCollection& library);

}  // namespace scene
