#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TzrResourceCollection;

namespace scene {

// The small text resources of a library that start with a line naming their format and
// version ("decorsuite shop 1") and then hold one record a line.

struct ResourceLine {
    int number = 0;  // from 2: the first line is the format's
    std::string_view text;
};

// The lines after the first, which must be firstLine; lines end with LF or CRLF, and empty
// ones are left out. ESceneError "the WHAT, line 1: ..." for another first line.
std::vector<ResourceLine> ResourceBody(std::string_view text, std::string_view firstLine,
                                       const std::string& what);

// ESceneError "the WHAT, line NUMBER: WHY".
[[noreturn]] void FailAtLine(const std::string& what, int number, const std::string& why);

// The bytes of the resource name of type as text, or none when the library lacks it.
std::optional<std::string> ReadResourceText(TzrResourceCollection& library, std::string_view name,
                                            std::string_view type);

}  // namespace scene
