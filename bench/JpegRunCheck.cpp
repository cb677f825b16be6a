// The JPEG run of a library checked and counted, in one process on one thread as a worker of
// decorrender --all does it: the designs in the run's order through one ReusingJpegEncoder.
// Prints how many MCU rows were coded and copied and how many pictures composed; then, for
// a spread of the designs (every STEP-th of the order), decodes the file and a plain libjpeg
// compression of the same picture without restart markers (libjpeg's defaults at the same
// quality) and compares them pixel for pixel, counts libjpeg's warnings and the files' sizes.
//
//   bench_jpeg_check LIB [STEP]     STEP: default 10

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "scene/DesignComposer.h"
#include "testsupport/JpegCodec.h"
#include "tools/render/BatchRender.h"
#include "tools/render/Combinations.h"
#include "tools/render/PictureFormat.h"
#include "tools/render/RenderOrder.h"
#include "tools/render/ReusingJpegEncoder.h"

namespace {

std::vector<std::uint8_t> RgbOf(const TBitmap& picture) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(picture.PixelCount() * 3);
    for (std::size_t i = 0; i < picture.PixelCount(); ++i) {
        const std::uint32_t p = picture.Pixels()[i];
        rgb.push_back(static_cast<std::uint8_t>(p >> 16));
        rgb.push_back(static_cast<std::uint8_t>(p >> 8));
        rgb.push_back(static_cast<std::uint8_t>(p));
    }
    return rgb;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: bench_jpeg_check LIB [STEP]\n";
        return 2;
    }
    try {
        const SceneLibrary library(argv[1]);
        const Combinations combinations(library);
        const int step = argc == 3 ? std::stoi(argv[2]) : 10;
        const int quality = EncodeSettings{}.quality;
        const TBitmap& base = library.BasePicture();
        scene::DesignComposer composer(library.Description(), &library.Collection(), base);
        scene::DesignComposer fresh(library.Description(), &library.Collection(), base);
        ReusingJpegEncoder encoder(quality, JpegChroma::Half,
                                   base.PixelCount() * sizeof(std::uint32_t));
        const std::vector<std::int64_t> order =
            RenderOrder(combinations.Finishes(), SurfaceCosts(library, PictureFormat::Jpeg),
                        {0, combinations.Count()});
        std::int64_t composed = 0;
        std::int64_t checked = 0;
        std::int64_t differing = 0;
        long warnings = 0;
        double ours = 0;
        double plain = 0;
        double worst = 0;
        for (std::size_t k = 0; k < order.size(); ++k) {
            const std::int64_t index = order[k];
            const std::vector<std::uint8_t>& file = encoder.Encode(
                base.Width(), base.Height(), JpegSurfaceChoices(library, combinations, index),
                [&]() -> const TBitmap& {
                    ++composed;
                    return composer.Compose(combinations.DesignAt(index));
                });
            if (k % static_cast<std::size_t>(step) != 0) {
                continue;
            }
            const TBitmap& picture = fresh.Compose(combinations.DesignAt(index));
            const std::vector<std::uint8_t> reference = EncodeJpeg(
                picture.Width(), picture.Height(), JpegKind::Rgb, RgbOf(picture), quality);
            long ourWarnings = 0;
            long referenceWarnings = 0;
            differing += DecodeJpegToRgb(file, &ourWarnings) !=
                                 DecodeJpegToRgb(reference, &referenceWarnings)
                             ? 1
                             : 0;
            warnings += ourWarnings + referenceWarnings;
            ours += static_cast<double>(file.size());
            plain += static_cast<double>(reference.size());
            worst = std::max(
                worst, static_cast<double>(file.size()) / static_cast<double>(reference.size()));
            ++checked;
        }
        const std::int64_t rows = encoder.CodedRows() + encoder.CopiedRows();
        std::cout << "MCU rows each surface's mask reaches:";
        for (const std::int64_t cost : SurfaceCosts(library, PictureFormat::Jpeg)) {
            std::cout << " " << cost;
        }
        std::cout << "\n"
                  << order.size() << " designs in the run's order: " << encoder.CodedRows()
                  << " of " << rows << " MCU rows coded, " << composed << " pictures composed\n"
                  << checked << " designs (every " << step << "th) against a plain compression "
                  << "without restart markers: " << differing << " decode differently, " << warnings
                  << " warnings from libjpeg; files larger by " << 100 * (ours / plain - 1)
                  << " % on the whole, " << 100 * (worst - 1) << " % at most\n";
        return differing == 0 && warnings == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "bench_jpeg_check: " << e.what() << "\n";
        return 2;
    }
}
