#include "decorview/PictureFile.h"
#include "testsupport/PaintedBitmap.h"
#include "testsupport/TempFolderTest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "decorview/DecorViewErrors.h"
#include "decorview/tests/ExpectFileTooLarge.h"
#include "decorview/tests/TestKitchen.h"
#include "platform/graphics/Bitmap.h"
#include "platform/ui/pictures/BitmapImage.h"

namespace fs = std::filesystem;

namespace {

// A picture with detail everywhere, as a kitchen picture has: smooth ramps, so JPEG's loss
// stays small, and every pixel different from its neighbours.
std::unique_ptr<TBitmap> Picture(int width, int height) {
    return PaintedBitmap(width, height, [width, height](int x, int y) {
        return RGB(static_cast<std::uint8_t>(x * 255 / width),
                   static_cast<std::uint8_t>(y * 255 / height),
                   static_cast<std::uint8_t>((x + y) * 127 / (width + height)));
    });
}

// The mean difference per channel between two pictures of one size.
double MeanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

class PictureFileTest : public TempFolderTest {
  protected:
    QString PathOf(const std::string& name) const { return QString::fromStdString(Path(name)); }
    int FilesInDir() const {
        return static_cast<int>(std::distance(fs::directory_iterator(dir_), {}));
    }
};

TEST_F(PictureFileTest, TheSaveOffersPngJpegAndBmpOnly) {
    // Which name is which format is codec/PictureFileFormat's; here only the formats the save
    // offers, and those it does not.
    using codec::PictureFormat;
    const std::pair<const char*, std::optional<PictureFormat>> cases[] = {
        {"a.png", PictureFormat::Png},   {"a.JPG", PictureFormat::Jpeg},
        {"a.jpeg", PictureFormat::Jpeg}, {"a.bmp", PictureFormat::Bmp},
        {"a.ppm", std::nullopt},         {"a.webp", std::nullopt},
        {"a.gif", std::nullopt},
    };
    for (const auto& [name, format] : cases) {
        EXPECT_EQ(SavedFormatOf(name), format) << name;
    }
}

TEST_F(PictureFileTest, EachFormatReadsBackAsWritten) {
    const std::unique_ptr<TBitmap> picture = Picture(640, 480);
    const QImage shown = ToQImage(*picture);
    struct Case {
        std::string name;
        const char* format;
        double allowedLoss;
    };
    const Case cases[] = {
        {"k.png", "png", 0}, {"k.bmp", "bmp", 0}, {"k.jpg", "jpeg", 1.5}, {"k.JPEG", "jpeg", 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavePicture(*picture, PathOf(c.name));
        // Read back by content, not by name, so a wrong format under the right name shows.
        QImage back;
        ASSERT_TRUE(back.load(PathOf(c.name), c.format));
        ASSERT_EQ(back.size(), shown.size());
        EXPECT_LE(MeanDifference(back, shown), c.allowedLoss);
    }
    EXPECT_EQ(FilesInDir(), 4);
}

TEST_F(PictureFileTest, AnUnknownExtensionIsRefusedAndWritesNothing) {
    try {
        SavePicture(*Picture(8, 8), PathOf("k.gif"));
        FAIL() << "saved";
    } catch (const EDecorView& e) {
        EXPECT_EQ(std::string(e.what()), "Can't save the picture to " +
                                             PathOf("k.gif").toStdString() +
                                             ": the name must end in .png, .jpg, .jpeg or .bmp");
    }
    EXPECT_EQ(FilesInDir(), 0);
}

// A folder that cannot be written to (one that does not exist: tests run as root, to whom
// permissions are no bar) gives the reason and leaves no file.
TEST_F(PictureFileTest, AnUnwritableFolderGivesTheReasonAndNoFile) {
    const QString name = PathOf("missing/k.png");
    try {
        SavePicture(*Picture(8, 8), name);
        FAIL() << "saved";
    } catch (const EDecorView& e) {
        EXPECT_EQ(std::string(e.what()).rfind(
                      "Can't save the picture to " + name.toStdString() + ": ", 0),
                  0u)
            << e.what();
    }
    EXPECT_EQ(FilesInDir(), 0);
}

// A write that fails on the way, here at the file size limit, removes what it had written
// and leaves a file already under the name as it was.
TEST_F(PictureFileTest, AWriteFailingOnTheWayLeavesTheOldFileWhole) {
    const std::string name = (dir_ / "k.bmp").string();
    { std::ofstream(name, std::ios::binary) << "old picture"; }
    const std::unique_ptr<TBitmap> picture = Picture(640, 480);  // 900 KB as a bitmap
    ExpectFileTooLarge([&] { SavePicture(*picture, QString::fromStdString(name)); });
    EXPECT_EQ(FilesInDir(), 1);
    const std::vector<std::uint8_t> bytes = testkitchen::ReadFileBytes(name);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old picture");
}

}  // namespace
