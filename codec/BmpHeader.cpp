/*
 * Reads everything in a Windows bitmap file ahead of the pixel data and refuses the first thing
 * that is wrong or unsupported. One cursor moves through the file header, the info header, any
 * colour masks after it and the palette, so each step relies on the previous one having left it at
 * the right byte. Raw values go into a private struct first and reach the result only once
 * checked. The order of the checks matters: the size check needs the compression, the masks need
 * the bit count, and the palette needs a pixel offset known to lie behind the headers.
 */
#include "codec/BmpHeader.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/core/ByteCursor.h"
#include "platform/graphics/Bitmap.h"

namespace codec {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;

// The compression codes of the info header.
enum : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kJpeg = 4,
    kPng = 5,
    kAlphaBitFields = 6,
    kCmyk = 11,
    kCmykRle8 = 12,
    kCmykRle4 = 13,
};

// The info header's fields that decoding needs, as the file holds them.
struct InfoFields {
    std::uint32_t size = 0;
    // Held in 64 bits so that the core header's unsigned 16-bit sizes and the signed 32-bit ones
    // both fit, and so that negating a height cannot overflow.
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t colorsUsed = 0;
    std::array<std::uint32_t, 3> masks{};  // only where the header itself holds them
};

// Sizes between 40 and 52 are turned away here, which is why ReadInfoFields can read three masks
// from any header larger than 40 bytes.
bool IsSupportedInfoSize(std::uint32_t size) {
    switch (size) {
        case kCoreHeaderSize:
        case kInfoHeaderSize:
        case 52:
        case 56:
        case 108:
        case 124:
            return true;
        default:
            return false;
    }
}

std::string CompressionName(std::uint32_t compression) {
    switch (compression) {
        case kJpeg:
            return " (JPEG)";
        case kPng:
            return " (PNG)";
        case kCmyk:
            return " (CMYK)";
        case kCmykRle8:
            return " (CMYK RLE8)";
        case kCmykRle4:
            return " (CMYK RLE4)";
        default:
            return "";
    }
}

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// The cursor comes by value and covers just the info header, so the skips here do not move the
// caller's position. The first skip passes the size field, which the caller has already read.
InfoFields ReadInfoFields(ByteCursor info, std::uint32_t size) {
    InfoFields f;
    f.size = size;
    info.Skip(4);
    // The core header stores its sizes as unsigned 16-bit values, so such a picture is never
    // top-down. It has no compression or colour count; those keep their defaults, uncompressed and
    // 0.
    if (size == kCoreHeaderSize) {
        f.width = info.U16();
        f.height = info.U16();
        f.planes = info.U16();
        f.bitCount = info.U16();
        return f;
    }
    f.width = info.I32();
    f.height = info.I32();
    f.planes = info.U16();
    f.bitCount = info.U16();
    f.compression = info.U32();
    info.Skip(12);  // image size and resolution: the file's own size rules
    f.colorsUsed = info.U32();
    // This ends the first 40 bytes, so in a larger header the masks are the very next thing.
    info.Skip(4);
    if (size > kInfoHeaderSize) {
        for (auto& mask : f.masks) {
            mask = info.U32();
        }
    }
    return f;
}

// Maps the file's code to the decoder's kind and checks the bit count that kind demands. It runs
// before CheckBitCount, so an embedded JPEG or PNG is refused for its compression whatever bit
// count it states.
BmpCompression CheckCompression(const ByteCursor& file, const InfoFields& f) {
    const auto needBits = [&](const char* name, std::initializer_list<int> counts) {
        if (std::find(counts.begin(), counts.end(), f.bitCount) == counts.end()) {
            file.Refuse(std::string(name) + " compression does not allow " +
                        std::to_string(f.bitCount) + " bits per pixel");
        }
    };
    switch (f.compression) {
        case kRgb:
            return BmpCompression::None;
        case kRle8:
            needBits("RLE8", {8});
            return BmpCompression::Rle8;
        case kRle4:
            needBits("RLE4", {4});
            return BmpCompression::Rle4;
        case kBitFields:
        case kAlphaBitFields:
            needBits("bit field", {16, 32});
            return BmpCompression::BitFields;
        default:
            file.Refuse("unsupported compression " + std::to_string(f.compression) +
                        CompressionName(f.compression));
    }
}

void CheckBitCount(const ByteCursor& file, const InfoFields& f) {
    const bool core = f.size == kCoreHeaderSize;
    switch (f.bitCount) {
        case 1:
        case 4:
        case 8:
        case 24:
            return;
        case 16:
        case 32:
            // 16 and 32 bits per pixel are accepted only with a Windows header; with a core header
            // they fall through to the refusal.
            if (!core) {
                return;
            }
            [[fallthrough]];
        default:
            file.Refuse("unsupported bit count " + std::to_string(f.bitCount));
    }
}

void CheckSize(const ByteCursor& file, const InfoFields& f, BmpHeader& h) {
    // The smallest 32-bit height is refused because its positive counterpart, 2147483648, does not
    // fit the int that Height is.
    if (f.width <= 0 || f.height == 0 || f.height == std::numeric_limits<std::int32_t>::min()) {
        file.Refuse("invalid size " + std::to_string(f.width) + " x " + std::to_string(f.height));
    }
    h.TopDown = f.height < 0;
    if (h.TopDown && h.Compression != BmpCompression::None &&
        h.Compression != BmpCompression::BitFields) {
        file.Refuse("run-length compressed rows cannot be stored top-down");
    }
    const std::int64_t height = h.TopDown ? -f.height : f.height;
    // Checked on the 64-bit values, before they are narrowed to int below.
    TBitmap::CheckSize(f.width, height);
    h.Width = static_cast<int>(f.width);
    h.Height = static_cast<int>(height);
}

// Each mask must be one run of bits inside the pixel; an empty mask gives a channel of 0.
void CheckMasks(const ByteCursor& file, const BmpHeader& h) {
    // Shifting a 64-bit one keeps this defined for 32-bit pixels, where a 32-bit shift would not
    // be.
    const std::uint64_t pixelBits = (std::uint64_t{1} << h.BitCount) - 1;
    for (const std::uint32_t mask : h.Masks) {
        // Shifts the mask down to its lowest set bit; a single run is then all ones, and adding 1
        // shares no bit with it. 0x7C00 gives 0x1F, and 0x1F & 0x20 is 0, so it passes; 0x0500
        // gives 5, and 5 & 6 is 4, so it is refused. Zero is handled apart because shifting by its
        // 32 trailing zeros is undefined.
        const std::uint32_t run = mask == 0 ? 0 : mask >> std::countr_zero(mask);
        if ((mask & ~pixelBits) != 0 || (run & (run + 1)) != 0) {
            file.Refuse("invalid colour mask " + Hex(mask) + " for " + std::to_string(h.BitCount) +
                        "-bit pixels");
        }
    }
}

void ReadMasks(ByteCursor& file, const InfoFields& f, BmpHeader& h) {
    if (h.Compression != BmpCompression::BitFields) {
        // Without bit fields, 16-bit pixels hold 5 bits per channel and 32-bit pixels 8. The row
        // decoder compares against the 32-bit set to choose its faster path.
        h.Masks = h.BitCount == 16 ? std::array<std::uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                                   : std::array<std::uint32_t, 3>{0xFF0000, 0xFF00, 0xFF};
        return;
    }
    if (f.size == kInfoHeaderSize) {
        // A 40-byte header has its masks behind it, not inside. With the alpha variant a fourth
        // mask follows; it is taken but not read, so that the cursor still ends up past all of
        // them.
        const std::size_t count = f.compression == kAlphaBitFields ? 16 : 12;
        ByteCursor masks = file.Take(count, "colour masks");
        for (auto& mask : h.Masks) {
            mask = masks.U32();
        }
    } else {
        h.Masks = f.masks;
    }
    CheckMasks(file, h);
}

std::size_t ReadPixelOffset(ByteCursor fileHeader) {
    const auto b = fileHeader.U8();
    const auto m = fileHeader.U8();
    if (b != 'B' || m != 'M') {
        fileHeader.Refuse("not a Windows bitmap file (no \"BM\" signature)");
    }
    fileHeader.Skip(8);  // file size and reserved fields; the bytes we hold are what counts
    return fileHeader.U32();
}

void CheckPixelOffset(const ByteCursor& file, std::size_t headersEnd, std::size_t offset) {
    if (offset < headersEnd) {
        file.Refuse("pixel data offset " + std::to_string(offset) + " lies inside the headers");
    }
    // An offset equal to the file size passes, so the decoders can subtract it from the size
    // without wrapping; whether enough pixel data follows is for them to check.
    if (offset > file.Size()) {
        file.Refuse("pixel data offset " + std::to_string(offset) +
                    " lies past the end of the file (" + std::to_string(file.Size()) + " bytes)");
    }
}

// Reads the palette of a picture of 8 bits or less. A count larger than the bits can
// address is cut to what they can; a palette that would run into the pixel data is cut
// at the pixel data, as OS/2 files with short palettes expect.
void ReadPalette(ByteCursor& file, const InfoFields& f, BmpHeader& h) {
    if (h.BitCount > 8) {
        return;
    }
    const std::size_t entrySize = f.size == kCoreHeaderSize ? 3 : 4;
    const std::size_t addressable = std::size_t{1} << h.BitCount;
    std::size_t count =
        f.colorsUsed == 0 ? addressable : std::min<std::size_t>(f.colorsUsed, addressable);
    // Counts only whole entries in front of the pixel data. A 4-bit picture with a 40-byte header,
    // no stated count and its pixels at byte 74 has 20 bytes from position 54, so 5 entries are
    // read instead of 16 and the rest stay black.
    count = std::min(count, (h.PixelOffset - file.Position()) / entrySize);
    ByteCursor palette = file.Take(count * entrySize, "palette");
    for (std::size_t i = 0; i < count; ++i) {
        // Entries are stored blue, green, red; the fourth byte of the longer form is ignored.
        const auto entry = palette.Bytes(entrySize);
        h.Palette[i] = RGB(entry[2], entry[1], entry[0]);
    }
}

}  // namespace

BmpHeader ReadBmpHeader(std::span<const std::uint8_t> bytes) {
    ByteCursor file(bytes, "Bitmap", "headers");
    BmpHeader h;
    h.PixelOffset = ReadPixelOffset(file.Take(kFileHeaderSize, "file header"));

    // Peeks at the size through a copy of the cursor, because the size field is itself part of the
    // header that is taken whole below.
    const std::uint32_t infoSize = ByteCursor(file).Take(4, "info header").U32();
    if (!IsSupportedInfoSize(infoSize)) {
        file.Refuse("unsupported info header size " + std::to_string(infoSize));
    }
    const InfoFields f = ReadInfoFields(file.Take(infoSize, "info header"), infoSize);
    if (f.planes != 1) {
        file.Refuse("invalid plane count " + std::to_string(f.planes));
    }
    h.Compression = CheckCompression(file, f);
    CheckBitCount(file, f);
    h.BitCount = f.bitCount;
    CheckSize(file, f, h);
    ReadMasks(file, f, h);
    // Must come after ReadMasks, so that the position includes masks behind the header, and before
    // ReadPalette, whose unsigned subtraction would wrap if the offset lay before the position.
    CheckPixelOffset(file, file.Position(), h.PixelOffset);
    ReadPalette(file, f, h);
    return h;
}

}  // namespace codec
