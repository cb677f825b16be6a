#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/MemoryStream.h"

class TBitmap;

namespace codec {

// The whole file a stream writer (WriteBmp, WritePpm) writes of picture, in memory.
template <typename Writer>
std::vector<std::uint8_t> BytesWrittenBy(Writer write, const TBitmap& picture) {
    TMemoryStream file;
    write(picture, file);
    return file.Bytes();
}

}  // namespace codec
