#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "HeadlessBrowser.h"
#include "codec/AlphaPicture.h"

// Pictures in the web site's browser tests: what a canvas of the page shows and what
// decorrender wrote, as 0x00RRGGBB pixels, rows top to bottom.
using Pixels = std::vector<std::uint32_t>;

struct Picture {
    int width = 0;
    int height = 0;
    Pixels pixels;  // 0x00RRGGBB
};

// A script function that gives a Uint8Array's bytes as base64, to bring them out of the page.
inline constexpr const char* kBase64OfBytes =
    "((b) => { let s = ''; for (let i = 0; i < b.length; i += 0x8000) {"
    " s += String.fromCharCode.apply(null, b.subarray(i, i + 0x8000)); } return btoa(s); })";

// The bytes of base64 text; characters outside the alphabet are skipped.
std::string Base64Decode(const std::string& text);

// A PNG file's pixels, expecting width x height and every pixel opaque; empty when it is not
// such a file.
Pixels DecodePng(const std::string& file, unsigned width, unsigned height);

// A PNG or WebP file's pixels as 0xAARRGGBB; empty (width 0) when it is neither.
codec::AlphaPicture DecodeAlphaPicture(const std::string& file);

// The pixels of the canvas that the script expression canvas names in the browser's page,
// each expected opaque (a gtest failure for each that is not).
Picture CanvasPixels(HeadlessBrowser& browser, const std::string& canvas);
