/*
 * Checks drawing and resizing by giving small bitmaps known colours, running one operation and
 * reading single pixels back. Fill sets up the plain pictures. The out-of-memory test works
 * differently: its body runs in a child process under an address-space limit and reports through
 * the exit code, so the limit does not touch the other tests.
 */
#include "platform/graphics/Canvas.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/core/Errors.h"
#include "platform/graphics/Bitmap.h"

namespace {

void Fill(TBitmap& b, int w, int h, TColor c) {
    b.SetSize(w, h);
    b.Canvas().Brush.Color = c;
    b.Canvas().FillRect({0, 0, w, h});
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// Run in a child process: a resize that the address space cannot hold must leave the
// bitmap as it was, pixels included, and usable. Exits 0 when it does.
[[noreturn]] void ResizeBeyondTheAddressSpace() {
    TBitmap b;
    Fill(b, 50, 40, 0x123456);
    const rlimit limit{rlim_t{300} << 20, rlim_t{300} << 20};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) {
        std::_Exit(2);
    }
    try {
        // 121,000,000 pixels are under the cap of 134,217,728, so the request gets as far as
        // asking for memory, and at 4 bytes each it exceeds the limit set above.
        b.SetSize(11000, 11000);  // 484 MB
        std::fputs("the resize did not fail\n", stderr);
        std::_Exit(3);
    } catch (const std::bad_alloc&) {
    }
    TBitmap target;
    target.SetSize(60, 60);
    target.Canvas().Draw(5, 5, &b);
    // Drawn at (5, 5), the source's last pixel (49, 39) lands on (54, 44), and (55, 45) is the
    // next one diagonally, already outside the source.
    const bool kept = b.Width() == 50 && b.Height() == 40 && b.Pixel(49, 39) == 0x123456u &&
                      target.Pixel(54, 44) == 0x123456u && target.Pixel(55, 45) == clBlack;
    std::_Exit(kept ? 0 : 1);
}

}  // namespace

TEST(Canvas, CopyModesCombineTheColourBits) {
    struct Case {
        std::uint32_t mode;
        TColor expected;
    };
    const TColor s = 0x0F33CC, d = 0x3355AA;
    // For SRCERASE the values give 0x0F33CC & ~0x3355AA = 0x0C2244. A complement also sets bits
    // above the colour, so the expected results that use one are masked with kColorBits.
    const Case cases[] = {
        {SRCCOPY, s},
        {SRCAND, d & s},
        {SRCPAINT, d | s},
        {SRCERASE, s & ~d & kColorBits},
        {SRCINVERT, d ^ s},
        {NOTSRCCOPY, ~s & kColorBits},
        {BLACKNESS, 0},
        {WHITENESS, kColorBits},
        {DSTINVERT, ~d & kColorBits},
    };
    for (const auto& c : cases) {
        TBitmap dst, src;
        Fill(dst, 1, 1, d);
        Fill(src, 1, 1, s);
        dst.Canvas().CopyMode = c.mode;
        dst.Canvas().Draw(0, 0, &src);
        EXPECT_EQ(dst.Pixel(0, 0), c.expected) << std::hex << c.mode;
        EXPECT_EQ(dst.Pixel(0, 0) >> 24, 0u);
    }
}

TEST(Canvas, DrawClipsAtEveryEdge) {
    struct Case {
        int x, y;
        int touched;  // destination pixels changed on a 4 x 4 canvas by a 3 x 3 source
    };
    // At (2, -1) the source spans columns 2 to 4 and rows -1 to 1, of which columns 2 to 3 and
    // rows 0 to 1 are on the canvas: 4 pixels.
    const Case cases[] = {{0, 0, 9}, {-2, -2, 1}, {3, 3, 1}, {2, -1, 4},
                          {4, 0, 0}, {-3, 0, 0},  {0, 4, 0}, {-2147483647, 0, 0}};
    for (const auto& c : cases) {
        TBitmap dst, src;
        Fill(dst, 4, 4, clBlack);
        Fill(src, 3, 3, clWhite);
        dst.Canvas().Draw(c.x, c.y, &src);
        int touched = 0;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                touched += dst.Pixel(x, y) == clWhite;
            }
        }
        EXPECT_EQ(touched, c.touched) << c.x << "," << c.y;
    }
}

TEST(Canvas, AMissingOrEmptySourceDrawsNothing) {
    TBitmap dst, empty;
    Fill(dst, 2, 2, 0x123456);
    dst.Canvas().Draw(0, 0, nullptr);
    dst.Canvas().Draw(0, 0, &empty);
    EXPECT_EQ(dst.Pixel(1, 1), 0x123456u);
}

TEST(Canvas, BrushCopyReplacesOnlyPureRed) {
    TBitmap src, dst;
    src.SetSize(3, 1);
    src.SetPixel(0, 0, clRed);
    src.SetPixel(1, 0, RGB(254, 0, 0));
    src.SetPixel(2, 0, 0x00FF01);
    Fill(dst, 5, 1, clBlack);
    dst.Canvas().Brush.Color = 0xC0C0C0;
    // Right and bottom edges are exclusive, so three source pixels land in columns 1 to 3, while
    // columns 0 and 4 keep their black.
    dst.Canvas().BrushCopy({1, 0, 4, 1}, &src, {0, 0, 3, 1}, clRed);
    EXPECT_EQ(dst.Pixel(0, 0), clBlack);
    EXPECT_EQ(dst.Pixel(1, 0), 0xC0C0C0u);
    EXPECT_EQ(dst.Pixel(2, 0), RGB(254, 0, 0));
    EXPECT_EQ(dst.Pixel(3, 0), 0x00FF01u);
    EXPECT_EQ(dst.Pixel(4, 0), clBlack);
}

TEST(Bitmap, SizesAreCheckedBeforeAnythingIsReserved) {
    TBitmap b;
    EXPECT_THROW(b.SetSize(-1, 5), EInvalidGraphic);
    EXPECT_THROW(b.SetSize(3000000, 2000000), EInvalidGraphic);
    EXPECT_THROW(b.SetSize(2147483647, 2147483647), EInvalidGraphic);
    b.SetSize(0, 7);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Pixels() == nullptr || b.PixelCount() == 0, true);
}

TEST(Bitmap, AResizeThatRunsOutOfMemoryLeavesTheBitmapAsItWas) {
    if (kAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
    }
    // This style starts the child by running the test program anew instead of only forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ResizeBeyondTheAddressSpace(), ::testing::ExitedWithCode(0), "");
}

TEST(Bitmap, AssignMakesAnIndependentCopyAndReusesStorage) {
    TBitmap a, b;
    Fill(a, 3, 2, 0x010203);
    b.SetSize(4, 4);
    const std::uint32_t* storage = b.Pixels();
    b.Assign(&a);
    // The 6 pixels fit in storage made for 16, so the address must not change.
    EXPECT_EQ(b.Pixels(), storage);
    EXPECT_EQ(b.Width(), 3);
    a.SetPixel(0, 0, clWhite);
    EXPECT_EQ(b.Pixel(0, 0), 0x010203u);
    b.Assign(nullptr);
    EXPECT_TRUE(b.Empty());
}
