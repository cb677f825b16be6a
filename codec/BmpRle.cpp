#include "codec/BmpRle.h"

#include <algorithm>
#include <string>

#include "platform/core/ByteCursor.h"
#include "platform/graphics/Bitmap.h"

namespace codec {

namespace {

// Escape codes that follow a zero count.
enum : unsigned { kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2 };

// The checking pass: pixels are placed nowhere.
struct DiscardPixels {
    void Put(int, int, unsigned) {}
};

// The painting pass, run only over data the checking pass accepted, so every pixel lies
// inside the bitmap. Rows count from the bottom, as the data stores them.
class PaintPixels {
  public:
    PaintPixels(TBitmap& bitmap, const BmpHeader& h) : bitmap_(bitmap), h_(h) {}

    void Put(int x, int y, unsigned index) {
        bitmap_.ScanLine(h_.Height - 1 - y)[x] = h_.Palette[index];
    }

  private:
    TBitmap& bitmap_;
    const BmpHeader& h_;
};

void CheckRoom(const ByteCursor& data, const BmpHeader& h, int x, int y, unsigned count) {
    if (y >= h.Height) {
        data.Refuse("run-length data runs past the last row");
    }
    if (x + static_cast<int>(count) > h.Width) {
        data.Refuse("run-length data runs past the end of row " + std::to_string(y));
    }
}

unsigned Nibble(unsigned byte, unsigned i) {
    return i % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

// Walks the data once, handing every pixel it sets to sink. Each step takes at least two
// bytes, so the walk ends after at most half the data.
template <class Sink>
void Walk(const BmpHeader& h, ByteCursor data, Sink& sink) {
    const bool rle4 = h.Compression == BmpCompression::Rle4;
    int x = 0;
    int y = 0;
    for (;;) {
        if (data.AtEnd()) {
            if (y >= h.Height) {
                return;  // every row ended; the end mark is missing, nothing else
            }
            data.Refuse("run-length data ends before the end-of-bitmap mark");
        }
        const unsigned count = data.U8();
        const unsigned value = data.U8();
        if (count > 0) {
            CheckRoom(data, h, x, y, count);
            for (unsigned i = 0; i < count; ++i) {
                sink.Put(x++, y, rle4 ? Nibble(value, i) : value);
            }
            continue;
        }
        switch (value) {
            case kEndOfLine:
                x = 0;
                y = std::min(y + 1, h.Height);
                break;
            case kEndOfBitmap:
                return;
            case kDelta:
                x += data.U8();
                y += data.U8();
                if (x > h.Width || y > h.Height) {
                    data.Refuse("run-length delta moves past the picture");
                }
                break;
            default: {
                CheckRoom(data, h, x, y, value);
                const std::size_t size = rle4 ? (value + 1) / 2 : value;
                const auto literal = data.Bytes(size);
                for (unsigned i = 0; i < value; ++i) {
                    sink.Put(x++, y, rle4 ? Nibble(literal[i / 2], i) : literal[i]);
                }
                data.Skip(size % 2);  // literal runs are padded to an even length
                break;
            }
        }
    }
}

}  // namespace

void DecodeBmpRle(const BmpHeader& h, std::span<const std::uint8_t> file, TBitmap& bitmap) {
    const ByteCursor data(file.subspan(h.PixelOffset), "Bitmap", "run-length data");
    DiscardPixels discard;
    Walk(h, data, discard);

    bitmap.SetSizeForOverwrite(h.Width, h.Height);
    std::fill_n(bitmap.Pixels(), bitmap.PixelCount(), clBlack);
    PaintPixels paint(bitmap, h);
    Walk(h, data, paint);
}

}  // namespace codec
