/*
 * Checks the drawing of a layer's texture through its mask, from single worked pixels up to random
 * bitmaps. The fixture's list finds its pictures by name in hand_, so a test puts bitmaps there,
 * draws on a canvas of its own, then compares pixels and, where they matter, copy mode, selection
 * and the reported rectangle. Two references back the larger tests: ComposeInThreePasses for the
 * random rounds, and ComposedByFormula for canvases that are also a source. The formula reads the
 * canvas as it was, so it has to run ahead of the composition.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "TestSupport.h"
#include "imglib/ImgLibErrors.h"
#include "imglib/MaskComposition.h"
#include "imglib/MaskedImageList.h"
#include "platform/core/Errors.h"
#include "platform/core/StringList.h"

using namespace imgtest;

namespace {

constexpr TColor kGreen = RGB(0, 255, 0);
constexpr TColor kTexel = RGB(10, 20, 30);
constexpr TColor kScene = RGB(200, 100, 50);

// The composition pixel by pixel, written out from the raster operations' definitions rather
// than run through them: the and-pass ANDs the canvas with andMask over andMask's rectangle,
// the paint pass ORs in the copy of the mask erased by the texture (T AND NOT M where the
// texture covers the mask, M beyond it) over the mask's rectangle. Reads only `before`.
std::unique_ptr<TBitmap> ComposedByFormula(const TBitmap& before, TPoint origin,
                                           const TBitmap& mask, const TBitmap& texture,
                                           const TBitmap& andMask) {
    auto result = std::make_unique<TBitmap>();
    result->Assign(&before);
    const auto inside = [](const TBitmap& b, int u, int v) {
        return u >= 0 && v >= 0 && u < b.Width() && v < b.Height();
    };
    for (int y = 0; y < before.Height(); ++y) {
        for (int x = 0; x < before.Width(); ++x) {
            // Canvas position turned into a position in the mask, the texture and andMask, which
            // share one origin. The difference must fit an int, so this helper suits small origins
            // such as {2, -1}, not the INT_MIN and INT_MAX ones.
            const int u = x - origin.X;
            const int v = y - origin.Y;
            if (!inside(andMask, u, v) && !inside(mask, u, v)) {
                continue;  // untouched, whatever its top byte
            }
            // The AND has to come before the OR, or it would clear bits the paint pass has just
            // set. A pixel inside the mask but beyond andMask skips the AND and keeps all of its
            // own bits under the OR.
            std::uint32_t pixel = before.Pixel(x, y);
            if (inside(andMask, u, v)) {
                pixel &= andMask.Pixel(u, v);
            }
            if (inside(mask, u, v)) {
                const std::uint32_t m = mask.Pixel(u, v);
                pixel |= inside(texture, u, v) ? texture.Pixel(u, v) & ~m : m;
            }
            // A touched pixel ends with a zero top byte, whatever the sources held there.
            result->ScanLine(y)[x] = pixel & 0xFFFFFF;
        }
    }
    return result;
}

std::unique_ptr<TBitmap> Copy(const TBitmap& b) {
    auto c = std::make_unique<TBitmap>();
    c->Assign(&b);
    return c;
}

}  // namespace

// A layer with a mask and textures resolved through a hand-filled library.
class DrawTextureTest : public testing::Test {
  protected:
    void SetUp() override {
        list_.SetMask(CreateImageDataItem("mask", "bmp", ""));
        for (int i = 0; i < 4; ++i) {
            list_.AddTexture(CreateImageDataItem("tex" + std::to_string(i), "bmp", ""));
        }
        // Comes last so that one call links the mask and the four textures. The items carry just
        // names so far; each test supplies the pictures it needs.
        list_.SetLibrary(&hand_.lib);
    }

    const TBitmap* Put(const std::string& name, std::unique_ptr<TBitmap> bitmap) {
        // Taken before the move, which leaves bitmap null. The random rounds pass this pointer to
        // the reference composition, so that it works on the very bitmap the library was given.
        const TBitmap* kept = bitmap.get();
        hand_.Put(name, "bmp", std::move(bitmap));
        return kept;
    }

    // Declared before list_, so the list is destroyed first and its link to the library stays
    // valid until then.
    HandLibrary hand_;
    TMaskedImageList list_;
};

TEST_F(DrawTextureTest, WorkedPixels) {
    struct Case {
        const char* what;
        TColor mask;
        TColor expected;
    };
    // The green row by hand: the scene ANDed with the mask gives (0, 100, 0), the texel ANDed with
    // the inverted mask gives (10, 0, 30), and the OR of the two is (10, 100, 30).
    const Case cases[] = {
        {"black mask takes the texture", clBlack, kTexel},
        {"white mask keeps the scene", clWhite, kScene},
        {"green mask mixes bitwise", kGreen, RGB(10, 100, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Put under the same name in each round, so the items have to pick up the new picture at
        // the next draw.
        Put("mask", Solid(1, 1, c.mask));
        Put("tex0", Solid(1, 1, kTexel));
        auto canvas = Solid(1, 1, kScene);
        list_.DrawTexture(canvas->Canvas(), 0);
        EXPECT_EQ(canvas->Pixel(0, 0), c.expected);
    }
}

TEST_F(DrawTextureTest, ATextureSmallerThanTheMaskLeavesTheMaskShowing) {
    Put("mask", Solid(4, 4, clBlack));
    Put("tex1", Solid(2, 2, kTexel));
    auto canvas = Solid(6, 6, kScene);
    list_.DrawTexture(canvas->Canvas(), 1);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Three zones: beyond the 4 x 4 mask the scene stays, in the 2 x 2 texture the texel
            // shows, and the rest of the mask's square takes the mask's own black. Pixel (3, 1),
            // for instance, turns black and does not keep the scene.
            const TColor expected = x >= 4 || y >= 4 ? kScene : x < 2 && y < 2 ? kTexel : clBlack;
            EXPECT_EQ(canvas->Pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(DrawTextureTest, ATextureLargerThanTheMaskIsCutToIt) {
    Put("mask", Solid(2, 3, clBlack));
    Put("tex0", Solid(5, 5, kTexel));
    auto canvas = Solid(5, 5, kScene);
    list_.SetMaskOrigin({1, 1});
    list_.DrawTexture(canvas->Canvas(), 0);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The 2 x 3 mask on origin (1, 1) covers columns 1 and 2 and rows 1 to 3. The 5 x 5
            // texture would reach the canvas's edge if the mask did not cut it.
            const bool inMask = x >= 1 && x < 3 && y >= 1 && y < 4;
            EXPECT_EQ(canvas->Pixel(x, y), inMask ? kTexel : kScene) << x << "," << y;
        }
    }
}

TEST_F(DrawTextureTest, TheMasksRectangleIsClippedAtEveryEdge) {
    struct Case {
        TPoint origin;
        TRect covered;  // canvas pixels that take the texture on a 6 x 5 canvas
    };
    // Worked from the 4 x 4 mask: origin (-1, 2) spans columns -1 to 2 and rows 2 to 5, and the
    // canvas keeps columns 0 to 2 and rows 2 to 4. Origins (6, 0), (0, 5) and (-4, 0) just touch
    // an edge from outside and cover nothing. At INT_MAX the sum of origin and size does not fit
    // an int, so clipping must not rely on it.
    const Case cases[] = {
        {{-2, -2}, {0, 0, 2, 2}},
        {{4, 0}, {4, 0, 6, 4}},
        {{0, 3}, {0, 3, 4, 5}},
        {{5, 4}, {5, 4, 6, 5}},
        {{6, 0}, {}},
        {{0, 5}, {}},
        {{-4, 0}, {}},
        {{INT_MIN, INT_MIN}, {}},
        {{INT_MAX, INT_MAX}, {}},
        {{-1, 2}, {0, 2, 3, 5}},
    };
    Put("mask", Solid(4, 4, clBlack));
    Put("tex0", Solid(4, 4, kTexel));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin.X << "," << c.origin.Y);
        auto canvas = Solid(6, 5, kScene);
        list_.SetMaskOrigin(c.origin);
        const TRect changed = list_.DrawTexture(canvas->Canvas(), 0);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 6; ++x) {
                const bool in = x >= c.covered.Left && x < c.covered.Right && y >= c.covered.Top &&
                                y < c.covered.Bottom;
                EXPECT_EQ(canvas->Pixel(x, y), in ? kTexel : kScene) << x << "," << y;
            }
        }
        // Compares the rectangle itself, not just its extent: where nothing is covered the result
        // must equal TRect{}, not some other empty rectangle.
        EXPECT_EQ(changed, c.covered);
    }
}

TEST_F(DrawTextureTest, MissingPicturesDrawTheMaskOrNothing) {
    Put("mask", Solid(2, 2, clBlack));
    // tex2 is in no library: the mask's rectangle becomes the mask itself.
    auto canvas = Solid(3, 3, kScene);
    list_.DrawTexture(canvas->Canvas(), 2);
    EXPECT_EQ(canvas->Pixel(0, 0), clBlack);
    EXPECT_EQ(canvas->Pixel(1, 1), clBlack);
    EXPECT_EQ(canvas->Pixel(2, 2), kScene);

    // Without the mask's picture nothing is drawn, but the copy mode still ends as SRCPAINT.
    list_.Mask()->SetImageName("no such mask");
    Put("tex3", Solid(3, 3, kTexel));
    auto untouched = Solid(3, 3, kScene);
    // Set to something else first, so that the SRCPAINT found below can come from nothing but this
    // draw.
    untouched->Canvas().CopyMode = SRCCOPY;
    const TRect changed = list_.DrawTexture(untouched->Canvas(), 3);
    EXPECT_EQ(Difference(*untouched, *Solid(3, 3, kScene)), "");
    EXPECT_EQ(untouched->Canvas().CopyMode, SRCPAINT);
    EXPECT_EQ(changed, TRect{});
    // A missing picture is no error, so the selection moves as in any successful draw.
    EXPECT_EQ(list_.SelectedIndex(), 3);
}

TEST_F(DrawTextureTest, SuccessSelectsTheIndexAndLeavesSrcPaint) {
    Put("mask", Solid(2, 2, clWhite));
    Put("tex3", Solid(2, 2, kTexel));
    auto canvas = Solid(2, 2, kScene);
    canvas->Canvas().CopyMode = SRCCOPY;
    // The list starts with no selection, which makes the 3 below the work of the draw.
    EXPECT_EQ(list_.SelectedIndex(), -1);
    list_.DrawTexture(canvas->Canvas(), 3);
    EXPECT_EQ(list_.SelectedIndex(), 3);
    EXPECT_EQ(canvas->Canvas().CopyMode, SRCPAINT);
    // The library's pictures are only read.
    EXPECT_EQ(hand_.lib.FindResource("mask", "bmp")->KeptObject() != nullptr, true);
    EXPECT_EQ(list_.Mask()->GetBitmap()->Pixel(1, 1), clWhite);
    EXPECT_EQ(list_.GetTexture(3).GetBitmap()->Pixel(1, 1), kTexel);
}

TEST_F(DrawTextureTest, AnIndexOutsideTheTexturesChangesNothing) {
    Put("mask", Solid(2, 2, clBlack));
    Put("tex0", Solid(2, 2, kTexel));
    auto canvas = Solid(2, 2, kScene);
    canvas->Canvas().CopyMode = SRCCOPY;
    // A valid draw first moves the selection from -1 to 0, so that the checks below can tell an
    // unchanged selection from a reset one. It also paints the canvas and leaves SRCPAINT, hence
    // the fresh canvas after it.
    list_.DrawTexture(canvas->Canvas(), 0);
    canvas = Solid(2, 2, kScene);
    canvas->Canvas().CopyMode = SRCCOPY;
    // Both neighbours of the valid range 0 to 3, then the extremes of int.
    for (int index : {-1, 4, INT_MIN, INT_MAX}) {
        try {
            list_.DrawTexture(canvas->Canvas(), index);
            // Reached when the draw does not throw; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << index;
        } catch (const ErilImageData& e) {
            EXPECT_EQ(e.Message(), "Index out of bounds");
        }
        EXPECT_EQ(list_.SelectedIndex(), 0);
        EXPECT_EQ(canvas->Canvas().CopyMode, SRCCOPY);
        EXPECT_EQ(Difference(*canvas, *Solid(2, 2, kScene)), "");
    }

    // With no textures even index 0 is out of range. The mask item is set, so the error cannot
    // come from a missing mask, and the selection left at -1 shows that the check runs before the
    // index is stored.
    TMaskedImageList empty;
    empty.SetMask(CreateImageDataItem("mask", "bmp", ""));
    for (int index : {-1, 0, 1}) {
        EXPECT_THROW(empty.DrawTexture(canvas->Canvas(), index), ErilImageData);
    }
    EXPECT_EQ(empty.SelectedIndex(), -1);
}

TEST_F(DrawTextureTest, AFailingPictureLeavesTheCanvasButNotTheSelection) {
    Put("mask", Solid(2, 2, clBlack));
    hand_.Put("tex1", "bmp", std::make_unique<TStringList>());  // decodes to text lines
    hand_.PutUndefined("tex2", "bmp");                          // has no data
    struct Case {
        int index;
        const char* message;
    };
    // The mask's picture is good here, so the failure comes from the texture's GetBitmap.
    // BeginDraw has stored the index by then but not yet changed the copy mode, which is why the
    // selection moves while SRCCOPY stays.
    for (const Case& c : {Case{1, "Invalid class typecast"}, Case{2, "Resource not defined"}}) {
        auto canvas = Solid(2, 2, kScene);
        canvas->Canvas().CopyMode = SRCCOPY;
        try {
            list_.DrawTexture(canvas->Canvas(), c.index);
            // The two failures are of different classes, so the handler takes their common base
            // and tells them apart by message.
            ADD_FAILURE() << "no error for " << c.index;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(list_.SelectedIndex(), c.index);
        EXPECT_EQ(canvas->Canvas().CopyMode, SRCCOPY);
        EXPECT_EQ(Difference(*canvas, *Solid(2, 2, kScene)), "");
    }
    // The same through the mask.
    hand_.Put("mask", "bmp", std::make_unique<TStringList>());
    // The texture is good this time, which leaves the mask as the one source of the error.
    Put("tex0", Solid(2, 2, kTexel));
    auto canvas = Solid(2, 2, kScene);
    EXPECT_THROW(list_.DrawTexture(canvas->Canvas(), 0), EInvalidCast);
    EXPECT_EQ(list_.SelectedIndex(), 0);
    EXPECT_EQ(Difference(*canvas, *Solid(2, 2, kScene)), "");
}

TEST_F(DrawTextureTest, ALayerWithoutMaskItemRefusesToDraw) {
    TMaskedImageList bare;
    // The texture makes index 0 valid, so the draw gets past the index check and fails on the
    // missing mask. That check still precedes the selection, which stays at -1.
    bare.AddTexture(CreateImageDataItem("tex0", "bmp", ""));
    auto canvas = Solid(2, 2, kScene);
    EXPECT_THROW(bare.DrawTexture(canvas->Canvas(), 0), ErilImageData);
    EXPECT_EQ(bare.SelectedIndex(), -1);
}

// The one-pass composition against the three raster operations, over random sizes, origins
// (also off the canvas on every side) and pixel values (the unused high byte included).
TEST_F(DrawTextureTest, OnePassMatchesThreeRasterOperations) {
    // A fixed seed repeats the same rounds on each run with the same standard library, so the
    // round number in a failure message can be found again.
    std::mt19937 random(20240611);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto randomBitmap = [&](int w, int h, bool blackAndWhite) {
        auto b = std::make_unique<TBitmap>();
        b->SetSize(w, h);
        for (std::size_t i = 0; i < b->PixelCount(); ++i) {
            const auto r = static_cast<std::uint32_t>(random());
            // Either whole colours, 0 or kColorBits, or all 32 random bits, so that mixed masks
            // and stray top bytes are tried as well.
            b->Pixels()[i] = blackAndWhite ? (r & 1 ? kColorBits : 0u) : r;
        }
        return b;
    };
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // Sizes start at 0, which brings in empty canvases, masks and textures. The texture may be
        // smaller or larger than the mask in either direction.
        const int cw = pick(0, 24), ch = pick(0, 24);
        const int mw = pick(0, 20), mh = pick(0, 20);
        const int tw = pick(0, 26), th = pick(0, 26);
        const bool textured = pick(0, 9) != 0;
        // Reaches three pixels past a mere touch on each side. With a mask 20 wide and a canvas 24
        // wide, X runs from -23, where the mask ends at column -3, to 27.
        TPoint origin{pick(-mw - 3, cw + 3), pick(-mh - 3, ch + 3)};
        // About one round in 31 moves X to within five of an int limit, where adding the mask's
        // width could overflow.
        if (pick(0, 30) == 0) {
            origin.X = pick(0, 1) != 0 ? INT_MIN + pick(0, 5) : INT_MAX - pick(0, 5);
        }
        list_.SetMaskOrigin(origin);
        const TBitmap* mask = Put("mask", randomBitmap(mw, mh, pick(0, 1) == 0));
        const TBitmap* texture = Put("tex1", randomBitmap(tw, th, false));
        // Without a texture picture the item names nothing the library has.
        list_.GetTexture(1).SetImageName(textured ? "tex1" : "absent");
        // The reference has to see what the list sees: for a name the library lacks, that is no
        // texture at all.
        if (!textured) {
            texture = nullptr;
        }
        auto canvas = randomBitmap(cw, ch, false);
        canvas->Canvas().CopyMode = SRCCOPY;
        auto expected = Copy(*canvas);
        const auto before = Copy(*canvas);
        const auto maskBefore = Copy(*mask);
        // The handlers are attached after the copies are made, so the counts cover the drawing
        // alone.
        int changes = 0, expectedChanges = 0;
        canvas->OnChange = [&] { ++changes; };
        expected->OnChange = [&] { ++expectedChanges; };

        const TRect changed = list_.DrawTexture(canvas->Canvas(), 1);
        // The mask is passed twice because BeginDraw also asks the same item again for the
        // and-pass.
        ComposeInThreePasses(expected->Canvas(), origin, mask, texture, mask);

        // ASSERT ends the test at the first mismatch, with the sizes and origin needed to rebuild
        // the case, instead of repeating it over the remaining rounds.
        ASSERT_EQ(Difference(*canvas, *expected), "")
            << cw << "x" << ch << " mask " << mw << "x" << mh << " texture " << tw << "x" << th
            << (textured ? "" : " (none)") << " at " << origin.X << "," << origin.Y;
        EXPECT_EQ(canvas->Canvas().CopyMode, SRCPAINT);
        EXPECT_EQ(changes, expectedChanges);
        EXPECT_EQ(list_.SelectedIndex(), 1);
        EXPECT_EQ(Difference(*mask, *maskBefore), "");
        // Every changed pixel lies in the rectangle reported, which lies on the canvas.
        EXPECT_TRUE(changed.Left >= 0 && changed.Top >= 0 && changed.Right <= cw &&
                    changed.Bottom <= ch);
        // The rectangle may be larger than the set of pixels that really changed, but a change
        // outside it would be lost to a caller that copies on just that part.
        for (int y = 0; y < ch; ++y) {
            for (int x = 0; x < cw; ++x) {
                const bool in = x >= changed.Left && x < changed.Right && y >= changed.Top &&
                                y < changed.Bottom;
                if (!in) {
                    ASSERT_EQ(canvas->Pixel(x, y), before->Pixel(x, y)) << x << "," << y;
                }
            }
        }
    }
}

// When the canvas is one of the pictures, or the mask asked for again is another bitmap,
// the composition still gives the three operations' result.
TEST(ComposeThroughMask, AliasedPicturesGiveTheThreeOperationsResult) {
    auto pattern = [](int w, int h, std::uint32_t seed) {
        auto b = std::make_unique<TBitmap>();
        b->SetSize(w, h);
        for (std::size_t i = 0; i < b->PixelCount(); ++i) {
            // Unsigned arithmetic wraps, and an odd factor gives each index a different value, so
            // a read from the wrong position shows up. Index 0 yields the seed itself.
            b->Pixels()[i] = (std::uint32_t(i) * 2654435761u) ^ seed;
        }
        return b;
    };
    struct Case {
        const char* what;
        TPoint origin;
    };
    // At 0,0 each canvas pixel is its own source. Shifted by {2, -1}, canvas pixel (4, 0) draws
    // from (2, 1), which in the aliased cases belongs to the same bitmap and is rewritten too.
    for (const Case& c : {Case{"at 0,0", {0, 0}}, Case{"shifted", {2, -1}}}) {
        SCOPED_TRACE(c.what);
        // The canvas is the mask.
        auto mask = pattern(6, 5, 0x1234);
        auto texture = pattern(4, 6, 0xF0F0F0);
        // Worked out before the call, since the composition overwrites the mask it reads.
        auto expected = ComposedByFormula(*mask, c.origin, *mask, *texture, *mask);
        ComposeThroughMask(mask->Canvas(), c.origin, mask.get(), texture.get(), mask.get());
        EXPECT_EQ(Difference(*mask, *expected), "");

        // The canvas is the texture.
        mask = pattern(5, 5, 0x00FF00);
        texture = pattern(6, 4, 0xABCDEF);
        // The texture is passed as the canvas's earlier state too, so this must also come before
        // the draw.
        expected = ComposedByFormula(*texture, c.origin, *mask, *texture, *mask);
        ComposeThroughMask(texture->Canvas(), c.origin, mask.get(), texture.get(), mask.get());
        EXPECT_EQ(Difference(*texture, *expected), "");

        // The second mask differs from the first: the and-pass uses the second.
        auto canvas = pattern(7, 7, 0x777777);
        auto andMask = pattern(3, 3, 0x0F0F0F);
        // The texture is the 6 x 4 bitmap just drawn on, and the mask is still the 5 x 5 one. At
        // origin 0,0 pixel (3, 3) lies beyond the 3 x 3 andMask, so it becomes S OR (T AND NOT M);
        // pixel (3, 4) is beyond the texture as well and becomes S OR M.
        expected = ComposedByFormula(*canvas, c.origin, *mask, *texture, *andMask);
        ComposeThroughMask(canvas->Canvas(), c.origin, mask.get(), texture.get(), andMask.get());
        EXPECT_EQ(Difference(*canvas, *expected), "");
        EXPECT_EQ(canvas->Canvas().CopyMode, SRCPAINT);
    }
}
