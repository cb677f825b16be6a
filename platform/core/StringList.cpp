/*
 * Splits text into lines and hands them out by checked index. LoadFromStream reads everything from
 * the stream's position on and passes it to SetText, which replaces the earlier lines.
 */
#include "platform/core/StringList.h"

#include "platform/core/Errors.h"
#include "platform/core/Stream.h"

const std::string& TStringList::Get(int index) const {
    if (index < 0 || index >= Count()) {
        throw EListError(index);
    }
    return lines_[static_cast<std::size_t>(index)];
}

void TStringList::SetText(std::string_view text) {
    lines_.clear();
    // The text ends at its first zero byte; whatever follows is dropped.
    if (const auto zero = text.find('\0'); zero != std::string_view::npos) {
        text = text.substr(0, zero);
    }
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
            ++end;
        }
        lines_.emplace_back(text.substr(start, end - start));
        // CR, LF and CR LF each count as one line end: a CR LF LF b gives "a", an empty line and
        // "b". A break at the very end adds no further line.
        if (end < text.size() && text[end] == '\r') {
            ++end;
        }
        if (end < text.size() && text[end] == '\n') {
            ++end;
        }
        start = end;
    }
}

void TStringList::LoadFromStream(TStream& stream) {
    const std::int64_t remaining = stream.Remaining();
    std::string bytes(static_cast<std::size_t>(remaining), '\0');
    stream.ReadBuffer(bytes.data(), bytes.size());
    SetText(bytes);
}
