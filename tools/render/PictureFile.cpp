/*
 * Encodes the whole picture in memory before the path is touched, so a failed encoding leaves
 * whatever file was there.
 */
#include "tools/render/PictureFile.h"

#include <vector>

#include "tools/render/OutputFile.h"

void WritePicture(const std::string& path, const TBitmap& picture, codec::PictureFormat format,
                  const codec::EncodeSettings& settings) {
    const std::vector<std::uint8_t> bytes = codec::EncodePicture(picture, format, settings);
    // The view does not own the bytes, which must outlive this call.
    cli::WriteWholeFile(path,
                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        render::kOutputFile);
}
