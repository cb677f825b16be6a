#include "imglib/ItemText.h"

#include <cstdint>

#include "platform/core/Errors.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/Stream.h"

void LoadItemText(TStream& stream, std::string& field) {
    const std::int32_t length = littleendian::ReadI32(stream);
    if (length <= 0) {
        field.clear();
        if (length < 0) {
            throw EReadError();
        }
        return;
    }
    // A hostile length must not make us reserve up to 2 GiB: only what the stream can
    // still deliver is worth room.
    const std::int64_t remaining = stream.Remaining();
    const bool cutShort = length > remaining;
    const auto wanted = static_cast<std::size_t>(cutShort ? remaining : length);
    field.assign(wanted, ' ');
    const std::size_t got = wanted == 0 ? 0 : stream.Read(field.data(), wanted);
    if (cutShort || got != wanted) {
        throw EReadError();
    }
}
