#pragma once

#include <functional>
#include <memory>

#include "platform/graphics/Bitmap.h"

// What a picture view shows: at most one bitmap. Anyone holding the picture hears of every
// change of its bitmap through OnChange.
class TPicture {
  public:
    TPicture() = default;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // The picture's bitmap; a picture that holds none is first given a new, empty one.
    TBitmap& Bitmap();
    bool HasBitmap() const { return bitmap_ != nullptr; }
    int Width() const { return bitmap_ ? bitmap_->Width() : 0; }
    int Height() const { return bitmap_ ? bitmap_->Height() : 0; }
    // Drops the bitmap: the picture shows nothing.
    void Clear();

    std::function<void()> OnChange;

  private:
    void Changed() {
        if (OnChange) {
            OnChange();
        }
    }

    std::unique_ptr<TBitmap> bitmap_;
};
