#pragma once

#include <string>
#include <string_view>

namespace zrl {

// Names and types as zrl prints them: bytes below 0x20 and the byte 0x7F become \xHH (two
// upper-case hex digits), so that every entry stays on one line and its tabs stay columns.
// Every other byte is printed as it is.
std::string EscapeControlBytes(std::string_view text);

}  // namespace zrl
