#include "codec/ReusingJpegEncoder.h"

// clang-format off
#include "codec/JpegErrors.h"
#include <jpegint.h>  // the entropy coder's methods, which the capture replaces
// clang-format on

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "codec/CodecErrors.h"
#include "codec/JpegCompression.h"
#include "platform/graphics/Bitmap.h"

namespace codec {

namespace {

using Plane = ReusingJpegEncoder::Plane;

constexpr int kComponents = 3;  // Y, Cb, Cr
constexpr std::size_t kBlockValues = DCTSIZE2;

// Where the MCUs a compression hands its entropy coder go: the planes, from block (x, y) of
// each component on, counted in that compression's MCUs. With passOn each MCU then goes on
// to the entropy coder (the file is written); without, the copy is all. Read through
// client_data from inside libjpeg, so plain data only.
struct Capture {
    Plane* planes;
    int blockX[kComponents];
    int blockY[kComponents];
    bool passOn;
    long mcuCount;
    bool outside;  // an MCU fell outside the planes: the compression is not the one planned
    boolean (*encode)(j_compress_ptr, JBLOCKROW*);  // the entropy coder's own method
};

// The coefficient controller hands over MCUs in raster order, each component's blocks row
// by row within it.
boolean CaptureMcu(j_compress_ptr info, JBLOCKROW* mcu) {
    auto* capture = static_cast<Capture*>(info->client_data);
    const long row = capture->mcuCount / static_cast<long>(info->MCUs_per_row);
    const long column = capture->mcuCount % static_cast<long>(info->MCUs_per_row);
    ++capture->mcuCount;
    int block = 0;
    for (int c = 0; c < info->comps_in_scan; ++c) {
        const jpeg_component_info* component = info->cur_comp_info[c];
        Plane& plane = capture->planes[component->component_index];
        for (int y = 0; y < component->MCU_height; ++y) {
            for (int x = 0; x < component->MCU_width; ++x, ++block) {
                const long bx = capture->blockX[c] + column * component->MCU_width + x;
                const long by = capture->blockY[c] + row * component->MCU_height + y;
                if (bx >= plane.widthInBlocks || by >= plane.heightInBlocks) {
                    capture->outside = true;
                    continue;
                }
                std::memcpy(&plane.blocks[static_cast<std::size_t>(by * plane.widthInBlocks + bx) *
                                          kBlockValues],
                            mcu[block][0], kBlockValues * sizeof(JCOEF));
            }
        }
    }
    return capture->encode != nullptr ? capture->encode(info, mcu) : TRUE;
}

// A compression of the part of the picture at (left, top), the capture taking the entropy
// coder's place (or going before it, with passOn).
struct CapturedPart {
    const TBitmap* picture;
    int left;
    int top;
    Capture* capture;
};

const char* CompressCapturing(JpegJob& job, void* context) {
    const auto* part = static_cast<CapturedPart*>(context);
    Capture* capture = part->capture;
    jpeg_compress_struct& info = job.info;
    jpeg_start_compress(&info, TRUE);
    // The entropy coder chose its method as the compression started; take its place.
    info.client_data = capture;
    capture->encode = capture->passOn ? info.entropy->encode_mcu : nullptr;
    info.entropy->encode_mcu = CaptureMcu;
    WriteJpegRows(info, *part->picture, part->left, part->top);
    // A single-pass compression hands over its last MCU with the last row.
    const long expected =
        static_cast<long>(info.MCUs_per_row) * static_cast<long>(info.MCU_rows_in_scan);
    if (capture->mcuCount != expected || capture->outside) {
        return "the coefficients kept do not fit the picture";
    }
    if (capture->passOn) {
        jpeg_finish_compress(&info);
    }
    return nullptr;
}

// The whole file from the planes' coefficients.
const char* CompressFromCoefficients(JpegJob& job, void* context) {
    const auto* planes = static_cast<const Plane*>(context);
    jpeg_compress_struct& info = job.info;
    jvirt_barray_ptr arrays[kComponents];
    for (int c = 0; c < kComponents; ++c) {
        arrays[c] =
            info.mem->request_virt_barray(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, FALSE,
                                          static_cast<JDIMENSION>(planes[c].widthInBlocks),
                                          static_cast<JDIMENSION>(planes[c].heightInBlocks),
                                          static_cast<JDIMENSION>(info.comp_info[c].v_samp_factor));
    }
    jpeg_write_coefficients(&info, arrays);
    // The arrays exist from here on; the blocks are read as jpeg_finish_compress codes them.
    for (int c = 0; c < kComponents; ++c) {
        const Plane& plane = planes[c];
        const int step = info.comp_info[c].v_samp_factor;
        const std::size_t rowValues = static_cast<std::size_t>(plane.widthInBlocks) * kBlockValues;
        for (int y = 0; y < plane.heightInBlocks; y += step) {
            JBLOCKARRAY rows = info.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&info),
                                                            arrays[c], static_cast<JDIMENSION>(y),
                                                            static_cast<JDIMENSION>(step), TRUE);
            for (int r = 0; r < step; ++r) {
                std::memcpy(rows[r][0], &plane.blocks[static_cast<std::size_t>(y + r) * rowValues],
                            rowValues * sizeof(JCOEF));
            }
        }
    }
    jpeg_finish_compress(&info);
    return nullptr;
}

int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

}  // namespace

ReusingJpegEncoder::ReusingJpegEncoder(int quality, JpegChroma chroma)
    : quality_(quality), chroma_(chroma) {}

std::vector<std::uint8_t> ReusingJpegEncoder::Encode(const TBitmap& picture, const TRect& changed) {
    if (picture.Empty()) {
        throw ECodecError("cannot write an empty picture as JPEG");
    }
    const bool sameSize = picture.Width() == width_ && picture.Height() == height_;
    const bool wasKept = std::exchange(kept_, false);
    if (!wasKept || !sameSize) {
        return EncodeEverything(picture);
    }
    // The changed part, widened to whole MCUs and clipped to the picture.
    const int mcu = JpegMcuSize(chroma_);
    const TRect area{std::max(changed.Left, 0) / mcu * mcu, std::max(changed.Top, 0) / mcu * mcu,
                     std::min(CeilDiv(changed.Right, mcu) * mcu, width_),
                     std::min(CeilDiv(changed.Bottom, mcu) * mcu, height_)};
    // Past about half the picture, transforming the part costs more than the second pass
    // over the coefficients saves.
    const std::int64_t areaPixels =
        IsEmpty(area) ? 0 : std::int64_t{area.Width()} * std::int64_t{area.Height()};
    if (areaPixels * 2 > std::int64_t{width_} * std::int64_t{height_}) {
        return EncodeEverything(picture);
    }
    std::vector<std::uint8_t> file = EncodeAround(picture, area);
    kept_ = true;
    ++reused_;
    return file;
}

std::vector<std::uint8_t> ReusingJpegEncoder::EncodeEverything(const TBitmap& picture) {
    width_ = picture.Width();
    height_ = picture.Height();
    const int mcu = JpegMcuSize(chroma_);
    const int mcusAcross = CeilDiv(width_, mcu);
    const int mcusDown = CeilDiv(height_, mcu);
    const int lumaBlocks = mcu / DCTSIZE;  // per MCU side
    planes_.resize(kComponents);
    for (int c = 0; c < kComponents; ++c) {
        const int perMcu = c == 0 ? lumaBlocks : 1;
        Plane& plane = planes_[static_cast<std::size_t>(c)];
        plane.widthInBlocks = mcusAcross * perMcu;
        plane.heightInBlocks = mcusDown * perMcu;
        plane.blocks.resize(static_cast<std::size_t>(plane.widthInBlocks) *
                            static_cast<std::size_t>(plane.heightInBlocks) * kBlockValues);
    }
    Capture capture{planes_.data(), {0, 0, 0}, {0, 0, 0}, true, 0, false, nullptr};
    CapturedPart whole{&picture, 0, 0, &capture};
    std::vector<std::uint8_t> file =
        RunJpegJob(width_, height_, quality_, chroma_, true, CompressCapturing, &whole);
    kept_ = true;
    return file;
}

std::vector<std::uint8_t> ReusingJpegEncoder::EncodeAround(const TBitmap& picture,
                                                           const TRect& area) {
    if (!IsEmpty(area)) {
        const int mcu = JpegMcuSize(chroma_);
        Capture capture{planes_.data(), {}, {}, false, 0, false, nullptr};
        for (int c = 0; c < kComponents; ++c) {
            const int perMcu = c == 0 ? mcu / DCTSIZE : 1;
            capture.blockX[c] = area.Left / mcu * perMcu;
            capture.blockY[c] = area.Top / mcu * perMcu;
        }
        CapturedPart part{&picture, area.Left, area.Top, &capture};
        RunJpegJob(area.Width(), area.Height(), quality_, chroma_, false, CompressCapturing, &part);
    }
    return RunJpegJob(width_, height_, quality_, chroma_, true, CompressFromCoefficients,
                      planes_.data());
}

}  // namespace codec
