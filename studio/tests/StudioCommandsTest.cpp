// decorscene's scene-making commands as scripts call them.

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "platform/graphics/Bitmap.h"
#include "studio/tests/SyntheticRoom.h"
#include "testsupport/TempFolderTest.h"
#include "tools/cli/ExitStatus.h"
#include "tools/decorscene/DecorScene.h"
#include "tools/decorscene/PictureInput.h"
#include "tools/render/PictureEncoders.h"

namespace studio {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs decorscene inside the test process and keeps its status and output, so each test can check
// what a script would get. Input files go into the temporary folder, and the paths returned by the
// writers are passed on as arguments.
class StudioCommands : public TempFolderTest {
  protected:
    // Both streams are captured before the run and both are fetched after it. GoogleTest allows
    // one capture of a stream at a time, so leaving one unfetched would abort the next call.
    Outcome Decorscene(const std::vector<std::string>& arguments) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = RunDecorScene(arguments);
        std::string out = ::testing::internal::GetCapturedStdout();
        return {status, out, ::testing::internal::GetCapturedStderr()};
    }

    // Takes an 8-bit, three-channel picture in OpenCV's blue, green, red order, hence the reversed
    // indices given to RGB.
    std::string WritePng(const std::string& name, const cv::Mat& bgr) {
        TBitmap bitmap;
        bitmap.SetSize(bgr.cols, bgr.rows);
        for (int y = 0; y < bgr.rows; ++y) {
            for (int x = 0; x < bgr.cols; ++x) {
                const cv::Vec3b c = bgr.at<cv::Vec3b>(y, x);
                bitmap.SetPixel(x, y, RGB(c[2], c[1], c[0]));
            }
        }
        const std::vector<std::uint8_t> png = EncodePng(bitmap, 1);
        // Built from a range rather than a C string, because PNG data holds zero bytes that would
        // cut it short.
        return Write(name, std::string(png.begin(), png.end()));
    }
};

TEST_F(StudioCommands, MaskFindsTheFloor) {
    const testing::Room room =
        testing::DrawRoom({{1200, 900}, testing::Floor::kPlanks, true, true, 21});
    const std::string photo = WritePng("room.png", room.photo);
    // Corners 0, 1, 4 and 5 of the object's outline are those of the box's front face, so their
    // mean is its centre: near (402, 598) in this 1200 x 900 room.
    const cv::Point2d object =
        (room.object[0] + room.object[1] + room.object[4] + room.object[5]) / 4;
    const auto point = [](cv::Point2d p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    };
    // The box starts at y = 423, a little above the floor's far edge at 450. The first inside
    // point is (600, 720) in full light. The second, (600, 540), lies about 161 pixels from the
    // shadow's centre at (744, 468), within its radius of 216, so darkened floor is marked too.
    const Outcome run = Decorscene(
        {"mask", photo, "--box", "0," + std::to_string(static_cast<int>(room.box.y)) + ",1200,900",
         "--inside", point(room.floorCentre), "--inside", "600,540", "--outside", point(object),
         "-o", Path("floor.png")});
    ASSERT_EQ(run.status, kExitSuccess) << run.err;
    TBitmap saved;
    ReadPicture(Path("floor.png"), saved);
    ASSERT_EQ(saved.Width(), 1200);
    cv::Mat mask(900, 1200, CV_8U);
    for (int y = 0; y < 900; ++y) {
        for (int x = 0; x < 1200; ++x) {
            // Turns the saved picture back into the room's own convention, 255 on the floor, so
            // that it can be compared with the truth mask.
            mask.at<std::uint8_t>(y, x) = saved.Pixel(x, y) == clBlack ? 255 : 0;
        }
    }
    // Floor left out and wall or box taken in both lower this figure. A mask that misses 5 % of
    // the floor and adds nothing scores just 0.95.
    EXPECT_GE(testing::IntersectionOverUnion(mask, room.truth), 0.95);

    // The mask is one decorscene builds from, with the corners the floor was drawn with.
    Write("scene.toml",
          "photograph = \"room.png\"\n"
          "[[surface]]\nname = \"Floor\"\nmask = \"floor.png\"\n"
          "corners = [[216, 450], [1032, 477], [1620, 1080], [-480, 1080]]\n"
          "size = [4000, 3000]\n"
          "  [[surface.finish]]\n  colour = \"#a0522d\"\n");
    // Uses the floor.png written by the first command, so the order of the two runs matters. The
    // corners are DrawRoom's fractions at this size, such as 0.18 * 1200 = 216 and 1.2 * 900 =
    // 1080, and two of them lie outside the photograph.
    const Outcome build = Decorscene({"build", Path("scene.toml"), "-o", Path("scene.zrl")});
    EXPECT_EQ(build.status, kExitSuccess) << build.err;
}

TEST_F(StudioCommands, RectangleTellsRatioSizeAndFocalLength) {
    // An even grey picture has no edges to find, so the answers must come from the corners and the
    // picture's size.
    const std::string photo =
        WritePng("wall.png", cv::Mat(1200, 1600, CV_8UC3, cv::Scalar(90, 90, 90)));
    // A 2 x 1 m rectangle on the floor seen by a 1200-pixel lens from 1.5 m high, 2.5 m
    // away, turned 30 degrees (RectangleEstimateTest's camera model).
    const std::vector<std::string> corners = {"--corners", "458.49,678.63", "1256.98,394.87",
                                              "1005.68,246.87", "326.44,423.97"};
    std::vector<std::string> args = {"rectangle", photo};
    args.insert(args.end(), corners.begin(), corners.end());
    args.insert(args.end(), {"--width", "2000", "--json"});
    const Outcome json = Decorscene(args);
    ASSERT_EQ(json.status, kExitSuccess) << json.err;
    EXPECT_EQ(json.out.rfind("{\"ratio\": ", 0), 0u) << json.out;
    EXPECT_NE(json.out.find("\"ratio_range\": ["), std::string::npos);
    EXPECT_NE(json.out.find("\"size\": [2000, "), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"straight_on\": false}"), std::string::npos);
    // The prefix checked above is 10 characters long, so the number starts at index 10, and stod
    // stops at the comma after it.
    const double ratio = std::stod(json.out.substr(10));
    EXPECT_NEAR(ratio, 2.0, 0.04);

    // Drops --width, 2000 and --json, which must therefore stay the last three arguments. With no
    // length given, the text may name the ratio but no size.
    args.resize(args.size() - 3);
    const Outcome text = Decorscene(args);
    ASSERT_EQ(text.status, kExitSuccess) << text.err;
    EXPECT_EQ(text.out.rfind("ratio ", 0), 0u);
    EXPECT_NE(text.out.find("focal length "), std::string::npos);
    EXPECT_EQ(text.out.find("size"), std::string::npos);

    const Outcome straight = Decorscene({"rectangle", photo, "--corners", "100,200", "250,200",
                                         "250,100", "100,100", "--height", "500", "--json"});
    ASSERT_EQ(straight.status, kExitSuccess) << straight.err;
    // The sides are 150 and 100 pixels, so the ratio is 1.5, and 500 mm over 100 pixels gives 5 mm
    // per pixel and a width of 750 mm. The range matches one pixel of error on each side: 149 /
    // 101 = 1.47525 and 151 / 99 = 1.52525. The whole line is compared, so a change in number
    // format or key order fails here.
    EXPECT_EQ(straight.out,
              "{\"ratio\": 1.5, \"ratio_range\": [1.47525, 1.52525], \"size\": [750, 500], "
              "\"focal_px\": null, \"mm_per_pixel\": 5, \"straight_on\": true}\n");

    // A corner off the picture's left edge is a position, not an option.
    const Outcome beyond =
        Decorscene({"rectangle", photo, "--corners", "-100,200", "50,200", "50,100", "-100,100"});
    ASSERT_EQ(beyond.status, kExitSuccess) << beyond.err;
    // The same 150 x 100 shape moved to the left, so ratio and range are unchanged.
    EXPECT_EQ(beyond.out, "seen straight on; ratio 1.5 (1.47525 to 1.52525)\n");

    // A trapezium: the lower side is 200 pixels long, the upper 100, and both are horizontal,
    // while the other two converge. This is well-formed input without an answer, so the status is
    // kExitProblems and not the kExitFailure of bad input.
    const Outcome refused =
        Decorscene({"rectangle", photo, "--corners", "100,200", "300,200", "250,100", "150,100"});
    EXPECT_EQ(refused.status, kExitProblems);
    EXPECT_NE(refused.err.find("no ratio: the width sides are parallel"), std::string::npos)
        << refused.err;
}

TEST_F(StudioCommands, BadInputIsNamed) {
    const std::string photo =
        WritePng("room.png", cv::Mat(300, 400, CV_8UC3, cv::Scalar(90, 90, 90)));
    // One pixel over the limit of 8000 in width only; two rows keep the file small.
    const std::string large = WritePng("large.png", cv::Mat(2, 8001, CV_8UC3, cv::Scalar(0, 0, 0)));
    const std::string text = Write("notes.png", "not a picture at all");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Each case has a single fault, so the expected message does not depend on the order of the
    // checks. The point (400, 20) is the first column beyond a picture 400 pixels wide, whose
    // columns run from 0 to 399.
    const std::vector<Case> cases = {
        {{"mask", large, "--box", "0,0,10,2", "-o", Path("m.png")},
         "large.png: the picture is 8001 x 2 pixels; at most 8000 a side is taken"},
        {{"mask", text, "--box", "0,0,10,2", "-o", Path("m.png")},
         "notes.png: not a JPEG, PNG or BMP picture"},
        {{"mask", photo, "--box", "0,0,100,100", "--inside", "400,20", "-o", Path("m.png")},
         "the point (400, 20) lies outside the photograph (400 x 300)"},
        {{"mask", photo, "--box", "0,0,100", "-o", Path("m.png")},
         "--box takes X0,Y0,X1,Y1, not '0,0,100'"},
        {{"mask", photo, "--box", "0,0,100,100"}, "no mask given"},
        {{"mask", photo, "--inside", "1,1x", "--box", "0,0,100,100", "-o", Path("m.png")},
         "--inside takes X,Y, not '1,1x'"},
        {{"rectangle", photo, "--corners", "0,0", "100,100", "100,0", "0,100"},
         "the corners cross: the side from corner 1 to 2 crosses the side from corner 3 to 4"},
        {{"rectangle", photo, "--corners", "0,0", "100,100", "100,0"},
         "--corners takes four positions"},
        {{"rectangle", photo, "--corners", "0,0", "100,0", "100,100", "0,100", "--width", "1",
          "--height", "2"},
         "give one of --width and --height"},
        {{"rectangle", photo, "--corners", "0,0", "100,0", "100,100", "0,100", "--width", "0"},
         "--width must be more than 0 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Outcome run = Decorscene(c.arguments);
        EXPECT_EQ(run.status, kExitFailure);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // The cases that name an output share this path, so one look after the loop shows that no
    // refused run left a mask behind.
    EXPECT_FALSE(std::filesystem::exists(Path("m.png")));
}

TEST_F(StudioCommands, HelpNamesEveryOption) {
    const Outcome mask = Decorscene({"mask", "--help"});
    EXPECT_EQ(mask.status, kExitSuccess);
    for (const char* option :
         {"--box X0,Y0,X1,Y1", "--inside X,Y", "--outside X,Y", "-o, --output MASK.png"}) {
        EXPECT_NE(mask.out.find(option), std::string::npos) << option;
    }
    const Outcome rectangle = Decorscene({"rectangle", "--help"});
    EXPECT_EQ(rectangle.status, kExitSuccess);
    for (const char* option :
         {"--corners X,Y X,Y X,Y X,Y", "--width MM", "--height MM", "--json"}) {
        EXPECT_NE(rectangle.out.find(option), std::string::npos) << option;
    }
    const ProgramDoc doc = DecorSceneProgramDoc();
    // Asserted rather than expected, since the indexing below needs three entries. A new command
    // must be added here, and the order is checked too.
    ASSERT_EQ(doc.commands.size(), 3u);
    EXPECT_EQ(doc.commands[0].name, "decorscene build");
    EXPECT_EQ(doc.commands[1].name, "decorscene mask");
    EXPECT_EQ(doc.commands[2].name, "decorscene rectangle");
}

}  // namespace
}  // namespace studio
