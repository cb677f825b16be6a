#include "tools/zrl/DecodedOutput.h"

#include <string>
#include <vector>

#include "platform/core/Stream.h"
#include "platform/core/StringList.h"
#include "platform/graphics/Bitmap.h"

namespace zrl {

void WritePpm(const TBitmap& bitmap, TStream& out) {
    const std::string header =
        "P6\n" + std::to_string(bitmap.Width()) + " " + std::to_string(bitmap.Height()) + "\n255\n";
    out.WriteBuffer(header.data(), header.size());
    std::vector<std::uint8_t> row(static_cast<std::size_t>(bitmap.Width()) * 3);
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint32_t* pixels = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            row[3 * std::size_t(x)] = RedOf(pixels[x]);
            row[3 * std::size_t(x) + 1] = GreenOf(pixels[x]);
            row[3 * std::size_t(x) + 2] = BlueOf(pixels[x]);
        }
        out.WriteBuffer(row.data(), row.size());
    }
}

void WriteLines(const TStringList& lines, TStream& out) {
    std::string text;
    for (const std::string& line : lines.Lines()) {
        text += line;
        text += '\n';
    }
    out.WriteBuffer(text.data(), text.size());
}

}  // namespace zrl
