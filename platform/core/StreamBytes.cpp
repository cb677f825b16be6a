/*
 * Exposes the rest of a stream as one span, pointing either into a memory stream's own vector or
 * into owned_, once the size limit is checked.
 */
#include "platform/core/StreamBytes.h"

#include <string>

#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"

StreamBytes::StreamBytes(TStream& stream, std::int64_t maxBytes, const char* format) {
    const std::int64_t count = stream.Remaining();
    if (count > maxBytes) {
        throw EInvalidGraphic(std::string(format) + ": file too large (" + std::to_string(count) +
                              " bytes, at most " + std::to_string(maxBytes) + ")");
    }
    const auto size = static_cast<std::size_t>(count);
    if (size == 0) {
        return;
    }
    if (auto* memory = dynamic_cast<TMemoryStream*>(&stream)) {
        // Growing the memory stream later may move its bytes and leave this view dangling.
        view_ = std::span(memory->Memory() + memory->Position(), size);
        // Borrowing reads nothing, so the position is moved to the end here, where ReadBuffer
        // leaves it in the other branch.
        memory->Seek(0, TSeekOrigin::End);
    } else {
        owned_.resize(size);
        stream.ReadBuffer(owned_.data(), size);
        view_ = owned_;
    }
}
