/*
 * Puts error messages and encoder dispatch on top of the plain format lookups. The two lookups
 * here turn an empty result into an exception whose text lists the accepted names, built from the
 * table so that it follows any new row. Encoding passes on just the settings the chosen format
 * uses.
 */
#include "codec/PictureFormat.h"

#include "codec/CodecErrors.h"
#include "codec/PictureEncoders.h"
#include "platform/graphics/Bitmap.h"

namespace codec {

namespace {

// The names of the table, each with prefix, as a list: ".png, .jpg or .bmp". With
// firstOnly, one name for each format.
std::string NameList(const std::string& prefix, const char* last, bool firstOnly) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kPictureFormatNames.size(); ++i) {
        // Compares with the row before only, so a format's names must stay adjacent in the table:
        // "jpeg" follows "jpg" and is left out under firstOnly.
        const bool first =
            i == 0 || kPictureFormatNames[i - 1].format != kPictureFormatNames[i].format;
        if (first || !firstOnly) {
            names.push_back(prefix + std::string(kPictureFormatNames[i].name));
        }
    }
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The separator goes before each name but the first; five names with last " and " give
        // "png, jpg, bmp, ppm and webp".
        list += (i == 0 ? "" : i + 1 == names.size() ? last : ", ") + names[i];
    }
    return list;
}

}  // namespace

PictureFormat FormatOfFileName(std::string_view fileName) {
    const std::optional<PictureFormat> format = PictureFormatOfFileName(fileName);
    if (!format) {
        throw ECodecError("cannot tell the picture format of '" + std::string(fileName) +
                          "': its name must end in " + NameList(".", " or ", false));
    }
    return *format;
}

PictureFormat FormatOfName(std::string_view name) {
    const std::optional<PictureFormat> format = PictureFormatOfName(name);
    if (!format) {
        throw ECodecError("unknown picture format '" + std::string(name) + "': the formats are " +
                          NameList("", " and ", true));
    }
    return *format;
}

std::vector<std::uint8_t> EncodePicture(const TBitmap& picture, PictureFormat format,
                                        const EncodeSettings& settings) {
    switch (format) {
        case PictureFormat::Png:
            return EncodePng(picture, settings.pngLevel);
        case PictureFormat::Jpeg:
            // No chroma is passed, so JPEGs made here are 4:2:0.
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

}  // namespace codec
