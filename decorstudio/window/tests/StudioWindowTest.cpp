// The studio's window driven as a user drives it, with real mouse and key events on Qt's
// offscreen platform: a scene made from a photograph (a box, points inside and outside, four
// corners, one length, two finishes), saved, and built into the library the command line
// builds from the same manifest; and the bad input that must leave the scene as it was.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "codec/BmpWriter.h"
#include "decorstudio/window/PhotoCanvas.h"
#include "decorstudio/window/StudioWindow.h"
#include "platform/core/FileStream.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExceptionReport.h"
#include "testsupport/ProgramRunner.h"
#include "testsupport/TempFolderTest.h"
#include "testsupport/TestFiles.h"
#include "tools/decorscene/SceneManifest.h"

namespace {

namespace fs = std::filesystem;

// Points in the tests are given in pixels of this picture, for example (100, 400) on the floor and
// (315, 200) on the box, so a change of size means choosing them again.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
// The first row of the floor. The brown box begins at row 40, above it, so that it stands across
// the edge between wall and floor.
constexpr int kFloorTop = 60;

// The floor rectangle, 3000 x 2000 mm, turned by 25 degrees on the floor, 2.6 m ahead of a
// camera 1.5 m high looking 40 degrees down with a focal length of 450 pixels: its corners
// (0, 0), (W, 0), (W, H), (0, H) in the picture.
std::array<decorscene::PointD, 4> FloorRectangle() {
    // Lengths are in metres and angles in radians. The rectangle's centre is 2.6 m ahead, and half
    // sides of 1.5 and 1 give the 3000 x 2000 mm that the tests expect back.
    const double f = 450, height = 1.5, pitch = 40 * std::numbers::pi / 180;
    const double turn = 25 * std::numbers::pi / 180;
    // Takes a point of the rectangle, measured from its centre, to the picture: turned on the
    // floor first, then seen along the tilted camera axis.
    const auto project = [&](double lx, double lz) {
        const double x = lx * std::cos(turn) - lz * std::sin(turn);
        const double z = 2.6 + lx * std::sin(turn) + lz * std::cos(turn);
        // The floor point's offset below the camera axis and, in the next line, its depth along
        // that axis. The point straight ahead at z = 2.6 gives down -0.52 and ahead 2.96, so it
        // appears above the picture's middle.
        const double down = height * std::cos(pitch) - z * std::sin(pitch);
        const double ahead = height * std::sin(pitch) + z * std::cos(pitch);
        // Dividing by the depth makes the perspective. Corner 0 has x -0.94, down 0.47 and ahead
        // 1.78, which puts it at about (83, 358); y grows downwards.
        return decorscene::PointD{kWidth / 2.0 + f * x / ahead, kHeight / 2.0 + f * down / ahead};
    };
    // The order runs round the outline, and the tests rely on it: corner 1 lies at about (612,
    // 183), corner 2 at (422, 75) and corner 3 at (67, 141), all below the floor's top edge.
    return {project(-1.5, -1), project(1.5, -1), project(1.5, 1), project(-1.5, 1)};
}

// The true floor, used both to paint the photograph and to judge the mask. The box covers columns
// 280 to 349 and rows 40 to 249; its upper bounds are exclusive.
bool OnFloor(int x, int y) {
    const bool object = x >= 280 && x < 350 && y >= 40 && y < 250;
    return y >= kFloorTop && !object;
}

// Gives each test a fresh window whose dialogs are replaced, and keeps what the window reports,
// asks and opens in vectors that the tests read. The helpers take positions in the photograph's
// pixels and turn them into events on the widgets.
class StudioWindowTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TApplication::Instance()->SetTitle("decorstudio");
        // Errors go into reports instead of to the previous reporter, which is kept so that
        // TearDown can put it back. The lambda holds this, so it must not stay installed once the
        // fixture is gone.
        previous_ = SetExceptionReporter(
            [this](const std::string&, const std::string& text) { reports.push_back(text); });
        form = std::make_unique<TStudioForm>();
        // Reads answer at the moment of the question, so a test can change its reply between two
        // steps. The default is no.
        form->AskYesNo = [this](const QString& question) {
            questions.push_back(question.toStdString());
            return answer;
        };
        form->OpenInDecorview = [this](const QString& library) {
            opened.push_back(library.toStdString());
        };
        // A dialog a test did not expect fails it instead of waiting for a user.
        form->AskOpenFiles = [](const QString& title, const QString&) {
            ADD_FAILURE() << "unexpected dialog: " << title.toStdString();
            return QStringList();
        };
        form->AskFolder = [](const QString& title) {
            ADD_FAILURE() << "unexpected dialog: " << title.toStdString();
            return QString();
        };
        form->AskSaveFile = [](const QString& title, const QString&, const QString&) {
            ADD_FAILURE() << "unexpected dialog: " << title.toStdString();
            return QString();
        };
        form->AskSwatchSize = [](const QString&) -> std::optional<std::pair<double, double>> {
            ADD_FAILURE() << "unexpected swatch size dialog";
            return std::nullopt;
        };
        form->AskColour = []() -> std::optional<TColor> {
            ADD_FAILURE() << "unexpected colour dialog";
            return std::nullopt;
        };
        form->resize(1300, 900);
        form->show();
        // Mouse positions depend on the canvas's final size, so the window has to be on screen
        // before a test maps any point. A failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override {
        // The window goes first, so that anything reported while it is destroyed still reaches
        // this fixture's reporter.
        form.reset();
        SetExceptionReporter(previous_);
    }

    // A room: a pale wall, a grey floor with a fine texture from kFloorTop down, and a brown
    // box standing on it across the floor's edge.
    std::string Photograph(const std::string& name = "room.bmp") const {
        TBitmap room;
        room.SetSize(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // A repeatable texture between -5 and 5, so the grey channels stay within 115 to
                // 130 and the casts lose nothing. At (100, 400) the sum is 5900, the remainder 4
                // and the grain -1.
                const int grain = ((x * 7 + y * 13) % 11) - 5;
                TColor c = y >= kFloorTop ? RGB(static_cast<std::uint8_t>(120 + grain),
                                                static_cast<std::uint8_t>(122 + grain),
                                                static_cast<std::uint8_t>(125 + grain))
                                          : RGB(205, 198, 186);
                // The box's lower bound comes from OnFloor: from row 250 down these columns are
                // floor again. So (300, 50) turns brown and (300, 250) stays grey.
                if (!OnFloor(x, y) && y >= 40 && x >= 280 && x < 350) {
                    c = RGB(110, 62, 30);
                }
                room.SetPixel(x, y, c);
            }
        }
        TFileStream out(Path(name), TFileMode::Create);
        codec::WriteBmp(room, out);
        return Path(name);
    }

    // Writes a checkerboard of 8 pixel squares, dark at the top left. Four squares fit each way,
    // an even number, so the pattern continues unbroken when the tile is repeated. A second call
    // overwrites the same file.
    std::string Swatch() const {
        TBitmap swatch;
        swatch.SetSize(32, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                swatch.SetPixel(x, y, ((x / 8 + y / 8) % 2) ? RGB(230, 220, 200) : RGB(60, 50, 40));
            }
        }
        TFileStream out(Path("tile.bmp"), TFileMode::Create);
        codec::WriteBmp(swatch, out);
        return Path("tile.bmp");
    }

    // Rounds to a whole widget pixel, so a point reached with the mouse can differ slightly from
    // the one asked for. The corner checks allow for that.
    QPoint At(decorscene::PointD p) const { return form->Canvas()->ToWidget(p).toPoint(); }
    // Moves by way of the midpoint, so the canvas gets moves with the button down before the
    // release, as in a real drag.
    void Drag(decorscene::PointD from, decorscene::PointD to) {
        PhotoCanvas* canvas = form->Canvas();
        QTest::mousePress(canvas, Qt::LeftButton, {}, At(from));
        QTest::mouseMove(canvas, At({(from.x + to.x) / 2, (from.y + to.y) / 2}));
        QTest::mouseMove(canvas, At(to));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, At(to));
    }
    void Click(decorscene::PointD p) {
        QTest::mouseClick(form->Canvas(), Qt::LeftButton, {}, At(p));
    }
    void UseTool(StudioTools::Tool tool) {
        // The tool's enum value is the index of its button, which holds as long as ToolBs keeps
        // the order of StudioTools::Tool.
        QTest::mouseClick(form->ToolBs[static_cast<int>(tool)], Qt::LeftButton);
    }
    void Type(QWidget* field, const QString& text) {
        field->setFocus();
        // Selecting the old text first makes the typed text replace it; Return then commits the
        // field.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Opens the photograph by Ctrl+O and marks its floor as a user does.
    void MakeFloor() {
        // The order of steps matters to the callers: the last two edits are the drag of corner 3
        // and the typed width, which the undo test takes back one by one. A failed ASSERT in here
        // leaves only this helper, not the test that called it.
        const std::string photo = Photograph();
        // Holds the path by value because the function stays in the window after this helper
        // returns. A test that opens something else has to replace it.
        form->AskOpenFiles = [photo](const QString&, const QString&) {
            return QStringList{QString::fromStdString(photo)};
        };
        QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
        ASSERT_NE(form->Document(), nullptr);
        QTest::mouseClick(form->AddSurfaceB, Qt::LeftButton);
        ASSERT_EQ(form->SurfacesLB->count(), 1);

        UseTool(StudioTools::Tool::Box);
        // Starts four rows above the floor, at row 56, so the marked area also takes in a strip of
        // wall and part of the brown box. The next two clicks name one point on the floor and one
        // on the box.
        Drag({4, kFloorTop - 4}, {kWidth - 4, kHeight - 2});
        UseTool(StudioTools::Tool::Inside);
        Click({100, 400});
        UseTool(StudioTools::Tool::Outside);
        Click({315, 200});

        UseTool(StudioTools::Tool::Corners);
        // Four clicks near the corners, then each dragged where it belongs.
        const std::array<decorscene::PointD, 4> target = FloorRectangle();
        for (const decorscene::PointD& p : target) {
            // Placed 6 pixels right of the target and 4 above it on purpose, so that each of the
            // drags below has a real distance to correct.
            Click({p.x + 6, p.y - 4});
        }
        for (int i = 0; i < 4; ++i) {
            // A fresh copy for each drag, because the mouse has to grab the corner where the
            // document has it now.
            const auto placed = form->Document()->Scene().surfaces[0].spec.corners;
            ASSERT_TRUE(placed.has_value());
            Drag((*placed)[i], target[i]);
        }
        // Typed once the corners are final, so that the height worked out from the perspective
        // belongs to their last position.
        Type(form->WidthE, "3000");
    }

    std::unique_ptr<TStudioForm> form;
    std::vector<std::string> reports;
    std::vector<std::string> questions;
    std::vector<std::string> opened;
    bool answer = false;

  private:
    ExceptionReporter previous_;
};

TEST_F(StudioWindowTest, ASceneMadeInTheWindowBuildsTheLibraryTheCommandLineBuilds) {
    MakeFloor();
    ASSERT_TRUE(reports.empty()) << reports.front();
    const StudioSurface& floor = form->Document()->Scene().surfaces[0];
    // The mask follows the floor and leaves the box out.
    ASSERT_TRUE(floor.mask);
    // Shared pixels over the pixels in either area, so missing floor and spilling over it both
    // lower the result. With 100 floor pixels, a mask of 96 of them and 1 outside gives 96 / 101,
    // just enough.
    int both = 0, either = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            both += floor.mask->At(x, y) && OnFloor(x, y);
            either += floor.mask->At(x, y) || OnFloor(x, y);
        }
    }
    EXPECT_GE(static_cast<double>(both) / either, 0.95);
    // The corners lie where they were dragged (within the screen's pixel), and the height
    // followed from the perspective: 2000 mm within 2 %.
    const std::array<decorscene::PointD, 4> target = FloorRectangle();
    // One screen pixel measured in photograph pixels: at a view scale of 2 it is 0.5. The mouse
    // cannot place a corner more finely than that.
    const double pixel = 1 / form->Canvas()->ViewScale();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR((*floor.spec.corners)[i].x, target[i].x, pixel);
        EXPECT_NEAR((*floor.spec.corners)[i].y, target[i].y, pixel);
    }
    // The typed length must come back exactly, while the derived height may be off by 40 mm, which
    // is 2 % of 2000.
    EXPECT_EQ(floor.spec.widthMm, 3000);
    EXPECT_NEAR(floor.spec.heightMm, 2000, 40) << form->RatioL->text().toStdString();

    // Two finishes: a swatch with its size typed, and a paint.
    const std::string swatch = Swatch();
    form->AskOpenFiles = [swatch](const QString&, const QString&) {
        return QStringList{QString::fromStdString(swatch)};
    };
    form->AskSwatchSize = [](const QString&) { return std::pair(300.0, 300.0); };
    QTest::mouseClick(form->AddSwatchesB, Qt::LeftButton);
    form->AskColour = [] { return std::optional<TColor>(0x8C9A7E); };
    QTest::mouseClick(form->AddColourB, Qt::LeftButton);
    ASSERT_EQ(form->FinishesLB->count(), 2);
    // The grout is expected on finish 0, so the swatch must still be the chosen finish after the
    // paint was added.
    Type(form->GroutE, "4");
    EXPECT_EQ(form->Document()->Scene().surfaces[0].spec.finishes[0].groutMm, 4);

    // The preview lays the chosen finish on the floor: the paint, flat where the light is even.
    form->FinishesLB->setCurrentRow(1);
    // The point clicked with the Inside tool. It lies below the rectangle's near edge, so the
    // finish has to continue past the four corners over the rest of the mask. Reading both
    // pictures at the same coordinates relies on the preview having the photograph's size.
    const TColor shown = form->PreviewPicture().Pixel(100, 400);
    EXPECT_NE(shown, form->Document()->Photo().Pixel(100, 400));

    // Serves both the save and the build, told apart by the word "library" in the dialog's title.
    form->AskSaveFile = [this](const QString& title, const QString&, const QString&) {
        return QString::fromStdString(
            Path(title.contains("library") ? "window.zrl" : "scene.toml"));
    };
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(reports.empty()) << reports.front();
    ASSERT_TRUE(fs::is_regular_file(Path("scene.toml")));
    EXPECT_FALSE(form->Document()->Modified());

    // Set before the key press because a question raised by the build is answered while the key
    // event is handled, and the library is expected to be handed on to decorview.
    answer = true;
    QTest::keyClick(form.get(), Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(reports.empty()) << reports.front();
    ASSERT_EQ(opened, std::vector<std::string>{Path("window.zrl")});

    const ProgramResult built =
        RunProgram(DECORSCENE_PROGRAM, {"build", Path("scene.toml"), "-o", Path("cli.zrl"), "-q"},
                   dir_.string());
    ASSERT_EQ(built.status, 0) << built.err;
    // Compared byte by byte, so the library must not contain anything that differs between two
    // runs, such as a time or the name of the output file.
    EXPECT_EQ(ReadFileBytes(Path("window.zrl")), ReadFileBytes(Path("cli.zrl")));
}

TEST_F(StudioWindowTest, UndoAndRedoReachEveryEditMadeWithTheMouse) {
    MakeFloor();
    StudioDocument& doc = *form->Document();
    const double height = doc.Scene().surfaces[0].spec.heightMm;
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);  // the length
    // A length of 0 means that none has been given.
    EXPECT_EQ(doc.Scene().surfaces[0].spec.widthMm, 0);
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);  // the last corner
    // The corner is back where it was clicked, about 6 pixels to the right of the target.
    EXPECT_NE(doc.Scene().surfaces[0].spec.corners->at(3).x, FloorRectangle()[3].x);
    QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
    // Compared exactly: the two redone edits, corner first and then length, must lead to the very
    // same height, not to one close to it.
    EXPECT_EQ(doc.Scene().surfaces[0].spec.heightMm, height);
    // The field keeps two decimals, so a height of 1999.8765 would show as 1999.88; the document
    // keeps the full value.
    EXPECT_EQ(form->HeightE->value(), std::round(height * 100) / 100) << "the field shows it";
}

TEST_F(StudioWindowTest, BadInputIsNamedAndLeavesTheSceneAsItWas) {
    MakeFloor();
    // Taken once the floor is complete. An equal version later on proves that the refused actions
    // made no edit.
    const std::size_t version = form->Document()->Version();
    // A folder of swatches with a broken file among them.
    fs::create_directories(dir_ / "swatches");
    fs::copy_file(Swatch(), dir_ / "swatches" / "a.bmp");
    std::ofstream(dir_ / "swatches" / "b.jpg") << "this is no picture";
    form->AskFolder = [this](const QString&) { return QString::fromStdString(Path("swatches")); };
    form->AskSwatchSize = [](const QString&) { return std::pair(300.0, 300.0); };
    QTest::mouseClick(form->AddFolderB, Qt::LeftButton);
    // One report for the whole folder. The good file a.bmp is not added on its own either, as the
    // empty finish list at the end of the test shows.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("b.jpg"), std::string::npos) << reports[0];
    // Corners dragged across each other.
    const auto corners = *form->Document()->Scene().surfaces[0].spec.corners;
    // Lets corner 1 go at about (37, 141), to the left of corner 3 at (67, 141). The outline then
    // folds back at corner 3 and is no longer convex.
    Drag(corners[1], {corners[3].x - 30, corners[3].y});
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[1].find("convex"), std::string::npos) << reports[1];
    EXPECT_EQ(form->Document()->Version(), version) << "no edit was made";
    // A photograph that is no picture: the scene open stays.
    Write("notes.png", "not a picture");
    form->AskOpenFiles = [this](const QString&, const QString&) {
        return QStringList{QString::fromStdString(Path("notes.png"))};
    };
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NE(reports[2].find(Path("notes.png")), std::string::npos) << reports[2];
    // Asks the window for its document again, since opening a photograph successfully would have
    // put another one in its place.
    EXPECT_EQ(form->Document()->Version(), version);
    EXPECT_EQ(form->FinishesLB->count(), 0);
}

TEST_F(StudioWindowTest, UnsavedWorkIsOfferedAgainOnTheNextStart) {
    MakeFloor();
    form->AutosaveNow();
    const std::string photo = Path("room.bmp");
    // Replaces the window without calling close(), as if the program had stopped with unsaved
    // work; declining to save on closing would drop the autosave. The new window has none of the
    // replacements from SetUp, so AskYesNo has to be set again.
    form = std::make_unique<TStudioForm>();
    form->AskYesNo = [this](const QString& question) {
        questions.push_back(question.toStdString());
        return true;
    };
    form->OpenFile(photo);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("Bring it back?"), std::string::npos);
    const StudioSurface& floor = form->Document()->Scene().surfaces.at(0);
    EXPECT_EQ(floor.spec.widthMm, 3000);
    EXPECT_TRUE(floor.mask && floor.mask->Count() > 0);
}

TEST_F(StudioWindowTest, WhenTheCornersGiveNoRatioBothLengthsAreAskedFor) {
    const std::string photo = Photograph();
    // Called directly, not through Ctrl+O, so an error in opening would reach the test as an
    // exception rather than as a report.
    form->OpenFile(photo);
    QTest::mouseClick(form->AddSurfaceB, Qt::LeftButton);
    UseTool(StudioTools::Tool::Corners);
    // A trapezium: its near and far sides parallel, the others not, so one vanishing point
    // lies at infinity and the focal length is undetermined.
    for (const decorscene::PointD p :
         {decorscene::PointD{100, 400}, decorscene::PointD{540, 400}, decorscene::PointD{420, 150},
          decorscene::PointD{220, 150}}) {
        // The clicks go round the outline from the near left corner, as in FloorRectangle. The
        // near side is 440 pixels long and the far one 200.
        Click(p);
    }
    ASSERT_TRUE(form->Document()->Scene().surfaces[0].spec.corners.has_value());
    EXPECT_TRUE(form->RatioL->text().startsWith("Give both lengths"))
        << form->RatioL->text().toStdString();
    Type(form->WidthE, "3000");
    EXPECT_EQ(form->Document()->Scene().surfaces[0].spec.heightMm, 0) << "nothing to follow from";
    Type(form->HeightE, "2500");
    EXPECT_EQ(form->Document()->Scene().surfaces[0].spec.widthMm, 3000);
    // Typing the second length must leave the first alone, because there is no ratio by which one
    // could follow from the other.
    EXPECT_EQ(form->Document()->Scene().surfaces[0].spec.heightMm, 2500);
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(StudioWindowTest, ClosingAModifiedSceneAsksAndDecliningDropsItsAutosave) {
    MakeFloor();
    form->AutosaveNow();
    // A scene made from a photograph has a manifest path before it is first saved, and its
    // autosave is looked up by that path. It is copied here for use after the window has closed.
    const std::string scene = form->Document()->ManifestPath();
    ASSERT_TRUE(StudioDocument::HasAutosave(scene));
    answer = false;
    form->close();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Save the scene before closing?");
    // Declining to save does not cancel the closing.
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(StudioDocument::HasAutosave(scene));
}

TEST_F(StudioWindowTest, AManifestIsEditedKeyByKeyAndSavedWithTheRestKept) {
    // Works on a copy, because Ctrl+S below writes over the manifest it opened.
    fs::copy(DECORSCENE_EXAMPLE_DIR, dir_ / "example");
    const std::string path = (dir_ / "example" / "example.toml").string();
    const decorscene::SceneManifest before = decorscene::ReadSceneManifest(path);
    form->AskOpenFiles = [path](const QString&, const QString&) {
        return QStringList{QString::fromStdString(path)};
    };
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(form->SurfacesLB->count(), 2);

    // The second surface: renamed, moved up, its first finish laid in half bond, turned and
    // given a seed (a seed that is no number is refused).
    QListWidget* surfaces = form->SurfacesLB;
    // A list's items receive the mouse through its viewport, and visualItemRect gives positions in
    // the viewport's coordinates.
    QTest::mouseClick(surfaces->viewport(), Qt::LeftButton, {},
                      surfaces->visualItemRect(surfaces->item(1)).center());
    ASSERT_EQ(form->CurrentSurface(), 1);
    Type(form->SurfaceNameE, "Front");
    QTest::mouseClick(form->SurfaceUpB, Qt::LeftButton);
    // The choice moves along with the surface, so the edits that follow still go to "Front". From
    // here on, surface 0 is the manifest's former surface 1.
    ASSERT_EQ(form->CurrentSurface(), 0);
    form->LayoutE->setFocus();
    QTest::keyClick(form->LayoutE, Qt::Key_Up);  // third to half
    form->RotationE->setFocus();
    QTest::keyClick(form->RotationE, Qt::Key_Down);
    Type(form->SeedE, "seven");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("seed"), std::string::npos) << reports[0];
    Type(form->SeedE, "7");

    // A surface deleted and brought back.
    QTest::mouseClick(form->DeleteSurfaceB, Qt::LeftButton);
    EXPECT_EQ(form->SurfacesLB->count(), 1);
    // The deleted surface must return with its new name, layout, rotation and seed, which are
    // checked in the saved file.
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->SurfacesLB->count(), 2);

    // The scene already has a manifest, so no file name is asked for; the replacement from SetUp
    // would fail the test if it were. The one report counted next is still that of the refused
    // seed.
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(reports.size(), 1u) << reports.back();
    const decorscene::SceneManifest after = decorscene::ReadSceneManifest(path);
    ASSERT_EQ(after.surfaces.size(), 2u);
    EXPECT_EQ(after.surfaces[0].name, "Front");
    EXPECT_EQ(after.surfaces[0].tab, "Cabinet") << "a caption of its own stays";
    const decorscene::FinishSpec& veneer = after.surfaces[0].finishes[0];
    EXPECT_EQ(veneer.layout, decorscene::Layout::Half);
    EXPECT_EQ(veneer.rotation, 45);
    EXPECT_EQ(veneer.seed, 7u);
    // Values that were not edited must survive the move and the save. They are compared across the
    // swapped indices, after 0 with before 1 and the reverse.
    EXPECT_EQ(veneer.widthMm, before.surfaces[1].finishes[0].widthMm);
    EXPECT_EQ(after.surfaces[0].mask, before.surfaces[1].mask);
    EXPECT_EQ(after.surfaces[1].finishes.size(), before.surfaces[0].finishes.size());
    EXPECT_EQ(after.surfaces[1].finishes[1].layout, decorscene::Layout::Herringbone);
}

TEST(DecorStudioCommandLine, HelpAndVersionNeedNoDisplay) {
    // Runs the program as its own process with a platform setting that offers no usable display.
    // main answers --help before it creates the application, so the setting is never reached.
    const ProgramResult help =
        RunProgram(DECORSTUDIO_PROGRAM, {"--help"}, ".", {"QT_QPA_PLATFORM=none"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: decorstudio [PHOTO|SCENE.toml]"), std::string::npos)
        << help.out;
    const ProgramResult version = RunProgram(DECORSTUDIO_PROGRAM, {"--version"}, ".");
    EXPECT_EQ(version.out, "decorstudio (decorsuite) 1.0\n");
    // Here a platform is needed, because main parses the file arguments after creating the
    // application. Two files are refused with a message on the error stream before a window is
    // made.
    const ProgramResult two =
        RunProgram(DECORSTUDIO_PROGRAM, {"a.jpg", "b.jpg"}, ".", {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(two.status, 2);
    EXPECT_NE(two.err.find("one photograph or scene"), std::string::npos) << two.err;
}

}  // namespace
