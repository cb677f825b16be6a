/*
 * Loads a picture file into a bitmap, choosing the decoder by the file's first bytes and not by
 * its name. The file is read into memory first, because the orientation step needs the same bytes
 * after decoding. PNG transparency is blended over white for a bitmap, while the separate alpha
 * reader keeps it. Pictures with a side over the limit are refused, before decoding for PNG and
 * after it for JPEG and BMP.
 */
#include "codec/PictureReader.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "codec/BmpReader.h"
#include "codec/ExifOrientation.h"
#include "codec/JpegReader.h"
#include "platform/core/Errors.h"
#include "platform/core/FileStream.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"

namespace codec {

namespace {

void CheckSide(int width, int height) {
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        throw EInvalidGraphic("the picture is " + std::to_string(width) + " x " +
                              std::to_string(height) + " pixels; at most " +
                              std::to_string(kMaxPictureSide) + " a side is taken");
    }
}

// libpng's simplified reader over one file, its pixels as blue, green, red and alpha bytes:
// 0xAARRGGBB words. It reports its errors in image.message, never jumps out.
class PngDecode {
  public:
    explicit PngDecode(std::span<const std::uint8_t> file) {
        image_.version = PNG_IMAGE_VERSION;
        // When this fails the constructor throws and the destructor does not run; libpng has by
        // then released its own state.
        if (png_image_begin_read_from_memory(&image_, file.data(), file.size()) == 0) {
            Fail();
        }
        // Set after the header is read, since that call stores the file's own format here, and
        // before Finish, which converts to it.
        image_.format = PNG_FORMAT_BGRA;
    }
    ~PngDecode() { png_image_free(&image_); }
    PngDecode(const PngDecode&) = delete;
    PngDecode& operator=(const PngDecode&) = delete;

    // The size as the header gives it, clipped far above any size we hold.
    int Width() const { return static_cast<int>(std::min<png_uint_32>(image_.width, 1u << 30)); }
    int Height() const { return static_cast<int>(std::min<png_uint_32>(image_.height, 1u << 30)); }

    // Decodes into Width() x Height() words.
    void Finish(std::uint32_t* pixels) {
        // A row stride of 0 means tightly packed rows, top row first. No background is needed
        // because the output keeps its alpha.
        if (png_image_finish_read(&image_, nullptr, pixels, 0, nullptr) == 0) {
            Fail();
        }
    }

  private:
    [[noreturn]] void Fail() const { throw EInvalidGraphic(std::string("PNG: ") + image_.message); }

    png_image image_{};
};

void ReadPng(const std::vector<std::uint8_t>& bytes, TBitmap& bitmap) {
    PngDecode png(bytes);
    // Both checks come before the bitmap is resized, so a refused size leaves its old contents.
    CheckSide(png.Width(), png.Height());
    TBitmap::CheckSize(png.Width(), png.Height());
    // Our 0x00RRGGBB words with alpha in the high byte.
    bitmap.SetSizeForOverwrite(png.Width(), png.Height());
    try {
        png.Finish(bitmap.Pixels());
    } catch (...) {
        bitmap.SetSize(0, 0);
        throw;
    }
    std::uint32_t* p = bitmap.Pixels();
    for (std::size_t i = 0; i < bitmap.PixelCount(); ++i) {
        const std::uint32_t a = p[i] >> 24;
        std::uint32_t c = p[i] & kColorBits;
        if (a != 255) {
            const auto over = [a](std::uint32_t v) {
                // Blends over white, rounded to nearest: black at alpha 128 gives (0 + 255 * 127 +
                // 127) / 255 = 127, and alpha 0 gives 255 whatever the colour.
                return (v * a + 255 * (255 - a) + 127) / 255;
            };
            c = RGB(static_cast<std::uint8_t>(over(RedOf(c))),
                    static_cast<std::uint8_t>(over(GreenOf(c))),
                    static_cast<std::uint8_t>(over(BlueOf(c))));
        }
        p[i] = c;
    }
}

}  // namespace

AlphaPicture ReadPngWithAlpha(std::span<const std::uint8_t> file) {
    PngDecode png(file);
    // Only the bitmap's own size limit applies here, not kMaxPictureSide.
    TBitmap::CheckSize(png.Width(), png.Height());
    AlphaPicture picture{png.Width(), png.Height(), {}};
    picture.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height));
    png.Finish(picture.pixels.data());
    return picture;
}

void ReadPicture(const std::string& path, TBitmap& bitmap) {
    TMemoryStream file;
    {
        TFileStream in(path, TFileMode::OpenRead);
        file.LoadFromStream(in);
    }
    ReadPictureFrom(file, bitmap);
}

void ReadPictureFrom(TMemoryStream& file, TBitmap& bitmap) {
    // ReadJpeg decodes from the stream's position on, so the stream is rewound first.
    file.SetPosition(0);
    const std::vector<std::uint8_t>& bytes = file.Bytes();
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) {
        ReadPng(bytes, bitmap);
        ApplyExifOrientation(bitmap, ExifOrientation(bytes));
        // Returns early because ReadPng has already checked the sides.
        return;
    }
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) {
        ReadJpeg(file, bitmap);
        ApplyExifOrientation(bitmap, ExifOrientation(bytes));
    } else if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        ReadBmp(file, bitmap);
    } else {
        throw EInvalidGraphic("not a JPEG, PNG or BMP picture");
    }
    try {
        CheckSide(bitmap.Width(), bitmap.Height());
    } catch (...) {
        // The picture is already decoded here, so a refusal must empty the bitmap.
        bitmap.SetSize(0, 0);
        throw;
    }
}

}  // namespace codec
