#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kitchen/FinishNames.h"
#include "kitchen/KitchenCatalogue.h"
#include "platform/core/StringList.h"

namespace {

// Each case: the lines, then thumbnails with the name they get.
TEST(FinishNames, EachThumbnailGetsTheFirstRealNameOfTheLinesThatParse) {
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::pair<std::string, std::string>> names;
    } cases[] = {
        {"lines without a thumbnail or an equals sign are skipped; the first name counts",
         {
             "c14=Honey oak",
             "no equals sign",
             "=No thumbnail",
             "t4=",
             "f1=Oak planks = wide",
             "c14=Second name for c14",
         },
         {{"c14", "Honey oak"}, {"f1", "Oak planks = wide"}, {"t4", ""}, {"c11", ""}}},
        // A blank line for a thumbnail is no name, so a real one after it is kept.
        {"a blank name does not hide a real one after it",
         {
             "c11=",
             "c11=Walnut",
             "t1= ",
             "t1=Granite",
             "f2=\t \t",
             "f2= Slate ",
         },
         {{"c11", "Walnut"}, {"t1", "Granite"}, {"f2", " Slate "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto names = kitchen::FinishNames::FromLines(c.lines);
        for (const auto& [thumbnail, name] : c.names) {
            EXPECT_EQ(names.Of(thumbnail), name) << thumbnail;
        }
    }
}

TEST(FinishNames, NoLinesNameNothing) {
    const auto names = kitchen::FinishNames::FromLines({});
    EXPECT_TRUE(names.Empty());
    EXPECT_EQ(names.Of("c14"), "");
}

// The text the generator writes reads back, through the library's own text rules, as one
// name per thumbnail of the catalogue, unique within each picker.
TEST(FinishNames, CatalogueTextNamesEveryThumbnailUniquelyPerPicker) {
    TStringList text;
    text.SetText(kitchen::CatalogueFinishNamesText());
    const auto names = kitchen::FinishNames::FromLines(text.Lines());
    int lines = 0;
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        std::set<std::string_view> seen;
        for (int i = 0; i < layer->finishCount; ++i) {
            const std::string_view name = names.Of(layer->finishes[i].thumbnail);
            EXPECT_FALSE(name.empty()) << layer->finishes[i].thumbnail;
            EXPECT_TRUE(seen.insert(name).second) << name;
            ++lines;
        }
    }
    EXPECT_EQ(text.Count(), lines);
    EXPECT_EQ(lines, 46);
    EXPECT_EQ(text[0], "c14=Honey oak");
}

}  // namespace
