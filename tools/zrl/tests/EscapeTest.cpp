/*
 * Checks EscapeControlBytes at the edges of its ranges: 0x1F and 0x7F are escaped, while 0x20,
 * 0x7E, 0x80 and backslashes stay.
 */
#include "tools/zrl/Escape.h"

#include <gtest/gtest.h>

TEST(Escape, ControlBytesAndDeleteBecomeHexAndEverythingElseStays) {
    // The zero byte needs an explicit length, or the string would be empty.
    const std::pair<std::string, std::string> cases[] = {
        {"default", "default"},
        {"", ""},
        {"a\tb", "a\\x09b"},
        {"line\r\n", "line\\x0D\\x0A"},
        {std::string("\0", 1), "\\x00"},
        {"\x1F\x20\x7E\x7F\x80", "\\x1F ~\\x7F\x80"},
        {"\xE9t\xE9\xFF", "\xE9t\xE9\xFF"},
        {"back\\slash", "back\\slash"},
    };
    for (const auto& [raw, shown] : cases) {
        EXPECT_EQ(zrl::EscapeControlBytes(raw), shown) << testing::PrintToString(raw);
    }
}
