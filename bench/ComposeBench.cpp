// The scene composition against one memcpy of the scene and against QPainter.
//
// On a 640 x 480 and a 4000 x 3000 scene (mask and texture covering 60 % of it):
//   Memcpy             one memcpy of the scene's pixels
//   ApplyTexture       TRoScene::ApplyTexture: copy in, composition, copy back
//   QPainterApply      the same with QImage (Format_RGB32) and QPainter's raster-op
//                      composition modes, the copies done with memcpy
//   DrawTexture        the composition alone, on the work bitmap
//   QPainterCompose    the same with QPainter
//   ThreeCanvasPasses  the composition as three plain canvas raster operations
// CPU time is the whole process's (QPainter spreads large fills over worker threads), so
// it stays comparable on a machine that others load; each benchmark is repeated and the
// ratios printed at the end use the fastest repetition.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/FastestRepetition.h"
#include "imglib/MaskComposition.h"
#include "imglib/RoScene.h"
#include "platform/graphics/Picture.h"
#include "reslib/ResourceCollection.h"

namespace {

struct Size {
    int width;
    int height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

constexpr Size kSizes[] = {{640, 480}, {4000, 3000}};

// A repeatable pixel pattern.
std::uint32_t PatternPixel(int x, int y, std::uint32_t seed) {
    // Unsigned products wrap, so the hash is defined for every position. Clearing the top byte
    // leaves plain colour bits, which SameResult relies on when it compares whole pixels.
    return (std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 40503u ^ seed) & 0x00FFFFFF;
}

void FillPattern(TBitmap& b, int w, int h, std::uint32_t seed) {
    b.SetSizeForOverwrite(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            b.ScanLine(y)[x] = PatternPixel(x, y, seed);
        }
    }
}

// A surface's mask: black inside an ellipse, white around it.
void FillMask(TBitmap& b, int w, int h) {
    b.SetSizeForOverwrite(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distances from the centre in units of the half axes: with w = 496, x = 0 gives -1
            // and x = 248 gives 0, so the ellipse touches the edges of the mask.
            const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            b.ScanLine(y)[x] = dx * dx + dy * dy <= 1.0 ? 0x000000 : 0xFFFFFF;
        }
    }
}

QImage ToQImage(const TBitmap& b) {
    QImage image(b.Width(), b.Height(), QImage::Format_RGB32);
    for (int y = 0; y < b.Height(); ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < b.Width(); ++x) {
            // Format_RGB32 expects 0xFF in the top byte, which the bitmap's pixels leave at zero.
            line[x] = 0xFF000000u | b.ScanLine(y)[x];
        }
    }
    return image;
}

void CopyImage(QImage& dest, const QImage& source) {
    // The byte count comes from the source alone, so both images must have the same size and
    // format.
    std::memcpy(dest.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
}

// One scene with one layer of one texture, the pictures handed to the library already
// decoded, and the same pictures as QImages.
struct Setup {
    explicit Setup(Size size) {
        // Scaling each side by the square root of 0.6 makes the area 60 %: 640 x 480 gives a 496 x
        // 372 mask, centred at (72, 54).
        const int mw = static_cast<int>(std::lround(size.width * std::sqrt(0.6)));
        const int mh = static_cast<int>(std::lround(size.height * std::sqrt(0.6)));
        origin = {(size.width - mw) / 2, (size.height - mh) / 2};

        auto base = std::make_unique<TBitmap>();
        FillPattern(*base, size.width, size.height, 0x123456);
        auto mask = std::make_unique<TBitmap>();
        FillMask(*mask, mw, mh);
        auto texture = std::make_unique<TBitmap>();
        FillPattern(*texture, mw, mh, 0xABCDEF);

        target.Bitmap().Assign(base.get());
        qTarget = ToQImage(*base);
        // A plain assignment would share the pixels until the first write; copy() separates them
        // here, so no timed pass pays for that.
        qWork = qTarget.copy();
        qMask = ToQImage(*mask);
        qTexture = ToQImage(*texture);
        qTemp = QImage(mw, mh, QImage::Format_RGB32);
        // Taken before the moves below empty the unique_ptrs. The library's items own the bitmaps
        // from then on, so these pointers are only borrowed.
        maskBitmap = mask.get();
        textureBitmap = texture.get();

        // The names and the type must match the data items created below, which refer to the
        // pictures by them.
        Put("mask", std::move(mask));
        Put("texture", std::move(texture));
        auto list = std::make_unique<TMaskedImageList>();
        list->SetMask(CreateImageDataItem("mask", "bmp", ""));
        list->SetMaskOrigin(origin);
        list->AddTexture(CreateImageDataItem("texture", "bmp", ""));
        scene.SetLibrary(&library);
        scene.SetTarget(&target);
        layer = &scene.GetLayer(scene.AddLayer(std::move(list)));
        // DrawTexture and ThreePasses draw straight on the work bitmap, so it gets the scene's
        // size and pixels here.
        scene.WorkBitmap().Assign(&target.Bitmap());

        // Filling both buffers touches their memory now, which keeps first-use page faults out of
        // the memcpy timing.
        source.assign(target.Bitmap().PixelCount(), 0x00808080);
        dest.assign(source.size(), 0);
    }

    void Put(const std::string& name, std::unique_ptr<TBitmap> bitmap) {
        TzrResourceItem& item = library.Add();
        item.SetResName(name);
        item.SetResType("bmp");
        item.SetResObject(std::move(bitmap));
    }

    // Selects between texture and scene with bitwise operations. Where the mask is black, qTemp
    // keeps the texture, the AND clears the scene and the OR puts the texture in. Where it is
    // white, qTemp becomes black, the AND keeps the scene and the OR changes nothing.
    void QtCompose() {
        CopyImage(qTemp, qMask);
        {
            // The inner scope ends this painter before qTemp is used as a source below.
            QPainter temp(&qTemp);
            temp.setCompositionMode(QPainter::RasterOp_SourceAndNotDestination);
            temp.drawImage(0, 0, qTexture);
        }
        QPainter work(&qWork);
        work.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        work.drawImage(origin.X, origin.Y, qMask);
        work.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        work.drawImage(origin.X, origin.Y, qTemp);
    }

    // Copies in, composes and copies back, as ApplyTexture is measured. Running it again on its
    // own result gives the same picture, so repeated iterations do equal work.
    void QtApply() {
        CopyImage(qWork, qTarget);
        QtCompose();
        CopyImage(qTarget, qWork);
    }

    void ThreePasses() {
        ComposeInThreePasses(scene.WorkBitmap().Canvas(), origin, maskBitmap, textureBitmap,
                             maskBitmap);
    }

    // Both ways must give the same picture, or the comparison means nothing.
    bool SameResult() {
        // Both calls write to their targets, so the benchmarks start from an already textured
        // scene.
        scene.ApplyTexture(*layer, 0);
        QtApply();
        const TBitmap& ours = target.Bitmap();
        for (int y = 0; y < ours.Height(); ++y) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(qTarget.constScanLine(y));
            for (int x = 0; x < ours.Width(); ++x) {
                // Only Qt's alpha byte is masked off; our pixel is compared whole and must have a
                // zero top byte.
                if ((line[x] & 0x00FFFFFF) != ours.ScanLine(y)[x]) {
                    std::fprintf(stderr, "QPainter result differs at (%d, %d)\n", x, y);
                    return false;
                }
            }
        }
        return true;
    }

    // The scene is given pointers to the library and the target, so it is declared after them and
    // destroyed first.
    TzrResourceCollection library;
    TPicture target;
    TRoScene scene;
    // Points to the layer inside the scene, which owns it.
    TMaskedImageList* layer = nullptr;
    const TBitmap* maskBitmap = nullptr;
    const TBitmap* textureBitmap = nullptr;
    TPoint origin;
    QImage qTarget, qWork, qMask, qTexture, qTemp;
    std::vector<std::uint32_t> source, dest;
};

Setup& SetupFor(const Size& size) {
    // Built on first use and kept until exit, so all benchmarks of one size share one Setup and
    // its changed pictures. The unique_ptr keeps its address fixed, which the scene's pointers to
    // its members need.
    static std::map<std::string, std::unique_ptr<Setup>> setups;
    auto& setup = setups[size.Name()];
    if (!setup) {
        setup = std::make_unique<Setup>(size);
    }
    return *setup;
}

template <typename Body>
void Add(const std::string& name, const Size& size, Body body) {
    RepeatedForTheFastest(benchmark::RegisterBenchmark((name + "/" + size.Name()).c_str(),
                                                       [size, body](benchmark::State& state) {
                                                           Setup& s = SetupFor(size);
                                                           for (auto _ : state) {
                                                               body(s);
                                                               benchmark::ClobberMemory();
                                                           }
                                                       }),
                          5);
}

void Register(const Size& size) {
    Add("Memcpy", size, [](Setup& s) {
        std::memcpy(s.dest.data(), s.source.data(), s.source.size() * sizeof(std::uint32_t));
        // Lets the buffer's address escape; without it the compiler could prove that nobody reads
        // the copy.
        benchmark::DoNotOptimize(s.dest.data());
    });
    Add("ApplyTexture", size, [](Setup& s) { s.scene.ApplyTexture(*s.layer, 0); });
    Add("QPainterApply", size, [](Setup& s) { s.QtApply(); });
    Add("DrawTexture", size,
        [](Setup& s) { s.layer->DrawTexture(s.scene.WorkBitmap().Canvas(), 0); });
    Add("QPainterCompose", size, [](Setup& s) { s.QtCompose(); });
    Add("ThreeCanvasPasses", size, [](Setup& s) { s.ThreePasses(); });
}

void PrintRatios(const FastestReporter& reporter) {
    std::printf("\nRatios, fastest repetition, process CPU time (real time in brackets):\n");
    for (const Size& size : kSizes) {
        auto ratio = [&](const std::string& a, const std::string& b, const char* label,
                         const char* target) {
            const Times ta = reporter.Time(a + "/" + size.Name());
            const Times tb = reporter.Time(b + "/" + size.Name());
            if (ta.cpu <= 0 || tb.cpu <= 0) {
                return;  // one of the two did not run
            }
            std::printf("  %-9s %-34s %6.2f  (%6.2f)  %s\n", size.Name().c_str(), label,
                        ta.cpu / tb.cpu, ta.real / tb.real, target);
        };
        ratio("ApplyTexture", "Memcpy", "ApplyTexture / memcpy", "target <= 3");
        ratio("QPainterApply", "ApplyTexture", "QPainterApply / ApplyTexture", "target >= 10");
        ratio("QPainterCompose", "DrawTexture", "QPainterCompose / DrawTexture", "");
        ratio("ThreeCanvasPasses", "DrawTexture", "ThreeCanvasPasses / DrawTexture", "");
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (const Size& size : kSizes) {
        if (!SetupFor(size).SameResult()) {
            return 1;
        }
        Register(size);
    }
    return RunForTheFastest(argc, argv, PrintRatios);
}
