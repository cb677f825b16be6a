#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/graphics/Canvas.h"

// A picture in memory. Every bitmap of the suite has one pixel format: 32 bits a pixel,
// 0x00RRGGBB, the high byte always 0, rows top to bottom and stored contiguously. An
// empty bitmap (0 wide or 0 high) has no pixels. Reading and writing picture files is the
// codec's (codec/README.md).
class TBitmap : public TObject {
  public:
    // The largest picture we hold: 2^27 pixels, 512 MiB. Anything larger is refused
    // before memory is reserved for it.
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 27;

    TBitmap();
    ~TBitmap() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    std::size_t PixelCount() const { return std::size_t(width_) * std::size_t(height_); }

    // New size, every pixel black. EInvalidGraphic for a negative or too large size.
    void SetSize(int width, int height);
    // New size with pixels left as they happen to be, for callers that write them all.
    // The storage is kept when it is large enough; when new storage cannot be had
    // (std::bad_alloc), the bitmap is left as it was.
    void SetSizeForOverwrite(int width, int height);

    std::uint32_t* Pixels() { return pixels_.get(); }
    const std::uint32_t* Pixels() const { return pixels_.get(); }
    std::uint32_t* ScanLine(int y) { return pixels_.get() + std::size_t(y) * width_; }
    const std::uint32_t* ScanLine(int y) const { return pixels_.get() + std::size_t(y) * width_; }
    std::uint32_t Pixel(int x, int y) const { return ScanLine(y)[x]; }
    void SetPixel(int x, int y, TColor c) { ScanLine(y)[x] = c & kColorBits; }

    // Becomes an independent copy of source (size and pixels); nullptr empties it.
    void Assign(const TBitmap* source);

    TCanvas& Canvas() { return canvas_; }

    // Called after the size or the pixels changed (loading, assigning, drawing).
    std::function<void()> OnChange;
    void Changed() {
        if (OnChange) {
            OnChange();
        }
    }

    // Throws EInvalidGraphic unless width x height is a size we can hold.
    static void CheckSize(std::int64_t width, std::int64_t height);

  private:
    int width_ = 0;
    int height_ = 0;
    std::size_t capacity_ = 0;  // pixels the storage holds
    std::unique_ptr<std::uint32_t[]> pixels_;
    TCanvas canvas_;
};
