// The scene being made: its edits and their history, saving as decorscene reads it, the
// autosave, and the bad input that must leave the scene as it was.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "decorstudio/model/DecorStudioErrors.h"
#include "decorstudio/model/StudioDocument.h"
#include "decorstudio/model/tests/StudioTestScene.h"
#include "platform/core/FileStream.h"
#include "testsupport/TestFiles.h"

namespace {

namespace fs = std::filesystem;

class StudioDocumentTest : public StudioTestScene {
  protected:
    // A new scene of the room with a floor marked, placed and given two finishes.
    std::unique_ptr<StudioDocument> FloorScene() {
        // The calls build on each other: the surface must exist before its mask, corners, size and
        // finishes can be set by index 0.
        auto doc = StudioDocument::FromPhotograph(Room());
        doc->AddSurface("Floor");
        doc->SetMask(0, FloorMask());
        doc->SetCorners(0, FloorCorners());
        doc->SetRectangleSize(0, 2000, 1000);
        decorscene::FinishSpec tile;
        tile.name = "Checker";
        tile.swatch = SwatchPicture("tile.bmp");
        tile.widthMm = 300;
        tile.heightMm = 300;
        decorscene::FinishSpec paint;
        paint.name = "Sage";
        paint.colour = 0x8C9A7E;
        // Other tests rely on this order: finish 0 is the 300 x 300 tile, finish 1 the paint.
        doc->AddFinishes(0, {tile, paint});
        return doc;
    }
};

TEST_F(StudioDocumentTest, ASceneMadeFromAPhotographSavesAManifestDecorsceneBuilds) {
    auto doc = FloorScene();
    EXPECT_EQ(doc->ManifestPath(), Path("room.toml"));
    EXPECT_TRUE(doc->Modified());
    EXPECT_FALSE(doc->HasOwnFile()) << "room.toml is only a suggestion until saved";
    EXPECT_TRUE(doc->Problems().empty());
    doc->Save();
    EXPECT_FALSE(doc->Modified());
    EXPECT_TRUE(doc->HasOwnFile());
    const decorscene::SceneManifest saved = decorscene::ReadSceneManifest(Path("room.toml"));
    ASSERT_EQ(saved.surfaces.size(), 1u);
    // The mask's file name is made from the manifest's stem and the surface's name: room, floor.
    EXPECT_EQ(saved.surfaces[0].mask, Path("room-floor-mask.png"));
    // The mask file is the mask, black the surface.
    auto reopened = StudioDocument::Open(Path("room.toml"));
    EXPECT_EQ(*reopened->Scene().surfaces[0].mask, FloorMask());
    const decorscene::BuildResult built = doc->BuildLibrary(Path("room.zrl"), {});
    // One texture for each of the two finishes on the only surface.
    EXPECT_EQ(built.textures, 2);
    EXPECT_TRUE(fs::is_regular_file(Path("room.zrl")));
}

TEST_F(StudioDocumentTest, AManifestOpenedAndSavedUnchangedReadsBackTheSame) {
    // Works on a copy in the test's own folder, since Save writes over the manifest.
    fs::copy(DECORSCENE_EXAMPLE_DIR, dir_ / "example");
    const std::string path = (dir_ / "example" / "example.toml").string();
    const decorscene::SceneManifest before = decorscene::ReadSceneManifest(path);
    auto doc = StudioDocument::Open(path);
    EXPECT_FALSE(doc->Modified());
    EXPECT_TRUE(doc->HasOwnFile());
    doc->Save();
    ExpectSameManifest(before, decorscene::ReadSceneManifest(path));
    // Masks that were not edited are not rewritten (nor turned into PNG).
    EXPECT_FALSE(fs::exists(dir_ / "example" / "example-floor-mask.png"));
}

TEST_F(StudioDocumentTest, UndoAndRedoStepThroughEveryEdit) {
    auto doc = FloorScene();
    int changes = 0;
    // Set only after FloorScene has made its edits, so the count starts from zero here.
    doc->OnChange = [&changes] { ++changes; };
    doc->RenameSurface(0, "Kitchen floor");
    doc->AddSurface("Wall");
    doc->MoveSurface(1, 0);
    EXPECT_EQ(doc->Scene().surfaces[0].spec.name, "Wall");
    // The surface was renamed without touching its tab, which still equalled the old name.
    EXPECT_EQ(doc->Scene().surfaces[1].spec.tab, "Kitchen floor") << "the caption follows";
    // These two take back the move and then the added wall; the rename is still in force.
    doc->Undo();
    doc->Undo();
    EXPECT_EQ(doc->Scene().surfaces.size(), 1u);
    EXPECT_EQ(doc->Scene().surfaces[0].spec.name, "Kitchen floor");
    doc->Undo();
    EXPECT_EQ(doc->Scene().surfaces[0].spec.name, "Floor");
    doc->Redo();
    EXPECT_EQ(doc->Scene().surfaces[0].spec.name, "Kitchen floor");
    // An edit after an undo drops what could be redone.
    doc->DeleteFinish(0, 1);
    EXPECT_FALSE(doc->CanRedo());
    // Three edits, three undos, one redo and the deletion: 3 + 3 + 1 + 1 = 8. Undo and redo notify
    // just as edits do.
    EXPECT_EQ(changes, 8);
    // A saved scene is unmodified until an edit, and again after undoing it.
    doc->Save();
    doc->SetLight(0, 0x808080, 0.5);
    EXPECT_TRUE(doc->Modified());
    // Undoing returns to the state that was saved, so being modified depends on where the history
    // stands, not on whether an edit ever happened.
    doc->Undo();
    EXPECT_FALSE(doc->Modified());
}

TEST_F(StudioDocumentTest, TheHistoryKeepsItsLastStepsWithinItsBounds) {
    auto doc = FloorScene();
    for (std::size_t i = 0; i < StudioDocument::kHistorySteps + 10; ++i) {
        // The two values alternate so that each edit really differs from the one before it. Ten
        // more than the bound are made, to push the oldest out.
        doc->SetLight(0, std::nullopt, (i % 2) ? 0.5 : 0.25);
    }
    EXPECT_EQ(doc->HistorySize(), StudioDocument::kHistorySteps);
    // Masks are counted once however many states share them: with room for three, five
    // edits of the mask leave the states that hold the last three.
    SurfaceMask mask = FloorMask();
    // A mask takes one byte a pixel, so this is room for exactly three different masks.
    doc->SetHistoryMaskBytes(3 * mask.Bits().size());
    for (int i = 0; i < 5; ++i) {
        // Each round clears one more pixel of the bottom row, so the pixel count tells which of
        // the five masks a state holds.
        mask.Set(i, kHeight - 1, false);
        doc->SetMask(0, mask);
    }
    EXPECT_EQ(doc->Scene().surfaces[0].mask->Count(), FloorMask().Count() - 5);
    int undone = 0;
    // The states left are those with 3, 4 and 5 pixels cleared. The last is the current one, so
    // two undos reach the oldest, which lacks 3 pixels.
    for (; doc->CanUndo(); ++undone) {
        doc->Undo();
    }
    EXPECT_EQ(doc->Scene().surfaces[0].mask->Count(), FloorMask().Count() - 3);
    EXPECT_EQ(undone, 2);
}

TEST_F(StudioDocumentTest, MasksDoNotOverlapUnlessTheSurfaceMay) {
    auto doc = FloorScene();
    doc->AddSurface("Rug");
    SurfaceMask rug(kWidth, kHeight);
    rug.FillPolygon({{40, 40}, {120, 40}, {120, 100}, {40, 100}}, true);  // half on the floor
    doc->SetMask(1, rug);
    // The rug spans 80 columns and rows 40 to 99. The floor starts at row 60, so only rows 40 to
    // 59 are left: 80 x 20.
    EXPECT_EQ(doc->Scene().surfaces[1].mask->Count(), 80 * 20);
    doc->SetMayOverlap(1, true);
    // Set again from the whole rug, because the mask held by the document has already lost the
    // rows on the floor. Now all 60 rows stay.
    doc->SetMask(1, rug);
    EXPECT_EQ(doc->Scene().surfaces[1].mask->Count(), 80 * 60);
}

// One refused edit: name labels it in a failure, edit must throw, and says must occur in the
// message. The messages count surfaces and finishes from 1, so index 0 appears as surface[1] and
// finish[1].
struct BadEdit {
    const char* name;
    std::function<void(StudioDocument&)> edit;
    const char* says;  // in the refusal: decorscene's key and words where it is the judge
};

TEST_F(StudioDocumentTest, BadEditsAreRefusedInTheReadersWordsAndLeaveTheSceneAsItWas) {
    auto doc = FloorScene();
    // Takes the floor's valid first finish, changes one thing and sets it back, so the refusal can
    // only come from that change.
    const auto finish = [&doc](const std::function<void(decorscene::FinishSpec&)>& change) {
        decorscene::FinishSpec f = doc->Scene().surfaces[0].spec.finishes[0];
        change(f);
        doc->SetFinish(0, 0, f);
    };
    const BadEdit cases[] = {
        {"crossing corners",
         [](StudioDocument& d) {
             // The sides from (20, 115) to (110, 70) and from (140, 115) to (50, 70) cross at (80,
             // 85).
             d.SetCorners(0, {{{20, 115}, {110, 70}, {140, 115}, {50, 70}}});
         },
         "surface[1].corners: the four corners do not make a convex quadrilateral"},
        {"mask size", [](StudioDocument& d) { d.SetMask(0, SurfaceMask(10, 10)); },
         "the photograph's size"},
        {"empty name", [](StudioDocument& d) { d.RenameSurface(0, ""); },
         "surface[1].name: must not be empty"},
        {"tab in a caption", [](StudioDocument& d) { d.SetTab(0, "a\tb"); },
         "surface[1].tab: must not hold tabs"},
        {"black reference", [](StudioDocument& d) { d.SetLight(0, clBlack, 1); },
         "surface[1].reference: must not be black"},
        {"shading", [](StudioDocument& d) { d.SetLight(0, std::nullopt, 1.5); },
         "surface[1].shading: must be from 0 to 1"},
        {"quality", [](StudioDocument& d) { d.SetQuality(0, false); },
         "quality: must be from 1 to 100"},
        {"square herringbone",
         [&](StudioDocument&) {
             // The tile is 300 x 300, so it is not wider than high.
             finish([](decorscene::FinishSpec& f) { f.layout = decorscene::Layout::Herringbone; });
         },
         "surface[1].finish[1].size: a herringbone lays planks"},
        {"missing swatch",
         [&](StudioDocument&) { finish([](decorscene::FinishSpec& f) { f.swatch = "gone.bmp"; }); },
         "surface[1].finish[1].swatch: no such file"},
        {"thumbnail",
         [&](StudioDocument&) { finish([](decorscene::FinishSpec& f) { f.thumbnail = "a=b"; }); },
         "surface[1].finish[1].thumbnail"},
        {"no surface", [](StudioDocument& d) { d.DeleteSurface(3); }, "there is no surface 4"},
    };
    // The version is the witness that a refused edit changed nothing: it must still be the same
    // after each case.
    const std::size_t version = doc->Version();
    for (const BadEdit& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.edit(*doc);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "taken";
        } catch (const EDecorStudio& e) {
            EXPECT_NE(e.Message().find(c.says), std::string::npos) << e.Message();
        }
        EXPECT_EQ(doc->Version(), version);
    }
    // The corners are still the floor's; the crossing set had 110 here.
    EXPECT_EQ(doc->Scene().surfaces[0].spec.corners->at(1).x, 140);
    // Seven more surfaces beside the floor make eight, the most a scene takes.
    for (int i = 1; i < 8; ++i) {
        doc->AddSurface("Surface " + std::to_string(i + 1));
    }
    EXPECT_THROW(doc->AddSurface("Ninth"), EDecorStudio);
    EXPECT_EQ(doc->Scene().surfaces.size(), 8u);
}

TEST_F(StudioDocumentTest, AnUnfinishedSceneIsNotSavedAndSaysWhatIsMissing) {
    auto doc = StudioDocument::FromPhotograph(Room());
    doc->AddSurface("Floor");
    doc->SetCorners(0, FloorCorners());
    // Only the width is given; a height of 0 counts as not given, so the size is still reported as
    // missing.
    doc->SetRectangleSize(0, 2000, 0);
    try {
        doc->Save();
        FAIL() << "saved";
    } catch (const EDecorStudio& e) {
        // All three gaps are expected in one message, so the user does not have to find them one
        // save at a time.
        const std::string m = e.Message();
        EXPECT_NE(m.find("Floor: no mask marked yet"), std::string::npos) << m;
        EXPECT_NE(m.find("Floor: the rectangle's width and height"), std::string::npos) << m;
        EXPECT_NE(m.find("Floor: no finish yet"), std::string::npos) << m;
    }
    // The refusal must come before anything is written.
    EXPECT_FALSE(fs::exists(Path("room.toml")));
}

TEST_F(StudioDocumentTest, APhotographThatCannotBeUsedIsNamed) {
    // The extension promises a JPEG but the content is plain text, so the name alone must not be
    // enough.
    Write("notes.jpg", "not a picture at all");
    // 8001 pixels wide: one more than decorscene takes. A BMP header is enough to tell.
    std::string header(54, '\0');
    // The 14-byte file header and the 40-byte info header make the 54 bytes. The fields set are
    // the signature, the offset of the pixels, the info header's size, width, height, one plane
    // and 24 bits a pixel.
    header[0] = 'B';
    header[1] = 'M';
    header[10] = 54;
    header[14] = 40;
    const std::int32_t width = 8001, height = 10;
    // Copies the integers as they lie in memory, which matches the format's little-endian order on
    // a little-endian machine.
    std::memcpy(&header[18], &width, 4);
    std::memcpy(&header[22], &height, 4);
    header[26] = 1;
    header[28] = 24;
    Write("huge.bmp", header);
    for (const std::string name : {"notes.jpg", "huge.bmp", "missing.png"}) {
        try {
            StudioDocument::FromPhotograph(Path(name));
            FAIL() << name << " opened";
        } catch (const EDecorStudio& e) {
            // rfind with position 0 matches only at the start, so the message must begin with the
            // file's path.
            EXPECT_EQ(e.Message().rfind(Path(name), 0), 0u) << e.Message();
        }
    }
}

TEST_F(StudioDocumentTest, TheAutosaveBringsBackTheUnsavedSceneAndGoesWithASave) {
    auto doc = FloorScene();
    doc->AddSurface("Wall");  // not marked yet: only a draft holds it
    doc->Autosave();
    // The autosave is found by the manifest's path even though no manifest exists there yet.
    ASSERT_TRUE(StudioDocument::HasAutosave(doc->ManifestPath()));
    EXPECT_FALSE(fs::exists(Path("room.toml")));

    auto recovered = StudioDocument::Recover(doc->ManifestPath());
    ASSERT_EQ(recovered->Scene().surfaces.size(), 2u);
    EXPECT_EQ(*recovered->Scene().surfaces[0].mask, FloorMask());
    EXPECT_EQ(recovered->Scene().surfaces[1].spec.name, "Wall");
    EXPECT_EQ(recovered->Scene().surfaces[0].spec.finishes.size(), 2u);
    // Recovered work has not been saved to its manifest, so it counts as modified from the start.
    EXPECT_TRUE(recovered->Modified());
    EXPECT_FALSE(recovered->HasOwnFile()) << "a new scene's work asks where to go";

    // The wall has no mask or finish, and Save refuses an unfinished scene.
    recovered->DeleteSurface(1);
    recovered->Save();
    EXPECT_FALSE(StudioDocument::HasAutosave(doc->ManifestPath()));
    EXPECT_EQ(decorscene::ReadSceneManifest(Path("room.toml")).surfaces[0].mask,
              Path("room-floor-mask.png"))
        << "the recovered mask is saved beside the manifest, not in the autosave";
}

TEST_F(StudioDocumentTest, TheAutosaveOfAnOpenedManifestGoesBackToIt) {
    fs::copy(DECORSCENE_EXAMPLE_DIR, dir_ / "example");
    const std::string path = (dir_ / "example" / "example.toml").string();
    auto doc = StudioDocument::Open(path);
    doc->RenameSurface(1, "Front");
    SurfaceMask mask = *doc->Scene().surfaces[1].mask;
    // Marks the pixels within 3 of a short horizontal line, so this mask differs from the one on
    // disk.
    mask.Stroke({10, 10}, {20, 10}, 3, true);
    doc->SetMask(1, mask);
    doc->Autosave();

    auto recovered = StudioDocument::Recover(path);
    // Unlike the recovered new scene, this one had a manifest of its own, so Save can go straight
    // back to it.
    EXPECT_TRUE(recovered->HasOwnFile());
    EXPECT_EQ(recovered->Scene().surfaces[1].spec.name, "Front");
    EXPECT_EQ(*recovered->Scene().surfaces[1].mask, mask);
    EXPECT_FALSE(recovered->Scene().surfaces[0].maskChanged) << "the floor's mask was not edited";
    recovered->Save();
    const decorscene::SceneManifest saved = decorscene::ReadSceneManifest(path);
    // The unedited floor keeps the file it came with. The edited mask goes to a new file named
    // after the manifest and the surface's new name, Front.
    EXPECT_EQ(saved.surfaces[0].mask, (dir_ / "example" / "floor-mask.png").string());
    EXPECT_EQ(saved.surfaces[1].mask, (dir_ / "example" / "example-front-mask.png").string());
    EXPECT_FALSE(StudioDocument::HasAutosave(path));
}

}  // namespace
