/*
 * Serialises the builder's fields into the bytes of a bitmap file, little-endian, without checking
 * them against each other. Info header, masks and palette are laid out first, because the file
 * header in front of them needs their length for the pixel offset.
 */
#include "BmpFileBuilder.h"

#include <cstddef>

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v);
    Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> BmpFileBuilder::Bytes() const {
    std::vector<std::uint8_t> info;
    Put32(info, headerSize);
    // The core header has 16-bit sizes and ends after the bit count, so compression, colorsUsed
    // and masks are not written.
    if (headerSize == 12) {
        Put16(info, static_cast<std::uint32_t>(width));
        Put16(info, static_cast<std::uint32_t>(height));
        Put16(info, planes);
        Put16(info, bitCount);
    } else {
        Put32(info, static_cast<std::uint32_t>(width));
        Put32(info, static_cast<std::uint32_t>(height));
        Put16(info, planes);
        Put16(info, bitCount);
        Put32(info, compression);
        Put32(info, static_cast<std::uint32_t>(pixels.size()));
        Put32(info, 2835);
        Put32(info, 2835);
        Put32(info, colorsUsed);
        Put32(info, 0);
        for (std::uint32_t mask : masks) {
            Put32(info, mask);
        }
        // Pads a larger header with zeros and keeps masks that follow a 40-byte one: three masks
        // make 52 bytes, which max leaves whole.
        info.resize(std::max<std::size_t>(info.size(), headerSize), 0);
    }
    for (TColor c : palette) {
        info.push_back(BlueOf(c));
        info.push_back(GreenOf(c));
        info.push_back(RedOf(c));
        if (headerSize != 12) {
            info.push_back(0);
        }
    }
    const auto offset = static_cast<std::uint32_t>(14 + info.size());
    std::vector<std::uint8_t> file = {'B', 'M'};
    Put32(file, static_cast<std::uint32_t>(offset + pixels.size()));
    Put32(file, 0);
    // An explicit pixelOffset changes this field alone; the pixels still follow the palette.
    Put32(file, pixelOffset.value_or(offset));
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}
