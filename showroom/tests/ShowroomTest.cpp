#include "showroom/Showroom.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "imglib/ImageDataItem.h"
#include "imglib/RoScene.h"
#include "platform/graphics/Picture.h"
#include "reslib/ResourceCollection.h"
#include "scene/DesignCode.h"
#include "scene/DesignComposer.h"
#include "scene/SceneErrors.h"
#include "showroom/ShowroomErrors.h"
#include "showroom/ShowroomListener.h"
#include "testsupport/DescribedSceneBytes.h"
#include "testsupport/TempFolderTest.h"

using namespace showroom;

namespace {

using Clicks = std::vector<std::pair<int, int>>;

// What the listener heard, in order, and the shortlist as a view would draw it.
struct Recorder : ShowroomListener {
    void SceneClosing() override { heard.push_back("closing"); }
    void SceneOpened() override { heard.push_back("opened"); }
    void DesignChanged() override { heard.push_back("design"); }
    void ComparisonChanged() override { heard.push_back("comparison"); }
    void ShortlistAppended(const TBitmap& picture, const std::string& code) override {
        heard.push_back("appended " + code);
        pictures.push_back(std::make_unique<TBitmap>());
        pictures.back()->Assign(&picture);
    }
    void ShortlistRemoved(int index) override {
        heard.push_back("removed " + std::to_string(index));
        pictures.erase(pictures.begin() + index);
    }
    void ShortlistSelected(int index) override {
        heard.push_back("selected " + std::to_string(index));
    }
    void ShortlistReplaced(const std::vector<TBitmap>& replaced) override {
        heard.push_back("replaced " + std::to_string(replaced.size()));
        pictures.clear();
        for (const TBitmap& picture : replaced) {
            pictures.push_back(std::make_unique<TBitmap>());
            pictures.back()->Assign(&picture);
        }
    }

    std::vector<std::string> heard;
    std::vector<std::unique_ptr<TBitmap>> pictures;
};

// The showroom over the four-surface scene, whose Walls and Door masks overlap and mix bits:
// there the picture depends on the order of the clicks. Every picture is checked against
// the mask formula alone (testsupport/DescribedSceneBytes.h), not against the composer.
class ShowroomTest : public TempFolderTest {
  protected:
    ShowroomTest() { room_.AddListener(recorder_); }

    std::string WriteScene(const std::string& name, const scenebytes::TestScene& scene) {
        return Write(name, scenebytes::DescribedSceneLibrary(scene));
    }

    void OpenFour() {
        room_.OpenLibrary(WriteScene("four.zrl", four_));
        recorder_.heard.clear();
    }

    void ExpectShows(const Clicks& clicks) {
        EXPECT_EQ(scenebytes::DifferenceFromFormula(shown_.Bitmap(), four_, clicks), "");
        ASSERT_NE(room_.DesignPicture(), nullptr);
        EXPECT_EQ(scenebytes::DifferenceFromFormula(*room_.DesignPicture(), four_, clicks), "");
    }

    // A design as a row per surface (-1 as pictured), in layer order.
    static Clicks InLayerOrder(const std::vector<int>& rows) {
        Clicks clicks;
        for (std::size_t s = 0; s < rows.size(); ++s) {
            if (rows[s] >= 0) {
                clicks.emplace_back(static_cast<int>(s), rows[s]);
            }
        }
        return clicks;
    }

    std::string CodeOf(const std::vector<int>& rows) const {
        scene::Design design(static_cast<int>(rows.size()));
        for (const auto& [layer, row] : InLayerOrder(rows)) {
            design.Choose(layer, row);
        }
        return scene::DesignCode(room_.Description(), design);
    }

    scenebytes::TestScene four_ = scenebytes::FourSurfaceScene();
    TPicture shown_;
    Showroom room_{shown_};
    Recorder recorder_;
};

TEST_F(ShowroomTest, BeforeALibraryEveryStepDoesNothing) {
    EXPECT_FALSE(room_.HasScene());
    ASSERT_NE(room_.Library(), nullptr);
    EXPECT_FALSE(room_.Library()->IsOpen());
    EXPECT_EQ(room_.Scene(), nullptr);
    EXPECT_EQ(room_.DesignPicture(), nullptr);
    EXPECT_EQ(room_.CurrentCode(), "");
    room_.Choose(0, 0);
    room_.ResetAll();
    EXPECT_FALSE(room_.Undo());
    EXPECT_FALSE(room_.CompareDesigns());
    room_.AddToShortlist();
    EXPECT_TRUE(room_.Shortlist().empty());
    EXPECT_TRUE(room_.DesignSheet().designs.empty());
    EXPECT_EQ(room_.Composer(), nullptr);
    EXPECT_TRUE(recorder_.heard.empty());
}

TEST_F(ShowroomTest, OpenShowsTheBasePictureWithNothingToUndo) {
    const std::string path = WriteScene("four.zrl", four_);
    room_.OpenLibrary(path);
    EXPECT_EQ(recorder_.heard, (std::vector<std::string>{"closing", "opened", "design"}));
    EXPECT_TRUE(room_.HasScene());
    EXPECT_TRUE(room_.Library()->IsOpen());
    ASSERT_NE(room_.Scene(), nullptr);
    EXPECT_EQ(room_.Scene()->Count(), 4);
    EXPECT_EQ(room_.SurfaceCount(), 4);
    EXPECT_EQ(room_.LibraryFileName(), path);
    EXPECT_EQ(room_.LibraryName(), "four.zrl");
    ExpectShows({});
    EXPECT_EQ(room_.CurrentCode(), "_-_-_-_");
    EXPECT_FALSE(room_.CanUndo());
    EXPECT_FALSE(room_.CanRedo());
    // A picker row per finish, named as the library stores the thumbnail.
    ASSERT_EQ(room_.Thumbnails(1).size(), 2u);
    EXPECT_EQ(room_.Thumbnails(1)[1]->ImageName(), "b2");
    EXPECT_TRUE(room_.Thumbnails(4).empty());
    EXPECT_EQ(room_.FinishName(1, 1), "Door finish 2");
    EXPECT_EQ(room_.FinishName(1, 2), "");

    // The same library again changes nothing.
    recorder_.heard.clear();
    room_.OpenLibrary(path);
    EXPECT_TRUE(recorder_.heard.empty());
}

// Choices over the overlapping masks, then undo to the start and redo to the end: every step
// shows the picture the clicks up to it make in their order, and says whether there is a
// step to undo and one to redo.
TEST_F(ShowroomTest, UndoToTheStartAndRedoToTheEndShowEachStepsPicture) {
    OpenFour();
    const Clicks clicks = {{0, 1}, {1, 0}, {0, 2}, {3, 0}, {1, 1}, {2, 3}};
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        room_.Choose(clicks[i].first, clicks[i].second);
        ExpectShows(Clicks(clicks.begin(), clicks.begin() + long(i) + 1));
        EXPECT_TRUE(room_.CanUndo());
        EXPECT_FALSE(room_.CanRedo());
    }
    EXPECT_EQ(room_.CurrentCode(), CodeOf({2, 1, 3, 0}));
    EXPECT_EQ(recorder_.heard, std::vector<std::string>(clicks.size(), "design"));

    for (std::size_t left = clicks.size(); left-- > 0;) {
        ASSERT_TRUE(room_.Undo());
        ExpectShows(Clicks(clicks.begin(), clicks.begin() + long(left)));
        EXPECT_EQ(room_.CanUndo(), left > 0);
        EXPECT_TRUE(room_.CanRedo());
    }
    EXPECT_EQ(room_.CurrentCode(), "_-_-_-_");
    recorder_.heard.clear();
    EXPECT_FALSE(room_.Undo());  // at the start: nothing, and nothing told
    EXPECT_TRUE(recorder_.heard.empty());

    for (std::size_t done = 1; done <= clicks.size(); ++done) {
        ASSERT_TRUE(room_.Redo());
        ExpectShows(Clicks(clicks.begin(), clicks.begin() + long(done)));
        EXPECT_TRUE(room_.CanUndo());
        EXPECT_EQ(room_.CanRedo(), done < clicks.size());
    }
    EXPECT_FALSE(room_.Redo());
    EXPECT_EQ(room_.CurrentCode(), CodeOf({2, 1, 3, 0}));
}

TEST_F(ShowroomTest, ResetsAndDesignCodesAreStepsToo) {
    OpenFour();
    room_.Choose(1, 0);
    room_.Choose(0, 2);
    room_.ResetSurface(1);
    ExpectShows({{0, 2}});
    room_.OpenDesign(CodeOf({1, 1, -1, 0}));
    ExpectShows(InLayerOrder({1, 1, -1, 0}));
    EXPECT_THROW(room_.OpenDesign("z9-_-_-_"), ESceneError);
    ExpectShows(InLayerOrder({1, 1, -1, 0}));
    room_.ResetAll();
    ExpectShows({});
    ASSERT_TRUE(room_.Undo());
    ExpectShows(InLayerOrder({1, 1, -1, 0}));
    // A row outside the surface's finishes is the scene's error, and nothing changes.
    EXPECT_ANY_THROW(room_.Choose(0, 3));
    ExpectShows(InLayerOrder({1, 1, -1, 0}));
}

// A is the design on show when the comparison begins, kept with its picture; B follows.
TEST_F(ShowroomTest, CompareKeepsAWhileBFollowsTheDesignOnShow) {
    OpenFour();
    room_.Choose(1, 1);
    room_.Choose(0, 0);  // under the Door where they overlap: not the design's own picture
    room_.BeginBaseCompare();
    ASSERT_TRUE(room_.CompareDesigns());
    EXPECT_EQ(recorder_.heard.back(), "comparison");
    EXPECT_TRUE(room_.ComparingDesigns());
    EXPECT_EQ(room_.CodeA(), CodeOf({0, 1, -1, -1}));
    ASSERT_NE(room_.PictureA(), nullptr);
    EXPECT_EQ(scenebytes::DifferenceFromFormula(*room_.PictureA(), four_, {{1, 1}, {0, 0}}), "");
    ExpectShows({{1, 1}, {0, 0}});  // the held button no longer shows the bare room

    EXPECT_FALSE(room_.CompareDesigns());  // while comparing
    room_.Choose(2, 3);
    EXPECT_EQ(room_.CodeA(), CodeOf({0, 1, -1, -1}));
    EXPECT_EQ(room_.CurrentCode(), CodeOf({0, 1, 3, -1}));
    EXPECT_EQ(scenebytes::DifferenceFromFormula(*room_.PictureA(), four_, {{1, 1}, {0, 0}}), "");

    recorder_.heard.clear();
    room_.EndCompareDesigns();
    EXPECT_EQ(recorder_.heard, std::vector<std::string>{"comparison"});
    EXPECT_FALSE(room_.ComparingDesigns());
    EXPECT_EQ(room_.PictureA(), nullptr);
    EXPECT_EQ(room_.CodeA(), "");
    ExpectShows({{1, 1}, {0, 0}, {2, 3}});
}

// Kept designs carry their own picture (layer order, whatever the clicks' order was); a
// design kept already is selected; an entry shown is one step; saved and opened again, the
// list comes back, with what it could not read told.
TEST_F(ShowroomTest, TheShortlistKeepsDesignsSavesAndOpensThem) {
    OpenFour();
    room_.Choose(1, 1);
    room_.Choose(0, 0);
    room_.AddToShortlist();
    room_.Choose(3, 0);
    room_.AddToShortlist();
    room_.Undo();
    room_.AddToShortlist();  // the first again
    const std::string first = CodeOf({0, 1, -1, -1});
    const std::string second = CodeOf({0, 1, -1, 0});
    EXPECT_EQ(recorder_.heard,
              (std::vector<std::string>{"design", "design", "appended " + first, "design",
                                        "appended " + second, "design", "selected 0"}));
    ASSERT_EQ(room_.Shortlist().size(), 2u);
    ASSERT_EQ(recorder_.pictures.size(), 2u);
    EXPECT_EQ(scenebytes::DifferenceFromFormula(*recorder_.pictures[0], four_,
                                                InLayerOrder({0, 1, -1, -1})),
              "");
    EXPECT_EQ(room_.ShortlistCode(1), second);
    EXPECT_EQ(room_.ShortlistCode(2), "");

    room_.ShowShortlisted(1);
    ExpectShows(InLayerOrder({0, 1, -1, 0}));
    ASSERT_TRUE(room_.Undo());
    ExpectShows({{1, 1}, {0, 0}});

    const ShortlistFile saved = room_.ShortlistToSave();
    EXPECT_EQ(saved.library, "four.zrl");
    EXPECT_EQ(saved.codes, (std::vector<std::string>{first, second}));
    ShortlistFile other = saved;
    other.library = "elsewhere.zrl";
    other.codes.insert(other.codes.begin() + 1, {"z9-_-_-_", second});
    const std::string path = Write("list.txt", ShortlistText(other));

    room_.RemoveFromShortlist(0);
    room_.RemoveFromShortlist(5);
    EXPECT_EQ(recorder_.heard.back(), "removed 0");
    ASSERT_EQ(room_.Shortlist().size(), 1u);
    EXPECT_EQ(room_.ShortlistCode(0), second);

    const ShortlistOpening opening = room_.OpenShortlist(path);
    EXPECT_EQ(opening.otherLibrary, "elsewhere.zrl");
    EXPECT_EQ(opening.skipped, std::vector<std::string>{"z9-_-_-_"});
    EXPECT_EQ(recorder_.heard.back(), "replaced 2");
    EXPECT_EQ(room_.ShortlistToSave().codes, saved.codes);
    EXPECT_EQ(scenebytes::DifferenceFromFormula(*recorder_.pictures[1], four_,
                                                InLayerOrder({0, 1, -1, 0})),
              "");

    // A file that is no shortlist leaves the list as it was.
    const std::string bad = Write("bad.txt", "decorview shortlist 2\nlibrary four.zrl\n");
    EXPECT_THROW(room_.OpenShortlist(bad), EShowroom);
    EXPECT_THROW(room_.OpenShortlist(Path("missing.txt")), EShowroom);
    EXPECT_EQ(room_.ShortlistToSave().codes, saved.codes);
}

// The sheet says the design on show, or the shortlist whenever it holds designs.
TEST_F(ShowroomTest, TheDesignSheetSaysTheDesignsItShows) {
    OpenFour();
    room_.Choose(1, 1);
    DesignSheetContents sheet = room_.DesignSheet();
    EXPECT_EQ(sheet.library, "four.zrl");
    EXPECT_EQ(sheet.fileName, "kitchen-door-finish-2.pdf");
    ASSERT_EQ(sheet.designs.size(), 1u);
    EXPECT_EQ(sheet.designs[0].code, CodeOf({-1, 1, -1, -1}));
    ASSERT_EQ(sheet.designs[0].surfaces.size(), 4u);
    EXPECT_EQ(sheet.designs[0].surfaces[0].surface, "Walls surface");
    EXPECT_EQ(sheet.designs[0].surfaces[0].finish, kAsPictured);
    EXPECT_EQ(sheet.designs[0].surfaces[0].thumbnail, nullptr);
    EXPECT_EQ(sheet.designs[0].surfaces[1].finish, "Door finish 2");
    ASSERT_NE(sheet.designs[0].surfaces[1].thumbnail, nullptr);
    EXPECT_EQ(sheet.designs[0].surfaces[1].thumbnail->Width(), 4);

    room_.AddToShortlist();
    room_.Choose(0, 2);
    room_.AddToShortlist();
    room_.Choose(2, 0);
    sheet = room_.DesignSheet();
    EXPECT_EQ(sheet.fileName, "four-shortlist.pdf");
    ASSERT_EQ(sheet.designs.size(), 2u);
    EXPECT_EQ(sheet.designs[1].code, CodeOf({2, 1, -1, -1}));
    const std::unique_ptr<scene::DesignComposer> composer = room_.Composer();
    ASSERT_NE(composer, nullptr);
}

// A library cut short inside its directory is refused naming the file and the damage, as
// zrl and decorrender refuse it, and the scene on show stays.
TEST_F(ShowroomTest, ADamagedLibraryIsRefusedAndTheSceneOnShowStays) {
    OpenFour();
    room_.Choose(0, 1);
    const std::string whole = scenebytes::DescribedSceneLibrary(four_);
    const std::string path = Write("cut.zrl", whole.substr(0, whole.size() - 5));
    try {
        room_.OpenLibrary(path);
        ADD_FAILURE() << "a damaged library opened";
    } catch (const EShowroom& e) {
        EXPECT_EQ(e.Message().rfind("Can't open the library " + path +
                                        ": damaged library: the "
                                        "file ends at byte ",
                                    0),
                  0u)
            << e.Message();
    }
    EXPECT_EQ(room_.LibraryName(), "four.zrl");
    EXPECT_TRUE(recorder_.heard.back() == "design");
    ExpectShows({{0, 1}});
    // A file that is no library at all is the library's own error.
    EXPECT_THROW(room_.OpenLibrary(Write("no.zrl", "not a library")), EzrResLib);
    EXPECT_EQ(room_.LibraryName(), "four.zrl");
}

// Another library ends the comparison and empties the shortlist before its scene shows.
TEST_F(ShowroomTest, AnotherLibraryStartsAfresh) {
    OpenFour();
    room_.Choose(0, 1);
    room_.AddToShortlist();
    room_.CompareDesigns();
    recorder_.heard.clear();
    scenebytes::TestScene small = four_;
    small.base = {300, 200};
    small.surfaces.resize(2);
    room_.OpenLibrary(WriteScene("small.zrl", small));
    EXPECT_EQ(recorder_.heard, (std::vector<std::string>{"comparison", "replaced 0", "closing",
                                                         "opened", "design"}));
    EXPECT_FALSE(room_.ComparingDesigns());
    EXPECT_TRUE(room_.Shortlist().empty());
    EXPECT_EQ(room_.SurfaceCount(), 2);
    EXPECT_FALSE(room_.CanUndo());
    EXPECT_EQ(scenebytes::DifferenceFromFormula(shown_.Bitmap(), small, {}), "");
}

// What a view of the quote hears: the showroom's total each time its quote changes.
struct QuoteRecorder : ShowroomListener {
    explicit QuoteRecorder(const Showroom& heard) : room(heard) {}
    void QuoteChanged() override { totals.push_back(room.CurrentQuote().totalMinor); }

    const Showroom& room;
    std::vector<std::int64_t> totals;
};

// The quote of the design on show is priced from the library's product data and told once
// for each other design on show, never for steps that leave the design as it is.
TEST_F(ShowroomTest, TheQuoteFollowsTheDesignOnShow) {
    QuoteRecorder quotes(room_);
    room_.AddListener(quotes);
    room_.OpenLibrary(Write("priced.zrl", scenebytes::DescribedSceneLibraryWithProducts(four_)));
    EXPECT_TRUE(room_.HasProductData());
    EXPECT_EQ(room_.ProductsProblem(), "");
    EXPECT_EQ(room_.CurrentQuote().currency, "EUR");
    EXPECT_TRUE(room_.CurrentQuote().lines.empty());
    EXPECT_EQ(quotes.totals, (std::vector<std::int64_t>{0}));

    room_.Choose(0, 0);  // 5 L of paint at 9.99, and 20 % tax
    room_.Choose(2, 0);  // 16 boxes at 39.90
    ASSERT_EQ(room_.CurrentQuote().lines.size(), 2u);
    EXPECT_EQ(room_.CurrentQuote().lines[0].amountMinor, 4995);
    EXPECT_EQ(room_.CurrentQuote().lines[1].amountMinor, 63840);
    EXPECT_EQ(quotes.totals, (std::vector<std::int64_t>{0, 5994, 82602}));

    // Steps that show the same design again tell nothing new.
    room_.BeginBaseCompare();
    room_.EndBaseCompare();
    room_.CompareDesigns();
    room_.EndCompareDesigns();
    room_.Choose(2, 0);
    room_.AddToShortlist();
    room_.ShowShortlisted(0);
    EXPECT_EQ(quotes.totals.size(), 3u);
    room_.Undo();
    EXPECT_EQ(quotes.totals.back(), room_.QuoteOf(room_.Current()).totalMinor);

    const DesignSheetContents sheet = room_.DesignSheet();
    ASSERT_EQ(sheet.designs.size(), 1u);
    ASSERT_TRUE(sheet.designs[0].quote.has_value());
    EXPECT_EQ(sheet.designs[0].quote->totalMinor, 82602);
    room_.RemoveListener(quotes);
}

// A library without product data prices nothing and puts no quote on the design sheet; one
// whose product data does not parse still shows its scene and says why it has no prices.
TEST_F(ShowroomTest, WithoutReadableProductDataTheQuoteHasNoPrices) {
    OpenFour();
    room_.Choose(0, 0);
    EXPECT_FALSE(room_.HasProductData());
    ASSERT_EQ(room_.CurrentQuote().lines.size(), 1u);
    EXPECT_FALSE(room_.CurrentQuote().lines[0].Priced());
    EXPECT_EQ(room_.CurrentQuote().currency, "");
    EXPECT_FALSE(room_.DesignSheet().designs.at(0).quote.has_value());

    auto resources = scenebytes::DescribedSceneResources(four_);
    resources.push_back(
        {"products", "txt", "decorsuite products 1\r\ncurrency\tEUR\r\nprice\t1\r\n"});
    room_.OpenLibrary(Write("broken.zrl", scenebytes::LibraryFile(resources)));
    EXPECT_TRUE(room_.HasScene());
    EXPECT_EQ(room_.LibraryName(), "broken.zrl");
    EXPECT_TRUE(room_.HasProductData());
    EXPECT_NE(room_.ProductsProblem(), "");
    EXPECT_FALSE(room_.DesignSheet().designs.at(0).quote.has_value());
}

}  // namespace
