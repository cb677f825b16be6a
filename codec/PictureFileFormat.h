#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace codec {

// The kinds of picture file the programs write and the names they go by, in one table: the
// codec encodes them (codec/PictureFormat.h), decorrender writes each, decorview's save
// offers some (decorview/PictureFile.cpp). A new format is one row here, and its encoder
// there.
enum class PictureFormat { Png, Jpeg, Bmp, Ppm, Webp };

struct PictureFormatName {
    std::string_view name;  // as a file's extension and a --format value spell it
    PictureFormat format;
};

// Every name of every format; the first row of a format gives its files their extension.
inline constexpr std::array<PictureFormatName, 6> kPictureFormatNames = {{
    {"png", PictureFormat::Png},
    {"jpg", PictureFormat::Jpeg},
    {"jpeg", PictureFormat::Jpeg},
    {"bmp", PictureFormat::Bmp},
    {"ppm", PictureFormat::Ppm},
    {"webp", PictureFormat::Webp},
}};

// The format a name in the table stands for, letter case aside; none for any other name.
std::optional<PictureFormat> PictureFormatOfName(std::string_view name);

// The format a file name's extension asks for, letter case aside; none when the name (after
// its last '/') has no extension, is only an extension (".png") or its extension is not in
// the table.
std::optional<PictureFormat> PictureFormatOfFileName(std::string_view fileName);

// The extension the programs give a file of that format, with its dot: ".png".
std::string ExtensionOf(PictureFormat format);

}  // namespace codec
