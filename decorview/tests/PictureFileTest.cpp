#include "decorview/PictureFile.h"
#include "testsupport/TempFolderTest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QImageWriter>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "decorview/DecorViewErrors.h"
#include "decorview/tests/ExpectFileTooLarge.h"
#include "decorview/tests/TestKitchen.h"

namespace fs = std::filesystem;

namespace {

// A picture with detail everywhere, as a kitchen picture has: smooth ramps, so JPEG's loss
// stays small, and every pixel different from its neighbours.
QImage Picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(
                x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) * 127 / (width + height)));
        }
    }
    return image;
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

TEST_F(PictureFileTest, EachOfferedFormatHasAQtWriter) {
    // Which name is which format is platform/graphics/PictureFileFormat's; here only the
    // writer each maps to, and the formats the save does not offer.
    const std::pair<const char*, const char*> cases[] = {
        {"a.png", "png"}, {"a.JPG", "jpeg"}, {"a.jpeg", "jpeg"},
        {"a.bmp", "bmp"}, {"a.ppm", ""},     {"a.gif", ""},
    };
    const QList<QByteArray> writers = QImageWriter::supportedImageFormats();
    for (const auto& [name, writer] : cases) {
        EXPECT_EQ(PictureFormatOf(name), writer) << name;
        if (*writer != 0) {
            EXPECT_TRUE(writers.contains(writer)) << writer;
        }
    }
}

TEST_F(PictureFileTest, EachFormatReadsBackAsWritten) {
    const QImage picture = Picture(640, 480);
    struct Case {
        std::string name;
        const char* format;
        double allowedLoss;
    };
    const Case cases[] = {
        {"k.png", "png", 0}, {"k.bmp", "bmp", 0}, {"k.jpg", "jpeg", 1.5}, {"k.JPEG", "jpeg", 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavePicture(picture, PathOf(c.name));
        // Read back by content, not by name, so a wrong format under the right name shows.
        QImage back;
        ASSERT_TRUE(back.load(PathOf(c.name), c.format));
        ASSERT_EQ(back.size(), picture.size());
        EXPECT_LE(MeanDifference(back, picture), c.allowedLoss);
    }
    EXPECT_EQ(FilesInDir(), 4);
}

TEST_F(PictureFileTest, AnUnknownExtensionIsRefusedAndWritesNothing) {
    try {
        SavePicture(Picture(8, 8), PathOf("k.gif"));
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
        SavePicture(Picture(8, 8), name);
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
    const QImage picture = Picture(640, 480);  // 900 KB as a bitmap
    ExpectFileTooLarge([&] { SavePicture(picture, QString::fromStdString(name)); });
    EXPECT_EQ(FilesInDir(), 1);
    const std::vector<std::uint8_t> bytes = testkitchen::ReadFileBytes(name);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old picture");
}

}  // namespace
