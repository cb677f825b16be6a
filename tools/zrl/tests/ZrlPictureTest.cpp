// zrl decode and zrl check --decode on real pictures: the public conformance bitmaps and
// JPEG test images, stored in libraries that zrl create made.

#include <algorithm>

#include "ZrlProgramTest.h"
#include "testsupport/PpmImage.h"
#include "testsupport/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// The largest difference of one colour channel, or -1 when the sizes differ.
int MaxDifference(const PpmImage& a, const PpmImage& b) {
    // The loop below indexes b by a's pixel count, so pictures of different sizes have to leave
    // here. The -1 stays distinct from 0, which means identical pictures.
    if (a.width != b.width || a.height != b.height) {
        return -1;
    }
    int worst = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        // The channels lie in the low 24 bits of a pixel and anything above them is ignored.
        // 0x102030 against 0x102230 differs by 2.
        for (int shift : {0, 8, 16}) {
            const int ca = static_cast<int>((a.pixels[i] >> shift) & 0xFF);
            const int cb = static_cast<int>((b.pixels[i] >> shift) & 0xFF);
            worst = std::max(worst, std::abs(ca - cb));
        }
    }
    return worst;
}

// The name zrl create gives a file: its name without the last extension.
std::string Stem(const fs::path& file) {
    return file.stem().string();
}

}  // namespace

class ZrlPicture : public ZrlProgramTest {};

TEST_F(ZrlPicture, DecodesTheWorkedExampleToBinaryPpm) {
    Write("lib.zrl", libbytes::WorkedExample());
    std::string ppm = "P6\n8 8\n255\n";
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Rows run from the top, x fastest, each pixel as red, green, blue: 11 header bytes
            // and 8 * 8 * 3 = 192 pixel bytes.
            const std::uint32_t c = libbytes::SmallBitmapPixel(x, y);
            ppm += static_cast<char>(c >> 16);
            ppm += static_cast<char>((c >> 8) & 0xFF);
            ppm += static_cast<char>(c & 0xFF);
        }
    }
    const ProgramResult r = Run({"decode", "lib.zrl", "DEFAULT", "bmp"});
    EXPECT_EQ(r.status, 0) << Describe(r);
    EXPECT_EQ(r.out, ppm);
    EXPECT_EQ(r.err, "");
    // The name and type are spelled in another case than in the first run and must still match.
    // With -o the same bytes go to the file.
    EXPECT_EQ(Run({"decode", "lib.zrl", "default", "Bmp", "-o", "out.ppm"}).status, 0);
    EXPECT_EQ(Slurp("out.ppm"), ppm);
}

TEST_F(ZrlPicture, EveryConformingPictureDecodesToItsReference) {
    const fs::path good = TestDataPath("bmp/good");
    const fs::path jpeg = TestDataPath("jpeg");
    ASSERT_EQ(Run({"create", "bmp.zrl", "--dir", good.string()}).status, 0);
    ASSERT_EQ(Run({"create", "jpeg.zrl", "--dir", jpeg.string()}).status, 0);
    EXPECT_EQ(Run({"check", "--decode", "bmp.zrl"}).out, "");
    EXPECT_EQ(Run({"check", "--decode", "jpeg.zrl"}).out, "");

    const auto bitmaps = FilesEndingIn(good, ".bmp");
    // An empty or missing set of bitmaps would let the loop below pass without testing anything.
    ASSERT_GT(bitmaps.size(), 20u);
    for (const fs::path& file : bitmaps) {
        const ProgramResult r = Run({"decode", "bmp.zrl", Stem(file), "bmp", "-o", "out.ppm"});
        // Every round writes the same out.ppm, so a failed decode must stop here before an earlier
        // picture's output is compared.
        ASSERT_EQ(r.status, 0) << file << ": " << Describe(r);
        const PpmImage decoded = ReadPpm(Path("out.ppm"));
        // The reference, or any of the other pictures the suite accepts.
        int best = -1;
        fs::path reference = good / (Stem(file) + ".ref.ppm");
        // Tries .ref.ppm, then .ref-alt1.ppm, .ref-alt2.ppm and so on; the first missing name ends
        // the search, so the numbers must have no gap.
        for (int alt = 1; fs::exists(reference); ++alt) {
            const int d = MaxDifference(decoded, ReadPpm(reference));
            // Keeps the smallest difference and skips references of another size: differences of
            // -1, 3 and 1 take best from -1 to 3 to 1.
            best = d >= 0 && (best < 0 || d < best) ? d : best;
            reference = good / (Stem(file) + ".ref-alt" + std::to_string(alt) + ".ppm");
        }
        // One step per channel is tolerated. The lower bound matters, since -1 means that no
        // reference existed or none had the right size.
        EXPECT_TRUE(best >= 0 && best <= 1) << file << ": difference " << best;
    }
    for (const fs::path& file : FilesEndingIn(jpeg, ".jpg")) {
        const ProgramResult r = Run({"decode", "jpeg.zrl", Stem(file), "JPG", "-o", "out.ppm"});
        ASSERT_EQ(r.status, 0) << file << ": " << Describe(r);
        EXPECT_EQ(
            MaxDifference(ReadPpm(Path("out.ppm")), ReadPpm(jpeg / (Stem(file) + ".ref.ppm"))), 0)
            << file;
    }
}

TEST_F(ZrlPicture, BrokenBitmapsGiveOneClearErrorOrASanePicture) {
    const fs::path bad = TestDataPath("bmp/bad");
    ASSERT_EQ(Run({"create", "bad.zrl", "--dir", bad.string()}).status, 0);
    int refused = 0;
    for (const fs::path& file : FilesEndingIn(bad, ".bmp")) {
        const ProgramResult r = Run({"decode", "bad.zrl", Stem(file), "bmp", "-o", "out.ppm"});
        ASSERT_TRUE(r.status == 0 || r.status == 2) << file << ": " << Describe(r);
        if (r.status == 2) {
            ++refused;
            EXPECT_EQ(r.err.substr(0, 5), "zrl: ") << file;
            EXPECT_GT(r.err.size(), 10u) << file << ": says what is wrong";
            // The first newline must be the last character. The length check above covers an empty
            // message, for which both sides here would be npos.
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << file << ": one line";
            // This holds only because the other branch deletes its picture before the next file is
            // tried.
            EXPECT_FALSE(Exists("out.ppm")) << file;
        } else {
            const PpmImage picture = ReadPpm(Path("out.ppm"));
            // The product is widened to 64 bits first, as 65536 by 65536 would overflow an int.
            // The limit is 134217728 pixels.
            EXPECT_LE(std::int64_t{picture.width} * picture.height, std::int64_t{1} << 27) << file;
            fs::remove(Path("out.ppm"));
        }
    }
    EXPECT_GT(refused, 0);
    const ProgramResult check = Run({"check", "--decode", "bad.zrl"});
    EXPECT_EQ(check.status, 1);
    // The check prints one line for each picture that decode refused, so both commands must agree
    // on which bitmaps are broken.
    EXPECT_EQ(static_cast<int>(std::count(check.out.begin(), check.out.end(), '\n')), refused);
}
