#include "tools/render/PictureFile.h"

#include <vector>

#include "platform/core/Stream.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/ReplaceFile.h"

void WriteWholeFile(const std::string& path, std::string_view bytes, bool sync) {
    try {
        ReplaceFile(
            path, [&](TStream& stream) { stream.WriteBuffer(bytes.data(), bytes.size()); },
            ReplaceOptions{.followLink = false, .sync = sync});
    } catch (const EFileError&) {
        throw;
    } catch (const Exception& e) {  // the stream's own errors do not say which file
        throw EFileError("cannot write " + path + ": " + e.Message());
    }
}

void WritePicture(const std::string& path, const TBitmap& picture, codec::PictureFormat format,
                  const codec::EncodeSettings& settings) {
    const std::vector<std::uint8_t> bytes = codec::EncodePicture(picture, format, settings);
    WriteWholeFile(path,
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
