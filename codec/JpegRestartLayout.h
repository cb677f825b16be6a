#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace codec {

// The layout of the JPEG files the renderer writes: one scan with a restart marker after
// every MCU row, so that each row's entropy-coded bytes depend on that row's MCUs alone (the
// DC prediction starts again at every marker) and can be kept and copied on their own.
//
//     file = header  segment(0)  RST0  segment(1)  RST1 ...  RST((n-2) mod 8)  segment(n-1)  EOI
//
// header: every byte up to and including the scan header (SOS); segment(r): the
// entropy-coded bytes of MCU row r, their last byte padded with 1 bits as libjpeg pads before
// a marker; RSTk: the two bytes 0xFF, 0xD0 + k; EOI: 0xFF, 0xD9. A 0xFF inside a segment is
// always followed by a stuffed 0x00, so the markers are found by a scan of the bytes.

// Where the header ends and each row's segment lies in a file of that layout.
struct JpegRestartLayout {
    std::size_t headerSize = 0;
    // Per MCU row, its segment's first byte and its size.
    struct Segment {
        std::size_t offset = 0;
        std::size_t size = 0;
    };
    std::vector<Segment> segments;
};

// The layout of file, which must hold exactly rows segments (RST markers numbered 0 to 7 in
// turn, then EOI at its end). ECodecError "cannot cut the JPEG at its restart markers: ..."
// when it does not.
JpegRestartLayout CutAtRestarts(std::span<const std::uint8_t> file, int rows);

// Appends to file the marker that ends segment row of a picture of rows MCU rows: RST(row
// mod 8) between segments, EOI after the last.
void AppendRestartMarker(std::vector<std::uint8_t>& file, int row, int rows);

}  // namespace codec
