/*
 * Checks how a design is written as a code and read back, and how one finish is looked up by a
 * text. The cases run on the catalogue's kitchen, on a scene with awkward thumbnail names, or on a
 * surface built on the spot. Codes in their written form are tested in both directions, so writing
 * and reading cannot drift apart unnoticed; looser spellings are only read.
 */
#include "scene/DesignCode.h"

#include <gtest/gtest.h>

#include "scene/KitchenScene.h"
#include "scene/SceneErrors.h"
#include "testsupport/ExpectError.h"

namespace {

using scene::Design;

// One number per layer, counted from 0; a negative one leaves that layer unchosen but still takes
// its place, so Rows({1, -1, 9}) chooses row 1 in layer 0 and row 9 in layer 2.
Design Rows(std::initializer_list<int> rows) {
    Design design(static_cast<int>(rows.size()));
    int layer = 0;
    for (const int row : rows) {
        if (row >= 0) {
            design.Choose(layer, row);
        }
        ++layer;
    }
    return design;
}

// A surface whose thumbnails need escaping and padding.
scene::SceneDescription OddNames() {
    scene::SceneDescription description;
    description.surfaces.resize(2);
    description.surfaces[0].tabName = "Wall";
    // The widest number here is 100, so the others are padded to three digits: 9 becomes 009. The
    // two bytes after "caf" are one letter in UTF-8 and are escaped byte by byte.
    for (const char* name : {"w-1", "a b", "x_y", "caf\xC3\xA9", "9", "100"}) {
        description.surfaces[0].finishes.push_back({{}, {name, "bmp", ""}, ""});
    }
    description.surfaces[1].tabName = "Trim";
    for (const char* name : {"v1.5+gloss", "plain"}) {
        description.surfaces[1].finishes.push_back({{}, {name, "bmp", ""}, ""});
    }
    return description;
}

TEST(DesignCode, TheKitchensCodesArePaddedAsTheRenderersFileNames) {
    const scene::SceneDescription kitchen = scene::CatalogueSceneDescription();
    struct Case {
        Design design;
        std::string code;
    };
    // The padding goes by surface: the floor's numbers reach 17, so f4 is written f04, while the
    // countertop's end at 9 and t4 stays as it is. An unchosen surface is written as "_".
    const Case cases[] = {
        {Rows({0, 0, 0}), "c14-t4-f04"},
        {Rows({19, 8, 16}), "c45-t9-f17"},
        {Rows({-1, -1, -1}), "_-_-_"},
        {Rows({1, -1, 9}), "c11-_-f10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scene::DesignCode(kitchen, c.design), c.code);
        EXPECT_EQ(scene::ParseDesignCode(kitchen, c.code), c.design) << c.code;
    }
}

TEST(DesignCode, PadsAThumbnailsNumberToItsSurfacesWidest) {
    // The last number in a name is the one padded, so x2y10 at width 3 becomes x2y010 and keeps
    // its 2. A name without a number stays as it is, and f123 is not cut down to two digits.
    const struct {
        const char* thumbnail;
        int width;
        const char* padded;
    } cases[] = {
        {"c7", 2, "c07"},  {"c45", 2, "c45"},   {"t3", 1, "t3"},   {"f4", 2, "f04"},
        {"f4", 3, "f004"}, {"f123", 2, "f123"}, {"oak", 2, "oak"}, {"x2y10", 3, "x2y010"},
    };
    for (const auto& c : cases) {
        scene::SurfaceDescription surface;
        surface.finishes.push_back({{}, {c.thumbnail, "bmp", ""}, ""});
        // A second finish of nothing but nines sets the width: for 3 it is w999, which makes f4
        // come out as f004.
        surface.finishes.push_back(
            {{}, {"w" + std::string(static_cast<std::size_t>(c.width), '9'), "bmp", ""}, ""});
        EXPECT_EQ(scene::FinishCode(surface, 0), c.padded) << c.thumbnail;
    }
}

TEST(DesignCode, ReadsUnpaddedAndOtherlyCasedParts) {
    const scene::SceneDescription kitchen = scene::CatalogueSceneDescription();
    EXPECT_EQ(scene::ParseDesignCode(kitchen, "c14-t4-f4"), Rows({0, 0, 0}));
    EXPECT_EQ(scene::ParseDesignCode(kitchen, "C14-T4-F004"), Rows({0, 0, 0}));
    EXPECT_EQ(scene::ParseDesignCode(kitchen, "c14-t4-f17"), Rows({0, 0, 16}));
}

TEST(DesignCode, EscapesWhatAFileNameOrAnAddressCannotHold) {
    const scene::SceneDescription odd = OddNames();
    // In the order of the Wall finishes in OddNames, since the row indexes both. "-" and "_" are
    // escaped inside a name because a code uses them to separate its parts and to mark an unchosen
    // surface.
    const char* codes[] = {"w%2D001", "a%20b", "x%5Fy", "caf%C3%A9", "009", "100"};
    for (int row = 0; row < 6; ++row) {
        const Design design = Rows({row, 0});
        const std::string code = std::string(codes[row]) + "-v1.5+gloss";
        EXPECT_EQ(scene::DesignCode(odd, design), code);
        EXPECT_EQ(scene::ParseDesignCode(odd, code), design) << code;
    }
    EXPECT_EQ(scene::ParseDesignCode(odd, "a%20b-_"), Rows({1, -1}));
}

TEST(DesignCode, RefusesCodesThatNameNothing) {
    const scene::SceneDescription kitchen = scene::CatalogueSceneDescription();
    struct Case {
        std::string code;
        std::string message;
    };
    // "c14--f04" does have three parts, so it passes the count and fails on the empty name in the
    // middle. In "t%4" one digit follows the "%", in "t4%" none. The finishes are listed in row
    // order, which is why t4 comes first.
    const Case cases[] = {
        {"c14-t4",
         "design code 'c14-t4' has 2 parts; the scene has 3 surfaces (Cabinet, "
         "Countertop, Floor), one part each"},
        {"c14-t4-f04-x",
         "design code 'c14-t4-f04-x' has 4 parts; the scene has 3 surfaces "
         "(Cabinet, Countertop, Floor), one part each"},
        {"c14-t10-f04",
         "design code 'c14-t10-f04': Countertop has no finish 't10'; its "
         "finishes are t4, t1, t2, t3, t5, t6, t7, t8, t9"},
        {"c14--f04",
         "design code 'c14--f04': Countertop has no finish ''; its finishes are "
         "t4, t1, t2, t3, t5, t6, t7, t8, t9"},
        {"c14-t%4-f04",
         "design code 'c14-t%4-f04': '%' must be followed by two hexadecimal "
         "digits"},
        {"c14-t4%-f04",
         "design code 'c14-t4%-f04': '%' must be followed by two hexadecimal "
         "digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ExpectError<ESceneError>([&] { scene::ParseDesignCode(kitchen, c.code); }, c.message);
    }
}

TEST(FindFinish, TakesARowNumberAThumbnailOrADisplayName) {
    const scene::SceneDescription kitchen = scene::CatalogueSceneDescription();
    const scene::SurfaceDescription& floor = kitchen.surfaces[2];
    // Row numbers in a text count from 1 while the result counts from 0, so "17" gives 16.
    EXPECT_EQ(scene::FindFinish(floor, "1"), 0);
    EXPECT_EQ(scene::FindFinish(floor, "17"), 16);
    EXPECT_EQ(scene::FindFinish(floor, "f4"), 0);
    EXPECT_EQ(scene::FindFinish(floor, "F04"), 0);
    EXPECT_EQ(scene::FindFinish(floor, "navy POURED resin"), 16);
    // "0" and "18" lie just outside the floor's 17 rows, and "navy" is only the start of a display
    // name, which has to match whole.
    for (const char* unknown : {"", "0", "18", "f18", "navy"}) {
        SCOPED_TRACE(unknown);
        EXPECT_THROW(scene::FindFinish(floor, unknown), ESceneError);
    }
}

// A finish without a display name is not found by an empty text.
TEST(FindFinish, AnEmptyTextIsNoFinish) {
    scene::SceneDescription odd = OddNames();
    // The message gives each valid finish as its row number from 1 and its thumbnail name.
    ExpectError<ESceneError>([&] { scene::FindFinish(odd.surfaces[1], ""); },
                             "unknown Trim finish ''; the valid ones are 1 v1.5+gloss, 2 plain");
}

}  // namespace
