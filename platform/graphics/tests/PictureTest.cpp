/*
 * Checks that TPicture creates its bitmap on first request, keeps it, and passes on that bitmap's
 * changes.
 */
#include "platform/graphics/Picture.h"

#include <gtest/gtest.h>

TEST(Picture, GivesANewEmptyBitmapWhenItHoldsNone) {
    TPicture p;
    EXPECT_FALSE(p.HasBitmap());
    TBitmap& b = p.Bitmap();
    EXPECT_TRUE(p.HasBitmap());
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(&p.Bitmap(), &b);
}

TEST(Picture, NotifiesEveryChangeOfItsBitmap) {
    TPicture p;
    int changes = 0;
    p.OnChange = [&] { ++changes; };
    TBitmap& b = p.Bitmap();
    // Later counts are relative to this one, so the test leaves open whether creating the bitmap
    // notifies.
    const int afterCreate = changes;
    TBitmap other;
    other.SetSize(2, 2);
    b.Assign(&other);
    EXPECT_EQ(changes, afterCreate + 1);
    b.Canvas().FillRect({0, 0, 1, 1});
    EXPECT_EQ(changes, afterCreate + 2);
    p.Clear();
    EXPECT_EQ(changes, afterCreate + 3);
    EXPECT_EQ(p.Width(), 0);
}
