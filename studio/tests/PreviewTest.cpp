#include "studio/Preview.h"

#include <gtest/gtest.h>

#include "studio/Photograph.h"
#include "studio/StudioErrors.h"
#include "studio/tests/SyntheticRoom.h"
#include "tools/decorscene/Manifest.h"
#include "tools/decorscene/Swatch.h"

namespace studio {
namespace {

// The drawn room's floor as a manifest's surface: its picture is the texture's square laid
// through those corners, taken here as 4 x 4 m.
SurfaceSpec FloorOf(cv::Size size, double shading) {
    const double w = size.width;
    const double h = size.height;
    SurfaceSpec spec;
    spec.name = "Floor";
    spec.corners = std::array<PointD, 4>{
        {{0.18 * w, 0.5 * h}, {0.86 * w, 0.53 * h}, {1.35 * w, 1.2 * h}, {-0.4 * w, 1.2 * h}}};
    spec.widthMm = 4000;
    spec.heightMm = 4000;
    spec.shading = shading;
    return spec;
}

struct PreviewRoom {
    testing::Room room = testing::DrawRoom({{2400, 1800}, testing::Floor::kFlat, false, true, 31});
    TBitmap photo;
    PreviewRoom() { BitmapOf(room.photo, photo); }
};

TEST(Preview, LaysAColourOnTheSurfaceAlone) {
    const PreviewRoom r;
    const Preview preview(r.photo, 800);
    ASSERT_DOUBLE_EQ(preview.Scale(), 800.0 / 2400);
    ASSERT_EQ(preview.Picture().Height(), 600);
    FinishSpec paint;
    paint.colour = RGB(40, 90, 200);
    TBitmap out;
    preview.Lay(FloorOf(r.room.photo.size(), 0), r.room.truth, paint, nullptr, out);
    ASSERT_EQ(out.Width(), 800);
    // Well inside the floor, the flat paint; well above it, the photograph.
    EXPECT_EQ(out.Pixel(400, 500), RGB(40, 90, 200));
    EXPECT_EQ(out.Pixel(400, 100), preview.Picture().Pixel(400, 100));
    int changed = 0;
    for (int y = 0; y < 290; ++y) {
        for (int x = 0; x < 800; ++x) {
            changed += out.Pixel(x, y) != preview.Picture().Pixel(x, y);
        }
    }
    EXPECT_EQ(changed, 0);  // the floor begins at y = 300
}

// In the room's light: the shadow across the floor's far edge darkens the finish there.
TEST(Preview, KeepsTheRoomsLight) {
    const PreviewRoom r;
    const Preview preview(r.photo, 800);
    TBitmap swatchPicture;
    swatchPicture.SetSize(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            swatchPicture.SetPixel(x, y,
                                   (x / 32 + y / 32) % 2 ? RGB(200, 200, 200) : RGB(150, 150, 150));
        }
    }
    const Swatch swatch(swatchPicture);
    FinishSpec tiles;
    tiles.swatch = "tiles.png";
    tiles.widthMm = 600;
    tiles.heightMm = 600;
    TBitmap out;
    preview.Lay(FloorOf(r.room.photo.size(), 1), r.room.truth, tiles, &swatch, out);
    const auto mean = [&out](int x0, int y0) {
        double sum = 0;
        for (int y = y0; y < y0 + 20; ++y) {
            for (int x = x0; x < x0 + 20; ++x) {
                sum += GreenOf(out.Pixel(x, y));
            }
        }
        return sum / 400;
    };
    // The shadow's middle lies at (496, 312) of the preview; the lit floor far from it.
    EXPECT_LT(mean(486, 312), 0.8 * mean(100, 480));
    EXPECT_THROW(preview.Lay(FloorOf(r.room.photo.size(), 1), cv::Mat::zeros(10, 10, CV_8U), tiles,
                             &swatch, out),
                 EStudioError);
}

}  // namespace
}  // namespace studio
