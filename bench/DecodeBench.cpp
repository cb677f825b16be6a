// Decoding a 4000 x 3000 picture: our bitmap reader beside Qt's, our JPEG path beside Qt's
// and beside a bare libjpeg loop into a plain buffer. The closing summary gives the ratios
// that matter: our bitmap reader against Qt's (target at most 1.0) and our JPEG path
// against bare libjpeg (target at most 1.15), each into fresh and into reused memory.
// Medians of several repetitions of the process's CPU time are compared (it includes the
// kernel's time for faulting memory in): on a machine shared with other work, wall time
// mostly measures the others. Add --benchmark_enable_random_interleaving=true for more.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchPictures.h"
#include "codec/BmpReader.h"
#include "codec/JpegReader.h"
#include "codec/PictureEncoders.h"
#include "codec/reference/LibjpegReference.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kRepetitions = 5;

struct PictureFiles {
    std::vector<std::uint8_t> bmp;
    std::vector<std::uint8_t> jpeg;
};

const PictureFiles& Pictures() {
    static const PictureFiles pictures = [] {
        TBitmap picture;
        PaintVariedPicture(picture, kWidth, kHeight);
        return PictureFiles{codec::EncodeBmp(picture), codec::EncodeJpeg(picture, 90)};
    }();
    return pictures;
}

void CountPixels(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * std::int64_t{kWidth} * kHeight);
}

// Each decoder runs two ways. Fresh: into new memory every time, as a resource decoded on
// first use gets it; the cost of faulting in that memory is part of it. Warm: into the
// same memory again, which shows the decoding alone.
enum class BitmapReuse { Fresh, Warm };

// Our decoder of a file, into a new bitmap or the same one again.
template <typename Decode>
void Ours(benchmark::State& state, const std::vector<std::uint8_t>& file, BitmapReuse memory,
          Decode decode) {
    TMemoryStream stream(file);
    TBitmap warm;
    for (auto _ : state) {
        stream.SetPosition(0);
        TBitmap fresh;
        TBitmap& bitmap = memory == BitmapReuse::Warm ? warm : fresh;
        decode(stream, bitmap);
        benchmark::DoNotOptimize(bitmap.Pixels());
    }
    CountPixels(state);
}

void BmpOurs(benchmark::State& state, BitmapReuse memory) {
    Ours(state, Pictures().bmp, memory,
         [](TStream& stream, TBitmap& bitmap) { codec::ReadBmp(stream, bitmap); });
}

void JpegOurs(benchmark::State& state, BitmapReuse memory) {
    Ours(state, Pictures().jpeg, memory,
         [](TStream& stream, TBitmap& bitmap) { codec::ReadJpeg(stream, bitmap); });
}

// QImage::loadFromData makes a new image each time; a reader given the image it read
// before reuses that image's memory.
void LoadWithQt(const std::vector<std::uint8_t>& bytes, const char* format, QImage& image) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader(&buffer, format).read(&image);
}

void Qt(benchmark::State& state, const std::vector<std::uint8_t>& bytes, const char* format,
        BitmapReuse memory) {
    QImage warm;
    for (auto _ : state) {
        if (memory == BitmapReuse::Warm) {
            LoadWithQt(bytes, format, warm);
            benchmark::DoNotOptimize(warm.constBits());
        } else {
            QImage image;
            image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), format);
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    CountPixels(state);
}

void BmpQt(benchmark::State& state, BitmapReuse memory) {
    Qt(state, Pictures().bmp, "BMP", memory);
}
void JpegQt(benchmark::State& state, BitmapReuse memory) {
    Qt(state, Pictures().jpeg, "JPEG", memory);
}

constexpr std::size_t kRgbBytes = std::size_t{kWidth} * kHeight * 3;

void JpegBareLibjpeg(benchmark::State& state, BitmapReuse memory) {
    const auto warm = std::make_unique<std::uint8_t[]>(kRgbBytes);
    for (auto _ : state) {
        const auto fresh = memory == BitmapReuse::Fresh
                               ? std::make_unique_for_overwrite<std::uint8_t[]>(kRgbBytes)
                               : nullptr;
        std::uint8_t* rgb = fresh ? fresh.get() : warm.get();
        // libjpeg at its defaults into a plain RGB buffer, several scanlines a call: the least any
        // JPEG decode into memory can cost.
        codec::reference::DecodeJpegToRgbInto(Pictures().jpeg, rgb);
        benchmark::DoNotOptimize(rgb);
    }
    CountPixels(state);
}

// Before timing anything: all three decoders must agree on what they decode.
bool DecodersAgree() {
    TBitmap original;
    PaintVariedPicture(original, kWidth, kHeight);
    TMemoryStream bmpStream(Pictures().bmp);
    TBitmap ours;
    codec::ReadBmp(bmpStream, ours);
    QImage qt;
    LoadWithQt(Pictures().bmp, "BMP", qt);
    qt = qt.convertToFormat(QImage::Format_RGB32);
    if (qt.width() != kWidth || qt.height() != kHeight) {
        std::fprintf(stderr, "Qt cannot read the bitmap\n");
        return false;
    }
    for (int y = 0; y < kHeight; ++y) {
        const auto* qtRow = reinterpret_cast<const std::uint32_t*>(qt.constScanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            if (ours.Pixel(x, y) != original.Pixel(x, y) ||
                (qtRow[x] & kColorBits) != original.Pixel(x, y)) {
                std::fprintf(stderr, "bitmap decodes differ at %d, %d\n", x, y);
                return false;
            }
        }
    }
    TMemoryStream jpegStream(Pictures().jpeg);
    codec::ReadJpeg(jpegStream, ours);
    const auto bare = std::make_unique<std::uint8_t[]>(kRgbBytes);
    codec::reference::DecodeJpegToRgbInto(Pictures().jpeg, bare.get());
    for (std::size_t i = 0; i < ours.PixelCount(); ++i) {
        const std::uint8_t* p = bare.get() + 3 * i;
        if (ours.Pixels()[i] != RGB(p[0], p[1], p[2])) {
            std::fprintf(stderr, "JPEG decodes differ at pixel %zu\n", i);
            return false;
        }
    }
    QImage qtJpeg;
    LoadWithQt(Pictures().jpeg, "JPEG", qtJpeg);
    if (qtJpeg.width() != kWidth || qtJpeg.height() != kHeight) {
        std::fprintf(stderr, "Qt cannot read the JPEG (is its JPEG plug-in installed?)\n");
        return false;
    }
    return true;
}

// Shows the usual table and keeps every repetition's CPU time for the summary.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times_[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double Median(const std::string& name) const {
        const auto found = times_.find(name);
        if (found == times_.end() || found->second.empty()) {
            return 0;
        }
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

    void PrintRatio(const char* what, const std::string& ours, const std::string& theirs,
                    double target) const {
        const double a = Median(ours);
        const double b = Median(theirs);
        if (a <= 0 || b <= 0) {
            return;  // filtered out
        }
        std::printf("%-36s %6.1f ms / %6.1f ms = %.2f", what, a, b, a / b);
        if (target > 0) {
            std::printf("  (target at most %.2f: %s)", target, a / b <= target ? "met" : "MISSED");
        }
        std::printf("\n");
    }

  private:
    std::map<std::string, std::vector<double>> times_;
};

}  // namespace

#define DECORSUITE_DECODE_BENCHMARK(name, memory, tag) \
    BENCHMARK_CAPTURE(name, tag, BitmapReuse::memory)  \
        ->Unit(benchmark::kMillisecond)                \
        ->Repetitions(kRepetitions)

DECORSUITE_DECODE_BENCHMARK(BmpOurs, Fresh, fresh);
DECORSUITE_DECODE_BENCHMARK(BmpQt, Fresh, fresh);
DECORSUITE_DECODE_BENCHMARK(BmpOurs, Warm, warm);
DECORSUITE_DECODE_BENCHMARK(BmpQt, Warm, warm);
DECORSUITE_DECODE_BENCHMARK(JpegOurs, Fresh, fresh);
DECORSUITE_DECODE_BENCHMARK(JpegBareLibjpeg, Fresh, fresh);
DECORSUITE_DECODE_BENCHMARK(JpegQt, Fresh, fresh);
DECORSUITE_DECODE_BENCHMARK(JpegOurs, Warm, warm);
DECORSUITE_DECODE_BENCHMARK(JpegBareLibjpeg, Warm, warm);
DECORSUITE_DECODE_BENCHMARK(JpegQt, Warm, warm);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    QCoreApplication application(argc, argv);
    std::printf("Pictures of %d x %d: bitmap %zu bytes, JPEG (quality 90) %zu bytes\n", kWidth,
                kHeight, Pictures().bmp.size(), Pictures().jpeg.size());
    if (!DecodersAgree()) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nMedian CPU time, ours against theirs:\n");
    for (const char* memory : {"fresh", "warm"}) {
        const std::string m = std::string("/") + memory;
        reporter.PrintRatio(("BMP, " + m.substr(1) + ": ours / Qt").c_str(), "BmpOurs" + m,
                            "BmpQt" + m, 1.0);
        reporter.PrintRatio(("JPEG, " + m.substr(1) + ": ours / bare libjpeg").c_str(),
                            "JpegOurs" + m, "JpegBareLibjpeg" + m, 1.15);
        reporter.PrintRatio(("JPEG, " + m.substr(1) + ": ours / Qt").c_str(), "JpegOurs" + m,
                            "JpegQt" + m, 0);
    }
    benchmark::Shutdown();
    return 0;
}
