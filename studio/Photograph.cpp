#include "studio/Photograph.h"

#include <opencv2/imgproc.hpp>
#include <vector>

#include "platform/core/FileStream.h"
#include "platform/graphics/Bitmap.h"
#include "studio/ExifOrientation.h"
#include "tools/decorscene/PictureInput.h"

namespace studio {
namespace {

// The Exif block sits in the file's first segments; 256 KiB holds it with a thumbnail.
constexpr std::size_t kExifSearch = 256 * 1024;

int OrientationOfFile(const std::string& path) {
    TFileStream in(path, TFileMode::OpenRead);
    const auto size = static_cast<std::size_t>(std::min<std::int64_t>(in.Size(), kExifSearch));
    std::vector<std::uint8_t> head(size);
    in.ReadBuffer(head.data(), head.size());
    return ExifOrientation(head);
}

}  // namespace

void ReadPhotograph(const std::string& path, TBitmap& bitmap) {
    ReadPicture(path, bitmap);
    try {
        ApplyExifOrientation(bitmap, OrientationOfFile(path));
    } catch (...) {
        bitmap.SetSize(0, 0);
        throw;
    }
}

cv::Mat BgrOf(const TBitmap& bitmap) {
    // 0x00RRGGBB words are blue, green, red, 0 in memory.
    const cv::Mat words(bitmap.Height(), bitmap.Width(), CV_8UC4,
                        const_cast<std::uint32_t*>(bitmap.Pixels()));
    cv::Mat bgr;
    cv::cvtColor(words, bgr, cv::COLOR_BGRA2BGR);
    return bgr;
}

}  // namespace studio
