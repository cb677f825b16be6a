/*
 * Checks how TStringList splits text into lines, loads from a stream and refuses indexes out of
 * range.
 */
#include "platform/core/StringList.h"

#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/core/MemoryStream.h"

TEST(StringList, SplitsTextAtEveryKindOfLineEnd) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // CR LF is one line end but LF CR is two, hence the two empty lines. Texts with a zero byte
    // are built with an explicit length, since a plain literal would be cut there.
    const Case cases[] = {
        {"x\r\ny\n\nz", {"x", "y", "", "z"}},
        {"\r\n", {""}},
        {"", {}},
        {"a\rb\r\rc", {"a", "b", "", "c"}},
        {"last\n", {"last"}},
        {"last\r", {"last"}},
        {"\n\n", {"", ""}},
        {"\n\r", {"", ""}},
        {std::string("ab\0cd\nef", 8), {"ab"}},
        {std::string("\0x", 2), {}},
        {"\xE9\xE5\xFF", {"\xE9\xE5\xFF"}},
    };
    for (const auto& c : cases) {
        TStringList list;
        list.SetText(c.text);
        EXPECT_EQ(list.Lines(), c.lines) << testing::PrintToString(c.text);
    }
}

TEST(StringList, LoadsFromTheStreamPositionOnAndIndexesChecked) {
    TMemoryStream s({'s', 'k', 'i', 'p', 'a', '\n', 'b'});
    // Skips the four letters of "skip", which leaves "a", a line end and "b".
    s.SetPosition(4);
    TStringList list;
    list.LoadFromStream(s);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1], "b");
    EXPECT_THROW(list.Get(2), EListError);
    EXPECT_THROW(list.Get(-1), EListError);
}
