/*
 * Checks the undo history of designs and the texts made from surfaces and their finishes. The
 * history tests record whole designs built by Make, then compare Current() after each move with
 * the design expected at that point. The text tests pass literal surface lists and compare
 * complete strings, so separators and order count too.
 */
#include <gtest/gtest.h>

#include "decorview/DesignHistory.h"
#include "decorview/DesignText.h"

namespace {

Design Make(std::optional<int> cabinet, std::optional<int> countertop, std::optional<int> floor) {
    Design design(3);
    const std::optional<int> rows[] = {cabinet, countertop, floor};
    for (int i = 0; i < 3; ++i) {
        // Tests whether a row is given, not its value: row 0 is a real choice, while {} leaves the
        // surface unchosen.
        if (rows[i]) {
            design.Choose(i, *rows[i]);
        }
    }
    return design;
}

TEST(DesignHistory, UndoAndRedoWalkThroughEveryRecordedDesign) {
    DesignHistory history(Make({}, {}, {}));
    EXPECT_FALSE(history.Undo());
    EXPECT_FALSE(history.Redo());
    // The last design equals the starting one but still counts as a step, because it differs from
    // the design just before it.
    const Design designs[] = {Make(1, {}, {}), Make(1, {}, 5), Make({}, {}, 5), Make({}, {}, {})};
    for (const Design& design : designs) {
        EXPECT_TRUE(history.Record(design));
    }
    // After four records designs[3] is current, so the first undo lands on designs[2]; -1 stands
    // for the starting design, which is not in the array.
    for (int i = 2; i >= -1; --i) {
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(history.Current(), i >= 0 ? designs[i] : Make({}, {}, {}));
    }
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(history.Current(), Make({}, {}, {}));
    for (const Design& design : designs) {
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(history.Current(), design);
    }
    EXPECT_FALSE(history.Redo());
}

TEST(DesignHistory, AChangeAfterAnUndoDropsTheRedoHistory) {
    DesignHistory history(Make({}, {}, {}));
    history.Record(Make(1, {}, {}));
    history.Record(Make(1, 2, {}));
    history.Undo();
    EXPECT_TRUE(history.CanRedo());
    EXPECT_TRUE(history.Record(Make(1, {}, 3)));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(history.Current(), Make(1, {}, 3));
    // Steps back to the design that was current when the new one was recorded; the dropped Make(1,
    // 2, {}) is not met again.
    history.Undo();
    EXPECT_EQ(history.Current(), Make(1, {}, {}));
}

// Choosing the row already chosen, or resetting what is as pictured, changes nothing and
// leaves nothing to undo, and keeps what can be redone.
TEST(DesignHistory, RecordingTheCurrentDesignIsNoChange) {
    DesignHistory history(Make({}, {}, {}));
    EXPECT_FALSE(history.Record(Make({}, {}, {})));
    EXPECT_FALSE(history.CanUndo());
    history.Record(Make(2, {}, {}));
    history.Record(Make(2, 2, {}));
    history.Undo();
    // The undo made this design current again, so it counts as unchanged although a later one was
    // recorded.
    EXPECT_FALSE(history.Record(Make(2, {}, {})));
    EXPECT_TRUE(history.CanRedo());
}

TEST(DesignText, SummaryHasOneLinePerSurfaceInTheGivenOrder) {
    EXPECT_EQ(DesignSummary({{"Cabinet fronts", "Navy gloss"},
                             {"Countertop", std::nullopt},
                             {"Floor", "Oak planks"}}),
              "Cabinet fronts: Navy gloss\nCountertop: as pictured\nFloor: Oak planks");
    EXPECT_EQ(DesignSummary({}), "");
}

TEST(DesignText, FileNameJoinsTheChosenFinishesInLowerCaseWords) {
    struct Case {
        std::vector<SurfaceFinish> surfaces;
        std::string expected;
    };
    // A run of other characters becomes one hyphen, with none left at the ends: "é" and the tab
    // after it give the single hyphen in "caf-cr-me". A finish without letters or digits adds
    // nothing, not even a hyphen.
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
    // The names come from the shared table, so reordering it fails here.
    EXPECT_EQ(ResetSurfaceCaption(kSurfaceNames[0]), "Reset cabinet fronts");
    EXPECT_EQ(ResetSurfaceCaption(kSurfaceNames[1]), "Reset countertop");
    EXPECT_EQ(ResetSurfaceCaption(kSurfaceNames[2]), "Reset floor");
}

}  // namespace
