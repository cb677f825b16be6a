/*
 * Splits a finished JPEG into its header and one byte range per MCU row, and writes the markers
 * that join such ranges again. The cut first walks the header's segments by their lengths, then
 * scans the coded bytes for markers, checking each against the one its row must end with. Offsets
 * count from the start of the file, and any departure from the layout throws instead of giving a
 * partial result.
 */
#include "codec/JpegRestartLayout.h"

#include <string>

#include "codec/CodecErrors.h"

namespace codec {

namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kFirstRestart = 0xD0;
constexpr int kRestartNumbers = 8;

[[noreturn]] void Refuse(const std::string& why) {
    throw ECodecError("cannot cut the JPEG at its restart markers: " + why);
}

// The size of the header: SOI, then marker segments with their lengths up to and including
// SOS.
std::size_t HeaderSize(std::span<const std::uint8_t> file) {
    if (file.size() < 4 || file[0] != kMarker || file[1] != kStartOfImage) {
        Refuse("no start of image");
    }
    std::size_t at = 2;
    while (at + 4 <= file.size()) {
        if (file[at] != kMarker) {
            Refuse("a header segment does not start with a marker");
        }
        const std::uint8_t marker = file[at + 1];
        // The length is big-endian and counts its own two bytes but not the marker's: 0x00 0x43 is
        // 67, so the next segment starts 69 bytes on.
        const std::size_t length = std::size_t{file[at + 2]} << 8 | file[at + 3];
        at += 2 + length;
        if (length < 2 || at > file.size()) {
            Refuse("a header segment runs past the file");
        }
        if (marker == kStartOfScan) {
            return at;
        }
    }
    Refuse("no scan header");
}

}  // namespace

JpegRestartLayout CutAtRestarts(std::span<const std::uint8_t> file, int rows) {
    JpegRestartLayout layout;
    layout.headerSize = HeaderSize(file);
    layout.segments.reserve(static_cast<std::size_t>(rows));
    std::size_t start = layout.headerSize;
    for (std::size_t at = start; at + 1 < file.size(); ++at) {
        if (file[at] != kMarker || file[at + 1] == 0x00) {
            // Steps over the stuffed zero together with the loop's own increment.
            at += file[at] == kMarker ? 1 : 0;  // a stuffed 0xFF 0x00 is data
            continue;
        }
        const std::uint8_t marker = file[at + 1];
        const int row = static_cast<int>(layout.segments.size());
        const bool last = row + 1 == rows;
        const std::uint8_t expected =
            last ? kEndOfImage : static_cast<std::uint8_t>(kFirstRestart + row % kRestartNumbers);
        // With 10 rows, row 8 must end in RST0 again and row 9 in EOI. When rows is 0, the first
        // marker found is refused.
        if (row >= rows || marker != expected) {
            Refuse("marker " + std::to_string(marker) + " after row " + std::to_string(row));
        }
        layout.segments.push_back({start, at - start});
        start = at + 2;
        if (last) {
            if (start != file.size()) {
                Refuse("bytes after the end of the image");
            }
            return layout;
        }
        // With the loop's increment this passes both marker bytes, so at matches start again.
        ++at;
    }
    Refuse("the file ends after " + std::to_string(layout.segments.size()) + " of " +
           std::to_string(rows) + " rows");
}

void AppendRestartMarker(std::vector<std::uint8_t>& file, int row, int rows) {
    file.push_back(kMarker);
    // The same numbering as CutAtRestarts expects, so files joined with these markers can be cut
    // again.
    file.push_back(row + 1 == rows
                       ? kEndOfImage
                       : static_cast<std::uint8_t>(kFirstRestart + row % kRestartNumbers));
}

}  // namespace codec
