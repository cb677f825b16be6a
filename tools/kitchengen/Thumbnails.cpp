#include "tools/kitchengen/Thumbnails.h"

#include "tools/kitchengen/KitchenGeometry.h"
#include "tools/kitchengen/Layouts.h"
#include "tools/kitchengen/Lighting.h"

namespace kitchen::gen {

namespace {

// The material at swatch point (x, y), laid as on the surface, seen from straight ahead.
Rgb SwatchAlbedo(Surface s, const Material& m, double x, double y) {
    switch (s) {
        case Surface::Countertop: {
            constexpr double kScale = 1.2;  // pixels per cm
            const LaidPoint laid = LayWorktop(m, x / kScale + 40.0, y / kScale + camera::kFrontZ,
                                              1.0 / kScale, 1.0 / kScale);
            return Mix(Albedo(m, laid.point), m.joint, laid.joint);
        }
        case Surface::Floor: {
            // Wide enough to show several planks or tiles and their joints.
            const double scale = m.pieceWidth > 0 && m.pieceWidth < 20 ? 1.1 : 0.75;
            const double fp = 1.0 / scale;
            const LaidPoint laid = LayFloor(m, x / scale - 11.0, y / scale + 130.0, fp, fp);
            const Rgb albedo = Albedo(m, laid.point) * (1.0 - 0.12 * Falloff(laid.point.edge, 0.6));
            return Mix(albedo, m.joint, laid.joint);
        }
        case Surface::Cabinet:
        case Surface::None:
            break;
    }
    constexpr double kScale = 1.3;
    SurfacePoint p;
    p.footprint = 1.0 / kScale;
    p.footprintV = 1.0 / kScale;
    if (FamilyOf(m.look) == Family::Wood) {
        p.piece = 17;  // one board, grain upright as on a door
        p.u = y / kScale;
        p.v = (x - 0.5 * kThumbnailWidth) / kScale;
    } else {
        p.u = x / kScale + 60.0;
        p.v = y / kScale + 150.0;
    }
    return Albedo(m, p);
}

// Soft studio light from the top left, a sheen on glossy finishes, and a slight bevel at
// the swatch's rim.
Rgb SwatchSample(Surface s, const Material& m, double x, double y) {
    const Rgb albedo = SwatchAlbedo(s, m, x, y);
    double light = 1.04 - 0.1 * (x / kThumbnailWidth) - 0.1 * (y / kThumbnailHeight);
    if (x < 1.0 || y < 1.0) {
        light *= 1.1;
    } else if (x >= kThumbnailWidth - 1.0 || y >= kThumbnailHeight - 1.0) {
        light *= 0.82;
    }
    const double dx = x - 16.0;
    const double dy = y - 11.0;
    const double sheen = (0.06 + 0.3 * m.gloss) * Falloff(std::sqrt(dx * dx + dy * dy), 22.0);
    return albedo * kRoomLight * light + kReflection * (m.gloss * sheen);
}

}  // namespace

void RenderThumbnail(Surface s, const Material& m, TBitmap& thumbnail) {
    thumbnail.SetSize(kThumbnailWidth, kThumbnailHeight);
    scene::PaintThumbnail(thumbnail, [&](int x, int y) {
        Rgb sum;
        for (int j = 0; j < 2; ++j) {
            for (int i = 0; i < 2; ++i) {
                sum += SwatchSample(s, m, x + 0.25 + 0.5 * i, y + 0.25 + 0.5 * j);
            }
        }
        return ToColor(sum * 0.25);
    });
}

}  // namespace kitchen::gen
