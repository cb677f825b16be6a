/*
 * Checks the texts made from a list of surfaces and their finishes: the summary, the picture's
 * file name and the reset captions. Each test compares whole strings, so separators, letter case
 * and the order of surfaces are all pinned down.
 */
#include <gtest/gtest.h>

#include "showroom/DesignText.h"

using namespace showroom;

namespace {

TEST(DesignText, SummaryHasOneLinePerSurfaceInTheGivenOrder) {
    EXPECT_EQ(DesignSummary({{"Cabinet fronts", "Navy gloss"},
                             {"Countertop", std::nullopt},
                             {"Floor", "Oak planks"}}),
              "Cabinet fronts: Navy gloss\nCountertop: as pictured\nFloor: Oak planks");
    // No surfaces give an empty text, not an empty line.
    EXPECT_EQ(DesignSummary({}), "");
}

// Surface names stay out of the file name, and so do surfaces left as pictured. A run of other
// characters becomes one hyphen, with none left at the ends: both bytes of the é and the tab after
// it give the single hyphen in caf-cr.
TEST(DesignText, FileNameJoinsTheChosenFinishesInLowerCaseWords) {
    struct Case {
        std::vector<SurfaceFinish> surfaces;
        std::string expected;
    };
    const Case cases[] = {
        {{{"Cabinet fronts", "Navy gloss"},
          {"Countertop", "White granite"},
          {"Floor", "Oak planks"}},
         "kitchen-navy-gloss-white-granite-oak-planks.png"},
        {{{"Cabinet fronts", std::nullopt},
          {"Countertop", "White granite"},
          {"Floor", std::nullopt}},
         "kitchen-white-granite.png"},
        {{{"Cabinet fronts", std::nullopt}, {"Floor", std::nullopt}}, "kitchen.png"},
        // Nothing of a name but letters and digits reaches the file system.
        {{{"Floor", "  Oak / ash 2x, \"rustic\"  "}}, "kitchen-oak-ash-2x-rustic.png"},
        {{{"Floor", "../../etc"}, {"Countertop", "C:\\x"}}, "kitchen-etc-c-x.png"},
        {{{"Floor", "Café\tcrème"}}, "kitchen-caf-cr-me.png"},
        {{{"Floor", "***"}}, "kitchen.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureFileName(c.surfaces), c.expected);
    }
}

TEST(DesignText, ResetEntriesNameTheSurfaceInLowerCase) {
    EXPECT_EQ(ResetSurfaceCaption("Cabinet fronts"), "Reset cabinet fronts");
    EXPECT_EQ(ResetSurfaceCaption("Countertop"), "Reset countertop");
    EXPECT_EQ(ResetSurfaceCaption("Floor"), "Reset floor");
}

}  // namespace
