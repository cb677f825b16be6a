#include "tools/render/PictureFile.h"

#include "platform/core/Stream.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/ReplaceFile.h"

void WriteWholeFile(const std::string& path, std::string_view bytes) {
    try {
        ReplaceFile(path, [&](TStream& stream) { stream.WriteBuffer(bytes.data(), bytes.size()); });
    } catch (const FileError&) {
        throw;
    } catch (const Exception& e) {  // the stream's own errors do not say which file
        throw FileError("cannot write " + path + ": " + e.Message());
    }
}

void WritePicture(const std::string& path, const TBitmap& picture, PictureFormat format,
                  int quality) {
    const std::vector<std::uint8_t> bytes = EncodePicture(picture, format, quality);
    WriteWholeFile(path,
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
