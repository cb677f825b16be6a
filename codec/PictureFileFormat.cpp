/*
 * Looks up picture formats by name, file name or format in one shared table, scanning its rows in
 * order. File names are reduced to their extension and then take the same path as plain names.
 */
#include "codec/PictureFileFormat.h"

#include "platform/core/AnsiUpperCase.h"

namespace codec {

std::optional<PictureFormat> PictureFormatOfName(std::string_view name) {
    const std::string upper = AnsiUpperCase(name);
    for (const PictureFormatName& row : kPictureFormatNames) {
        if (AnsiUpperCase(row.name) == upper) {
            return row.format;
        }
    }
    return std::nullopt;
}

std::optional<PictureFormat> PictureFormatOfFileName(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    // Keeps a dot in a directory from counting: "a.png/b" has no extension.
    const std::string_view base =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) {
        return std::nullopt;
    }
    return PictureFormatOfName(base.substr(dot + 1));
}

std::string ExtensionOf(PictureFormat format) {
    for (const PictureFormatName& row : kPictureFormatNames) {
        if (row.format == format) {
            return "." + std::string(row.name);
        }
    }
    return {};
}

}  // namespace codec
