#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "decorview/DecorViewArguments.h"
#include "decorview/decorviewU.h"
#include "decorview/tests/TestKitchen.h"
#include "kitchen/KitchenCatalogue.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExceptionReport.h"
#include "testsupport/TempFolderTest.h"

// The demo's window started on a small library of its own, as the window tests use it.
namespace decorviewtest {

namespace fs = std::filesystem;
using namespace testkitchen;

struct Report {
    std::string title;
    std::string text;
};

inline TColor PixelAt(const QImage& image, int x, int y) {
    return static_cast<TColor>(image.pixel(x, y)) & kColorBits;
}

inline QPoint Centre(const TRect& r) {
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// A file name asker (AskSaveFileName and the like) for where nothing is to be asked.
inline QString NeverAskedFileName(QWidget*, const QString&) {
    ADD_FAILURE() << "asked for a file";
    return {};
}

// Runs each test in a fresh folder of its own, which the demo takes as its current
// directory, and collects what would otherwise be shown in error boxes.
class DecorViewTest : public TempFolderTest {
  protected:
    void SetUp() override {
        EnterFolder();
        TApplication::Instance()->SetTitle(std::string(kDemoTitle));
        previousReporter_ =
            SetExceptionReporter([this](const std::string& title, const std::string& text) {
                reports.push_back({title, text});
            });
    }

    void TearDown() override {
        form.reset();
        SetExceptionReporter(previousReporter_);
    }

    fs::path LibraryPath() const { return dir_ / std::string(kitchen::kLibraryFileName); }

    void Start(const Options& options = {}) {
        WriteKitchenLibrary(LibraryPath(), options);
        StartWithoutLibrary();
    }

    void StartWithoutLibrary() {
        form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // The window as decorview started with these arguments shows it.
    void StartWith(const std::vector<std::string>& arguments) {
        form = std::make_unique<TForm1>(ParseDecorViewArguments(arguments));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // A save that failed: one error box, titled as the window, that names what was saved and
    // the file ("Can't save the picture to PATH: why"), and no folder made for it.
    void ExpectSaveRefused(const std::string& what, const std::string& path,
                           const fs::path& folder) {
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].title, kDemoTitle);
        EXPECT_EQ(reports[0].text.rfind("Can't save " + what + " to " + path + ": ", 0), 0u)
            << reports[0].text;
        EXPECT_FALSE(fs::exists(folder));
    }

    TBitmap& Shown() { return form->MainI->Picture().Bitmap(); }

    TListBox* PickerOf(const kitchen::Layer& layer) const {
        if (&layer == &kitchen::kCabinet) {
            return form->CabinetLB;
        }
        return &layer == &kitchen::kCountertop ? form->CountertopLB : form->FloorLB;
    }

    // Chooses a row as the user does: turns to the picker's page and clicks the row.
    void Choose(const kitchen::Layer& layer, int row) {
        const auto at = std::find(kitchen::kLayers.begin(), kitchen::kLayers.end(), &layer);
        ChooseRow(static_cast<int>(at - kitchen::kLayers.begin()), row);
    }

    // The same by the surface's index in the scene on show.
    void ChooseRow(int surface, int row) {
        TListBox* picker = form->Pickers().at(std::size_t(surface));
        form->TexturePC->SetActivePage(form->Pages().at(std::size_t(surface)));
        QCoreApplication::processEvents();
        picker->SetItemIndex(row);  // scrolls the row into view; composes nothing
        QTest::mouseClick(picker->viewport(), Qt::LeftButton, {}, Centre(picker->ItemRect(row)));
    }

    void ExpectShows(const TBitmap& expected) {
        TBitmap& shown = Shown();
        ASSERT_EQ(shown.Width(), expected.Width());
        ASSERT_EQ(shown.Height(), expected.Height());
        int differences = 0;
        for (int y = 0; y < expected.Height(); ++y) {
            for (int x = 0; x < expected.Width(); ++x) {
                if (shown.Pixel(x, y) != expected.Pixel(x, y) && differences++ < 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex
                                  << shown.Pixel(x, y) << " instead of " << expected.Pixel(x, y);
                }
            }
        }
        EXPECT_EQ(differences, 0);
    }

    std::unique_ptr<TForm1> form;
    std::vector<Report> reports;

  private:
    ExceptionReporter previousReporter_;
};

}  // namespace decorviewtest
