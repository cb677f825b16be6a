// The shortlist, driven by real keys and clicks: kept in a strip under the picture that
// grows the window while it shows, shown with undo, removed by Delete, saved and opened as
// a file of design codes; a file of unknown codes or of no shortlist at all is told apart.

#include <QListWidget>
#include <fstream>
#include <optional>

#include "decorview/ShortlistStrip.h"
#include "decorview/tests/PopplerTools.h"
#include "decorview/tests/ShowroomFixture.h"
#include "platform/ui/pictures/BitmapImage.h"
#include "showroom/ShortlistFile.h"
#include "testsupport/TooltipProbe.h"

using namespace decorviewtest;

namespace {

using Rows = std::array<std::optional<int>, 3>;

// Drives the window through the strip and compares what the user can see with what the form holds.
// Each test calls StartHere first, because the helpers use form. In Rows, an empty element stands
// for a layer with no choice, which is not the same as row 0 being chosen.
class ShortlistTest : public ShowroomTest {
  protected:
    // The notice handler belongs to the form, so a test that destroys the window has to call this
    // again for the new one. The recorded notices stay across such a restart.
    void StartHere() {
        StartOnKitchen();
        form->ShowNotice = [this](QWidget*, const QString& text) {
            notices.push_back(text.toStdString());
        };
    }

    // An empty element skips its layer, which keeps whatever was chosen before: {-, 2, -} after
    // {3, -, 5} leaves {3, 2, 5}. A test that needs the layer empty has to reset the window first.
    void Choose(const Rows& rows) {
        for (int i = 0; i < 3; ++i) {
            if (rows[std::size_t(i)]) {
                ChooseRow(i, *rows[std::size_t(i)]);
            }
        }
    }

    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the strip itself. The index has to be that of an entry in the strip.
    void ClickEntry(int index) {
        ShortlistStrip& strip = form->ShortlistS();
        const QRect rect = strip.visualItemRect(strip.item(index));
        QTest::mouseClick(strip.viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Reads each code from the tooltip over its entry, so the result is what the user is shown, in
    // strip order.
    std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        ShortlistStrip& strip = form->ShortlistS();
        for (int i = 0; i < strip.count(); ++i) {
            codes.push_back(
                TooltipAt(*strip.viewport(), strip.visualItemRect(strip.item(i)).center()));
        }
        // Ties the strip to the form's own list: an entry missing from either side fails here,
        // even if the codes seem right.
        EXPECT_EQ(codes.size(), form->ShortlistDesigns().size());
        return codes;
    }

    // The design on show, its picture composed afresh in layer order and its rows.
    void ExpectDesign(const Rows& rows) {
        std::unique_ptr<TBitmap> picture = BasePicture();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(form->CurrentDesign().Choice(i), rows[std::size_t(i)]) << i;
            // A picker stands at row 0 both for no choice and for a chosen row 0, so only the
            // Choice check above tells the two apart.
            EXPECT_EQ(form->Pickers()[std::size_t(i)]->ItemIndex(),
                      rows[std::size_t(i)].value_or(0));
            if (rows[std::size_t(i)]) {
                // Layers are laid in ascending order on the untouched base picture, so where two
                // overlap the later one shows.
                Compose(*picture, *kitchen::kLayers[std::size_t(i)], *rows[std::size_t(i)]);
            }
        }
        ExpectShows(*picture);
    }

    // The handler takes its own copy of the path because it stays on the form after this call. A
    // failed ASSERT only leaves this helper, and the calling test goes on.
    void OpenShortlistFile(const std::string& path) {
        form->AskShortlistOpenName = [path](QWidget*) { return QString::fromStdString(path); };
        ASSERT_TRUE(ChoosePictureMenu("Open shortlist..."));
    }

    std::vector<std::string> notices;
};

TEST_F(ShortlistTest, TheStripGrowsTheWindowWhileItHoldsDesigns) {
    StartHere();
    EXPECT_TRUE(form->ShortlistS().isHidden());
    EXPECT_EQ(ClientHeight(), kStartHeight);

    Choose({3, std::nullopt, 5});
    const std::string first = form->CurrentDesignCode();
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(form->ShortlistS().isHidden());
    EXPECT_EQ(ClientHeight(), kStartHeight + ShortlistStrip::kHeight);
    // The strip takes the place directly under the picture at full client width, and the panel
    // below moves down by exactly the strip's height.
    EXPECT_EQ(form->ShortlistS().geometry(),
              QRect(0, layout::kImageP.height, layout::kClientWidth, ShortlistStrip::kHeight));
    EXPECT_EQ(form->Panel2->geometry().top(), layout::kPanel2.top + ShortlistStrip::kHeight);

    // Only the middle layer changes, so the second design is {3, 2, 5}.
    Choose({std::nullopt, 2, std::nullopt});
    const std::string second = form->CurrentDesignCode();
    ASSERT_TRUE(ChoosePictureMenu("Add to shortlist"));
    // A design kept already is selected, not kept twice.
    ChooseRow(1, 0);
    // Choosing row 0 and then row 2 again brings back {3, 2, 5}, so the next Ctrl+D meets a design
    // equal to the entry at index 1.
    ChooseRow(1, 2);
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Codes(), (std::vector<std::string>{first, second}));
    EXPECT_EQ(form->ShortlistS().Selected(), 1);
    EXPECT_EQ(form->ShortlistDesigns()[1], form->CurrentDesign());

    // Delete on the strip removes the selected entry, the last one hides the strip.
    form->ShortlistS().setFocus();
    // The entry at index 1 was selected until now. Delete is sent to the focus widget, so the
    // strip needs the focus as well as the right current row.
    form->ShortlistS().setCurrentRow(0);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Codes(), std::vector<std::string>{second});
    EXPECT_EQ(ClientHeight(), kStartHeight + ShortlistStrip::kHeight);
    // Set explicitly, so that the test doesn't depend on which entry becomes current after a
    // removal.
    form->ShortlistS().setCurrentRow(0);
    Key(Qt::Key_Delete);
    EXPECT_TRUE(form->ShortlistDesigns().empty());
    EXPECT_TRUE(form->ShortlistS().isHidden());
    EXPECT_EQ(ClientHeight(), kStartHeight);
    EXPECT_EQ(form->Panel2->geometry().top(), layout::kPanel2.top);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ShortlistTest, AnEntryShowsItsDesignAsOneStep) {
    StartHere();
    Choose({2, std::nullopt, 1});
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    // The third layer keeps row 1, which makes the design {5, 3, 1}.
    Choose({5, 3, std::nullopt});
    ExpectDesign({5, 3, 1});

    // The click changes two layers at once, 5 to 2 and 3 to none. A single Ctrl+Z has to bring
    // both back, which shows that they were recorded as one step.
    ClickEntry(0);
    ExpectDesign({2, std::nullopt, 1});
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    ExpectDesign({5, 3, 1});
    QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
    ExpectDesign({2, std::nullopt, 1});
    // Returns to {5, 3, 1}, so that Enter below has a visible change to make.
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);

    // Enter on the selected entry shows it too.
    form->ShortlistS().setFocus();
    Key(Qt::Key_Return);
    ExpectDesign({2, std::nullopt, 1});
    EXPECT_TRUE(reports.empty());
}

TEST_F(ShortlistTest, SavedAndOpenedAgainInTheSameOrder) {
    StartHere();
    // The designs cover all layers chosen, a single layer chosen, and row 0 chosen everywhere,
    // which must not come back as no choice.
    const std::vector<Rows> designs = {{4, 1, 2}, {std::nullopt, 8, std::nullopt}, {0, 0, 0}};
    std::vector<std::string> codes;
    for (const Rows& rows : designs) {
        // Choose leaves the layers without a row as they are; without the reset the second design
        // would come out as {4, 8, 2}.
        QTest::mouseClick(form->ResetBB, Qt::LeftButton);
        Choose(rows);
        codes.push_back(form->CurrentDesignCode());
        QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    }
    const std::string path = (dir_ / "kept.txt").string();
    // The temporary stream closes at the end of the statement, so the save meets a complete
    // existing file. The exact comparison below then proves that none of the old text is left.
    std::ofstream(path) << "an older shortlist";
    form->AskShortlistSaveName = [path](QWidget*, const QString& suggested) {
        EXPECT_EQ(suggested, "shortlist.txt");
        return QString::fromStdString(path);
    };
    ASSERT_TRUE(ChoosePictureMenu("Save shortlist as..."));
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "decorview shortlist 1\nlibrary TolvarKitchen.zrl\n" + codes[0] + "\n" + codes[1] +
                  "\n" + codes[2] + "\n");

    // A save that fails names the file and leaves nothing.
    const std::string nowhere = (dir_ / "missing" / "kept.txt").string();
    form->AskShortlistSaveName = [nowhere](QWidget*, const QString&) {
        return QString::fromStdString(nowhere);
    };
    ASSERT_TRUE(ChoosePictureMenu("Save shortlist as..."));
    ExpectSaveRefused("the shortlist", nowhere, dir_ / "missing");
    // The refused save has left its report, which would otherwise fail the check at the end of the
    // test.
    reports.clear();

    // The first window is gone before the second starts, so the entries checked below can only
    // come from the file.
    form.reset();
    StartHere();
    OpenShortlistFile(path);
    EXPECT_EQ(Codes(), codes);
    EXPECT_EQ(ClientHeight(), kStartHeight + ShortlistStrip::kHeight);
    ClickEntry(2);
    ExpectDesign({0, 0, 0});
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(reports.empty());
}

// Codes that name no design of the scene are skipped and listed in one notice; a list made
// for another library is read all the same, and says so.
TEST_F(ShortlistTest, UnknownCodesAreToldAndSkipped) {
    StartHere();
    Choose({4, 1, 2});
    const std::string good = form->CurrentDesignCode();
    const std::string path = (dir_ / "list.txt").string();
    // The list mixes CRLF line ends, a blank line and a code padded with spaces, none of which may
    // spoil a good code. Three unknown codes stand before "_-_-_", the design with nothing chosen,
    // so reading has to go on after them.
    std::ofstream(path) << "decorview shortlist 1\r\nlibrary Showroom.zrl\r\n\r\n  " << good
                        << "  \r\nc99-t4-f04\r\nc14-t4\r\nc1%zz-_-_\r\n_-_-_\r\n";
    OpenShortlistFile(path);
    EXPECT_EQ(Codes(), (std::vector<std::string>{good, "_-_-_"}));
    ASSERT_EQ(notices.size(), 1u);
    // The line break in a needle checks that the listed code ends there, so "c14-t4" can't be
    // matched by the start of a longer code.
    for (const char* named :
         {"Showroom.zrl", "TolvarKitchen.zrl", "c99-t4-f04\n", "c14-t4\n", "c1%zz-_-_"}) {
        EXPECT_NE(notices[0].find(named), std::string::npos) << named << " in " << notices[0];
    }
    EXPECT_EQ(notices[0].find(good), std::string::npos);
    EXPECT_TRUE(reports.empty());
}

// A file that is no shortlist is refused whole, naming the file, and the shortlist stays.
TEST_F(ShortlistTest, AFileThatIsNoShortlistIsRefused) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    // Each case breaks one rule, and its last member is the part of the message that tells it from
    // the others. The byte E9 opens a longer UTF-8 sequence that the dot doesn't continue. The
    // last case adds the full size limit to two valid lines, so it is over the limit whatever that
    // is.
    const Case cases[] = {
        {"empty", "", "its first line is not \"decorview shortlist 1\""},
        {"a picture", "BM\x36\x00\x00\x00", "its first line"},
        {"another version", "decorview shortlist 2\nlibrary a.zrl\n", "another version"},
        {"no library line", "decorview shortlist 1\n", "its second line"},
        {"a code in place of the library", "decorview shortlist 1\nc14-t4-f04\n",
         "its second line"},
        {"not UTF-8", "decorview shortlist 1\nlibrary K\xe9.zrl\n", "UTF-8"},
        {"a control character", "decorview shortlist 1\nlibrary a.zrl\nc14\x01-t4-f04\n",
         "line 3 holds a control character"},
        {"too large",
         "decorview shortlist 1\nlibrary a.zrl\n" + std::string(showroom::kMaxShortlistBytes, '_'),
         "larger than"},
    };
    StartHere();
    // Keeps the design with nothing chosen, "_-_-_", as the entry that must survive every refused
    // file.
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that exactly one report belongs to the file just opened.
        reports.clear();
        const std::string path = Write("bad.txt", c.bytes);
        OpenShortlistFile(path);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].text.find(path + " is not a decorview shortlist: "), std::string::npos)
            << reports[0].text;
        EXPECT_NE(reports[0].text.find(c.why), std::string::npos) << reports[0].text;
        EXPECT_EQ(Codes(), std::vector<std::string>{"_-_-_"});
    }
    reports.clear();
    // A file that can't be read gets a message of its own, not the one for a file with wrong
    // content.
    OpenShortlistFile((dir_ / "missing.txt").string());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].text.find("Can't read " + (dir_ / "missing.txt").string()),
              std::string::npos);
    EXPECT_TRUE(notices.empty());
}

// With designs kept, the design sheet is theirs, in the shortlist's order, not the one on show.
TEST_F(ShortlistTest, TheDesignSheetHoldsTheShortlist) {
    StartHere();
    std::vector<std::string> kept;
    for (const Rows& rows : {Rows{6, std::nullopt, 3}, Rows{std::nullopt, 2, 7}}) {
        QTest::mouseClick(form->ResetBB, Qt::LeftButton);
        Choose(rows);
        kept.push_back(form->CurrentDesignCode());
        QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    }
    // The design on show becomes {9, 2, 7}, which is in neither entry, so its code in the sheet
    // would show that the wrong design was printed.
    ChooseRow(0, 9);
    const std::string onShow = form->CurrentDesignCode();
    const std::string pdf = Path("sheet.pdf");
    QString offered;
    form->AskDesignSheetFileName = [&](QWidget*, const QString& suggested) {
        offered = suggested;
        return QString::fromStdString(pdf);
    };
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(reports.empty()) << reports.front().text;
    EXPECT_EQ(offered.toStdString(), "TolvarKitchen-shortlist.pdf");
    const std::string text = poppler::PdfText(pdf, Path("poppler"));
    const std::size_t first = text.find(kept[0]);
    EXPECT_NE(first, std::string::npos) << text;
    // The search starts where the first code was found, so it succeeds only if the second code
    // follows it.
    EXPECT_NE(text.find(kept[1], first), std::string::npos) << text;
    EXPECT_EQ(text.find(onShow), std::string::npos) << text;
}

// The shortlist is of one library: opening another empties it and ends a comparison.
TEST_F(ShortlistTest, AnotherLibraryStartsAfresh) {
    StartHere();
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    // The comparison has to be running before the other library is opened, or its end below would
    // prove nothing.
    Key(Qt::Key_C);
    ASSERT_TRUE(form->ComparingDesigns());
    const std::string other =
        Write("other.zrl", scenebytes::DescribedSceneLibrary(scenebytes::FourSurfaceScene()));
    form->AskLibraryFileName = [other](QWidget*) { return QString::fromStdString(other); };
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    // The other scene has four surfaces and the kitchen three layers, so four pickers show that
    // the new library was really opened.
    EXPECT_EQ(form->Pickers().size(), 4u);
    EXPECT_TRUE(form->ShortlistDesigns().empty());
    EXPECT_TRUE(form->ShortlistS().isHidden());
    EXPECT_FALSE(form->ComparingDesigns());
    EXPECT_EQ(ClientHeight(), kStartHeight);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
