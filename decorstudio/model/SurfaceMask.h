#pragma once

#include <cstdint>
#include <vector>

#include "tools/decorscene/SceneManifest.h"

class TBitmap;

// Which pixels of the photograph belong to one surface: one byte a pixel, 1 the surface, 0
// not, rows top to bottom. Saved as decorscene's masks are, black the surface on white.
class SurfaceMask {
  public:
    SurfaceMask() = default;
    SurfaceMask(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool At(int x, int y) const { return bits_[Index(x, y)] != 0; }
    void Set(int x, int y, bool on) { bits_[Index(x, y)] = on ? 1 : 0; }
    const std::vector<std::uint8_t>& Bits() const { return bits_; }
    std::vector<std::uint8_t>& Bits() { return bits_; }
    // Pixels of the surface.
    std::int64_t Count() const;

    // Sets (or clears) every pixel whose centre lies within radius of the segment from a to
    // b: one step of a brush (or eraser) stroke. Parts outside the picture are ignored.
    void Stroke(decorscene::PointD a, decorscene::PointD b, double radius, bool on);
    // Sets (or clears) every pixel whose centre lies inside the polygon (even-odd rule).
    void FillPolygon(const std::vector<decorscene::PointD>& polygon, bool on);
    // Clears every pixel that other holds (of the same size): what keeps masks apart.
    void Remove(const SurfaceMask& other);

    // Black (the surface) and white, the photograph's size.
    void ToBitmap(TBitmap& bitmap) const;
    // A picture's pixels darker than 50 % (decorscene's rule).
    static SurfaceMask FromBitmap(const TBitmap& bitmap);

    bool operator==(const SurfaceMask& other) const = default;

  private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bits_;
};
