/*
 * Checks the lookups that tie a picture format to a file name, a bare name and an extension. One
 * test runs a table of file names, the other tries bare names and then sends each extension back
 * through the file name lookup. A name that fits no format must give nullopt, not a default.
 */
#include "codec/PictureFileFormat.h"

#include <gtest/gtest.h>

namespace codec {
namespace {

// The dot counts only inside the last path component and after at least one character: "dir.png/x"
// and "dir/.png" have no extension, and "a.png.txt" goes by "txt" alone.
TEST(PictureFileFormat, FileNamesGoByTheirLastExtensionLetterCaseAside) {
    const struct {
        const char* fileName;
        std::optional<PictureFormat> format;
    } cases[] = {
        {"a.png", PictureFormat::Png},
        {"a/b.PNG", PictureFormat::Png},
        {"x.jpg", PictureFormat::Jpeg},
        {"/x/a.JPEG", PictureFormat::Jpeg},
        {"x.Jpg", PictureFormat::Jpeg},
        {"x.bmp", PictureFormat::Bmp},
        {"x.y.ppm", PictureFormat::Ppm},
        {"x.gif", std::nullopt},
        {"x", std::nullopt},
        {"png", std::nullopt},
        {".png", std::nullopt},
        {"dir/.png", std::nullopt},
        {"x.", std::nullopt},
        {"dir.png/x", std::nullopt},
        {"a.png.txt", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PictureFormatOfFileName(c.fileName), c.format) << c.fileName;
    }
}

TEST(PictureFileFormat, NamesAreWholeAndEachFormatHasItsExtension) {
    EXPECT_EQ(PictureFormatOfName("JPEG"), PictureFormat::Jpeg);
    EXPECT_EQ(PictureFormatOfName("pn"), std::nullopt);
    EXPECT_EQ(PictureFormatOfName("pngx"), std::nullopt);
    EXPECT_EQ(PictureFormatOfName(""), std::nullopt);
    const std::pair<PictureFormat, const char*> extensions[] = {
        {PictureFormat::Png, ".png"},
        {PictureFormat::Jpeg, ".jpg"},
        {PictureFormat::Bmp, ".bmp"},
        {PictureFormat::Ppm, ".ppm"},
    };
    for (const auto& [format, extension] : extensions) {
        EXPECT_EQ(ExtensionOf(format), extension);
        // The round trip: Jpeg gives ".jpg", and "x.jpg" must give Jpeg again.
        EXPECT_EQ(PictureFormatOfFileName(std::string("x") + extension), format) << extension;
    }
}

}  // namespace
}  // namespace codec
