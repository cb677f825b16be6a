/*
 * Drives the demo's window with simulated clicks and keys, or by calling its handlers directly,
 * and checks the layout, the zoom, the pickers, the composed picture and the hold on the library
 * file. Most tests call Start, which writes a test library and opens the form on it;
 * StartWithoutLibrary leaves out the writing. Picture tests build the expected result apart from
 * the form: a fresh BasePicture takes the same choices through Compose, and ExpectShows compares
 * it pixel by pixel with what the form shows. Error messages land in reports, so its size tells
 * how many the form raised.
 */
#include "decorview/decorviewU.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "decorview/ZoomBounds.h"
#include "decorview/tests/DecorViewFixture.h"
#include "decorview/tests/TestKitchen.h"
#include "imglib/MaskedImageList.h"
#include "kitchen/KitchenCatalogue.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExceptionReport.h"
#include "platform/ui/SystemColors.h"
#include "testsupport/TempFolderTest.h"

using namespace decorviewtest;

namespace {

TEST_F(DecorViewTest, StartsOnTheCabinetPageWithEveryPickerFilledInCatalogueOrder) {
    Start();
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(form->TexturePC->ActivePage(), form->CabinetTS);
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        SCOPED_TRACE(std::string(layer->name));
        TListBox* picker = PickerOf(*layer);
        ASSERT_EQ(picker->Count(), layer->finishCount);
        for (int i = 0; i < layer->finishCount; ++i) {
            EXPECT_EQ(picker->Items(i), StoredThumbnailName(layer->finishes[i].thumbnail));
        }
        // Row 0 is highlighted at the start although no finish has been laid: the picture compared
        // at the end of this test is still the bare base.
        EXPECT_EQ(picker->ItemIndex(), 0);
    }
    EXPECT_EQ(form->CabinetLB->Count(), 20);
    EXPECT_EQ(form->CountertopLB->Count(), 9);
    EXPECT_EQ(form->FloorLB->Count(), 17);
    ExpectShows(*BasePicture());
}

TEST_F(DecorViewTest, StartsWithThePictureAtSeventyPercentCentredOnBlack) {
    Start();
    EXPECT_FALSE(form->OrigSizeCB->Checked());
    EXPECT_EQ(form->ImageP->Color(), clBlack);
    EXPECT_EQ(form->MainI->Align(), TAlign::None);
    EXPECT_TRUE(form->MainI->Stretch());
    // 400 x 380 at 70 %: 280 x 266, centred on the 646 x 483 panel.
    EXPECT_EQ(form->MainI->geometry(), QRect(183, 108, 280, 266));
    const QImage shot = form->ImageP->grab().toImage();
    EXPECT_EQ(PixelAt(shot, 183, 108), BasePicture()->Pixel(0, 0));
    // The last view pixel does not land on the picture's last one: 279 * 400 / 280 = 398 and 265 *
    // 380 / 266 = 378, both rounded down.
    EXPECT_EQ(PixelAt(shot, 183 + 279, 108 + 265), BasePicture()->Pixel(398, 378));
    // One column left of the picture, then one row above it: the panel's black must begin right at
    // the edge.
    EXPECT_EQ(PixelAt(shot, 182, 200), clBlack);
    EXPECT_EQ(PixelAt(shot, 400, 107), clBlack);
}

TEST_F(DecorViewTest, WindowHasTheLayoutsFrameCaptionAndControls) {
    Start();
    EXPECT_EQ(form->size(), QSize(646, 643));
    // Equal minimum and maximum sizes keep the user from resizing the window, so the fixed
    // rectangles below hold.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->Caption(),
              "Tolvar kitchens - interactive demo application - TolvarKitchen.zrl");
    // The areas tile the window: 483 + 160 = 643 in height, and in the lower panel 532 + 114 = 646
    // in width.
    EXPECT_EQ(form->ImageP->geometry(), QRect(0, 0, 646, 483));
    EXPECT_EQ(form->Panel2->geometry(), QRect(0, 483, 646, 160));
    EXPECT_EQ(form->Panel3->geometry(), QRect(532, 0, 114, 160));
    EXPECT_EQ(form->TexturePC->geometry(), QRect(0, 0, 532, 160));
    EXPECT_EQ(form->Memo1->geometry(), QRect(6, 18, 103, 23));
    EXPECT_EQ(form->OrigSizeCB->geometry(), QRect(7, 73, 97, 17));
    EXPECT_EQ(form->ResetBB->geometry(), QRect(4, 101, 106, 25));
    EXPECT_EQ(form->ExitBB->geometry(), QRect(4, 131, 107, 25));
    EXPECT_EQ(form->Memo1->Lines(), std::vector<std::string>{"Orbelle"});
    EXPECT_TRUE(form->Memo1->isReadOnly());
    EXPECT_EQ(form->OrigSizeCB->Caption(), "Original size");
    EXPECT_EQ(form->ResetBB->Caption(), "Reset scene");
    EXPECT_EQ(form->ExitBB->Caption(), "Exit");
    EXPECT_FALSE(form->ResetBB->icon().isNull());
    EXPECT_FALSE(form->ExitBB->icon().isNull());
    EXPECT_EQ(form->CabinetTS->Caption(), "Cabinet");
    EXPECT_EQ(form->CountertopTS->Caption(), "Countertop");
    EXPECT_EQ(form->FloorTS->Caption(), "Floor");
    EXPECT_EQ(form->TexturePC->tabPosition(), QTabWidget::South);
    // Every picker fills its page: columns of 66 pixels, two rows of thumbnails each.
    for (TListBox* picker : {form->CabinetLB, form->CountertopLB, form->FloorLB}) {
        EXPECT_EQ(picker->geometry(), picker->parentWidget()->contentsRect());
        EXPECT_EQ(picker->Columns(), 8);
        EXPECT_EQ(picker->ItemHeight(), 55);
        EXPECT_EQ(picker->Color(), ButtonFaceColor());
    }
    EXPECT_EQ(form->CabinetLB->ColumnWidth(), 66);
    // Two rows of 55 take 110 pixels; a third would need 165, more than the 160 of the whole page
    // control.
    EXPECT_EQ(form->CabinetLB->RowsPerColumn(), 2);
}

TEST_F(DecorViewTest, AChoiceComposesExactlyItsMaskArea) {
    Start();
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        SCOPED_TRACE(std::string(layer->name));
        // Choices add up on the shown picture, so the finish left by the previous layer must go
        // before this one is compared with a bare base.
        form->ResetBB->click();
        // The last row (19, 8 and 16 for the three layers) would expose a list that is shorter
        // than the catalogue or shifted against it.
        const int row = layer->finishCount - 1;
        Choose(*layer, row);
        EXPECT_EQ(PickerOf(*layer)->ItemIndex(), row);
        auto expected = BasePicture();
        Compose(*expected, *layer, row);
        ExpectShows(*expected);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(DecorViewTest, ChoicesOnTwoLayersAddUp) {
    Start();
    Choose(kitchen::kCabinet, 2);
    Choose(kitchen::kFloor, 5);
    // A single expected bitmap collects the choices in the order they were made, since there is no
    // reset between them here.
    auto expected = BasePicture();
    Compose(*expected, kitchen::kCabinet, 2);
    Compose(*expected, kitchen::kFloor, 5);
    ExpectShows(*expected);

    Choose(kitchen::kCabinet, 4);  // covers the cabinet's earlier finish, keeps the floor's
    Compose(*expected, kitchen::kCabinet, 4);
    ExpectShows(*expected);
}

TEST_F(DecorViewTest, ResetBringsBackTheBareBaseAndTheFirstRowsWithoutComposing) {
    Start();
    // Rows other than 0 on all three layers, so that the zeros checked after the reset can't be
    // left over from the start.
    Choose(kitchen::kCabinet, 3);
    Choose(kitchen::kCountertop, 8);
    Choose(kitchen::kFloor, 16);
    QTest::mouseClick(form->ResetBB, Qt::LeftButton);
    // A match with the bare base also shows that moving the pickers back to row 0 laid no finish.
    ExpectShows(*BasePicture());
    EXPECT_EQ(form->CabinetLB->ItemIndex(), 0);
    EXPECT_EQ(form->CountertopLB->ItemIndex(), 0);
    EXPECT_EQ(form->FloorLB->ItemIndex(), 0);
    EXPECT_TRUE(reports.empty());

    Choose(kitchen::kCountertop, 0);  // the highlighted first row composes when chosen
    auto expected = BasePicture();
    Compose(*expected, kitchen::kCountertop, 0);
    ExpectShows(*expected);
}

TEST_F(DecorViewTest, KeyboardChoicesComposeAndCtrlTabTurnsThePage) {
    Start();
    form->CabinetLB->setFocus();
    // Rows run down the columns, two to a column, so one step right from row 0 skips row 1.
    QTest::keyClick(form->CabinetLB, Qt::Key_Right);  // the next column: row 2
    EXPECT_EQ(form->CabinetLB->ItemIndex(), 2);
    auto expected = BasePicture();
    Compose(*expected, kitchen::kCabinet, 2);
    ExpectShows(*expected);
    QTest::keyClick(form->CabinetLB, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form->TexturePC->ActivePage(), form->CountertopTS);
    // Turning the page must leave the cabinet's finish in place and lay nothing from the
    // countertop's highlighted row.
    ExpectShows(*expected);
}

TEST_F(DecorViewTest, TheNinthCountertopRowLaysTheNinthTexture) {
    Start();
    // Rows count from 0, so row 8 is the ninth and last countertop, the one whose thumbnail is
    // named T9.
    Choose(kitchen::kCountertop, 8);
    auto expected = BasePicture();
    Compose(*expected, kitchen::kCountertop, 8);
    ExpectShows(*expected);
    EXPECT_EQ(form->CountertopLB->Items(8), "T9");
}

TEST_F(DecorViewTest, OriginalSizeShowsThePictureUnscaledAndBack) {
    Start();
    // The point is given because QTest would otherwise click the widget's centre; this one lies
    // near the left end, halfway down the 17-pixel height.
    QTest::mouseClick(form->OrigSizeCB, Qt::LeftButton, {}, QPoint(6, 8));
    ASSERT_TRUE(form->OrigSizeCB->Checked());
    EXPECT_EQ(form->MainI->Align(), TAlign::Client);
    EXPECT_FALSE(form->MainI->Stretch());
    // Client alignment fills the 646 x 483 panel except for 2 pixels on every side.
    EXPECT_EQ(form->MainI->geometry(), QRect(2, 2, 642, 479));
    // 400 x 380 centred in 642 x 479.
    EXPECT_EQ(form->MainI->PictureRect(), QRect(121, 49, 400, 380));
    QImage shot = form->ImageP->grab().toImage();
    // Panel coordinates are the control's offset of 2 plus the picture's offset inside the
    // control. Without scaling the far corner is exactly pixel 399, 379, unlike at 70 %.
    EXPECT_EQ(PixelAt(shot, 2 + 121, 2 + 49), BasePicture()->Pixel(0, 0));
    EXPECT_EQ(PixelAt(shot, 2 + 121 + 399, 2 + 49 + 379), BasePicture()->Pixel(399, 379));
    EXPECT_EQ(PixelAt(shot, 2 + 120, 2 + 49), clBlack);

    QTest::mouseClick(form->OrigSizeCB, Qt::LeftButton, {}, QPoint(6, 8));
    ASSERT_FALSE(form->OrigSizeCB->Checked());
    EXPECT_EQ(form->MainI->Align(), TAlign::None);
    EXPECT_TRUE(form->MainI->Stretch());
    EXPECT_EQ(form->MainI->geometry(), QRect(183, 108, 280, 266));
}

TEST_F(DecorViewTest, ZoomTakesThePicturesSizeAtTheTimeOfTheCall) {
    Start();
    struct Case {
        int width, height;
        QRect expected;
    };
    // The sizes probe the rounding. Halves go to the even number: 635 * 0.7 = 444.5 gives 444,
    // while 645 * 0.7 = 451.5 gives 452. Centring drops the fraction towards zero: (483 - 336) / 2
    // = 73.5 gives 73, and for the picture wider than the panel (646 - 701) / 2 = -27.5 gives -27,
    // not -28.
    const Case cases[] = {
        {640, 480, {99, 73, 448, 336}},   {635, 480, {101, 73, 444, 336}},
        {645, 480, {97, 73, 452, 336}},   {642, 479, {98, 74, 449, 335}},
        {1001, 700, {-27, -3, 701, 490}},
    };
    for (const Case& c : cases) {
        Shown().SetSize(c.width, c.height);
        // Calling the handler directly leaves the box unchecked, so each pass takes the 70 % path
        // and must read the size just set.
        form->OrigSizeCBClick(*form->OrigSizeCB);
        EXPECT_EQ(form->MainI->geometry(), c.expected) << c.width << " x " << c.height;
    }
}

TEST_F(DecorViewTest, RowsShowTheirThumbnailWithRedAsTheCellsBackground) {
    Start();
    form->ResetBB->setFocus();  // no focus rectangle on the picker
    // Selecting row 1 gives the loop both backgrounds: the highlight there, the button face in
    // rows 0 and 2.
    form->CabinetLB->SetItemIndex(1);
    const QImage shot = form->CabinetLB->viewport()->grab().toImage();
    for (int row : {0, 1, 2}) {
        SCOPED_TRACE(row);
        const TRect r = form->CabinetLB->ItemRect(row);
        const TColor background = row == 1 ? HighlightColor() : ButtonFaceColor();
        // Thumbnails are drawn 4 pixels in from the cell's top left corner.
        const int x = r.Left + 4;
        const int y = r.Top + 4;
        EXPECT_EQ(PixelAt(shot, x, y), background);  // pure red
        // One step off pure red has to stay visible, so the transparent colour is matched exactly
        // and not by nearness.
        EXPECT_EQ(PixelAt(shot, x + 1, y), RGB(254, 0, 0));
        EXPECT_EQ(PixelAt(shot, x + 2, y), ThumbnailColor(kitchen::kCabinet, row));
        EXPECT_EQ(PixelAt(shot, x + kThumbnailWidth - 1, y + kThumbnailHeight - 1),
                  ThumbnailColor(kitchen::kCabinet, row));
        // One pixel beyond the left, top, right and bottom edges, which pins the thumbnail's size
        // as well as its place.
        EXPECT_EQ(PixelAt(shot, x - 1, y + 2), background);
        EXPECT_EQ(PixelAt(shot, x + 2, y - 1), background);
        EXPECT_EQ(PixelAt(shot, x + kThumbnailWidth, y + 2), background);
        EXPECT_EQ(PixelAt(shot, x + 2, y + kThumbnailHeight), background);
        EXPECT_EQ(PixelAt(shot, r.Right - 2, r.Bottom - 2), background);
    }
}

TEST_F(DecorViewTest, AMissingThumbnailKeepsItsRowAsAnEmptyCell) {
    Start(Omitting("c11"));
    ASSERT_EQ(form->CabinetLB->Count(), 20);
    EXPECT_EQ(form->CabinetLB->Items(1), "c11");
    EXPECT_EQ(form->CabinetLB->Items(2), "C12");
    form->ResetBB->setFocus();
    const QImage shot = form->CabinetLB->viewport()->grab().toImage();
    const TRect r = form->CabinetLB->ItemRect(1);
    // Every third pixel across the whole cell. Row 1 is not the selected one, so the plain button
    // face is expected and not the highlight.
    for (int dy = 0; dy < r.Height(); dy += 3) {
        for (int dx = 0; dx < r.Width(); dx += 3) {
            ASSERT_EQ(PixelAt(shot, r.Left + dx, r.Top + dy), ButtonFaceColor()) << dx << "," << dy;
        }
    }
    Choose(kitchen::kCabinet, 2);  // the rows after it still lay their own textures
    auto expected = BasePicture();
    Compose(*expected, kitchen::kCabinet, 2);
    ExpectShows(*expected);
    EXPECT_TRUE(reports.empty());
}

TEST_F(DecorViewTest, AChoiceWithoutASelectedRowTakesTheFirst) {
    Start();
    // A real click would select a row itself, so the selection is cleared and the handler called
    // by hand.
    form->FloorLB->SetItemIndex(-1);
    form->TextureLBClick(*form->FloorLB);
    EXPECT_EQ(form->FloorLB->ItemIndex(), 0);
    auto expected = BasePicture();
    Compose(*expected, kitchen::kFloor, 0);
    ExpectShows(*expected);
}

TEST_F(DecorViewTest, AChoiceOnAListBoxBoundToNoLayerChangesNothing) {
    Start();
    TListBox stranger;
    // The stranger has a selected row, so an empty selection can't be the reason why nothing is
    // composed.
    stranger.AddItem("x", nullptr);
    stranger.SetItemIndex(0);
    form->TextureLBClick(stranger);
    ExpectShows(*BasePicture());
    EXPECT_TRUE(reports.empty());
    // Also shows that a layer has no finish (-1) until one is chosen, even while its picker
    // highlights row 0.
    for (int i = 0; i < form->Scene->Count(); ++i) {
        EXPECT_EQ(form->Scene->GetLayer(i).SelectedIndex(), -1);
    }
}

TEST_F(DecorViewTest, WithoutALibraryFileTheWindowOpensEmptyAfterOneReport) {
    StartWithoutLibrary();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, "Can't find resource file TolvarKitchen.zrl.");
    EXPECT_EQ(reports[0].title, "Tolvar kitchens - interactive demo application");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->TexturePC->ActivePage(), form->CabinetTS);
    EXPECT_EQ(form->ImageP->Color(), clBlack);
    // The collection object exists but is closed, whereas the scene was not created at all; code
    // using either has to allow for both states.
    ASSERT_NE(form->Library, nullptr);
    EXPECT_FALSE(form->Library->IsOpen());
    EXPECT_EQ(form->Scene, nullptr);
    EXPECT_EQ(form->CabinetLB->Count(), 0);
    EXPECT_EQ(form->CountertopLB->Count(), 0);
    EXPECT_EQ(form->FloorLB->Count(), 0);
    EXPECT_FALSE(form->MainI->Picture().HasBitmap());

    // Every handler copes with what is missing.
    QTest::mouseClick(form->OrigSizeCB, Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(form->OrigSizeCB, Qt::LeftButton, {}, QPoint(6, 8));
    form->TextureLBClick(*form->CabinetLB);
    QTest::keyClick(form->CabinetLB, Qt::Key_Down);
    QTest::mouseClick(form->ResetBB, Qt::LeftButton);
    // Grabbing the viewport makes the empty picker paint itself, which runs its drawing without
    // rows.
    form->CabinetLB->viewport()->grab();
    // Still the one report from the start: none of the actions above may raise another.
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_FALSE(form->MainI->Picture().HasBitmap());
}

// The base picture is part of the scene: a library without it shows none, and the window
// stays as empty as without a library.
TEST_F(DecorViewTest, AMissingBasePictureIsNamedAndLeavesTheWindowEmpty) {
    // Here the library file exists, so the message names the absent picture instead of the file.
    Start(Omitting(std::string(kitchen::kBaseImage)));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, "the library holds no base picture \"default\" (bmp)");
    EXPECT_EQ(form->Scene, nullptr);
    EXPECT_EQ(form->CabinetLB->Count(), 0);
    EXPECT_FALSE(form->MainI->Picture().HasBitmap());
    QTest::mouseClick(form->OrigSizeCB, Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(form->OrigSizeCB, Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(form->ResetBB, Qt::LeftButton);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(DecorViewTest, ExitClosesTheWindowAndLeavesTheLibraryFileUnchanged) {
    Start();
    // Read after the start, so the comparison covers the choice, the reset and the exit.
    const std::vector<std::uint8_t> before = ReadFileBytes(LibraryPath());
    Choose(kitchen::kCabinet, 5);
    QTest::mouseClick(form->ResetBB, Qt::LeftButton);
    QTest::mouseClick(form->ExitBB, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    // Exit merely hides the window. Destroying the form comes before the file is opened again
    // below, because a second Open fails while the window holds the library.
    form.reset();
    EXPECT_EQ(ReadFileBytes(LibraryPath()), before);
    // The file is free again for anyone else.
    TzrResourceCollection again;
    EXPECT_NO_THROW(again.Open(LibraryPath().string(), true));
}

TEST_F(DecorViewTest, TheLibraryIsHeldWhileTheWindowIsOpen) {
    Start();
    TzrResourceCollection other;
    // The same call succeeds once the form is gone, as the test above shows; the failed attempt
    // must leave the second collection closed.
    EXPECT_ANY_THROW(other.Open(LibraryPath().string(), true));
    EXPECT_FALSE(other.IsOpen());
}

}  // namespace
