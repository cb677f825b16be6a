// The shop's resource: written and read back, and every malformed text refused with its line.

#include "scene/ShopIdentity.h"

#include <gtest/gtest.h>

#include "scene/SceneErrors.h"

namespace {

using scene::DecodeShop;
using scene::EncodeShop;
using scene::ShopIdentity;

TEST(ShopIdentityTest, WritesAndReadsBackEveryKeyAndNone) {
    // The name holds a two-byte letter, quotes, an ampersand and angle brackets, which the text
    // must carry as they are, without escaping.
    const ShopIdentity full{"Küchen & Co \"Nord\" <b>", 0xC01C28, "https://kitchens.example/?a=1",
                            "shop-logo"};
    EXPECT_EQ(EncodeShop(full),
              "decorsuite shop 1\nname\tKüchen & Co \"Nord\" <b>\naccent\t#C01C28\n"
              "link\thttps://kitchens.example/?a=1\nlogo\tshop-logo\n");
    EXPECT_EQ(DecodeShop(EncodeShop(full)), full);
    EXPECT_EQ(DecodeShop(EncodeShop(ShopIdentity{})), ShopIdentity{});
    // CRLF, blank lines, lower-case digits, and a name exactly at its limit.
    const std::string longest(scene::kMaxShopName, 'n');
    // The keys come in another order than EncodeShop writes them, accent before name, and the
    // missing logo is read as empty.
    const ShopIdentity read = DecodeShop("decorsuite shop 1\r\n\r\naccent\t#00ff7f\r\nname\t" +
                                         longest + "\r\nlink\thttp://a\r\n");
    EXPECT_EQ(read, (ShopIdentity{longest, 0x00FF7F, "http://a", ""}));
}

// One malformed text: what names the case in a failure, since text may be long or hold control
// characters, and message is a part of the error expected.
struct BadShop {
    const char* what;
    std::string text;
    const char* message;
};

TEST(ShopIdentityTest, RefusesMalformedTextNamingTheLine) {
    const std::string head = "decorsuite shop 1\n";
    const BadShop cases[] = {
        {"empty", "", "line 1: the first line"},
        {"another version", "decorsuite shop 2\n", "line 1: the first line"},
        {"no TAB", head + "name Pretend\n", "line 2: no TAB"},
        {"unknown key", head + "name\tA\ncolour\t#000000\n", "line 3: unknown key \"colour\""},
        {"a key twice", head + "name\tA\nname\tB\n", "line 3: the key name again"},
        {"a long name", head + "name\t" + std::string(scene::kMaxShopName + 1, 'n') + "\n",
         "line 2: the name is longer than 200 bytes"},
        {"a control character", head + "name\tA\x1b[31m\n", "the name holds a control"},
        {"an accent by name", head + "accent\tred\n", "the accent is not a colour"},
        {"a short accent", head + "accent\t#FFF\n", "the accent is not a colour"},
        {"a script link", head + "link\tjavascript:alert(1)\n", "the link is not an http"},
        {"a data link", head + "link\tdata:text/html,x\n", "the link is not an http"},
        {"a link without host", head + "link\thttps://\n", "the link is not an http"},
        {"a protocol-relative link", head + "link\thttps:///x\n", "the link is not an http"},
        {"a link with a space", head + "link\thttps://a b\n", "a space"},
    };
    for (const BadShop& bad : cases) {
        try {
            DecodeShop(bad.text);
            ADD_FAILURE() << bad.what << " was read";
        } catch (const ESceneError& e) {
            // Searches for a fragment, so the wording around it is free to change. An error of
            // another type is not caught here and fails the test.
            EXPECT_NE(e.Message().find(bad.message), std::string::npos)
                << bad.what << ": " << e.Message();
        }
    }
}

TEST(ShopIdentityTest, RefusesToWriteWhatCannotBeReadBack) {
    // The LF would end the name's line early and leave "lines" as a line of its own without a TAB,
    // which DecodeShop refuses.
    EXPECT_THROW(EncodeShop({"two\nlines", std::nullopt, "", ""}), ESceneError);
    // The link is held to the same http(s) rule on writing as on reading.
    EXPECT_THROW(EncodeShop({"", std::nullopt, "ftp://files.example/", ""}), ESceneError);
    // The logo is checked as well: a TAB is a control character, and it is also what parts key
    // from value.
    EXPECT_THROW(EncodeShop({"", std::nullopt, "", "a\tb"}), ESceneError);
}

}  // namespace
