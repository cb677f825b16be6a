/*
 * Checks the upper-casing of Windows-1252 text, for single bytes and for whole strings.
 */
#include "platform/core/AnsiUpperCase.h"

#include <gtest/gtest.h>

TEST(AnsiUpperCase, FollowsWindows1252WhateverTheLocale) {
    struct Case {
        unsigned char in, out;
    };
    // 0xE0 and 0xFE drop by 0x20, 0x9A, 0x9C and 0x9E by 0x10 and 0xFF by 0x60, while 0xF7, 0xDF
    // and 0xB5 must stay.
    const Case cases[] = {{'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'0', '0'},   {0xE0, 0xC0},
                          {0xFE, 0xDE}, {0xF7, 0xF7}, {0xFF, 0x9F}, {0x9A, 0x8A}, {0x9C, 0x8C},
                          {0x9E, 0x8E}, {0xDF, 0xDF}, {0xB5, 0xB5}, {0x00, 0x00}, {'{', '{'}};
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<unsigned char>(AnsiUpperChar(static_cast<char>(c.in))), c.out)
            << "byte " << int(c.in);
    }
}

TEST(AnsiUpperCase, CopiesTheWholeTextIncludingZeroBytes) {
    const std::string text("de\0fault", 8);
    EXPECT_EQ(AnsiUpperCase(text), std::string("DE\0FAULT", 8));
    EXPECT_EQ(AnsiUpperCase(""), "");
}
