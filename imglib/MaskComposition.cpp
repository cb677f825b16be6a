#include "imglib/MaskComposition.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"

namespace {

// The part of a w x h rectangle placed at origin that lies on a cw x ch canvas, in canvas
// coordinates. 64-bit so that far-away origins cannot overflow.
TRect Overlap(TPoint origin, int w, int h, int cw, int ch) {
    const std::int64_t left = std::max<std::int64_t>(origin.X, 0);
    const std::int64_t top = std::max<std::int64_t>(origin.Y, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{origin.X} + w, cw);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{origin.Y} + h, ch);
    if (left >= right || top >= bottom) {
        return {};
    }
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
            static_cast<int>(bottom)};
}

TRect OverlapOf(TPoint origin, const TBitmap* source, const TBitmap& dest) {
    if (source == nullptr || source->Empty()) {
        return {};
    }
    return Overlap(origin, source->Width(), source->Height(), dest.Width(), dest.Height());
}

bool IsEmpty(const TRect& r) {
    return r.Left >= r.Right || r.Top >= r.Bottom;
}

TRect Union(const TRect& a, const TRect& b) {
    if (IsEmpty(a)) {
        return b;
    }
    if (IsEmpty(b)) {
        return a;
    }
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// The pixels the texture covers. The restrict qualifiers let the compiler vectorise
// without run-time overlap checks: the canvas is never one of the sources here.
void BlendRow(std::uint32_t* __restrict dest, const std::uint32_t* __restrict mask,
              const std::uint32_t* __restrict texture, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        dest[i] = ((dest[i] & mask[i]) | (texture[i] & ~mask[i])) & kColorBits;
    }
}

// Pixels beyond the texture: the copy of the mask still holds M there, and
// (S AND M) OR M is M.
void MaskRow(std::uint32_t* __restrict dest, const std::uint32_t* __restrict mask, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        dest[i] = mask[i] & kColorBits;
    }
}

TRect ThreePasses(TCanvas& canvas, TPoint origin, const TBitmap* mask, const TBitmap* texture,
                  const TBitmap* andMask) {
    TBitmap copy;
    copy.Assign(mask);
    copy.Canvas().CopyMode = SRCERASE;
    copy.Canvas().Draw(0, 0, texture);
    canvas.CopyMode = SRCAND;
    canvas.Draw(origin.X, origin.Y, andMask);
    canvas.CopyMode = SRCPAINT;
    canvas.Draw(origin.X, origin.Y, &copy);
    return Union(OverlapOf(origin, andMask, canvas.Bitmap()),
                 OverlapOf(origin, mask, canvas.Bitmap()));
}

TRect OnePass(TBitmap& dest, TPoint origin, const TBitmap& mask, const TBitmap* texture) {
    const TRect area = OverlapOf(origin, &mask, dest);
    if (IsEmpty(area)) {
        return area;
    }
    const bool textured = texture != nullptr && !texture->Empty();
    const int textureWidth = textured ? texture->Width() : 0;
    const int textureHeight = textured ? texture->Height() : 0;
    // Mask columns u0 .. u1 - 1 land on the canvas; the origin lies within a mask's size of
    // the canvas here, so these differences fit.
    const int u0 = area.Left - origin.X;
    const int u1 = area.Right - origin.X;
    for (int y = area.Top; y < area.Bottom; ++y) {
        const int v = y - origin.Y;
        const int coveredEnd = v < textureHeight ? std::clamp(textureWidth, u0, u1) : u0;
        std::uint32_t* d = dest.ScanLine(y) + area.Left;
        const std::uint32_t* m = mask.ScanLine(v) + u0;
        const auto covered = static_cast<std::size_t>(coveredEnd - u0);
        if (covered != 0) {
            BlendRow(d, m, texture->ScanLine(v) + u0, covered);
        }
        MaskRow(d + covered, m + covered, static_cast<std::size_t>(u1 - coveredEnd));
    }
    // The two operations that draw on the canvas each report a change.
    dest.Changed();
    dest.Changed();
    return area;
}

}  // namespace

TRect ComposeThroughMask(TCanvas& canvas, TPoint origin, const TBitmap* mask,
                         const TBitmap* texture, const TBitmap* andMask) {
    TBitmap& dest = canvas.Bitmap();
    if (andMask != mask || &dest == mask || &dest == texture) {
        return ThreePasses(canvas, origin, mask, texture, andMask);
    }
    canvas.CopyMode = SRCPAINT;
    if (mask == nullptr || mask->Empty()) {
        return {};
    }
    return OnePass(dest, origin, *mask, texture);
}
