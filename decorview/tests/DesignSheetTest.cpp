// The design sheet read back as a customer's PDF reader shows it, through poppler's tools: its
// text per page, its page size, its pictures pixel for pixel as embedded and as drawn on the
// page; and what a failed write leaves.

#include "decorview/DesignSheet.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "decorview/DecorViewErrors.h"
#include "decorview/tests/ExpectFileTooLarge.h"
#include "decorview/tests/PopplerTools.h"
#include "testsupport/TempFolderTest.h"

namespace fs = std::filesystem;

namespace {

// The four quarters' colours of the test pictures: flat, far apart and none of them red.
constexpr std::array<QRgb, 4> kQuarterColours = {qRgb(30, 90, 200), qRgb(40, 160, 70),
                                                 qRgb(230, 200, 40), qRgb(120, 40, 140)};
constexpr QRgb kKeyRed = qRgb(255, 0, 0);
constexpr QRgb kNearRed = qRgb(254, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// A picture of four flat quarters (top left, top right, bottom left, bottom right) with a
// black and white checkerboard of 16 x 16 pixels in the middle, which no lossy encoding
// keeps exactly.
QImage Quarters(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int quarter = (x < width / 2 ? 0 : 1) + (y < height / 2 ? 0 : 2);
            QRgb colour = kQuarterColours[static_cast<std::size_t>(quarter)];
            if (std::abs(x - width / 2) < 8 && std::abs(y - height / 2) < 8) {
                colour = (x + y) % 2 == 0 ? qRgb(0, 0, 0) : kWhite;
            }
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

// A 10 x 8 thumbnail of one colour with the pickers' red key at (0, 0) and a red one step
// off it at (1, 0).
QImage Thumbnail(QRgb colour) {
    QImage image(10, 8, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixel(0, 0, kKeyRed);
    image.setPixel(1, 0, kNearRed);
    return image;
}

DesignSheetSurface Surface(const char* surface, const char* finish, QImage thumbnail = {}) {
    return {surface, finish, std::move(thumbnail)};
}

bool Near(QRgb a, QRgb b, int tolerance = 6) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

bool Contains(const std::string& text, const QString& part) {
    return text.find(part.toStdString()) != std::string::npos;
}

class DesignSheetTest : public TempFolderTest {
  protected:
    DesignSheet Sheet(std::vector<DesignSheetDesign> designs) const {
        DesignSheet sheet;
        sheet.library = "Showroom kitchen.zrl";
        sheet.date = "16 December 2026";
        sheet.designs = std::move(designs);
        return sheet;
    }

    // Writes the sheet to "sheet.pdf" in the test's folder and returns its path.
    std::string WriteSheet(const DesignSheet& sheet) {
        const std::string path = Path("sheet.pdf");
        WriteDesignSheet(QString::fromStdString(path), sheet);
        return path;
    }

    // Where poppler's tools run and write.
    std::string Work() const { return Path("poppler"); }

    std::set<std::string> FilesInFolder() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
};

// Each design on a page of its own, which names the library, the date, the design and every
// surface's finish, as text a reader finds (letters a font would join in a ligature too).
TEST_F(DesignSheetTest, EachDesignHasAPageOfItsOwnNamingItsFinishes) {
    const std::vector<DesignSheetDesign> designs = {
        {"c01-t2-f03",
         Quarters(640, 480),
         {Surface("Cabinet fronts", "Navy gloss", Thumbnail(kQuarterColours[0])),
          Surface("Countertop", "White granite", Thumbnail(kQuarterColours[1])),
          Surface("Floor", "Honey oak planks", Thumbnail(kQuarterColours[2]))}},
        {"c14-t4-f04",
         Quarters(320, 200),
         {Surface("Cabinet fronts", "Sage matt", Thumbnail(kQuarterColours[3])),
          Surface("Countertop", "as pictured"),
          Surface("Floor", "Oiled fir, office flat", Thumbnail(kQuarterColours[0]))}},
        {"_-t1-_", Quarters(64, 64), {Surface("Worktop edge", "Brushed steel")}},
    };
    const std::string pdf = WriteSheet(Sheet(designs));

    const poppler::PdfInfo info = poppler::ReadPdfInfo(pdf, Work());
    EXPECT_EQ(info.pages, 3);
    EXPECT_NE(info.pageSize.find("(A4)"), std::string::npos) << info.pageSize;
    for (std::size_t i = 0; i < designs.size(); ++i) {
        SCOPED_TRACE(designs[i].code.toStdString());
        const int page = static_cast<int>(i) + 1;
        const std::string text = poppler::PdfText(pdf, Work(), page, page);
        EXPECT_TRUE(Contains(text, "Showroom kitchen.zrl")) << text;
        EXPECT_TRUE(Contains(text, "16 December 2026")) << text;
        for (std::size_t j = 0; j < designs.size(); ++j) {
            EXPECT_EQ(Contains(text, designs[j].code), i == j) << designs[j].code.toStdString();
        }
        for (const DesignSheetSurface& surface : designs[i].surfaces) {
            EXPECT_TRUE(Contains(text, surface.surface)) << surface.surface.toStdString();
            EXPECT_TRUE(Contains(text, surface.finish)) << surface.finish.toStdString();
        }
    }
}

// The picture goes into the file pixel for pixel, and the page shows it whole, undistorted,
// each quarter where it belongs.
TEST_F(DesignSheetTest, ThePictureIsEmbeddedWithoutLossAndShownOnTheFirstPage) {
    const QImage picture = Quarters(640, 480);
    const std::string pdf = WriteSheet(
        Sheet({{"c01-t2-f03", picture, {Surface("Floor", "Oak", Thumbnail(qRgb(170, 120, 60)))}}}));

    const std::vector<QImage> images = poppler::ExtractImages(pdf, Work());
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0], picture);
    for (const poppler::EmbeddedImage& image : poppler::ListImages(pdf, Work())) {
        EXPECT_NE(image.encoding, "jpeg");
    }

    // Drawn at 72 dots per inch, the picture is the box of the pixels of its colours.
    const QImage page = poppler::RenderPage(pdf, Work(), 1, 72);
    QRect pictureBox;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            for (const QRgb colour : kQuarterColours) {
                if (Near(page.pixel(x, y), colour) && !pictureBox.contains(x, y)) {
                    pictureBox |= QRect(x, y, 1, 1);
                }
            }
        }
    }
    ASSERT_GT(pictureBox.width(), 200) << "the picture is not on the page";
    EXPECT_LE(std::abs(pictureBox.width() * 3 - pictureBox.height() * 4), 12)
        << pictureBox.width() << " x " << pictureBox.height();
    for (int quarter = 0; quarter < 4; ++quarter) {
        const int x = pictureBox.left() + pictureBox.width() * (quarter % 2 == 0 ? 1 : 3) / 4;
        const int y = pictureBox.top() + pictureBox.height() * (quarter < 2 ? 1 : 3) / 4;
        EXPECT_TRUE(Near(page.pixel(x, y), kQuarterColours[static_cast<std::size_t>(quarter)]))
            << "quarter " << quarter << " at " << x << "," << y;
    }
}

// Up to the widest width a picture keeps its size; a wider one is scaled to it with its
// aspect, never stored as JPEG.
TEST_F(DesignSheetTest, PicturesWiderThanTheLimitAreScaledToIt) {
    struct Case {
        QSize picture;
        QSize embedded;
    };
    const std::vector<Case> cases = {
        {{1599, 300}, {1599, 300}},  {{1600, 900}, {1600, 900}}, {{1601, 1601}, {1600, 1600}},
        {{2000, 1000}, {1600, 800}}, {{4000, 3}, {1600, 1}},
    };
    std::vector<DesignSheetDesign> designs;
    for (const Case& c : cases) {
        designs.push_back({QString("d%1x%2").arg(c.picture.width()).arg(c.picture.height()),
                           Quarters(c.picture.width(), c.picture.height()),
                           {}});
    }
    const std::string pdf = WriteSheet(Sheet(designs));

    const std::vector<poppler::EmbeddedImage> images = poppler::ListImages(pdf, Work());
    ASSERT_EQ(images.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(designs[i].code.toStdString());
        EXPECT_EQ(images[i].page, static_cast<int>(i) + 1);
        EXPECT_EQ(QSize(images[i].width, images[i].height), cases[i].embedded);
        EXPECT_EQ(images[i].encoding, "image");
    }
    // The scaled picture is the picture: its quarters keep their colours.
    const QImage scaled = poppler::ExtractImages(pdf, Work())[3];
    for (int quarter = 0; quarter < 4; ++quarter) {
        EXPECT_EQ(scaled.pixel(quarter % 2 == 0 ? 400 : 1200, quarter < 2 ? 200 : 600),
                  kQuarterColours[static_cast<std::size_t>(quarter)]);
    }
}

// The pickers' pure red key is white on the sheet; a red one step off it is the finish's.
TEST_F(DesignSheetTest, ThumbnailsShowTheirKeyAsWhite) {
    const QRgb oak = qRgb(170, 120, 60);
    const QRgb slate = qRgb(70, 80, 90);
    const std::string pdf = WriteSheet(Sheet(
        {{"c01-_-f02",
          Quarters(320, 240),
          {Surface("Cabinet fronts", "Oak", Thumbnail(oak)), Surface("Countertop", "as pictured"),
           Surface("Floor", "Slate", Thumbnail(slate))}}}));

    const std::vector<QImage> images = poppler::ExtractImages(pdf, Work());
    ASSERT_EQ(images.size(), 3u);  // the picture, then the thumbnails in surface order
    for (const auto& [image, colour] : {std::pair{images[1], oak}, std::pair{images[2], slate}}) {
        ASSERT_EQ(image.size(), QSize(10, 8));
        EXPECT_EQ(image.pixel(0, 0), kWhite);
        EXPECT_EQ(image.pixel(1, 0), kNearRed);
        EXPECT_EQ(image.pixel(9, 7), colour);
    }
    // And so the page shows them.
    const QImage page = poppler::RenderPage(pdf, Work(), 1, 72);
    bool nearRed = false;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            ASSERT_NE(page.pixel(x, y), kKeyRed) << x << "," << y;
            nearRed = nearRed || page.pixel(x, y) == kNearRed;
        }
    }
    EXPECT_TRUE(nearRed) << "no thumbnail on the page";
}

TEST_F(DesignSheetTest, ThePageSizeFollowsTheLocale) {
    struct Case {
        QLocale locale;
        QPageSize::PageSizeId size;
    };
    const std::vector<Case> cases = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QPageSize::Letter},
        {QLocale(QLocale::Spanish, QLocale::UnitedStates), QPageSize::Letter},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QPageSize::A4},
        {QLocale(QLocale::German, QLocale::Germany), QPageSize::A4},
        {QLocale(QLocale::English, QLocale::Canada), QPageSize::A4},
        {QLocale::c(), QPageSize::A4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesignSheetPageSize(c.locale).id(), c.size) << c.locale.name().toStdString();
    }
    DesignSheet sheet = Sheet({{"c01", Quarters(64, 48), {}}});
    sheet.pageSize = QPageSize(QPageSize::Letter);
    const poppler::PdfInfo info = poppler::ReadPdfInfo(WriteSheet(sheet), Work());
    EXPECT_NE(info.pageSize.find("612 x 792 pts"), std::string::npos) << info.pageSize;
}

// Surfaces that do not fit below the picture go on to the next page, under the design's code.
TEST_F(DesignSheetTest, SurfacesBeyondThePageGoOnToTheNext) {
    std::vector<DesignSheetSurface> surfaces;
    for (int i = 1; i <= 8; ++i) {
        surfaces.push_back({QString("Surface %1").arg(i), QString("Finish %1").arg(i),
                            Thumbnail(kQuarterColours[static_cast<std::size_t>(i % 4)])});
    }
    const std::string pdf = WriteSheet(Sheet({{"tall-1", Quarters(300, 1200), surfaces},
                                              {"tall-2", Quarters(300, 200), {surfaces.front()}}}));

    EXPECT_EQ(poppler::ReadPdfInfo(pdf, Work()).pages, 3);
    const std::string first = poppler::PdfText(pdf, Work(), 1, 1);
    const std::string second = poppler::PdfText(pdf, Work(), 2, 2);
    EXPECT_TRUE(Contains(second, "tall-1")) << second;
    for (const DesignSheetSurface& surface : surfaces) {
        // On exactly one of the two pages.
        EXPECT_NE(Contains(first, surface.finish), Contains(second, surface.finish))
            << surface.finish.toStdString();
    }
    EXPECT_TRUE(Contains(first, "Finish 1")) << first;
    EXPECT_TRUE(Contains(second, "Finish 8")) << second;
    EXPECT_TRUE(Contains(poppler::PdfText(pdf, Work(), 3, 3), "tall-2"));
}

TEST_F(DesignSheetTest, ASheetReplacesAFileWhole) {
    Write("sheet.pdf", std::string(300000, 'x'));
    const std::string pdf = WriteSheet(Sheet({{"c01", Quarters(64, 48), {}}}));
    const std::string bytes = Slurp(pdf);
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(bytes.find("xxx"), std::string::npos);
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"sheet.pdf"});
}

// A sheet that cannot be written names the file and why, and leaves nothing behind: not in
// a folder that is not there, not over a folder, not without a design.
TEST_F(DesignSheetTest, AFailedWriteNamesTheFileAndLeavesNothing) {
    fs::create_directory(dir_ / "taken.pdf");
    struct Case {
        std::string path;
        std::vector<DesignSheetDesign> designs;
    };
    const std::vector<Case> cases = {
        {Path("gone/sheet.pdf"), {{"c01", Quarters(64, 48), {}}}},
        {Path("taken.pdf"), {{"c01", Quarters(64, 48), {}}}},
        {Path("empty.pdf"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            WriteDesignSheet(QString::fromStdString(c.path), Sheet(c.designs));
            ADD_FAILURE() << "written";
        } catch (const EDecorView& e) {
            EXPECT_EQ(e.Message().rfind("Can't save the design sheet to " + c.path + ": ", 0), 0u)
                << e.Message();
        }
        EXPECT_EQ(FilesInFolder(), std::set<std::string>{"taken.pdf"});
        EXPECT_TRUE(fs::is_empty(dir_ / "taken.pdf"));
    }
}

// A disk that fills on the way (here the file size limit) leaves the old file as it was.
TEST_F(DesignSheetTest, AWriteFailingOnTheWayLeavesTheOldFileWhole) {
    const std::string path = Write("sheet.pdf", "old sheet");
    // Noise, which no compression makes small: well over the limit.
    QImage noise(640, 480, QImage::Format_RGB32);
    std::uint32_t state = 1;
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            noise.setPixel(x, y,
                           qRgb(int(state >> 24), int(state >> 16) & 0xFF, int(state >> 8) & 0xFF));
        }
    }
    const DesignSheet sheet = Sheet({{"c01", noise, {}}});
    ExpectFileTooLarge([&] { WriteDesignSheet(QString::fromStdString(path), sheet); });
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"sheet.pdf"});
    EXPECT_EQ(Slurp(path), "old sheet");
}

}  // namespace
