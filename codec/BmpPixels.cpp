#include "codec/BmpPixels.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "platform/core/ByteCursor.h"
#include "platform/graphics/Bitmap.h"

namespace codec {

namespace {

std::uint32_t LoadLE32(const std::uint8_t* p) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    } else {
        return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
               std::uint32_t{p[3]} << 24;
    }
}

// One colour channel of a bit-field pixel. Its top 8 bits are taken; a narrower channel is
// widened to 8 bits by repeating its bits from the top, so full intensity stays 255.
class Channel {
  public:
    explicit Channel(std::uint32_t mask) {
        if (mask == 0) {
            return;  // the channel is always 0
        }
        const int bits = std::popcount(mask);
        const int kept = std::min(bits, 8);
        shift_ = std::countr_zero(mask) + (bits - kept);
        low_ = (1u << kept) - 1;
        for (std::uint32_t v = 0; v <= low_; ++v) {
            std::uint32_t pattern = 0;
            int filled = 0;
            while (filled < 8) {
                pattern = (pattern << kept) | v;
                filled += kept;
            }
            widened_[v] = static_cast<std::uint8_t>(pattern >> (filled - 8));
        }
    }

    std::uint32_t operator()(std::uint32_t pixel) const {
        return widened_[(pixel >> shift_) & low_];
    }

  private:
    int shift_ = 0;
    std::uint32_t low_ = 0;
    std::uint8_t widened_[256] = {};
};

// Turns one row of file bytes into one row of bitmap pixels. The caller has checked that
// the row's bytes are all there, so nothing here looks at bounds again.
class RowDecoder {
  public:
    explicit RowDecoder(const BmpHeader& h)
        : h_(h),
          red_(h.Masks[0]),
          green_(h.Masks[1]),
          blue_(h.Masks[2]),
          plain32_(h.BitCount == 32 &&
                   h.Masks == std::array<std::uint32_t, 3>{0xFF0000, 0xFF00, 0xFF}) {}

    void Decode(const std::uint8_t* src, std::uint32_t* dst) const {
        switch (h_.BitCount) {
            case 1:
                Indexed<1>(src, dst);
                break;
            case 4:
                Indexed<4>(src, dst);
                break;
            case 8:
                Indexed<8>(src, dst);
                break;
            case 24:
                Bgr(src, dst);
                break;
            case 32:
                plain32_ ? Bgrx(src, dst) : Fields<4>(src, dst);
                break;
            default:
                Fields<2>(src, dst);
                break;
        }
    }

  private:
    // Pixels of 1, 4 or 8 bits, the leftmost in the high bits of each byte.
    template <int Bits>
    void Indexed(const std::uint8_t* src, std::uint32_t* dst) const {
        constexpr int perByte = 8 / Bits;
        constexpr unsigned lowBits = (1u << Bits) - 1;
        const int width = h_.Width;
        int x = 0;
        for (; x + perByte <= width; x += perByte) {
            const unsigned byte = *src++;
            for (int i = 0; i < perByte; ++i) {
                dst[x + i] = h_.Palette[(byte >> (8 - Bits * (i + 1))) & lowBits];
            }
        }
        if (x < width) {
            const unsigned byte = *src;
            for (int i = 0; x < width; ++i, ++x) {
                dst[x] = h_.Palette[(byte >> (8 - Bits * (i + 1))) & lowBits];
            }
        }
    }

    // Blue, green, red. Every pixel but the last is read as 4 bytes at once and the
    // fourth dropped; the last may sit at the very end of the file.
    void Bgr(const std::uint8_t* src, std::uint32_t* dst) const {
        const int last = h_.Width - 1;
        for (int x = 0; x < last; ++x) {
            dst[x] = LoadLE32(src + 3 * x) & kColorBits;
        }
        const std::uint8_t* p = src + 3 * last;
        dst[last] = RGB(p[2], p[1], p[0]);
    }

    void Bgrx(const std::uint8_t* src, std::uint32_t* dst) const {
        for (int x = 0; x < h_.Width; ++x) {
            dst[x] = LoadLE32(src + 4 * x) & kColorBits;
        }
    }

    template <int Bytes>
    void Fields(const std::uint8_t* src, std::uint32_t* dst) const {
        for (int x = 0; x < h_.Width; ++x, src += Bytes) {
            const std::uint32_t v =
                Bytes == 4 ? LoadLE32(src) : std::uint32_t{src[0]} | std::uint32_t{src[1]} << 8;
            dst[x] = red_(v) << 16 | green_(v) << 8 | blue_(v);
        }
    }

    const BmpHeader& h_;
    Channel red_;
    Channel green_;
    Channel blue_;
    bool plain32_;
};

}  // namespace

void DecodeBmpPixels(const BmpHeader& h, std::span<const std::uint8_t> file, TBitmap& bitmap) {
    const std::uint64_t rowBits = std::uint64_t(h.Width) * std::uint64_t(h.BitCount);
    const std::uint64_t rowBytes = (rowBits + 31) / 32 * 4;
    const std::uint64_t needed = rowBytes * std::uint64_t(h.Height - 1) + (rowBits + 7) / 8;
    const std::size_t present = file.size() - h.PixelOffset;
    if (needed > present) {
        ByteCursor(file, "Bitmap", "pixel data")
            .Refuse("truncated pixel data (" + std::to_string(needed) + " bytes needed, " +
                    std::to_string(present) + " present)");
    }

    bitmap.SetSizeForOverwrite(h.Width, h.Height);
    const RowDecoder decoder(h);
    const std::uint8_t* pixels = file.data() + h.PixelOffset;
    for (int i = 0; i < h.Height; ++i) {
        decoder.Decode(pixels + std::size_t(i) * rowBytes,
                       bitmap.ScanLine(h.TopDown ? i : h.Height - 1 - i));
    }
}

}  // namespace codec
