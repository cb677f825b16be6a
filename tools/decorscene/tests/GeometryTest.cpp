// Where the finishes land: perspective, rotation and grout against geometry known exactly.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "SceneTestFolder.h"

namespace {

// The floor's homography, millimetres to pixels: X along the near edge, Y into the room.
constexpr std::array<double, 9> kFloor = {0.28, 0.248, 60, 0, -0.048, 290, 0, 0.0012, 1};

struct Pt {
    double x;
    double y;
};

Pt Project(double X, double Y) {
    const auto& m = kFloor;
    const double w = m[6] * X + m[7] * Y + m[8];
    return {(m[0] * X + m[1] * Y + m[2]) / w, (m[3] * X + m[4] * Y + m[5]) / w};
}

std::string Corners(double w, double h) {
    std::string text = "corners = [";
    const Pt corners[] = {Project(0, 0), Project(w, 0), Project(w, h), Project(0, h)};
    for (const Pt& p : corners) {
        char point[80];
        std::snprintf(point, sizeof point, "[%.9f, %.9f], ", p.x, p.y);
        text += point;
    }
    return text + "]\n";
}

// Linear light of a grey pixel (its green channel).
double At(const TBitmap& b, int x, int y) {
    return Linear(GreenOf(b.Pixel(x, y)));
}

// Where the light crosses `mid` between two neighbouring samples a (at 0) and b (at 1).
double Crossing(double a, double b, double mid) {
    return (mid - a) / (b - a);
}

// A least-squares line v = c0 + c1 u through the points.
std::pair<double, double> FitLine(const std::vector<Pt>& points) {
    double su = 0, sv = 0, suu = 0, suv = 0;
    for (const Pt& p : points) {
        su += p.x;
        sv += p.y;
        suu += p.x * p.x;
        suv += p.x * p.y;
    }
    const double n = static_cast<double>(points.size());
    const double c1 = (n * suv - su * sv) / (n * suu - su * su);
    return {(sv - c1 * su) / n, c1};
}

class DecorSceneGeometry : public SceneTestFolder {
  protected:
    // A plain white swatch, and a flat front at 1 mm a pixel with the given finish keys.
    std::unique_ptr<TBitmap> FlatFront(double mmPerPixel, const std::string& finish,
                                       int side = 120) {
        Picture("room.bmp", side, side, [](int, int) { return RGB(128, 128, 128); });
        Picture("mask.bmp", side, side, [](int, int) { return clBlack; });
        Picture("white.bmp", 8, 8, [](int, int) { return clWhite; });
        const std::string lib = Build(
            "photograph = \"room.bmp\"\nlossless = true\n[[surface]]\nname = \"Front\"\n"
            "mask = \"mask.bmp\"\nmm-per-pixel = " +
            std::to_string(mmPerPixel) +
            "\nshading = 0\n[[surface.finish]]\nswatch = \"white.bmp\"\ngrout-colour = "
            "\"#000000\"\n" +
            finish);
        return Resource(lib, "surface1-texture1", "bmp");
    }
};

}  // namespace

TEST_F(DecorSceneGeometry, CheckerCornersLandWhereTheHomographyPutsThem) {
    Picture("room.bmp", 400, 300, [](int, int) { return RGB(128, 128, 128); });
    Picture("mask.bmp", 400, 300, [](int, int) { return clBlack; });
    // 2 x 2 squares of 32 texels; the swatch is 200 mm, so a square is 100 mm.
    Picture("checker.bmp", 64, 64,
            [](int x, int y) { return (x < 32) == (y < 32) ? clBlack : clWhite; });
    const std::string lib = Build(
        "photograph = \"room.bmp\"\nlossless = true\n[[surface]]\nname = \"Floor\"\n"
        "mask = \"mask.bmp\"\n" +
        Corners(1000, 1000) +
        "size = [1000, 1000]\n[[surface.finish]]\nswatch = \"checker.bmp\"\n"
        "size = [200, 200]\n");
    const auto texture = Resource(lib, "surface1-texture1", "bmp");
    const TBitmap& t = *texture;
    ASSERT_EQ(t.Width(), 400);
    ASSERT_EQ(t.Height(), 300);
    const double mid = 0.5 * (Linear(0) + Linear(255));
    for (int i = 2; i <= 8; ++i) {
        for (int j = 2; j <= 8; ++j) {
            SCOPED_TRACE(testing::Message() << "corner at " << 100 * i << ", " << 100 * j << " mm");
            const Pt p = Project(100 * i, 100 * j);
            // The edge along Y (X = 100 i) crosses rows above and below the corner.
            const Pt a = Project(100 * i, 100 * j - 50);
            const Pt b = Project(100 * i, 100 * j + 50);
            std::vector<Pt> alongY;  // (y, x) pairs
            std::vector<Pt> alongX;  // (x, y) pairs
            for (int k : {-3, -2, 2, 3}) {
                const int row = static_cast<int>(std::floor(p.y)) + k;
                const double yc = row + 0.5;
                const double xe = a.x + (b.x - a.x) * (yc - a.y) / (b.y - a.y);
                const int x0 = static_cast<int>(std::floor(xe - 0.5));
                for (int x = x0 - 2; x <= x0 + 2; ++x) {
                    const double l = At(t, x, row);
                    const double r = At(t, x + 1, row);
                    if ((l - mid) * (r - mid) <= 0 && l != r) {
                        alongY.push_back({yc, x + 0.5 + Crossing(l, r, mid)});
                        break;
                    }
                }
                const int column = static_cast<int>(std::floor(p.x)) + k;
                const double xc = column + 0.5;
                const Pt c = Project(100 * i - 50, 100 * j);
                const Pt d = Project(100 * i + 50, 100 * j);
                const double ye = c.y + (d.y - c.y) * (xc - c.x) / (d.x - c.x);
                const int y0 = static_cast<int>(std::floor(ye - 0.5));
                for (int y = y0 - 2; y <= y0 + 2; ++y) {
                    const double u = At(t, column, y);
                    const double v = At(t, column, y + 1);
                    if ((u - mid) * (v - mid) <= 0 && u != v) {
                        alongX.push_back({xc, y + 0.5 + Crossing(u, v, mid)});
                        break;
                    }
                }
            }
            ASSERT_EQ(alongY.size(), 4u);
            ASSERT_EQ(alongX.size(), 4u);
            const auto [x0, xs] = FitLine(alongY);  // x = x0 + xs y
            const auto [y0, ys] = FitLine(alongX);  // y = y0 + ys x
            const double y = (y0 + ys * x0) / (1 - ys * xs);
            const double x = x0 + xs * y;
            EXPECT_NEAR(x, p.x, 0.5);
            EXPECT_NEAR(y, p.y, 0.5);
        }
    }
}

TEST_F(DecorSceneGeometry, NinetyDegreesIsTheTransposedPattern) {
    // Tiles of 30 x 10 mm with 2 mm joints, at 0.5 mm a pixel: 64 x 24 pixel cells.
    const std::string tiles = "size = [30, 10]\ngrout = 2\n";
    const auto flatPicture = FlatFront(0.5, tiles);
    const auto turnedPicture = FlatFront(0.5, tiles + "rotation = 90\n");
    const TBitmap& flat = *flatPicture;
    const TBitmap& turned = *turnedPicture;
    ASSERT_EQ(flat.Width(), 120);
    ASSERT_EQ(turned.Width(), 120);
    const int n = flat.Width();
    int worst = 0;
    int differences = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // The mask's bottom-left corner is the pattern's origin: X runs right, Y up.
            const int a = GreenOf(turned.Pixel(x, y));
            const int b = GreenOf(flat.Pixel(n - 1 - y, n - 1 - x));
            worst = std::max(worst, std::abs(a - b));
            differences += GreenOf(flat.Pixel(x, y)) != a;
        }
    }
    EXPECT_LE(worst, 1);
    EXPECT_GT(differences, n * n / 10);  // the turn did change the picture
}

TEST_F(DecorSceneGeometry, GroutIsAsWideAsSet) {
    struct Case {
        double mmPerPixel;
        double grout;
    };
    for (const Case c : {Case{1, 7}, Case{0.5, 3}, Case{2, 9}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.grout << " mm at " << c.mmPerPixel << " mm a pixel");
        // Tiles of 40 mm square: a joint crosses every row.
        const auto texture =
            FlatFront(c.mmPerPixel, "size = [40, 40]\ngrout = " + std::to_string(c.grout) + "\n");
        const TBitmap& t = *texture;
        const double cell = (40 + c.grout) / c.mmPerPixel;
        const double joint = c.grout / c.mmPerPixel;
        // A row across the middle of the first row of tiles (Y runs up from the bottom).
        const int row = t.Height() - 1 - static_cast<int>(cell / 2);
        // The first joint along X is centred on x = cell: how dark the pixels about it are,
        // summed, is its width in pixels.
        double width = 0;
        for (int x = static_cast<int>(cell - joint) - 2; x <= static_cast<int>(cell + joint) + 2;
             ++x) {
            width += 1 - At(t, x, row);
        }
        EXPECT_NEAR(width, joint, 1.0);
    }
}

TEST_F(DecorSceneGeometry, EveryLayoutGivesTheJointsTheirShare) {
    // Planks of 20 x 5 mm with 1 mm joints: each piece's cell is 21 x 6 mm, so the joints
    // take 1 - 100 / 126 of the surface whatever the layout, if the pieces neither overlap
    // nor leave gaps.
    const double expected = 1 - 100.0 / 126.0;
    for (const std::string layout : {"straight", "half", "third", "herringbone"}) {
        for (const int rotation : {0, 45}) {
            SCOPED_TRACE(layout + " at " + std::to_string(rotation));
            const auto texture = FlatFront(0.5,
                                           "size = [20, 5]\ngrout = 1\nlayout = \"" + layout +
                                               "\"\nrotation = " + std::to_string(rotation) + "\n",
                                           300);
            double dark = 0;
            for (int y = 0; y < texture->Height(); ++y) {
                for (int x = 0; x < texture->Width(); ++x) {
                    dark += 1 - At(*texture, x, y);
                }
            }
            EXPECT_NEAR(dark / static_cast<double>(texture->PixelCount()), expected, 0.01);
        }
    }
}
