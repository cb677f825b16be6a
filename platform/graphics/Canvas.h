#pragma once

#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/Rect.h"

class TBitmap;

// Raster operations of Draw: how a source pixel S combines with the destination pixel D
// (and the brush P), bit by bit over the 24 colour bits.
enum : std::uint32_t {
    SRCCOPY = 0x00CC0020,      // S
    SRCPAINT = 0x00EE0086,     // D OR S
    SRCAND = 0x008800C6,       // D AND S
    SRCINVERT = 0x00660046,    // D XOR S
    SRCERASE = 0x00440328,     // S AND NOT D
    NOTSRCCOPY = 0x00330008,   // NOT S
    NOTSRCERASE = 0x001100A6,  // NOT (D OR S)
    MERGEPAINT = 0x00BB0226,   // D OR NOT S
    DSTINVERT = 0x00550009,    // NOT D
    BLACKNESS = 0x00000042,    // 0
    WHITENESS = 0x00FF0062,    // all ones
};

struct TBrush {
    TColor Color = clWhite;
};

// The drawing surface of one bitmap. Its copy mode and brush keep their values until
// they are set again.
class TCanvas {
  public:
    explicit TCanvas(TBitmap& owner) : owner_(owner) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    std::uint32_t CopyMode = SRCCOPY;
    TBrush Brush;

    // Combines every pixel (u, v) of source into (x + u, y + v) by CopyMode, where that
    // lies on this canvas; no scaling. A missing or empty source draws nothing. Any of
    // the 256 ternary raster operations is understood; the brush is the pattern.
    void Draw(int x, int y, const TBitmap* source);

    // Fills the part of rect that lies on the canvas with the brush colour.
    void FillRect(const TRect& rect);

    // Copies sourceRect of source onto dest (nearest-neighbour when their sizes differ);
    // source pixels of exactly the colour `color` take the brush colour instead.
    void BrushCopy(const TRect& dest, const TBitmap* source, const TRect& sourceRect, TColor color);

    TBitmap& Bitmap() { return owner_; }

  private:
    TBitmap& owner_;
};
