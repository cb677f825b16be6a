/*
 * Ties picture formats to their names, file extensions and encoders. Both name lookups go through
 * FindName and its one table, so the command line and file names accept the same spellings; they
 * differ in the error thrown when nothing matches. EncodePicture then sends a picture to the
 * encoder of the chosen format.
 */
#include "tools/render/PictureFormat.h"

#include <array>

#include "platform/core/AnsiUpperCase.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "tools/render/PictureEncoders.h"
#include "tools/render/RenderErrors.h"

namespace {

struct FormatName {
    std::string_view name;  // as --format takes it and as the extension spells it
    PictureFormat format;
};

// Two names lead to Jpeg, so a name does not always come back: jpeg gives Jpeg, for which
// ExtensionOf gives .jpg. Keep the array size equal to the rows, as a spare entry would have an
// empty name and match a file name ending in a dot.
constexpr std::array<FormatName, 6> kNames = {{
    {"png", PictureFormat::Png},
    {"jpg", PictureFormat::Jpeg},
    {"jpeg", PictureFormat::Jpeg},
    {"bmp", PictureFormat::Bmp},
    {"ppm", PictureFormat::Ppm},
    {"webp", PictureFormat::Webp},
}};

// The result points into the constant table, so it stays valid; null means no match. Both sides
// are put in upper case, so PNG finds png.
const FormatName* FindName(std::string_view name) {
    const std::string upper = AnsiUpperCase(name);
    for (const FormatName& n : kNames) {
        if (AnsiUpperCase(n.name) == upper) {
            return &n;
        }
    }
    return nullptr;
}

}  // namespace

PictureFormat FormatOfFileName(std::string_view fileName) {
    // Only the part after the last slash counts, so a dot in a folder's name is not taken for an
    // extension.
    const std::size_t slash = fileName.find_last_of('/');
    const std::string_view base =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.find_last_of('.');
    // A name that merely starts with its only dot, such as .png, has no extension and is refused.
    const FormatName* found =
        dot == std::string_view::npos || dot == 0 ? nullptr : FindName(base.substr(dot + 1));
    if (found == nullptr) {
        throw RenderError("cannot tell the picture format of '" + std::string(fileName) +
                          "': its name must end in .png, .jpg, .jpeg, .bmp, .ppm or .webp");
    }
    return found->format;
}

PictureFormat FormatOfName(std::string_view name) {
    const FormatName* found = FindName(name);
    if (found == nullptr) {
        throw RenderError("unknown picture format '" + std::string(name) +
                          "': the formats are png, jpg, bmp, ppm and webp");
    }
    return found->format;
}

std::string_view ExtensionOf(PictureFormat format) {
    switch (format) {
        case PictureFormat::Png:
            return ".png";
        case PictureFormat::Jpeg:
            return ".jpg";
        case PictureFormat::Bmp:
            return ".bmp";
        case PictureFormat::Webp:
            return ".webp";
        case PictureFormat::Ppm:
            break;
    }
    return ".ppm";
}

std::vector<std::uint8_t> EncodeBmp(const TBitmap& picture) {
    TMemoryStream file;
    picture.SaveToStream(file);
    return file.Bytes();
}

std::vector<std::uint8_t> EncodePicture(const TBitmap& picture, PictureFormat format,
                                        const EncodeSettings& settings) {
    // Each encoder gets just the settings it uses; BMP and PPM take none. Ppm leaves the switch so
    // that the function ends in a return.
    switch (format) {
        case PictureFormat::Png:
            return EncodePng(picture, settings.pngLevel);
        case PictureFormat::Jpeg:
            return EncodeJpeg(picture, settings.quality);
        case PictureFormat::Bmp:
            return EncodeBmp(picture);
        case PictureFormat::Webp:
            return EncodeWebp(picture, settings.quality, settings.lossless);
        case PictureFormat::Ppm:
            break;
    }
    return EncodePpm(picture);
}
