/*
 * Joins a PNG file from separately deflated bands of rows, copied from a cache where their key is
 * found and made by CompressBand otherwise. Each band carries a 12-byte summary behind its bytes,
 * from which Encode combines the checksums of the whole file without reading the band again.
 * Encode writes the chunks in order, fills in the IDAT length once it is known, and stores new
 * bands last. The zlib stream and the row buffers are shared by all bands, so bands are compressed
 * one at a time.
 */
#include "codec/ReusingPngEncoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "codec/CodecErrors.h"
#include "codec/PictureFormat.h"
#include "platform/graphics/Bitmap.h"

namespace codec {

namespace {

// Must match the three words CompressBand appends; Encode reads them back at offsets 0, 4 and 8.
constexpr std::size_t kSummary = 12;  // CRC-32, Adler-32, length: after a band's bytes
constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// CMF 0x78 (deflate, 32 KB window), FLG 0x01 (no dictionary, (CMF * 256 + FLG) % 31 == 0).
constexpr std::uint8_t kIdatStart[] = {'I', 'D', 'A', 'T', 0x78, 0x01};
// An empty final block of fixed codes: the deflate stream's end.
constexpr std::uint8_t kFinalBlock[] = {0x03, 0x00};
// The whole IEND chunk, length and CRC included: it has no data, so it is the same in every file.
constexpr std::uint8_t kEnd[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
// PNG's filter type numbers; one stands in front of each row's filtered bytes.
constexpr std::uint8_t kSubFilter = 1;
constexpr std::uint8_t kPaethFilter = 4;

// Most significant byte first, as PNG and the zlib trailer want it: 640 becomes 00 00 02 80.
void PutBig(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Used for the summaries only, which never reach the file; GetLittle is its counterpart.
void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Each byte is widened before its shift: as a promoted int, a byte of 0x80 or more shifted by 24
// would reach the sign bit.
std::uint32_t GetLittle(const std::uint8_t* at) {
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
           std::uint32_t{at[3]} << 24;
}

void Append(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Picks whichever of left (a), above (b) and above left (c) is nearest to a + b - c: for 10, 20
// and 12 that is 18, at distances 8, 2 and 6, so 20. Ties go to a, then b; decoders repeat this
// choice, so the order must stay.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

}  // namespace

ReusingPngEncoder::ReusingPngEncoder(int level, std::size_t cacheBytes) : cache_(cacheBytes) {
    const bool fast = level == kFastPngLevel;
    // Window bits of -15 give raw deflate with a 32 KB window and no zlib header or trailer;
    // Encode writes those once around all bands.
    if (deflateInit2(&zlib_, fast ? 1 : level, Z_DEFLATED, -15, 8,
                     fast ? Z_RLE : Z_DEFAULT_STRATEGY) != Z_OK) {
        throw ECodecError("cannot encode the picture as PNG: zlib refuses level " +
                          std::to_string(level));
    }
}

ReusingPngEncoder::~ReusingPngEncoder() {
    deflateEnd(&zlib_);
}

void ReusingPngEncoder::CompressBand(const TBitmap& picture, int top, int bottom,
                                     std::vector<std::uint8_t>& out) {
    const auto rowBytes = static_cast<std::size_t>(width_) * 3;
    // One filter byte and three bytes per pixel: 16 rows of 640 pixels take 16 * 1921 = 30736
    // bytes.
    filtered_.resize(static_cast<std::size_t>(bottom - top) * (rowBytes + 1));
    rgb_[0].resize(rowBytes);
    rgb_[1].resize(rowBytes);
    std::uint8_t* f = filtered_.data();
    for (int y = top; y < bottom; ++y) {
        // The two buffers swap roles by the parity of y, so the row above is still there
        // unfiltered, as Paeth needs it. For the band's first row, up holds leftovers and is not
        // used.
        std::uint8_t* row = rgb_[y % 2].data();
        const std::uint8_t* up = rgb_[(y + 1) % 2].data();
        const std::uint32_t* pixels = picture.ScanLine(y);
        for (int x = 0; x < width_; ++x) {
            row[3 * x] = static_cast<std::uint8_t>(pixels[x] >> 16);
            row[3 * x + 1] = static_cast<std::uint8_t>(pixels[x] >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(pixels[x]);
        }
        // The band's first row reads nothing above it, so the band depends on its rows alone.
        const bool first = y == top;
        *f++ = first ? kSubFilter : kPaethFilter;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // Three bytes back is the same colour in the pixel to the left; the first pixel has
            // none and counts it as 0.
            const int left = i >= 3 ? row[i - 3] : 0;
            // The difference from the prediction wraps modulo 256, 5 - 10 being stored as 251, and
            // a decoder's addition wraps back.
            const std::uint8_t predicted = first ? static_cast<std::uint8_t>(left)
                                                 : Paeth(left, up[i], i >= 3 ? up[i - 3] : 0);
            *f++ = static_cast<std::uint8_t>(row[i] - predicted);
        }
    }
    const std::size_t start = out.size();
    // The 16 bytes beyond deflateBound leave room for the sync flush's own ending, and the check
    // below needs some output space left over.
    out.resize(start + deflateBound(&zlib_, filtered_.size()) + 16);
    deflateReset(&zlib_);
    zlib_.next_in = filtered_.data();
    zlib_.avail_in = static_cast<uInt>(filtered_.size());
    zlib_.next_out = out.data() + start;
    zlib_.avail_out = static_cast<uInt>(out.size() - start);
    // Everything in one call, ending on a whole byte with nothing held back.
    if (deflate(&zlib_, Z_SYNC_FLUSH) != Z_OK || zlib_.avail_in != 0 || zlib_.avail_out == 0) {
        throw ECodecError("cannot encode the picture as PNG: zlib could not compress a band");
    }
    // avail_out is what deflate left unused, so the rest of the room given is the band's size.
    const std::size_t size = out.size() - start - zlib_.avail_out;
    out.resize(start + size);
    // The chunk's CRC runs over compressed bytes, but zlib's Adler-32 over the data before
    // compression, here the filtered rows. Their length is stored as well because adler32_combine
    // needs it.
    const auto crc =
        static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(size)));
    const auto adler = static_cast<std::uint32_t>(
        adler32(1, filtered_.data(), static_cast<uInt>(filtered_.size())));
    PutLittle(out, crc);
    PutLittle(out, adler);
    PutLittle(out, static_cast<std::uint32_t>(filtered_.size()));
}

const std::vector<std::uint8_t>& ReusingPngEncoder::Encode(int width, int height,
                                                           std::span<const KeyedSurface> surfaces,
                                                           const PictureSource& source) {
    if (width <= 0 || height <= 0) {
        throw ECodecError("cannot write an empty picture as PNG");
    }
    // width_ must be set before any CompressBand, which takes its row length from it.
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        // Rounds up: 40 rows give 55 / 16 = 3 bands, the last of 8 rows.
        bands_ = (height + kBandRows - 1) / kBandRows;
        keys_.assign(static_cast<std::size_t>(bands_), RowKey{});
        cache_.Reset(bands_);
    }
    const auto bands = static_cast<std::size_t>(bands_);
    found_.assign(bands, nullptr);
    coded_.resize(bands);
    const TBitmap* picture = nullptr;
    for (std::size_t b = 0; b < bands; ++b) {
        const int top = static_cast<int>(b) * kBandRows;
        const int bottom = std::min(top + kBandRows, height);
        keys_[b] = KeyOfRows(top, bottom, surfaces);
        found_[b] = cache_.Find(static_cast<int>(b), keys_[b]);
        // Emptied because CompressBand appends.
        coded_[b].clear();
        if (found_[b] != nullptr) {
            continue;
        }
        // Asked for at the first missing band and shared by the later ones, so the source runs at
        // most once a call.
        if (picture == nullptr) {
            picture = &source();
            if (picture->Width() != width || picture->Height() != height) {
                throw ECodecError(
                    "the picture to write as PNG is not of the size its rows "
                    "were keyed for");
            }
        }
        CompressBand(*picture, top, bottom, coded_[b]);
        ++codedBands_;
    }
    // The file, its checksums combined from the bands'.
    file_.clear();
    Append(file_, kSignature);
    // Starts with the chunk's name because the CRC covers name and data but not the length.
    std::vector<std::uint8_t> header = {'I', 'H', 'D', 'R'};
    PutBig(header, static_cast<std::uint32_t>(width));
    PutBig(header, static_cast<std::uint32_t>(height));
    Append(header, std::vector<std::uint8_t>{8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    // 17 bytes less the 4 of the name: a length of 13.
    PutBig(file_, static_cast<std::uint32_t>(header.size() - 4));
    Append(file_, header);
    PutBig(file_,
           static_cast<std::uint32_t>(crc32(0, header.data(), static_cast<uInt>(header.size()))));
    // The IDAT length is known only after the bands, so its place is remembered and filled with
    // zeros for now.
    const std::size_t lengthAt = file_.size();
    PutBig(file_, 0);
    Append(file_, kIdatStart);
    uLong crc = crc32(0, kIdatStart, sizeof kIdatStart);
    // The Adler-32 starts at its initial value, since the zlib header counts for the CRC only.
    uLong adler = adler32(0, nullptr, 0);
    for (std::size_t b = 0; b < bands; ++b) {
        const std::vector<std::uint8_t>& band = found_[b] != nullptr ? *found_[b] : coded_[b];
        // The summary is cut off here, so only the deflated bytes go into the file.
        const std::size_t size = band.size() - kSummary;
        const std::uint8_t* summary = band.data() + size;
        file_.insert(file_.end(), band.begin(), band.begin() + static_cast<long>(size));
        // Appends the band's checksum to that of all bytes before it, so the bands must be taken
        // in file order.
        crc = crc32_combine(crc, GetLittle(summary), static_cast<z_off_t>(size));
        adler = adler32_combine(adler, GetLittle(summary + 4), GetLittle(summary + 8));
        copiedBands_ += found_[b] != nullptr ? 1 : 0;
    }
    // Gathered apart so that the CRC can run on over the final block and the Adler-32 in one step.
    std::vector<std::uint8_t> trailer(std::begin(kFinalBlock), std::end(kFinalBlock));
    PutBig(trailer, static_cast<std::uint32_t>(adler));
    Append(file_, trailer);
    crc = crc32(crc, trailer.data(), static_cast<uInt>(trailer.size()));
    PutBig(file_, static_cast<std::uint32_t>(crc));
    // The 12 bytes are the length, name and CRC fields, which a chunk's length leaves out; the CRC
    // must already have been written here.
    const auto idatLength = static_cast<std::uint32_t>(file_.size() - lengthAt - 12);
    for (int i = 0; i < 4; ++i) {
        // Written in place, most significant byte first, as PutBig can only append.
        file_[lengthAt + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(idatLength >> (24 - 8 * i));
    }
    Append(file_, kEnd);
    // Kept only now: keeping may drop bands the file above copied.
    for (std::size_t b = 0; b < bands; ++b) {
        // Copied bands are in the cache already; only the newly coded ones are handed over, each
        // with its summary.
        if (found_[b] == nullptr) {
            cache_.Keep(static_cast<int>(b), keys_[b], coded_[b]);
        }
    }
    return file_;
}

}  // namespace codec
