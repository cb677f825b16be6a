#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"

// A file that a picture reader must refuse, and the message it must give.
struct RefusalCase {
    const char* name;
    std::vector<std::uint8_t> file;
    const char* message;
};

// The message with which read(stream, bitmap) refuses file (EInvalidGraphic); "" when it
// reads it. What a refusal leaves in bitmap is for the caller to check.
template <class Read>
std::string RefusalOf(Read read, const std::vector<std::uint8_t>& file, TBitmap& bitmap) {
    TMemoryStream stream(file);
    try {
        read(stream, bitmap);
    } catch (const EInvalidGraphic& e) {
        return e.Message();
    }
    return "";
}
