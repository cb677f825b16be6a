#include "studio/Photograph.h"

#include <opencv2/imgproc.hpp>

#include "platform/graphics/Bitmap.h"
#include "tools/decorscene/PictureInput.h"

namespace studio {

void ReadPhotograph(const std::string& path, TBitmap& bitmap) {
    // decorscene's reader stands JPEG and PNG pictures upright itself, so that the build and
    // these tools see the same pixels.
    ReadPicture(path, bitmap);
}

cv::Mat BgrOf(const TBitmap& bitmap) {
    // 0x00RRGGBB words are blue, green, red, 0 in memory.
    const cv::Mat words(bitmap.Height(), bitmap.Width(), CV_8UC4,
                        const_cast<std::uint32_t*>(bitmap.Pixels()));
    cv::Mat bgr;
    cv::cvtColor(words, bgr, cv::COLOR_BGRA2BGR);
    return bgr;
}

void BitmapOf(const cv::Mat& bgr, TBitmap& bitmap) {
    bitmap.SetSizeForOverwrite(bgr.cols, bgr.rows);
    cv::Mat words(bgr.rows, bgr.cols, CV_8UC4, bitmap.Pixels());
    cv::cvtColor(bgr, words, cv::COLOR_BGR2BGRA);
    // Our bitmaps keep the high byte 0.
    for (std::size_t i = 0; i < bitmap.PixelCount(); ++i) {
        bitmap.Pixels()[i] &= kColorBits;
    }
}

}  // namespace studio
