// The renderer's pieces on their own: names, index fields, shares, the scene's reuse of
// what it composed before.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "codec/PictureFormat.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "scene/DesignCode.h"
#include "scene/DesignComposer.h"
#include "testsupport/ExpectError.h"
#include "testsupport/SceneLibraryBytes.h"
#include "testsupport/TempFolderTest.h"
#include "tools/render/BatchRender.h"
#include "tools/render/Combinations.h"
#include "tools/render/ProgressLine.h"
#include "tools/render/RenderErrors.h"

namespace {

TEST(CsvFieldTest, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(render::CsvField("Honey oak"), "Honey oak");
    EXPECT_EQ(render::CsvField(""), "");
    EXPECT_EQ(render::CsvField("Smoked, walnut"), "\"Smoked, walnut\"");
    EXPECT_EQ(render::CsvField("White \"granite\""), "\"White \"\"granite\"\"\"");
    EXPECT_EQ(render::CsvField("two\nlines"), "\"two\nlines\"");
}

TEST(ShareTest, SharesAreContiguousEvenAndCoverEverything) {
    for (const std::int64_t count : {0, 1, 12, 3060, 3061}) {
        for (const std::int64_t shards : {1, 2, 3, 7, 12, 13, 100}) {
            std::int64_t next = 0;
            for (std::int64_t k = 1; k <= shards; ++k) {
                const render::IndexRange share = render::ShareOf(count, k, shards);
                EXPECT_EQ(share.begin, next) << count << " " << k << "/" << shards;
                const std::int64_t size = share.end - share.begin;
                EXPECT_TRUE(size == count / shards || size == count / shards + 1);
                next = share.end;
            }
            EXPECT_EQ(next, count) << count << " in " << shards;
        }
    }
}

TEST(ProgressLineTest, RedrawsOneLineInPlaceAndEndsIt) {
    std::ostringstream out;
    render::ProgressLine line(out);
    line.Finish();  // nothing shown yet: nothing to end
    EXPECT_EQ(out.str(), "");
    line.Show(3, 10);
    line.Show(4, 10);
    line.Finish();
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("\r3/10 pictures, ", 0), 0u) << text;
    EXPECT_NE(text.find("\x1b[K\r4/10 pictures, "), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

TEST(ProgressLineTest, DurationsReadAsClockTimes) {
    EXPECT_EQ(render::FormatDuration(0), "0:00");
    EXPECT_EQ(render::FormatDuration(65), "1:05");
    EXPECT_EQ(render::FormatDuration(3599), "59:59");
    EXPECT_EQ(render::FormatDuration(7400), "2:03:20");
}

// The small library in a file of its own, opened as a scene library.
class SmallLibraryTest : public TempFolderTest {
  protected:
    void SetUp() override {
        path_ = dir_ / "scene.zrl";
        std::ofstream(path_, std::ios::binary) << scenebytes::SmallSceneLibrary();
        library_ = std::make_unique<render::SceneLibrary>(path_.string());
    }
    void TearDown() override { library_.reset(); }

    std::filesystem::path path_;
    std::unique_ptr<render::SceneLibrary> library_;
};

// A finish without its texture cannot be rendered.
TEST_F(SmallLibraryTest, FinishesAreThoseWithATexture) {
    const auto& surfaces = library_->Surfaces();
    ASSERT_EQ(surfaces.size(), 3u);
    ASSERT_EQ(surfaces[0].finishes.size(), 2u);
    EXPECT_EQ(surfaces[0].finishes[1].row, 2);
    EXPECT_EQ(surfaces[0].finishes[1].thumbnail, "c12");
    EXPECT_EQ(surfaces[0].finishes[1].name, "Smoked, walnut");
    EXPECT_EQ(surfaces[1].finishes.size(), 2u);
    ASSERT_EQ(surfaces[2].finishes.size(), 3u);
    EXPECT_EQ(surfaces[2].finishes[2].code, "f17");
    EXPECT_EQ(render::Combinations(*library_).Count(), 12);
    EXPECT_EQ(render::Combinations(*library_).Code(0), "c14-t1-f04");
}

TEST_F(SmallLibraryTest, FinishesAreFoundByNameAndMustBeRenderable) {
    EXPECT_EQ(library_->FindSurface("FLOOR"), 2u);
    EXPECT_EQ(library_->FindFinish(2, "f10"), 9);
    EXPECT_EQ(library_->FindFinish(0, "smoked, WALNUT"), 2);
    struct Case {
        std::size_t surface;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {2, "f3",
         "Floor finish f3 cannot be rendered: the library does not hold its texture "
         "\"(floor__13-3-hestrel\""},
        {0, "",
         "unknown Cabinet finish ''; the valid ones are 1 c14 \"Honey oak\", 3 c12 \"Smoked, "
         "walnut\""},
    };
    for (const Case& c : cases) {
        try {
            library_->FindFinish(c.surface, c.text);
            ADD_FAILURE() << c.text;
        } catch (const ERenderError& e) {
            EXPECT_EQ(e.Message().substr(0, c.message.size()), c.message);
        }
    }
    EXPECT_THROW(library_->FindSurface("Walls"), ERenderError);
    EXPECT_THROW(library_->ParseCode("c14-t1-f3"), ERenderError);
    EXPECT_EQ(library_->ParseCode("c14-_-f4").Choice(2), 0);
}

// A stop asked for while a run of designs that differ in the floor alone is being written
// takes effect before the run's next picture, not only at the end of the run.
TEST_F(SmallLibraryTest, StopTakesEffectBetweenThePicturesOfARun) {
    const render::Combinations combinations(*library_);
    for (const std::int64_t stopAfter : {1, 2, 4}) {
        const std::filesystem::path folder = dir_ / ("out" + std::to_string(stopAfter));
        std::filesystem::create_directory(folder);
        std::atomic<bool> stop{false};
        std::int64_t seen = 0;
        render::BatchOptions options;
        options.folder = folder.string();
        options.format = codec::PictureFormat::Ppm;
        options.threads = 1;
        options.range = {0, combinations.Count()};
        options.pictureWritten = [&](std::int64_t) { stop = ++seen == stopAfter; };
        const render::BatchResult result =
            render::RenderAll(*library_, combinations, options, stop, nullptr);
        EXPECT_EQ(result.written, stopAfter);
        EXPECT_EQ(result.left, combinations.Count() - stopAfter);
        EXPECT_TRUE(result.stopped);
        EXPECT_FALSE(std::filesystem::exists(folder / "index.csv"));
    }
}

// Whatever order designs come in, each picture is that of a scene that composes it afresh.
TEST_F(SmallLibraryTest, ReusedCompositionEqualsAFreshOne) {
    std::vector<scene::Design> designs;
    for (const int c : {-1, 0, 2}) {
        for (const int t : {-1, 1, 8}) {
            for (const int f : {-1, 0, 9, 16}) {
                scene::Design design(3);
                for (const auto& [layer, row] : {std::pair{0, c}, {1, t}, {2, f}}) {
                    if (row >= 0) {
                        design.Choose(layer, row);
                    }
                }
                designs.push_back(design);
            }
        }
    }
    const auto composer = [this] {
        return scene::DesignComposer(library_->Description(), &library_->Collection(),
                                     library_->BasePicture());
    };
    std::mt19937 random(7);
    for (int round = 0; round < 2; ++round) {
        scene::DesignComposer reused = composer();
        for (const scene::Design& design : designs) {
            scene::DesignComposer fresh = composer();
            const TBitmap& expected = fresh.Compose(design);
            const TBitmap& picture = reused.Compose(design);
            ASSERT_EQ(picture.Width(), expected.Width());
            ASSERT_TRUE(std::equal(picture.Pixels(), picture.Pixels() + picture.PixelCount(),
                                   expected.Pixels()))
                << scene::DesignCode(library_->Description(), design);
        }
        std::shuffle(designs.begin(), designs.end(), random);
    }
}

}  // namespace
