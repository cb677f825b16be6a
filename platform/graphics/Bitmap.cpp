/*
 * Manages the size and pixel storage of a bitmap. Size changes go through SetSizeForOverwrite,
 * which checks the size and replaces the block when it is too small, but does not report a change.
 * SetSize and Assign fill the pixels first and then call Changed, so a listener sees a finished
 * picture.
 */
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/Errors.h"
#include "platform/graphics/PixelMemory.h"

TBitmap::TBitmap() : canvas_(*this) {}

TBitmap::~TBitmap() = default;

void TBitmap::CheckSize(std::int64_t width, std::int64_t height) {
    if (width < 0 || height < 0) {
        throw EInvalidGraphic("Invalid bitmap size " + std::to_string(width) + " x " +
                              std::to_string(height));
    }
    // Both are below 2^31, so the product cannot overflow 64 bits.
    if (width * height > kMaxPixels) {
        throw EInvalidGraphic("Bitmap too large: " + std::to_string(width) + " x " +
                              std::to_string(height) + " pixels (at most " +
                              std::to_string(kMaxPixels) + ")");
    }
}

void TBitmap::SetSizeForOverwrite(int width, int height) {
    CheckSize(width, height);
    const std::size_t count = std::size_t(width) * std::size_t(height);
    // A block that is large enough is kept, so capacity_ may exceed PixelCount() and shrinking
    // costs no allocation.
    if (count > capacity_) {
        // The new block first: when it cannot be had, the bitmap keeps its size and pixels.
        pixels_ = AllocatePixels(count);
        capacity_ = count;
    }
    // One side of 0 makes both 0, so a size of 0 x 5 is kept as 0 x 0.
    width_ = count == 0 ? 0 : width;
    height_ = count == 0 ? 0 : height;
}

void TBitmap::SetSize(int width, int height) {
    SetSizeForOverwrite(width, height);
    std::fill_n(pixels_.get(), PixelCount(), 0u);
    Changed();
}

void TBitmap::Assign(const TBitmap* source) {
    if (source == this) {
        return;
    }
    // Emptying keeps the storage for the next picture.
    if (source == nullptr || source->Empty()) {
        width_ = height_ = 0;
    } else {
        SetSizeForOverwrite(source->width_, source->height_);
        std::memcpy(pixels_.get(), source->pixels_.get(), PixelCount() * sizeof(std::uint32_t));
    }
    Changed();
}
