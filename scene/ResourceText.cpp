/*
 * Splits a library's text resources into numbered lines and words the errors that refer to them.
 * ReadResourceText fetches the text, ResourceBody cuts it up, and a decoder passes a line's number
 * on to FailAtLine when the record is bad.
 */
#include "scene/ResourceText.h"

#include <memory>

#include "platform/core/MemoryStream.h"
#include "reslib/ResourceCollection.h"
#include "reslib/ResourceItem.h"
#include "scene/SceneErrors.h"

namespace scene {

// The returned lines are views into text, so its characters must outlive them.
std::vector<ResourceLine> ResourceBody(std::string_view text, std::string_view firstLine,
                                       const std::string& what) {
    std::vector<ResourceLine> lines;
    int number = 0;
    // The body runs at least once, so an empty text is compared with firstLine too and fails
    // unless that is empty.
    do {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // Blank lines are counted though not returned, so the numbers match the resource's own
        // lines.
        ++number;
        if (number == 1 && line != firstLine) {
            FailAtLine(what, 1, "the first line is not \"" + std::string(firstLine) + "\"");
        }
        if (number > 1 && !line.empty()) {
            lines.push_back({number, line});
        }
    } while (!text.empty());
    return lines;
}

void FailAtLine(const std::string& what, int number, const std::string& why) {
    throw ESceneError("the " + what + ", line " + std::to_string(number) + ": " + why);
}

std::optional<std::string> ReadResourceText(TzrResourceCollection& library, std::string_view name,
                                            std::string_view type) {
    TzrResourceItem* item = library.FindResource(name, type);
    if (item == nullptr) {
        return std::nullopt;
    }
    const std::unique_ptr<TMemoryStream> stream = item->CreateResStream();
    const std::vector<std::uint8_t>& bytes = stream->Bytes();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace scene
