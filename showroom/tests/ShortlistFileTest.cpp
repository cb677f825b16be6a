#include "showroom/ShortlistFile.h"

#include <gtest/gtest.h>

#include "showroom/ShowroomErrors.h"

using namespace showroom;

namespace {

// The library's name is kept as written, spaces and letters beyond ASCII included.
TEST(ShortlistFileTest, TheLibraryNameAndCodesComeBackAsWritten) {
    const ShortlistFile list{
        "K\xc3\xbc"
        "che 2.zrl",
        {"c14-t4-f04", "_-t1-_", "a%20b-_"}};
    const ShortlistFile read = ParseShortlist(ShortlistText(list), "list.txt");
    EXPECT_EQ(read.library, list.library);
    EXPECT_EQ(read.codes, list.codes);
    EXPECT_EQ(ParseShortlist("decorview shortlist 1\nlibrary\n", "list.txt").library, "");
}

// UTF-8 as Unicode has it: every length of sequence up to U+10FFFF is taken, and each way of
// breaking the rules is refused, at the limits where a check is easiest to get wrong.
TEST(ShortlistFileTest, OnlyWellFormedUtf8IsText) {
    struct Case {
        const char* name;
        std::string library;
        bool text;
    };
    const Case cases[] = {
        {"two bytes, lowest", "\xc2\x80", true},
        {"three bytes, lowest", "\xe0\xa0\x80", true},
        {"last before the surrogates", "\xed\x9f\xbf", true},
        {"four bytes, highest", "\xf4\x8f\xbf\xbf", true},
        {"overlong two bytes", "\xc1\xbf", false},
        {"overlong three bytes", "\xe0\x9f\xbf", false},
        {"overlong four bytes", "\xf0\x8f\xbf\xbf", false},
        {"a surrogate", "\xed\xa0\x80", false},
        {"past U+10FFFF", "\xf4\x90\x80\x80", false},
        {"a lone continuation byte", "\x80", false},
        {"a lead byte of five", "\xf8\x88\x80\x80\x80", false},
        {"cut short", "\xe2\x82", false},
        {"a continuation missing", "\xe2\x82x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = "decorview shortlist 1\nlibrary a" + c.library + "\n";
        if (c.text) {
            EXPECT_EQ(ParseShortlist(text, "list.txt").library, "a" + c.library);
        } else {
            EXPECT_THROW(ParseShortlist(text, "list.txt"), EShowroom);
        }
    }
    // At the very end of the file.
    EXPECT_THROW(ParseShortlist("decorview shortlist 1\nlibrary a\n\xf0\x9f\x98", "list.txt"),
                 EShowroom);
}

}  // namespace
