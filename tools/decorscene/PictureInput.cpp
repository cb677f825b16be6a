/*
 * Loads a picture file whole into memory, chooses a decoder by its leading bytes and leaves plain
 * 0x00RRGGBB pixels in the caller's bitmap. PNG is decoded here through libpng and blended over
 * white, while JPEG and BMP go to the platform's readers. JPEG and PNG are then turned by the Exif
 * orientation found in the same bytes, which is why the bytes are kept until the end. Failures
 * leave as exceptions.
 */
#include "tools/decorscene/PictureInput.h"

#include <png.h>

#include <cstring>
#include <memory>

#include "platform/core/Errors.h"
#include "platform/core/FileStream.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpReader.h"
#include "platform/graphics/JpegReader.h"
#include "studio/ExifOrientation.h"

namespace {

void CheckSide(int width, int height) {
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        throw EInvalidGraphic("the picture is " + std::to_string(width) + " x " +
                              std::to_string(height) + " pixels; at most " +
                              std::to_string(kMaxPictureSide) + " a side is taken");
    }
}

void ReadPng(const std::vector<std::uint8_t>& bytes, TBitmap& bitmap) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // libpng's simplified reader: it reports its errors in image.message, never jumps out.
    struct Release {
        void operator()(png_image* i) const { png_image_free(i); }
    };
    // Frees what libpng holds for the image on each way out, the throws below included.
    const std::unique_ptr<png_image, Release> guard(&image);
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        throw EInvalidGraphic(std::string("PNG: ") + image.message);
    }
    // The header's sides are unsigned 32-bit; cutting them to 2^30 keeps the conversion to int in
    // range, and such a side is still far above the limit. The check comes before the bitmap is
    // allocated.
    CheckSide(static_cast<int>(std::min<png_uint_32>(image.width, 1u << 30)),
              static_cast<int>(std::min<png_uint_32>(image.height, 1u << 30)));
    TBitmap::CheckSize(image.width, image.height);
    // Blue, green, red, alpha in memory: our 0x00RRGGBB words with alpha in the high byte.
    image.format = PNG_FORMAT_BGRA;
    bitmap.SetSizeForOverwrite(static_cast<int>(image.width), static_cast<int>(image.height));
    // A row stride of 0 means rows packed without gaps, top row first.
    if (png_image_finish_read(&image, nullptr, bitmap.Pixels(), 0, nullptr) == 0) {
        bitmap.SetSize(0, 0);
        throw EInvalidGraphic(std::string("PNG: ") + image.message);
    }
    std::uint32_t* p = bitmap.Pixels();
    for (std::size_t i = 0; i < bitmap.PixelCount(); ++i) {
        const std::uint32_t a = p[i] >> 24;
        std::uint32_t c = p[i] & kColorBits;
        if (a != 255) {
            const auto over = [a](std::uint32_t v) {
                // Blends one channel over white, with 127 added to round to nearest. For v = 200
                // and a = 64 it is (12800 + 48705 + 127) / 255 = 241; with a = 0 it is 255, white.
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

void ReadPicture(const std::string& path, TBitmap& bitmap) {
    TMemoryStream file;
    {
        TFileStream in(path, TFileMode::OpenRead);
        file.LoadFromStream(in);
    }
    const std::vector<std::uint8_t>& bytes = file.Bytes();
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) {
        ReadPng(bytes, bitmap);
        studio::ApplyExifOrientation(bitmap, studio::ExifOrientation(bytes));
        return;
    }
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) {
        ReadJpeg(file, bitmap);
        studio::ApplyExifOrientation(bitmap, studio::ExifOrientation(bytes));
    } else if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        ReadBmp(file, bitmap);
    } else {
        throw EInvalidGraphic("not a JPEG, PNG or BMP picture");
    }
    // PNG has returned above, its sides checked before decoding. The others are measured once
    // decoded, so a refused picture has to be cleared from the bitmap before the error goes on.
    try {
        CheckSide(bitmap.Width(), bitmap.Height());
    } catch (...) {
        bitmap.SetSize(0, 0);
        throw;
    }
}
