/*
 * Finds the orientation, 1 to 8, that the Exif data of a JPEG or PNG file gives, and turns a
 * decoded bitmap upright by it. The file's first bytes choose between a walk over JPEG segments
 * and one over PNG chunks; either hands the first Exif block it meets to the same TIFF reader.
 * Data that is missing, cut short or out of range gives 1, which leaves the bitmap as it is.
 */
#include "studio/ExifOrientation.h"

#include <cstring>
#include <optional>

#include "platform/graphics/Bitmap.h"

namespace studio {
namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kTiffShort = 3;

// Reads a TIFF block's values in its own byte order; every read outside it gives nullopt.
class TiffBytes {
  public:
    explicit TiffBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Has to run before the other reads, as it sets the byte order they use; the 42 after the
    // order mark is already read in that order.
    bool ReadOrder() {
        if (bytes_.size() < 8) {
            return false;
        }
        if (bytes_[0] == 'I' && bytes_[1] == 'I') {
            little_ = true;
        } else if (bytes_[0] == 'M' && bytes_[1] == 'M') {
            little_ = false;
        } else {
            return false;
        }
        return U16(2) == std::optional<std::uint16_t>(42);
    }

    std::optional<std::uint16_t> U16(std::size_t at) const {
        // Comparing what remains, not at + 2, keeps a huge offset from wrapping round and passing
        // the check.
        if (at > bytes_.size() || bytes_.size() - at < 2) {
            return std::nullopt;
        }
        const std::uint16_t a = bytes_[at];
        const std::uint16_t b = bytes_[at + 1];
        return static_cast<std::uint16_t>(little_ ? a | b << 8 : b | a << 8);
    }

    std::optional<std::uint32_t> U32(std::size_t at) const {
        const auto first = U16(at);
        const auto second = U16(at + 2);
        if (!first || !second) {
            return std::nullopt;
        }
        return little_ ? std::uint32_t{*first} | std::uint32_t{*second} << 16
                       : std::uint32_t{*second} | std::uint32_t{*first} << 16;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    bool little_ = true;
};

// The orientation in a TIFF block (an Exif block after its "Exif\0\0"): IFD0's entry.
int OrientationInTiff(std::span<const std::uint8_t> tiff) {
    TiffBytes bytes(tiff);
    if (!bytes.ReadOrder()) {
        return 1;
    }
    const auto ifd = bytes.U32(4);
    if (!ifd) {
        return 1;
    }
    const auto count = bytes.U16(*ifd);
    if (!count) {
        return 1;
    }
    for (std::size_t i = 0; i < *count; ++i) {
        // The entries follow a two-byte count and take 12 bytes each: with the IFD at 8, entry 1
        // starts at 8 + 2 + 12 = 22.
        const std::size_t entry = std::size_t{*ifd} + 2 + 12 * i;
        const auto tag = bytes.U16(entry);
        const auto type = bytes.U16(entry + 2);
        const auto values = bytes.U32(entry + 4);
        // A single SHORT fills the first two bytes of the four-byte value field in either byte
        // order, so it is read as 16 bits and not with U32.
        const auto value = bytes.U16(entry + 8);
        if (!tag || !type || !values || !value) {
            return 1;
        }
        if (*tag == kOrientationTag) {
            return *type == kTiffShort && *values >= 1 && *value >= 1 && *value <= 8 ? *value : 1;
        }
    }
    return 1;
}

// Each orientation as the stored picture's transposition, then its mirroring left to right
// and top to bottom, taking an upright position to a stored one.
struct Turn {
    bool transpose;
    bool mirrorX;
    bool mirrorY;
};
// Indexed by the orientation itself, so entry 0 only fills the place before 1.
constexpr Turn kTurns[9] = {
    {false, false, false}, {false, false, false}, {false, true, false},
    {false, true, true},   {false, false, true},  {true, false, false},
    {true, false, true},   {true, true, true},    {true, true, false},
};

int OrientationInJpeg(std::span<const std::uint8_t> file) {
    std::size_t at = 2;  // past the start-of-image marker
    while (at + 4 <= file.size()) {
        if (file[at] != 0xFF) {
            return 1;
        }
        const std::uint8_t marker = file[at + 1];
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) {  // the scan begins, or the picture ends
            return 1;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without length
            at += 2;
            continue;
        }
        const std::size_t length = std::size_t{file[at + 2]} << 8 | file[at + 3];
        // The length counts its own two bytes but not the marker: 16 means 14 bytes of payload and
        // the next marker 18 bytes on.
        if (length < 2 || length > file.size() - at - 2) {
            return 1;
        }
        const auto payload = file.subspan(at + 4, length - 2);
        constexpr std::uint8_t kExif[6] = {'E', 'x', 'i', 'f', 0, 0};
        // Other metadata, such as XMP, uses this marker too, so only the prefix tells an Exif
        // segment; one without it is skipped like the rest.
        if (marker == 0xE1 && payload.size() >= 6 && std::memcmp(payload.data(), kExif, 6) == 0) {
            return OrientationInTiff(payload.subspan(6));
        }
        at += 2 + length;
    }
    return 1;
}

int OrientationInPng(std::span<const std::uint8_t> file) {
    std::size_t at = 8;  // past the signature
    while (at + 12 <= file.size()) {
        const std::size_t length = std::size_t{file[at]} << 24 | std::size_t{file[at + 1]} << 16 |
                                   std::size_t{file[at + 2]} << 8 | file[at + 3];
        const auto type = file.subspan(at + 4, 4);
        // The length covers the data alone; the length field, type and checksum add 12 bytes. A
        // 13-byte IHDR at 8 puts the next chunk at 33.
        if (length > file.size() - at - 12) {
            return 1;
        }
        if (std::memcmp(type.data(), "eXIf", 4) == 0) {
            // The PNG chunk holds the TIFF block directly, without the prefix a JPEG segment has.
            return OrientationInTiff(file.subspan(at + 8, length));
        }
        if (std::memcmp(type.data(), "IDAT", 4) == 0) {
            return 1;
        }
        at += 12 + length;
    }
    return 1;
}

}  // namespace

int ExifOrientation(std::span<const std::uint8_t> file) {
    if (file.size() >= 2 && file[0] == 0xFF && file[1] == 0xD8) {
        return OrientationInJpeg(file);
    }
    constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() >= 8 && std::memcmp(file.data(), kPng, 8) == 0) {
        return OrientationInPng(file);
    }
    return 1;
}

void ApplyExifOrientation(TBitmap& bitmap, int orientation) {
    if (orientation <= 1 || orientation > 8 || bitmap.Empty()) {
        return;
    }
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    // Orientations 5 to 8 transpose, so a stored 400 x 300 picture becomes 300 x 400.
    const bool swap = orientation >= 5;
    TBitmap upright;
    upright.SetSizeForOverwrite(swap ? h : w, swap ? w : h);
    const int uw = upright.Width();
    const int uh = upright.Height();
    const Turn turn = kTurns[orientation];
    for (int y = 0; y < uh; ++y) {
        std::uint32_t* row = upright.ScanLine(y);
        for (int x = 0; x < uw; ++x) {
            // Where the upright pixel (x, y) is stored.
            const int a = turn.transpose ? y : x;
            const int b = turn.transpose ? x : y;
            // Mirroring comes after the transposition and so uses the stored sides. For
            // orientation 6 and a stored 4 x 3 picture, upright (0, 0) comes from (0, 2), the
            // bottom left corner, and upright (2, 3) from (3, 0).
            row[x] = bitmap.Pixel(turn.mirrorX ? w - 1 - a : a, turn.mirrorY ? h - 1 - b : b);
        }
    }
    bitmap.Assign(&upright);
}

}  // namespace studio
