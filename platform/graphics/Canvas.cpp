/*
 * Draws on a bitmap's pixels by copying, combining or filling, always limited to the part that
 * lies on the canvas. Draw clips the source once, then picks an operation from CopyMode and lets
 * Combine apply it pixel by pixel. BrushCopy scales instead, so it looks up a source position for
 * each destination pixel. Both work from a temporary copy when the source is the canvas's own
 * bitmap. After writing, each drawing method calls the owner's Changed.
 */
#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <vector>

#include "platform/graphics/Bitmap.h"

namespace {

// The overlap of a w x h source placed at (x, y) with a canvas of cw x ch, as source
// coordinates; empty when nothing overlaps. 64-bit so far-away origins cannot overflow.
struct Span {
    // Half-open ranges: columns u0 to u1 - 1 and rows v0 to v1 - 1.
    int u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool Empty() const { return u0 >= u1 || v0 >= v1; }
};

// With x = -3, w = 10 and cw = 5, u0 is 3 and u1 is 8, so source columns 3 to 7 land on canvas
// columns 0 to 4. With x = 7 the right edge clamps to 0 and the span is empty.
Span Clip(std::int64_t x, std::int64_t y, int w, int h, int cw, int ch) {
    Span s;
    s.u0 = static_cast<int>(std::clamp<std::int64_t>(-x, 0, w));
    s.v0 = static_cast<int>(std::clamp<std::int64_t>(-y, 0, h));
    s.u1 = static_cast<int>(std::clamp<std::int64_t>(cw - x, 0, w));
    s.v1 = static_cast<int>(std::clamp<std::int64_t>(ch - y, 0, h));
    return s;
}

// Evaluates a ternary raster operation bitwise: bit i of its code is the result for
// pattern bit (0xF0 >> i) & 1, source bit (0xCC >> i) & 1, destination bit (0xAA >> i) & 1.
std::uint32_t Rop3(std::uint32_t code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    // Each set bit of code adds one combination of p, s and d, each plain or inverted. For 0x66,
    // bit 1 adds ~p & ~s & d.
    std::uint32_t result = 0;
    for (int i = 0; i < 8; ++i) {
        if ((code >> i) & 1) {
            const std::uint32_t pp = ((0xF0 >> i) & 1) ? p : ~p;
            const std::uint32_t ss = ((0xCC >> i) & 1) ? s : ~s;
            const std::uint32_t dd = ((0xAA >> i) & 1) ? d : ~d;
            result |= pp & ss & dd;
        }
    }
    // The inversions also set bits above the colour, which must not reach the pixels.
    return result & kColorBits;
}

// Nothing is bounds-checked here: s must come from Clip with the same x, y and bitmap sizes. The
// source pixel is op's first argument, the destination pixel its second.
template <typename Op>
void Combine(TBitmap& dest, const TBitmap& source, int x, int y, const Span& s, Op op) {
    for (int v = s.v0; v < s.v1; ++v) {
        const std::uint32_t* src = source.ScanLine(v) + s.u0;
        std::uint32_t* dst = dest.ScanLine(y + v) + (x + s.u0);
        const int n = s.u1 - s.u0;
        for (int i = 0; i < n; ++i) {
            dst[i] = op(src[i], dst[i]) & kColorBits;
        }
    }
}

}  // namespace

void TCanvas::Draw(int x, int y, const TBitmap* source) {
    if (source == nullptr || source->Empty() || owner_.Empty()) {
        return;
    }
    // Declared at function level because source may point to it until the last pixel is drawn.
    TBitmap copy;
    if (source == &owner_) {  // drawing a bitmap onto itself reads the pixels as they were
        copy.Assign(source);
        source = &copy;
    }
    const Span s = Clip(x, y, source->Width(), source->Height(), owner_.Width(), owner_.Height());
    if (s.Empty()) {
        return;
    }
    // Bits 16 to 23 hold the operation: SRCCOPY, 0x00CC0020, gives 0xCC. The low word is ignored.
    const std::uint32_t rop = (CopyMode >> 16) & 0xFF;
    const std::uint32_t pattern = Brush.Color;
    // The named cases give the same pixels as Rop3 without its eight-step loop per pixel; only the
    // default case uses the brush.
    switch (rop) {
        case (SRCCOPY >> 16) & 0xFF:
            Combine(owner_, *source, x, y, s, [](auto src, auto) { return src; });
            break;
        case (SRCAND >> 16) & 0xFF:
            Combine(owner_, *source, x, y, s, [](auto src, auto dst) { return dst & src; });
            break;
        case (SRCPAINT >> 16) & 0xFF:
            Combine(owner_, *source, x, y, s, [](auto src, auto dst) { return dst | src; });
            break;
        case (SRCERASE >> 16) & 0xFF:
            Combine(owner_, *source, x, y, s, [](auto src, auto dst) { return src & ~dst; });
            break;
        case (SRCINVERT >> 16) & 0xFF:
            Combine(owner_, *source, x, y, s, [](auto src, auto dst) { return dst ^ src; });
            break;
        default:
            Combine(owner_, *source, x, y, s,
                    [rop, pattern](auto src, auto dst) { return Rop3(rop, pattern, src, dst); });
            break;
    }
    owner_.Changed();
}

void TCanvas::FillRect(const TRect& rect) {
    const int left = std::max(rect.Left, 0);
    const int top = std::max(rect.Top, 0);
    const int right = std::min(rect.Right, owner_.Width());
    const int bottom = std::min(rect.Bottom, owner_.Height());
    // Also catches empty and inverted rectangles, which then cause no change notice.
    if (left >= right || top >= bottom) {
        return;
    }
    const std::uint32_t color = Brush.Color & kColorBits;
    for (int y = top; y < bottom; ++y) {
        std::fill(owner_.ScanLine(y) + left, owner_.ScanLine(y) + right, color);
    }
    owner_.Changed();
}

void TCanvas::BrushCopy(const TRect& dest, const TBitmap* source, const TRect& sourceRect,
                        TColor color) {
    if (source == nullptr || source->Empty() || dest.Width() <= 0 || dest.Height() <= 0 ||
        sourceRect.Width() <= 0 || sourceRect.Height() <= 0) {
        return;
    }
    TBitmap copy;
    if (source == &owner_) {
        copy.Assign(source);
        source = &copy;
    }
    // Both the key and the source pixels are masked, so only colour bits decide a match.
    const std::uint32_t key = color & kColorBits;
    const std::uint32_t brush = Brush.Color & kColorBits;
    const int left = std::max(dest.Left, 0);
    const int top = std::max(dest.Top, 0);
    const int right = std::min(dest.Right, owner_.Width());
    const int bottom = std::min(dest.Bottom, owner_.Height());
    for (int y = top; y < bottom; ++y) {
        // Measured from dest.Top, not the clipped top, so clipping does not shift the picture. Two
        // source rows over four destination rows give offsets 0, 0, 1, 1. The product is 64-bit so
        // that it cannot overflow.
        const std::int64_t sy =
            sourceRect.Top + std::int64_t(y - dest.Top) * sourceRect.Height() / dest.Height();
        // Where sourceRect reaches outside the source, the canvas keeps its pixels.
        if (sy < 0 || sy >= source->Height()) {
            continue;
        }
        const std::uint32_t* src = source->ScanLine(static_cast<int>(sy));
        std::uint32_t* dst = owner_.ScanLine(y);
        for (int x = left; x < right; ++x) {
            const std::int64_t sx =
                sourceRect.Left + std::int64_t(x - dest.Left) * sourceRect.Width() / dest.Width();
            if (sx < 0 || sx >= source->Width()) {
                continue;
            }
            const std::uint32_t pixel = src[sx] & kColorBits;
            dst[x] = pixel == key ? brush : pixel;
        }
    }
    owner_.Changed();
}
