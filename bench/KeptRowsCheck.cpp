// The JPEG and PNG runs of a library checked and counted, in one process on one thread as a
// worker of decorrender --all makes them: the designs in the run's order through one
// ReusingJpegEncoder, then through one ReusingPngEncoder (the fast level). Prints, for each,
// how many rows (or bands) were coded and copied and how many pictures composed; then, for
// a spread of the designs (every STEP-th of the order), compares each file with a plain
// compression of the same picture: for JPEG one without restart markers (libjpeg's
// defaults at the same quality), decoded pixel for pixel with libjpeg's warnings counted;
// for PNG EncodePng at the same level, both decoded by libpng against the picture. And the
// files' sizes against the plain ones.
//
//   bench_kept_rows LIB [STEP]     STEP: default 10

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "bench/BenchToolMain.h"
#include "codec/PictureEncoders.h"
#include "codec/PictureFormat.h"
#include "codec/ReusingJpegEncoder.h"
#include "codec/ReusingPngEncoder.h"
#include "codec/reference/LibjpegReference.h"
#include "platform/graphics/Bitmap.h"
#include "scene/DesignComposer.h"
#include "tools/render/BatchRender.h"
#include "tools/render/Combinations.h"
#include "tools/render/RenderOrder.h"

namespace {

using namespace codec;
using namespace render;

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

// Whether libpng reads the file, without a warning, as exactly the picture's pixels.
bool PngHolds(const std::vector<std::uint8_t>& file, const TBitmap& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0) {
        return false;
    }
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(std::size_t{image.width} * image.height);
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0 ||
        image.warning_or_error != 0 || pixels.size() != picture.PixelCount()) {
        return false;
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if ((pixels[i] & 0xFFFFFFu) != picture.Pixels()[i]) {
            return false;
        }
    }
    return true;
}

// What a run of one format comes to.
struct Tally {
    std::int64_t composed = 0;
    std::int64_t checked = 0;
    std::int64_t faults = 0;  // files that decode wrongly, or with warnings
    double ours = 0;
    double plain = 0;
    double worst = 0;

    void Sizes(std::size_t file, std::size_t reference) {
        ours += static_cast<double>(file);
        plain += static_cast<double>(reference);
        worst = std::max(worst, static_cast<double>(file) / static_cast<double>(reference));
        ++checked;
    }
    void Print(const std::string& against, int step) const {
        std::cout << "  " << checked << " designs (every " << step << "th) against " << against
                  << ": " << faults << " wrong or warned; files larger by "
                  << 100 * (ours / plain - 1) << " % on the whole, " << 100 * (worst - 1)
                  << " % at most\n";
    }
};

// The designs of order through encoder, composing with a composer of its own, and check(k,
// file) on every step-th.
template <typename Encoder, typename Check>
Tally Run(const SceneLibrary& library, const Combinations& combinations,
          const std::vector<std::int64_t>& order, Encoder& encoder, int step, Check check) {
    const TBitmap& base = library.BasePicture();
    scene::DesignComposer composer(library.Description(), &library.Collection(), base);
    Tally tally;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::int64_t index = order[k];
        const std::vector<std::uint8_t>& file =
            encoder.Encode(base.Width(), base.Height(),
                           KeyedSurfacesOf(library, combinations, index), [&]() -> const TBitmap& {
                               ++tally.composed;
                               return composer.Compose(combinations.DesignAt(index));
                           });
        if (k % static_cast<std::size_t>(step) == 0) {
            check(index, file, tally);
        }
    }
    return tally;
}

}  // namespace

int main(int argc, char** argv) {
    return RunBenchTool("bench_kept_rows", "LIB [STEP]", argc, 1, 2, [&]() -> int {
        const SceneLibrary library(argv[1]);
        const Combinations combinations(library);
        const int step = argc == 3 ? std::stoi(argv[2]) : 10;
        const int quality = EncodeSettings{}.quality;
        const TBitmap& base = library.BasePicture();
        const std::size_t picture = base.PixelCount() * sizeof(std::uint32_t);
        scene::DesignComposer fresh(library.Description(), &library.Collection(), base);
        const std::vector<std::int64_t> order = RenderOrder(
            combinations.Finishes(), SurfaceCosts(library, true), {0, combinations.Count()});
        std::cout << "rows of 16 pixels each surface's mask reaches:";
        for (const std::int64_t cost : SurfaceCosts(library, true)) {
            std::cout << " " << cost;
        }
        std::cout << "; " << order.size() << " designs in the run's order\n";

        ReusingJpegEncoder jpeg(quality, JpegChroma::Half, picture);
        const Tally jpegs =
            Run(library, combinations, order, jpeg, step,
                [&](std::int64_t index, const std::vector<std::uint8_t>& file, Tally& tally) {
                    const TBitmap& shown = fresh.Compose(combinations.DesignAt(index));
                    const std::vector<std::uint8_t> reference = codec::reference::EncodeJpegSamples(
                        shown.Width(), shown.Height(), codec::reference::JpegKind::Rgb,
                        RgbOf(shown), quality);
                    long ours = 0;
                    long theirs = 0;
                    const bool same = codec::reference::DecodeJpegToRgb(file, &ours) ==
                                      codec::reference::DecodeJpegToRgb(reference, &theirs);
                    tally.faults += same && ours == 0 && theirs == 0 ? 0 : 1;
                    tally.Sizes(file.size(), reference.size());
                });
        std::cout << "JPEG: " << jpeg.CodedRows() << " of " << jpeg.CodedRows() + jpeg.CopiedRows()
                  << " MCU rows coded, " << jpegs.composed << " pictures composed\n";
        jpegs.Print("a plain compression without restart markers", step);

        ReusingPngEncoder png(kFastPngLevel, 2 * picture);
        const Tally pngs =
            Run(library, combinations, order, png, step,
                [&](std::int64_t index, const std::vector<std::uint8_t>& file, Tally& tally) {
                    const TBitmap& shown = fresh.Compose(combinations.DesignAt(index));
                    const std::vector<std::uint8_t> reference = EncodePng(shown, kFastPngLevel);
                    tally.faults += PngHolds(file, shown) && PngHolds(reference, shown) ? 0 : 1;
                    tally.Sizes(file.size(), reference.size());
                });
        std::cout << "PNG: " << png.CodedBands() << " of " << png.CodedBands() + png.CopiedBands()
                  << " bands coded, " << pngs.composed << " pictures composed\n";
        pngs.Print("EncodePng at the fast level", step);
        return jpegs.faults == 0 && pngs.faults == 0 ? 0 : 1;
    });
}
