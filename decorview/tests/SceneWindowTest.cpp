// The window on scenes of other sizes and surface counts, read from the library's own
// description: opened by argument, by Ctrl+O and by a drop, picked with real clicks and
// compared with the mask formula; refused libraries keep the scene on show.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <functional>
#include <utility>

#include "codec/reference/LibjpegReference.h"
#include "decorview/DecorViewArguments.h"
#include "decorview/tests/DecorViewFixture.h"
#include "platform/ui/pictures/BitmapImage.h"
#include "scene/DesignCode.h"
#include "scene/LibraryScene.h"
#include "scene/SceneErrors.h"
#include "testsupport/DescribedSceneBytes.h"
#include "testsupport/TooltipProbe.h"

using namespace decorviewtest;

namespace {

using Clicks = std::vector<std::pair<int, int>>;
using scenebytes::TestScene;

class SceneWindowTest : public DecorViewTest {
  protected:
    std::string WriteScene(const std::string& name, const TestScene& scene) {
        return WriteResources(name, scenebytes::DescribedSceneResources(scene));
    }

    // Takes the resource list itself, so that a test can remove or alter entries before they are
    // packed into a library.
    std::string WriteResources(const std::string& name,
                               const std::vector<scenebytes::Resource>& resources) {
        return Write(name, scenebytes::LibraryFile(resources));
    }

    void StartOn(const std::vector<std::string>& arguments) {
        StartWith(arguments);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The default modifier makes Key(Qt::Key_O) mean Ctrl+O. The form itself gets the key when no
    // widget of the application has the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : form.get(), key, modifiers);
    }

    // An empty string means no difference; otherwise the failure prints what differs. The
    // comparison is always with four_, so a test on another scene calls DifferenceFromFormula with
    // its own.
    void ExpectPicture(const TBitmap& picture, const Clicks& clicks) {
        EXPECT_EQ(scenebytes::DifferenceFromFormula(picture, four_, clicks), "");
    }

    // Expects the scene to come from a file named four.zrl, as the window's caption is part of the
    // check. Row counts are taken from four_, so altered copies pass as long as they keep their
    // finishes.
    void ExpectFourSurfaces() {
        ASSERT_EQ(form->TexturePC->PageCount(), 4);
        const char* tabs[] = {"Walls", "Door", "Rug", "Ceiling"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(form->TexturePC->Pages(i)->Caption(), tabs[i]);
            EXPECT_EQ(form->Pickers().at(std::size_t(i))->Count(),
                      int(four_.surfaces[std::size_t(i)].finishes.size()));
        }
        // The form's own named page and list are used again for whatever surface stands at their
        // place: CabinetTS carries the Walls here, and FloorLB is the picker of the Rug.
        EXPECT_EQ(form->TexturePC->Pages(0), form->CabinetTS);
        EXPECT_EQ(form->Pickers()[2], form->FloorLB);
        EXPECT_EQ(form->Caption(), std::string(kDemoTitle) + " - four.zrl");
    }

    // Drags a file's address onto the window and drops it; whether the window took it.
    bool Drop(const std::string& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        const QPoint at(300, 200);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(form.get(), &enter);
        // A drag refused on entry never gets as far as a drop, so no drop event is sent after it.
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(form.get(), &drop);
        // Tells that the window took the drop, not that the library opened: a missing .zrl file is
        // taken and then reported.
        return drop.isAccepted();
    }

    // Answers the file question in place of a dialog. The path is captured by value because the
    // answer stays in the form after this helper returns.
    void OpenByCtrlO(const std::string& path) {
        form->AskLibraryFileName = [path](QWidget*) { return QString::fromStdString(path); };
        Key(Qt::Key_O);
    }

    TestScene four_ = scenebytes::FourSurfaceScene();
};

TEST_F(SceneWindowTest, OpensByArgumentWithAPagePerSurfaceShownWhole) {
    StartOn({WriteScene("four.zrl", four_)});
    EXPECT_TRUE(reports.empty());
    ExpectFourSurfaces();
    EXPECT_EQ(form->TexturePC->ActivePage(), form->CabinetTS);
    ExpectPicture(Shown(), {});
    // 1200 x 800 as large as 642 x 479 takes it: 642 x 428, centred on the 646 x 483 panel.
    EXPECT_EQ(form->MainI->geometry(), QRect(2, 27, 642, 428));
    EXPECT_TRUE(form->MainI->Stretch());
    // The panel is grabbed, not the picture, so that the position counts too: (2, 27) is the
    // picture's first pixel and (2, 26), one row higher, is still the panel's black.
    const QImage shot = form->ImageP->grab().toImage();
    EXPECT_EQ(PixelAt(shot, 2, 27), scenebytes::BasePixel(0, 0));
    EXPECT_EQ(PixelAt(shot, 2, 26), clBlack);

    // Original size: the whole picture at its own size, with scroll bars.
    QTest::mouseClick(form->OrigSizeCB, Qt::LeftButton, {}, QPoint(6, 8));
    // A scroll area puts its widget into a viewport, so the area is the grandparent. The cast
    // gives null if the picture has not been moved into one.
    auto* area = qobject_cast<QScrollArea*>(form->MainI->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(form->MainI->size(), QSize(1200, 800));
    // Lets pending layout events run before the scroll bars are asked whether they are visible.
    QCoreApplication::processEvents();
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    const QImage unscaled = form->ImageP->grab().toImage();
    // Unscaled, the picture starts 2 pixels in from the panel's corner, so panel pixel (12, 7) is
    // picture pixel (12 - 2, 7 - 2) = (10, 5).
    EXPECT_EQ(PixelAt(unscaled, 2, 2), scenebytes::BasePixel(0, 0));
    EXPECT_EQ(PixelAt(unscaled, 12, 7), scenebytes::BasePixel(10, 5));
    QTest::mouseClick(form->OrigSizeCB, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(form->MainI->parentWidget(), form->ImageP);
    EXPECT_EQ(form->MainI->geometry(), QRect(2, 27, 642, 428));

    // At its own size still, a library of a picture that fits leaves the scroll area.
    QTest::mouseClick(form->OrigSizeCB, Qt::LeftButton, {}, QPoint(6, 8));
    WriteKitchenLibrary(LibraryPath());
    EXPECT_TRUE(Drop(LibraryPath().string()));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(form->MainI->parentWidget(), form->ImageP);
    // Out of the scroll area the image takes its full 642 x 479, and the 400 x 380 picture is
    // centred inside it: (642 - 400) / 2 = 121 and (479 - 380) / 2 = 49, rounded down.
    EXPECT_EQ(form->MainI->geometry(), QRect(2, 2, 642, 479));
    EXPECT_EQ(form->MainI->PictureRect(), QRect(121, 49, 400, 380));
}

// Every row of every picker, each composed onto what the clicks before it left, where the
// Door lies over the Walls.
TEST_F(SceneWindowTest, EveryPickerComposesExactly) {
    StartOn({WriteScene("four.zrl", four_)});
    // Grows with each choice and is never cleared, because the expected picture depends on the
    // whole history: for surface 1, row 0 it holds the rows of surface 0 followed by (1, 0).
    Clicks clicks;
    for (int s = 0; s < 4; ++s) {
        for (int row = 0; row < int(four_.surfaces[std::size_t(s)].finishes.size()); ++row) {
            SCOPED_TRACE(testing::Message() << "surface " << s << " row " << row);
            ChooseRow(s, row);
            clicks.emplace_back(s, row);
            ExpectPicture(Shown(), clicks);
        }
    }
    ChooseRow(0, 1);  // the Walls over the Door again
    clicks.emplace_back(0, 1);
    ExpectPicture(Shown(), clicks);
    EXPECT_TRUE(reports.empty());
}

// Follows one history through undo, redo, the reset of one surface, the reset of the whole design
// and a save, comparing the picture after each step with the clicks that should remain.
TEST_F(SceneWindowTest, UndoResetAndSaveWork) {
    StartOn({WriteScene("four.zrl", four_)});
    ChooseRow(1, 0);
    ChooseRow(0, 2);
    ChooseRow(2, 3);
    ChooseRow(1, 0);  // the same design, another picture: a step of its own
    // The Door appears twice. Its last click changes no row but lays it over the Walls again, so
    // undo has to bring back the picture in which the Walls cover it.
    const Clicks all = {{1, 0}, {0, 2}, {2, 3}, {1, 0}};
    ExpectPicture(Shown(), all);
    Key(Qt::Key_Z);
    ExpectPicture(Shown(), {{1, 0}, {0, 2}, {2, 3}});
    Key(Qt::Key_Y);
    ExpectPicture(Shown(), all);

    // The Door's reset from its picker's menu replays the rest in the user's order.
    form->TexturePC->SetActivePage(form->Pages()[1]);
    // The event goes to the viewport, the part of a list that receives mouse input, and carries a
    // global position as well, as a real right click would.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            form->Pickers()[1]->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form->Pickers()[1]->viewport(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().at(0)->text().toStdString(), "Reset door surface");
    // Triggering the action does not close the popup, so it is closed by hand before the test goes
    // on with clicks and keys.
    menu->actions().at(0)->trigger();
    menu->close();
    // Both Door clicks are gone, the first and the last, while the Walls and the Rug keep their
    // order.
    ExpectPicture(Shown(), {{0, 2}, {2, 3}});
    // Row 0 is also where a picker stands when nothing is chosen, so this index alone does not
    // tell a reset surface from one with its first finish chosen.
    EXPECT_EQ(form->Pickers()[1]->ItemIndex(), 0);

    QTest::mouseClick(form->ResetBB, Qt::LeftButton);
    ExpectPicture(Shown(), {});
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The reset of the whole design is a single step: one undo brings back both remaining choices,
    // and the pickers return to rows 2 and 3 with them.
    Key(Qt::Key_Z);
    ExpectPicture(Shown(), {{0, 2}, {2, 3}});
    EXPECT_EQ(form->Pickers()[0]->ItemIndex(), 2);
    EXPECT_EQ(form->Pickers()[2]->ItemIndex(), 3);

    const std::string saved = (fs::current_path() / "four.png").string();
    form->AskSaveFileName = [&](QWidget*, const QString&) { return QString::fromStdString(saved); };
    Key(Qt::Key_S);
    const QImage image(QString::fromStdString(saved), "png");
    ASSERT_EQ(image.size(), QSize(1200, 800));
    // The saved file is copied pixel by pixel into a TBitmap, the type the formula check takes, so
    // the file is compared in full and not just by its size.
    TBitmap read;
    read.SetSize(1200, 800);
    for (int y = 0; y < 800; ++y) {
        for (int x = 0; x < 1200; ++x) {
            read.SetPixel(x, y, static_cast<TColor>(image.pixel(x, y)));
        }
    }
    ExpectPicture(read, {{0, 2}, {2, 3}});
    EXPECT_TRUE(reports.empty());
}

// Ctrl+O and a drop open another library; opening the one already open changes nothing;
// a dragged file that is no library is not taken.
TEST_F(SceneWindowTest, OpensByCtrlOAndByDrop) {
    Start();  // the kitchen, TolvarKitchen.zrl
    const std::string four = WriteScene("four.zrl", four_);
    OpenByCtrlO(four);
    EXPECT_TRUE(reports.empty());
    ExpectFourSurfaces();
    ExpectPicture(Shown(), {});

    // A choice is made first so that loading the file again would show: it would lose the choice.
    // The two openings below name the same file, one by a relative path.
    ChooseRow(3, 0);
    OpenByCtrlO("./four.zrl");  // the same file
    EXPECT_TRUE(Drop(four));
    ExpectPicture(Shown(), {{3, 0}});
    // The picker's index could not prove this, since row 0 is selected with or without a choice.
    EXPECT_TRUE(form->CurrentDesign().Choice(3).has_value());

    EXPECT_TRUE(Drop(LibraryPath().string()));
    EXPECT_TRUE(reports.empty());
    // Going from four surfaces to three removes a page and gives the named pages the kitchen's
    // captions again.
    ASSERT_EQ(form->TexturePC->PageCount(), 3);
    EXPECT_EQ(form->CabinetTS->Caption(), "Cabinet");
    EXPECT_EQ(form->FloorTS->Caption(), "Floor");
    EXPECT_EQ(form->CountertopLB->Count(), 9);
    EXPECT_EQ(form->Caption(), std::string(kDemoTitle) + " - TolvarKitchen.zrl");
    ExpectShows(*BasePicture());
    // Centred on the 646 x 483 panel: (646 - 280) / 2 = 183 and (483 - 266) / 2 = 108, rounded
    // down.
    EXPECT_EQ(form->MainI->geometry(), QRect(183, 108, 280, 266));  // 400 x 380 at 70 %

    EXPECT_FALSE(Drop(Write("notes.txt", "x")));
    form->AskLibraryFileName = [](QWidget*) { return QString(); };  // cancelled
    Key(Qt::Key_O);
    EXPECT_EQ(form->TexturePC->PageCount(), 3);
    EXPECT_TRUE(reports.empty());
}

// A scene of fewer surfaces leaves the named pages it does not use out; a small picture is
// centred.
TEST_F(SceneWindowTest, FewerSurfacesDropTheirPagesAndASmallPictureIsCentred) {
    // The copy is cut down to one surface that fits the small picture: a 50 x 40 mask at (10, 5)
    // ends at 60 and 45, inside 100 x 80. The textures are given the mask's shape.
    TestScene one = four_;
    one.base = {100, 80};
    one.surfaces.resize(1);
    one.surfaces[0].originX = 10;
    one.surfaces[0].originY = 5;
    one.surfaces[0].maskShape = {50, 40};
    for (auto& finish : one.surfaces[0].finishes) {
        finish.textureShape = {50, 40};
    }
    StartOn({WriteScene("one.zrl", one)});
    EXPECT_TRUE(reports.empty());
    ASSERT_EQ(form->TexturePC->PageCount(), 1);
    EXPECT_EQ(form->CabinetTS->Caption(), "Walls");
    EXPECT_EQ(form->Pickers().size(), 1u);
    // 100 x 80 at 70 %: 70 x 56, centred.
    EXPECT_EQ(form->MainI->geometry(), QRect(288, 213, 70, 56));
    ChooseRow(0, 2);
    EXPECT_EQ(form->CurrentDesignCode(), "a3");

    // Growing again from one page to four must bring the dropped pages back at their old places,
    // which the check of CabinetTS and FloorLB covers.
    OpenByCtrlO(WriteScene("four.zrl", four_));
    ExpectFourSurfaces();
    EXPECT_TRUE(reports.empty());
}

// Eight surfaces, the most a scene has: eight pages, each picker composing its own layer.
TEST_F(SceneWindowTest, EightSurfacesGetEightPages) {
    TestScene eight = four_;
    // Adds a second copy of each surface 300 pixels lower. Tab, mask and texture names get a
    // suffix so that the copies have resources of their own.
    for (int s = 0; s < 4; ++s) {
        scenebytes::TestSurface copy = four_.surfaces[std::size_t(s)];
        copy.tabName += " 2";
        copy.mask += " 2";
        copy.originY += 300;
        for (auto& finish : copy.finishes) {
            finish.texture += " 2";
        }
        eight.surfaces.push_back(copy);
    }
    StartOn({WriteScene("eight.zrl", eight)});
    EXPECT_TRUE(reports.empty());
    ASSERT_EQ(form->TexturePC->PageCount(), 8);
    EXPECT_EQ(form->TexturePC->Pages(7)->Caption(), "Ceiling 2");
    Clicks clicks;
    for (int s = 0; s < 8; ++s) {
        ChooseRow(s, 0);
        clicks.emplace_back(s, 0);
    }
    EXPECT_EQ(scenebytes::DifferenceFromFormula(Shown(), eight, clicks), "");
    // The copies keep the codes of their finishes, so the parts repeat; a part's place in the code
    // tells which surface it belongs to.
    EXPECT_EQ(form->CurrentDesignCode(), "a1-b1-c1-d1-a1-b1-c1-d1");
}

// Libraries that cannot be shown are reported, naming the line or the resource, and the
// scene on show stays, with its design and its history.
TEST_F(SceneWindowTest, RefusedLibrariesAreNamedAndKeepTheSceneOnShow) {
    using Resources = std::vector<scenebytes::Resource>;
    struct Case {
        const char* what;
        std::function<void(Resources&)> damage;
        std::string message;
    };
    const auto text = [](Resources& r) -> std::string& { return r[r.size() - 2].data; };
    const auto layers = [](Resources& r) -> std::string& { return r.back().data; };
    const Case cases[] = {
        {"a line that does not parse",
         [&](Resources& r) { text(r).replace(text(r).find("finish\tb1"), 6, "finsh"); },
         "scene text, line 8"},
        {"a layer count that differs", [&](Resources& r) { layers(r)[0] = '\x03'; },
         "scene layers"},
        {"text without layers", [](Resources& r) { r.pop_back(); }, "layers (resource \"scene\""},
        {"no base picture", [](Resources& r) { r.erase(r.begin()); },
         "the library holds no base picture \"room\" (bmp)"},
        {"no library at all", [](Resources& r) { r.clear(); }, ""},
    };
    StartOn({WriteScene("four.zrl", four_)});
    ChooseRow(0, 1);
    ChooseRow(1, 1);
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Resources resources = scenebytes::DescribedSceneResources(four_);
        c.damage(resources);
        const std::string name = "damaged" + std::to_string(number++) + ".zrl";
        const std::string path =
            resources.empty() ? Write(name, "not a library") : WriteResources(name, resources);
        reports.clear();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        OpenByCtrlO(path);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].text.find(c.message), std::string::npos) << reports[0].text;
        ExpectFourSurfaces();
        ExpectPicture(Shown(), {{0, 1}, {1, 1}});
    }
    // Cut short inside its directory, as an interrupted copy leaves it: refused as damaged,
    // as zrl and decorrender refuse it, rather than shown as far as it reads.
    const std::string whole = scenebytes::DescribedSceneLibrary(four_);
    const std::string cut = Write("cut.zrl", whole.substr(0, whole.size() - 5));
    reports.clear();
    OpenByCtrlO(cut);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text.rfind(
                  "Can't open the library " + cut + ": damaged library: the file ends at byte ", 0),
              0u)
        << reports[0].text;
    ExpectFourSurfaces();
    ExpectPicture(Shown(), {{0, 1}, {1, 1}});
    reports.clear();
    EXPECT_TRUE(Drop(Path("nowhere.zrl")));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, "Can't find resource file " + Path("nowhere.zrl") + ".");
    ExpectFourSurfaces();
    Key(Qt::Key_Z);
    ExpectPicture(Shown(), {{0, 1}});
}

// A finish without its texture and a surface without its mask keep their rows: the
// library opens and choosing them is no error.
TEST_F(SceneWindowTest, MissingTexturesAndMasksKeepTheirRows) {
    TestScene mixed = four_;
    // Three different gaps: a Rug finish without texture, a Ceiling finish without thumbnail and,
    // once the resources are listed, the Door without its mask.
    mixed.surfaces[2].finishes[1].hasTexture = false;
    mixed.surfaces[3].finishes[0].hasThumbnail = false;
    std::vector<scenebytes::Resource> resources = scenebytes::DescribedSceneResources(mixed);
    std::erase_if(resources, [](const scenebytes::Resource& r) { return r.name == "Door mask"; });
    StartOn({WriteResources("four.zrl", resources)});
    EXPECT_TRUE(reports.empty());
    ExpectFourSurfaces();
    ChooseRow(2, 1);
    ChooseRow(1, 0);
    ChooseRow(3, 0);
    // The choices count in the design even where a picture is missing; the Walls were not chosen,
    // which the code writes as an underscore.
    EXPECT_EQ(form->CurrentDesignCode(), "_-b1-c2-d1");
    form->Pickers()[3]->viewport()->grab();  // the cell without a thumbnail draws empty
    // Prints the text of each unexpected report, where a check for emptiness would merely fail.
    for (const Report& report : reports) {
        ADD_FAILURE() << report.text;
    }
}

// The base picture may be a JPEG picture; the window shows it as the library decodes it.
TEST_F(SceneWindowTest, AJpegBasePictureIsShown) {
    std::vector<scenebytes::Resource> resources = scenebytes::DescribedSceneResources(four_);
    std::vector<std::uint8_t> samples;
    for (int y = 0; y < 800; ++y) {
        for (int x = 0; x < 1200; ++x) {
            samples.insert(samples.end(), {std::uint8_t(x / 5), std::uint8_t(y / 4), 0x80});
        }
    }
    const std::vector<std::uint8_t> jpeg = codec::reference::EncodeJpegSamples(
        1200, 800, codec::reference::JpegKind::Rgb, samples, 90);
    resources.front() = {"room", "jpg", std::string(jpeg.begin(), jpeg.end())};
    std::string& text = resources[resources.size() - 2].data;
    text.replace(text.find("room\tbmp"), 8, "room\tjpg");
    StartOn({WriteResources("four.zrl", resources)});
    EXPECT_TRUE(reports.empty());
    ExpectFourSurfaces();
    const std::vector<std::uint8_t> decoded = codec::reference::DecodeJpegToRgb(jpeg);
    const TBitmap& shown = Shown();
    ASSERT_EQ(shown.Width(), 1200);
    ASSERT_EQ(shown.Height(), 800);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1199, 799}, std::pair{600, 333}}) {
        const std::size_t i = (std::size_t(y) * 1200 + std::size_t(x)) * 3;
        EXPECT_EQ(shown.Pixel(x, y),
                  std::uint32_t(decoded[i] << 16 | decoded[i + 1] << 8 | decoded[i + 2]));
    }
}

TEST_F(SceneWindowTest, DesignCodesAreShownCopiedAndOpened) {
    const std::string four = WriteScene("four.zrl", four_);
    // Capitals are accepted and come back in lower case. Numbers count from 1 and rows from 0, so
    // A3 is row 2, and the underscore leaves the Rug without a choice.
    StartOn({"--design", "A3-b1-_-D1", four});
    EXPECT_TRUE(reports.empty());
    ExpectPicture(Shown(), {{0, 2}, {1, 0}, {3, 0}});
    EXPECT_EQ(form->Pickers()[0]->ItemIndex(), 2);
    EXPECT_EQ(form->CurrentDesignCode(), "a3-b1-_-d1");
    EXPECT_NE(TooltipAt(*form->MainI, QPoint(10, 10)).find("\nDesign code: a3-b1-_-d1"),
              std::string::npos);
    // Emptied first, so that the code found there later must come from the menu.
    QGuiApplication::clipboard()->clear();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            form->MainI->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form->MainI, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    menu->actions().at(2)->trigger();
    menu->close();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "a3-b1-_-d1");
    form.reset();

    // An unknown part is reported as the scene module words it; the scene opens as pictured.
    std::string expected;
    // The expected words come from running the scene module on the same code, so this test does
    // not repeat them. Should nothing be thrown, expected stays empty and the check below stops
    // the test.
    try {
        TzrResourceCollection library;
        library.Open(four, true);
        scene::ParseDesignCode(scene::ReadLibraryScene(library), "a3-b9-_-d1");
    } catch (const ESceneError& e) {
        expected = ExceptionReportText(e.Message());
    }
    ASSERT_FALSE(expected.empty());
    StartOn({four, "--design=a3-b9-_-d1"});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, expected);
    // The code asked for holds no b2, so the message itself must bring it in.
    EXPECT_NE(expected.find("b2"), std::string::npos);
    // The known parts a3 and d1 are not applied either: a code with one unknown part is refused
    // whole.
    ExpectPicture(Shown(), {});
}

// Without arguments the kitchen library opens with no design. A second library, an option without
// its value and an unknown option each throw.
TEST(DecorViewArguments, TakeALibraryAndADesign) {
    DecorViewStart start = ParseDecorViewArguments({});
    EXPECT_EQ(start.library, "TolvarKitchen.zrl");
    EXPECT_EQ(start.design, "");
    start = ParseDecorViewArguments({"--design", "c1-t2-f3", "my.zrl"});
    EXPECT_EQ(start.library, "my.zrl");
    EXPECT_EQ(start.design, "c1-t2-f3");
    EXPECT_ANY_THROW(ParseDecorViewArguments({"a.zrl", "b.zrl"}));
    EXPECT_ANY_THROW(ParseDecorViewArguments({"--design"}));
    EXPECT_ANY_THROW(ParseDecorViewArguments({"--colour", "x"}));
}

}  // namespace
