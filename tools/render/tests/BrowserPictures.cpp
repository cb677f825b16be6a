/*
 * Brings pictures from two sources, a canvas in the browser's page and encoded files, into plain
 * pixel words that tests can compare. CanvasPixels has the page send its RGBA bytes as base64
 * text, which Base64Decode unpacks. The file decoders share ReadPng, which turns an invalid
 * graphic into an empty picture instead of an exception.
 */
#include "BrowserPictures.h"

#include <gtest/gtest.h>
#include <webp/decode.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <span>

#include "codec/PictureReader.h"
#include "platform/core/Errors.h"

namespace {

// A PNG file's pixels as 0xAARRGGBB; empty (width 0) when it is no PNG.
codec::AlphaPicture ReadPng(const std::string& file) {
    try {
        return codec::ReadPngWithAlpha(
            std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
    } catch (const EInvalidGraphic&) {
        return {};
    }
}

}  // namespace

// Gathers six bits per character and gives out a byte once eight are there. "TWFu" starts with 19
// and 22, so word is 1238 with 12 bits, and 1238 >> 4 is 77, an 'M'. Padding is skipped like other
// foreign characters, and bits left over at the end are dropped.
std::string Base64Decode(const std::string& text) {
    std::string bytes;
    std::uint32_t word = 0;
    int bits = 0;
    for (char c : text) {
        int value = -1;
        if (c >= 'A' && c <= 'Z') {
            value = c - 'A';
        } else if (c >= 'a' && c <= 'z') {
            value = c - 'a' + 26;
        } else if (c >= '0' && c <= '9') {
            value = c - '0' + 52;
        } else if (c == '+') {
            value = 62;
        } else if (c == '/') {
            value = 63;
        } else {
            continue;
        }
        // Old bits run off the top of word harmlessly, as at most 12 of its low bits are still
        // wanted.
        word = word << 6 | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((word >> bits) & 0xFF);
        }
    }
    return bytes;
}

// A PNG file's pixels as 0x00RRGGBB, expecting width x height and every pixel opaque; empty
// when it is not such a file.
Pixels DecodePng(const std::string& file, unsigned width, unsigned height) {
    codec::AlphaPicture picture = ReadPng(file);
    if (unsigned(picture.width) != width || unsigned(picture.height) != height) {
        return {};
    }
    Pixels pixels = std::move(picture.pixels);
    for (std::uint32_t& p : pixels) {
        if (p >> 24 != 0xFF) {
            return {};
        }
        // The alpha byte is cleared once checked, so 0xFF123456 becomes 0x123456 and compares
        // equal to a canvas pixel.
        p &= 0xFFFFFF;
    }
    return pixels;
}

Picture CanvasPixels(HeadlessBrowser& browser, const std::string& canvas) {
    const nlohmann::json answer = browser.Evaluate(
        "(() => { const c = " + canvas +
        "; const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
        " return [c.width, c.height, " +
        kBase64OfBytes + "(d)]; })()");
    Picture picture{answer[0].get<int>(), answer[1].get<int>(), {}};
    const std::string rgba = Base64Decode(answer[2].get<std::string>());
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which
        // would spoil the colours beside them.
        const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(rgba[i + k]); };
        EXPECT_EQ(byte(3), 255) << "a transparent pixel at " << i / 4;
        picture.pixels.push_back(std::uint32_t(byte(0)) << 16 | std::uint32_t(byte(1)) << 8 |
                                 byte(2));
    }
    return picture;
}

codec::AlphaPicture DecodeAlphaPicture(const std::string& file) {
    codec::AlphaPicture picture;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
    int width = 0;
    int height = 0;
    // BGRA in memory is 0xAARRGGBB in a little-endian word.
    if (std::uint8_t* decoded = WebPDecodeBGRA(bytes, file.size(), &width, &height)) {
        // WebP is tried first; a null result sends the file on to the PNG reader.
        picture = {width, height,
                   std::vector<std::uint32_t>(std::size_t(width) * std::size_t(height))};
        std::memcpy(picture.pixels.data(), decoded, picture.pixels.size() * 4);
        // The buffer belongs to the WebP library's allocator, so it is copied out and then freed
        // with WebPFree.
        WebPFree(decoded);
        return picture;
    }
    return ReadPng(file);
}
