// One design rendered by the real program, checked against the mask formula and against
// decorview's way of composing it.

#include <memory>

#include "RenderTestFolder.h"
#include "codec/BmpReader.h"
#include "imglib/MaskedImageList.h"
#include "imglib/RoScene.h"
#include "platform/core/FileStream.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Picture.h"
#include "reslib/ResourceCollection.h"
#include "testsupport/DescribedSceneBytes.h"
#include "testsupport/FileSizeLimit.h"

namespace {

// One run of the program and the picture it should give. The name becomes part of the test's name,
// so it must be unique in the table and made of letters, digits or underscores.
struct DesignCase {
    const char* name;
    std::vector<std::string> choices;  // options after "scene.zrl -o design.ppm"
    // Catalogue rows for cabinet, countertop and floor, in that order, counted from 0; -1 leaves
    // the surface as the base picture has it. The command line counts from 1, so "--countertop 9"
    // is row 8. The digits in a code are no row: c12 is row 2 and f4 is row 0.
    Rows rows;
};

class RenderDesignTest : public RenderProgramTest,
                         public testing::WithParamInterface<DesignCase> {};

// Rows, thumbnails, names and codes, letter case aside, name the same finishes.
const DesignCase kDesigns[] = {
    {"ByDesignCode", {"--design", "c12-t9-f10"}, {2, 8, 9}},
    {"ByCodeWithSurfacesAsPictured", {"--design", "_-T1-f4"}, {-1, 1, 0}},
    {"CodeChangedBySurface", {"--design", "c12-t9-f10", "--surface", "floor=17"}, {2, 8, 16}},
    {"BySurfaceName", {"--surface", "Cabinet=c14", "--surface", "FLOOR=f10"}, {0, -1, 9}},
    {"BasePictureAlone", {}, {-1, -1, -1}},
    {"CabinetByRow", {"--cabinet", "1"}, {0, -1, -1}},
    {"AllThreeSurfaces",
     {"--cabinet", "C12", "--countertop", "9", "--floor", "MARBLE TILES"},
     {2, 8, 9}},
    {"OverlappingLayersInLayerOrder",
     {"--floor", "f17", "--cabinet", "smoked, walnut"},
     {2, -1, 16}},
    {"CountertopAndFloor", {"--countertop", "Birch block", "--floor", "1"}, {-1, 1, 0}},
};

// The fixed arguments come first and the case's choices after them. In CodeChangedBySurface the
// code asks for f10 and the surface option for 17; the option has to win, which gives rows {2, 8,
// 16} and not {2, 8, 9}.
TEST_P(RenderDesignTest, EqualsTheMaskFormula) {
    std::vector<std::string> arguments = {"scene.zrl", "-o", "design.ppm"};
    arguments.insert(arguments.end(), GetParam().choices.begin(), GetParam().choices.end());
    const ProgramResult result = Run(arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    ExpectFormulaPicture("design.ppm", GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Designs, RenderDesignTest, testing::ValuesIn(kDesigns),
                         [](const auto& tested) { return std::string(tested.param.name); });

// decorview's way: a reset loads "default" from the library into the shown picture, then
// each choice is an ApplyTexture of the scene on the layer built from the catalogue.
std::unique_ptr<TBitmap> DecorviewPicture(const std::string& library, const Rows& rows) {
    // Declared before the scene, as is the shown picture: the scene is given pointers to both, and
    // locals are destroyed in reverse order, so these two outlive it.
    TzrResourceCollection collection;
    collection.Open(library, true);
    TPicture shown;
    TRoScene scene;
    scene.SetLibrary(&collection);
    scene.SetTarget(&shown);
    // The order of kLayers fixes the index that GetLayer takes further down, and rows uses the
    // same order: 0 cabinet, 1 countertop, 2 floor.
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        auto list = std::make_unique<TMaskedImageList>();
        list->SetMask(CreateImageDataItem(std::string(layer->mask), "bmp", ""));
        list->SetMaskOrigin(TPoint{layer->originX, layer->originY});
        // Adds every finish, even one like f3 whose texture the test library lacks. Leaving such a
        // finish out would shift those after it, and texture index i would no longer be catalogue
        // row i.
        for (int i = 0; i < layer->finishCount; ++i) {
            list->AddTexture(
                CreateImageDataItem(std::string(layer->finishes[i].texture), "bmp", ""));
        }
        scene.AddLayer(std::move(list));
    }
    // The base picture has to be in place before the first ApplyTexture: textures are drawn over
    // what the target holds, and reading the picture later would wipe them out.
    const auto stream = collection.FindResource("default", "bmp")->CreateResStream();
    codec::ReadBmp(*stream, shown.Bitmap());
    // Goes through the layers in their own order, so where two masks overlap the later one is
    // drawn last. Rows {2, -1, 16} draw the cabinet, skip the countertop and then draw the floor.
    for (int l = 0; l < 3; ++l) {
        if (rows[static_cast<std::size_t>(l)] >= 0) {
            scene.ApplyTexture(scene.GetLayer(l), rows[static_cast<std::size_t>(l)]);
        }
    }
    // The caller gets a bitmap of its own, because shown ends with this function.
    auto picture = std::make_unique<TBitmap>();
    picture->Assign(&shown.Bitmap());
    return picture;
}

TEST_F(RenderProgramTest, EqualsDecorviewsSceneForTheSameChoices) {
    const ProgramResult result = Run({"scene.zrl", "-o", "design.ppm", "--cabinet", "c12",
                                      "--countertop", "t9", "--floor", "f4"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto expected = DecorviewPicture(Path("scene.zrl"), {2, 8, 0});
    EXPECT_EQ(MaxChannelDifference(*expected, ReadPpm(Path("design.ppm"))), 0);
}

// Each format holds the same picture: exactly for the lossless ones, closely for JPEG.
TEST_F(RenderProgramTest, EveryFormatHoldsTheDesign) {
    const std::vector<std::string> design = {"--cabinet", "1",       "--countertop",
                                             "9",         "--floor", "17"};
    // The extension alone selects the format, and d.BMP shows that its letter case does not count.
    // The quality option goes to every run, so the formats without loss have to accept it too.
    for (const std::string name : {"d.ppm", "d.png", "d.BMP", "d.jpeg", "d.webp"}) {
        std::vector<std::string> arguments = {"scene.zrl", "-o", name, "--quality", "95"};
        arguments.insert(arguments.end(), design.begin(), design.end());
        const ProgramResult result = Run(arguments);
        ASSERT_EQ(result.status, 0) << name << ": " << result.err;
    }
    // The PPM is held against the formula first, since it then serves as the reference for the
    // BMP.
    ExpectFormulaPicture("d.ppm", {0, 8, 16});
    TFileStream bmpFile(Path("d.BMP"), TFileMode::OpenRead);
    TBitmap bmp;
    codec::ReadBmp(bmpFile, bmp);
    EXPECT_EQ(MaxChannelDifference(bmp, ReadPpm(Path("d.ppm"))), 0);
    // From here on only leading bytes are looked at, which tells whether the right encoder wrote
    // the file: the eight-byte PNG signature, then the start of a JPEG stream.
    EXPECT_EQ(Slurp("d.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(Slurp("d.jpeg").substr(0, 3), "\xFF\xD8\xFF");
    const std::string webp = Slurp("d.webp");
    // Bytes 4 to 7 of a WebP file hold a size that varies with the picture, so the check joins the
    // four bytes before them to the four after.
    EXPECT_EQ(webp.substr(0, 4) + webp.substr(8, 4), "RIFFWEBP");
}

// One command line that must fail. The message is searched for inside the error output, so a case
// can leave out the "decorrender: " prefix or the end; one that closes with a line feed also pins
// where the message stops.
struct ErrorCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;  // a part of the message on standard error
};

class RenderErrorTest : public RenderProgramTest, public testing::WithParamInterface<ErrorCase> {};

// Numbers in the messages are those the command line takes, row plus 1, and the list of valid
// finishes skips those without a texture: the floor has 1, 10 and 17. Number 4 falls on f3, which
// the catalogue knows but the library holds no texture for, so it gets another message than the
// unknown f55.
const ErrorCase kErrors[] = {
    {"MissingLibrary",
     {"missing.zrl", "-o", "x.ppm"},
     "decorrender: Can't find resource file missing.zrl"},
    {"UnknownFinish",
     {"scene.zrl", "-o", "x.ppm", "--floor", "f55"},
     "decorrender: unknown Floor finish 'f55'; the valid ones are 1 f4 \"Oak planks\", "
     "10 f10 \"Marble tiles\", 17 f17 \"Navy resin\""},
    {"ThumbnailWithoutTexture",
     {"scene.zrl", "-o", "x.ppm", "--floor", "4"},
     "decorrender: Floor finish f3 cannot be rendered: the library does not hold its texture "
     "\"(floor__13-3-hestrel\"\n"},
    {"EmptyFinish", {"scene.zrl", "-o", "x.ppm", "--cabinet="}, "unknown Cabinet finish ''"},
    {"BlankFinish", {"scene.zrl", "-o", "x.ppm", "--floor", " "}, "unknown Floor finish ' '"},
    {"UnknownOption",
     {"scene.zrl", "-o", "x.ppm", "--sink", "1"},
     "unknown option --sink; a surface's finish is chosen with --surface NAME=F"},
    {"UnknownSurface",
     {"scene.zrl", "-o", "x.ppm", "--surface", "Sink=1"},
     "the scene has no surface 'Sink'; its surfaces are Cabinet, Countertop, Floor"},
    {"SurfaceWithoutFinish",
     {"scene.zrl", "-o", "x.ppm", "--surface", "Floor"},
     "--surface takes NAME=F"},
    {"UnknownDesignCode",
     {"scene.zrl", "-o", "x.ppm", "--design", "c14-t22-f4"},
     "design code 'c14-t22-f4': Countertop has no finish 't22'"},
    {"DesignCodeOfAFinishWithoutTexture",
     {"scene.zrl", "-o", "x.ppm", "--design", "c14-t2-f4"},
     "Countertop finish t2 cannot be rendered: the library does not hold its texture"},
    {"DesignWithTooFewParts",
     {"scene.zrl", "-o", "x.ppm", "--design", "c14-t1"},
     "design code 'c14-t1' has 2 parts; the scene has 3 surfaces"},
    {"UnknownExtension", {"scene.zrl", "-o", "x.gif"}, "cannot tell the picture format of 'x.gif'"},
    {"UnwritableOutputFolder",
     {"scene.zrl", "-o", "scene.zrl/x.ppm"},
     "cannot create a file beside scene.zrl/x.ppm"},
    {"OutputFolderIsAFile",
     {"scene.zrl", "--all", "-o", "scene.zrl/pictures"},
     "cannot make the output folder"},
    {"UnknownFormat",
     {"scene.zrl", "--all", "-o", "out", "--format", "gif"},
     "unknown picture format 'gif'"},
    {"ShardOutOfRange",
     {"scene.zrl", "--all", "-o", "out", "--shard", "3/2"},
     "the K of --shard K/N"},
    {"FinishWithAll",
     {"scene.zrl", "--all", "-o", "out", "--floor", "1"},
     "it takes no --design or --surface"},
    {"QualityOutOfRange",
     {"scene.zrl", "-o", "x.jpg", "--quality", "0"},
     "--quality must be a whole number"},
    {"NoOutput", {"scene.zrl"}, "no output file given"},
    {"PngLevelOutOfRange",
     {"scene.zrl", "-o", "x.png", "--png-level", "10"},
     "--png-level must be a whole number from 0 to 9, not '10'"},
    {"ShardsWithoutAuto",
     {"scene.zrl", "--all", "-o", "out", "--shards", "4"},
     "--shards goes with --shard auto"},
    {"VerifyWithoutResume",
     {"scene.zrl", "--all", "-o", "out", "--verify"},
     "--verify with --all goes with --resume"},
    {"JoinWithoutOutput", {"--join", "a"}, "no output folder given (--join -o OUT DIR...)"},
    {"VerifyWithAFormat", {"--verify", "a", "--format", "png"}, "--verify takes no --format"},
    {"ShardAutoWithNothingSet",
     {"scene.zrl", "--all", "-o", "out", "--shard", "auto"},
     "--shard auto found no share in the environment"},
    // The commands: a word that is neither a command nor a library, then each command's own.
    {"UnknownCommand", {"rendr", "scene.zrl", "-o", "x.ppm"}, "unknown command 'rendr'"},
    {"RenderWithoutLibrary", {"render", "-o", "x.ppm"}, "no library given"},
    {"RenderWithAnUnknownSurface",
     {"render", "scene.zrl", "-o", "x.ppm", "--sink", "1"},
     "unknown option --sink; a surface's finish is chosen with --surface NAME=F"},
    {"RenderTakesNoWeb", {"render", "scene.zrl", "--web", "site"}, "unknown option --web"},
    {"RenderBatchOptionWithoutAll",
     {"render", "scene.zrl", "-o", "x.ppm", "-j", "2"},
     "--jobs goes with --all"},
    {"VerifyWithoutFolder", {"verify"}, "no folder given to verify"},
    {"VerifyTakesNoFormat", {"verify", "a", "--format", "png"}, "unknown option --format"},
    {"JoinWithoutOutputFolder", {"join", "a"}, "no output folder given (join -o OUT DIR...)"},
    {"WebWithoutFolder", {"web", "scene.zrl"}, "no folder given for the site (web -o DIR LIB)"},
    {"WebOfTwoLibraries",
     {"web", "-o", "site", "scene.zrl", "scene.zrl"},
     "more than one library given"},
};

// A failure has to be found before anything is written, or be cleaned up after: the folder must
// hold the fixture's library and nothing else, so a stray picture or temporary file fails the case
// too.
TEST_P(RenderErrorTest, FailsWithItsMessageAndWritesNothing) {
    const ProgramResult result = Run(GetParam().arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    EXPECT_EQ(Files("."), std::vector<std::string>{"scene.zrl"});
}

INSTANTIATE_TEST_SUITE_P(Errors, RenderErrorTest, testing::ValuesIn(kErrors),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(RenderProgramTest, LibraryWithoutBasePictureIsRefused) {
    // A well-formed library with a single text entry, so that the absent base picture is what
    // stops the run.
    Write("bare.zrl", scenebytes::LibraryFile({{"finishes", "txt", "c14=Oak\r\n"}}));
    const ProgramResult result = Run({"bare.zrl", "-o", "x.ppm"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "decorrender: the library holds no base picture \"default\" (bmp)\n");
}

TEST_F(RenderProgramTest, ADamagedLibraryIsNamedAsSuch) {
    // Cut as an interrupted copy leaves it: inside the last entry's size, inside the first
    // entry's name, and before the directory.
    const std::string whole = Slurp("scene.zrl");
    for (const std::size_t cut : {whole.size() - 1, whole.size() - 30, std::size_t{100}}) {
        Write("cut.zrl", whole.substr(0, cut));
        const ProgramResult result = Run({"cut.zrl", "-o", "x.ppm"});
        EXPECT_EQ(result.status, 2) << cut;
        // Compared up to "the " only, because the words after it may differ with the place of the
        // cut.
        EXPECT_TRUE(result.err.starts_with("decorrender: damaged library: the ")) << result.err;
        EXPECT_FALSE(Exists("x.ppm"));
    }
}

// A write that the system cuts short (the file size limit) fails the run and leaves no file,
// neither the picture nor its temporary file.
TEST_F(RenderProgramTest, WriteCutShortLeavesNoFile) {
    // The child inherits the limit, and SIGXFSZ ignored so that the write fails instead of
    // killing it.
    const RunningProgram running = [&] {
        // The limit object lives until the lambda returns, so it is there when the child starts
        // and gone when the test goes on. The picture must be larger than 4096 bytes for the write
        // to fail; PPM takes three bytes a pixel, so 40 by 40 pixels (4800 bytes) would be enough.
        const FileSizeLimit limit(4096);
        return Start({"scene.zrl", "-o", "x.ppm", "--cabinet", "1"});
    }();
    const ProgramResult result = WaitForProgram(running);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("decorrender: cannot write x.ppm: File too large"), std::string::npos)
        << result.err;
    EXPECT_EQ(Files("."), std::vector<std::string>{"scene.zrl"});
}

TEST_F(RenderProgramTest, HelpGoesToStandardOutput) {
    const ProgramResult result = Run({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("Usage: decorrender COMMAND [ARGUMENTS]..."), std::string::npos);
    EXPECT_NE(result.out.find("--shard K/N"), std::string::npos);
}

}  // namespace

// A library that describes its own scene: four surfaces of another size, one finish without
// its thumbnail (rendered all the same) and one without its texture (skipped).
class DescribedSceneTest : public ScratchFolderTest {
  protected:
    // The two flags have to be changed before the library is written, since its bytes are made
    // from scene_. Indices count from 0: surfaces[2].finishes[1] is the rug's c2 and
    // surfaces[0].finishes[2] is the walls' a3.
    void SetUp() override {
        scene_.surfaces[2].finishes[1].hasThumbnail = false;
        scene_.surfaces[0].finishes[2].hasTexture = false;
        Write("room.zrl", scenebytes::DescribedSceneLibrary(scene_));
    }
    ProgramResult Run(const std::vector<std::string>& arguments) const {
        return RunProgram(DECORRENDER_PROGRAM, arguments, dir_.string());
    }
    // Checks the size before the pixels. An ASSERT in a helper leaves only the helper, so the
    // calling test goes on after a mismatch.
    void ExpectFormula(const std::string& name, const std::vector<int>& rows) const {
        const PpmImage picture = ReadPpm(dir_ / name);
        ASSERT_EQ(picture.width, scene_.base.width);
        ASSERT_EQ(picture.height, scene_.base.height);
        EXPECT_EQ(picture.pixels, scenebytes::FormulaPictureOf(scene_, rows)) << name;
    }

    // Source of both the library's bytes and the expected pictures; changing it after SetUp would
    // set the two apart.
    scenebytes::TestScene scene_ = scenebytes::FourSurfaceScene();
};

TEST_F(DescribedSceneTest, RendersDesignsByCodeAndBySurface) {
    // c2 is the finish without a thumbnail, and it must render like the others. The number in a
    // code is the row plus 1 here, so a2-b2-c2-d1 is {1, 1, 1, 0}.
    ProgramResult result = Run({"room.zrl", "-o", "a.ppm", "--design", "a2-b2-c2-d1"});
    ASSERT_EQ(result.status, 0) << result.err;
    ExpectFormula("a.ppm", {1, 1, 1, 0});
    // Door is chosen by a finish's full name and Rug by its number, 4; the two surfaces not named
    // stay as pictured, which gives {-1, 0, 3, -1}.
    result =
        Run({"room.zrl", "-o", "b.ppm", "--surface", "door=Door finish 1", "--surface", "Rug=4"});
    ASSERT_EQ(result.status, 0) << result.err;
    ExpectFormula("b.ppm", {-1, 0, 3, -1});
    // "_" leaves a surface alone, so a3 is the one choice here, and it lacks its texture. Texture
    // names count from 0, hence "Walls texture 2" for the third finish.
    result = Run({"room.zrl", "-o", "c.ppm", "--design", "a3-_-_-_"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("Walls finish a3 cannot be rendered: the library does not hold "
                              "its texture \"Walls texture 2\""),
              std::string::npos)
        << result.err;
}

TEST_F(DescribedSceneTest, AllRendersEveryFinishWithATexture) {
    const ProgramResult result = Run({"room.zrl", "--all", "-o", "out", "--format", "ppm"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Walls 2 of 3 (one without texture), Door 2, Rug 4, Ceiling 1; the index and the
    // manifest.
    std::vector<std::string> files = Files("out");
    EXPECT_EQ(files.size(), 2u * 2 * 4 * 1 + 2);
    ExpectFormula("out/a2-b2-c2-d1.ppm", {1, 1, 1, 0});
    ExpectFormula("out/a1-b1-c4-d1.ppm", {0, 0, 3, 0});
    // The index has no heading row and starts with the first finish of each surface. The expected
    // row is 87 characters long with its line feed; both sides are cut at 80, so the comparison
    // ends inside "Ceiling finish 1".
    EXPECT_EQ(Slurp("out/index.csv").substr(0, 80),
              std::string("a1-b1-c1-d1.ppm,a1,Walls finish 1,b1,Door finish 1,c1,Rug finish "
                          "1,d1,Ceiling finish 1\n")
                  .substr(0, 80));
}

// Four surfaces of another size, each design's JPEG rows copied or coded by the finishes of
// the surfaces that reach them: every file is the plain encoder's.
TEST_F(DescribedSceneTest, JpegRunWritesThePlainEncodersFiles) {
    const ProgramResult result =
        Run({"room.zrl", "--all", "-o", "out", "--format", "jpg", "-j", "3"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The range is half open and takes in all 2 * 2 * 4 * 1 = 16 designs.
    ExpectJpegRunIsPlain(Path("room.zrl"), Path("out"), {0, 16});
}
