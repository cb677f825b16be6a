#include "imglib/MaskComposition.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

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

// Per pixel where the texture covers the mask: (S AND M) OR (T AND NOT M).
inline std::uint32_t Blend(std::uint32_t scene, std::uint32_t mask, std::uint32_t texture) {
    return ((scene & mask) | (texture & ~mask)) & kColorBits;
}

// The row kernels. The restrict qualifiers let the compiler vectorise without run-time
// overlap checks: the bitmaps written are never the ones read here (callers make sure).
void BlendRow(std::uint32_t* __restrict dest, const std::uint32_t* __restrict mask,
              const std::uint32_t* __restrict texture, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        dest[i] = Blend(dest[i], mask[i], texture[i]);
    }
}

// Beyond the texture the copy of the mask still holds M, and (S AND M) OR M is M.
void MaskRow(std::uint32_t* __restrict dest, const std::uint32_t* __restrict mask, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        dest[i] = mask[i] & kColorBits;
    }
}

// The same, also storing each result in a second row.
void BlendRowTwice(std::uint32_t* __restrict dest, std::uint32_t* __restrict copy,
                   const std::uint32_t* __restrict mask, const std::uint32_t* __restrict texture,
                   std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t result = Blend(dest[i], mask[i], texture[i]);
        dest[i] = result;
        copy[i] = result;
    }
}

void MaskRowTwice(std::uint32_t* __restrict dest, std::uint32_t* __restrict copy,
                  const std::uint32_t* __restrict mask, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t result = mask[i] & kColorBits;
        dest[i] = result;
        copy[i] = result;
    }
}

void CopyPixels(std::uint32_t* dest, const std::uint32_t* source, std::size_t n) {
    if (n != 0) {
        std::memcpy(dest, source, n * sizeof(std::uint32_t));
    }
}

// One row of the mask's rectangle on the canvas: canvas row y is mask row v; mask columns
// u0 .. covered - 1 lie under the texture, covered .. u1 - 1 do not.
struct MaskRowSpan {
    int y, v, u0, covered, u1;
};

// Calls visit for each canvas row of `area`, the mask's rectangle clipped to the canvas.
template <typename Visit>
void ForEachMaskRow(const TRect& area, TPoint origin, const TBitmap* texture, Visit visit) {
    const bool textured = texture != nullptr && !texture->Empty();
    const int textureWidth = textured ? texture->Width() : 0;
    const int textureHeight = textured ? texture->Height() : 0;
    // The area is not empty, so the origin lies within a mask's size of the canvas and
    // these differences fit.
    const int u0 = area.Left - origin.X;
    const int u1 = area.Right - origin.X;
    for (int y = area.Top; y < area.Bottom; ++y) {
        const int v = y - origin.Y;
        const int covered = v < textureHeight ? std::clamp(textureWidth, u0, u1) : u0;
        visit(MaskRowSpan{y, v, u0, covered, u1});
    }
}

// The mask and the texture are read-only sources distinct from every bitmap written, and
// one mask serves both the erase and the and-pass.
bool CanFuse(const TBitmap& written, const TBitmap* mask, const TBitmap* texture,
             const TBitmap* andMask) {
    return andMask == mask && &written != mask && &written != texture;
}

void ComposeInPlace(TBitmap& dest, TPoint origin, const TBitmap& mask, const TRect& area,
                    const TBitmap* texture) {
    ForEachMaskRow(area, origin, texture, [&](const MaskRowSpan& r) {
        std::uint32_t* d = dest.ScanLine(r.y) + area.Left;
        const std::uint32_t* m = mask.ScanLine(r.v) + r.u0;
        const auto covered = static_cast<std::size_t>(r.covered - r.u0);
        if (covered != 0) {
            BlendRow(d, m, texture->ScanLine(r.v) + r.u0, covered);
        }
        MaskRow(d + covered, m + covered, static_cast<std::size_t>(r.u1 - r.covered));
    });
}

// work := shown with the composition; shown takes the composed pixels of `area` as well.
void ComposeIntoBoth(TBitmap& shown, TBitmap& work, TPoint origin, const TBitmap& mask,
                     const TRect& area, const TBitmap* texture) {
    const int width = shown.Width();
    auto copyRows = [&](int from, int to) {
        if (from < to) {
            CopyPixels(work.ScanLine(from), shown.ScanLine(from),
                       std::size_t(to - from) * std::size_t(width));
        }
    };
    copyRows(0, area.Top);
    ForEachMaskRow(area, origin, texture, [&](const MaskRowSpan& r) {
        std::uint32_t* s = shown.ScanLine(r.y);
        std::uint32_t* w = work.ScanLine(r.y);
        CopyPixels(w, s, static_cast<std::size_t>(area.Left));
        s += area.Left;
        w += area.Left;
        const std::uint32_t* m = mask.ScanLine(r.v) + r.u0;
        const auto covered = static_cast<std::size_t>(r.covered - r.u0);
        if (covered != 0) {
            BlendRowTwice(s, w, m, texture->ScanLine(r.v) + r.u0, covered);
        }
        const auto rest = static_cast<std::size_t>(r.u1 - r.covered);
        MaskRowTwice(s + covered, w + covered, m + covered, rest);
        CopyPixels(w + covered + rest, s + covered + rest,
                   static_cast<std::size_t>(width - area.Right));
    });
    copyRows(area.Bottom, shown.Height());
}

}  // namespace

TRect ComposeInThreePasses(TCanvas& canvas, TPoint origin, const TBitmap* mask,
                           const TBitmap* texture, const TBitmap* andMask) {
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

TRect ComposeThroughMask(TCanvas& canvas, TPoint origin, const TBitmap* mask,
                         const TBitmap* texture, const TBitmap* andMask) {
    TBitmap& dest = canvas.Bitmap();
    if (!CanFuse(dest, mask, texture, andMask)) {
        return ComposeInThreePasses(canvas, origin, mask, texture, andMask);
    }
    canvas.CopyMode = SRCPAINT;
    const TRect area = OverlapOf(origin, mask, dest);
    if (IsEmpty(area)) {
        return {};
    }
    ComposeInPlace(dest, origin, *mask, area, texture);
    // The two raster operations that draw on the canvas each report a change.
    dest.Changed();
    dest.Changed();
    return area;
}

TRect ApplyThroughMask(TBitmap& shown, TBitmap& work, TPoint origin, const TBitmap* mask,
                       const TBitmap* texture, const TBitmap* andMask) {
    if (&shown == &work || !CanFuse(shown, mask, texture, andMask) ||
        !CanFuse(work, mask, texture, andMask)) {
        work.Assign(&shown);
        const TRect area = ComposeThroughMask(work.Canvas(), origin, mask, texture, andMask);
        shown.Assign(&work);
        return area;
    }
    work.SetSizeForOverwrite(shown.Width(), shown.Height());
    const TRect area = OverlapOf(origin, mask, shown);
    if (IsEmpty(area)) {
        CopyPixels(work.Pixels(), shown.Pixels(), shown.PixelCount());
    } else {
        ComposeIntoBoth(shown, work, origin, *mask, area, texture);
    }
    // The change reports of the copy, of the two drawing raster operations and of the copy
    // back.
    work.Changed();
    work.Canvas().CopyMode = SRCPAINT;
    if (!IsEmpty(area)) {
        work.Changed();
        work.Changed();
    }
    shown.Changed();
    return IsEmpty(area) ? TRect{} : area;
}
